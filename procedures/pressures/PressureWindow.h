#pragma once
// The pressures window: the user types a molar volume (or a density) and a
// temperature (in kelvin or degrees Celsius), presses "calculate" and reads
// the pressure of the published mixture from the van der Waals equation.
//
// Its one instance: fw::ImplicitInstance<PressureWindow>::Get() (or
// OpenPressureWindow()); the fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/VolUnit.h"
#include "procedures/common/TempUnit.h"

class PressureWindow : public proc::ProcedureWindow {
 public:
  PressureWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, DensityResult);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryV);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Rectangle, Rectangle4);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, StaticText5);
  FW_CONTROL(fw::Label, Result);
  FW_CONTROL(fw::Label, PressureText);
  FW_CONTROL(fw::Label, warning);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void Celsius_Action();
  void Kelvin_Action();
  void Clear_Action();
  void dataEntryV_TextChange();
  void dataEntryT_TextChange();
  void kgm3_Action();
  void cm3mol_Action();
  void calculate_Action();

  // What the window computed: the pressure and the message.
  void ClearResults() override;
  // A refused calculation: the message, and no pressure.
  void Refuse(const QString& message);

  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
PressureWindow* OpenPressureWindow();

namespace pressures {
inline const QString kPressureInputWarning =
    QStringLiteral("warning: put a number for temperature and molar volume");
}  // namespace pressures
