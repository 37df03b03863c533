#include "procedures/isochores/IsochoreWindow.h"

#include <QEvent>
#include <cmath>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/TempUnit.h"
#include "procedures/isochores/ExplainQtz.h"
#include "procedures/isochores/ExportFile.h"
#include "procedures/isochores/IsochoreWindowLayout.h"
#include "procedures/isochores/RangeSteps.h"
#include "procedures/isochores/TableStore.h"
#include "procedures/isochores/TableWindow.h"

using isochores::IsochoreInputs;

namespace {

// The starting pressure as the window wrote it, "<number> MPa".
fw::NumberEntry ReadStartingPressure(const fw::Label* label) {
  QString text = label->Text().trimmed();
  if (text.endsWith(QStringLiteral(" MPa"))) text.chop(4);
  return fw::ReadNumber(text);
}

}  // namespace

IsochoreWindow::IsochoreWindow()
    : TableWindow(isochores::kIsochoreWindowRecord, isochores::kIsochoreWindowControls) {}

void IsochoreWindow::AttachOwnHandlers() {
  RadioButtonYes->OnAction([this] { SwitchQuartz(RadioButtonYes, isochores::kTstartOnColour); });
  RadioButtonNo->OnAction([this] { SwitchQuartz(RadioButtonNo, isochores::kTstartOffColour); });
  ExplanationV->OnAction([this] { ExplanationV_Action(); });
  Tstart->OnTextChange([this] { Tstart_TextChange(); });
  dataEntryV->OnTextChange([this] { dataEntryV_TextChange(); });
}

bool IsochoreWindow::event(QEvent* e) {
  // The first field of the Tab chain is the starting temperature of the
  // correction, but the volume is typed first (typing it empties the rest):
  // a new window opens with the focus there.
  if (e->type() == QEvent::Show && !shown_) {
    shown_ = true;
    const bool result = TableWindow::event(e);
    dataEntryV->setFocus(Qt::OtherFocusReason);
    return result;
  }
  return TableWindow::event(e);
}

proc::VolUnit IsochoreWindow::Volume() const { return {cm3mol, kgm3, dataEntryV, MolarVolume, Label1, Density}; }

// ---- inputs, hints and resets ------------------------------------------------------

void IsochoreWindow::SwitchQuartz(const fw::RadioButton* sender, std::uint32_t tstartColour) {
  if (!sender->Value()) return;
  Tstart->SetText(QString());
  Tstart->SetBackgroundColor(tstartColour);
  Pstart->SetText(QString());
  ClearResults();
}

void IsochoreWindow::ExplanationV_Action() { fw::ImplicitInstance<ExplainQtz>::Get()->Show(); }

QString IsochoreWindow::StartingPressureText() const {
  // No fluid, no pressure: nothing is shown rather than the pressure of a
  // mixture that is not there.
  if (!proc::HasFluidComposition()) return QString();
  const auto [a, b] = proc::PublishedMixture();
  const double v = Volume().ReadMolarVolume();
  // A starting temperature that is no number has no pressure to show.
  if (fw::EntryRefused(Tstart->Text())) return QString();
  const double T = fw::TextToNumber(Tstart->Text()) + proc::kCelsiusOffset;
  const double P = Globals::Pressure(a, b, T, v);
  if (!std::isfinite(P)) return QString();
  return fw::NumberToText(P) + QStringLiteral(" MPa");
}

void IsochoreWindow::Tstart_TextChange() {
  Pstart->SetText(StartingPressureText());
  // The starting state belongs to the table: the list and the file labels
  // go, the message stays.
  proc::ClearResults({filename1, filename2}, {ListBox1});
}

void IsochoreWindow::dataEntryV_TextChange() {
  Volume().ShowHint();
  // The volume comes first: the range and the starting temperature are
  // typed after it.
  Tstart->SetText(QString());
  Pstart->SetText(QString());
  minimum->SetText(QString());
  maximum->SetText(QString());
  interval->SetText(QString());
  ClearResults();
}

void IsochoreWindow::SwitchVolume(const fw::RadioButton* sender) { SwitchUnit(Volume(), sender); }

void IsochoreWindow::Clear_Action() {
  dataEntryV->SetText(QString());  // its handler writes the bare hint of the unit
  minimum->SetText(QString());
  maximum->SetText(QString());
  interval->SetText(QString());
  Tstart->SetText(QString());
  Pstart->SetText(QString());
  ClearResults();
  RadioButtonNo->SetValue(true);  // greys Tstart when " yes" was on
  RadioButtonYes->SetValue(false);
}

