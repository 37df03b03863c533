/*
 * Builds a table widget from a control record: the constructor applies style, headings, initial
 * rows and column widths, and the row and cell methods change the content afterwards. Typed text
 * travels from the line edit made by the delegate to EditorTextChanged, which stores it in the
 * item and then runs the attached text handler. A mouse press takes the table's normal path first
 * and then reaches the click handler with its position inside the cell. Column widths are kept as
 * percentages and turned into pixels again at each resize. Both handlers go through Run.
 */
#include "framework/Listbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "framework/ControlSupport.h"
#include "framework/Controls.h"

namespace fw {

using detail::MakeFont;
using detail::Utf8;

// ---------------------------------------------------------------- Listbox

namespace {

// Draws the grid lines the record asks for and edits a cell with a line edit
// that reports every change of its text at once.
class ListDelegate : public QStyledItemDelegate {
 public:
  // The list is passed as the QObject parent, so it owns the delegate and outlives it; that is why
  // a plain pointer to it can be kept.
  ListDelegate(Listbox* list, bool horizontal, bool vertical)
      : QStyledItemDelegate(list), list_(list), horizontal_(horizontal), vertical_(vertical) {}

  // The lines are drawn after the base painting, so the cell's own background or selection colour
  // does not cover them. The last column gets no right-hand line, since a vertical line only
  // separates two columns.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(0xC0, 0xC0, 0xC0));
    const QRect r = option.rect;
    if (vertical_ && index.column() < index.model()->columnCount() - 1)
      painter->drawLine(r.topRight(), r.bottomRight());
    if (horizontal_) painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(list_->font());
    // A persistent index follows its cell when rows are inserted or removed and turns invalid when
    // the cell is gone, so a late edit cannot land in another row.
    const QPersistentModelIndex cell(index);
    Listbox* list = list_;
    // textEdited is emitted for user input but not for setText, so filling the editor in
    // setEditorData does not count as a change.
    QObject::connect(editor, &QLineEdit::textEdited, list, [list, cell](const QString& text) {
      if (cell.isValid()) list->EditorTextChanged(cell.row(), cell.column(), text);
    });
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Storing the typed text in the item makes the view refresh the open editor through this
    // method; by then both texts are equal, and setText would move the cursor to the end.
    if (line->text() != text) line->setText(text);  // keeps the cursor while typing
  }

 private:
  Listbox* list_;
  bool horizontal_, vertical_;
};

// An entry that is no number or not above 0 is kept as 0 instead of being dropped, so the later
// ones still match their columns: "30%,x,70" gives 30, 0, 70.
std::vector<double> ParsePercentages(const QString& text) {
  std::vector<double> result;
  const QStringList parts = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
  for (QString part : parts) {
    part.remove(QLatin1Char('%'));
    bool ok = false;
    const double v = part.toDouble(&ok);
    result.push_back(ok && v > 0 ? v : 0.0);
  }
  return result;
}

}  // namespace

Listbox::Listbox(Window* window, QWidget* parent, const ControlRecord& r)
    : QTableWidget(0, r.columnCount > 0 ? r.columnCount : 1, parent), Control(window, this, r) {
  // The font comes first because the heading font and the fallback row height below are both read
  // from font().
  setFont(MakeFont(r));
  verticalHeader()->hide();
  horizontalHeader()->setVisible(r.hasHeader);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionResizeMode(r.allowResizableColumns ? QHeaderView::Interactive : QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setFont(font());
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setSortingEnabled(false);
  // Qt's own grid stays off; the delegate draws the lines, horizontal and vertical independently.
  setShowGrid(false);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // No click or key opens an editor by itself, even in a cell flagged editable; EditCell opens one
  // explicitly.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(r.hasBorder ? QFrame::StyledPanel : QFrame::NoFrame);
  setHorizontalScrollBarPolicy(r.hasHorizontalScrollbar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(!r.hasVerticalScrollbar       ? Qt::ScrollBarAlwaysOff
                             : r.allowAutoHideScrollbars ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  const int rowHeight = r.defaultRowHeight > 0 ? r.defaultRowHeight : QFontMetrics(font()).height() + 3;
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  setItemDelegate(new ListDelegate(this, r.gridLinesHorizontalStyle != 0, r.gridLinesVerticalStyle != 0));

  percent_ = ParsePercentages(Utf8(r.columnWidths));
  // Initial rows: rows by CR (or LF), cells by tab; with a header the first
  // row gives the headings.
  const QString initial = Utf8(r.initialValue);
  if (!initial.isEmpty()) {
    // "\r\n" stands first in the pattern so that the pair counts as one break, not two with an
    // empty row between. Empty parts are kept, so a blank line becomes a row of empty cells.
    QStringList rows = initial.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (r.hasHeader && !rows.isEmpty()) {
      const QStringList heads = rows.takeFirst().split(QLatin1Char('\t'));
      for (int c = 0; c < heads.size() && c < columnCount(); ++c) SetHeading(c, heads[c]);
    }
    for (const QString& row : rows) AddRow(row.split(QLatin1Char('\t')));
  }
  // A column without a header item would show its number as the heading, so the remaining ones get
  // an empty text.
  for (int c = 0; c < columnCount(); ++c)
    if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  ApplyColumnWidths();
}

int Listbox::ColumnCount() const { return columnCount(); }
int Listbox::RowCount() const { return rowCount(); }

// Removes the rows with their items; columns and headings stay. -1 means that there is no last
// added row.
void Listbox::DeleteAllRows() {
  setRowCount(0);
  lastIndex_ = -1;
}

// Missing cells are filled with empty text and surplus ones ignored, so each new row has an item
// in every column.
void Listbox::AddRow(const QStringList& cells) {
  const int row = rowCount();
  insertRow(row);
  for (int c = 0; c < columnCount(); ++c) {
    auto* item = new QTableWidgetItem(c < cells.size() ? cells[c] : QString());
    // A new QTableWidgetItem is editable by default; these flags leave that out until
    // SetCellEditable adds it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, c, item);
  }
  lastIndex_ = row;
}

// Throws for a position outside the table, but can still return null for a valid cell that holds
// no item, so callers check for both.
QTableWidgetItem* Listbox::ItemAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
    throw std::out_of_range("list " + Name().toStdString() + ": no cell (" + std::to_string(row) + ", " +
                            std::to_string(column) + ")");
  return item(row, column);
}

QString Listbox::Cell(int row, int column) const {
  const QTableWidgetItem* it = ItemAt(row, column);
  return it ? it->text() : QString();
}

// Setting text from code does not run the text change handler; only typing in an editor does.
void Listbox::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* it = ItemAt(row, column);
  if (!it) {
    it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, column, it);
  }
  it->setText(text);
}

