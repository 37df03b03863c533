/*
 * Runs the isotherm window from the typed entries to the stored table. One reading of the fields
 * serves both "calculate" and the export, so both apply the same checks and the same conversion to
 * kelvin. "calculate" then counts the rows, computes them while the list fills, and stores the
 * columns together with the inputs they came from. The export asks the store for a table by the
 * inputs as they stand now, and has no file to offer without one. Resets run from the general to
 * the particular: a new temperature or volume unit empties the range and the results.
 */
#include "procedures/isochores/IsothermWindow.h"

#include <cmath>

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
    : TableWindow(isochores::kIsothermWindowRecord, isochores::kIsothermWindowControls) {}

// Connects only what this window adds, the temperature entry and its unit pair; the volume unit
// and "clear" reach it through the overrides SwitchVolume and Clear_Action.
void IsothermWindow::AttachOwnHandlers() {
  Celsius->OnAction([this] { SwitchUnit(Unit(), Celsius); });
  Kelvin->OnAction([this] { SwitchUnit(Unit(), Kelvin); });
  dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
}

proc::TempUnit IsothermWindow::Unit() const { return {Kelvin, Celsius, Label1, dataEntryT}; }

// Hands over the button pair alone, with null for the rest, because the captions and unit labels
// here belong to three range fields and are set by ShowRangeTexts.
proc::VolUnit IsothermWindow::Volume() const { return {cm3mol, kgm3, nullptr, nullptr, nullptr, nullptr}; }

// ---- inputs and resets ---------------------------------------------------------------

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
  // Only the first heading follows the unit; the second column holds the pressure in both cases.
  ListBox1->SetHeading(0, t.heading);
  ListBox1->SetHeading(1, isochores::kPressureHeading);
}

// A change of the temperature (typed, emptied by "clear" or by a unit
// switch) empties the range: the temperature is typed first.
void IsothermWindow::dataEntryT_TextChange() {
  EmptyRange();
  ClearResults();
}

void IsothermWindow::Clear_Action() {
  // The range and the results are also emptied explicitly below, so "clear" does not depend on the
  // text change handler having run.
  dataEntryT->SetText(QString());
  EmptyRange();
  ClearResults();
}

void IsothermWindow::SwitchVolume(const fw::RadioButton* sender) {
  // The button that is off returns here, so only the one now on resets the range. Limits typed as
  // molar volumes would otherwise be read as densities.
  if (!sender->Value()) return;
  ShowRangeTexts();
  EmptyRange();
  ClearResults();
}

void IsothermWindow::Event_Activate() {
  // The texts are set from the unit that is on at each activation, which replaces the captions of
  // the layout. The range and the results start empty, while this method leaves the temperature
  // entry alone.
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
  // The negated comparisons here and below also refuse a NaN, which a plain "<= 0" would let
  // through.
  if (lower.refused || !(in.lower > 0)) r.message = isochores::kLowerLimitWarning;
  // Equal limits are refused as well: 30 to 30 gives this message. With a lower limit of 0 and a
  // step of 0, the message of the step replaces that of the lower limit.
  if (upper.refused || !(in.lower < in.upper)) r.message = isochores::kUpperLimitWarning;
  if (step.refused || !(in.step > 0)) r.message = isochores::kVolumeIntervalWarning;
  return r;
}

QString IsothermWindow::FillTable() {
  const Reading r = ReadInputs();
  if (!r.message.isEmpty()) return r.message;
  const IsothermInputs in = r.inputs;

  // The count comes before any row is computed, so a refused range leaves the list and the stored
  // table as they were.
  const isochores::RangeCount count = isochores::CountRange(in.lower, in.upper, in.step);
  const QString rangeRefused = isochores::RangeRefusal(
      count.verdict, {isochores::kTooManyVolumes, isochores::kVolumeIntervalTooSmall, isochores::kVolumeIntervalWarning});
  if (!rangeRefused.isEmpty()) return rangeRefused;
  // A density so small that no molar volume a double can hold belongs to it.
  if (!isochores::RangeHasVolumes(in, count.rows)) return isochores::kLowerLimitWarning;

  const auto [a, b] = proc::PublishedMixture();
  // ComputeIsotherm yields after each row, so the list grows during the calculation. The rows
  // depend on the local copy `in`, not on the fields, and the callback may capture it by reference
  // because it is used only during this call.
  const auto rows = isochores::ComputeIsotherm(in, a, b, count.rows, [this, &in](const isochores::IsothermRow& row) {
    // The first cell is the range value itself in the unit that was typed, not one converted there
    // and back. The other quantity goes only into the stored columns.
    ListBox1->AddRow({fw::NumberToText(in.density ? row.density : row.volume), isochores::PressureCell(row.pressure)});
  });
  // Only a complete table replaces the one kept for the export.
  isochores::StoreIsothermTable(isochores::IsothermColumns(rows), in);
  return QString();
}

// ---- export file ----------------------------------------------------------------------------

std::optional<isochores::TableFile> IsothermWindow::CurrentFile() const {
  const Reading r = ReadInputs();
  if (!r.message.isEmpty()) return std::nullopt;
  // The inputs are read afresh, so a changed entry is looked up under its new value and not under
  // the one last calculated.
  const std::optional<isochores::Table> table = isochores::CurrentIsothermTable(r.inputs);
  if (!table) return std::nullopt;
  // The name is built from the temperature in kelvin, also when Celsius is on: an entry of 25 is
  // passed as 298.15.
  return isochores::TableFile{isochores::DataFileName(r.inputs.T), isochores::IsothermFileLines(r.inputs, *table)};
}
