#include "procedures/chempot/ChemPotWindow.h"

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/chempot/ChemPotResults.h"
#include "procedures/chempot/ChemPotWindowLayout.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"

ChemPotWindow::ChemPotWindow() : ProcedureWindow(chempot::kChemPotWindowRecord, chempot::kChemPotWindowControls) {}

ChemPotWindow* OpenChemPotWindow() { return fw::ImplicitInstance<ChemPotWindow>::Get(); }

void ChemPotWindow::AttachHandlers() {
  Choice0->OnAction([this] { Choice0_Action(); });
  Choice1->OnAction([this] { Choice1_Action(); });
  Choice2->OnAction([this] { Choice2_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  dataEntryP->OnTextChange([this] { dataEntryP_TextChange(); });
  calculate->OnAction([this] { calculate_Action(); });
}

proc::TempUnit ChemPotWindow::Unit() const { return {Kelvin, Celsius, Label4, dataEntryT}; }

proc::TPRootControls ChemPotWindow::RootControls() const {
  return {dataEntryT, dataEntryP, Unit(), {Choice0, Choice1, Choice2}, warning, Slope, Result, DensityResult,
          ListBox1};
}

// ---- resets -------------------------------------------------------------------

void ChemPotWindow::ClearResults() { roots_.Clear(RootControls()); }

// A change of the temperature or pressure field: the results go, and so do
// the roots, the window's own and the shared ones.
void ChemPotWindow::InputReset() {
  ClearResults();
  proc::ResetSharedRoots();
}

void ChemPotWindow::dataEntryT_TextChange() { InputReset(); }

void ChemPotWindow::dataEntryP_TextChange() { InputReset(); }

void ChemPotWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void ChemPotWindow::Celsius_Action() { SwitchUnit(Unit(), Celsius); }

void ChemPotWindow::Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

void ChemPotWindow::Event_Activate() {
  Label5->SetText(proc::kMolarVolumeUnitCaption);
  Label01->SetText(proc::kDensityUnitCaption);
  ClearResults();
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QStringLiteral("J/mol"));
  ListBox1->SetHeading(2, QStringLiteral("J/g"));
}

// ---- calculate and the root choice --------------------------------------------------

void ChemPotWindow::calculate_Action() { roots_.Calculate(RootControls()); }

void ChemPotWindow::ChooseRoot(int n) {
  const std::optional<proc::StableRoot> root = roots_.Choose(RootControls(), n);
  if (!root) return;
  const std::optional<chempot::Potentials> potentials = chempot::ComputeChemicalPotentials(root->T, root->P, root->V);
  if (!potentials) return;
  for (const chempot::PotentialLine& line : potentials->lines) {
    ListBox1->AddRow({QStringLiteral(" ")});
    const int row = ListBox1->LastIndex();
    ListBox1->SetCell(row, 0, line.gas);
    // A gas that is not there has no finite potential.
    ListBox1->SetCell(row, 1, line.perMole ? proc::ResultText(*line.perMole) : proc::kNoResult);
    ListBox1->SetCell(row, 2, line.perGram ? proc::ResultText(*line.perGram) : proc::kNoResult);
    Globals::Yield();
  }
}
