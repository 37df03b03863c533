#pragma once
// The application's menu bar: File (Quit) and Edit (the standard editing
// commands, acting on the focused text field). Built once; every window
// carries its own copy of the bar, made from the same items.
#include <QString>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenuBar;

struct MenuItemRecord {
  const char* menu;      // name of the menu the item belongs to; "" for a menu on the bar
  const char* name;      // FileMenu, FileQuit, EditUndo, ...
  const char* caption;   // "&Quit"; "-" makes a separator
  const char* shortcut;  // in "Cmd+" notation; "" for none, nullptr for not set
};

// The menus and items, the bar's menus first in their order, then each
// menu's items in order.
std::span<const MenuItemRecord> MenuBarItems();

// Converts "Cmd+Q" to the platform's notation ("Ctrl+Q"; Qt shows Ctrl as
// the Command key on macOS).
QString PlatformShortcut(const char* shortcut);

class MenuBar1 {
 public:
  // The one instance, built at the first call.
  static MenuBar1* Get();

  // Fills a window's own bar with the menus, sharing this bar's items.
  void Install(QMenuBar* bar) const;

  // The item named `name` (a menu entry or a separator), or nullptr.
  QAction* Item(const QString& name) const;

  // What the quit item does; by default it ends the application at once,
  // with no prompt. Tests replace it.
  void SetQuitRoutine(std::function<void()> quit) { quit_ = std::move(quit); }

 private:
  MenuBar1();
  void Untitled0();  // File menu
  void Untitled1();  // Edit menu
  QAction* MakeItem(const MenuItemRecord& record);

  struct Menu {
    QString name;
    QString caption;
    std::vector<QAction*> items;
  };
  std::vector<Menu> menus_;
  std::vector<QAction*> items_;
  std::function<void()> quit_;
};
