#pragma once
// The molar-volumes window: the user types a pressure and a temperature,
// presses "calculate", chooses one of the roots of the mixture's van der
// Waals cubic, and reads the molar volume and density of a stable root, the
// ideal-mixture and excess molar volumes, and per gas the pure-gas and
// partial molar volumes.
//
// Its one instance: fw::ImplicitInstance<VolumeWindow>::Get() (or
// OpenVolumeWindow()); the fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"

class VolumeWindow : public proc::ProcedureWindow {
 public:
  VolumeWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryP);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::RadioButton, Choice0);
  FW_CONTROL(fw::RadioButton, Choice1);
  FW_CONTROL(fw::RadioButton, Choice2);
  FW_CONTROL(fw::Label, Slope);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText10);
  FW_CONTROL(fw::Label, ExcessVol);
  FW_CONTROL(fw::Label, ExcessMolarVolume);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, StaticText7);
  FW_CONTROL(fw::Label, Result);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, DensityResult);
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, StaticText12);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Label, Ideals);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, ResultIdeal);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void dataEntryP_TextChange();
  void dataEntryT_TextChange();
  void calculate_Action();
  void Choice0_Action() { ChooseRoot(0, Choice0); }
  void Choice1_Action() { ChooseRoot(1, Choice1); }
  void Choice2_Action() { ChooseRoot(2, Choice2); }
  void Clear_Action();
  void Celsius_Action();
  void Kelvin_Action();

  void ChooseRoot(int n, fw::RadioButton* button);
  void ShowNoResult();
  void ShowResults(double vm, int n, double T, double P);
  void ClearResults() override;
  void InputReset();

  proc::TempUnit Unit() const;
  proc::RootPicker::Buttons RootButtons() const { return {Choice0, Choice1, Choice2}; }

  // The roots this window itself offered since its last reset.
  proc::RootPicker picker_;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
VolumeWindow* OpenVolumeWindow();

namespace volumes {
inline const QString kInputWarning = QStringLiteral("warning: put a valid number for temperature and pressure");
}  // namespace volumes
