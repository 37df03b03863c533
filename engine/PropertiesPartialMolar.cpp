// Partial molar volumes of the van der Waals mixture.
#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/VanDerWaals.h"
#include "engine/Yield.h"

namespace Globals {

// The partial molar volume follows from the equation of state itself:
// v_k = -(dP/dn_k) / (dP/dV) at constant T and the other amounts. For one
// mole of mixture, with W = V - b,
//   dP/dn_k = RT/W + RT b_k/W^2 - dadn_k/V^2   (dadn_k = d(N^2 a)/dn_k),
//   -dP/dV  = RT/W^2 - 2a/V^3.
// This holds for trace components too, where a finite difference in the
// fractions breaks down. The closed form needs neither the pressure (the
// root V belongs to it) nor the root column; both stay in the signature for
// the callers.
std::vector<double> dVdn(Integer n, const std::vector<double>& x, double T, double P, double V,
                         Integer col) {
  (void)P;    // the root V already belongs to this pressure
  (void)col;
  std::vector<double> result(n >= 0 ? static_cast<std::size_t>(n) + 1 : 0, 0.0);
  if (n < 0) return result;
  if (x.at(0) == 1.0) {  // a pure fluid
    result[0] = V;
    return result;
  }
  const double a = aMixture(n, x);
  const double b = bMixture(n, x);
  const std::vector<double> dadn = dadn_Mixture(n, x);
  const double RT = GasConstant * T;
  const double W = V - b;
  const double slope = -vdw::PressureSlopeV(a, b, T, V);
  for (Integer k = 0; k <= n; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const double dPdn = RT / W + RT * b_waals.at(at) / (W * W) - dadn[at] / (V * V);
    result[at] = dPdn / slope;
    Yield();
  }
  return result;
}

}  // namespace Globals
