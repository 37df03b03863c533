#include "app/Composition.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Composition {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool LeadingNumberOverflows(std::string_view text) {
  // Same shape as the lenient conversion reads:
  // [blanks][sign]digits[.digits][e[sign]digits], also ".5".
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  long long leading = -1;  // decimal exponent of the first non-zero digit
  long long intDigits = 0;
  bool any = false;
  while (i < text.size() && IsDigit(text[i])) {
    if (text[i] != '0' && leading < 0) leading = 0;
    if (leading >= 0) ++intDigits;
    any = true;
    ++i;
  }
  long long fracZeros = 0;
  bool nonZero = leading >= 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      if (!nonZero) {
        if (text[i] == '0') {
          ++fracZeros;
        } else {
          nonZero = true;
        }
      }
      any = true;
      ++i;
    }
  }
  if (!any || !nonZero) return false;  // no number, or a zero: never overflows
  const std::size_t mantissaEnd = i;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (negative) exponent = -exponent;
      i = j;
    }
  }
  // Order of magnitude of the number: positive exponents beyond the double
  // range are an overflow; the rest (underflow included) is left to the
  // conversion, which reads a vanishing number as 0.
  const long long magnitude = (intDigits > 0 ? intDigits - 1 : -(fracZeros + 1)) + exponent;
  if (magnitude < 300) return false;
  double parsed = 0;
  const auto result =
      std::from_chars(text.data() + start, text.data() + (exponent != 0 ? i : mantissaEnd), parsed,
                      std::chars_format::general);
  return result.ec == std::errc::result_out_of_range || !std::isfinite(parsed);
}

std::int64_t ScaleFraction(double value, bool overflowed, std::int64_t scale) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (overflowed) return std::signbit(value) ? kMin : kMax;
  if (std::isnan(value)) return kMax;
  const double product = std::nearbyint(value * static_cast<double>(scale));
  // 2^63 is exactly representable; every double below it fits.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(product < kLimit)) return kMax;
  if (!(product > -kLimit)) return kMin;
  return static_cast<std::int64_t>(product);
}

bool SlotInRange(std::int64_t slot, std::int64_t scale) { return slot >= 0 && slot <= scale; }

bool SlotSaturated(std::int64_t slot) {
  return slot == std::numeric_limits<std::int64_t>::max() || slot == std::numeric_limits<std::int64_t>::min();
}

__int128 SlotSum(const Slots& slots) {
  __int128 sum = 0;
  for (const std::int64_t s : slots) sum += s;
  return sum;
}

bool Acceptable(const Slots& slots, std::int64_t scale) {
  for (const std::int64_t s : slots) {
    if (!SlotInRange(s, scale)) return false;
  }
  return SlotSum(slots) == scale;
}

std::string SumText(__int128 sum, std::int64_t scale) {
  const bool negative = sum < 0;
  unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(sum + 1)) + 1u
                                         : static_cast<unsigned __int128>(sum);
  const auto unit = static_cast<unsigned __int128>(scale);
  unsigned __int128 whole = magnitude / unit;
  unsigned __int128 frac = magnitude % unit;

  std::string wholeText;
  do {
    wholeText.insert(wholeText.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole != 0);

  std::string fracText;
  for (unsigned __int128 place = unit / 10; place > 0; place /= 10) {
    fracText.push_back(static_cast<char>('0' + static_cast<int>(frac / place)));
    frac %= place;
  }
  while (!fracText.empty() && fracText.back() == '0') fracText.pop_back();

  std::string text = negative ? "-" : "";
  text += wholeText;
  if (!fracText.empty()) text += "." + fracText;
  return text;
}

}  // namespace Composition
