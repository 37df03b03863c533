#include "procedures/homogenization/BubbleDewPoint.h"

#include <QEvent>
#include <cmath>
#include <vector>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/EquilibriumVerdicts.h"
#include "procedures/common/PhaseResults.h"
#include "procedures/common/RootPicker.h"
#include "procedures/homogenization/BubbleDewPointLayout.h"
#include "procedures/homogenization/ExplainFirst.h"
#include "procedures/homogenization/FirstApproachFluid.h"

using namespace homogenization;

namespace {

std::size_t At(Globals::Integer i) { return static_cast<std::size_t>(i); }

bool AllFinite(const std::vector<double>& values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Every number of a first approach can be shown (an absurd temperature can
// make the ideal pressure overflow).
bool Showable(const Globals::FirstApproach& fa) {
  return std::isfinite(fa.T) && std::isfinite(fa.P) && AllFinite(fa.K) && AllFinite(fa.x) && AllFinite(fa.y);
}

QString GasNameOf(Globals::Integer component) {
  return QString::fromStdString(Globals::GasName(Globals::gas[At(component)]));
}

}  // namespace

BubbleDewPoint::BubbleDewPoint() : PhaseSplitWindow(kBubbleDewPointRecord, kBubbleDewPointControls) {}

void BubbleDewPoint::AttachOwnHandlers() {
  RadioButtonTh->OnAction([this] { RadioButtonTh_Action(); });
  dataEntryTh->OnTextChange([this] { dataEntryTh_TextChange(); });
  RadioButtonPh->OnAction([this] { RadioButtonPh_Action(); });
  dataEntryPh->OnTextChange([this] { dataEntryPh_TextChange(); });
  VapourMode->OnAction([this] { VapourMode_Action(); });
  LiquidMode->OnAction([this] { LiquidMode_Action(); });
  FirstApproach->OnAction([this] { FirstApproach_Action(); });
  dataEntry2->OnTextChange([this] { dataEntry2_TextChange(); });
  Explanations->OnAction([this] { Explanations_Action(); });
}

proc::TempUnit BubbleDewPoint::Unit() const {
  return {Kelvin, Celsius, StaticText3, dataEntryTh, proc::TempUnitTexts{.celsius = proc::kCelsiusDegreeText}};
}

// ---- resets -------------------------------------------------------------------

void BubbleDewPoint::ClearResults() { ClearPhaseResults(); }

void BubbleDewPoint::ClearFirstApproach() {
  dataEntry2->SetText(QString());
  ClearFirstApproachLists();
}

// ---- parameter, unit and mode -----------------------------------------------------

void BubbleDewPoint::RadioButtonTh_Action() {
  if (!RadioButtonTh->Value()) return;
  // The two entry changes empty `warning`, the First Approach and the results.
  dataEntryPh->SetText(kNotInUse);
  dataEntryTh->SetText(QString());
  Homogen->SetText(kPressureLabel);
  Dimension->SetText(kMPa);
  Homogen2->SetText(kPressureLabel);
  Dimension2->SetText(kMPa);
}

void BubbleDewPoint::RadioButtonPh_Action() {
  if (!RadioButtonPh->Value()) return;
  dataEntryTh->SetText(kNotInUse);
  dataEntryPh->SetText(QString());
  Homogen->SetText(kTemperatureLabel);
  Homogen2->SetText(kTemperatureLabel);
  Dimension->SetText(Unit().UnitText());
  Dimension2->SetText(Unit().UnitText());
}

void BubbleDewPoint::dataEntryTh_TextChange() {
  warning->SetText(QString());
  // After a First Approach that read an empty Celsius entry as 0 degrees,
  // the estimate belongs to that reading and goes with it.
  if (Globals::solve == 1) dataEntry2->SetText(QString());
  ClearFirstApproachLists();
  ClearResults();
}

void BubbleDewPoint::dataEntryPh_TextChange() {
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::SwitchTemperature(const fw::RadioButton* sender) {
  // Relabels the temperature entry and empties it (never converted).
  if (!Unit().Switch(sender)) return;
  if (RadioButtonPh->Value()) {
    Dimension->SetText(Unit().UnitText());
    Dimension2->SetText(Unit().UnitText());
  }
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::ChooseMode(fw::Canvas* own, fw::Canvas* partner, const QString& caption) {
  own->SetVisible(true);
  partner->SetVisible(false);
  GroupBox5->SetCaption(caption);
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

// A mode button raises its action only when it turns on; the partner's
// sketch is hidden by the partner's own "on" step or by "clear".
void BubbleDewPoint::VapourMode_Action() {
  if (VapourMode->Value()) ChooseMode(CanvasVapour, CanvasLiquid, kDewPointCaption);
}

void BubbleDewPoint::LiquidMode_Action() {
  if (LiquidMode->Value()) ChooseMode(CanvasLiquid, CanvasVapour, kBubblePointCaption);
}

// ---- buttons and window events ------------------------------------------------------

void BubbleDewPoint::Explanations_Action() { fw::ImplicitInstance<ExplainFirst>::Get()->Show(); }

void BubbleDewPoint::Clear_Action() {
  dataEntryTh->SetText(QString());
  dataEntryPh->SetText(QString());
  warning->SetText(QString());
  LiquidMode->SetValue(false);
  VapourMode->SetValue(false);
  CanvasLiquid->SetVisible(false);
  CanvasVapour->SetVisible(false);
  GroupBox5->SetCaption(kFirstApproachCaption);
  // This repeats what the emptied entries' own resets have done: the
  // first-approach lists are gone, and a refused fraction in them is
  // forgotten. Were one kept, it could still change no result: with the
  // given entry empty the final calculation runs nothing, and the value the
  // user types next runs the same reset.
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::Event_Activate() {
  Globals::solve = 0;
  fw::ImplicitInstance<ExplainFirst>::CloseIfOpen();
  ShowRowHeads();
  if (RadioButtonTh->Value()) dataEntryPh->SetText(kNotInUse);
  if (RadioButtonPh->Value()) dataEntryTh->SetText(kNotInUse);
  warning->SetText(QString());
  GroupBox5->SetCaption(kFirstApproachCaption);
  ClearFirstApproach();
  ClearResults();
}

// ---- first approach -------------------------------------------------------------------

void BubbleDewPoint::FirstApproach_Action() {
  // An empty fluid (after "clear" in the fluid window) has no first approach.
  if (!CheckComposition(warning)) {
    ClearFirstApproach();
    ClearResults();
    return;
  }
  using Globals::HomogenizationMode;
  using Globals::Sought;
  const bool celsius = Unit().CelsiusOn();
  bool failed = !LiquidMode->Value() && !VapourMode->Value();
  // Without a mode the estimate is that of the bubble point; it is not shown.
  const HomogenizationMode mode = VapourMode->Value() ? HomogenizationMode::DewPoint : HomogenizationMode::BubblePoint;
  const std::vector<double> z = Globals::composition;
  Globals::FirstApproach fa;

  if (RadioButtonTh->Value()) {
    Globals::solve = 0;
    // A text that is not wholly one number is no temperature (not 0 degrees either).
    const fw::NumberEntry entry = fw::ReadNumber(dataEntryTh->Text().toStdString());
    const double T = proc::KelvinFromEntry(entry.value, celsius, !celsius);
    if (entry.refused || !(T > 0) || !std::isfinite(T)) {
      failed = true;
    } else {
      Globals::Homogenization_Temperature = T;
      fa = Globals::HomogenizationFirstApproach(Globals::number, z, mode, Sought::Pressure, T);
      if (!Showable(fa)) failed = true;
      if (!failed) dataEntry2->SetText(fw::NumberToText(fa.P));
      // The rewrite runs the temperature edit while `solve` is still 0, so
      // the estimate just written stays.
      if (proc::CelsiusZeroRuleApplies(T, celsius)) {
        dataEntryTh->SetText(proc::kPhaseEquilibriumCelsiusZero);
        Globals::solve = 1;
      }
    }
  } else {
    const fw::NumberEntry entry = fw::ReadNumber(dataEntryPh->Text().toStdString());
    const double P = entry.value;
    if (entry.refused || !(P > 0) || !std::isfinite(P)) {
      failed = true;
    } else {
      fa = Globals::HomogenizationFirstApproach(Globals::number, z, mode, Sought::Temperature, P);
      if (!Showable(fa)) failed = true;
      if (!failed)
        dataEntry2->SetText(fw::NumberToText(celsius ? Globals::kFirstApproachTemperature - proc::kCelsiusOffset
                                                     : Globals::kFirstApproachTemperature));
      Globals::Homogenization_Pressure = P;
    }
  }

  if (failed) {
    // The lists go, and a refused fraction in them with them. Keeping it
    // could change no result: entries and a mode that a First Approach once
    // accepted fail only after an edit of the entry or a "clear", whose
    // resets have forgotten it already, or for another fluid, from whose
    // stale First Approach no final calculation runs until one succeeds
    // and refills the lists.
    ClearFirstApproach();
    warning->SetText(kInputWarning);
    ClearResults();
    return;
  }

  warning->SetText(QString());
  Globals::K_liq_vap = fa.K;
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    Globals::xgas[At(i)] = fa.x[At(i)];
    Globals::ygas[At(i)] = fa.y[At(i)];
  }
  RecordFirstApproachFluid();

  ClearFirstApproachLists();
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    ListBoxPhaseX->AddRow({GasNameOf(i), fw::NumberToText(fa.x[At(i)])});
    ListBoxPhaseY->AddRow({GasNameOf(i), fw::NumberToText(fa.y[At(i)])});
    Globals::Yield();
  }
  // Finite but not usable: a phase whose fractions add up to 0 was left as
  // the split gave it (never 0 / 0).
  if (!fa.usable) warning->SetText(kZeroSumWarning);
  ClearResults();
}

void BubbleDewPoint::dataEntry2_TextChange() { ClearResults(); }

// ---- final calculation --------------------------------------------------------------

void BubbleDewPoint::FailCalculation(const QString& message) {
  proc::ClearResults({}, {ListBoxVmX, ListBoxDX, ListBoxPhaseX1, ListBoxPhaseX2, ListBoxVmY, ListBoxDY,
                          ListBoxPhaseY1, ListBoxPhaseY2});
  Iterations->SetText(message);
  PhaseX1->SetText(proc::kPhaseXHead);
  PhaseY1->SetText(proc::kPhaseYHead);
}

void BubbleDewPoint::calculate_Action() {
  if (!CheckComposition(warning)) {
    ClearResults();
    return;
  }
  using Globals::EquilibriumVerdict;
  using Globals::Sought;
  // Every input is read here, once: what the user could change while the
  // iteration yields does not reach this run.
  const bool pressureSought = RadioButtonTh->Value();
  const bool celsius = Unit().CelsiusOn();
  const bool liquidMode = LiquidMode->Value();
  const bool vapourMode = VapourMode->Value();
  const fw::NumberEntry estimate = fw::ReadNumber(dataEntry2->Text().toStdString());

  Globals::HomogenizationInput in;
  in.n = Globals::number;
  in.z = Globals::composition;
  in.x = Globals::xgas;
  in.y = Globals::ygas;
  in.mode = vapourMode ? Globals::HomogenizationMode::DewPoint : Globals::HomogenizationMode::BubblePoint;
  in.sought = pressureSought ? Sought::Pressure : Sought::Temperature;
  in.given = pressureSought ? Globals::Homogenization_Temperature : Globals::Homogenization_Pressure;
  in.estimate = pressureSought || !celsius ? estimate.value : estimate.value + proc::kCelsiusOffset;
  // A temperature shown in degrees Celsius has digits of its own to prove.
  in.shownOffset = pressureSought || !celsius ? 0 : proc::kCelsiusOffset;
  // A text that is not wholly one number in the estimate, in the entry of
  // the given quantity or in a fraction of the First Approach is a typing
  // slip, not a physical input: no verdict on it, nothing run, nothing of an
  // earlier run left standing.
  const fw::TextField* given = pressureSought          ? dataEntryTh.get()
                               : RadioButtonPh->Value() ? dataEntryPh.get()
                                                        : nullptr;
  if (estimate.refused || proc::AnyEntryRefused({given}) || AnyFirstApproachFractionRefused()) {
    ClearResults();
    Iterations->SetText(kInputWarning);
    return;
  }
  // No First Approach of this kind yet.
  if (!(in.given > 0)) {
    FailCalculation(proc::kHomogenizationNoSolution);
    return;
  }
  // The run works from the value the last First Approach stored, not from
  // the entry: it runs only while the entry shows that value, read by the
  // First Approach's own rule (in Celsius the entry plus 273.15, so the
  // "0.0" its Celsius-zero rule wrote reads as the 273.15 K it stored). An
  // empty entry shows no value at all: an input slip like a refused one.
  // Nothing of an earlier run stays beside either message.
  if (given != nullptr) {
    const fw::NumberEntry shown = fw::ReadNumber(given->Text().toStdString());
    const double shownValue = pressureSought ? proc::KelvinFromEntry(shown.value, celsius, !celsius) : shown.value;
    if (!shown.numeral || shownValue != in.given) {
      ClearResults();
      Iterations->SetText(shown.numeral ? proc::kGivenValueChanged : kInputWarning);
      return;
    }
  }
  // An empty or non-positive estimate.
  if (!(in.estimate > 0) || !std::isfinite(in.estimate)) {
    FailCalculation(proc::kHomogenizationNoSolution);
    return;
  }
  if (!FirstApproachFitsPublishedFluid()) {
    FailCalculation(kStaleFirstApproach);
    return;
  }

  // An activation while this runs (the user left and came back) does not
  // clear what it shows: the window layer drops it.
  const Globals::EquilibriumResult r = Globals::HomogenizationCalculation(in);

  // The phases of the last pass, whatever the verdict: the next run starts
  // from them.
  for (Globals::Integer i = 0; i <= in.n; ++i) {
    Globals::xgas[At(i)] = r.x[At(i)];
    Globals::ygas[At(i)] = r.y[At(i)];
    Globals::K_liq_vap[At(i)] = r.K[At(i)];
  }

  const QString comment = proc::HomogenizationVerdictText(r.verdict, r.passes);
  if (r.verdict != EquilibriumVerdict::Solution) {
    // No bubble or dew point: the iterate and the phases of a run that did
    // not converge, that ended on one fluid (a trivial solution) or that
    // failed the check of its equilibrium do not stand beside the verdict.
    Answer->SetText(QString());
    FailCalculation(comment);
    return;
  }

  const double iterate = r.Iterate(in.sought);
  Answer->SetText(proc::ResultText(pressureSought || !celsius ? iterate : iterate - proc::kCelsiusOffset));
  proc::ShowOneRow(ListBoxVmX, {proc::ResultText(r.VX)});
  proc::ShowOneRow(ListBoxDX, {proc::ResultText(r.densityX)});
  proc::ShowOneRow(ListBoxVmY, {proc::ResultText(r.VY)});
  proc::ShowOneRow(ListBoxDY, {proc::ResultText(r.densityY)});
  proc::ShowPhaseRows({ListBoxPhaseX1, ListBoxPhaseY1, ListBoxPhaseX2, ListBoxPhaseY2}, proc::PhaseRows(r));
  Iterations->SetText(comment);
  // The phase the solution stands for: the smaller molar volume is the
  // liquid, the larger the vapour.
  if (liquidMode) {
    PhaseX1->SetText(r.VY > r.VX ? QStringLiteral("Phase X, solution (liquid)") : proc::kPhaseXHead);
    PhaseY1->SetText(r.VY < r.VX ? QStringLiteral("Phase Y, solution (liquid)") : proc::kPhaseYHead);
  } else if (vapourMode) {
    PhaseX1->SetText(r.VY < r.VX ? QStringLiteral("Phase X, solution (vapour)") : proc::kPhaseXHead);
    PhaseY1->SetText(r.VY > r.VX ? QStringLiteral("Phase Y, solution (vapour)") : proc::kPhaseYHead);
  }
}
