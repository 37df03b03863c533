#pragma once
// The fugacities window: the user types a pressure and a temperature,
// presses "calculate", chooses one of the roots of the mixture's van der
// Waals cubic, and reads for a stable root its molar volume and density and
// per gas its fugacity (MPa) and fugacity coefficient.
//
// Its one instance: fw::ImplicitInstance<FugacityWindow>::Get(); the fluid
// window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"
#include "procedures/fugacities/Messages.h"

class FugacityWindow : public proc::ProcedureWindow {
 public:
  FugacityWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, Fugacities);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryP);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, Choice0);
  FW_CONTROL(fw::RadioButton, Choice1);
  FW_CONTROL(fw::RadioButton, Choice2);
  FW_CONTROL(fw::Label, Slope);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Label, Result);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, DensityResult);
  FW_CONTROL(fw::Label, Label01);
  FW_CONTROL(fw::Rectangle, Rectangle1);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void dataEntryP_TextChange() { InputReset(); }
  void dataEntryT_TextChange() { InputReset(); }
  void calculate_Action();
  void Choice0_Action() { ChooseRoot(0, Choice0); }
  void Choice1_Action() { ChooseRoot(1, Choice1); }
  void Choice2_Action() { ChooseRoot(2, Choice2); }
  void Clear_Action();
  void Celsius_Action() { SwitchUnit(Unit(), Celsius); }
  void Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

  void ChooseRoot(int n, fw::RadioButton* button);
  void ShowNoResult();
  void ClearResults() override;
  void InputReset();

  proc::TempUnit Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }
  proc::RootPicker::Buttons RootButtons() const { return {Choice0, Choice1, Choice2}; }

  // The roots this window itself offered since its last reset.
  proc::RootPicker picker_;
};
