// Start-up, the application object, the title window and the menu bar.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::Type;

// Adds one thing to the fluid window fixture: the picture folder is reset after each test. One
// test points it at a temporary folder that is deleted when the test body ends, and without the
// reset later tests would look for pictures there.
class Shell : public fluid_window::FluidWindowTest {
 protected:
  void TearDown() override {
    FluidWindowTest::TearDown();
    fw::SetPictureFolder(QString());
  }
};

// Runs the two start-up steps in the program's order and checks what they leave behind: one open
// window, the application object and the menu bar.
TEST_F(Shell, StartUpShowsOnlyTheTitleWindowWithTheMenuBar) {
  _EarlyStartup();
  _LateStartup();
  const std::vector<fw::Window*> open = fw::OpenWindows();
  // Has to hold before open[0] is read.
  ASSERT_EQ(open.size(), 1u);
  auto* title = dynamic_cast<Start1*>(open[0]);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isVisible());  // its record is visible; nobody called Show
  ASSERT_NE(TheApp(), nullptr);
  EXPECT_EQ(TheApp()->MenuBar, MenuBar1::Get());
  EXPECT_EQ(title->menuBar()->actions().size(), 2);

  // The engine's long loops now yield through the window layer: pending
  // work (a repaint, say) runs at the engine's yield.
  int delivered = 0;
  // The queued call only posts an event to this object. The counter stays at 0 until something
  // processes events, so reaching 1 proves that the engine's yield did.
  QObject receiver;
  QMetaObject::invokeMethod(&receiver, [&delivered] { ++delivered; }, Qt::QueuedConnection);
  // With an interval of 0 the single Yield below needn't wait for time to pass before it handles
  // events. The next line but one sets 30 again, so later tests don't run with the changed
  // interval.
  fw::SetYieldInterval(0);
  Globals::Yield();
  fw::SetYieldInterval(30);
  EXPECT_EQ(delivered, 1);
}

TEST_F(Shell, ApplicationReportsVersionOneFinal) {
  const App* app = TheApp();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->MajorVersion, 1);
  EXPECT_EQ(app->MinorVersion, 0);
  EXPECT_EQ(app->BugVersion, 0);
  EXPECT_EQ(app->NonReleaseVersion, 0);
  EXPECT_EQ(app->StageCode, 3);
  EXPECT_TRUE(app->LongVersion.isEmpty());
  EXPECT_TRUE(app->ShortVersion.isEmpty());
  EXPECT_TRUE(app->PackageInfo.isEmpty());
  // Qt's own version string must agree with the three numbers above: 1, 0 and 0 give 1.0.0.
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0");
  EXPECT_FALSE(app->IsEventImplemented("Open"));
}

TEST_F(Shell, AnExceptionEscapingAnEventIsReportedNotFatal) {
  // The report counter runs on through the whole process, so the test compares with its value at
  // the start rather than with zero.
  const int before = UnhandledReports();
  EXPECT_FALSE(ShellApplication::Deliver([]() -> bool { throw std::runtime_error("boom"); }));
  // An int is not a std::exception, so this passes only if Deliver catches every type. Both
  // failures return false, and each adds one report.
  EXPECT_FALSE(ShellApplication::Deliver([]() -> bool { throw 42; }));
  EXPECT_EQ(UnhandledReports(), before + 2);
  // When nothing is thrown, the handler's own result comes back and the count stays as it was.
  EXPECT_TRUE(ShellApplication::Deliver([] { return true; }));
  EXPECT_EQ(UnhandledReports(), before + 2);
}

