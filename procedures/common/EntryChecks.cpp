/*
 * Tests typed entries before a calculation and words the warnings for values that the equation or
 * the double range cannot give.
 */
#include "procedures/common/EntryChecks.h"

#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/VolUnit.h"

namespace proc {

bool AnyEntryRefused(std::initializer_list<const fw::TextField*> fields) {
  // Stops at the first refused entry; an empty list, or one of null pointers only, gives false.
  for (const fw::TextField* field : fields)
    if (field != nullptr && fw::EntryRefused(field->Text())) return true;
  return false;
}

QString VolumeBelowBWarning(double b) {
  return QStringLiteral("warning: molar volume must be larger than b = ") + fw::NumberToText(b) +
         QStringLiteral(" ") + kMolarVolumeUnitText;
}

QString OutOfRangeWarning(const QString& quantity) {
  return QStringLiteral("warning: the ") + quantity + QStringLiteral(" is out of range");
}

}  // namespace proc
