#include "procedures/pressures/PressureWindow.h"

#include <cmath>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/pressures/PressureWindowLayout.h"

PressureWindow::PressureWindow() : ProcedureWindow(pressures::kPressureWindowRecord, pressures::kPressureWindowControls) {}

PressureWindow* OpenPressureWindow() { return fw::ImplicitInstance<PressureWindow>::Get(); }

void PressureWindow::AttachHandlers() {
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  dataEntryV->OnTextChange([this] { dataEntryV_TextChange(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
  calculate->OnAction([this] { calculate_Action(); });
}

proc::TempUnit PressureWindow::Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }

proc::VolUnit PressureWindow::Volume() const { return {cm3mol, kgm3, dataEntryV, MolarVolume, Label2, DensityResult}; }

// ---- resets -------------------------------------------------------------------

void PressureWindow::ClearResults() { proc::ClearResults({Result, warning}); }

void PressureWindow::Refuse(const QString& message) {
  warning->SetText(message);
  Result->SetText(QString());
}

void PressureWindow::dataEntryV_TextChange() {
  Volume().ShowHint();
  ClearResults();
}

void PressureWindow::dataEntryT_TextChange() { ClearResults(); }

void PressureWindow::kgm3_Action() { SwitchUnit(Volume(), kgm3); }

void PressureWindow::cm3mol_Action() { SwitchUnit(Volume(), cm3mol); }

void PressureWindow::Celsius_Action() { SwitchUnit(Unit(), Celsius); }

void PressureWindow::Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

void PressureWindow::Clear_Action() {
  dataEntryV->SetText(QString());  // its handler writes the bare hint of the unit
  dataEntryT->SetText(QString());
  ClearResults();
}

void PressureWindow::Event_Activate() {
  Volume().ShowActivationTexts();
  ClearResults();
}

// ---- calculate ------------------------------------------------------------------

void PressureWindow::calculate_Action() {
  // An empty fluid (after "clear" in the fluid window) has no pressure.
  if (!proc::CheckFluidComposition(warning)) {
    Result->SetText(QString());
    return;
  }

  const double v = Volume().ReadMolarVolume();
  const double T = Unit().ReadKelvin();
  // A text that is not wholly one number reads 0, which an empty Celsius entry
  // would turn into 273.15 K; a denormal density gives an infinite molar
  // volume: no input either.
  if (proc::AnyEntryRefused({dataEntryV, dataEntryT}) || !(v > 0) || !std::isfinite(v) || !(T > 0)) {
    Refuse(pressures::kPressureInputWarning);
    return;
  }

  Unit().ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here

  const auto [a, b] = proc::PublishedMixture();
  // The equation has no pressure for a molar volume at or below b (the
  // engine answers 0 there): say so rather than show 0 MPa as a result.
  if (!(v > b)) {
    Refuse(proc::VolumeBelowBWarning(b));
    return;
  }

  const double P = Globals::Pressure(a, b, T, v);
  if (!std::isfinite(P)) {  // typed numbers, but a pressure beyond the doubles
    Refuse(proc::OutOfRangeWarning(QStringLiteral("pressure")));
    return;
  }
  warning->SetText(QString());
  Result->SetText(fw::NumberToText(P));
}
