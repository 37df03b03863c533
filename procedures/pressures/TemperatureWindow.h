#pragma once
// The temperatures window: the user types a molar volume (or a density) and
// a pressure, presses "calculate" and reads the temperature of the published
// mixture from the van der Waals equation, in kelvin or degrees Celsius. The
// unit toggles show the temperature this window's last calculation shows
// again in the other unit, without a calculation, and nothing once the
// results were cleared. The temperature is also written to the engine's
// shared TempKelvin and TempCelsius, which the toggles never read: other
// windows write them too.
//
// Its one instance: fw::ImplicitInstance<TemperatureWindow>::Get() (or
// OpenTemperatureWindow()), built hidden; the fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/ShownTemperature.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"

class TemperatureWindow : public proc::ProcedureWindow {
 public:
  TemperatureWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, DensityResult);
  FW_CONTROL(fw::Label, StaticText10);
  FW_CONTROL(fw::TextField, dataEntryP);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::TextField, dataEntryV);
  FW_CONTROL(fw::Rectangle, Rectangle4);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, ResultT);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::GroupBox, GroupBox6);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::PushButton, Clear);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void dataEntryP_TextChange();
  void kgm3_Action();
  void cm3mol_Action();
  void dataEntryV_TextChange();
  void calculate_Action();
  void Celsius_Action();
  void Kelvin_Action();
  void Clear_Action();

  // What the window computed: the temperature shown (and held for the
  // toggles) and the messages. The engine's TempKelvin and TempCelsius stay.
  void ClearResults() override;
  // Shows the held temperature in the unit in force after a toggle.
  void ShowHeldTemperature(const fw::RadioButton* sender);

  // The pair chooses the unit of the result; there is no temperature entry.
  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;

  // ResultT and the temperature it shows from this window's last
  // calculation, held for the toggles.
  proc::ShownTemperature shown_{ResultT};
};

// The window's one instance: the open one, or a new one built from the
// layout (hidden when built). The caller shows it.
TemperatureWindow* OpenTemperatureWindow();

namespace pressures {
inline const QString kVolumeInputWarning = QStringLiteral("warning: put a number for molar volume");
// A pressure entry whose numeral lies beyond the doubles ("1e400").
inline const QString kPressureEntryWarning = QStringLiteral("warning: put a number for pressure");
inline const QString kNegativePressureRemark = QStringLiteral("Negative pressures are not excluded. ");
inline const QString kTemperatureWarning = QStringLiteral("Warning: temperature = ");
// What the pressure entry reads after an entry that reads 0.
inline const QString kZeroPressureText = QStringLiteral("0.000");
}  // namespace pressures
