#pragma once
// What the spinodal window computes, without a window: the spinodal
// temperature and pressure at a molar volume, and the table of the reduced
// spinodal determinant over 501 temperatures. n is the upper component
// index (`number`), x the mole fractions by component (`composition`), V
// the molar volume in cm3/mol, above the mixture's b.
#include <vector>

#include "engine/Core.h"

namespace Globals {

// A solve that converges at 2 K or less counts as no solution.
inline constexpr double kLowestSpinodalTemperature = 2.0;  // K

struct SpinodalResult {
  bool found = false;
  double T = 0;        // K, above 2 K when found; 0 otherwise
  double P = 0;        // MPa at (T, V); may be negative; 0 unless pressureTold
  // Whether P is known to its seventh digit (SpinodalPressure):
  // next to b and near P = 0 it may not be, and then it is not shown.
  bool pressureTold = false;
  int iterations = 0;  // the solver's converging step, 1 .. 1000
};

// The spinodal at V: SpinDetSolution's search from the bracket 0.9 Tmax, Tmax (Tmax
// the highest critical temperature of the components).
SpinodalResult SpinodalAt(Integer n, const std::vector<double>& x, double V);

// The first temperature of the determinant table less 1 K: the lowest
// triple-point temperature of the components to the nearest kelvin, or
// 1000 when every triple point lies above 1000 K. Yields once per component.
double CheckStartTemperature(Integer n);

struct DeterminantRow {
  double T = 0;    // K
  double det = 0;  // det SpinodalMatrix / 10^(4n-4), |det| <= 1e-12 before the reduction reported as 0
};

inline constexpr int kCheckRows = 501;

// The determinant table at V: 501 rows, 1 K apart, from the start
// temperature plus 1 K. Yields once per row.
std::vector<DeterminantRow> SpinodalCheckTable(Integer n, const std::vector<double>& x, double V);

}  // namespace Globals
