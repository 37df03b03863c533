#pragma once
// What the isochore and isotherm windows do alike when they read a range and
// fill their list, and their common base.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "framework/Controls.h"
#include "framework/Convert.h"
#include "framework/Listbox.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/isochores/RangeSteps.h"

namespace isochores {

// A field's number; a text that is not wholly one number ("1 000", "1e400")
// reads as 0 and must not pass as that.
fw::NumberEntry ReadEntry(const fw::TextField* field);

// The window's own message for each range that makes no rows.
struct RangeMessages {
  QString tooManyRows;
  QString stepTooSmall;
  QString stepTooLarge;
};

// The message that refuses a range, or an empty text for a range of rows.
QString RangeRefusal(RangeVerdict verdict, const RangeMessages& messages);

// The list cell of a row's pressure: the number, or kNoConversion for a row
// without one.
QString PressureCell(double pressure);

// A table as "export file" writes it: the file's name and its lines.
struct TableFile {
  QString name;
  QStringList lines;
};

// The base of the two windows that compute a pressure table over a range
// (minimum, maximum, interval) and export it. It holds the controls they
// share, the reset of their results, the wiring of the shared controls, the
// frame of "calculate" and "export file"; a window supplies its inputs, its
// table and its own handlers.
class TableWindow : public proc::ProcedureWindow {
 public:
  using ProcedureWindow::ProcedureWindow;

  // The controls both windows have, bound by name like each window's own.
  FW_CONTROL(fw::Rectangle, Rectangle2);
  FW_CONTROL(fw::PushButton, Export);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::Label, filename1);  // "data available in:" or "no data file"
  FW_CONTROL(fw::Label, filename2);  // the file's name
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::TextField, interval);
  FW_CONTROL(fw::TextField, maximum);
  FW_CONTROL(fw::TextField, minimum);
  FW_CONTROL(fw::Label, StaticText14);  // the unit labels of the range
  FW_CONTROL(fw::Label, StaticText13);
  FW_CONTROL(fw::Label, StaticText15);

 protected:
  // warning, the list and the file labels.
  void ClearResults() final;

  // "calculate" after the list and `warning` are emptied and the fluid
  // composition is there: the window reads and checks its inputs and fills
  // and keeps its table. Returns the message that refuses the calculation,
  // or an empty text once the table is complete.
  virtual QString FillTable() = 0;
  // The file "export file" writes: the table kept for the present inputs,
  // or none (the export is refused).
  virtual std::optional<TableFile> CurrentFile() const = 0;
  // "clear".
  virtual void Clear_Action() = 0;
  // A switch of the volume unit, for the button that raised the action.
  virtual void SwitchVolume(const fw::RadioButton* sender) = 0;
  // The handlers of the window's own controls.
  virtual void AttachOwnHandlers() = 0;

 private:
  void AttachHandlers() final;
  void calculate_Action();
  void Export_Action();
};

}  // namespace isochores
