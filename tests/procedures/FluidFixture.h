#pragma once
// What every procedure-window test needs: publishing a fluid the way the
// fluid window's "next" does, emptying it the way its "clear" does,
// clicking a radio button as the user would, and following the Tab key.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QTest>
#include <utility>
#include <vector>

#include "engine/Globals.h"
#include "framework/Framework.h"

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
  std::vector<double> x(11, 0.0);
  for (auto [slot, fraction] : fluid) x[slot] = fraction;
  int i = -1;
  for (int slot = 0; slot <= 10; ++slot) {
    if (x[slot] > 0) {
      ++i;
      Globals::gas[i] = slot;
      Globals::composition[i] = x[slot];
    }
  }
  Globals::number = i;
  Globals::CriticalValues(x);
}

// The fluid window's "clear": every fraction 0, the rest kept.
inline void ClearComposition() { Globals::composition.fill(0.0); }

// Clicks a radio button on its indicator, as the user would.
inline void ClickRadio(fw::RadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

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

}  // namespace fluid_fixture
