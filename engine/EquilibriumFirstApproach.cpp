// Starting points of the equilibrium iteration from ideal-solution theory:
// the ideal bubble or dew pressure (Raoult's and Dalton's laws) and Wilson's
// distribution coefficients, with the bulk split by the same rule as in every
// pass of the iteration.
#include <algorithm>
#include <cmath>

#include "engine/Equilibrium.h"
#include "engine/Properties.h"

namespace Globals {
namespace {

bool Finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// K at T and P, z split with beta and normalised; usable only when every
// number came out finite and both sums could be divided by.
FirstApproach Split(Integer n, const std::vector<double>& z, double T, double P, double beta) {
  FirstApproach fa;
  fa.T = T;
  fa.P = P;
  fa.K = WilsonDistribution(n, T, P);
  const PhaseSplit split = Redistribute(n, z, fa.K, beta);
  fa.x = split.x;
  fa.y = split.y;
  const bool normalised = NormaliseCompositions(split, fa.x, fa.y);
  fa.usable = normalised && std::isfinite(P) && P > 0 && Finite(fa.K) && Finite(fa.x) && Finite(fa.y);
  return fa;
}

}  // namespace

FirstApproach HomogenizationFirstApproach(Integer n, const std::vector<double>& z, HomogenizationMode mode,
                                          Sought sought, double given) {
  if (!(given > 0) || !std::isfinite(given)) return {};
  const Integer m = mode == HomogenizationMode::DewPoint ? 1 : 0;
  const double beta = static_cast<double>(m);
  if (sought == Sought::Pressure) return Split(n, z, given, Raoult_Pressure(n, z, given, m), beta);
  return Split(n, z, kFirstApproachTemperature, given, beta);
}

FirstApproach LiquidVapourFirstApproach(Integer n, const std::vector<double>& z, double T) {
  if (!(T > 0) || !std::isfinite(T)) return {};
  const double P = (Raoult_Pressure(n, z, T, 0) + Raoult_Pressure(n, z, T, 1)) / 2;
  return Split(n, z, T, P, kFirstApproachFraction);
}

}  // namespace Globals
