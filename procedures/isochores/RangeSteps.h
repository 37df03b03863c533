#pragma once
// The values of a table range (the temperatures of an isochore, the molar
// volumes or densities of an isotherm) are made by adding the step again and
// again to (lower - step), in double precision: never as lower + k * step.
// A value is a row while it does not exceed the upper limit. Counting, the
// rows themselves and the export all use this one rule, so they agree to the
// last bit: 0 to 1 by 0.1 (in kelvin, from 273.15) gives ten rows, because
// the running sum passes 274.15 before it reaches it.
//
// The count is bounded: a range of more rows than kMaxRows, or a step so
// small that adding it leaves the running value unchanged (the sums would
// never reach the upper limit), is refused before anything is computed. So
// is a step so large against the lower limit that (lower - step) + step no
// longer gives it back (273.15 K by 1e308 gives 0 K): the first row would
// lie below the range. Within kLowerLimitTolerance (relative) the first row
// counts as the lower limit; no shown digit can tell the difference.

namespace isochores {

// The largest table a range may make.
inline constexpr int kMaxRows = 100000;

// How far, relative to the lower limit, the first running value may lie from
// it: far beyond the rounding of an ordinary step, far below the last shown
// digit.
inline constexpr double kLowerLimitTolerance = 1e-12;

enum class RangeVerdict {
  Rows,         // `rows` values, 0 included (the first sum already lies above the upper limit)
  TooManyRows,  // more than kMaxRows
  StepTooSmall, // adding the step no longer changes the running value
  StepTooLarge, // the first running value misses the lower limit
};

struct RangeCount {
  RangeVerdict verdict = RangeVerdict::Rows;
  int rows = 0;
};

// Counts the values (lower - step) + step, + step, ... that do not exceed
// upper, yielding once per step. The caller has checked step > 0 and
// lower > 0.
RangeCount CountRange(double lower, double upper, double step);

// The running value of a range, row by row, as CountRange steps it:
//   RangeWalk walk(lower, step);
//   for (int j = 0; j < rows; ++j) { const double x = walk.Next(); ... }
class RangeWalk {
 public:
  RangeWalk(double lower, double step) : value_(lower - step), step_(step) {}
  double Next() { return value_ += step_; }

 private:
  double value_;
  double step_;
};

}  // namespace isochores
