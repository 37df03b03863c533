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
#include "procedures/fugacities/GasListWindow.h"
#include "procedures/fugacities/Messages.h"

class FugacityWindow : public fugacities::GasListWindow {
 public:
  FugacityWindow();

  // Its own controls, in creation order (the shared ones: GasListWindow,
  // TPRootWindow).
  FW_CONTROL(fw::Label, Fugacities);
  FW_CONTROL(fw::GroupBox, GroupBox4);

 protected:
  void ShowResults(const proc::StableRoot& root, int n) override;
};
