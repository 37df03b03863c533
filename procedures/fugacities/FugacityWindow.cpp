#include "procedures/fugacities/FugacityWindow.h"

#include <optional>

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/fugacities/FugacityResults.h"
#include "procedures/fugacities/FugacityWindowLayout.h"

FugacityWindow::FugacityWindow()
    : ProcedureWindow(fugacities::kFugacityWindowRecord, fugacities::kFugacityWindowControls) {}

void FugacityWindow::AttachHandlers() {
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

// ---- resets -------------------------------------------------------------------

void FugacityWindow::ClearResults() {
  proc::ClearResults(picker_, RootButtons(), {warning, Slope, Result, DensityResult}, {ListBox1});
}

// A change of the temperature or pressure field: the results go, and so do
// the roots, the window's own and the shared ones.
void FugacityWindow::InputReset() {
  ClearResults();
  proc::ResetSharedRoots();
}

void FugacityWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void FugacityWindow::Event_Activate() {
  Label4->SetText(QString::fromUtf8(" cm\u00B3/mol"));
  Label01->SetText(QString::fromUtf8(" g/cm\u00B3"));
  ClearResults();
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QStringLiteral("fugacity (in MPa)"));
  ListBox1->SetHeading(2, QStringLiteral("coefficient"));
}

// ---- calculate ------------------------------------------------------------------

void FugacityWindow::calculate_Action() {
  proc::ResetSharedRoots();
  picker_.Forget();

  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  // A numeral beyond the double range reads as 0, which in Celsius would be
  // taken for 0 degrees.
  const bool readable = !proc::AnyEntryRefused({dataEntryT, dataEntryP});

  bool offered = false;
  if (!proc::CheckFluidComposition(warning)) {
    // An empty fluid (after "clear" in the fluid window) has no results.
  } else if (!readable || !(T > 0) || !(P > 0)) {
    warning->SetText(fugacities::kInputWarning);
  } else {
    warning->SetText(QString());
    Unit().ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here
    const auto [a, b] = proc::PublishedMixture();
    offered = picker_.Offer(Globals::Molar_Volume(a, b, T, P), RootButtons());
    if (!offered) {
      // A cubic that cannot be solved in doubles (absurd temperature or
      // pressure) offers nothing.
      proc::ResetSharedRoots();
      warning->SetText(fugacities::kInputWarning);
    }
  }
  if (!offered) picker_.Clear(RootButtons());

  proc::ClearResults({Slope, Result, DensityResult}, {ListBox1});
}

// ---- root choice ------------------------------------------------------------------

void FugacityWindow::ShowNoResult() {
  Result->SetText(proc::kNoResult);
  DensityResult->SetText(proc::kNoResult);
  ListBox1->DeleteAllRows();
}

void FugacityWindow::ChooseRoot(int n, fw::RadioButton* button) {
  // Only a root that this window offered since its last reset is chosen; a
  // button without a caption offers none.
  const std::optional<double> stored = picker_.Root(n, button);
  if (!stored) return;
  const double vm = *stored;

  ListBox1->DeleteAllRows();
  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  if (!button->Value() || !(T > 0)) return;
  // After an accepted "calculate" `warning` is empty; only a message of an
  // earlier choice can stand there.
  warning->SetText(QString());

  if (!proc::HasFluidComposition()) {
    warning->SetText(proc::kNoFluidComposition);
    Slope->SetText(QString());
    ShowNoResult();
    return;
  }

  const auto [a, b] = proc::PublishedMixture();
  const proc::SlopeTest test = proc::JudgeRoot(vm, vm > 0, a, b, T);
  Slope->SetText(test.text);
  if (!test.Stable()) {
    ShowNoResult();
    return;
  }
  Result->SetText(proc::ResultText(vm));
  DensityResult->SetText(proc::ResultText(Globals::Density(Globals::number, Globals::composition, vm)));

  const fugacities::FugacityResults r = fugacities::ComputeFugacities(vm, T, P);
  for (const fugacities::GasFugacity& g : r.gases) {
    ListBox1->AddRow({QStringLiteral(" ")});
    const int row = ListBox1->LastIndex();
    ListBox1->SetCell(row, 0, g.gas);
    ListBox1->SetCell(row, 1, g.valid ? proc::ResultText(g.fugacity) : proc::kNoResult);
    ListBox1->SetCell(row, 2, g.valid ? proc::ResultText(g.coefficient) : proc::kNoResult);
    Globals::Yield();
  }
  // Coefficients the engine could not give are not passed off as results.
  if (!r.AllValid()) warning->SetText(fugacities::kCoefficientOutOfRange);
}
