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
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/TempUnit.h"
#include "procedures/common/VolUnit.h"
#include "procedures/isochores/IsothermTable.h"
#include "procedures/isochores/TableTexts.h"

class IsothermWindow : public proc::ProcedureWindow {
 public:
  IsothermWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::Label, LowerV);
  FW_CONTROL(fw::Label, HigherV);
  FW_CONTROL(fw::Label, IntervalV);
  FW_CONTROL(fw::Label, textIso1);
  FW_CONTROL(fw::Label, textIso2);
  FW_CONTROL(fw::TextField, interval);
  FW_CONTROL(fw::TextField, maximum);
  FW_CONTROL(fw::TextField, minimum);
  FW_CONTROL(fw::Label, StaticText14);
  FW_CONTROL(fw::Label, StaticText13);
  FW_CONTROL(fw::Label, StaticText15);
  FW_CONTROL(fw::Rectangle, Rectangle2);
  FW_CONTROL(fw::PushButton, Export);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, filename1);
  FW_CONTROL(fw::Label, filename2);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void Celsius_Action();
  void Kelvin_Action();
  void dataEntryT_TextChange();
  void Clear_Action();
  void Export_Action();
  void calculate_Action();
  void kgm3_Action();
  void cm3mol_Action();

  // warning, the list and the file labels.
  void ClearResults() override;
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
