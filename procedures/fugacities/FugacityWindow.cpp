/*
 * Supplies what the fugacities window adds to GasListWindow: two column headings, the rows for a
 * chosen root and a warning when a gas has no usable number.
 */
#include "procedures/fugacities/FugacityWindow.h"

#include "engine/Yield.h"
#include "framework/Controls.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"
#include "procedures/fugacities/FugacityResults.h"
#include "procedures/fugacities/FugacityWindowLayout.h"

FugacityWindow::FugacityWindow()
    : GasListWindow(fugacities::kFugacityWindowRecord, fugacities::kFugacityWindowControls,
                    {QStringLiteral("fugacity (in MPa)"), QStringLiteral("coefficient")}) {}

void FugacityWindow::ShowResults(const proc::StableRoot& root, int /*n*/) {
  const fugacities::FugacityResults r = fugacities::ComputeFugacities(root.V, root.T, root.P);
  for (const fugacities::GasFugacity& g : r.gases) {
    // Cells keep the heading order, fugacity before coefficient. An invalid gas hides both, since
    // its neutral 1 would read as a real coefficient.
    AddListRow({g.gas, g.valid ? proc::ResultText(g.fugacity) : proc::kNoResult,
                g.valid ? proc::ResultText(g.coefficient) : proc::kNoResult});
    // Rows come from the local `r`, so nothing run here alters those still to come.
    Globals::Yield();
  }
  // Coefficients the engine could not give are not passed off as results.
  if (!r.AllValid()) warning->SetText(fugacities::kCoefficientOutOfRange);
}
