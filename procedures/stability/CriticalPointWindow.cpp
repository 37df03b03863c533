#include "procedures/stability/CriticalPointWindow.h"

#include <optional>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"
#include "procedures/stability/CriticalPointWindowLayout.h"
#include "procedures/stability/Explain.h"
#include "procedures/stability/MathAnal.h"

using namespace stability;

namespace {

// The stored values are shown only when they are numbers; the search and
// the activation store nothing else, this keeps any slip off the screen.
QString Shown(double value) { return proc::ResultText(value); }

}  // namespace

CriticalPointWindow::CriticalPointWindow()
    : ProcedureWindow(kCriticalPointWindowRecord, kCriticalPointWindowControls) {}

void CriticalPointWindow::AttachHandlers() {
  calculate->OnAction([this] { calculate_Action(); });
  Analysis->OnAction([this] { Analysis_Action(); });
  pseudo->OnAction([this] { pseudo_Action(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
}

void CriticalPointWindow::ClearResults() {
  shown_.Clear();
  proc::ClearResults({ResultP, ResultIter, warning});
}

void CriticalPointWindow::Analysis_Action() { fw::ImplicitInstance<MathAnal>::Get()->Show(); }

void CriticalPointWindow::pseudo_Action() { fw::ImplicitInstance<Explain>::Get()->Show(); }

// ---- texts and stored values by unit ------------------------------------------------

void CriticalPointWindow::ShowVolumeTexts() {
  const bool density = kgm3->Value();
  const QString& unit = density ? proc::kDensityUnitText : proc::kMolarVolumeUnitText;
  const QString caption = density ? QStringLiteral("Density") : QStringLiteral("Molar Volume");
  // With the whole pair off (only code can do that) the texts stay.
  if (!density && !cm3mol->Value()) return;
  VcmText->SetText(unit);
  PseudoV->SetText(caption);
  firstguess->SetText(density ? kBracketingDensities : kBracketingMolarVolumes);
  VcmText1->SetText(unit);
  VcmText2->SetText(unit);
  MolarVolume->SetText(caption);
  StaticText4->SetText(unit);
}

void CriticalPointWindow::ShowPseudoVolume() {
  // An activation without a fluid leaves the pseudo-critical point at 0.
  if (!(Globals::T_pseudocrit > 0)) {
    ResultPseudoV->SetText(QString());
    dataEntry1->SetText(QString());
    dataEntry2->SetText(QString());
    return;
  }
  // "up" holds the larger number of the pair in either unit: 3b, or the
  // density at 2b.
  if (cm3mol->Value()) {
    ResultPseudoV->SetText(Shown(Globals::V_pseudocrit));
    dataEntry1->SetText(Shown(Globals::V_lower));
    dataEntry2->SetText(Shown(Globals::V_upper));
  }
  if (kgm3->Value()) {
    ResultPseudoV->SetText(Shown(Globals::D_pseudocrit));
    dataEntry1->SetText(Shown(Globals::D_lower));
    dataEntry2->SetText(Shown(Globals::D_upper));
  }
}

void CriticalPointWindow::ShowPseudoTemperature() {
  const bool celsius = Celsius->Value();
  if (!celsius && !Kelvin->Value()) return;
  KelvinText->SetText(celsius ? proc::kCelsiusRingText : proc::kKelvinText);
  if (!(Globals::T_pseudocrit > 0)) {
    ResultPseudoT->SetText(QString());
    return;
  }
  ResultPseudoT->SetText(Shown(celsius ? Globals::T_pseudocrit - proc::kCelsiusOffset : Globals::T_pseudocrit));
}

// ---- activation ------------------------------------------------------------------------

void CriticalPointWindow::Event_Activate() {
  dataEntry1->SetText(QString());
  dataEntry2->SetText(QString());
  ClearResults();
  Globals::TempKelvin = 0;
  Globals::TempCelsius = 0;
  Globals::MolarVol = 0;
  ShowVolumeTexts();
  proc::VolUnit(cm3mol, kgm3, nullptr, nullptr, nullptr, nullptr).ShowActivationTexts();

  const std::optional<Globals::PseudoCriticalPoint> p =
      Globals::PseudoCritical(Globals::number, Globals::composition);
  // An empty fluid (after "clear" in the fluid window) has no
  // pseudo-critical point: its temperature would be 0/0.
  const Globals::PseudoCriticalPoint point = p.value_or(Globals::PseudoCriticalPoint{});
  if (!p) warning->SetText(proc::kNoFluidComposition);
  Globals::V_pseudocrit = point.V;
  Globals::D_pseudocrit = point.D;
  Globals::T_pseudocrit = point.T;
  Globals::P_pseudocrit = point.P;
  Globals::V_lower = point.V_lower;
  Globals::V_upper = point.V_upper;
  Globals::D_upper = point.D_upper;
  Globals::D_lower = point.D_lower;

  ShowPseudoVolume();
  ShowPseudoTemperature();
  ResultPseudoP->SetText(p ? Shown(Globals::P_pseudocrit) : QString());

  fw::ImplicitInstance<Explain>::CloseIfOpen();
  fw::ImplicitInstance<MathAnal>::CloseIfOpen();
}

// ---- unit switches ---------------------------------------------------------------------

// The switches show only the point this window's last search shows: after
// an activation, a refused bracket or a search without a result they show
// nothing of a point, and "no solution" stays.
void CriticalPointWindow::kgm3_Action() {
  if (!kgm3->Value()) return;
  ShowVolumeTexts();
  ShowPseudoVolume();
  shown_.ShowVolumeAgain(true);
}

void CriticalPointWindow::cm3mol_Action() {
  if (!cm3mol->Value()) return;
  ShowVolumeTexts();
  ShowPseudoVolume();
  shown_.ShowVolumeAgain(false);
}

void CriticalPointWindow::Celsius_Action() {
  if (!Celsius->Value()) return;
  StaticText6->SetText(proc::kCelsiusRingText);
  ShowPseudoTemperature();
  shown_.ShowAgain(true);
}

void CriticalPointWindow::Kelvin_Action() {
  if (!Kelvin->Value()) return;
  StaticText6->SetText(proc::kKelvinText);
  ShowPseudoTemperature();
  shown_.ShowAgain(false);
}

// ---- the search ------------------------------------------------------------------------

double CriticalPointWindow::BracketMolarVolume(const fw::TextField* field) const {
  return proc::MolarVolumeFromEntry(fw::TextToNumber(field->Text()), kgm3->Value());
}

bool CriticalPointWindow::BracketsAreNumbers() const {
  return fw::ReadNumber(dataEntry1->Text()).numeral && fw::ReadNumber(dataEntry2->Text()).numeral;
}

QString CriticalPointWindow::BracketWarning() const {
  return kBracketWarning + (kgm3->Value() ? kBracketingDensities : kBracketingMolarVolumes);
}

void CriticalPointWindow::calculate_Action() {
  warning->SetText(QString());
  // An empty fluid (after "clear" in the fluid window) has no critical
  // point to search.
  if (!proc::HasFluidComposition()) {
    ClearResults();
    warning->SetText(proc::kNoFluidComposition);
    Globals::TempKelvin = 0;
    Globals::TempCelsius = -proc::kCelsiusOffset;
    Globals::MolarVol = 0;
    return;
  }
  // A bracket that holds no number, or is not wholly one ("", "140 cm3",
  // "1 40", "1e400"), would read as 0 and end the search in "no solution",
  // a verdict on the fluid for a typing slip or a field left empty: it is
  // refused, nothing is searched or stored, and no earlier point stays on
  // screen. One gas is not searched and its brackets are not read. Every
  // number goes into the search, which finds nothing where there is
  // nothing (0, at or below b, far beyond 3b).
  if (Globals::number > 0 && !BracketsAreNumbers()) {
    ClearResults();
    warning->SetText(BracketWarning());
    return;
  }
  const double Tmax = Globals::SpinodalBracketTop(Globals::number);
  const double Vup = BracketMolarVolume(dataEntry1);
  const double Vlow = BracketMolarVolume(dataEntry2);
  const Globals::CriticalSearchResult r =
      Globals::CriticalPointSearch(Globals::number, Globals::composition, Tmax, Vup, Vlow);

  // A search without a result stores 0 K and 0 cm3/mol, never its last
  // iterate, and the window holds nothing for its unit switches.
  Globals::TempKelvin = r.T;
  Globals::TempCelsius = r.T - proc::kCelsiusOffset;
  Globals::MolarVol = r.V;
  if (!r.found) {
    shown_.ShowMessage(kNoCriticalPoint);
    ResultP->SetText(QString());
    ResultIter->SetText(QString());
    return;
  }
  shown_.Show(r.T, Celsius->Value(), r.V, kgm3->Value());
  // A pressure not known to its seventh digit (a small difference of
  // RT/(V - b) and a/V^2, or one that magnifies the uncertainty of V) is
  // left out beside the temperature and volume that are.
  ResultP->SetText(r.pressureShown ? Shown(r.P) : QString());
  ResultIter->SetText(fw::NumberToText(r.iterations));
}
