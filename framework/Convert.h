#pragma once
// Number <-> text conversion for everything a window reads or shows.

#include <QString>
#include <string_view>

namespace fw {

// Reads a field's text as one number, locale-free: leading and trailing
// white space aside, the whole text must be
// [sign]digits[.digits][e[sign]digits] (also ".5", "5."). A comma between the
// whole digits and a digit is read as the decimal point, "300,5" is 300.5
// (one comma and no point). A text that is not wholly one number ("12.5 MPa",
// "1 000", "300.5.5", "0x10", "3٠٠"), "nan", "inf" and a numeral beyond the
// double range ("1e400") are refused; an empty text is no number but not
// refused, and a numeral too small for a double ("1e-400") reads as 0.
struct NumberEntry {
  // The number, 0 for an empty or refused text.
  double value = 0.0;
  // The text is wholly one number in the double range.
  bool numeral = false;
  // The text holds something but not one number: a window refuses it with
  // its own input message, as it refuses an entry that is no number.
  bool refused = false;
};
NumberEntry ReadNumber(std::string_view text);
NumberEntry ReadNumber(const QString& text);
inline NumberEntry ReadNumber(const char* text) { return ReadNumber(std::string_view(text)); }

// The value of ReadNumber: 0 for an empty or refused text, so a window that
// needs a value above 0 refuses both with its message for no number.
double TextToNumber(std::string_view text);
double TextToNumber(const QString& text);

// Whether a field's text is refused by ReadNumber. A window checks its
// entries with it before it checks their values, since a refused entry reads
// as 0, which a Celsius field would accept as 273.15 K:
//   if (fw::EntryRefused(dataEntryP->Text())) { warning->SetText(...); return; }
bool EntryRefused(const QString& text);

// The one conversion of every number shown or written: C locale, 7
// significant digits, shortest form (printf "%.7g"): 7.076721, 1234568,
// 1.2345e-05, 0.1. Negative zero is shown as "0". Callers must never pass a
// NaN or an infinity (asserted in debug builds; release builds return "").
QString NumberToText(double value);
std::string NumberToStdText(double value);

}  // namespace fw
