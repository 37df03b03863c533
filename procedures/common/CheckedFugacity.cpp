#include "procedures/common/CheckedFugacity.h"

#include <cmath>

namespace proc {

bool CheckedFugacityCoefficients::AllValid() const {
  for (bool v : valid)
    if (!v) return false;
  return true;
}

CheckedFugacityCoefficients CheckedFugacityCoefficientsOf(Globals::Integer n, double bmix,
                                                          const std::vector<double>& dadn,
                                                          const std::vector<double>& dbdn, double T, double P,
                                                          double V) {
  CheckedFugacityCoefficients out;
  out.phi = Globals::Fugacity_Coefficients(n, bmix, dadn, dbdn, T, P, V);
  out.valid.assign(out.phi.size(), false);
  // Outside the domain every element is the neutral 1 (NaN arguments fail
  // the test as well).
  const bool inDomain = P != 0 && T > 0 && V > bmix && std::isfinite(P) && std::isfinite(T) && std::isfinite(V);
  if (!inDomain) return out;
  const double RT = Globals::GasConstant * T;
  for (std::size_t i = 0; i < out.phi.size(); ++i) {
    const double phi = out.phi[i];
    if (!std::isfinite(phi)) continue;
    if (phi != 1) {
      out.valid[i] = true;
      continue;
    }
    // A 1 is the engine's answer for a logarithm it cut off, unless the
    // logarithm truly is (close to) 0.
    const double lnPhi = dbdn.at(i) / (V - bmix) - dadn.at(i) / (RT * V) - std::log((V - bmix) / V) -
                         std::log(P * V / RT);
    out.valid[i] = std::fabs(lnPhi) < kLnFugacityCutOff;
  }
  return out;
}

CheckedCoefficient PureGasFugacityCoefficient(double a, double b, double T, double P, double V) {
  const CheckedFugacityCoefficients c = CheckedFugacityCoefficientsOf(0, b, {2 * a}, {b}, T, P, V);
  return {c.phi.at(0), c.valid.at(0)};
}

}  // namespace proc
