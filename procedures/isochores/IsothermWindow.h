#pragma once
// The isotherm window: the user types a temperature (in kelvin or degrees
// Celsius) and a range of molar volumes or of densities, and obtains the van
// der Waals pressure of the published mixture over the range, one row per
// value. "export file" writes the table to a data file.
//
// Its one instance: fw::ImplicitInstance<IsothermWindow>::Get(); the fluid
// window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"
#include "procedures/isochores/IsothermTable.h"
#include "procedures/isochores/TableTexts.h"
#include "procedures/isochores/TableWindow.h"

class IsothermWindow : public isochores::TableWindow {
 public:
  IsothermWindow();

  // Control accessors of its own, in creation order, named like the
  // controls; the range, the list, "calculate", "export file", "clear" and
  // the volume unit pair are the base's.
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::Label, LowerV);
  FW_CONTROL(fw::Label, HigherV);
  FW_CONTROL(fw::Label, IntervalV);
  FW_CONTROL(fw::Label, textIso1);
  FW_CONTROL(fw::Label, textIso2);
  FW_CONTROL(fw::GroupBox, GroupBox3);

  void Event_Activate() override;

 protected:
  void AttachOwnHandlers() override;
  QString FillTable() override;
  std::optional<isochores::TableFile> CurrentFile() const override;
  void Clear_Action() override;
  // The range texts follow the unit now on; the range and the results go.
  void SwitchVolume(const fw::RadioButton* sender) override;

 private:
  void dataEntryT_TextChange();

  // minimum, maximum and interval emptied (each runs its own reset).
  void EmptyRange();
  // The captions, unit labels and headings of the volume unit that is on.
  void ShowRangeTexts();

  // The inputs as "calculate" reads them, with the message of the last of
  // the four checks that fails (empty when all pass).
  struct Reading {
    isochores::IsothermInputs inputs;
    QString message;
  };
  Reading ReadInputs() const;

  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;
};

namespace isochores {

inline const QString kTemperatureWarning = QStringLiteral("error: define temperature");
inline const QString kVolumeIntervalWarning = QStringLiteral("put a correct molar volume (or density) interval");
inline const QString kTooManyVolumes =
    QStringLiteral("more than 100000 rows: put a larger molar volume (or density) interval");
inline const QString kVolumeIntervalTooSmall =
    QStringLiteral("interval too small to change the molar volume (or density)");

// The range texts of each volume unit.
struct RangeTexts {
  QString lower, upper, interval, unit, heading;
};
inline const RangeTexts kMolarVolumeRange{
    QStringLiteral("lower molar volume"), QStringLiteral("upper molar volume"),
    QStringLiteral("molar volume interval"), QString::fromUtf8("cm\u00B3/mol"),
    QString::fromUtf8("Molar Volume (cm\u00B3/mol)")};
inline const RangeTexts kDensityRange{QStringLiteral("lower density"), QStringLiteral("upper density"),
                                      QStringLiteral("density interval"), QString::fromUtf8("g/cm\u00B3"),
                                      QString::fromUtf8("Density (g/cm\u00B3)")};

}  // namespace isochores
