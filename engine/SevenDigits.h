#pragma once
// The seven-digit rules: what it takes for a value known to within an error
// to be shown right in the seven significant digits the windows print
// ("%.7g"). A value's digits are those of the rounding interval it lies in;
// the rules give half a unit of its seventh digit, how far it may move
// before its digits change, that interval itself, and whether every value
// within an error of it shows its digits.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Globals {

// Half a unit in the seventh significant digit of x, the last digit the
// windows show ("%.7g"): a result is shown only where it is known that well.
// 0 for 0 or for no number, which nothing lies within.
inline double HalfUnitOfSeventhDigit(double x) {
  if (!std::isfinite(x) || x == 0.0) return 0.0;
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 6.0);
}

// How far x may move before the digits shown of it change: the distance
// from x to the nearer edge of the rounding interval of its seven digits s,
// [s - half a unit, s + half a unit] (the unit below taken in the finer
// decade under s where s is a power of ten). The edges are taken in long
// double from the decimal text of s, to within a few units of long
// double's last place, and that much is left out: a value whose true
// spinodal lies 1e-14 of it below an edge, as where a pure gas's closed
// form comes out at 545.98725 - 4.5e-14 K, is still told from one above
// it. 0 for no number, or where x lies that close to an edge.
inline double SeventhDigitAllowance(double x) {
  using Long = long double;
  if (!std::isfinite(x)) return 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", std::fabs(x));
  const Long s = std::strtold(text, nullptr);
  if (s == 0) return 0.0;
  const int decade = static_cast<int>(std::floor(std::log10(static_cast<double>(s))));
  // 10^decade itself (s at a power of ten) has the finer unit below.
  const Long power = std::pow(Long(10), decade);
  const bool atPower = std::fabs(s - power) <= 8 * std::numeric_limits<Long>::epsilon() * power;
  const Long above = Long(0.5) * std::pow(Long(10), decade - 6);
  const Long below = atPower ? above / 10 : above;
  const Long m = std::fabs(static_cast<Long>(x));
  const Long edges = 8 * std::numeric_limits<Long>::epsilon() * m;
  const Long room = std::fmin(m - (s - below), (s + above) - m) - edges;
  return room > 0 ? static_cast<double>(room) : 0.0;
}

// The rounding interval of the seven digits shown of x, [s - below, s +
// above] as SeventhDigitAllowance takes it, given by the doubles nearest to
// its edges inside it: every value between them is shown with x's digits.
// {x, x} for no number or 0.
struct DigitInterval {
  double lo = 0, hi = 0;
};
inline DigitInterval ShownDigitsInterval(double x) {
  using Long = long double;
  if (!std::isfinite(x) || x == 0.0) return {x, x};
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", std::fabs(x));
  const Long s = std::strtold(text, nullptr);
  const int decade = static_cast<int>(std::floor(std::log10(static_cast<double>(s))));
  const Long power = std::pow(Long(10), decade);
  const bool atPower = std::fabs(s - power) <= 8 * std::numeric_limits<Long>::epsilon() * power;
  const Long above = Long(0.5) * std::pow(Long(10), decade - 6);
  const Long below = atPower ? above / 10 : above;
  // The edges in double, moved inside where the conversion put them out.
  double lo = static_cast<double>(s - below), hi = static_cast<double>(s + above);
  if (static_cast<Long>(lo) <= s - below) lo = std::nextafter(lo, INFINITY);
  if (static_cast<Long>(hi) >= s + above) hi = std::nextafter(hi, -INFINITY);
  return x > 0 ? DigitInterval{lo, hi} : DigitInterval{-hi, -lo};
}

// The rule for "shown to its seventh digit": every value within `error` of
// `value` is shown with the seven digits of `value`, so that the true
// value, which lies there, has the digits shown. Half a unit of the true
// value's digit is not enough: a value known that well but nearer than its
// error to the edge of its rounding interval may lie on the other side of
// it, one unit off in its last digit. An error or a value that is not
// finite, or a negative error, passes nothing.
//
// Most values lie far from an edge of their digits: the distance taken in
// double from x over the unit of its seventh digit decides them without
// printing their digits. That distance is off by at most 4e-9 of the unit
// (the roundings of the unit, a power of ten, and of the quotient, which
// lies below 1e7); a value it does not clear by 1e-8 of the unit, or one
// next to a power of ten but not on it to 1e-12 (whose decade, or finer
// unit below, log10 may not tell), goes to the rule as SeventhDigitAllowance
// takes it. A power of ten itself is decided in double: an exact 1, a pure
// gas's mole fraction, is asked for at every press.
namespace digits_detail {
// 10^k as std::pow gives it, for k from kLeast to kLeast + 650: the units
// of the decades the rule decides in double, looked up rather than taken
// by pow at every call (the rule is asked several times per result).
inline constexpr int kLeast = -340;
inline const double* PowersOfTen() {
  static const auto table = [] {
    std::array<double, 651> t{};
    for (int k = 0; k < 651; ++k) t[static_cast<std::size_t>(k)] = std::pow(10.0, k + kLeast);
    return t;
  }();
  return table.data() - kLeast;
}
}  // namespace digits_detail

inline bool ShowsItsSevenDigits(double value, double error) {
  if (!std::isfinite(value) || !std::isfinite(error) || !(error >= 0.0)) return false;
  const double m = std::fabs(value);
  if (m >= 1e-290 && m <= 1e300) {
    // The decade of m: 2^e <= m < 2^(e+1) spans less than a third of a
    // decade, so it is floor(e log10 2) or the next one. Next to a power of
    // ten either choice puts q outside the open range below.
    const double* tenTo = digits_detail::PowersOfTen();
    int decade = static_cast<int>(std::floor(std::ilogb(m) * 0.30102999566398120));
    if (m >= tenTo[decade + 1]) ++decade;
    const double unit = tenTo[decade - 6];
    const double q = m / unit;
    if (q > 1.000001e6 && q < 9.999999e6 && error <= (0.5 - std::fabs(q - std::nearbyint(q)) - 1e-8) * unit)
      return true;
    // At a power of ten, as an exact 1 is, the edge below lies a tenth of
    // the unit away, in the finer decade.
    const double above = q - 1e6;
    if (std::fabs(above) <= 1e-6 && error <= (0.05 + above - 1e-8) * unit) return true;
  }
  return error <= SeventhDigitAllowance(value);
}

// Every value within the relative error `rel` of v shows v's seven digits
// (a negative or no-number rel passes nothing). Below 1e-3, rel (1 + rel)
// bounds e^rel - 1 from above, without expm1.
inline bool ShowsWithinRelative(double v, double rel) {
  const double grown = rel < 1e-3 ? rel * (1 + rel) : std::expm1(rel);
  return rel >= 0 && std::isfinite(rel) && ShowsItsSevenDigits(v, std::fabs(v) * grown);
}

}  // namespace Globals
