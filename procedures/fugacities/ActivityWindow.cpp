#include "procedures/fugacities/ActivityWindow.h"

#include <cmath>

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/fugacities/ActivityWindowLayout.h"

ActivityWindow::ActivityWindow()
    : ProcedureWindow(activities::kActivityWindowRecord, activities::kActivityWindowControls) {}

void ActivityWindow::AttachHandlers() {
  PushButton1->OnAction([this] { PushButton1_Action(); });
  StandardChoice0->OnAction([this] { StandardChoice0_Action(); });
  StandardChoice2->OnAction([this] { StandardChoice2_Action(); });
  StandardChoice1->OnAction([this] { StandardChoice1_Action(); });
  dataEntryPref1->OnTextChange([this] { dataEntryPref1_TextChange(); });
  dataEntryPref2->OnTextChange([this] { dataEntryPref2_TextChange(); });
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

// No standard state chosen, both reference pressures empty (emptying a field
// runs its own reset of the activities).
void ActivityWindow::UndoStandardState() {
  for (fw::RadioButton* b : {StandardChoice0, StandardChoice1, StandardChoice2}) b->SetValue(false);
  dataEntryPref1->SetText(QString());
  dataEntryPref2->SetText(QString());
}

// The activities of an earlier standard state or reference pressure go.
void ActivityWindow::ClearActivities() {
  ListBox1->DeleteAllRows();
  warning->SetText(QString());
}

void ActivityWindow::ClearResults() {
  picker_.Clear(RootButtons());
  chosen_.reset();
  proc::ClearResults({Slope, Result, DensityResult});
  UndoStandardState();
  proc::ClearResults({warning}, {ListBox1});
  SetDefaultButton(calculate);
}

// A change of the temperature or pressure field: the results go, and so do
// the roots, the window's own and the shared ones.
void ActivityWindow::InputReset() {
  ClearResults();
  proc::ResetSharedRoots();
}

void ActivityWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void ActivityWindow::Event_Activate() {
  Label4->SetText(QString::fromUtf8(" cm\u00B3/mol"));
  Label01->SetText(QString::fromUtf8(" g/cm\u00B3"));
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QStringLiteral("Vm (pure gas)"));
  ListBox1->SetHeading(2, QStringLiteral("activity"));
  ListBox1->SetHeading(3, QStringLiteral("coefficient"));
  ClearResults();
}

// ---- calculate ------------------------------------------------------------------

void ActivityWindow::calculate_Action() {
  proc::ResetSharedRoots();
  picker_.Forget();
  chosen_.reset();

  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  // A numeral beyond the double range reads as 0, which in Celsius would be
  // taken for 0 degrees.
  const bool readable = !proc::AnyEntryRefused({dataEntryT, dataEntryP});

  QString message;
  bool offered = false;
  if (!proc::HasFluidComposition()) {
    message = proc::kNoFluidComposition;
  } else if (!readable || !(T > 0) || !(P > 0)) {
    message = fugacities::kInputWarning;
  } else {
    warning->SetText(QString());
    Unit().ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here
    const auto [a, b] = proc::PublishedMixture();
    offered = picker_.Offer(Globals::Molar_Volume(a, b, T, P), RootButtons());
    if (!offered) {
      // A cubic that cannot be solved in doubles offers nothing.
      proc::ResetSharedRoots();
      message = fugacities::kInputWarning;
    }
  }
  if (!offered) picker_.Clear(RootButtons());

  proc::ClearResults({Slope, Result, DensityResult}, {ListBox1});
  UndoStandardState();
  SetDefaultButton(calculate);
  // After the tail: emptying a reference-pressure field empties `warning`.
  if (!message.isEmpty()) warning->SetText(message);
}

// ---- root choice ------------------------------------------------------------------

// A root that goes no further: "---" for its results, and the standard
// state undone, so that "calculate activities" finds nothing chosen.
void ActivityWindow::RefuseRoot(const QString& message) {
  chosen_.reset();
  Result->SetText(proc::kNoResult);
  DensityResult->SetText(proc::kNoResult);
  UndoStandardState();
  ListBox1->DeleteAllRows();
  SetDefaultButton(calculate);
  if (!message.isEmpty()) warning->SetText(message);
}

