#include "procedures/thermodynamics/ThermodynamicWindow.h"

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/VolUnit.h"
#include "procedures/thermodynamics/ThermodynamicWindowLayout.h"

ThermodynamicWindow::ThermodynamicWindow()
    : ProcedureWindow(thermodynamics::kThermodynamicWindowRecord, thermodynamics::kThermodynamicWindowControls) {}

ThermodynamicWindow* OpenThermodynamicWindow() { return fw::ImplicitInstance<ThermodynamicWindow>::Get(); }

void ThermodynamicWindow::AttachHandlers() {
  Choice0->OnAction([this] { Choice0_Action(); });
  Choice1->OnAction([this] { Choice1_Action(); });
  Choice2->OnAction([this] { Choice2_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  calculate->OnAction([this] { calculate_Action(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  dataEntryP->OnTextChange([this] { dataEntryP_TextChange(); });
  Jmol->OnAction([this] { Jmol_Action(); });
  kJkg->OnAction([this] { kJkg_Action(); });
}

proc::TempUnit ThermodynamicWindow::Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }

proc::TPRootControls ThermodynamicWindow::RootControls() const {
  return {dataEntryT, dataEntryP, Unit(), {Choice0, Choice1, Choice2}, warning, Slope, Result, DensityResult,
          ListBox1};
}

// ---- resets -------------------------------------------------------------------

void ThermodynamicWindow::ClearResults() {
  roots_.Clear(RootControls());
  shown_.reset();
}

// A change of the temperature or pressure field: the results go, and so do
// the roots, the window's own and the shared ones.
void ThermodynamicWindow::InputReset() {
  ClearResults();
  proc::ResetSharedRoots();
}

void ThermodynamicWindow::dataEntryT_TextChange() { InputReset(); }

void ThermodynamicWindow::dataEntryP_TextChange() { InputReset(); }

void ThermodynamicWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  dataEntryP->SetText(QString());
  ClearResults();
}

void ThermodynamicWindow::Celsius_Action() { SwitchUnit(Unit(), Celsius); }

void ThermodynamicWindow::Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

void ThermodynamicWindow::Event_Activate() {
  Label4->SetText(proc::kMolarVolumeUnitCaption);
  Label01->SetText(proc::kDensityUnitCaption);
  ClearResults();
  ListBox1->SetHeading(0, QStringLiteral("quantity"));
  ListBox1->SetHeading(1, QStringLiteral("value"));
  ListBox1->SetHeading(2, QStringLiteral("excess"));
  ListBox1->SetHeading(3, QStringLiteral("ideal mix*"));
  ListBox1->SetHeading(4, QStringLiteral("unit"));
}

// ---- calculate and the root choice --------------------------------------------------

void ThermodynamicWindow::calculate_Action() {
  shown_.reset();
  roots_.Calculate(RootControls());
}

void ThermodynamicWindow::ChooseRoot(int n) {
  shown_.reset();
  const std::optional<proc::StableRoot> root = roots_.Choose(RootControls(), n);
  if (!root) return;
  shown_ = thermodynamics::ComputeThermoResults(root->T, root->P, root->V);
  if (!shown_) return;  // no per-gram divisor: the list stays empty
  for (const QString& name : thermodynamics::kQuantityNames) {
    ListBox1->AddRow({QStringLiteral(" ")});
    ListBox1->SetCell(ListBox1->LastIndex(), 0, name);
    Globals::Yield();
  }
  ShowValues();
}

// ---- energy unit ------------------------------------------------------------------

void ThermodynamicWindow::ShowValues() {
  if (!shown_ || ListBox1->RowCount() != thermodynamics::kQuantityCount) return;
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
  if (kJkg->Value()) ShowValues();
}
