#pragma once
// Number <-> text conversion for everything a window reads or shows.

#include <QString>
#include <string_view>

namespace fw {

// Reads the longest leading number, locale-free and lenient:
// [blanks][sign]digits[.digits][e[sign]digits] (also ".5", "5."). A comma
// directly after the whole digits and before a digit is read as the decimal
// point: "300,5" is 300.5, "0,5" is 0.5 (",5" and "1," still read 0 and 1).
// Anything else reads as 0: "12.5 MPa" is 12.5, "abc", "", "nan", "inf" are
// 0, hex reads its leading "0", and a number that overflows reads as 0.
double TextToNumber(std::string_view text);
double TextToNumber(const QString& text);

// The same reading, telling also whether the leading number was a numeral
// too large for a double ("1e400"), which TextToNumber reads as 0: such a
// text was typed as a number and must not pass for 0, nor be refused as if
// nothing had been typed.
struct LeadingNumber {
  double value = 0.0;
  bool overflow = false;
  // A numeral was read (also one beyond the double range): "", "abc" and
  // ",5" read as 0 but hold none.
  bool numeral = false;
};
LeadingNumber ReadLeadingNumber(std::string_view text);
LeadingNumber ReadLeadingNumber(const QString& text);
inline LeadingNumber ReadLeadingNumber(const char* text) { return ReadLeadingNumber(std::string_view(text)); }

// Whether the field text's leading numeral lies beyond the double range
// ("1e400", "-2e308 MPa"). A window checks its entries with it before it
// checks their values, and refuses such an entry with its own input message:
//   if (fw::NumeralOverflows(dataEntryP->Text())) { warning->SetText(...); return; }
bool NumeralOverflows(const QString& text);

// The one conversion of every number shown or written: C locale, 7
// significant digits, shortest form (printf "%.7g"): 7.076721, 1234568,
// 1.2345e-05, 0.1. Negative zero is shown as "0". Callers must never pass a
// NaN or an infinity (asserted in debug builds; release builds return "").
QString NumberToText(double value);
std::string NumberToStdText(double value);

}  // namespace fw
