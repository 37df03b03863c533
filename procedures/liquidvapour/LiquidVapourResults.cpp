/*
 * Remembers which published fluid the last stored estimate belongs to, so that it can be compared
 * with the fluid published now, and turns an equilibrium result into display texts without
 * touching any control.
 */
#include "procedures/liquidvapour/LiquidVapourResults.h"

#include "engine/Equilibrium.h"
#include "procedures/common/EquilibriumVerdicts.h"
#include "procedures/common/RootPicker.h"

namespace liquidvapour {

std::optional<CompositionStamp>& FirstApproachRecord() {
  // Created on the first call and shared by all callers, who set or empty it through the returned
  // reference.
  static std::optional<CompositionStamp> record;
  return record;
}

bool FirstApproachFitsPublishedFluid() {
  const auto& record = FirstApproachRecord();
  return record.has_value() && *record == PublishedComposition();
}

std::vector<double> PublishedBulk() { return PublishedComposition().composition; }

SplitTexts ShowSplit(const Globals::EquilibriumResult& r) {
  using proc::ResultText;
  SplitTexts t;
  t.answer = ResultText(r.P);
  t.fractionX = {ResultText(r.FX)};
  t.fractionY = {ResultText(r.F)};
  t.molarVolumeX = ResultText(r.VX);
  t.molarVolumeY = ResultText(r.VY);
  t.densityX = ResultText(r.densityX);
  t.densityY = ResultText(r.densityY);
  t.headX = proc::kPhaseXHead;
  t.headY = proc::kPhaseYHead;
  if (r.verdict == Globals::EquilibriumVerdict::Solution) {
    // VX = 40 with VY = 900 makes X the liquid; equal volumes would name Y the liquid.
    const bool xLiquid = r.VY > r.VX;
    t.headX = xLiquid ? QStringLiteral("Phase X (liquid)") : QStringLiteral("Phase X (vapour)");
    t.headY = xLiquid ? QStringLiteral("Phase Y (vapour)") : QStringLiteral("Phase Y (liquid)");
  }
  // Has to follow the assignments above, because it replaces the fraction numbers already written.
  if (r.verdict == Globals::EquilibriumVerdict::FractionOutOfRange) {
    t.fractionX = {QStringLiteral("error")};
    t.fractionY = {QStringLiteral("error")};
  }
  t.rows = proc::PhaseRows(r);
  t.comment = proc::LiquidVapourVerdictText(r.verdict, r.passes);
  return t;
}

}  // namespace liquidvapour
