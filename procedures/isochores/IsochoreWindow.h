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
#include "procedures/common/VolUnit.h"
#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/TableTexts.h"
#include "procedures/isochores/TableWindow.h"

class IsochoreWindow : public isochores::TableWindow {
 public:
  IsochoreWindow();

  // Control accessors of its own, in creation order, named like the
  // controls; the range, the list, "calculate", "export file", "clear" and
  // the volume unit pair are the base's.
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
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::TextField, dataEntryV);
  FW_CONTROL(fw::Label, LowerT);
  FW_CONTROL(fw::Label, HigherT);
  FW_CONTROL(fw::Label, LowerT1);
  FW_CONTROL(fw::Label, correction1);
  FW_CONTROL(fw::Label, correction2);

  void Event_Activate() override;

 protected:
  void AttachOwnHandlers() override;
  bool event(QEvent* e) override;
  QString FillTable() override;
  std::optional<isochores::TableFile> CurrentFile() const override;
  void Clear_Action() override;
  void SwitchVolume(const fw::RadioButton* sender) override;

 private:
  void ExplanationV_Action();
  void Tstart_TextChange();
  void dataEntryV_TextChange();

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
