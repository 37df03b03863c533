#include "procedures/liquidvapour/LiquidVapourEq.h"

#include <QEvent>
#include <cmath>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EquilibriumVerdicts.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/PhaseResults.h"
#include "procedures/liquidvapour/ExplainSecond.h"
#include "procedures/liquidvapour/LiquidVapourEqLayout.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"

namespace {

// The entry of the estimate: a text that is not wholly one number is none
// (it would read as 0, as an empty field does, and must not pass for one).
double ReadEstimate(const fw::TextField* field, bool& refused) {
  const fw::NumberEntry n = fw::ReadNumber(field->Text().toStdString());
  if (n.refused) refused = true;
  return n.value;
}

}  // namespace

LiquidVapourEq::LiquidVapourEq()
    : PhaseSplitWindow(liquidvapour::kLiquidVapourRecord, liquidvapour::kLiquidVapourControls) {}

LiquidVapourEq* OpenLiquidVapourEq() { return fw::ImplicitInstance<LiquidVapourEq>::Get(); }

void LiquidVapourEq::AttachOwnHandlers() {
  dataEntryP->OnTextChange([this] { dataEntryP_TextChange(); });
  dataEntryF->OnTextChange([this] { dataEntryF_TextChange(); });
  dataEntryV->OnTextChange([this] { dataEntryV_TextChange(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  CalFirstApproach->OnAction([this] { CalFirstApproach_Action(); });
  PushButton1->OnAction([this] { PushButton1_Action(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
}

proc::TempUnit LiquidVapourEq::Unit() const {
  return {Kelvin, Celsius, StaticText3, dataEntryT, {.celsius = proc::kCelsiusDegreeText}};
}

proc::VolUnit LiquidVapourEq::Volume() const { return {cm3mol, kgm3, dataEntryV, MolarVolume1, StaticText1, nullptr}; }

// ---- resets -------------------------------------------------------------------

void LiquidVapourEq::ClearResults() {
  lastSplit_.reset();
  ClearPhaseResults();
  proc::ClearResults({}, {ListBoxFracX, ListBoxFracY});
}

void LiquidVapourEq::ClearFirstApproach() {
  dataEntryF->SetText(QString());  // each runs its own reset of the results
  dataEntryP->SetText(QString());
  ClearFirstApproachLists();
}

void LiquidVapourEq::ClearBulkDependents() {
  ClearFirstApproach();
  ClearResults();
  warning->SetText(QString());
}

void LiquidVapourEq::dataEntryP_TextChange() { ClearResults(); }

void LiquidVapourEq::dataEntryF_TextChange() { ClearResults(); }

void LiquidVapourEq::dataEntryV_TextChange() { ClearBulkDependents(); }

void LiquidVapourEq::dataEntryT_TextChange() { ClearBulkDependents(); }

void LiquidVapourEq::Clear_Action() {
  dataEntryV->SetText(QString());  // their resets also empty `warning`
  dataEntryT->SetText(QString());
  dataEntryF->SetText(QString());
  dataEntryP->SetText(QString());
  // This repeats what the emptied bulk entries' own resets have done: the
  // first-approach lists are gone, and a refused fraction in them is
  // forgotten. Were one kept, it could still change no result: with the
  // entries empty the final calculation runs nothing, and the bulk state
  // the user types next runs the same reset.
  ClearFirstApproachLists();
  ClearResults();
}

void LiquidVapourEq::SwitchTemperature(const fw::RadioButton* sender) {
  if (Unit().Switch(sender)) ClearBulkDependents();
}

// The volume pair drops its entry as the temperature pair does.
void LiquidVapourEq::kgm3_Action() {
  if (Volume().Switch(kgm3)) ClearBulkDependents();
}

void LiquidVapourEq::cm3mol_Action() {
  if (Volume().Switch(cm3mol)) ClearBulkDependents();
}

void LiquidVapourEq::PushButton1_Action() { fw::ImplicitInstance<ExplainSecond>::Get()->Show(); }

void LiquidVapourEq::Event_Activate() {
  Volume().ShowActivationTexts();
  ShowRowHeads();
  fw::ImplicitInstance<ExplainSecond>::CloseIfOpen();
  ClearFirstApproach();
  ClearResults();
}

// ---- first approach -----------------------------------------------------------------

void LiquidVapourEq::RefuseFirstApproach(const QString& message) {
  liquidvapour::FirstApproachRecord().reset();
  ClearFirstApproach();
  warning->SetText(message);
  // This repeats what the emptied estimate fields' own resets have done. A
  // split can stand only while both fields hold numbers (the final
  // calculation runs on no other), and emptying them runs their resets, so
  // no earlier result could outlive this refusal without this line either.
  ClearResults();
}

void LiquidVapourEq::CalFirstApproach_Action() {
  // An empty fluid (after "clear" in the fluid window) has no estimate.
  if (!proc::HasFluidComposition()) {
    RefuseFirstApproach(proc::kNoFluidComposition);
    return;
  }
  Globals::solve = 0;

  // The bulk temperature. A text that is not wholly one number is no entry
  // (it would read as 0, and in Celsius as 273.15 K).
  const fw::NumberEntry t = fw::ReadNumber(dataEntryT->Text().toStdString());
  double T = t.refused ? 0 : proc::KelvinFromEntry(t.value, Unit().CelsiusOn(), Unit().KelvinOn());
  if (!t.refused && Unit().ApplyCelsiusZeroRule(T, proc::kPhaseEquilibriumCelsiusZero)) Globals::solve = 1;
  Globals::LiqVap_Tbulk = T > 0 ? T : 0;

  // The bulk molar volume, from a density with the fluid's molar mass.
  const fw::NumberEntry v = fw::ReadNumber(dataEntryV->Text().toStdString());
  const double Vb = v.refused ? 0 : proc::MolarVolumeFromEntry(v.value, Volume().DensityOn());
  // A denormal density gives an infinite molar volume: no volume either.
  Globals::LiqVap_Vbulk = Vb > 0 && std::isfinite(Vb) ? Vb : 0;

  if (Globals::LiqVap_Tbulk == 0 || Globals::LiqVap_Vbulk == 0) {
    RefuseFirstApproach(liquidvapour::kFirstApproachInputWarning);
    return;
  }

  const Globals::FirstApproach e = Globals::LiquidVapourFirstApproach(Globals::number, liquidvapour::PublishedBulk(), T);
  if (!e.usable) {
    RefuseFirstApproach(liquidvapour::kNoSplitWarning);
    return;
  }

  dataEntryF->SetText(fw::NumberToText(Globals::kFirstApproachFraction));
  dataEntryP->SetText(fw::NumberToText(e.P));
  Globals::K_liq_vap = e.K;
  ClearFirstApproachLists();
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Globals::xgas[at] = e.x[at];
    Globals::ygas[at] = e.y[at];
    const QString name = QString::fromStdString(Globals::GasName(Globals::gas[at]));
    ListBoxPhaseX->AddRow({name, fw::NumberToText(e.x[at])});
    ListBoxPhaseY->AddRow({name, fw::NumberToText(e.y[at])});
  }
  liquidvapour::FirstApproachRecord() = liquidvapour::PublishedComposition();
  warning->SetText(QString());
  ClearResults();
}

// ---- final calculation ------------------------------------------------------------

void LiquidVapourEq::RefuseCalculation(const QString& message) {
  ClearResults();
  Iterations->SetText(message);
}

void LiquidVapourEq::calculate_Action() {
  // Input errors go to the comment line, never to `warning`.
  if (!proc::HasFluidComposition()) {
    RefuseCalculation(proc::kNoFluidComposition);
    return;
  }

  bool refused = false;
  Globals::LiquidVapourInput in;
  in.T = Globals::LiqVap_Tbulk;
  in.Vb = Globals::LiqVap_Vbulk;
  in.P0 = ReadEstimate(dataEntryP, refused);
  in.F = ReadEstimate(dataEntryF, refused);
  // A first-approach fraction that is not wholly one number is refused as
  // the estimate's fields are, though this calculation starts from
  // `K_liq_vap`: the phases on screen are not what is stored. Every refusal
  // empties the results: a fluid published while the window stayed
  // inactive must not leave a split of the old one beside the message.
  if (AnyFirstApproachFractionRefused() || refused || !(in.Vb > 0) || !(in.T > 0) || !(in.P0 > 0) ||
      !(in.F > 0) || !(in.F < 1)) {
    RefuseCalculation(proc::kLiquidVapourInput);
    return;
  }
  // The stored bulk state and coefficients belong to one fluid.
  if (!liquidvapour::FirstApproachFitsPublishedFluid()) {
    RefuseCalculation(liquidvapour::kStaleFirstApproach);
    return;
  }
  // The run works from the bulk state the last First Approach stored, not
  // from the entries, which an edit empties of the estimate but not of
  // estimates typed afterwards: it runs only while both entries show that
  // state, read by the First Approach's own rules (a Celsius entry plus
  // 273.15, so the "0.0" of its Celsius-zero rule reads as the 273.15 K it
  // stored; a density turned into the molar volume with the fluid's molar
  // mass, the fluid being the one of that First Approach). An empty or
  // refused entry shows no state: the input message.
  const fw::NumberEntry typedT = fw::ReadNumber(dataEntryT->Text().toStdString());
  const fw::NumberEntry typedV = fw::ReadNumber(dataEntryV->Text().toStdString());
  if (!typedT.numeral || !typedV.numeral) {
    RefuseCalculation(proc::kLiquidVapourInput);
    return;
  }
  if (proc::KelvinFromEntry(typedT.value, Unit().CelsiusOn(), Unit().KelvinOn()) != in.T ||
      proc::MolarVolumeFromEntry(typedV.value, Volume().DensityOn()) != in.Vb) {
    RefuseCalculation(proc::kGivenValueChanged);
    return;
  }

  in.n = Globals::number;
  in.z = liquidvapour::PublishedBulk();
  in.K.assign(Globals::K_liq_vap.begin(), Globals::K_liq_vap.begin() + Globals::number + 1);
  // The user who leaves the window while this runs and comes back before it
  // ends finds its results: the window layer drops that activation.
  const Globals::EquilibriumResult r = Globals::LiquidVapourCalculation(in);
  if (r.verdict == Globals::EquilibriumVerdict::InputError) {
    RefuseCalculation(proc::kLiquidVapourInput);
    return;
  }
  Globals::K_liq_vap = r.K;

  const liquidvapour::SplitTexts t = liquidvapour::ShowSplit(r);
  if (r.verdict == Globals::EquilibriumVerdict::FractionOutOfRange) {
    // The bulk at its typed volume is one stable phase: no split exists
    // there, and no pressure, volume, density, composition or fugacity
    // belongs to a state of this fluid. Only the fractions' "error" stands
    // beside the warning.
    ClearResults();
    proc::ShowOneRow(ListBoxFracX, t.fractionX);
    proc::ShowOneRow(ListBoxFracY, t.fractionY);
    Iterations->SetText(t.comment);
    lastSplit_ = r;
    return;
  }
  if (r.verdict == Globals::EquilibriumVerdict::NoSolution ||
      r.verdict == Globals::EquilibriumVerdict::TrivialSolution) {
    // The numbers of a run that did not converge, that failed the check of
    // its equilibrium, or that ended on one fluid (a trivial solution: its
    // pressure is no coexistence pressure) are no phases of this fluid: none
    // of them stands beside the verdict.
    ClearResults();
    Iterations->SetText(t.comment);
    lastSplit_ = r;
    return;
  }
  Answer->SetText(t.answer);
  proc::ShowOneRow(ListBoxFracX, t.fractionX);
  proc::ShowOneRow(ListBoxFracY, t.fractionY);
  proc::ShowOneRow(ListBoxVmX, {t.molarVolumeX});
  proc::ShowOneRow(ListBoxDX, {t.densityX});
  proc::ShowOneRow(ListBoxVmY, {t.molarVolumeY});
  proc::ShowOneRow(ListBoxDY, {t.densityY});
  PhaseX1->SetText(t.headX);
  PhaseY1->SetText(t.headY);
  proc::ShowPhaseRows({ListBoxPhaseX1, ListBoxPhaseY1, ListBoxPhaseX2, ListBoxPhaseY2}, t.rows);
  Iterations->SetText(t.comment);
  lastSplit_ = r;
}
