#pragma once
// The result label of a window whose temperature-unit switch shows its
// last result again, and the result that label shows: one object writes
// the label and holds the value, so the switch can never show a value the
// label did not show.
//
// The engine's TempKelvin and TempCelsius are one pair for the whole
// program: several windows write them, so a switch that read them would
// show another window's temperature (or a failed solve's 0 K) as this
// window's result. A window therefore holds what it showed. The
// critical-point window shows a molar volume (or density) with its
// temperature, and its volume switch shows that again the same way.
//
// Every write to the bound labels goes through this object:
//
//   proc::ShownTemperature shown_{ResultT};            // declared after the controls
//   void ClearResults() override { ...; shown_.Clear(); }
//   calculate, a result:     shown_.Show(T, Celsius->Value());
//   calculate, none:         shown_.ShowMessage(kNoSpinodal);   // or Clear()
//   the switch:              shown_.ShowAgain(sender == Celsius);
//
// After a reset, a refusal or a failure nothing is held: the switch then
// leaves the label as it is, empty or with its message.
#include <QString>
#include <optional>

#include "framework/Window.h"

namespace fw {
class Label;
}  // namespace fw

namespace proc {

class ShownTemperature {
 public:
  using LabelSlot = fw::Ctl<fw::Label>;

  // The window's temperature result label; with `volume`, also the label of
  // the molar volume (or density) found with it. The slots are the window's
  // own members, bound when the window is built.
  explicit ShownTemperature(const LabelSlot& temperature) : temperature_(temperature) {}
  ShownTemperature(const LabelSlot& temperature, const LabelSlot& volume)
      : temperature_(temperature), volume_(&volume) {}

  // A result: `kelvin` shown in the temperature label, in degrees Celsius
  // (kelvin - 273.15) with celsiusOn, and held.
  void Show(double kelvin, bool celsiusOn);
  // A result with its molar volume in cm3/mol, shown as a density of the
  // published fluid with densityOn; for a window bound with a volume label.
  void Show(double kelvin, bool celsiusOn, double molarVolume, bool densityOn);

  // No result: `message` (a failure or input text of the window, or
  // nothing) in the temperature label, the volume label emptied, nothing
  // held.
  void ShowMessage(const QString& message);
  // The window's reset: both labels emptied, nothing held.
  void Clear() { ShowMessage(QString()); }

  // The unit switches: the held result again in the unit now on. With
  // nothing held the label stays as it is.
  void ShowAgain(bool celsiusOn);
  void ShowVolumeAgain(bool densityOn);

 private:
  const LabelSlot& temperature_;
  const LabelSlot* volume_ = nullptr;
  std::optional<double> kelvin_;
  std::optional<double> molarVolume_;  // cm3/mol
};

}  // namespace proc
