#include "procedures/stability/SpinodalWindow.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/StabilitySpinodalResults.h"
#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "framework/Listbox.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/RootPicker.h"
#include "procedures/stability/ExplainSpin.h"
#include "procedures/stability/SpinodalWindowLayout.h"

using namespace stability;

SpinodalWindow::SpinodalWindow() : ProcedureWindow(kSpinodalWindowRecord, kSpinodalWindowControls) {}

void SpinodalWindow::AttachHandlers() {
  dataEntry->OnTextChange([this] { dataEntry_TextChange(); });
  calculate->OnAction([this] { calculate_Action(); });
  Clear->OnAction([this] { Clear_Action(); });
  PushButton1->OnAction([this] { PushButton1_Action(); });
  Celsius->OnAction([this] { Celsius_Action(); });
  Kelvin->OnAction([this] { Kelvin_Action(); });
  kgm3->OnAction([this] { kgm3_Action(); });
  cm3mol->OnAction([this] { cm3mol_Action(); });
  Analysis->OnAction([this] { Analysis_Action(); });
}

// The pair only chooses how the temperature is shown; there is no
// temperature entry.
proc::TempUnit SpinodalWindow::Unit() const { return {Kelvin, Celsius, StaticText8, nullptr}; }

proc::VolUnit SpinodalWindow::Volume() const { return {cm3mol, kgm3, dataEntry, MolarVolume, StaticText6, Label1}; }

// ---- resets ---------------------------------------------------------------------

void SpinodalWindow::ClearResults() {
  shown_.Clear();
  proc::ClearResults({ResultP, ResultIter, warning}, {Listbox1, ListBox2});
}

void SpinodalWindow::dataEntry_TextChange() {
  Volume().ShowHint();
  ClearResults();
}

void SpinodalWindow::Clear_Action() {
  Volume().ShowUnitTexts();
  dataEntry->SetText(QString());  // its handler writes the bare hint and resets
  ClearResults();
}

void SpinodalWindow::kgm3_Action() { SwitchUnit(Volume(), kgm3); }

void SpinodalWindow::cm3mol_Action() { SwitchUnit(Volume(), cm3mol); }

void SpinodalWindow::PushButton1_Action() { fw::ImplicitInstance<ExplainSpin>::Get()->Show(); }

void SpinodalWindow::Event_Activate() {
  ClearResults();
  Listbox1->SetHeading(0, kTemperatureHeading);
  Listbox1->SetHeading(1, kDeterminantHeading);
  Volume().ShowUnitTexts();
  Volume().ShowActivationTexts();
  fw::ImplicitInstance<ExplainSpin>::CloseIfOpen();
}

// ---- unit of the temperature ------------------------------------------------------

// Nothing is recalculated and nothing is reset. Only a spinodal of this
// window's last "calculate" that still stands is shown again: a stored
// temperature of another molar volume, of another window or of a failed
// solve is no spinodal of the entry, and a failure text stays.
void SpinodalWindow::ShowHeldTemperature(const fw::RadioButton* sender) {
  if (!Unit().Switch(sender)) return;
  // An entry that reads no volume above 0 has no spinodal, and nothing is
  // held here: a spinodal is held only for the entry it was computed from,
  // which read a volume above b (a density above 0), and every change of
  // the entry or of its unit forgets it.
  if (!(fw::TextToNumber(dataEntry->Text()) > 0)) {
    shown_.ShowMessage(kPutANumber);
    return;
  }
  shown_.ShowAgain(sender == Celsius);
}

void SpinodalWindow::Celsius_Action() { ShowHeldTemperature(Celsius); }

void SpinodalWindow::Kelvin_Action() { ShowHeldTemperature(Kelvin); }

// ---- the calculations ----------------------------------------------------------------

void SpinodalWindow::Refuse(const QString& resultText, const QString& warningText) {
  shown_.ShowMessage(resultText);
  ResultP->SetText(QString());
  ResultIter->SetText(QString());
  warning->SetText(warningText);
}

double SpinodalWindow::AcceptedMolarVolume() {
  warning->SetText(QString());
  // An empty fluid (after "clear" in the fluid window) has no spinodal.
  if (!proc::HasFluidComposition()) {
    Refuse(QString(), proc::kNoFluidComposition);
    return 0;
  }
  // A text that is not wholly one number reads 0, a denormal density gives an
  // infinite molar volume: neither is a volume.
  const double V = Volume().ReadMolarVolume();
  if (proc::AnyEntryRefused({dataEntry}) || !(V > 0) || !std::isfinite(V)) {
    Refuse(kPutANumber, QString());
    return 0;
  }
  // At or below b the equation has no states: a solve there would report
  // a temperature with the neutral pressure 0.
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  if (!(V > b)) {
    Refuse(QString(), proc::VolumeBelowBWarning(b));
    return 0;
  }
  return V;
}

void SpinodalWindow::calculate_Action() {
  const double V = AcceptedMolarVolume();
  if (V == 0) return;

  const Globals::SpinodalResult r = Globals::SpinodalAt(Globals::number, Globals::composition, V);
  // A failed solve stores 0 K, never a temperature it has rejected.
  Globals::TempKelvin = r.T;
  Globals::TempCelsius = r.T - proc::kCelsiusOffset;
  if (!r.found) {
    Refuse(kNoSpinodal, QString());
    return;
  }
  // This unit text has the degree sign; the switch writes the ring above.
  if (Kelvin->Value()) StaticText8->SetText(proc::kKelvinText);
  if (Celsius->Value()) StaticText8->SetText(proc::kCelsiusDegreeText);
  shown_.Show(r.T, Celsius->Value());
  // A pressure not known to its seventh digit is not shown (nor kept).
  Globals::PresMPa = r.P;
  ResultP->SetText(r.pressureTold ? proc::ResultText(Globals::PresMPa) : QString());
  ResultIter->SetText(fw::NumberToText(r.iterations));
}

void SpinodalWindow::Analysis_Action() {
  Listbox1->DeleteAllRows();
  ListBox2->DeleteAllRows();
  const double V = AcceptedMolarVolume();
  if (V == 0 && !proc::HasFluidComposition()) return;  // no components to list
  if (V > 0) {
    Listbox1->SetHeading(1, kReducedDeterminantHeading);
    for (const Globals::DeterminantRow& row : Globals::SpinodalCheckTable(Globals::number, Globals::composition, V))
      Listbox1->AddRow({fw::NumberToText(row.T), proc::ResultText(row.det)});
  }
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ListBox2->AddRow({QString::fromStdString(Globals::GasName(Globals::gas[k])),
                      proc::ResultText(Globals::composition[k])});
    Globals::Yield();
  }
}
