// The road of a new user: the fluid window publishes pure CO2 and its "next"
// opens the isochore or the isotherm window, which tabulate with it; "clear"
// in the fluid window leaves them without a fluid.
#include <gtest/gtest.h>

#include "procedures/isochores/IsochoreWindow.h"
#include "procedures/isochores/IsothermWindow.h"
#include "tests/procedures/isochores/Support.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using namespace isochores_test;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;

// Opens the isochore and the isotherm window through the fluid window's "next" and checks their
// tables against the van der Waals pressure of pure CO2. SetUp enters CO2 with the amount 1; after
// "clear" in the fluid window both must refuse to calculate. TearDown runs the base class's own
// first and then resets the state.
class FromTheFluidWindow : public fluid_window::FluidWindowTest {
 protected:
  void SetUp() override {
    ResetState();
    fluid = fluid_window::OpenFluidWindow({{"CO2number", "1"}});
  }
  void TearDown() override {
    FluidWindowTest::TearDown();
    ResetState();
  }
};

TEST_F(FromTheFluidWindow, NextOpensTheIsochoreWindow) {
  IsochoreWindow* w = fluid_window::Next<IsochoreWindow>(fluid, "Isochores");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  Type(w, "dataEntryV", "100");
  Type(w, "minimum", "0");
  Type(w, "maximum", "100");
  Type(w, "interval", "50");
  Click(w, "calculate");
  // 0, 50 and 100 Celsius; the first row is 273.15 K at 100 cm3/mol.
  ASSERT_EQ(RowCount(w, "ListBox1"), 3);
  EXPECT_NEAR(NumberIn(fw::testing::CellText(w, "ListBox1", 0, 1)), VdwPressure(kVdwCO2, 273.15, 100), 1e-4);

  Click(fluid, "Clear");
  w->RaiseActivate();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
}

TEST_F(FromTheFluidWindow, NextOpensTheIsothermWindow) {
  IsothermWindow* w = fluid_window::Next<IsothermWindow>(fluid, "Isotherms");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  Type(w, "dataEntryT", "300");
  Type(w, "minimum", "50");
  Type(w, "maximum", "100");
  Type(w, "interval", "50");
  Click(w, "calculate");
  // The rows are molar volumes here, 50 and 100, so row 1 is the one at 300 K and 100 cm3/mol.
  ASSERT_EQ(RowCount(w, "ListBox1"), 2);
  EXPECT_NEAR(NumberIn(fw::testing::CellText(w, "ListBox1", 1, 1)), VdwPressure(kVdwCO2, 300, 100), 1e-4);

  Click(fluid, "Clear");
  w->RaiseActivate();
  // The activation has emptied the range. It is typed again so that only the fluid is lacking when
  // calculate is pressed.
  Type(w, "minimum", "50");
  Type(w, "maximum", "100");
  Type(w, "interval", "50");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
}

}  // namespace
