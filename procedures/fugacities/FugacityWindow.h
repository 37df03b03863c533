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
#include "procedures/common/TPRootWindow.h"
#include "procedures/fugacities/Messages.h"

class FugacityWindow : public proc::TPRootWindow {
 public:
  FugacityWindow();

  // Its own controls, in creation order (the shared ones: TPRootWindow).
  FW_CONTROL(fw::Label, Fugacities);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, Label01);
  FW_CONTROL(fw::Rectangle, Rectangle1);

 protected:
  void ShowCaptions() override;
  void ShowResults(const proc::StableRoot& root, int n) override;
};
