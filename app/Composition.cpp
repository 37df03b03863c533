/*
 * Turns typed fractions into scaled integers, tests them and writes their sum as text, without any
 * state of its own. ScaleFraction makes the slots, Acceptable checks the range of each before it
 * compares their sum, and SumText prints a sum by integer division alone.
 */
#include "app/Composition.h"

#include <cmath>
#include <limits>

namespace Composition {

std::int64_t ScaleFraction(double value, bool overflowed, std::int64_t scale) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (overflowed) return std::signbit(value) ? kMin : kMax;
  if (std::isnan(value)) return kMax;
  const double product = std::nearbyint(value * static_cast<double>(scale));
  // 2^63 is exactly representable; every double below it fits.
  constexpr double kLimit = 9223372036854775808.0;
  // The negated comparison also catches a NaN product, such as infinity times a scale of 0.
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
  // Adding 1 before the negation keeps the lowest 128-bit value from overflowing: -5 becomes 4,
  // then 5.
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
  // Starting at a tenth of the unit keeps leading zeros: scale 1000 and sum 1050 leave 50, written
  // as "050" and trimmed to "1.05".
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
