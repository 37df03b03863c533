#include "procedures/common/Mixture.h"

#include "engine/Globals.h"

namespace proc {

MixtureConstants PublishedMixture() {
  return {Globals::aMixture(Globals::number, Globals::composition),
          Globals::bMixture(Globals::number, Globals::composition)};
}

}  // namespace proc
