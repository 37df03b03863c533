/*
 * Reports an overflowing numeral at the start of a field's text; a null field has none.
 */
#include "procedures/common/NumberEntry.h"

#include "framework/Controls.h"
#include "framework/Convert.h"

namespace proc {

bool EntryOverflows(const fw::TextField* field) {
  if (field == nullptr) return false;
  return fw::ReadLeadingNumber(field->Text().toStdString()).overflow;
}

}  // namespace proc
