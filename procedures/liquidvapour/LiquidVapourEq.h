#pragma once
// The liquid-vapour window: the user gives a bulk fluid by its molar volume
// (or density) and temperature, presses "calculate first approach" for an
// editable estimate (pressure, vapour volume fraction, phase compositions),
// then "final calculations" to split the bulk into a coexisting Phase X and
// Phase Y with their pressure, volume fractions, molar volumes, densities,
// compositions and fugacities.
//
// Data flow: entries -> first approach (LiquidVapourResults.h), stored in
// `LiqVap_Tbulk`, `LiqVap_Vbulk`, `K_liq_vap`, `xgas`, `ygas` and shown in the
// group "First Approach" -> final calculation from the stored bulk state,
// the fields P and F and `K_liq_vap` -> result lists and the comment line.
//
// The window is taller than its opening height: every control lies on the
// panel `Rectangle1`, which the scroll bar `ScrollBar1` moves.
//
// Its one instance: fw::ImplicitInstance<LiquidVapourEq>::Get(); the fluid
// window's "next" shows it.
#include <QString>
#include <optional>

#include "engine/Equilibrium.h"

#include "framework/Window.h"
#include "procedures/common/PhaseSplitWindow.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"

class LiquidVapourEq : public proc::PhaseSplitWindow {
 public:
  LiquidVapourEq();

  // Control accessors of its own, in creation order, named like the
  // controls (the shared ones: PhaseSplitWindow).
  FW_CONTROL(fw::GroupBox, FirstApproach);
  FW_CONTROL(fw::Label, Pstart);
  FW_CONTROL(fw::TextField, dataEntryP);
  FW_CONTROL(fw::Label, FracStart);
  FW_CONTROL(fw::TextField, dataEntryF);
  FW_CONTROL(fw::Label, ResultPressure);
  FW_CONTROL(fw::Label, MolarVolume1);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryV);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, ResultFraction);
  FW_CONTROL(fw::Listbox, ListBoxFracX);
  FW_CONTROL(fw::Listbox, ListBoxFracY);
  FW_CONTROL(fw::PushButton, CalFirstApproach);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::PushButton, PushButton1);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);

  void Event_Activate() override;

  // The run whose results the window shows now, in full precision; nothing
  // after a reset or when no run is shown.
  const std::optional<Globals::EquilibriumResult>& ShownSplit() const { return lastSplit_; }

 protected:
  void AttachOwnHandlers() override;

 private:
  void calculate_Action() override;
  void dataEntryP_TextChange();
  void dataEntryF_TextChange();
  void dataEntryV_TextChange();
  void dataEntryT_TextChange();
  void CalFirstApproach_Action();
  void Clear_Action() override;
  void PushButton1_Action();
  // A unit switch drops the typed value of its entry (never converts it);
  // the entry's own reset then discards the estimate, the results and the
  // message.
  void SwitchTemperature(const fw::RadioButton* sender) override;
  void kgm3_Action();
  void cm3mol_Action();

  // What the final calculation showed: `Answer`, `Iterations`, the ten
  // result lists, and the heads back to "Phase X" and "Phase Y".
  void ClearResults() override;
  // The estimate in the group "First Approach": both fields and both lists.
  void ClearFirstApproach();
  // What a change of the bulk fluid discards: the estimate, the results and
  // the message.
  void ClearBulkDependents();
  // A refused first approach: no estimate, the message, no results.
  void RefuseFirstApproach(const QString& message);
  // A final calculation that does not run (an input it cannot start from):
  // the message in the comment line and no result of an earlier run left
  // beside it.
  void RefuseCalculation(const QString& message);

  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;

  std::optional<Globals::EquilibriumResult> lastSplit_;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
LiquidVapourEq* OpenLiquidVapourEq();