TEST_F(Shell, TitleWindowShowsItsLayout) {
  Start1* w = fw::ImplicitInstance<Start1>::Get();
  EXPECT_EQ(w->windowTitle(), "Start");
  EXPECT_EQ(w->Width(), 540);
  EXPECT_EQ(w->Height(), 700);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(w->IsEventImplemented("Activate"));
  EXPECT_EQ(LabelText(w, "StaticText2"), "Tamsel W");
  EXPECT_EQ(LabelText(w, "StaticText1"), "Software Package Ondrel");
  EXPECT_EQ(LabelText(w, "StaticText13"), "modification 04/2025");
  EXPECT_EQ(LabelText(w, "StaticText6"),
            "a-values and b-values of individual gases are obtained from critical-point properties");
  EXPECT_EQ(w->Find<fw::PushButton>("continue1")->Caption(), "next");
  EXPECT_EQ(w->DefaultButton(), w->Find<fw::PushButton>("continue1"));
  EXPECT_EQ(w->Find<fw::Label>("StaticText2")->font().pixelSize(), 24);
  EXPECT_EQ(w->Find<fw::Label>("StaticText3")->font().italic(), true);
}

// Checks the canvases with the pictures as they are found, then again with a folder that holds
// none. A missing picture may only leave its canvas empty, never keep the window from opening.
TEST_F(Shell, TitleWindowCanvasesShowTheirPicturesOrStayEmpty) {
  struct Case {
    const char* canvas;
    const char* picture;
  };
  const Case cases[] = {{"Canvas1", "EoS_152"}, {"Canvas2", "amix_162"}, {"Canvas3", "bmix_127"},
                        {"Canvas4", "gases_488"}, {"Canvas5", "Logo"}};
  Start1* w = fw::ImplicitInstance<Start1>::Get();
  for (const Case& c : cases) {
    const fw::PictureInfo* info = fw::FindPicture(c.picture);
    ASSERT_NE(info, nullptr) << c.picture;
    // The expectation follows the disk: a canvas has a backdrop exactly when its picture file
    // exists, so the first half holds with or without the files.
    const bool available = QFile::exists(fw::PictureFolder() + "/" + QString::fromLatin1(info->file));
    EXPECT_EQ(w->Find<fw::Canvas>(c.canvas)->HasBackdrop(), available) << c.canvas;
  }
  // The old window has to be gone before Get is called again, or the same window would come back
  // with its backdrops already set.
  w->Close();
  fw::testing::ProcessEvents();

  // With no picture files at all the window opens all the same.
  QTemporaryDir empty;
  fw::SetPictureFolder(empty.path());
  // Pictures already loaded would otherwise be served from memory, and the empty folder would
  // never be consulted.
  fw::ForgetLoadedPictures();
  w = fw::ImplicitInstance<Start1>::Get();
  EXPECT_TRUE(w->isVisible());
  for (const Case& c : cases) EXPECT_FALSE(w->Find<fw::Canvas>(c.canvas)->HasBackdrop()) << c.canvas;
  // Drops what the lookups in the empty folder may have left, so that later tests load their
  // pictures anew.
  fw::ForgetLoadedPictures();
}

TEST_F(Shell, NextOpensOneFluidWindowThatComesBackEmptyAfterClosing) {
  Start1* title = fw::ImplicitInstance<Start1>::Get();
  Click(title, "continue1");
  // IfOpen only reports an existing window, whereas Get would create one and hide a "next" button
  // that does nothing.
  Start2* fluid = fw::ImplicitInstance<Start2>::IfOpen();
  ASSERT_NE(fluid, nullptr);
  EXPECT_TRUE(fluid->isVisible());
  Type(fluid, "H2Onumber", "0.4");
  // Selected so that the check on the reopened window means something: there this button must be
  // off again.
  Click(fluid, "Fugacities");

  Click(title, "continue1");  // the same window, entries kept
  EXPECT_EQ(fw::ImplicitInstance<Start2>::IfOpen(), fluid);
  EXPECT_EQ(fw::OpenWindows().size(), 2u);
  EXPECT_EQ(FieldText(fluid, "H2Onumber"), "0.4");
  EXPECT_EQ(LabelText(fluid, "Sum"), "0.4");
  EXPECT_TRUE(title->isVisible());

  fluid->close();  // as the user closes it
  // Closing takes full effect only once the pending events have run; after that IfOpen finds no
  // window.
  fw::testing::ProcessEvents();
  EXPECT_EQ(fw::ImplicitInstance<Start2>::IfOpen(), nullptr);

  fw::testing::PressReturn(title);  // "next" is the title window's default button
  Start2* fresh = fw::ImplicitInstance<Start2>::IfOpen();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(FieldText(fresh, "H2Onumber"), "");
  EXPECT_EQ(LabelText(fresh, "Sum"), "0");
  EXPECT_FALSE(fw::testing::RadioValue(fresh, "Fugacities"));
  // The closed window's entry does not count in the new window's sum.
  Type(fresh, "CO2number", "0.6");
  // If the closed window's 0.4 still counted, the sum would show 1 here.
  EXPECT_EQ(LabelText(fresh, "Sum"), "0.6");
  Type(fresh, "N2number", "0.4");
  Click(fresh, "Continue1");
  // Two gases were entered, yet number is 1: it is the index of the last one used, not their
  // count. Entry 0 is CO2 with its 0.6, entry 1 is N2.
  EXPECT_EQ(Globals::number, 1);
  EXPECT_EQ(Globals::gas[0], 1);
  EXPECT_EQ(Globals::gas[1], 2);
  EXPECT_EQ(Globals::composition[0], 0.6);
}

