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
#include "procedures/common/TPRootWindow.h"

class VolumeWindow : public proc::TPRootWindow {
 public:
  VolumeWindow();

  // Its own controls, in creation order (the shared ones: TPRootWindow).
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText10);
  FW_CONTROL(fw::Label, ExcessVol);
  FW_CONTROL(fw::Label, ExcessMolarVolume);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, StaticText7);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, StaticText12);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::Label, Ideals);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, ResultIdeal);

 protected:
  void ShowCaptions() override;
  void ShowResults(const proc::StableRoot& root, int n) override;
  // The first button tests positive roots only; the other two any root that
  // is not 0.
  bool TestsSlope(int n, double vm) const override { return n == 0 ? vm > 0 : vm != 0; }
  void EmptyOwnResults(Emptying when) override;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
VolumeWindow* OpenVolumeWindow();

namespace volumes {
inline const QString kInputWarning = QStringLiteral("warning: put a valid number for temperature and pressure");
}  // namespace volumes
