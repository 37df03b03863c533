#pragma once
// The fluid window: the user types the mole fractions of up to eleven gases
// and chooses one of thirteen procedures; "next" publishes a composition
// whose fractions add up to exactly 1 and opens the chosen procedure window.
//
// The composition is kept as integers scaled by PrecisionFactor (10^12) in
// Globals::IntegerFraction, one slot per gas, while the user types. This is
// the only writer of the published composition (number, gas, composition and,
// through CriticalValues, the per-component constants).
#include "framework/Window.h"

class Start2 : public fw::Window {
 public:
  Start2();

  // Control accessors, in creation order.
  FW_CONTROL(fw::RoundRectangle, RoundRectangle1);
  FW_CONTROL(fw::Label, Sum);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::TextField, H2Onumber);
  FW_CONTROL(fw::TextField, CO2number);
  FW_CONTROL(fw::TextField, CH4number);
  FW_CONTROL(fw::TextField, N2number);
  FW_CONTROL(fw::TextField, C2H6number);
  FW_CONTROL(fw::TextField, H2Snumber);
  FW_CONTROL(fw::TextField, NH3number);
  FW_CONTROL(fw::TextField, H2number);
  FW_CONTROL(fw::TextField, O2number);
  FW_CONTROL(fw::TextField, COnumber);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::TextField, Arnumber);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Canvas, Canvas3);
  FW_CONTROL(fw::Canvas, Canvas4);
  FW_CONTROL(fw::Canvas, Canvas5);
  FW_CONTROL(fw::Canvas, Canvas6);
  FW_CONTROL(fw::Canvas, Canvas7);
  FW_CONTROL(fw::Canvas, Canvas8);
  FW_CONTROL(fw::Canvas, Canvas9);
  FW_CONTROL(fw::Canvas, Canvas10);
  FW_CONTROL(fw::Canvas, Canvas11);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::PushButton, Continue1);
  FW_CONTROL(fw::RadioButton, ChemicalPotentials);
  FW_CONTROL(fw::RadioButton, CriticalPoint);
  FW_CONTROL(fw::RadioButton, Spinodal);
  FW_CONTROL(fw::RadioButton, MolarVolumes);
  FW_CONTROL(fw::RadioButton, Pressures);
  FW_CONTROL(fw::RadioButton, Temperatures);
  FW_CONTROL(fw::RadioButton, Fugacities);
  FW_CONTROL(fw::RadioButton, Activities);
  FW_CONTROL(fw::RadioButton, Homogenisation);
  FW_CONTROL(fw::RadioButton, LiquidVapour);
  FW_CONTROL(fw::RadioButton, Thermodynamics);
  FW_CONTROL(fw::Label, Warning2);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Rectangle, Rectangle2);
  FW_CONTROL(fw::RadioButton, Isochores);
  FW_CONTROL(fw::RadioButton, Isotherms);
  FW_CONTROL(fw::Label, Label1);

  // The texts of the window's messages.
  static constexpr const char* kAdjustFractions = "adjust fractions!";
  static constexpr const char* kSelectProcedure = "Warning: select procedure!";

 protected:
  void AttachHandlers() override;

 private:
  // The eleven text-change handlers: each rescales its own field into its
  // gas slot and rewrites the running sum.
  void H2Onumber_TextChange() { FractionChanged(0, H2Onumber); }
  void CO2number_TextChange() { FractionChanged(1, CO2number); }
  void CH4number_TextChange() { FractionChanged(9, CH4number); }
  void N2number_TextChange() { FractionChanged(2, N2number); }
  void C2H6number_TextChange() { FractionChanged(10, C2H6number); }
  void H2Snumber_TextChange() { FractionChanged(3, H2Snumber); }
  void NH3number_TextChange() { FractionChanged(4, NH3number); }
  void H2number_TextChange() { FractionChanged(5, H2number); }
  void O2number_TextChange() { FractionChanged(6, O2number); }
  void COnumber_TextChange() { FractionChanged(7, COnumber); }
  void Clear_Action();
  void Arnumber_TextChange() { FractionChanged(8, Arnumber); }
  void Continue1_Action();
  // The thirteen radio handlers: choosing a procedure clears the warning.
  void ChemicalPotentials_Action() { ProcedureChosen(ChemicalPotentials); }
  void CriticalPoint_Action() { ProcedureChosen(CriticalPoint); }
  void Spinodal_Action() { ProcedureChosen(Spinodal); }
  void MolarVolumes_Action() { ProcedureChosen(MolarVolumes); }
  void Pressures_Action() { ProcedureChosen(Pressures); }
  void Temperatures_Action() { ProcedureChosen(Temperatures); }
  void Fugacities_Action() { ProcedureChosen(Fugacities); }
  void Activities_Action() { ProcedureChosen(Activities); }
  void Homogenisation_Action() { ProcedureChosen(Homogenisation); }
  void LiquidVapour_Action() { ProcedureChosen(LiquidVapour); }
  void Thermodynamics_Action() { ProcedureChosen(Thermodynamics); }
  void Isochores_Action() { ProcedureChosen(Isochores); }
  void Isotherms_Action() { ProcedureChosen(Isotherms); }

  void FractionChanged(int slot, const fw::TextField* field);
  void ProcedureChosen(const fw::RadioButton* button);
  void ShowSum();
};
