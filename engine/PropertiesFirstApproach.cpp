// The ideal-solution first approach of the phase equilibria: the ideal
// bubble- and dew-point pressures (Raoult's and Dalton's laws) and Wilson's
// distribution coefficients.
#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {

double Raoult_Pressure(Integer n, const std::vector<double>& x, double T, Integer mode) {
  double s = 0.0;
  for (Integer i = 0; i <= n; ++i) {
    const double p = SaturationPressure(i, T);
    const double xi = x.at(static_cast<std::size_t>(i));
    if (mode == 0) {
      s = xi * p + s;
    } else if (mode == 1) {
      if (p > 0.0) s = xi / p + s;
    }
    Yield();
  }
  if (mode == 0) return s;
  if (mode == 1) return s > 0.0 ? 1.0 / s : 0.1;
  return 0.0;
}

std::vector<double> LnWilsonDistribution(Integer n, double T, double P) {
  std::vector<double> lnK(n >= 0 ? static_cast<std::size_t>(n) + 1 : 0, 0.0);
  if (T > 0.0 && P > 0.0) {
    for (Integer i = 0; i <= n; ++i) {
      const auto at = static_cast<std::size_t>(i);
      lnK[at] = (1.0 - Tcrit.at(at) / T) * (5.373 * (1.0 + acrit.at(at))) + std::log(Pcrit.at(at) / P);
      Yield();
    }
  }
  return lnK;
}

std::vector<double> WilsonDistribution(Integer n, double T, double P) {
  // exp(0) is 1: the neutral coefficients where T or P is not above 0.
  std::vector<double> K = LnWilsonDistribution(n, T, P);
  for (double& k : K) k = std::exp(k);
  return K;
}

}  // namespace Globals
