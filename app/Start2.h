#pragma once
// The fluid window: the user types the mole fractions of up to eleven gases
// and chooses one of thirteen procedures; "next" publishes a composition
// whose fractions add up to exactly 1 and opens the chosen procedure window.
//
// The composition is kept as integers scaled by PrecisionFactor (10^12) in
// Globals::IntegerFraction, one slot per gas, while the user types. This is
// the only writer of the published composition (number, gas, composition and,
// through CriticalValues, the per-component constants).
#include "app/Procedures.h"
#include "framework/Window.h"

class Start2 : public fw::Window {
 public:
  Start2();

  // Control accessors, in creation order; the procedures' radio buttons
  // follow at the end.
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
  FW_CONTROL(fw::Label, Warning2);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Rectangle, Rectangle2);
  FW_CONTROL(fw::Label, Label1);
  // One radio button per procedure, named like it (app/Procedures.h).
#define TAMSEL_RADIO_ACCESSOR(procedureName, Window) FW_CONTROL(fw::RadioButton, procedureName);
  TAMSEL_PROCEDURE_WINDOWS(TAMSEL_RADIO_ACCESSOR)
#undef TAMSEL_RADIO_ACCESSOR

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

  void FractionChanged(int slot, const fw::TextField* field);
  // The Action of every procedure's radio button: choosing a procedure
  // clears the warning.
  void ProcedureChosen(const fw::RadioButton* button);
  void ShowSum();
};
