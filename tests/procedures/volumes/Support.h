#pragma once
// What the molar-volume tests share: publishing a fluid the way the fluid
// window's "next" does, reading numbers out of texts, and clicking a radio
// button on its caption.
#include <QPoint>
#include <QString>
#include <QTest>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/Framework.h"
#include "tests/support/FluidFixture.h"

namespace volumes_test {

using namespace fluid_fixture;

// The number at the start of a text (after blanks); NaN when there is none.
inline double NumberIn(const QString& text) {
  bool ok = false;
  const QString head = text.trimmed().section(' ', 0, 0);
  const double v = head.toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace volumes_test
