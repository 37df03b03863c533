#include "procedures/chempot/ChemPotResults.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "procedures/common/Mixture.h"

namespace chempot {

std::optional<Potentials> ComputeChemicalPotentials(double T, double P, double V) {
  using namespace Globals;
  const Integer n = number;
  const double b = proc::PublishedMixture().b;
  // Outside these the engine's potentials are its neutral zeros, no result.
  if (!(T > 0) || !(P > 0) || !(V > b) || !std::isfinite(V)) return std::nullopt;

  Potentials out;
  for (Integer i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    out.molarMass += molemass[k] * composition[k];
    Yield();
  }
  if (!(out.molarMass > 0) || !std::isfinite(out.molarMass)) return std::nullopt;

  const std::vector<double> mu = ChemicalPotential(n, composition, T, P, V);
  for (Integer i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    PotentialLine line{QString::fromStdString(GasName(gas[k])), std::nullopt, std::nullopt};
    // RT ln x_i has no finite value for a gas that is not there.
    if (composition[k] > 0 && k < mu.size() && std::isfinite(mu[k])) {
      line.perMole = mu[k];
      line.perGram = mu[k] / out.molarMass;
    }
    out.lines.push_back(line);
    Yield();
  }
  return out;
}

}  // namespace chempot
