#include "procedures/volumes/VolumeWindow.h"

#include "engine/Yield.h"
#include "framework/Controls.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"
#include "procedures/volumes/VolumeResults.h"
#include "procedures/volumes/VolumeWindowLayout.h"

VolumeWindow::VolumeWindow()
    : TPRootWindow(volumes::kVolumeWindowRecord, volumes::kVolumeWindowControls,
                   {.unitLabel = "StaticText3",
                    .inputWarning = volumes::kInputWarning,
                    .noSolutionWarning = proc::kNoSolutionWarning}) {}

VolumeWindow* OpenVolumeWindow() { return fw::ImplicitInstance<VolumeWindow>::Get(); }

void VolumeWindow::ShowCaptions() {
  StaticText7->SetText(proc::kMolarVolumeUnitCaption);
  StaticText10->SetText(proc::kMolarVolumeUnitCaption);
  Label2->SetText(proc::kMolarVolumeUnitCaption);
  StaticText12->SetText(proc::kDensityUnitCaption);
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QString::fromUtf8("Vm (pure gas) cm\u00B3/mol"));
  ListBox1->SetHeading(2, QString::fromUtf8("partial Vm (dV/dn) cm\u00B3/mol"));
}

// The ideal-mixture and excess volumes go with the window's reset; a new
// "calculate" empties the excess volume only, so that the ideal mixture of
// the earlier choice stays beside the new roots; a refused root shows none.
void VolumeWindow::EmptyOwnResults(Emptying when) {
  switch (when) {
    case Emptying::Reset:
      proc::ClearResults({ResultIdeal, Ideals, ExcessVol});
      break;
    case Emptying::NewRoots:
      ExcessVol->SetText(QString());
      break;
    case Emptying::NewChoice:
      break;
    case Emptying::Refused:
      ResultIdeal->SetText(proc::kNoResult);
      Ideals->SetText(QString());
      ExcessVol->SetText(proc::kNoResult);
      break;
  }
}

void VolumeWindow::ShowResults(const proc::StableRoot& root, int n) {
  const volumes::MolarVolumeResults r = volumes::ComputeMolarVolumeResults(root.V, n, root.T, root.P);
  if (r.multipleRoots) Ideals->SetText(r.idealsWarning);
  ResultIdeal->SetText(proc::ResultText(r.ideal));
  ExcessVol->SetText(proc::ResultText(r.excess));
  for (const volumes::PureGasLine& line : r.lines) {
    AddListRow({line.gas, proc::ResultText(line.first), proc::ResultText(line.partial)});
    // A pure gas with two stable roots: the second on a row of its own.
    if (line.second > 0) AddListRow({QString(), proc::ResultText(line.second), QString()});
    Globals::Yield();
  }
}
