#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"

namespace Globals {

std::vector<double> Fugacity_Coefficients(Integer n, double bmix, const std::vector<double>& dadn,
                                          const std::vector<double>& dbdn, double T, double P,
                                          double V) {
  std::vector<double> phi;
  Fugacity_CoefficientsInto(n, bmix, dadn, dbdn, T, P, V, phi);
  return phi;
}

void Fugacity_CoefficientsInto(Integer n, double bmix, const std::vector<double>& dadn,
                               const std::vector<double>& dbdn, double T, double P, double V,
                               std::vector<double>& phi) {
  const std::size_t count = n >= 0 ? static_cast<std::size_t>(n + 1) : 0;
  phi.assign(count, 0.0);
  // Outside the domain (no pressure, no positive temperature, a volume not
  // above b; NaN fails too) every coefficient is the neutral 1.
  if (!(P != 0 && T > 0 && V > bmix)) {
    for (std::size_t i = 0; i < count; ++i) {
      phi[i] = 1;
      Yield();
    }
    return;
  }
  const double RT = GasConstant * T;
  const double z = P * V / RT;
  for (std::size_t i = 0; i < count; ++i) {
    const double lnPhi = LnFugacityCoefficient(dbdn.at(i), dadn.at(i), bmix, V, RT, z);
    // Coefficients beyond exp(+-227), and NaN from a negative pressure, are
    // not reported: they become 1.
    phi[i] = std::fabs(lnPhi) < 227 ? std::exp(lnPhi) : 1.0;
    Yield();
  }
}

}  // namespace Globals