void IsochoreWindow::Event_Activate() {
  Volume().ShowActivationTexts();
  ListBox1->SetHeading(0, isochores::kTemperatureHeading);
  ListBox1->SetHeading(1, isochores::kPressureHeading);
  Tstart->SetText(QString());
  Pstart->SetText(QString());
  ClearResults();
  RadioButtonNo->SetValue(true);
  RadioButtonYes->SetValue(false);
}

// ---- calculate --------------------------------------------------------------------------

IsochoreWindow::Reading IsochoreWindow::ReadInputs() const {
  Reading r;
  IsochoreInputs& in = r.inputs;
  const fw::NumberEntry v = isochores::ReadEntry(dataEntryV);
  const fw::NumberEntry lower = isochores::ReadEntry(minimum);
  const fw::NumberEntry upper = isochores::ReadEntry(maximum);
  const fw::NumberEntry step = isochores::ReadEntry(interval);
  in.Vm = proc::MolarVolumeFromEntry(v.value, Volume().DensityOn());
  in.TminK = lower.value + proc::kCelsiusOffset;
  in.TmaxK = upper.value + proc::kCelsiusOffset;
  in.dT = step.value;
  in.corrected = RadioButtonYes->Value();
  if (in.corrected) {
    in.TstartK = fw::TextToNumber(Tstart->Text()) + proc::kCelsiusOffset;
    in.Pstart = ReadStartingPressure(Pstart).value;
  }
  // All four checks, in this order; the last failing one is shown. A density
  // too small for its molar volume to be a double is no volume either.
  if (v.refused || !(in.Vm > 0) || !std::isfinite(in.Vm)) r.message = isochores::kVolumeWarning;
  if (lower.refused || !(in.TminK > 0)) r.message = isochores::kLowerLimitWarning;
  if (upper.refused || !(in.TminK < in.TmaxK)) r.message = isochores::kUpperLimitWarning;
  if (step.refused || !(in.dT > 0)) r.message = isochores::kTemperatureIntervalWarning;
  return r;
}

QString IsochoreWindow::CheckStart(const IsochoreInputs& in, double* Q0) const {
  // The starting state is refused rather than read as 0 degrees Celsius and
  // 0 MPa: an empty or non-numeric Tstart, and a Pstart that shows no
  // pressure (none typed, or a molar volume at or below b).
  const fw::NumberEntry ts = isochores::ReadEntry(Tstart);
  if (!ts.numeral || ts.refused || !(in.TstartK > 0))
    return isochores::kStartTemperatureWarning;
  if (!ReadStartingPressure(Pstart).numeral || in.Pstart == 0 || !std::isfinite(in.Pstart))
    return isochores::kStartPressureWarning;
  const std::optional<double> q = isochores::StartingQuartzVolume(in.TstartK, in.Pstart);
  if (!q) return isochores::kStartQuartzWarning;
  *Q0 = *q;
  return QString();
}

QString IsochoreWindow::FillTable() {
  const Reading r = ReadInputs();
  if (!r.message.isEmpty()) return r.message;
  const IsochoreInputs in = r.inputs;
  double Q0 = 0;
  if (in.corrected) {
    const QString message = CheckStart(in, &Q0);
    if (!message.isEmpty()) return message;
  }

  const isochores::RangeCount count = isochores::CountRange(in.TminK, in.TmaxK, in.dT);
  const QString rangeRefused = isochores::RangeRefusal(count.verdict, {isochores::kTooManyTemperatures,
                                                                       isochores::kTemperatureIntervalTooSmall,
                                                                       isochores::kTemperatureIntervalWarning});
  if (!rangeRefused.isEmpty()) return rangeRefused;

  const auto [a, b] = proc::PublishedMixture();
  const auto rows = isochores::ComputeIsochore(in, a, b, count.rows, Q0, [this](const isochores::IsochoreRow& row) {
    ListBox1->AddRow({fw::NumberToText(row.celsius), isochores::PressureCell(row.pressure)});
  });
  // Only a complete table replaces the one kept for the export.
  isochores::StoreIsochoreTable(isochores::IsochoreColumns(rows), in);
  return QString();
}

// ---- export file ----------------------------------------------------------------------------

std::optional<isochores::TableFile> IsochoreWindow::CurrentFile() const {
  const Reading r = ReadInputs();
  if (!r.message.isEmpty()) return std::nullopt;
  const std::optional<isochores::Table> table = isochores::CurrentIsochoreTable(r.inputs);
  if (!table) return std::nullopt;
  return isochores::TableFile{isochores::DataFileName(r.inputs.Vm), isochores::IsochoreFileLines(r.inputs, *table)};
}
