#pragma once
// The one way the stability solves place a root and prove its digits:
// in double first; where double's rounding hides the root (the slope of the
// residual does not stand above the rounding of its values, or the root is
// not placed well enough for the digits shown), the same in long double;
// then in binary128; and no result where even binary128 cannot.
//
// - Each precision computes in its own type (double, long double,
//   binary128) and measures its rounding against the same computation in
//   its replay type (ReplayOf, engine/Stability.h).
// - A caller states its attempt in one precision: place the root there and
//   prove what must be shown. PlaceInWidening tries it precision by
//   precision until one proves its result, or says that no wider precision
//   can change the answer.
// - The placement from two samples of a residual with their rounding levels
//   is RootBySlope, the same for every caller.
//
// The spinodal temperature (a secant search), the spinodal pressure (its
// temperature placed again) and the critical point (its volume and
// temperature placed again) are the callers.
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Secant.h"
#include "engine/WideArithmetic.h"

namespace Globals {

enum class Precision { Double, LongDouble, Binary128 };

// The next precision; none beyond binary128.
constexpr std::optional<Precision> Wider(Precision p) {
  switch (p) {
    case Precision::Double:
      return Precision::LongDouble;
    case Precision::LongDouble:
      return Precision::Binary128;
    case Precision::Binary128:
      break;
  }
  return std::nullopt;
}

// body.template operator()<Real>() with Real the type precision p computes in.
template <class Body>
decltype(auto) InPrecision(Precision p, Body&& body) {
  switch (p) {
    case Precision::Double:
      break;
    case Precision::LongDouble:
      return body.template operator()<long double>();
    case Precision::Binary128:
      return body.template operator()<__float128>();
  }
  return body.template operator()<double>();
}

// What an attempt in one precision gives: its result, whether it proved
// what must be shown (no wider precision is tried then), and whether a
// wider precision may do better (false where the answer does not depend on
// the rounding: no root at all, say).
template <class Result>
struct Attempt {
  Result result{};
  bool proven = false;
  bool widen = true;
};

// attempt(p) for p = from, then each wider precision, until one is proven
// or says that widening cannot help. The result kept is the last attempt's,
// or, with `better(candidate, kept)`, the better of each new one and the
// one kept (a result that proves part of what is asked, say).
template <class Result, class Try, class Better>
Result PlaceInWidening(Precision from, Try&& attempt, Better&& better) {
  std::optional<Result> kept;
  for (std::optional<Precision> p = from; p; p = Wider(*p)) {
    Attempt<Result> a = attempt(*p);
    if (!kept || better(a.result, *kept)) kept = a.result;
    if (a.proven || !a.widen) break;
  }
  return *kept;
}
template <class Result, class Try>
Result PlaceInWidening(Precision from, Try&& attempt) {
  return PlaceInWidening<Result>(from, attempt, [](const Result&, const Result&) { return true; });
}

// A root placed from two samples (x0, f0) and (x1, f1) of a residual, each
// known to within its level: where their change stands above both levels
// (kSlopeAboveRounding times their sum), the true residual's slope, taken
// as a straight line between them, is at least the change less both levels
// over the width; the true root lies within (|f0| + level0) over that
// slope of x0 (`fromFirst`), and within (level0 + (level0 + level1)
// |x - x0| / |x1 - x0|) over it of the secant's root x (`fromSecant`).
// The bend of a residual that is no straight line is the caller's to add.
// Nothing where the change does not stand above the levels, or anything is
// not finite. x is carried in binary128, which holds every precision's
// values exactly.
struct SlopeRoot {
  __float128 x = 0;
  double fromFirst = std::numeric_limits<double>::infinity();
  double fromSecant = std::numeric_limits<double>::infinity();
};
inline std::optional<SlopeRoot> RootBySlope(__float128 x0, Rounded f0, __float128 x1, Rounded f1) {
  const double width = static_cast<double>(arith::Abs(x1 - x0));
  const double change = std::fabs(f1.value - f0.value);
  if (!std::isfinite(f0.value) || !std::isfinite(f1.value) || !std::isfinite(f0.rounding) ||
      !std::isfinite(f1.rounding) || !(width > 0) || !(change > kSlopeAboveRounding * (f0.rounding + f1.rounding)))
    return std::nullopt;
  const double slope = (change - f0.rounding - f1.rounding) / width;
  SlopeRoot root;
  root.x = x0 - static_cast<__float128>(f0.value) * (x1 - x0) / static_cast<__float128>(f1.value - f0.value);
  const double step = static_cast<double>(arith::Abs(root.x - x0));
  root.fromFirst = (std::fabs(f0.value) + f0.rounding) / slope;
  root.fromSecant = (f0.rounding + (f0.rounding + f1.rounding) * step / width) / slope;
  return root;
}

}  // namespace Globals
