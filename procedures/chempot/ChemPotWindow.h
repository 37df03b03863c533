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
#include "procedures/common/TPRootWindow.h"

class ChemPotWindow : public proc::TPRootWindow {
 public:
  ChemPotWindow();

  // Its own controls, in creation order (the shared ones: TPRootWindow).
  FW_CONTROL(fw::Label, ChemPot);
  FW_CONTROL(fw::Label, StaticText0);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, Label5);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, Label01);

 protected:
  void ShowCaptions() override;
  void ShowResults(const proc::StableRoot& root, int n) override;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
ChemPotWindow* OpenChemPotWindow();
