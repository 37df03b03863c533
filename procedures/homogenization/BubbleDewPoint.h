#pragma once
// The bubble/dew-point window: the homogenization conditions of the
// published fluid. With a temperature given it seeks the bubble-point
// (Liquid mode) or dew-point (Vapour mode) pressure, with a pressure given
// the temperature.
//
// Data flow: inputs (temperature or pressure, unit, mode) -> "calculate
// first approach" (Globals::HomogenizationFirstApproach: ideal pressure by
// Raoult's or Dalton's law, Wilson's distribution coefficients, the split of
// the bulk) -> the editable estimate `dataEntry2` and the phase compositions
// `xgas`, `ygas` (edited through the two first-approach lists, keystroke by
// keystroke) -> "final calculation" (Globals::HomogenizationCalculation:
// equal fugacities of Phase X and Phase Y) -> the result rows and the
// verdict in `Iterations`.
//
// Every input change, unit or mode choice, "clear" and activation empties
// what was computed from the old inputs (ClearResults, ClearFirstApproach).
// All controls but the scroll bar stand on one panel that the bar moves.
//
// Its one instance: fw::ImplicitInstance<BubbleDewPoint>::Get(); the fluid
// window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/PhaseSplitWindow.h"
#include "procedures/common/TempUnit.h"

class BubbleDewPoint : public proc::PhaseSplitWindow {
 public:
  BubbleDewPoint();

  // Control accessors of its own, in creation order, named like the
  // controls (the shared ones: PhaseSplitWindow).
  FW_CONTROL(fw::GroupBox, GroupBox6);
  FW_CONTROL(fw::RadioButton, RadioButtonTh);
  FW_CONTROL(fw::TextField, dataEntryTh);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::RadioButton, RadioButtonPh);
  FW_CONTROL(fw::TextField, dataEntryPh);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::GroupBox, GroupBox7);
  FW_CONTROL(fw::RadioButton, VapourMode);
  FW_CONTROL(fw::RadioButton, LiquidMode);
  FW_CONTROL(fw::Canvas, CanvasVapour);
  FW_CONTROL(fw::PushButton, FirstApproach);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::Label, Homogen);
  FW_CONTROL(fw::TextField, dataEntry2);
  FW_CONTROL(fw::PushButton, Explanations);
  FW_CONTROL(fw::Label, Homogen2);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Canvas, CanvasLiquid);
  FW_CONTROL(fw::Label, Label2);

  void Event_Activate() override;

 protected:
  void AttachOwnHandlers() override;

 private:
  void RadioButtonTh_Action();
  void dataEntryTh_TextChange();
  void RadioButtonPh_Action();
  void dataEntryPh_TextChange();
  void SwitchTemperature(const fw::RadioButton* sender) override;
  void calculate_Action() override;
  void VapourMode_Action();
  void LiquidMode_Action();
  void FirstApproach_Action();
  void dataEntry2_TextChange();
  void Explanations_Action();
  void Clear_Action() override;

  // The two resets of this window. `warning` belongs to neither.
  void ClearResults() override;
  void ClearFirstApproach();
  // A mode turned on: its own sketch shown, the partner's hidden, the First
  // Approach captioned for it, the inputs' results discarded.
  void ChooseMode(fw::Canvas* own, fw::Canvas* partner, const QString& caption);
  // The failure block of the final calculation: the result lists emptied,
  // plain heads, and `message` in the comment line (`Answer` stays).
  void FailCalculation(const QString& message);

  proc::TempUnit Unit() const;
};

namespace homogenization {

inline const QString kFirstApproachCaption = QStringLiteral("First Approach");
inline const QString kDewPointCaption = QStringLiteral("First Approach Dew-Point Curve");
inline const QString kBubblePointCaption = QStringLiteral("First Approach Bubble-Point Curve");
inline const QString kPressureLabel = QStringLiteral("Homogenization Pressure");
inline const QString kTemperatureLabel = QStringLiteral("Homogenization Temperature");
inline const QString kMPa = QStringLiteral("MPa");
inline const QString kNotInUse = QStringLiteral("---");
// The heads of the phase columns and rows, and the Celsius-zero text, are
// those of procedures/common/PhaseResults.h.

// Messages of the first approach (in `warning`). The input message also
// stands in the comment line `Iterations` when the final calculation refuses
// an entry that is not wholly one number (the estimate, the given value, a
// first-approach fraction).
inline const QString kInputWarning = QStringLiteral("put a correct number, or select a mode");
// A phase whose fractions add up to 0 cannot be normalised; it is shown as
// it came out of the split.
inline const QString kZeroSumWarning = QStringLiteral("warning: a phase's fractions add up to 0, not normalised");

// The verdicts of the final calculation (in `Iterations`) are worded in
// procedures/common/EquilibriumVerdicts.h.
// The fluid window published another composition since the last First
// Approach: its estimate and phase compositions belong to another fluid.
inline const QString kStaleFirstApproach =
    QStringLiteral("new fluid composition: calculate first approach again");

}  // namespace homogenization
