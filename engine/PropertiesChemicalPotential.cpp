// Chemical potentials of the components of the van der Waals mixture, with
// the pure ideal gas at 0.1 MPa as standard state.
#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {

std::vector<double> ChemicalPotential(Integer n, const std::vector<double>& x, double T, double P,
                                      double V) {
  std::vector<double> mu(n >= 0 ? static_cast<std::size_t>(n) + 1 : 0, 0.0);
  if (n < 0) return mu;
  const double bmix = bMixture(n, x);
  // P enters only here: the potentials follow from T, V and x. A pressure of
  // either sign passes, 0 or not a number does not.
  if (!((P < 0.0 || P > 0.0) && T > 0.0 && V > bmix)) return mu;

  const std::vector<double> dadn = dadn_Mixture(n, x);

  const double R = GasConstant;
  const double RT = R * T;
  for (Integer i = 0; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    double m = -dadn[at] / V;                            // attraction
    m = m - RT * std::log((V - bmix) / V);               // repulsion, free volume
    m = m + RT * b_waals.at(at) / (V - bmix);            // repulsion, own size
    m = m - RT * std::log(0.1 * V / (x.at(at) * RT));    // mixing and pressure
    m = m + RT;
    // The pure gas's ideal-gas values, looked up by its slot directly so that
    // `gas` is never changed while the yield may run other code.
    const Integer slot = gas.at(at);
    const double S0 = IdealGasOfSlot(1, slot, T);
    const double H0 = IdealGasOfSlot(2, slot, T);
    mu[at] = (H0 - RT) + m - T * S0;
    Yield();
  }
  return mu;
}

}  // namespace Globals
