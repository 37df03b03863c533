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
  fw::RoundRectangle* RoundRectangle1 = nullptr;
  fw::Label* Sum = nullptr;
  fw::Label* StaticText1 = nullptr;
  fw::Label* StaticText2 = nullptr;
  fw::TextField* H2Onumber = nullptr;
  fw::TextField* CO2number = nullptr;
  fw::TextField* CH4number = nullptr;
  fw::TextField* N2number = nullptr;
  fw::TextField* C2H6number = nullptr;
  fw::TextField* H2Snumber = nullptr;
  fw::TextField* NH3number = nullptr;
  fw::TextField* H2number = nullptr;
  fw::TextField* O2number = nullptr;
  fw::TextField* COnumber = nullptr;
  fw::Label* StaticText3 = nullptr;
  fw::PushButton* Clear = nullptr;
  fw::TextField* Arnumber = nullptr;
  fw::Canvas* Canvas1 = nullptr;
  fw::Canvas* Canvas2 = nullptr;
  fw::Canvas* Canvas3 = nullptr;
  fw::Canvas* Canvas4 = nullptr;
  fw::Canvas* Canvas5 = nullptr;
  fw::Canvas* Canvas6 = nullptr;
  fw::Canvas* Canvas7 = nullptr;
  fw::Canvas* Canvas8 = nullptr;
  fw::Canvas* Canvas9 = nullptr;
  fw::Canvas* Canvas10 = nullptr;
  fw::Canvas* Canvas11 = nullptr;
  fw::Label* StaticText4 = nullptr;
  fw::PushButton* Continue1 = nullptr;
  fw::RadioButton* ChemicalPotentials = nullptr;
  fw::RadioButton* CriticalPoint = nullptr;
  fw::RadioButton* Spinodal = nullptr;
  fw::RadioButton* MolarVolumes = nullptr;
  fw::RadioButton* Pressures = nullptr;
  fw::RadioButton* Temperatures = nullptr;
  fw::RadioButton* Fugacities = nullptr;
  fw::RadioButton* Activities = nullptr;
  fw::RadioButton* Homogenisation = nullptr;
  fw::RadioButton* LiquidVapour = nullptr;
  fw::RadioButton* Thermodynamics = nullptr;
  fw::Label* Warning2 = nullptr;
  fw::Rectangle* Rectangle1 = nullptr;
  fw::Rectangle* Rectangle2 = nullptr;
  fw::RadioButton* Isochores = nullptr;
  fw::RadioButton* Isotherms = nullptr;
  fw::Label* Label1 = nullptr;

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
