/*
 * Counts a range's rows by taking the same running sums RangeWalk hands out, stopping with a
 * verdict once the range ends or is refused.
 */
#include "procedures/isochores/RangeSteps.h"

#include <cmath>

#include "engine/Yield.h"

namespace isochores {

RangeCount CountRange(double lower, double upper, double step) {
  RangeWalk walk(lower, step);
  double previous = lower - step;
  int rows = 0;
  {
    RangeWalk first(lower, step);
    // The negated test also refuses a NaN, which fails every comparison.
    if (!(std::abs(first.Next() - lower) <= kLowerLimitTolerance * std::abs(lower)))
      return {RangeVerdict::StepTooLarge, 0};
  }
  for (;;) {
    const double value = walk.Next();
    Globals::Yield();
    if (!(value <= upper)) return {RangeVerdict::Rows, rows};
    if (value == previous) return {RangeVerdict::StepTooSmall, rows};
    // Tested after the upper limit, so exactly kMaxRows rows still pass.
    if (rows == kMaxRows) return {RangeVerdict::TooManyRows, rows};
    ++rows;
    previous = value;
  }
}

}  // namespace isochores
