// The road of a user: the fluid window publishes a fluid and its "next"
// opens the spinodal or the critical-point window, which compute with it;
// "clear" in the fluid window leaves them without a fluid.
#include <gtest/gtest.h>

#include "procedures/stability/CriticalPointWindow.h"
#include "procedures/stability/SpinodalWindow.h"
#include "tests/procedures/stability/Support.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using namespace stability_test;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::Type;

class FromTheFluidWindow : public fluid_window::FluidWindowTest {
 protected:
  void SetUp() override { fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.5"}, {"CH4number", "0.5"}}); }
};

TEST_F(FromTheFluidWindow, NextOpensTheSpinodalWindow) {
  SpinodalWindow* w = fluid_window::Next<SpinodalWindow>(fluid, "Spinodal");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  Type(w, "dataEntry", "150");
  Click(w, "calculate");
  const Mixture m = {{fluid_fixture::kCO2, 0.5}, {fluid_fixture::kCH4, 0.5}};
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), SpinodalT(m, 150), 1e-6 * SpinodalT(m, 150));

  Click(fluid, "Clear");
  w->RaiseActivate();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), kNoFluid);
  EXPECT_EQ(LabelText(w, "ResultT"), "");
}

TEST_F(FromTheFluidWindow, NextOpensTheCriticalPointWindow) {
  CriticalPointWindow* w = fluid_window::Next<CriticalPointWindow>(fluid, "CriticalPoint");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultPseudoT")), 243.949, 1e-3);
  Click(w, "calculate");
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 251.0720, 1e-3);

  Click(fluid, "Clear");
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "warning"), kNoFluid);
  EXPECT_EQ(LabelText(w, "ResultPseudoT"), "");
}

}  // namespace
