#include "procedures/homogenization/FirstApproachFluid.h"

#include <optional>
#include <vector>

#include "engine/Globals.h"

namespace homogenization {

namespace {

struct Fluid {
  Globals::Integer number;
  std::vector<Globals::Integer> gas;
  std::vector<double> composition;
  bool operator==(const Fluid&) const = default;
};

Fluid PublishedFluid() {
  Fluid f{Globals::number, {}, {}};
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    f.gas.push_back(Globals::gas[static_cast<std::size_t>(i)]);
    f.composition.push_back(Globals::composition[static_cast<std::size_t>(i)]);
  }
  return f;
}

std::optional<Fluid>& Recorded() {
  static std::optional<Fluid> fluid;
  return fluid;
}

}  // namespace

void RecordFirstApproachFluid() { Recorded() = PublishedFluid(); }

bool FirstApproachFitsPublishedFluid() { return Recorded() && *Recorded() == PublishedFluid(); }

}  // namespace homogenization
