/*
 * Scans the published fractions for one above 0 and lets a window stop with a warning when there
 * is none.
 */
#include "procedures/common/FluidComposition.h"

#include "engine/Core.h"
#include "framework/Controls.h"

namespace proc {

bool HasFluidComposition() {
  const auto last = Globals::number;
  if (last < 0) return false;
  // `number` is the last index, hence <=; the size test keeps the index inside the array.
  for (Globals::Integer i = 0; i <= last && i < static_cast<Globals::Integer>(Globals::composition.size()); ++i) {
    if (Globals::composition[static_cast<std::size_t>(i)] > 0) return true;
  }
  return false;
}

bool CheckFluidComposition(fw::Label* warning) {
  if (HasFluidComposition()) return true;
  if (warning != nullptr) warning->SetText(kNoFluidComposition);
  return false;
}

}  // namespace proc