// ---------------------------------------------------------------------------
// Menu bar

struct ItemCase {
  const char* name;
  const char* caption;  // "-" for a separator
  const char* shortcut;
};

TEST_F(Shell, EveryWindowCarriesTheMenuBarItemsInOrder) {
  const ItemCase file[] = {{"FileQuit", "&Quit", "Ctrl+Q"}};
  const ItemCase edit[] = {
      {"EditUndo", "&Undo", "Ctrl+Z"},      {"UntitledMenu1", "-", ""},
      {"EditCut", "Cu&t", "Ctrl+X"},        {"EditCopy", "&Copy", "Ctrl+C"},
      {"EditPaste", "&Paste", "Ctrl+V"},    {"EditClear", "&Delete", ""},
      {"UntitledMenu0", "-", ""},           {"EditSelectAll", "Select &All", "Ctrl+A"},
  };
  // Compares one menu with its expected items by position. The ASSERT on the length guards the
  // indexing, and on failure it leaves only this lambda, so the remaining menus are still checked.
  auto check = [](QMenu* menu, const ItemCase* items, int count) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), count);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(items[i].name);
      EXPECT_EQ(actions[i]->objectName(), items[i].name);
      if (QLatin1String(items[i].caption) == QLatin1String("-")) {
        EXPECT_TRUE(actions[i]->isSeparator());
      } else {
        EXPECT_FALSE(actions[i]->isSeparator());
        EXPECT_EQ(actions[i]->text(), items[i].caption);
      }
      EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(items[i].shortcut)));
      EXPECT_TRUE(actions[i]->isVisible());
    }
  };
  Start1* title = fw::ImplicitInstance<Start1>::Get();
  // Opens the fluid window too, so that the loop below sees the menu bar in two windows.
  Click(title, "continue1");
  for (fw::Window* w : fw::OpenWindows()) {
    SCOPED_TRACE(w->ClassName().toStdString());
    const QList<QAction*> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    EXPECT_EQ(menus[0]->menu()->objectName(), "FileMenu");
    EXPECT_EQ(menus[1]->menu()->objectName(), "EditMenu");
    check(menus[0]->menu(), file, 1);
    check(menus[1]->menu(), edit, 8);
  }
  // Repeated calls return the same object. The windows share its items, which is why one handler
  // or one enabled state applies to all of them.
  EXPECT_EQ(MenuBar1::Get(), MenuBar1::Get());
  EXPECT_EQ(PlatformShortcut("Cmd+Q"), "Ctrl+Q");
}

