#pragma once
// The base of the two phase-equilibrium windows (bubble/dew point and
// liquid-vapour): tall windows whose controls stand on one scrolling panel
// (ScrollPanel.h), with a temperature unit pair, an editable first approach
// of the two phases' compositions and the results of the final calculation
// for Phase X and Phase Y side by side. It holds the controls both have, the
// panel's scrolling, the wiring of the shared buttons, the row heads, the
// reset of the phase results and the first approach's fraction cells
// (opened by a click, stored at every edit, refused when not a number);
// each window supplies its inputs, its first approach and its final
// calculation.
#include <set>
#include <span>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/ScrollPanel.h"

namespace proc {

// The window events such a window implements.
inline constexpr const char* kPanelEvents[] = {"Activate", "Resizing", "Layout", "CreateControls"};

class PhaseSplitWindow : public ProcedureWindow {
 public:
  PhaseSplitWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls)
      : ProcedureWindow(window, controls, kPanelEvents) {}

  // The controls both windows have, bound by name like each window's own.
  FW_CONTROL(fw::Rectangle, Rectangle1);   // the panel
  FW_CONTROL(fw::ScrollBar, ScrollBar1);   // moves the panel
  FW_CONTROL(fw::PushButton, calculate);   // the final calculation
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::GroupBox, GroupBox3);     // the temperature unit
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  // The first approach: a composition per phase, editable in its list.
  FW_CONTROL(fw::Label, Composition);
  FW_CONTROL(fw::Label, PhaseX);
  FW_CONTROL(fw::Label, PhaseY);
  FW_CONTROL(fw::Listbox, ListBoxPhaseX);
  FW_CONTROL(fw::Listbox, ListBoxPhaseY);
  FW_CONTROL(fw::Label, Dimension);
  // The results: the answer with its unit, the two phases' heads, molar
  // volumes, densities, compositions and fugacities, and the verdict.
  FW_CONTROL(fw::Label, Answer);
  FW_CONTROL(fw::Label, Dimension2);
  FW_CONTROL(fw::Label, PhaseX1);
  FW_CONTROL(fw::Label, PhaseY1);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Listbox, ListBoxVmX);
  FW_CONTROL(fw::Listbox, ListBoxVmY);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Listbox, ListBoxDX);
  FW_CONTROL(fw::Listbox, ListBoxDY);
  FW_CONTROL(fw::Label, Compositions);
  FW_CONTROL(fw::Listbox, ListBoxPhaseX1);
  FW_CONTROL(fw::Listbox, ListBoxPhaseY1);
  FW_CONTROL(fw::Label, Fugacity);
  FW_CONTROL(fw::Listbox, ListBoxPhaseX2);
  FW_CONTROL(fw::Listbox, ListBoxPhaseY2);
  FW_CONTROL(fw::Label, Iterations);       // the verdict on the run

  // The panel follows the window's height.
  void Event_Resizing() final { Panel().Resize(Height()); }

 protected:
  // The final calculation, "clear", and a switch of the temperature unit for
  // the button that raised the action.
  virtual void calculate_Action() = 0;
  virtual void Clear_Action() = 0;
  virtual void SwitchTemperature(const fw::RadioButton* sender) = 0;
  // The handlers of the window's own controls.
  virtual void AttachOwnHandlers() = 0;

  // The row heads that every activation writes.
  void ShowRowHeads();
  // The results of the final calculation: the answer, the plain heads, the
  // eight result lists and the verdict.
  void ClearPhaseResults();

  ScrollPanel Panel() const { return {Rectangle1, ScrollBar1}; }

  // Whether a fraction cell of the first approach shows a text that is not
  // wholly one number: the final calculation refuses to run while one
  // stands (see the cell edit below).
  bool AnyFirstApproachFractionRefused() const { return !refusedX_.empty() || !refusedY_.empty(); }
  // Both first-approach lists emptied: a fraction no longer shown refuses
  // nothing.
  void ClearFirstApproachLists();

 private:
  void AttachHandlers() final;

  // The first approach's fraction cells, alike in both windows. A click
  // anywhere in a row opens that row's fraction (column 1) for editing; the
  // gas name never becomes editable, and the click is not marked as
  // handled.
  bool ListBoxPhaseX_CellClick(int row, int column, int x, int y);
  bool ListBoxPhaseY_CellClick(int row, int column, int x, int y);
  // An edited cell stores its fraction, then the results go (ClearResults).
  void ListBoxPhaseX_CellTextChange(int row, int column);
  void ListBoxPhaseY_CellTextChange(int row, int column);
  static bool OpenFractionCell(fw::Listbox* list, int row);
  // The fraction is stored as typed (no range test; an empty cell reads as
  // 0) in `xgas` (Phase X) or `ygas` (Phase Y) for the component of the
  // row's gas. A text that is not wholly one number stores nothing and is
  // remembered: it is not a fraction of 0.
  void StoreFirstApproachFraction(const fw::Listbox* list, int row, bool phaseY);

  // Components whose first-approach fraction (Phase X, Phase Y) shows a text
  // that is not wholly one number.
  std::set<Globals::Integer> refusedX_, refusedY_;
};

}  // namespace proc
