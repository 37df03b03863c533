/*
 * Runs the shared course of "calculate" and "export file" and leaves the inputs and the table to
 * virtual calls. Calculating empties the list, lets FillTable do the work and shows whatever
 * message it returns. Exporting asks CurrentFile for a table that still fits the inputs, then
 * writes it or refuses. Editing a range field clears the results on show.
 */
#include "procedures/isochores/TableWindow.h"

#include "procedures/common/ClearResults.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/isochores/ExportFile.h"
#include "procedures/isochores/TableTexts.h"

namespace isochores {

fw::NumberEntry ReadEntry(const fw::TextField* field) { return fw::ReadNumber(field->Text()); }

QString RangeRefusal(RangeVerdict verdict, const RangeMessages& messages) {
  switch (verdict) {
    case RangeVerdict::Rows: return QString();
    case RangeVerdict::TooManyRows: return messages.tooManyRows;
    case RangeVerdict::StepTooSmall: return messages.stepTooSmall;
    case RangeVerdict::StepTooLarge: return messages.stepTooLarge;
  }
  // Reached only by a value outside the enumerators. It still refuses, because an empty text would
  // let the range through.
  return messages.stepTooSmall;
}

// The comparison is exact: 0 marks a row without a pressure, while a tiny value such as 1e-9 is
// still shown as a number.
QString PressureCell(double pressure) { return pressure == 0 ? kNoConversion : fw::NumberToText(pressure); }

void TableWindow::ClearResults() { proc::ClearResults({warning, filename1, filename2}, {ListBox1}); }

void TableWindow::AttachHandlers() {
  Export->OnAction([this] { Export_Action(); });
  calculate->OnAction([this] { calculate_Action(); });
  kgm3->OnAction([this] { SwitchVolume(kgm3); });
  cm3mol->OnAction([this] { SwitchVolume(cm3mol); });
  Clear->OnAction([this] { Clear_Action(); });
  interval->OnTextChange([this] { ClearResults(); });
  maximum->OnTextChange([this] { ClearResults(); });
  minimum->OnTextChange([this] { ClearResults(); });
  AttachOwnHandlers();
}

void TableWindow::calculate_Action() {
  ListBox1->DeleteAllRows();
  warning->SetText(QString());
  // A refused calculation shows its message; a finished one none. Either
  // way no file label speaks of an earlier table.
  const QString message = proc::HasFluidComposition() ? FillTable() : proc::kNoFluidComposition;
  if (!message.isEmpty()) warning->SetText(message);
  proc::ClearResults({filename1, filename2});
}

void TableWindow::Export_Action() {
  const std::optional<TableFile> file = CurrentFile();
  if (!file) return RefuseExport(filename1, filename2);
  ExportTable(file->name, file->lines, filename1, filename2, warning);
}

}  // namespace isochores
