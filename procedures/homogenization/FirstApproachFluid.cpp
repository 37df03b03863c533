/*
 * Keeps a copy of the published fluid from the latest recording and compares it with the current
 * one; with nothing recorded yet, the answer is false.
 */
#include "procedures/homogenization/FirstApproachFluid.h"

#include <optional>
#include <vector>

#include "procedures/common/Mixture.h"

namespace homogenization {

namespace {

std::optional<proc::PublishedFluid>& Recorded() {
  static std::optional<proc::PublishedFluid> fluid;
  return fluid;
}

}  // namespace

void RecordFirstApproachFluid() { Recorded() = proc::CurrentPublishedFluid(); }

bool FirstApproachFitsPublishedFluid() { return Recorded() && *Recorded() == proc::CurrentPublishedFluid(); }

}  // namespace homogenization
