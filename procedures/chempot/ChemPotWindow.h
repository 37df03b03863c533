#pragma once
// The chemical-potentials window: the user types a pressure and a
// temperature, presses "calculate", chooses one of the roots of the
// mixture's van der Waals cubic, and reads the molar volume and density of a
// stable root and the chemical potential of every gas of the mixture, in
// J/mol and per gram of the mixture.
//
// Its one instance: fw::ImplicitInstance<ChemPotWindow>::Get() (or
// OpenChemPotWindow()); the fluid window's "next" shows it.
#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/TPRootChoice.h"
#include "procedures/common/TempUnit.h"

class ChemPotWindow : public proc::ProcedureWindow {
 public:
  ChemPotWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, ChemPot);
  FW_CONTROL(fw::Label, StaticText0);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, Choice0);
  FW_CONTROL(fw::RadioButton, Choice1);
  FW_CONTROL(fw::RadioButton, Choice2);
  FW_CONTROL(fw::Label, Slope);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::TextField, dataEntryP);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, Result);
  FW_CONTROL(fw::Label, Label5);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, DensityResult);
  FW_CONTROL(fw::Label, Label01);
  FW_CONTROL(fw::PushButton, calculate);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void Choice0_Action() { ChooseRoot(0); }
  void Choice1_Action() { ChooseRoot(1); }
  void Choice2_Action() { ChooseRoot(2); }
  void Clear_Action();
  void Celsius_Action();
  void Kelvin_Action();
  void dataEntryT_TextChange();
  void dataEntryP_TextChange();
  void calculate_Action();

  void ChooseRoot(int n);
  void ClearResults() override;
  void InputReset();

  proc::TempUnit Unit() const;
  proc::TPRootControls RootControls() const;

  proc::TPRootChoice roots_;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
ChemPotWindow* OpenChemPotWindow();
