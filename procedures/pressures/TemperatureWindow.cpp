#include "procedures/pressures/TemperatureWindow.h"

#include <cmath>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/pressures/TemperatureWindowLayout.h"

TemperatureWindow::TemperatureWindow()
    : ProcedureWindow(pressures::kTemperatureWindowRecord, pressures::kTemperatureWindowControls) {}

TemperatureWindow* OpenTemperatureWindow() { return fw::ImplicitInstance<TemperatureWindow>::Get(); }

void TemperatureWindow::AttachHandlers() {
  dataEntryP->OnTextChange([this] { dataEntryP_TextChange(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
  dataEntryV->OnTextChange([this] { dataEntryV_TextChange(); });
  calculate->OnAction([this] { calculate_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
}

proc::TempUnit TemperatureWindow::Unit() const { return {Kelvin, Celsius, Label1, nullptr}; }

proc::VolUnit TemperatureWindow::Volume() const {
  return {cm3mol, kgm3, dataEntryV, MolarVolume, StaticText2, DensityResult};
}

// ---- resets -------------------------------------------------------------------

void TemperatureWindow::ClearResults() {
  shown_.Clear();
  proc::ClearResults({warning});
}

void TemperatureWindow::dataEntryP_TextChange() { ClearResults(); }

void TemperatureWindow::dataEntryV_TextChange() {
  Volume().ShowHint();
  ClearResults();
}

void TemperatureWindow::kgm3_Action() { SwitchUnit(Volume(), kgm3); }

void TemperatureWindow::cm3mol_Action() { SwitchUnit(Volume(), cm3mol); }

void TemperatureWindow::Clear_Action() {
  dataEntryV->SetText(QString());  // its handler writes the bare hint of the unit
  dataEntryP->SetText(QString());
  ClearResults();
}

void TemperatureWindow::Event_Activate() {
  Volume().ShowActivationTexts();
  ClearResults();
}

// ---- unit of the result ------------------------------------------------------------

// The toggles recalculate nothing: they show the temperature that this
// window's last calculation shows, in the unit now in force, and nothing
// after a refusal, a temperature not above 0 K or a reset. The messages stay.
void TemperatureWindow::ShowHeldTemperature(const fw::RadioButton* sender) {
  if (!Unit().Switch(sender)) return;
  shown_.ShowAgain(sender == Celsius);
}

void TemperatureWindow::Celsius_Action() { ShowHeldTemperature(Celsius); }

void TemperatureWindow::Kelvin_Action() { ShowHeldTemperature(Kelvin); }

// ---- calculate ------------------------------------------------------------------

void TemperatureWindow::calculate_Action() {
  warning->SetText(QString());  // only the messages of this press
  // Only this press's temperature may stand: a refusal or a temperature
  // not above 0 K empties the result and leaves the toggles nothing to
  // show. An empty fluid (after "clear" in the fluid window) has no
  // temperature; the stored one stays.
  if (!proc::CheckFluidComposition(warning)) {
    shown_.Clear();
    return;
  }

  // Every refusal leaves the entries as typed and stores nothing.
  auto refuse = [this](const QString& message) {
    warning->SetText(message);
    shown_.Clear();
  };
  const double v = Volume().ReadMolarVolume();
  const double P = fw::TextToNumber(dataEntryP->Text());
  // A text that is not wholly one number reads 0; a denormal density gives an
  // infinite molar volume: no volume either.
  if (proc::AnyEntryRefused({dataEntryV}) || !(v > 0) || !std::isfinite(v)) {
    refuse(pressures::kVolumeInputWarning);
    return;
  }
  // Read as 0, such a pressure would be rewritten as "0.000" and used.
  if (proc::AnyEntryRefused({dataEntryP})) {
    refuse(pressures::kPressureEntryWarning);
    return;
  }

  const auto [a, b] = proc::PublishedMixture();
  // At or below b the equation gives a temperature of 0 or below whatever
  // the pressure: the volume is refused, as in the pressures window.
  if (!(v > b)) {
    refuse(proc::VolumeBelowBWarning(b));
    return;
  }
  const double T = Globals::Temperature(a, b, P, v);
  // Typed numbers whose temperature leaves the doubles.
  if (!std::isfinite(T)) {
    refuse(proc::OutOfRangeWarning(QStringLiteral("temperature")));
    return;
  }

  // Negative pressures are accepted, with a remark.
  if (!(P > 0)) warning->SetText(pressures::kNegativePressureRemark);
  // An entry that reads 0 is shown as such; rewriting the entry runs its
  // reset, which takes the remark away again.
  if (P == 0) dataEntryP->SetText(pressures::kZeroPressureText);

  Globals::TempKelvin = T;
  Globals::TempCelsius = T - proc::kCelsiusOffset;

  if (T > 0) {
    shown_.Show(T, Unit().CelsiusOn());
  } else {
    // No temperature: nor may an earlier one stand beside the message.
    // After a negative pressure the message stands right behind the remark.
    shown_.Clear();
    warning->SetText(warning->Text() + pressures::kTemperatureWarning + fw::NumberToText(Globals::TempKelvin) +
                     QStringLiteral(" K"));
  }
}