QString Listbox::Heading(int column) const {
  if (column < 0 || column >= columnCount()) throw std::out_of_range("list " + Name().toStdString() + ": no column");
  const QTableWidgetItem* it = horizontalHeaderItem(column);
  return it ? it->text() : QString();
}

void Listbox::SetHeading(int column, const QString& text) {
  if (column < 0 || column >= columnCount()) throw std::out_of_range("list " + Name().toStdString() + ": no column");
  setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

void Listbox::SetColumnWidths(const QString& percentages) {
  percent_ = ParsePercentages(percentages);
  ApplyColumnWidths();
}

// The last column takes the pixels left by rounding or by missing percentages. With 200 pixels and
// three equal shares the widths are 66, 66 and 68; with 300 pixels and "50,25" they are 150, 75
// and 75. If more percentages than columns are given, the surplus is ignored and the last column
// keeps its own share.
void Listbox::ApplyColumnWidths() {
  const int columns = columnCount();
  if (columns <= 0) return;
  const int total = viewport()->width() > 0 ? viewport()->width() : width();
  std::vector<double> shares(static_cast<std::size_t>(columns), 100.0 / columns);
  if (!percent_.empty()) {
    for (int c = 0; c < columns; ++c)
      shares[static_cast<std::size_t>(c)] = c < static_cast<int>(percent_.size()) ? percent_[static_cast<std::size_t>(c)] : 0.0;
  }
  int used = 0;
  for (int c = 0; c < columns; ++c) {
    int w = static_cast<int>(total * shares[static_cast<std::size_t>(c)] / 100.0);
    if (c == columns - 1 && percent_.size() <= static_cast<std::size_t>(columns)) w = std::max(w, total - used);
    horizontalHeader()->resizeSection(c, std::max(w, 0));
    used += w;
  }
}

// Widths are worked out afresh from the percentages here, which replaces those a user has dragged.
void Listbox::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  ApplyColumnWidths();
}

void Listbox::SetCellEditable(int row, int column, bool editable) {
  QTableWidgetItem* it = ItemAt(row, column);
  if (!it) {
    SetCell(row, column, QString());
    it = item(row, column);
  }
  Qt::ItemFlags flags = it->flags();
  it->setFlags(editable ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
}

bool Listbox::CellEditable(int row, int column) const {
  const QTableWidgetItem* it = ItemAt(row, column);
  return it && (it->flags() & Qt::ItemIsEditable);
}

// The order matters: Qt opens no editor on an item without the editable flag, and SetCellEditable
// also creates a missing item. The cell stays editable after the editor closes.
void Listbox::EditCell(int row, int column) {
  SetCellEditable(row, column, true);
  setCurrentCell(row, column);
  editItem(item(row, column));
}

// A position outside the table is ignored here, not thrown as in ItemAt. The text is stored before
// the handler runs, so a handler that calls Cell reads the new text.
void Listbox::EditorTextChanged(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  if (QTableWidgetItem* it = item(row, column)) it->setText(text);
  if (cellTextChange_) Run("CellTextChange", [this, row, column] { cellTextChange_(row, column); });
}

void Listbox::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  // The list's own handling first (selection, current cell), so that an
  // editor the handler opens stays open.
  QTableWidget::mousePressEvent(event);
  if (!index.isValid() || !cellClick_) return;
  // Converts the press from viewport to cell coordinates: a press at x 130 in a cell starting at
  // 120 is reported as 10.
  const QPoint inCell = pos - visualRect(index).topLeft();
  bool handled = false;
  const int row = index.row(), column = index.column();
  Run("CellClick", [&] { handled = cellClick_(row, column, inCell.x(), inCell.y()); });
  (void)handled;
}

void Listbox::OnCellClick(std::function<bool(int, int, int, int)> handler) { cellClick_ = std::move(handler); }
void Listbox::OnCellTextChange(std::function<void(int, int)> handler) { cellTextChange_ = std::move(handler); }

}  // namespace fw
