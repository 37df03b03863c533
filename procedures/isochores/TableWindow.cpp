#include "procedures/isochores/TableWindow.h"

#include "framework/Controls.h"
#include "procedures/isochores/TableTexts.h"

namespace isochores {

fw::NumberEntry ReadEntry(const fw::TextField* field) { return fw::ReadNumber(field->Text()); }

QString RangeRefusal(RangeVerdict verdict, const RangeMessages& messages) {
  switch (verdict) {
    case RangeVerdict::Rows: return QString();
    case RangeVerdict::TooManyRows: return messages.tooManyRows;
    case RangeVerdict::StepTooSmall: return messages.stepTooSmall;
    case RangeVerdict::StepTooLarge: return messages.stepTooLarge;
  }
  return messages.stepTooSmall;
}

QString PressureCell(double pressure) { return pressure == 0 ? kNoConversion : fw::NumberToText(pressure); }

}  // namespace isochores