void ActivityWindow::ChooseRoot(int n, fw::RadioButton* button) {
  // Only a root that this window offered since its last reset is chosen; a
  // button without a caption offers none.
  const std::optional<double> stored = picker_.Root(n, button);
  if (!stored) return;
  const double vm = *stored;

  ListBox1->DeleteAllRows();
  const double T = Unit().ReadKelvin();
  const double P = fw::TextToNumber(dataEntryP->Text());
  if (!button->Value() || !(T > 0)) return;
  warning->SetText(QString());

  if (!proc::HasFluidComposition()) {
    Slope->SetText(QString());
    RefuseRoot(proc::kNoFluidComposition);
    return;
  }

  const auto [a, b] = proc::PublishedMixture();
  const proc::SlopeTest test = proc::JudgeRoot(vm, vm > 0, a, b, T);
  Slope->SetText(test.text);
  if (!test.Stable()) {
    RefuseRoot(QString());
    return;
  }
  Result->SetText(proc::ResultText(vm));
  DensityResult->SetText(proc::ResultText(Globals::Density(Globals::number, Globals::composition, vm)));
  chosen_ = activities::ChooseStableRoot(vm, n, T, P);
  SetDefaultButton(PushButton1);
}

// ---- standard state ------------------------------------------------------------------

void ActivityWindow::ChooseStandardState(const fw::RadioButton* button, const QString& pref1, const QString& pref2) {
  if (!button->Value()) return;
  dataEntryPref1->SetText(pref1);
  dataEntryPref2->SetText(pref2);
  ClearActivities();
}

// ---- calculate activities ------------------------------------------------------------

void ActivityWindow::PushButton1_Action() {
  ListBox1->DeleteAllRows();

  if (!proc::HasFluidComposition()) {
    warning->SetText(proc::kNoFluidComposition);
    return;
  }
  // Every check runs; the message shown is that of the last that fails.
  QString message;
  const bool stateChosen = StandardChoice0->Value() || StandardChoice1->Value() || StandardChoice2->Value();
  if (!stateChosen) message = fugacities::kSelectStandardState;
  if (!(Choice0->Value() || Choice1->Value() || Choice2->Value())) message = fugacities::kCalculateAndSelect;
  // A stable root chosen since the last reset (its volume stands in Result).
  if (!chosen_) message = fugacities::kChooseRealSolution;
  if (!message.isEmpty()) {
    warning->SetText(message);
    return;
  }

  activities::StandardState state = activities::StandardState::RealAtP;
  double reference = chosen_->P;
  if (StandardChoice1->Value()) {
    state = activities::StandardState::RealAtReference;
    reference = fw::TextToNumber(dataEntryPref1->Text());
  } else if (StandardChoice2->Value()) {
    state = activities::StandardState::IdealAtReference;
    reference = fw::TextToNumber(dataEntryPref2->Text());
  }
  // A pressure of 0 or below has no standard state (and a numeral beyond the
  // double range reads as 0).
  if (!(reference > 0) || !std::isfinite(reference)) {
    warning->SetText(fugacities::kReferencePressureNotDefined);
    return;
  }
  warning->SetText(QString());

  const activities::ActivityResults r = activities::ComputeActivities(*chosen_, state, reference);
  for (const activities::ActivityLine& line : r.lines) {
    ListBox1->AddRow({QStringLiteral(" ")});
    const int row = ListBox1->LastIndex();
    ListBox1->SetCell(row, 0, line.gas);
    ListBox1->SetCell(row, 1, line.volumeShown ? proc::ResultText(line.volume) : proc::kNoResult);
    ListBox1->SetCell(row, 2, line.activityShown ? proc::ResultText(line.activity) : proc::kNoResult);
    ListBox1->SetCell(row, 3, line.coefficientShown ? proc::ResultText(line.coefficient) : proc::kNoResult);
    Globals::Yield();
  }
  if (r.coefficientCutOff)
    warning->SetText(fugacities::kCoefficientOutOfRange);
  else if (r.otherOutOfRange)
    warning->SetText(fugacities::kValueOutOfRange);
}
