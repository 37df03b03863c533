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
#include <cmath>
#include <optional>

namespace Globals {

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
