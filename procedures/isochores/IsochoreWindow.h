#pragma once
// The isochore window: the user types a molar volume (or a density), a lower
// and an upper temperature in degrees Celsius and a temperature interval,
// and obtains the van der Waals pressure of the published mixture along the
// isochore, one row per temperature. With the quartz switch on " yes" the
// fluid's molar volume follows the quartz host (see IsochoreTable.h): the
// typed volume holds at the starting temperature `Tstart`, whose pressure
// `Pstart` shows. "export file" writes the table to a data file.
//
// Its one instance: fw::ImplicitInstance<IsochoreWindow>::Get(); the fluid
// window's "next" shows it.
#include <QString>
#include <optional>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/VolUnit.h"
#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/TableTexts.h"

class IsochoreWindow : public proc::ProcedureWindow {
 public:
  IsochoreWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Rectangle, Rectangle2);
  FW_CONTROL(fw::PushButton, Export);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, filename1);
  FW_CONTROL(fw::Label, filename2);
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::RadioButton, RadioButtonYes);
  FW_CONTROL(fw::RadioButton, RadioButtonNo);
  FW_CONTROL(fw::PushButton, ExplanationV);
  FW_CONTROL(fw::Label, correction);
  FW_CONTROL(fw::Label, starting1);
  FW_CONTROL(fw::Label, StaticText18);
  FW_CONTROL(fw::Label, tempStart);
  FW_CONTROL(fw::TextField, Tstart);
  FW_CONTROL(fw::Label, presStart);
  FW_CONTROL(fw::Label, Pstart);
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::GroupBox, GroupBox5);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::TextField, dataEntryV);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, LowerT);
  FW_CONTROL(fw::Label, HigherT);
  FW_CONTROL(fw::Label, LowerT1);
  FW_CONTROL(fw::Label, correction1);
  FW_CONTROL(fw::Label, correction2);
  FW_CONTROL(fw::TextField, interval);
  FW_CONTROL(fw::TextField, maximum);
  FW_CONTROL(fw::TextField, minimum);
  FW_CONTROL(fw::Label, StaticText14);
  FW_CONTROL(fw::Label, StaticText13);
  FW_CONTROL(fw::Label, StaticText15);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;
  bool event(QEvent* e) override;

 private:
  void Export_Action();
  void calculate_Action();
  void RadioButtonYes_Action();
  void RadioButtonNo_Action();
  void ExplanationV_Action();
  void Tstart_TextChange();
  void kgm3_Action();
  void cm3mol_Action();
  void dataEntryV_TextChange();
  void Clear_Action();

  // warning, the list and the file labels.
  void ClearResults() override;
  // The quartz switch for the button that is now on: Tstart emptied and
  // coloured, the starting pressure and the results emptied.
  void SwitchQuartz(const fw::RadioButton* sender, std::uint32_t tstartColour);

  // The inputs as "calculate" reads them, with the message of the last of
  // the four checks that fails (empty when all pass). The starting state of
  // the correction is read as displayed, not checked.
  struct Reading {
    isochores::IsochoreInputs inputs;
    QString message;
  };
  Reading ReadInputs() const;
  // The checks of the correction's starting state: the message, or empty
  // with the starting quartz volume in *Q0.
  QString CheckStart(const isochores::IsochoreInputs& inputs, double* Q0) const;
  // Pstart's text for the present volume entry and Tstart.
  QString StartingPressureText() const;

  proc::VolUnit Volume() const;

  // Whether the window has been shown: it then puts the focus in the volume
  // entry, once.
  bool shown_ = false;
};

namespace isochores {

inline const QString kVolumeWarning = QStringLiteral("error: define molar volume or density");
inline const QString kTemperatureIntervalWarning = QStringLiteral("put a correct temperature interval");
inline const QString kTooManyTemperatures =
    QStringLiteral("more than 100000 rows: put a larger temperature interval");
inline const QString kTemperatureIntervalTooSmall =
    QStringLiteral("temperature interval too small to change the temperature");
inline const QString kStartTemperatureWarning =
    QStringLiteral("correction: put a valid starting temperature");
inline const QString kStartPressureWarning =
    QStringLiteral("correction: no starting pressure at this temperature and molar volume");
inline const QString kStartQuartzWarning =
    QStringLiteral("correction: no quartz volume at the starting temperature and pressure");

inline const QString kTemperatureHeading = QString::fromUtf8("Temperature (\u02DAC)");

inline constexpr std::uint32_t kTstartOnColour = 0xFFFFFF;
inline constexpr std::uint32_t kTstartOffColour = 0xAAAAAA;

}  // namespace isochores
