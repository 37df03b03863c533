// How each window first appears: where on the screen, and where the
// keyboard focus stands, so that the user can type at once.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

#include "app/App.h"
#include "app/Procedures.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "tests/app/ProcedureWindowsExpected.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

class WindowOpening : public fluid_window::FluidWindowTest {
 protected:
  void SetUp() override {
    FluidWindowTest::SetUp();
    // A published fluid, as "next" leaves it, for the procedure windows.
    Globals::number = 0;
    Globals::gas[0] = 1;
    Globals::composition[0] = 1.0;
    Globals::CriticalValues({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  }
};

// The window that a call opened: the one open window that was not open
// before it.
fw::Window* NewlyOpened(const std::vector<fw::Window*>& before) {
  for (fw::Window* w : fw::OpenWindows())
    if (std::find(before.begin(), before.end(), w) == before.end()) return w;
  return nullptr;
}

fw::Window* OpenThrough(const std::function<void()>& open) {
  const std::vector<fw::Window*> before = fw::OpenWindows();
  open();
  fw::testing::ProcessEvents();
  return NewlyOpened(before);
}

// The name of the control whose widget has the focus ("" for none).
QString FocusedControl(const fw::Window* w, const QWidget* focus) {
  for (const fw::Control* c : w->Controls())
    if (c->Widget() == focus) return c->Name();
  return QString();
}

void ExpectFocusOn(fw::Window* w, const QString& control) {
  ASSERT_NE(w, nullptr);
  const fw::Control* expected = w->FindControl(control);
  ASSERT_NE(expected, nullptr) << control.toStdString();
  // The window's own focus, which it takes whenever it becomes active ...
  EXPECT_EQ(w->focusWidget(), expected->Widget())
      << w->ClassName().toStdString() << " focus on " << FocusedControl(w, w->focusWidget()).toStdString();
  // ... and the application's, now that it is the active window.
  if (QTest::qWaitForWindowActive(w)) {
    EXPECT_EQ(QApplication::focusWidget(), expected->Widget()) << w->ClassName().toStdString();
  }
}

// Each window opens with the focus in the first text field of its Tab chain
// (not on a unit button, nor in a lower field); a window without fields on
// its first control that takes the focus.
TEST_F(WindowOpening, EachWindowOpensWithTheFocusInTheFirstFieldOfItsTabChain) {
  fw::Window* title = OpenThrough([] { fw::ImplicitInstance<Start1>::Get(); });
  ExpectFocusOn(title, "continue1");

  fw::Window* fluid = OpenThrough([title] { fw::testing::Click(title, "continue1"); });
  ExpectFocusOn(fluid, "H2Onumber");

  for (const ExpectedWindow& e : kExpectedWindows) {
    SCOPED_TRACE(e.windowClass);
    const ProcedureChoice* registered = RegisteredProcedure(e.radio);
    if (registered == nullptr) {
      ADD_FAILURE() << e.radio << " is not registered";
      continue;
    }
    fw::Window* w = OpenThrough([registered] { ShowProcedureWindow(registered->procedure); });
    ASSERT_NE(w, nullptr) << "no window opened";
    EXPECT_EQ(w->ClassName(), QLatin1String(e.windowClass));
    ExpectFocusOn(w, QString::fromLatin1(e.firstField));
  }
}

// Showing an open window again keeps the focus where the user put it.
TEST_F(WindowOpening, ShowingAnOpenWindowAgainKeepsTheUsersFocus) {
  Start2* fluid = fw::ImplicitInstance<Start2>::Get();
  fw::testing::ProcessEvents();
  fluid->CO2number->setFocus();
  fluid->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(fluid->focusWidget(), fluid->CO2number);
}

// The fluid window opens centred on the main screen like every other
// window, not in the corner over the title window.
TEST_F(WindowOpening, FluidWindowOpensCentredOnTheMainScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QPoint centre = screen->availableGeometry().center();
  Start1* title = fw::ImplicitInstance<Start1>::Get();
  fw::testing::ProcessEvents();
  fw::testing::Click(title, "continue1");
  fw::testing::ProcessEvents();
  Start2* fluid = fw::ImplicitInstance<Start2>::IfOpen();
  ASSERT_NE(fluid, nullptr);
  ASSERT_TRUE(fluid->isVisible());
  for (const fw::Window* w : {static_cast<const fw::Window*>(title), static_cast<const fw::Window*>(fluid)}) {
    SCOPED_TRACE(w->ClassName().toStdString());
    const QPoint mid = w->frameGeometry().center();
    EXPECT_LE(std::abs(mid.x() - centre.x()), 2);
    EXPECT_LE(std::abs(mid.y() - centre.y()), 2);
  }
}

}  // namespace
