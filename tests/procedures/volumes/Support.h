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
#include "tests/support/ShownText.h"

namespace volumes_test {

using namespace fluid_fixture;

using shown_digits::NumberIn;
using shown_digits::Shows;

}  // namespace volumes_test
