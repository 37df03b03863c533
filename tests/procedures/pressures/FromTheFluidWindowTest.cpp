// The road of a new user: the fluid window publishes pure CO2 and its "next"
// opens the pressures or the temperatures window, which compute with it;
// "clear" in the fluid window leaves them without a fluid.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"
#include "procedures/pressures/PressureWindow.h"
#include "procedures/pressures/TemperatureWindow.h"
#include "tests/procedures/pressures/Support.h"

namespace {

using namespace pressures_test;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::Type;

class FromTheFluidWindow : public fluid_window::FluidWindowTest {
 protected:
  void SetUp() override { fluid = fluid_window::OpenFluidWindow({{"CO2number", "1"}}); }
};

TEST_F(FromTheFluidWindow, NextOpensThePressuresWindow) {
  ASSERT_FALSE(fw::ImplicitInstance<PressureWindow>::IsOpen());
  PressureWindow* w = fluid_window::Next<PressureWindow>(fluid, "Pressures");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  Type(w, "dataEntryV", "100");
  Type(w, "dataEntryT", "300");
  Click(w, "calculate");
  EXPECT_NEAR(NumberIn(LabelText(w, "Result")), 7.0767, 1e-4);

  Click(fluid, "Continue1");  // again: the same window, the entries kept
  EXPECT_EQ(fw::ImplicitInstance<PressureWindow>::IfOpen(), w);
  EXPECT_EQ(fw::testing::FieldText(w, "dataEntryV"), "100");

  Click(fluid, "Clear");
  w->RaiseActivate();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(LabelText(w, "Result"), "");
}

TEST_F(FromTheFluidWindow, NextShowsTheTemperaturesWindow) {
  TemperatureWindow* w = fluid_window::Next<TemperatureWindow>(fluid, "Temperatures");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible()) << "built hidden, shown by next";
  w->RaiseActivate();
  Type(w, "dataEntryV", "100");
  Type(w, "dataEntryP", "5");
  Click(w, "calculate");
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 285.724, 1e-3);

  Click(fluid, "Clear");
  w->RaiseActivate();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(LabelText(w, "ResultT"), "");
}

}  // namespace
