/*
 * Fills the property table of a window whose inputs and root choice come from TPRootWindow.
 * ShowResults receives the chosen root, stores the per-mole results in shown_ and adds one named
 * row per quantity; ShowValues then writes the numbers and units. The two energy-unit buttons run
 * ShowValues again on the stored results, so changing the unit needs no new calculation. shown_
 * and the rows of ListBox1 have to agree, which ShowValues checks before it writes.
 */
#include "procedures/thermodynamics/ThermodynamicWindow.h"

#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"
#include "procedures/thermodynamics/ThermodynamicWindowLayout.h"

// "Label1" is the name of the "Kelvin" label beside the temperature field in the layout; renaming
// that control means changing this string too.
ThermodynamicWindow::ThermodynamicWindow()
    : TPRootWindow(thermodynamics::kThermodynamicWindowRecord, thermodynamics::kThermodynamicWindowControls,
                   {.unitLabel = "Label1"}) {}

ThermodynamicWindow* OpenThermodynamicWindow() { return fw::ImplicitInstance<ThermodynamicWindow>::Get(); }

// Both buttons need a handler: only the one turning on raises an action, so a single handler would
// miss one direction of the switch.
void ThermodynamicWindow::AttachOwnHandlers() {
  Jmol->OnAction([this] { Jmol_Action(); });
  kJkg->OnAction([this] { kJkg_Action(); });
}

void ThermodynamicWindow::ShowCaptions() {
  // Replaces the texts the layout gives these two labels with the shared unit captions, so a
  // change of wording in the layout alone would not show.
  Label4->SetText(proc::kMolarVolumeUnitCaption);
  Label01->SetText(proc::kDensityUnitCaption);
  // The heading numbers are the column numbers that ShowResults (0) and ShowValues (1 to 4) write
  // to.
  ListBox1->SetHeading(0, QStringLiteral("quantity"));
  ListBox1->SetHeading(1, QStringLiteral("value"));
  ListBox1->SetHeading(2, QStringLiteral("excess"));
  ListBox1->SetHeading(3, QStringLiteral("ideal mix*"));
  ListBox1->SetHeading(4, QStringLiteral("unit"));
}

void ThermodynamicWindow::ShowResults(const proc::StableRoot& root, int /*n*/) {
  // Assigned before anything else, so a refused calculation also drops the results of the previous
  // root.
  shown_ = thermodynamics::ComputeThermoResults(root.T, root.P, root.V);
  if (!shown_) return;  // no per-gram divisor: the list stays empty
  // The names stand in the order of Quantity, so a row's index in the list is also its index in
  // shown_->rows. The list has to be empty on entry: with five old rows left there would be ten,
  // and ShowValues would write nothing.
  for (const QString& name : thermodynamics::kQuantityNames) {
    ListBox1->AddRow({QStringLiteral(" ")});
    ListBox1->SetCell(ListBox1->LastIndex(), 0, name);
    Globals::Yield();
  }
  ShowValues();
}

// ---- energy unit ------------------------------------------------------------------

void ThermodynamicWindow::ShowValues() {
  // Nothing is written without results or while the rows are incomplete. shown_ is set before the
  // rows are added, so a call in between returns here, and the call at the end of ShowResults
  // fills the cells.
  if (!shown_ || ListBox1->RowCount() != thermodynamics::kQuantityCount) return;
  // Read once, so one pass writes all rows in the same unit.
  const bool perMole = Jmol->Value();
  for (int row = 0; row < thermodynamics::kQuantityCount; ++row) {
    const thermodynamics::PropertyRow& r = shown_->rows[static_cast<std::size_t>(row)];
    const double M = shown_->molarMass;
    ListBox1->SetCell(row, 1, thermodynamics::ValueText(r.value, M, perMole));
    ListBox1->SetCell(row, 2, thermodynamics::ValueText(r.excess, M, perMole));
    ListBox1->SetCell(row, 3, thermodynamics::ValueText(r.ideal, M, perMole));
    ListBox1->SetCell(row, 4, thermodynamics::UnitText(static_cast<thermodynamics::Quantity>(row), perMole));
    Globals::Yield();
  }
}

// Each converts the rows shown into its unit when it turns on; the one that
// turns off raises no action.
void ThermodynamicWindow::Jmol_Action() {
  if (Jmol->Value()) ShowValues();
}

void ThermodynamicWindow::kJkg_Action() {
  // ShowValues looks only at Jmol, so per gram depends on Jmol being off once this button is on;
  // the two are a radio pair in GroupBox3.
  if (kJkg->Value()) ShowValues();
}
