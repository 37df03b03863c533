#pragma once
// The spinodal window: the user types a molar volume (or a density) and
// reads the spinodal temperature and pressure of the published mixture
// there, with the number of iterations of the solver ("calculate"), or a
// table of the reduced spinodal determinant over 501 temperatures beside
// the list of the components ("check"). "explain" opens ExplainSpin.
//
// Data flow: entry (molar volume, or density turned into one) -> checks
// (fluid, number, above b) -> SpinodalAt / SpinodalCheckTable
// (engine/StabilitySpinodalResults.h) -> the result labels and the stored TempKelvin,
// TempCelsius and PresMPa. The temperature unit only chooses how the
// temperature is shown; its switch shows the spinodal temperature of this
// window's last "calculate" again while it stands (held by the window: the
// shared TempKelvin is also written by other windows).
//
// Every input change, volume-unit switch, "clear" and activation empties
// the results; an activation that arrives while a calculation runs (the
// user came back meanwhile) is dropped by the window layer, so that
// calculation's results stay.
//
// Its one instance: fw::ImplicitInstance<SpinodalWindow>::Get(); the fluid
// window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/ShownTemperature.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"

class SpinodalWindow : public proc::ProcedureWindow {
 public:
  SpinodalWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::TextField, dataEntry);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, StaticText6);
  FW_CONTROL(fw::Label, StaticText9);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::PushButton, PushButton1);
  FW_CONTROL(fw::Label, ResultT);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, StaticText8);
  FW_CONTROL(fw::Label, ResultP);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, StaticText5);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::GroupBox, GroupBox1);
  FW_CONTROL(fw::PushButton, Analysis);
  FW_CONTROL(fw::Listbox, Listbox1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, iterations);
  FW_CONTROL(fw::Label, ResultIter);
  FW_CONTROL(fw::Listbox, ListBox2);
  FW_CONTROL(fw::Label, warning);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void dataEntry_TextChange();
  void calculate_Action();
  void Clear_Action();
  void PushButton1_Action();
  void Celsius_Action();
  void Kelvin_Action();
  void kgm3_Action();
  void cm3mol_Action();
  void Analysis_Action();

  // Both lists' rows, the three result labels and the refusal, and the
  // held temperature. Units, unit labels and the engine's stored
  // temperature stay.
  void ClearResults() override;
  // The temperature switch: the held spinodal temperature in the unit now on.
  void ShowHeldTemperature(const fw::RadioButton* sender);
  // The checks both calculations make before they compute: the molar
  // volume of the entry, or 0 after a refusal (its message shown, the
  // result labels emptied).
  double AcceptedMolarVolume();
  // A refusal: `message` in ResultT ("put a number") or in `warning`.
  void Refuse(const QString& resultText, const QString& warningText);

  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;

  // ResultT and the spinodal temperature of this window's last "calculate"
  // while it stands on screen; nothing after a reset, a refusal or a failed
  // solve. The switch shows only it: the shared TempKelvin may hold another
  // volume's, another window's or a failed solve's temperature.
  proc::ShownTemperature shown_{ResultT};
};

namespace stability {

// Texts of the window, as it shows them.
inline const QString kPutANumber = QStringLiteral("put a number");
inline const QString kNoSpinodal = QStringLiteral("no soluton");
inline const QString kTemperatureHeading = QStringLiteral("Temperature");
inline const QString kDeterminantHeading = QStringLiteral("Spinodal Det.");
inline const QString kReducedDeterminantHeading = QStringLiteral("Spinodal Det. (red.)");

}  // namespace stability
