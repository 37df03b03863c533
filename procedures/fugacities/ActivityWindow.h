#pragma once
// The activities window: the user types a pressure and a temperature,
// presses "calculate", chooses a stable root of the mixture's van der Waals
// cubic, chooses a standard state (the pure real gas at T and P, the pure
// real gas at T and a reference pressure, the pure ideal gas at T and a
// reference pressure) and presses "calculate activities" to read per gas the
// standard-state molar volume, the activity and the activity coefficient.
//
// Its one instance: fw::ImplicitInstance<ActivityWindow>::Get(); the fluid
// window's "next" shows it.
#include <QString>
#include <optional>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"
#include "procedures/fugacities/ActivityResults.h"
#include "procedures/fugacities/Messages.h"

class ActivityWindow : public proc::ProcedureWindow {
 public:
  ActivityWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::PushButton, PushButton1);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, StandardChoice0);
  FW_CONTROL(fw::RadioButton, StandardChoice2);
  FW_CONTROL(fw::RadioButton, StandardChoice1);
  FW_CONTROL(fw::TextField, dataEntryPref1);
  FW_CONTROL(fw::TextField, dataEntryPref2);
  FW_CONTROL(fw::Label, StaticText9);
  FW_CONTROL(fw::Label, StaticText91);
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, warning);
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
  FW_CONTROL(fw::GroupBox, GroupBox6);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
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
  void PushButton1_Action();
  void StandardChoice0_Action() { ChooseStandardState(StandardChoice0, kNotApplicable, kNotApplicable); }
  void StandardChoice2_Action() { ChooseStandardState(StandardChoice2, kNotApplicable, QString()); }
  void StandardChoice1_Action() { ChooseStandardState(StandardChoice1, QString(), kNotApplicable); }
  void dataEntryPref1_TextChange() { ClearActivities(); }
  void dataEntryPref2_TextChange() { ClearActivities(); }
  void dataEntryP_TextChange() { InputReset(); }
  void dataEntryT_TextChange() { InputReset(); }
  void calculate_Action();
  void Choice0_Action() { ChooseRoot(0, Choice0); }
  void Choice1_Action() { ChooseRoot(1, Choice1); }
  void Choice2_Action() { ChooseRoot(2, Choice2); }
  void Clear_Action();
  void Celsius_Action() { SwitchUnit(Unit(), Celsius); }
  void Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

  // What a reference-pressure field shows when its state is not chosen.
  static inline const QString kNotApplicable = QStringLiteral("---");

  void ChooseStandardState(const fw::RadioButton* button, const QString& pref1, const QString& pref2);
  void ChooseRoot(int n, fw::RadioButton* button);
  void RefuseRoot(const QString& message);
  void UndoStandardState();
  void ClearActivities();
  void ClearResults() override;
  void InputReset();

  proc::TempUnit Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }
  proc::RootPicker::Buttons RootButtons() const { return {Choice0, Choice1, Choice2}; }

  // The roots this window itself offered since its last reset, and what its
  // last stable choice since then handed on.
  proc::RootPicker picker_;
  std::optional<activities::ChosenRoot> chosen_;
};
