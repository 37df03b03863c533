#pragma once
// The one search shape of the engine's secant iterations: the step on a
// residual, the cap on a step, the divergence limit, the confirmation of a
// candidate and the outcome vocabulary. The spinodal solve and the
// critical-point search run on it; each keeps only what is its own (what it
// iterates, its limits, and how it reports to its callers).
//
// A residual that comes from a determinant of nearly cancelling terms is
// only known to within its rounding level. A residual or rounding level that
// is not finite (an overflow on the way) tells nothing at all: it never
// confirms a root. A small step, or a sign change,
// makes a point a candidate; it becomes a root only when the residual's
// slope stands above that rounding level, so that the root is located to
// within the resolution asked for. A sign change between two values inside
// the rounding level is no evidence of a root at all.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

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

// How a secant search ended. The phase-equilibrium iteration's stops fit
// it as they are: Converged and Diverged by name, CapExhausted as
// Exhausted, Stalled, Degenerate and NotStarted as Failed; a residual below
// its rounding level would be Unresolved there too.
enum class SecantOutcome {
  Converged,   // a candidate confirmed as a root
  Diverged,    // a step beyond the divergence limit, or not a number
  Exhausted,   // the cap on the passes was reached
  Unresolved,  // a candidate whose residual is rounding noise: no root can be told there
  NotFinite,   // the residual overflowed or is no number: it tells nothing about the root
  Failed,      // the residual gave no secant, or the search could not start
  BelowFloor,  // the root lies below the caller's floor, told without placing it
};

// An iterate and its residual.
struct SecantPoint {
  double x = 0;
  double f = 0;
};

// The secant step from the current point towards the root of the line
// through it and the previous one: (previous - current) f / (f - fPrevious).
// Equal residuals give no secant (the result is not a number when both are
// 0, infinite otherwise); callers decide what they do instead.
inline double SecantStep(const SecantPoint& previous, const SecantPoint& current) {
  return (previous.x - current.x) * current.f / (current.f - previous.f);
}

// A step no larger than `cap` in magnitude, with its sign.
inline double CapStep(double step, double cap) {
  if (std::fabs(step) > cap) return step < 0.0 ? -cap : cap;
  return step;
}

// A step that is not a number or beyond `limit` in magnitude.
inline bool Diverges(double step, double limit) { return !(std::fabs(step) <= limit); }

// A residual value with the size of its rounding error (0 when unknown).
struct Rounded {
  double value = 0;
  double rounding = 0;
};

// What the confirmation of a candidate found.
enum class Confirmation {
  Root,        // the root lies within the tolerance of the candidate
  NotRoot,     // the residual is resolved and the root is elsewhere
  Unresolved,  // the residual's change over the probe does not stand above its rounding
};

// How far above the rounding of its two ends a change of the residual must
// stand to count as a slope: each end may be off by its level, so the true
// change is at least the computed one less their sum; more than twice the
// sum keeps the true change above half the computed one. The slope is then
// known to within a factor of 2, its sign certain, and a root placed by it
// is off by at most as much again as its computed distance.
inline constexpr double kSlopeAboveRounding = 2.0;

// Whether two residuals have opposite signs (a 0 or a NaN has none).
inline bool OppositeSigns(double f1, double f2) { return (f1 < 0.0 && f2 > 0.0) || (f1 > 0.0 && f2 < 0.0); }

// Whether a change of the residual by `change` over a distance `width` in x
// places the root of the line through them within `resolution` (a distance
// in x) despite a residual `rounding`: the root moves by rounding times
// width over change.
inline bool LocatedWithin(double rounding, double change, double width, double resolution) {
  return rounding * width <= resolution * change;
}

// The confirmation of a candidate x with residual `value` (known to within
// `rounding`), given the residual at the probe point x + width (width > 0,
// known to within `probeRounding`; where that is not measured, the slope is
// judged on the candidate's rounding alone):
// - the change of the residual over the probe must stand above the rounding
//   of both ends (kSlopeAboveRounding times their sum), so that the
//   tangent's slope is real, and so far above the candidate's own rounding
//   that the root of the tangent is located within `resolution` (a distance
//   in x), else Unresolved. Near a spinodal the determinant's noise grows
//   away from the root: the probe's rounding may be far larger than the
//   candidate's and still leave the slope well known;
// - the candidate is a root when its residual lies within its rounding, or
//   when the tangent's root lies within `tolerance` of it.
// Any of the values not finite: Unresolved.
inline Confirmation ConfirmByProbe(double value, double rounding, double probe, std::optional<double> probeRounding,
                                   double width, double tolerance, double resolution) {
  if (!std::isfinite(value) || !std::isfinite(rounding) || !std::isfinite(probe) ||
      (probeRounding && !std::isfinite(*probeRounding)))
    return Confirmation::Unresolved;
  const double change = std::fabs(probe - value);
  const double ends = probeRounding ? rounding + *probeRounding : rounding;
  if (!(change > kSlopeAboveRounding * ends) || !LocatedWithin(rounding, change, width, resolution))
    return Confirmation::Unresolved;
  if (std::fabs(value) <= rounding || std::fabs(value) * width <= tolerance * change) return Confirmation::Root;
  return Confirmation::NotRoot;
}

// The sign of a residual at a point known only to lie between two at which
// it was evaluated, each value known to within its rounding: the sign both
// share beyond the larger of their two levels (the level measured at one
// point may be small by chance), so that the residual has it all the way
// between them where it is smooth there. 0 where either value lies within
// that level, they differ in sign, or anything is not finite.
inline int SignBeyondLevels(const Rounded& a, const Rounded& b) {
  const double level = std::fmax(a.rounding, b.rounding);
  if (!std::isfinite(a.value) || !std::isfinite(b.value) || !std::isfinite(level)) return 0;
  if (!(std::fabs(a.value) > level) || !(std::fabs(b.value) > level) || (a.value > 0.0) != (b.value > 0.0)) return 0;
  return a.value > 0.0 ? 1 : -1;
}

// A sign change across a small step encloses a root only when both residuals
// stand above the rounding level: inside it their signs are noise. An
// overflowed residual or level encloses nothing.
inline bool SignChangeBeyond(double f1, double f2, double rounding) {
  if (!std::isfinite(f1) || !std::isfinite(f2) || !std::isfinite(rounding)) return false;
  return OppositeSigns(f1, f2) && std::fabs(f1) > rounding && std::fabs(f2) > rounding;
}

}  // namespace Globals
