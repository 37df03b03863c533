/*
 * Builds the File and Edit menus from one table and carries out the editing commands on the widget
 * that has the focus. The constructor creates the actions once, and Install puts these same
 * actions into fresh menus for each bar, so enabling or disabling one shows in every window. While
 * the Edit menu is closed its actions stay enabled to keep their shortcuts working; they are
 * matched to the focused field just before the menu opens and enabled again as it hides.
 */
#include "app/MenuBar1.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A menu's own row must come before the rows of its items, because the builders append each item
// to the menu added last. The names have to be unique: Item returns the first match, and Untitled1
// picks the command by name.
const MenuItemRecord kItems[] = {
    {"", "FileMenu", "&File", ""},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q"},
    {"", "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "UntitledMenu1", "-", nullptr},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "UntitledMenu0", "-", nullptr},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
};

enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// Carries out an editing command on the focused text field, if any. Text
// fields (also the cell editors of lists) are QLineEdits.
void Edit(EditCommand command) {
  QWidget* focus = QApplication::focusWidget();
  // A focused spin box is replaced by the line edit inside it. With no focus at all every cast
  // here yields nullptr and the command does nothing.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) focus = spin->findChild<QLineEdit*>();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    // Copy and Select All leave the text as it is, so they also work in a read-only field.
    const bool editable = !line->isReadOnly();
    switch (command) {
      case EditCommand::Undo:
        if (editable) line->undo();
        break;
      case EditCommand::Cut:
        if (editable) line->cut();
        break;
      case EditCommand::Copy: line->copy(); break;
      case EditCommand::Paste:
        if (editable) line->paste();
        break;
      case EditCommand::Delete:
        if (editable) line->del();
        break;
      case EditCommand::SelectAll: line->selectAll(); break;
    }
    return;
  }
  // A generic lambda, because QTextEdit and QPlainTextEdit offer the same calls but share no base
  // class that declares them.
  auto apply = [command](auto* text) {
    switch (command) {
      case EditCommand::Undo: text->undo(); break;
      case EditCommand::Cut: text->cut(); break;
      case EditCommand::Copy: text->copy(); break;
      case EditCommand::Paste: text->paste(); break;
      case EditCommand::Delete: text->textCursor().removeSelectedText(); break;
      case EditCommand::SelectAll: text->selectAll(); break;
    }
  };
  if (auto* text = qobject_cast<QTextEdit*>(focus)) apply(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) apply(plain);
}

// Enables the editing items for what the focused field allows right now.
void UpdateEditItems(const MenuBar1& bar) {
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  const bool editable = line && !line->isReadOnly();
  const bool selected = line && line->hasSelectedText();
  const QClipboard* clipboard = QApplication::clipboard();
  const bool canPaste = clipboard && !clipboard->text().isEmpty();
  auto set = [&bar](const char* name, bool on) {
    if (QAction* a = bar.Item(QString::fromLatin1(name))) a->setEnabled(on);
  };
  set("EditUndo", editable && line->isUndoAvailable());
  set("EditCut", editable && selected);
  set("EditCopy", selected);
  set("EditPaste", editable && canPaste);
  set("EditClear", editable && selected);
  set("EditSelectAll", line && !line->text().isEmpty());
}

// Outside an open menu every item answers its shortcut; the command itself
// does nothing where there is nothing to act on.
void EnableEditItems(const MenuBar1& bar) {
  for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
    if (QAction* a = bar.Item(QString::fromLatin1(name))) a->setEnabled(true);
  }
}

}  // namespace

std::span<const MenuItemRecord> MenuBarItems() { return kItems; }

// "Cmd+Q" becomes "Ctrl+Q"; nullptr and "" both give an empty string.
QString PlatformShortcut(const char* shortcut) {
  if (!shortcut) return {};
  QString text = QString::fromUtf8(shortcut);
  text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
  return text;
}

