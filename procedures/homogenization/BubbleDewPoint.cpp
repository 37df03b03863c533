#include "procedures/homogenization/BubbleDewPoint.h"

#include <QEvent>
#include <cmath>

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/ClearResults.h"
#include "procedures/homogenization/BubbleDewPointLayout.h"
#include "procedures/homogenization/ExplainFirst.h"
#include "procedures/homogenization/FirstApproachResults.h"

using namespace homogenization;

namespace {

// The window's events as the framework is asked about them.
constexpr const char* kEvents[] = {"Activate", "Resizing", "Layout", "CreateControls"};

std::size_t At(Globals::Integer i) { return static_cast<std::size_t>(i); }

QString GasNameOf(Globals::Integer component) {
  return QString::fromStdString(Globals::GasName(Globals::gas[At(component)]));
}

}  // namespace

BubbleDewPoint::BubbleDewPoint() : ProcedureWindow(kBubbleDewPointRecord, kBubbleDewPointControls, kEvents) {}

void BubbleDewPoint::AttachHandlers() {
  RadioButtonTh->OnAction([this] { RadioButtonTh_Action(); });
  dataEntryTh->OnTextChange([this] { dataEntryTh_TextChange(); });
  RadioButtonPh->OnAction([this] { RadioButtonPh_Action(); });
  dataEntryPh->OnTextChange([this] { dataEntryPh_TextChange(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  calculate->OnAction([this] { calculate_Action(); });
  VapourMode->OnAction([this] { VapourMode_Action(); });
  LiquidMode->OnAction([this] { LiquidMode_Action(); });
  FirstApproach->OnAction([this] { FirstApproach_Action(); });
  dataEntry2->OnTextChange([this] { dataEntry2_TextChange(); });
  ListBoxPhaseX->OnCellClick([this](int r, int c, int x, int y) { return ListBoxPhaseX_CellClick(r, c, x, y); });
  ListBoxPhaseX->OnCellTextChange([this](int r, int c) { ListBoxPhaseX_CellTextChange(r, c); });
  ListBoxPhaseY->OnCellClick([this](int r, int c, int x, int y) { return ListBoxPhaseY_CellClick(r, c, x, y); });
  ListBoxPhaseY->OnCellTextChange([this](int r, int c) { ListBoxPhaseY_CellTextChange(r, c); });
  Explanations->OnAction([this] { Explanations_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  ScrollBar1->OnValueChanged([this] { ScrollBar1_ValueChanged(); });
}

proc::TempUnit BubbleDewPoint::Unit() const {
  return {Kelvin, Celsius, StaticText3, dataEntryTh, proc::TempUnitTexts{.celsius = proc::kCelsiusDegreeText}};
}

// ---- resets -------------------------------------------------------------------

void BubbleDewPoint::ClearResults() {
  Answer->SetText(QString());
  PhaseX1->SetText(kPhaseX);
  proc::ClearResults({}, {ListBoxVmX, ListBoxDX, ListBoxPhaseX1, ListBoxPhaseX2});
  PhaseY1->SetText(kPhaseY);
  proc::ClearResults({}, {ListBoxVmY, ListBoxDY, ListBoxPhaseY1, ListBoxPhaseY2});
  Iterations->SetText(QString());
}

void BubbleDewPoint::ClearFirstApproach() {
  dataEntry2->SetText(QString());
  proc::ClearResults({}, {ListBoxPhaseX, ListBoxPhaseY});
}

// ---- parameter, unit and mode -----------------------------------------------------

void BubbleDewPoint::RadioButtonTh_Action() {
  if (!RadioButtonTh->Value()) return;
  // The two entry changes empty `warning`, the First Approach and the results.
  dataEntryPh->SetText(kNotInUse);
  dataEntryTh->SetText(QString());
  Homogen->SetText(kPressureLabel);
  Dimension->SetText(kMPa);
  Homogen2->SetText(kPressureLabel);
  Dimension2->SetText(kMPa);
}

void BubbleDewPoint::RadioButtonPh_Action() {
  if (!RadioButtonPh->Value()) return;
  dataEntryTh->SetText(kNotInUse);
  dataEntryPh->SetText(QString());
  Homogen->SetText(kTemperatureLabel);
  Homogen2->SetText(kTemperatureLabel);
  Dimension->SetText(Unit().UnitText());
  Dimension2->SetText(Unit().UnitText());
}

void BubbleDewPoint::dataEntryTh_TextChange() {
  warning->SetText(QString());
  // After a First Approach that read an empty Celsius entry as 0 degrees,
  // the estimate belongs to that reading and goes with it.
  if (Globals::solve == 1) dataEntry2->SetText(QString());
  proc::ClearResults({}, {ListBoxPhaseX, ListBoxPhaseY});
  ClearResults();
}

void BubbleDewPoint::dataEntryPh_TextChange() {
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::UnitChosen(const fw::RadioButton* sender) {
  // Relabels the temperature entry and empties it (never converted).
  if (!Unit().Switch(sender)) return;
  if (RadioButtonPh->Value()) {
    Dimension->SetText(Unit().UnitText());
    Dimension2->SetText(Unit().UnitText());
  }
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::Celsius_Action() { UnitChosen(Celsius); }

void BubbleDewPoint::Kelvin_Action() { UnitChosen(Kelvin); }

void BubbleDewPoint::ChooseMode(fw::Canvas* own, fw::Canvas* partner, const QString& caption) {
  own->SetVisible(true);
  partner->SetVisible(false);
  GroupBox5->SetCaption(caption);
  warning->SetText(QString());
  ClearFirstApproach();
  ClearResults();
}

// A mode button raises its action only when it turns on; the partner's
// sketch is hidden by the partner's own "on" step or by "clear".
void BubbleDewPoint::VapourMode_Action() {
  if (VapourMode->Value()) ChooseMode(CanvasVapour, CanvasLiquid, kDewPointCaption);
}

void BubbleDewPoint::LiquidMode_Action() {
  if (LiquidMode->Value()) ChooseMode(CanvasLiquid, CanvasVapour, kBubblePointCaption);
}

// ---- buttons and window events ------------------------------------------------------

void BubbleDewPoint::Explanations_Action() { fw::ImplicitInstance<ExplainFirst>::Get()->Show(); }

void BubbleDewPoint::Clear_Action() {
  dataEntryTh->SetText(QString());
  dataEntryPh->SetText(QString());
  warning->SetText(QString());
  LiquidMode->SetValue(false);
  VapourMode->SetValue(false);
  CanvasLiquid->SetVisible(false);
  CanvasVapour->SetVisible(false);
  GroupBox5->SetCaption(kFirstApproachCaption);
  ClearFirstApproach();
  ClearResults();
}

bool BubbleDewPoint::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && calculating_) activatedWhileCalculating_ = true;
  return ProcedureWindow::event(e);
}

void BubbleDewPoint::Event_Activate() {
  if (activatedWhileCalculating_) {
    // The user came back while the final calculation ran: it has shown the
    // results of the inputs on screen, which are still those of this visit.
    activatedWhileCalculating_ = false;
    return;
  }
  Globals::solve = 0;
  fw::ImplicitInstance<ExplainFirst>::CloseIfOpen();
  MolarVolume->SetText(kMolarVolumeRow);
  Density->SetText(kDensityRow);
  if (RadioButtonTh->Value()) dataEntryPh->SetText(kNotInUse);
  if (RadioButtonPh->Value()) dataEntryTh->SetText(kNotInUse);
  warning->SetText(QString());
  GroupBox5->SetCaption(kFirstApproachCaption);
  ClearFirstApproach();
  ClearResults();
}

void BubbleDewPoint::Event_Resizing() { Panel().Resize(Height()); }

void BubbleDewPoint::ScrollBar1_ValueChanged() { Panel().Scroll(); }

// ---- first approach -------------------------------------------------------------------

void BubbleDewPoint::FirstApproach_Action() {
  // An empty fluid (after "clear" in the fluid window) has no first approach.
  if (!CheckComposition(warning)) {
    ClearFirstApproach();
    ClearResults();
    return;
  }
  const bool celsius = Unit().CelsiusOn();
  bool failed = !LiquidMode->Value() && !VapourMode->Value();
  const Mode mode = VapourMode->Value() ? Mode::DewPoint : Mode::BubblePoint;
  const std::vector<double> z = Globals::composition;
  FirstApproachValues fa;

  if (RadioButtonTh->Value()) {
    Globals::solve = 0;
    // A numeral too large for a double is no temperature (not 0 °C either).
    const fw::LeadingNumber entry = fw::ReadLeadingNumber(dataEntryTh->Text().toStdString());
    const double T = proc::KelvinFromEntry(entry.value, celsius, !celsius);
    if (entry.overflow || !(T > 0) || !std::isfinite(T)) {
      failed = true;
    } else {
      Globals::Homogenization_Temperature = T;
      fa = ComputeFirstApproach(Globals::number, z, mode, Given::Temperature, T);
      if (!fa.finite) failed = true;  // an absurd temperature: nothing to show
      if (!failed) dataEntry2->SetText(fw::NumberToText(fa.P));
      // The rewrite runs the temperature edit while `solve` is still 0, so
      // the estimate just written stays.
      if (proc::CelsiusZeroRuleApplies(T, celsius)) {
        dataEntryTh->SetText(kCelsiusZero);
        Globals::solve = 1;
      }
    }
  } else {
    const fw::LeadingNumber entry = fw::ReadLeadingNumber(dataEntryPh->Text().toStdString());
    const double P = entry.value;
    if (entry.overflow || !(P > 0) || !std::isfinite(P)) {
      failed = true;
    } else {
      fa = ComputeFirstApproach(Globals::number, z, mode, Given::Pressure, P);
      if (!fa.finite) failed = true;
      if (!failed) dataEntry2->SetText(fw::NumberToText(celsius ? kFirstTemperature - proc::kCelsiusOffset
                                                                : kFirstTemperature));
      Globals::Homogenization_Pressure = P;
    }
  }

  if (failed) {
    ClearFirstApproach();
    warning->SetText(kInputWarning);
    ClearResults();
    return;
  }

  warning->SetText(QString());
  Globals::K_liq_vap = fa.K;
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    Globals::xgas[At(i)] = fa.x[At(i)];
    Globals::ygas[At(i)] = fa.y[At(i)];
  }
  RecordFirstApproachFluid();
  unreadableX_.clear();
  unreadableY_.clear();

  ListBoxPhaseX->DeleteAllRows();
  ListBoxPhaseY->DeleteAllRows();
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    ListBoxPhaseX->AddRow({GasNameOf(i), fw::NumberToText(fa.x[At(i)])});
    ListBoxPhaseY->AddRow({GasNameOf(i), fw::NumberToText(fa.y[At(i)])});
    Globals::Yield();
  }
  if (!fa.normalised) warning->SetText(kZeroSumWarning);
  ClearResults();
}

void BubbleDewPoint::dataEntry2_TextChange() { ClearResults(); }

// A click anywhere in a row opens that row's fraction; the gas name is never
// editable.
bool BubbleDewPoint::ListBoxPhaseX_CellClick(int row, int, int, int) {
  ListBoxPhaseX->EditCell(row, 1);
  return false;
}

bool BubbleDewPoint::ListBoxPhaseY_CellClick(int row, int, int, int) {
  ListBoxPhaseY->EditCell(row, 1);
  return false;
}

void BubbleDewPoint::ListBoxPhaseX_CellTextChange(int row, int) { FractionEdited(ListBoxPhaseX, row, true); }

void BubbleDewPoint::ListBoxPhaseY_CellTextChange(int row, int) { FractionEdited(ListBoxPhaseY, row, false); }

void BubbleDewPoint::FractionEdited(fw::Listbox* list, int row, bool phaseX) {
  const QString name = list->Cell(row, 0);
  for (Globals::Integer slot = 0; slot <= 10; ++slot) {
    if (name != QString::fromStdString(Globals::GasName(slot))) continue;
    // The fraction is stored as typed, without a range test; only a numeral
    // too large for a double is not taken for 0.
    const fw::LeadingNumber v = fw::ReadLeadingNumber(list->Cell(row, 1).toStdString());
    for (Globals::Integer j = 0; j <= Globals::number; ++j) {
      if (Globals::gas[At(j)] != slot) continue;
      std::set<int>& unreadable = phaseX ? unreadableX_ : unreadableY_;
      if (v.overflow) {
        unreadable.insert(static_cast<int>(j));
        continue;
      }
      unreadable.erase(static_cast<int>(j));
      (phaseX ? Globals::xgas : Globals::ygas)[At(j)] = v.value;
    }
    break;
  }
  ClearResults();
}

// ---- final calculation --------------------------------------------------------------

void BubbleDewPoint::FailCalculation(const QString& message) {
  proc::ClearResults({}, {ListBoxVmX, ListBoxDX, ListBoxPhaseX1, ListBoxPhaseX2, ListBoxVmY, ListBoxDY,
                          ListBoxPhaseY1, ListBoxPhaseY2});
  Iterations->SetText(message);
  PhaseX1->SetText(kPhaseX);
  PhaseY1->SetText(kPhaseY);
}

void BubbleDewPoint::calculate_Action() { FailCalculation(kNoSolution); }
