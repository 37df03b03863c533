#include "procedures/volumes/VolumeWindow.h"

#include <optional>

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/volumes/VolumeResults.h"
#include "procedures/volumes/VolumeWindowLayout.h"

VolumeWindow::VolumeWindow() : ProcedureWindow(volumes::kVolumeWindowRecord, volumes::kVolumeWindowControls) {}

VolumeWindow* OpenVolumeWindow() { return fw::ImplicitInstance<VolumeWindow>::Get(); }

void VolumeWindow::AttachHandlers() {
  dataEntryP->OnTextChange([this] { dataEntryP_TextChange(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  calculate->OnAction([this] { calculate_Action(); });
  Choice0->OnAction([this] { Choice0_Action(); });
  Choice1->OnAction([this] { Choice1_Action(); });
  Choice2->OnAction([this] { Choice2_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
}

proc::TempUnit VolumeWindow::Unit() const { return {Kelvin, Celsius, StaticText3, dataEntryT}; }

// ---- resets -------------------------------------------------------------------

void VolumeWindow::ClearResults() {
  proc::ClearResults(picker_, RootButtons(), {warning, Slope, Result, ResultIdeal, Ideals, ExcessVol, DensityResult},
                     {ListBox1});
}

// A change of the temperature or pressure field: the results go, and so do
// the roots, the window's own and the shared ones.
void VolumeWindow::InputReset() {
  ClearResults();
  proc::ResetSharedRoots();
}

void VolumeWindow::dataEntryP_TextChange() { InputReset(); }

void VolumeWindow::dataEntryT_TextChange() { InputReset(); }

void VolumeWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void VolumeWindow::Celsius_Action() { SwitchUnit(Unit(), Celsius); }

void VolumeWindow::Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

void VolumeWindow::Event_Activate() {
  const QString cm3mol = QString::fromUtf8(" cm\u00B3/mol");
  StaticText7->SetText(cm3mol);
  StaticText10->SetText(cm3mol);
  Label2->SetText(cm3mol);
  StaticText12->SetText(QString::fromUtf8(" g/cm\u00B3"));
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QString::fromUtf8("Vm (pure gas) cm\u00B3/mol"));
  ListBox1->SetHeading(2, QString::fromUtf8("partial Vm (dV/dn) cm\u00B3/mol"));
  ClearResults();
}

// ---- calculate ------------------------------------------------------------------

void VolumeWindow::calculate_Action() {
  proc::ResetSharedRoots();
  picker_.Forget();

  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());

  bool offered = false;
  if (!proc::CheckFluidComposition(warning)) {
    // An empty fluid (after "clear" in the fluid window) has no results.
  } else if (proc::AnyEntryRefused({dataEntryP, dataEntryT}) || !(T > 0) || !(P > 0)) {
    // A numeral beyond the doubles reads 0, which an empty Celsius field
    // would turn into 273.15 K: refused as any other invalid entry.
    warning->SetText(volumes::kInputWarning);
  } else {
    warning->SetText(QString());
    Unit().ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here
    const auto [a, b] = proc::PublishedMixture();
    offered = picker_.Offer(Globals::Molar_Volume(a, b, T, P), RootButtons());
    if (!offered) {
      // A cubic that cannot be solved in doubles (the engine's all-zero
      // table, at an absurd temperature or pressure) offers nothing, and
      // says so: three roots of 0 would read as complex ones.
      proc::ResetSharedRoots();
      warning->SetText(proc::kNoSolutionWarning);
    }
  }
  // Whatever was offered before belongs to other inputs.
  if (!offered) picker_.Clear(RootButtons());

  proc::ClearResults({Slope, Result, ExcessVol, DensityResult}, {ListBox1});
}

// ---- root choice ------------------------------------------------------------------

void VolumeWindow::ShowNoResult() {
  Result->SetText(proc::kNoResult);
  DensityResult->SetText(proc::kNoResult);
  ResultIdeal->SetText(proc::kNoResult);
  Ideals->SetText(QString());
  ExcessVol->SetText(proc::kNoResult);
  ListBox1->DeleteAllRows();
}

void VolumeWindow::ChooseRoot(int n, fw::RadioButton* button) {
  // Only a root that this window offered since its last reset is chosen; a
  // button without a caption offers none.
  const std::optional<double> stored = picker_.Root(n, button);
  if (!stored) return;
  const double vm = *stored;

  ListBox1->DeleteAllRows();
  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  if (!button->Value() || !(T > 0)) return;

  if (!proc::HasFluidComposition()) {
    warning->SetText(proc::kNoFluidComposition);
    Slope->SetText(QString());
    ShowNoResult();
    return;
  }

  const auto [a, b] = proc::PublishedMixture();
  // The first button tests positive roots only; the other two any root
  // that is not 0.
  const bool tested = n == 0 ? vm > 0 : vm != 0;
  const proc::SlopeTest test = proc::JudgeRoot(vm, tested, a, b, T);
  Slope->SetText(test.text);
  if (!test.Stable()) {
    ShowNoResult();
    return;
  }
  Result->SetText(proc::ResultText(vm));
  DensityResult->SetText(proc::ResultText(Globals::Density(Globals::number, Globals::composition, vm)));
  ShowResults(vm, n, T, P);
}

void VolumeWindow::ShowResults(double vm, int n, double T, double P) {
  const volumes::MolarVolumeResults r = volumes::ComputeMolarVolumeResults(vm, n, T, P);
  if (r.multipleRoots) Ideals->SetText(r.idealsWarning);
  ResultIdeal->SetText(proc::ResultText(r.ideal));
  ExcessVol->SetText(proc::ResultText(r.excess));
  for (const volumes::PureGasLine& line : r.lines) {
    ListBox1->AddRow({QStringLiteral(" ")});
    int row = ListBox1->LastIndex();
    ListBox1->SetCell(row, 0, line.gas);
    ListBox1->SetCell(row, 1, proc::ResultText(line.first));
    ListBox1->SetCell(row, 2, proc::ResultText(line.partial));
    if (line.second > 0) {
      ListBox1->AddRow({QStringLiteral(" ")});
      row = ListBox1->LastIndex();
      ListBox1->SetCell(row, 0, QString());
      ListBox1->SetCell(row, 1, proc::ResultText(line.second));
      ListBox1->SetCell(row, 2, QString());
    }
    Globals::Yield();
  }
}
