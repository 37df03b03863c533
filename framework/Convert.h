#pragma once
// Number <-> text conversion for everything a window reads or shows.

#include <QString>
#include <string_view>

namespace fw {

// Reads the longest leading number, locale-free and lenient:
// [blanks][sign]digits[.digits][e[sign]digits] (also ".5", "5."). Anything
// else reads as 0: "12.5 MPa" is 12.5, "abc", "", "nan", "inf" are 0, hex
// reads its leading "0", and a number that overflows reads as 0.
double TextToNumber(std::string_view text);
double TextToNumber(const QString& text);

// The same reading, telling also whether the leading number was a numeral
// too large for a double ("1e400"), which TextToNumber reads as 0: where 0
// is a valid entry (a mole fraction), such a text must not pass for it.
struct LeadingNumber {
  double value = 0.0;
  bool overflow = false;
};
LeadingNumber ReadLeadingNumber(std::string_view text);

// The one conversion of every number shown or written: C locale, 7
// significant digits, shortest form (printf "%.7g"): 7.076721, 1234568,
// 1.2345e-05, 0.1. Negative zero is shown as "0". Callers must never pass a
// NaN or an infinity (asserted in debug builds; release builds return "").
QString NumberToText(double value);
std::string NumberToStdText(double value);

}  // namespace fw
