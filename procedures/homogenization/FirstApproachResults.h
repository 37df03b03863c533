#pragma once
// The numbers of the first approach of the homogenization conditions,
// computed outside the window so that they can be checked without one.
//
// Ideal solution: with the temperature T given, the estimate is the ideal
// bubble-point pressure (Raoult: sum z_i Psat_i(T)) or the ideal dew-point
// pressure (Dalton and Raoult: 1 / sum z_i / Psat_i(T)); with the pressure
// given, the first temperature is 298.15 K. Wilson's coefficients K_i at T
// and P then split the bulk z with the fraction beta (0 at the bubble point,
// 1 at the dew point): d_i = (K_i - 1) beta + 1, x_i = z_i / d_i (z_i when
// d_i <= 0), y_i = K_i x_i, and each phase is divided by its sum.
#include <vector>

#include "engine/Core.h"

namespace homogenization {

// Bubble point (the fluid homogenizes into the liquid) or dew point.
enum class Mode { BubblePoint = 0, DewPoint = 1 };
// Which quantity the user gives; the other is sought.
enum class Given { Temperature, Pressure };

// The first temperature of every pressure-given first approach, K.
inline constexpr double kFirstTemperature = 298.15;

struct FirstApproachValues {
  double T = 0;                 // K
  double P = 0;                 // MPa
  std::vector<double> K, x, y;  // 0 .. n
  // Both sums were above 0, and x and y are divided by them. Otherwise a
  // phase whose sum is 0 is left as the split gave it (never 0 / 0).
  bool normalised = false;
  // Every number above is finite (an absurd temperature can make the ideal
  // pressure overflow): only then may the window show them.
  bool finite = false;
};

// `value` is T in K (temperature given) or P in MPa (pressure given), above
// 0; z holds the bulk fractions 0 .. n.
FirstApproachValues ComputeFirstApproach(Globals::Integer n, const std::vector<double>& z, Mode mode, Given given,
                                         double value);

// The published fluid (`number`, `gas`, `composition`) that the last First
// Approach of the window was made for. Kept for the whole run, as `xgas`
// and `ygas` are: a window closed and opened again finds it.
void RecordFirstApproachFluid();
// Whether a First Approach was made and the fluid window has not published
// another composition since.
bool FirstApproachFitsPublishedFluid();

}  // namespace homogenization
