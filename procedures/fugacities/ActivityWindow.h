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
#include "procedures/fugacities/GasListWindow.h"
#include "procedures/fugacities/ActivityResults.h"
#include "procedures/fugacities/Messages.h"

class ActivityWindow : public fugacities::GasListWindow {
 public:
  ActivityWindow();

  // Its own controls, in creation order (the shared ones: GasListWindow,
  // TPRootWindow).
  FW_CONTROL(fw::PushButton, PushButton1);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, StandardChoice0);
  FW_CONTROL(fw::RadioButton, StandardChoice2);
  FW_CONTROL(fw::RadioButton, StandardChoice1);
  FW_CONTROL(fw::TextField, dataEntryPref1);
  FW_CONTROL(fw::TextField, dataEntryPref2);
  FW_CONTROL(fw::Label, StaticText9);
  FW_CONTROL(fw::Label, StaticText91);
  FW_CONTROL(fw::GroupBox, GroupBox6);

 protected:
  void ShowResults(const proc::StableRoot& root, int n) override;
  void EmptyOwnResults(Emptying when) override;
  void AttachOwnHandlers() override;

 private:
  void PushButton1_Action();
  void StandardChoice0_Action() { ChooseStandardState(StandardChoice0, kNotApplicable, kNotApplicable); }
  void StandardChoice2_Action() { ChooseStandardState(StandardChoice2, kNotApplicable, QString()); }
  void StandardChoice1_Action() { ChooseStandardState(StandardChoice1, QString(), kNotApplicable); }

  // What a reference-pressure field shows when its state is not chosen.
  static inline const QString kNotApplicable = QStringLiteral("---");

  void ChooseStandardState(const fw::RadioButton* button, const QString& pref1, const QString& pref2);
  void UndoStandardState();
  void ClearActivities();

  // What the last stable choice since the last reset handed on.
  std::optional<activities::ChosenRoot> chosen_;
};
