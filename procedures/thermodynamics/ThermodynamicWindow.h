#pragma once
// The thermodynamic-properties window: the user types a pressure and a
// temperature, presses "calculate", chooses one of the roots of the
// mixture's van der Waals cubic, and reads the molar volume and density of a
// stable root and a table of the internal energy, enthalpy, entropy,
// Helmholtz and Gibbs energy of the mixture (value, excess, ideal mixture),
// per mole or per gram.
//
// Its one instance: fw::ImplicitInstance<ThermodynamicWindow>::Get() (or
// OpenThermodynamicWindow()); the fluid window's "next" shows it.
#include <optional>

#include "framework/Window.h"
#include "procedures/common/TPRootWindow.h"
#include "procedures/thermodynamics/ThermoResults.h"

class ThermodynamicWindow : public proc::TPRootWindow {
 public:
  ThermodynamicWindow();

  // Its own controls, in creation order (the shared ones: TPRootWindow).
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText15);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, Label01);
  FW_CONTROL(fw::Label, Density1);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, Jmol);
  FW_CONTROL(fw::RadioButton, kJkg);

 protected:
  void ShowCaptions() override;
  void ShowResults(const proc::StableRoot& root, int n) override;
  void EmptyOwnResults(Emptying) override { shown_.reset(); }
  void AttachOwnHandlers() override;

 private:
  void Jmol_Action();
  void kJkg_Action();
  // Writes cells 1 to 4 of the five rows from the results shown, in the
  // energy unit in force.
  void ShowValues();

  // The per-mole results the list shows, kept unrounded so that the energy
  // unit converts them, not the digits on screen; empty with an empty list.
  std::optional<thermodynamics::ThermoResults> shown_;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
ThermodynamicWindow* OpenThermodynamicWindow();
