#include "procedures/fugacities/GasListWindow.h"

#include <utility>

#include "framework/Listbox.h"
#include "procedures/common/VolUnit.h"
#include "procedures/fugacities/Messages.h"

namespace fugacities {

// A cubic the engine cannot solve (absurd temperature or pressure) gets the
// windows' input message.
GasListWindow::GasListWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls,
                             QStringList headings)
    : TPRootWindow(window, controls,
                   {.unitLabel = "Label1", .inputWarning = kInputWarning, .noSolutionWarning = kInputWarning}),
      headings_(std::move(headings)) {}

void GasListWindow::ShowCaptions() {
  Label4->SetText(proc::kMolarVolumeUnitCaption);
  Label01->SetText(proc::kDensityUnitCaption);
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  for (int i = 0; i < headings_.size(); ++i) ListBox1->SetHeading(i + 1, headings_[i]);
}

}  // namespace fugacities