// The first call must come after the QApplication exists, since MakeItem makes it the parent of
// every action.
MenuBar1* MenuBar1::Get() {
  // Kept for the whole run, never rebuilt.
  static MenuBar1* instance = new MenuBar1();
  return instance;
}

// Untitled0 runs first, which puts File before Edit: Install follows the order of menus_.
MenuBar1::MenuBar1() : quit_([] { QCoreApplication::exit(0); }) {
  Untitled0();
  Untitled1();
}

QAction* MenuBar1::MakeItem(const MenuItemRecord& record) {
  // Parented to the application so that the items outlive every window.
  auto* action = new QAction(QCoreApplication::instance());
  action->setObjectName(QString::fromLatin1(record.name));
  const QString caption = QString::fromUtf8(record.caption);
  if (caption == QLatin1String("-")) {
    action->setSeparator(true);
  } else {
    action->setText(caption);
  }
  action->setVisible(true);
  // An empty text sets an empty key sequence, which leaves the item without a shortcut.
  if (record.shortcut) action->setShortcut(QKeySequence(PlatformShortcut(record.shortcut)));
  // items_ holds commands and separators but not the menus, so Item("EditMenu") returns nullptr.
  items_.push_back(action);
  return action;
}

void MenuBar1::Untitled0() {
  for (const MenuItemRecord& r : kItems) {
    const QString menu = QString::fromLatin1(r.menu);
    if (menu.isEmpty() && QLatin1String(r.name) == QLatin1String("FileMenu")) {
      menus_.push_back({QString::fromLatin1(r.name), QString::fromUtf8(r.caption), {}});
    } else if (menu == QLatin1String("FileMenu")) {
      QAction* item = MakeItem(r);
      // quit_ is read when the item is triggered, so a routine set later through SetQuitRoutine
      // takes effect.
      QObject::connect(item, &QAction::triggered, item, [this] {
        if (quit_) quit_();
      });
      menus_.back().items.push_back(item);
    }
  }
}

void MenuBar1::Untitled1() {
  struct Command {
    const char* name;
    EditCommand command;
  };
  const Command commands[] = {
      {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},
      {"EditCopy", EditCommand::Copy},   {"EditPaste", EditCommand::Paste},
      {"EditClear", EditCommand::Delete}, {"EditSelectAll", EditCommand::SelectAll},
  };
  for (const MenuItemRecord& r : kItems) {
    const QString menu = QString::fromLatin1(r.menu);
    if (menu.isEmpty() && QLatin1String(r.name) == QLatin1String("EditMenu")) {
      menus_.push_back({QString::fromLatin1(r.name), QString::fromUtf8(r.caption), {}});
    } else if (menu == QLatin1String("EditMenu")) {
      QAction* item = MakeItem(r);
      // Separators match no command name and so get no handler.
      for (const Command& c : commands) {
        if (QLatin1String(c.name) == QLatin1String(r.name)) {
          // The lambda needs its own copy of the value, because the commands array is gone once
          // this method returns.
          const EditCommand command = c.command;
          QObject::connect(item, &QAction::triggered, item, [command] { Edit(command); });
        }
      }
      menus_.back().items.push_back(item);
    }
  }
}

void MenuBar1::Install(QMenuBar* bar) const {
  if (!bar) return;
  for (const Menu& m : menus_) {
    // The menu belongs to the bar and is destroyed with it, whereas addAction takes no ownership
    // of the shared items.
    auto* menu = new QMenu(m.caption, bar);
    menu->setObjectName(m.name);
    for (QAction* item : m.items) menu->addAction(item);
    if (m.name == QLatin1String("EditMenu")) {
      // Using the menu as context object ends the connection along with the menu; the captured bar
      // object lasts for the whole run.
      QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { UpdateEditItems(*this); });
      QObject::connect(menu, &QMenu::aboutToHide, menu, [this] { EnableEditItems(*this); });
    }
    bar->addMenu(menu);
  }
}

QAction* MenuBar1::Item(const QString& name) const {
  for (QAction* a : items_) {
    if (a->objectName() == name) return a;
  }
  return nullptr;
}
