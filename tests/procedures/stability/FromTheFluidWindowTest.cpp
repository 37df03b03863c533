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

// Eleven gases, mostly ethane, typed to the twelve decimals the fluid window
// keeps. The critical point lies next to b (V/b - 1 = 9.5e-3), where the
// zero function is mostly rounding noise: the test's own critical point is
// 1.521480 K at 62.17749 cm3/mol, and a point 1e-4 off in T (1.521367 K at
// 62.17732 cm3/mol for these fractions) used to be shown. No point is
// located there to its seventh digit.
TEST_F(FromTheFluidWindow, ACriticalPointNextToBThatCannotBeLocatedIsNoSolution) {
  const char* fractions[11][2] = {
      {"H2Onumber", "0.000012132059"}, {"CO2number", "0.000024108831"}, {"N2number", "0.000225987180"},
      {"H2Snumber", "0.000022602230"}, {"NH3number", "0.001729776327"}, {"H2number", "0.000715676410"},
      {"O2number", "0.007001372248"},  {"COnumber", "0.045651381359"},  {"Arnumber", "0.033519823189"},
      {"CH4number", "0.042987876967"}, {"C2H6number", "0.868109263200"}};
  for (const auto& [field, text] : fractions) Type(fluid, field, text);
  ClickRadio(fluid->Find<fw::RadioButton>("CriticalPoint"));
  Click(fluid, "Continue1");
  CriticalPointWindow* w = fw::ImplicitInstance<CriticalPointWindow>::IfOpen();
  ASSERT_NE(w, nullptr);
  w->RaiseActivate();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "ResultT"), "no solution");
  EXPECT_EQ(LabelText(w, "ResultV"), "");
  EXPECT_EQ(LabelText(w, "ResultP"), "");
}

}  // namespace
