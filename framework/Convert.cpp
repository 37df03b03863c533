#include "framework/Convert.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace fw {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
// The exponent's digits are read up to this value and no further. A cap C
// reads right every text shorter than about C characters: the number's
// magnitude is the exponent plus the position of its first digit, and a
// text of L characters moves that by at most L, so an exponent saturated at
// C (with C - L still far beyond the double range, 10^308) decides as the
// whole exponent would. 10^17 is the largest power of ten whose tenfold plus
// 9 still fits a long long (9.2e18). Any cap above the 2^47 bytes (1.4e14)
// that a process can address reads every text the same way, so no test can
// tell 10^17 from 10^15.
constexpr long long kExponentCap = 100000000000000000;
}  // namespace

NumberEntry ReadNumber(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  if (i == n) return {};
  const NumberEntry refused{0.0, false, true};
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // The numeral is copied with '.' as its decimal point, since a comma
  // between the whole digits and a digit ("300,5") is the decimal point of
  // many users' keyboards; from_chars reads only '.'.
  std::string numeral;
  // Decimal exponent of the first non-zero digit, kept to tell a number too
  // large for a double from one too small: both fail to convert.
  long long firstDigitPower = 0;
  bool nonZero = false;
  std::size_t wholeDigits = 0, digits = 0;
  while (i < n && IsDigit(text[i])) {
    if (text[i] != '0') nonZero = true;
    if (nonZero) ++firstDigitPower;
    numeral.push_back(text[i]);
    ++i, ++wholeDigits;
  }
  digits = wholeDigits;
  if (nonZero) --firstDigitPower;  // "123" starts at 10^2
  const bool decimalComma = wholeDigits > 0 && i + 1 < n && text[i] == ',' && IsDigit(text[i + 1]);
  if (i < n && (text[i] == '.' || decimalComma)) {
    numeral.push_back('.');
    ++i;
    while (i < n && IsDigit(text[i])) {
      if (!nonZero) {
        --firstDigitPower;
        if (text[i] != '0') nonZero = true;
      }
      numeral.push_back(text[i]);
      ++i, ++digits;
    }
  }
  if (digits == 0) return refused;
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == n || !IsDigit(text[i])) return refused;  // "1e", "1e+"
    numeral.push_back('e');
    if (negativeExponent) numeral.push_back('-');
    while (i < n && IsDigit(text[i])) {
      // Saturated far beyond any digit count of a text, so that the sum with
      // firstDigitPower below keeps its sign and cannot overflow.
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      numeral.push_back(text[i]);
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Whatever follows the number ("12.5 MPa", "1 000", "300.5.5") makes the
  // text no number: reading its front would compute a number that was not
  // typed.
  if (i != n) return refused;
  // from_chars is locale-free; it takes no leading '+', so the sign is
  // applied here.
  double value = 0.0;
  const char* first = numeral.data();
  const char* last = numeral.data() + numeral.size();
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large is refused; too small is the 0 it nearly is.
    if (nonZero && firstDigitPower + exponent > 0) return refused;
    return {0.0, true, false};
  }
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return refused;
  return {negative ? -value : value, true, false};
}

NumberEntry ReadNumber(const QString& text) {
  const std::string utf8 = text.toStdString();
  return ReadNumber(std::string_view(utf8));
}

bool EntryRefused(const QString& text) { return ReadNumber(text).refused; }

double TextToNumber(std::string_view text) { return ReadNumber(text).value; }

double TextToNumber(const QString& text) { return ReadNumber(text).value; }

std::string NumberToStdText(double value) {
  Q_ASSERT_X(std::isfinite(value), "fw::NumberToText", "a NaN or infinity must never be shown");
  if (!std::isfinite(value)) {
    qWarning("NumberToText: refused to show a NaN or infinity");
    return std::string();
  }
  if (value == 0.0) return "0";  // also -0
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return std::string();
  return std::string(buffer, ptr);
}

QString NumberToText(double value) { return QString::fromStdString(NumberToStdText(value)); }

}  // namespace fw
