#include "procedures/common/TPRootWindow.h"

#include <optional>

#include "engine/Core.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"

namespace proc {

TPRootWindow::TPRootWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls,
                           const TPRootWindowSetup& setup)
    : ProcedureWindow(window, controls),
      unitLabel_(this, setup.unitLabel),
      inputWarning_(setup.inputWarning),
      noSolutionWarning_(setup.noSolutionWarning) {}

void TPRootWindow::AttachHandlers() {
  dataEntryP->OnTextChange([this] { InputReset(); });
  dataEntryT->OnTextChange([this] { InputReset(); });
  calculate->OnAction([this] { Calculate(); });
  Choice0->OnAction([this] { ChooseRoot(0); });
  Choice1->OnAction([this] { ChooseRoot(1); });
  Choice2->OnAction([this] { ChooseRoot(2); });
  Clear->OnAction([this] { Clear_Action(); });
  Celsius->OnAction([this] { SwitchUnit(Unit(), Celsius); });
  Kelvin->OnAction([this] { SwitchUnit(Unit(), Kelvin); });
  AttachOwnHandlers();
}

void TPRootWindow::AddListRow(std::initializer_list<QString> cells) {
  ListBox1->AddRow({QStringLiteral(" ")});
  const int row = ListBox1->LastIndex();
  int column = 0;
  for (const QString& cell : cells) ListBox1->SetCell(row, column++, cell);
}

bool TPRootWindow::TestsSlope(int /*n*/, double vm) const { return vm > 0; }

// ---- resets -------------------------------------------------------------------

void TPRootWindow::ClearResults() {
  proc::ClearResults(picker_, RootButtons(), {warning, Slope, Result, DensityResult}, {ListBox1});
  EmptyOwnResults(Emptying::Reset);
}

void TPRootWindow::InputReset() {
  ClearResults();
  ResetSharedRoots();
}

void TPRootWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void TPRootWindow::Event_Activate() {
  ShowCaptions();
  ClearResults();
}

// ---- calculate ------------------------------------------------------------------

bool TPRootWindow::EntriesReadable() const { return !AnyEntryRefused({dataEntryT, dataEntryP}); }

void TPRootWindow::Calculate() {
  ResetSharedRoots();
  picker_.Forget();

  const TempUnit unit = Unit();
  const double T = unit.ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());

  QString message;
  bool offered = false;
  if (!HasFluidComposition()) {
    // An empty fluid (after "clear" in the fluid window) has no roots.
    message = kNoFluidComposition;
  } else if (!EntriesReadable() || !(T > 0) || !(P > 0)) {
    message = inputWarning_;
  } else {
    warning->SetText(QString());
    unit.ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here
    const auto [a, b] = PublishedMixture();
    offered = picker_.Offer(Globals::Molar_Volume(a, b, T, P), RootButtons());
    if (!offered) {
      // The engine's all-zero table (a cubic that cannot be solved in
      // doubles, at an absurd temperature or pressure) offers nothing: three
      // roots of 0 would read as complex ones.
      ResetSharedRoots();
      message = noSolutionWarning_;
    }
  }
  // Whatever was offered before belongs to other inputs.
  if (!offered) picker_.Clear(RootButtons());

  proc::ClearResults({Slope, Result, DensityResult}, {ListBox1});
  EmptyOwnResults(Emptying::NewRoots);
  // Last: what a window empties with its own results may include `warning`.
  if (!message.isEmpty()) warning->SetText(message);
}

// ---- root choice ------------------------------------------------------------------

void TPRootWindow::RefuseRoot(const QString& message) {
  Result->SetText(kNoResult);
  DensityResult->SetText(kNoResult);
  ListBox1->DeleteAllRows();
  EmptyOwnResults(Emptying::Refused);
  if (!message.isEmpty()) warning->SetText(message);
}

void TPRootWindow::ChooseRoot(int n) {
  fw::RadioButton* button = RootButtons().at(static_cast<std::size_t>(n));
  // Only a root that this window offered since its last reset is chosen; a
  // button without a caption offers none.
  const std::optional<double> stored = picker_.Root(n, button);
  if (!stored) return;
  const double vm = *stored;

  ListBox1->DeleteAllRows();
  EmptyOwnResults(Emptying::NewChoice);
  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  if (!button->Value() || !(T > 0)) return;
  // After an accepted "calculate" `warning` is empty; only a message of an
  // earlier choice can stand there.
  warning->SetText(QString());

  // The fluid may have been emptied in the fluid window since "calculate";
  // and no result is computed for a pressure the equation cannot take.
  const bool hasFluid = HasFluidComposition();
  if (!hasFluid || !(P > 0)) {
    Slope->SetText(QString());
    RefuseRoot(hasFluid ? inputWarning_ : kNoFluidComposition);
    return;
  }
  // The window's activation would have reset it on the way back from the
  // fluid window; a choice that reaches it without one must not judge a root
  // of the former fluid with the new fluid's a and b.
  if (!picker_.OfferedForPublishedFluid()) {
    ClearResults();
    warning->SetText(kNewFluidComposition);
    return;
  }

  const auto [a, b] = PublishedMixture();
  const SlopeTest test = JudgeRoot(vm, TestsSlope(n, vm), a, b, T);
  Slope->SetText(test.text);
  if (!test.Stable()) {
    RefuseRoot(QString());
    return;
  }
  Result->SetText(ResultText(vm));
  DensityResult->SetText(ResultText(Globals::Density(Globals::number, Globals::composition, vm)));
  ShowResults(StableRoot{T, P, vm, a, b}, n);
}

}  // namespace proc
