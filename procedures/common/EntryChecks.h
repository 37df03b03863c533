#pragma once
// Checks and messages of the procedure windows that are about what the user
// typed and what the equation can give for it: an entry that is not wholly
// one number, a molar volume at or below the mixture's b, and a
// result that leaves the double range.
#include <QString>
#include <initializer_list>

namespace fw {
class TextField;
}  // namespace fw

namespace proc {

// Whether any of the fields holds a text that is not wholly one number in
// the double range ("1 000", "300 K", "1e400"; see fw::ReadNumber). Such an
// entry reads as 0, which an empty Celsius field or pressure field would
// accept as 273.15 K or 0 MPa: a window refuses it with its own input
// message before it reads the values. Null fields are skipped.
bool AnyEntryRefused(std::initializer_list<const fw::TextField*> fields);

// "warning: molar volume must be larger than b = <b> cm³/mol": the equation
// gives no pressure there, and a temperature below 0 K or of 0.
QString VolumeBelowBWarning(double b);

// "warning: the <quantity> is out of range": numbers were typed, but the
// result does not fit a double.
QString OutOfRangeWarning(const QString& quantity);

}  // namespace proc
