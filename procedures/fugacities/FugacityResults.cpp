/*
 * Turns the globally published mixture and one molar volume into a fugacity for each gas. The
 * globals must still describe the fluid that vm is a root for.
 */
#include "procedures/fugacities/FugacityResults.h"

#include <cmath>

#include "engine/Core.h"
#include "procedures/common/CheckedFugacity.h"

namespace fugacities {

// An empty list counts as valid.
bool FugacityResults::AllValid() const {
  for (const GasFugacity& g : gases)
    if (!g.valid) return false;
  return true;
}

FugacityResults ComputeFugacities(double vm, double T, double P) {
  using namespace Globals;
  const Integer last = number;
  const double b = bMixture(last, composition);
  const std::vector<double> dadn = dadn_Mixture(last, composition);
  const std::vector<double> dbdn = dbdn_Mixture(last);
  const proc::CheckedFugacityCoefficients phi = proc::CheckedFugacityCoefficientsOf(last, b, dadn, dbdn, T, P, vm);

  FugacityResults out;
  // `last` is the highest index, not a count: last = 2 gives three gases.
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    GasFugacity g;
    g.gas = QString::fromStdString(GasName(gas[i]));
    g.fraction = composition[i];
    g.coefficient = phi.phi.at(i);
    g.fugacity = g.coefficient * g.fraction * P;
    // A usable coefficient is not enough, as the product with P can still overflow.
    g.valid = phi.valid.at(i) && std::isfinite(g.fugacity);
    out.gases.push_back(g);
  }
  return out;
}

}  // namespace fugacities
