#pragma once
// What the isochore and isotherm windows do alike when they read a range and
// fill their list.
#include <QString>

#include "framework/Convert.h"
#include "procedures/isochores/RangeSteps.h"

namespace fw {
class TextField;
}  // namespace fw

namespace isochores {

// A field's number; a text that is not wholly one number ("1 000", "1e400")
// reads as 0 and must not pass as that.
fw::NumberEntry ReadEntry(const fw::TextField* field);

// The window's own message for each range that makes no rows.
struct RangeMessages {
  QString tooManyRows;
  QString stepTooSmall;
  QString stepTooLarge;
};

// The message that refuses a range, or an empty text for a range of rows.
QString RangeRefusal(RangeVerdict verdict, const RangeMessages& messages);

// The list cell of a row's pressure: the number, or kNoConversion for a row
// without one.
QString PressureCell(double pressure);

}  // namespace isochores
