/*
 * Connects the chemical-potentials window to its calculation. The constructor hands the layout
 * tables to the shared base class, which declares the two hooks overridden here: one sets unit
 * captions and list headings, the other turns a stable root into list rows. Inputs, root choice
 * and clearing are not handled here.
 */
#include "procedures/chempot/ChemPotWindow.h"

#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/chempot/ChemPotResults.h"
#include "procedures/chempot/ChemPotWindowLayout.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"

// "Label4" must stay equal to the .name of the unit label beside the temperature field in the
// layout table, because the base class is given only this text.
ChemPotWindow::ChemPotWindow()
    : TPRootWindow(chempot::kChemPotWindowRecord, chempot::kChemPotWindowControls, {.unitLabel = "Label4"}) {}

ChemPotWindow* OpenChemPotWindow() { return fw::ImplicitInstance<ChemPotWindow>::Get(); }

void ChemPotWindow::ShowCaptions() {
  // This and the next line replace the "cm3/mol" and "g/cm3" texts of the layout table, so a
  // change of unit text belongs in the shared constants.
  Label5->SetText(proc::kMolarVolumeUnitCaption);
  Label01->SetText(proc::kDensityUnitCaption);
  // Column numbers 0 to 2 must match the layout's columnCount of 3 and the order of the cells that
  // ShowResults adds.
  ListBox1->SetHeading(0, QStringLiteral("gas"));
  ListBox1->SetHeading(1, QStringLiteral("J/mol"));
  // The divisor is the molar mass of the whole mixture: at 25 g/mol, -5000 J/mol reads -200 J/g.
  ListBox1->SetHeading(2, QStringLiteral("J/g"));
}

void ChemPotWindow::ShowResults(const proc::StableRoot& root, int /*n*/) {
  const std::optional<chempot::Potentials> potentials = chempot::ComputeChemicalPotentials(root.T, root.P, root.V);
  // With no potentials for this state the method adds no rows, rather than rows of placeholders.
  if (!potentials) return;
  for (const chempot::PotentialLine& line : potentials->lines) {
    // A gas that is not there has no finite potential.
    AddListRow({line.gas, line.perMole ? proc::ResultText(*line.perMole) : proc::kNoResult,
                line.perGram ? proc::ResultText(*line.perGram) : proc::kNoResult});
    // Yielding once per row lets pending events be handled while a long list is filled.
    Globals::Yield();
  }
}
