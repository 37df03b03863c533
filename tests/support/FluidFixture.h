#pragma once
// What every procedure-window test needs: publishing a fluid the way the
// fluid window's "next" does, emptying it the way its "clear" does,
// clicking a radio button as the user would, following the Tab key, and the
// checks every procedure window repeats (fixed frame, the main action on
// Return, a unit pair that is exclusive, a picture of the window).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QImage>
#include <QSize>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "framework/Framework.h"
#include "tests/support/Fluid.h"
#include "tests/support/Testing.h"

namespace fluid_fixture {

// Gas slots of the gas table.
inline constexpr int kH2O = 0;
inline constexpr int kCO2 = 1;
inline constexpr int kN2 = 2;
inline constexpr int kCH4 = 9;

// Publishes a fluid: (slot, fraction) pairs, packed in slot order into
// `gas` and `composition`, `number` the last index, then CriticalValues.
inline void Publish(const std::vector<std::pair<int, double>>& fluid) {
  Globals::InitializeFluidState();
  test_fluid::PublishParts(fluid);
}

// The fluid window's "clear": every fraction 0, the rest kept.
inline void ClearComposition() { Globals::composition.fill(0.0); }

// Clicks a radio button on its indicator, as the user would.
using fw::testing::ClickRadio;

// The names of the window's controls in the order the Tab key visits them,
// `count` of them, starting at the control named `first`.
inline QStringList TabChain(const fw::Window* w, const QString& first, qsizetype count) {
  auto nameOf = [w](const QWidget* widget) -> QString {
    for (const fw::Control* c : w->Controls())
      if (c->Widget() == widget && (widget->focusPolicy() & Qt::TabFocus)) return c->Name();
    return QString();
  };
  QStringList chain;
  const fw::Control* start = w->FindControl(first);
  if (start == nullptr) return chain;
  const QWidget* x = start->Widget();
  do {
    const QString name = nameOf(x);
    if (!name.isEmpty()) chain << name;
    x = x->nextInFocusChain();
  } while (x != start->Widget() && chain.size() < count);
  return chain;
}

// The frame of every procedure window: of fixed content size `size`, with a
// close button only.
inline void ExpectFixedFrame(fw::Window* w, QSize size) {
  SCOPED_TRACE(w->ClassName().toStdString());
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(QSize(w->Width(), w->Height()), size);
  EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
}

// Return presses the window's main action (named `main`), and no button
// named "clear" or "Clear" is ever the one Return presses.
inline void ExpectReturnPresses(fw::Window* w, const QString& main) {
  SCOPED_TRACE(w->ClassName().toStdString());
  ASSERT_NE(w->DefaultButton(), nullptr);
  EXPECT_EQ(w->DefaultButton()->Name(), main);
  EXPECT_NE(w->DefaultButton()->Name().toLower(), QStringLiteral("clear"));
}

// Two radio buttons of one unit pair: clicking either turns the other off.
inline void ExpectExclusivePair(fw::RadioButton* first, fw::RadioButton* second) {
  ClickRadio(second);
  EXPECT_TRUE(second->Value());
  EXPECT_FALSE(first->Value());
  ClickRadio(first);
  EXPECT_TRUE(first->Value());
  EXPECT_FALSE(second->Value());
}

// A picture of the window as it stands, saved as <name>.png (the window's
// class name unless one is given) into the folder named by TAMSEL_GRAB_DIR
// when that is set (to look at the layout).
inline QImage Grab(fw::Window* w, const QString& name = QString()) {
  const QImage image = w->grab().toImage();
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty())
    image.save(QString::fromLocal8Bit(where) + "/" + (name.isEmpty() ? w->ClassName() : name) + ".png");
  return image;
}

}  // namespace fluid_fixture
