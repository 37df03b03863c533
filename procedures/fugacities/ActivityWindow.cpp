#include "procedures/fugacities/ActivityWindow.h"

#include <cmath>

#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"
#include "procedures/fugacities/ActivityWindowLayout.h"

ActivityWindow::ActivityWindow()
    : GasListWindow(activities::kActivityWindowRecord, activities::kActivityWindowControls,
                    {QStringLiteral("Vm (pure gas)"), QStringLiteral("activity"), QStringLiteral("coefficient")}) {}

void ActivityWindow::AttachOwnHandlers() {
  PushButton1->OnAction([this] { PushButton1_Action(); });
  StandardChoice0->OnAction([this] { StandardChoice0_Action(); });
  StandardChoice2->OnAction([this] { StandardChoice2_Action(); });
  StandardChoice1->OnAction([this] { StandardChoice1_Action(); });
  dataEntryPref1->OnTextChange([this] { ClearActivities(); });
  dataEntryPref2->OnTextChange([this] { ClearActivities(); });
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

// The root handed on goes with every emptying of the root results. Apart
// from a new choice (whose stable root keeps the standard state), the
// standard state is undone, so that "calculate activities" finds nothing
// chosen, and Return presses "calculate" again.
void ActivityWindow::EmptyOwnResults(Emptying when) {
  chosen_.reset();
  if (when == Emptying::NewChoice) return;
  UndoStandardState();
  SetDefaultButton(calculate);
}

// ---- root choice ------------------------------------------------------------------

void ActivityWindow::ShowResults(const proc::StableRoot& root, int n) {
  chosen_ = activities::ChooseStableRoot(root.V, n, root.T, root.P);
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
  // A pressure of 0 or below has no standard state (and a text that is not
  // wholly one number reads as 0).
  if (!(reference > 0) || !std::isfinite(reference)) {
    warning->SetText(fugacities::kReferencePressureNotDefined);
    return;
  }
  warning->SetText(QString());

  const activities::ActivityResults r = activities::ComputeActivities(*chosen_, state, reference);
  for (const activities::ActivityLine& line : r.lines) {
    AddListRow({line.gas, line.volumeShown ? proc::ResultText(line.volume) : proc::kNoResult,
                line.activityShown ? proc::ResultText(line.activity) : proc::kNoResult,
                line.coefficientShown ? proc::ResultText(line.coefficient) : proc::kNoResult});
    Globals::Yield();
  }
  if (r.coefficientCutOff)
    warning->SetText(fugacities::kCoefficientOutOfRange);
  else if (r.otherOutOfRange)
    warning->SetText(fugacities::kValueOutOfRange);
}
