/*
 * Reads the engine's published globals afresh at each call, so a snapshot kept earlier can be
 * compared with the current fluid.
 */
#include "procedures/common/Mixture.h"

#include "engine/Core.h"

namespace proc {

MixtureConstants PublishedMixture() {
  return {Globals::aMixture(Globals::number, Globals::composition),
          Globals::bMixture(Globals::number, Globals::composition)};
}

PublishedFluid CurrentPublishedFluid() {
  PublishedFluid f;
  f.number = Globals::number;
  // `number` = 2 copies components 0, 1 and 2; a negative one leaves both vectors empty.
  for (Globals::Integer i = 0; i <= Globals::number && i < 11; ++i) {
    f.gas.push_back(Globals::gas[static_cast<std::size_t>(i)]);
    f.composition.push_back(Globals::composition[static_cast<std::size_t>(i)]);
  }
  return f;
}

}  // namespace proc