TEST_F(Shell, EditItemsActOnTheFocusedField) {
  Start2* w = fw::ImplicitInstance<Start2>::Get();
  // The Edit items act on the widget with the focus, and a widget only has it while its window is
  // active. Without the wait the triggers below could find no field.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  MenuBar1* bar = MenuBar1::Get();
  auto* h2o = w->Find<fw::TextField>("H2Onumber");
  auto* co2 = w->Find<fw::TextField>("CO2number");
  Type(h2o, "0.25");

  h2o->setFocus();
  bar->Item("EditSelectAll")->trigger();
  EXPECT_EQ(h2o->selectedText(), "0.25");
  bar->Item("EditCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "0.25");

  co2->setFocus();
  bar->Item("EditPaste")->trigger();
  EXPECT_EQ(FieldText(w, "CO2number"), "0.25");
  // Both fields now hold 0.25, which makes 0.5. The sum has to follow changes made through the
  // menu as well, and goes back to 0.25 with the undo below.
  EXPECT_EQ(LabelText(w, "Sum"), "0.5");  // the paste counts like typing
  bar->Item("EditUndo")->trigger();
  EXPECT_EQ(FieldText(w, "CO2number"), "");
  EXPECT_EQ(LabelText(w, "Sum"), "0.25");

  h2o->setFocus();
  // Removing the first two characters of 0.25 leaves 25, which shows that Delete takes the
  // selection and not the whole text.
  h2o->setSelection(0, 2);  // "0."
  bar->Item("EditClear")->trigger();
  EXPECT_EQ(FieldText(w, "H2Onumber"), "25");
  bar->Item("EditSelectAll")->trigger();
  bar->Item("EditCut")->trigger();
  EXPECT_EQ(FieldText(w, "H2Onumber"), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "25");
  EXPECT_EQ(LabelText(w, "Sum"), "0");

  // An opened Edit menu offers only what the focused field allows; a closed
  // one leaves every item answering its shortcut.
  QMenu* edit = w->menuBar()->actions()[1]->menu();
  Type(h2o, "0.3");
  // Without a selection there is nothing to cut, copy or delete. Undo stays available because of
  // the typing, and Paste because the clipboard still holds the 25 cut above.
  h2o->deselect();
  // Emitting the signal runs the menu's update without opening a popup, which would need a user to
  // close it.
  emit edit->aboutToShow();
  EXPECT_TRUE(bar->Item("EditUndo")->isEnabled());
  EXPECT_FALSE(bar->Item("EditCut")->isEnabled());
  EXPECT_FALSE(bar->Item("EditCopy")->isEnabled());
  EXPECT_FALSE(bar->Item("EditClear")->isEnabled());
  EXPECT_TRUE(bar->Item("EditPaste")->isEnabled());
  EXPECT_TRUE(bar->Item("EditSelectAll")->isEnabled());
  // A disabled action doesn't answer its shortcut. Closing the menu must therefore enable every
  // item again, or Ctrl+C would stay dead after the menu had been opened without a selection.
  emit edit->aboutToHide();
  for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
    EXPECT_TRUE(bar->Item(name)->isEnabled()) << name;
  // Emptied so that a paste that wrongly reached the field would be seen at the end.
  Type(h2o, "");

  // With the focus on a button the items do nothing.
  w->Find<fw::PushButton>("Continue1")->setFocus();
  bar->Item("EditPaste")->trigger();
  EXPECT_EQ(FieldText(w, "H2Onumber"), "");
}

TEST_F(Shell, QuitAnswersItsShortcutFromAnyWindow) {
  int quits = 0;
  // The usual routine ends the event loop, so a counter takes its place for this test.
  MenuBar1::Get()->SetQuitRoutine([&quits] { ++quits; });
  Start1* title = fw::ImplicitInstance<Start1>::Get();
  Click(title, "continue1");
  Start2* fluid = fw::ImplicitInstance<Start2>::IfOpen();
  ASSERT_NE(fluid, nullptr);
  Type(fluid, "H2Onumber", "0.5");

  fluid->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fluid));
  // The key goes to the edit field itself, which shows that a field being typed in doesn't swallow
  // the shortcut. One press must count once, although both windows carry the item.
  QTest::keyClick(fluid->Find<fw::TextField>("H2Onumber"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);

  title->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(title));
  QTest::keyClick(title, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 2);
  // The counting routine refers to a local variable, so it must be replaced before the test
  // returns.
  MenuBar1::Get()->SetQuitRoutine([] { QCoreApplication::exit(0); });
}

}  // namespace
