#pragma once
// The check every procedure window makes before it computes: the fluid
// window's "clear" sets every published fraction to 0 (and leaves the gases
// and their constants), so a window still open would otherwise compute with
// an empty fluid and show its numbers as results.
#include <QString>

namespace fw {
class Label;
}  // namespace fw

namespace proc {

inline const QString kNoFluidComposition = QStringLiteral("warning: no fluid composition");

// Whether the published fluid has a composition: some fraction of the
// components 0 .. `number` is above 0.
bool HasFluidComposition();

// Writes "warning: no fluid composition" into `warning` (when not null) if
// the fluid has no composition. Returns whether it has one.
bool CheckFluidComposition(fw::Label* warning);

}  // namespace proc
