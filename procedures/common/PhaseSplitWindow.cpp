/*
 * Wires the shared controls of the phase-equilibrium windows and carries edits of the first
 * approach into the engine's globals. A click opens a fraction cell, and the text change that
 * follows stores the number in `xgas` or `ygas`, or marks the component as refused. Either way the
 * derived window's ClearResults then runs, since results on show no longer match the estimates.
 * The refused sets must stay in step with the lists, because AnyFirstApproachFractionRefused
 * answers from them alone.
 */
#include "procedures/common/PhaseSplitWindow.h"

#include <string>

#include "engine/GasData.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/PhaseResults.h"

namespace proc {

void PhaseSplitWindow::AttachHandlers() {
  calculate->OnAction([this] { calculate_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  Celsius->OnAction([this] { SwitchTemperature(Celsius); });
  Kelvin->OnAction([this] { SwitchTemperature(Kelvin); });
  ScrollBar1->OnValueChanged([this] { Panel().Scroll(); });
  ListBoxPhaseX->OnCellClick([this](int r, int c, int x, int y) { return ListBoxPhaseX_CellClick(r, c, x, y); });
  ListBoxPhaseX->OnCellTextChange([this](int r, int c) { ListBoxPhaseX_CellTextChange(r, c); });
  ListBoxPhaseY->OnCellClick([this](int r, int c, int x, int y) { return ListBoxPhaseY_CellClick(r, c, x, y); });
  ListBoxPhaseY->OnCellTextChange([this](int r, int c) { ListBoxPhaseY_CellTextChange(r, c); });
  // The derived window adds its own handlers last, when the shared ones are already attached.
  AttachOwnHandlers();
}

void PhaseSplitWindow::ShowRowHeads() {
  MolarVolume->SetText(kMolarVolumeRowHead);
  Density->SetText(kDensityRowHead);
}

void PhaseSplitWindow::ClearPhaseResults() {
  Answer->SetText(QString());
  PhaseX1->SetText(kPhaseXHead);
  PhaseY1->SetText(kPhaseYHead);
  // The qualifier is needed: an unqualified name would find the member ClearResults(), which takes
  // no arguments.
  proc::ClearResults({}, {ListBoxVmX, ListBoxDX, ListBoxPhaseX1, ListBoxPhaseX2, ListBoxVmY, ListBoxDY, ListBoxPhaseY1,
                          ListBoxPhaseY2});
  Iterations->SetText(QString());
}

bool PhaseSplitWindow::OpenFractionCell(fw::Listbox* list, int row) {
  // A click can report a row that does not exist, such as one below the last row; it opens
  // nothing.
  if (row >= 0 && row < list->RowCount()) list->EditCell(row, 1);
  return false;  // the list's own handling of the click goes on
}

bool PhaseSplitWindow::ListBoxPhaseX_CellClick(int row, int, int, int) { return OpenFractionCell(ListBoxPhaseX, row); }

bool PhaseSplitWindow::ListBoxPhaseY_CellClick(int row, int, int, int) { return OpenFractionCell(ListBoxPhaseY, row); }

void PhaseSplitWindow::ListBoxPhaseX_CellTextChange(int row, int) {
  StoreFirstApproachFraction(ListBoxPhaseX, row, false);
  ClearResults();
}

void PhaseSplitWindow::ListBoxPhaseY_CellTextChange(int row, int) {
  StoreFirstApproachFraction(ListBoxPhaseY, row, true);
  ClearResults();
}

// Finds the component by the gas name in column 0, not by the row number: name to gas slot, then
// slot to each component that uses it. A name that matches no slot stores nothing.
void PhaseSplitWindow::StoreFirstApproachFraction(const fw::Listbox* list, int row, bool phaseY) {
  const std::string name = list->Cell(row, 0).toStdString();
  const fw::NumberEntry typed = fw::ReadNumber(list->Cell(row, 1));
  std::set<Globals::Integer>& refused = phaseY ? refusedY_ : refusedX_;
  for (Globals::Integer slot = 0; slot < static_cast<Globals::Integer>(Globals::kGasCount); ++slot) {
    if (Globals::GasName(slot) != name) continue;
    for (Globals::Integer j = 0; j <= Globals::number; ++j) {
      const auto at = static_cast<std::size_t>(j);
      // The loop runs on after a match, so if two components share a gas, both get the same
      // fraction or the same refusal.
      if (Globals::gas[at] != slot) continue;
      if (typed.refused) {
        // The global keeps its earlier fraction, which the cell no longer shows; the mark is what
        // tells the window so.
        refused.insert(j);
        continue;
      }
      // A readable number lifts an earlier refusal of this component in this phase only.
      refused.erase(j);
      (phaseY ? Globals::ygas : Globals::xgas)[at] = typed.value;
    }
    return;
  }
}

void PhaseSplitWindow::ClearFirstApproachLists() {
  proc::ClearResults({}, {ListBoxPhaseX, ListBoxPhaseY});
  // Without this, a refusal from the old lists would outlive its cell and still count against the
  // next first approach.
  refusedX_.clear();
  refusedY_.clear();
}

}  // namespace proc
