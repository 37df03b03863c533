#include "procedures/common/PhaseSplitWindow.h"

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

}  // namespace proc
