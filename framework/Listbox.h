#pragma once
// The list control: rows of text cells, editable cell by cell.
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "framework/Controls.h"
#include "framework/Records.h"

namespace fw {

class Window;

// A list of rows of text cells. Column widths are shares of the list width.
// CellClick(row, column, x, y) fires on a click into a cell and returns
// whether the click was handled; CellTextChange(row, column) fires at every
// change of the text while the user edits a cell (the cell already holds the
// new text). Cells are not editable until SetCellEditable makes them so.
class Listbox : public QTableWidget, public Control {
 public:
  Listbox(Window* window, QWidget* parent, const ControlRecord& record);

  int ColumnCount() const;
  int RowCount() const;
  // Index of the last added row; -1 when no row was added since the last
  // DeleteAllRows.
  int LastIndex() const { return lastIndex_; }
  void DeleteAllRows();
  // Adds one row; missing cells are empty, surplus cells are ignored.
  void AddRow(const QStringList& cells);
  void AddRow(std::initializer_list<QString> cells) { AddRow(QStringList(cells)); }
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  QString Heading(int column) const;
  void SetHeading(int column, const QString& text);
  void SetColumnWidths(const QString& percentages);
  void SetCellEditable(int row, int column, bool editable);
  bool CellEditable(int row, int column) const;
  // Opens the cell for editing (it is made editable first).
  void EditCell(int row, int column);

  void OnCellClick(std::function<bool(int row, int column, int x, int y)> handler);
  void OnCellTextChange(std::function<void(int row, int column)> handler);

  // Used by the cell editor; not for handlers.
  void EditorTextChanged(int row, int column, const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ApplyColumnWidths();
  QTableWidgetItem* ItemAt(int row, int column) const;
  std::vector<double> percent_;
  int lastIndex_ = -1;
  std::function<bool(int, int, int, int)> cellClick_;
  std::function<void(int, int)> cellTextChange_;
};

}  // namespace fw
