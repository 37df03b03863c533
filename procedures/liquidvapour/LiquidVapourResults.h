#pragma once
// What the liquid-vapour window computes, without the window: the first
// approach it stores and shows, the record of the fluid that first approach
// was made for, and the texts of a final calculation.
//
//   entries -> Globals::LiquidVapourFirstApproach (ideal bubble/dew pressure,
//   Wilson K, split at 0.5) -> stored as `LiqVap_Tbulk`, `LiqVap_Vbulk`,
//   `K_liq_vap`, `xgas`, `ygas`, stamped with the fluid (FirstApproachRecord)
//   -> Globals::LiquidVapourCalculation (equilibrium iteration with the lever
//   rule) -> SplitTexts -> the result controls.
//
// The stored first approach holds only for the fluid it was made for: the
// fluid window may publish another one while the liquid-vapour window stays
// open, and `K_liq_vap` is then as long as the old composition. The final
// calculation refuses to start from a first approach made for another fluid.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Equilibrium.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/PhaseResults.h"

namespace liquidvapour {

// Message of the first approach (in `warning`) for entries that are not
// above 0 (or not numbers a double can hold).
inline const QString kFirstApproachInputWarning =
    QStringLiteral("put a correct number for temperature and density");
// Far below the critical temperatures Wilson's coefficients underflow to 0
// and the vapour of the split has no sum to be divided by.
inline const QString kNoSplitWarning =
    QStringLiteral("warning: no first approach at this temperature");
// Message of the final calculation (in `Iterations`) when the first approach
// it would start from was made for another fluid, or was refused.
inline const QString kStaleFirstApproach =
    QStringLiteral("the fluid composition has changed: calculate first approach again");

// The published bulk fluid as a first approach was made for it.
using CompositionStamp = proc::PublishedFluid;

// The fluid published now (`number`, `gas`, `composition`).
inline CompositionStamp PublishedComposition() { return proc::CurrentPublishedFluid(); }

// The stamp of the last first approach that stored an estimate; nothing
// when the last one was refused (or none ran). One for the program's run,
// like the module properties it describes: closing the window keeps it.
std::optional<CompositionStamp>& FirstApproachRecord();

// Whether the stored first approach was made for the fluid published now.
bool FirstApproachFitsPublishedFluid();

// The bulk composition z of the published fluid, components 0 .. number.
std::vector<double> PublishedBulk();

// What a final calculation shows, every number already a text (never NaN or
// infinity).
using SplitRow = proc::PhaseRow;
struct SplitTexts {
  QString answer;                      // the pressure, MPa
  QStringList fractionX, fractionY;    // one row each: 1 - F (Phase X) and F (Phase Y), or "error"
  QString molarVolumeX, molarVolumeY;  // cm3/mol
  QString densityX, densityY;          // g/cm3
  QString headX, headY;                // "Phase X (liquid)" ... or the plain heads
  std::vector<SplitRow> rows;          // one per component
  QString comment;                     // the verdict for `Iterations`
};

// The texts of a run of the final calculation (not an input error): the
// values of the result (the volume fraction of Phase X, 1 - F, as the
// engine carried it, not a difference of doubles: next to F = 1 that
// difference has no digits left), the heads naming the liquid (the smaller
// molar volume) and the vapour only for a solution, "error" in both
// fraction rows when no split exists at the bulk volume, and the verdict.
// What of these a window shows depends on the verdict: everything for a
// solution, the fractions' "error" alone for FractionOutOfRange, nothing
// else.
SplitTexts ShowSplit(const Globals::EquilibriumResult& r);

}  // namespace liquidvapour
