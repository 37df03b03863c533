#include "procedures/isochores/IsothermWindow.h"

#include <cmath>

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/isochores/ExportFile.h"
#include "procedures/isochores/IsothermWindowLayout.h"
#include "procedures/isochores/RangeSteps.h"
#include "procedures/isochores/TableStore.h"
#include "procedures/isochores/TableWindow.h"

using isochores::IsothermInputs;

IsothermWindow::IsothermWindow()
    : ProcedureWindow(isochores::kIsothermWindowRecord, isochores::kIsothermWindowControls) {}

void IsothermWindow::AttachHandlers() {
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
  Clear->OnAction([this] { Clear_Action(); });
  interval->OnTextChange([this] { ClearResults(); });
  maximum->OnTextChange([this] { ClearResults(); });
  minimum->OnTextChange([this] { ClearResults(); });
  Export->OnAction([this] { Export_Action(); });
  calculate->OnAction([this] { calculate_Action(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
}

proc::TempUnit IsothermWindow::Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }

proc::VolUnit IsothermWindow::Volume() const { return {cm3mol, kgm3, nullptr, nullptr, nullptr, nullptr}; }

// ---- inputs and resets ---------------------------------------------------------------

void IsothermWindow::ClearResults() { proc::ClearResults({warning, filename2, filename1}, {ListBox1}); }

void IsothermWindow::EmptyRange() {
  minimum->SetText(QString());
  maximum->SetText(QString());
  interval->SetText(QString());
}

void IsothermWindow::ShowRangeTexts() {
  const isochores::RangeTexts& t = Volume().DensityOn() ? isochores::kDensityRange : isochores::kMolarVolumeRange;
  StaticText13->SetText(t.unit);
  StaticText14->SetText(t.unit);
  StaticText15->SetText(t.unit);
  LowerV->SetText(t.lower);
  HigherV->SetText(t.upper);
  IntervalV->SetText(t.interval);
  ListBox1->SetHeading(0, t.heading);
  ListBox1->SetHeading(1, isochores::kPressureHeading);
}

// A change of the temperature (typed, emptied by "clear" or by a unit
// switch) empties the range: the temperature is typed first.
void IsothermWindow::dataEntryT_TextChange() {
  EmptyRange();
  ClearResults();
}

void IsothermWindow::Celsius_Action() { SwitchUnit(Unit(), Celsius); }

void IsothermWindow::Kelvin_Action() { SwitchUnit(Unit(), Kelvin); }

void IsothermWindow::Clear_Action() {
  dataEntryT->SetText(QString());
  EmptyRange();
  ClearResults();
}

void IsothermWindow::kgm3_Action() {
  if (!kgm3->Value()) return;
  ShowRangeTexts();
  EmptyRange();
  ClearResults();
}

void IsothermWindow::cm3mol_Action() {
  if (!cm3mol->Value()) return;
  ShowRangeTexts();
  EmptyRange();
  ClearResults();
}

void IsothermWindow::Event_Activate() {
  ShowRangeTexts();
  Volume().ShowActivationTexts();
  EmptyRange();
  ClearResults();
}

// ---- calculate ------------------------------------------------------------------------

IsothermWindow::Reading IsothermWindow::ReadInputs() const {
  Reading r;
  IsothermInputs& in = r.inputs;
  // No Celsius-zero rule here: the field is never rewritten, and an empty
  // entry in Celsius is 273.15 K.
  const fw::NumberEntry t = isochores::ReadEntry(dataEntryT);
  const fw::NumberEntry lower = isochores::ReadEntry(minimum);
  const fw::NumberEntry upper = isochores::ReadEntry(maximum);
  const fw::NumberEntry step = isochores::ReadEntry(interval);
  in.T = proc::KelvinFromEntry(t.value, Unit().CelsiusOn(), Unit().KelvinOn());
  in.density = Volume().DensityOn();
  in.lower = lower.value;
  in.upper = upper.value;
  in.step = step.value;
  // All four checks, in this order; the last failing one is shown.
  if (t.refused || !(in.T > 0)) r.message = isochores::kTemperatureWarning;
  if (lower.refused || !(in.lower > 0)) r.message = isochores::kLowerLimitWarning;
  if (upper.refused || !(in.lower < in.upper)) r.message = isochores::kUpperLimitWarning;
  if (step.refused || !(in.step > 0)) r.message = isochores::kVolumeIntervalWarning;
  return r;
}

void IsothermWindow::calculate_Action() {
  ListBox1->DeleteAllRows();
  warning->SetText(QString());
  const auto refuse = [this](const QString& message) {
    warning->SetText(message);
    proc::ClearResults({filename1, filename2});
  };
  if (!proc::HasFluidComposition()) return refuse(proc::kNoFluidComposition);

  const Reading r = ReadInputs();
  if (!r.message.isEmpty()) return refuse(r.message);
  const IsothermInputs in = r.inputs;

  const isochores::RangeCount count = isochores::CountRange(in.lower, in.upper, in.step);
  const QString rangeRefused = isochores::RangeRefusal(
      count.verdict, {isochores::kTooManyVolumes, isochores::kVolumeIntervalTooSmall, isochores::kVolumeIntervalWarning});
  if (!rangeRefused.isEmpty()) return refuse(rangeRefused);
  // A density so small that no molar volume a double can hold belongs to it.
  if (!isochores::RangeHasVolumes(in, count.rows)) return refuse(isochores::kLowerLimitWarning);

  const auto [a, b] = proc::PublishedMixture();
  const auto rows = isochores::ComputeIsotherm(in, a, b, count.rows, [this, &in](const isochores::IsothermRow& row) {
    ListBox1->AddRow({fw::NumberToText(in.density ? row.density : row.volume), isochores::PressureCell(row.pressure)});
  });
  // Only a complete table replaces the one kept for the export.
  isochores::StoreIsothermTable(isochores::IsothermColumns(rows), in);
  proc::ClearResults({filename1, filename2});
}

// ---- export file ----------------------------------------------------------------------------

void IsothermWindow::Export_Action() {
  const Reading r = ReadInputs();
  std::optional<isochores::Table> table;
  if (r.message.isEmpty()) table = isochores::CurrentIsothermTable(r.inputs);
  if (!table) return isochores::RefuseExport(filename1, filename2);
  isochores::ExportTable(isochores::DataFileName(r.inputs.T), isochores::IsothermFileLines(r.inputs, *table), filename1,
                         filename2, warning);
}
