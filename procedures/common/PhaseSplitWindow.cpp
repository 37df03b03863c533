#include "procedures/common/PhaseSplitWindow.h"

#include <string>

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
  proc::ClearResults({}, {ListBoxVmX, ListBoxDX, ListBoxPhaseX1, ListBoxPhaseX2, ListBoxVmY, ListBoxDY, ListBoxPhaseY1,
                          ListBoxPhaseY2});
  Iterations->SetText(QString());
}

void PhaseSplitWindow::StoreFirstApproachFraction(const fw::Listbox* list, int row, bool phaseY) {
  const std::string name = list->Cell(row, 0).toStdString();
  const fw::NumberEntry typed = fw::ReadNumber(list->Cell(row, 1));
  std::set<Globals::Integer>& refused = phaseY ? refusedY_ : refusedX_;
  for (Globals::Integer slot = 0; slot <= 10; ++slot) {
    if (Globals::GasName(slot) != name) continue;
    for (Globals::Integer j = 0; j <= Globals::number; ++j) {
      const auto at = static_cast<std::size_t>(j);
      if (Globals::gas[at] != slot) continue;
      if (typed.refused) {
        refused.insert(j);
        continue;
      }
      refused.erase(j);
      (phaseY ? Globals::ygas : Globals::xgas)[at] = typed.value;
    }
    return;
  }
}

void PhaseSplitWindow::ClearFirstApproachLists() {
  proc::ClearResults({}, {ListBoxPhaseX, ListBoxPhaseY});
  refusedX_.clear();
  refusedY_.clear();
}

}  // namespace proc
