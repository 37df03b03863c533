// The road of a user: the fluid window publishes a fluid and its "next"
// opens the spinodal or the critical-point window, which compute with it;
// "clear" in the fluid window leaves them without a fluid.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
// keeps. One critical point lies next to b (V/b - 1 = 9.5e-3), where the
// zero function is mostly rounding noise: the test's own critical point is
// 1.521480 K at 62.17749 cm3/mol, and a point 1e-4 off in T (1.521367 K at
// 62.17732 cm3/mol for these fractions) used to be shown. Between brackets
// typed around it no point is located to its digits. From the default
// brackets (184.7842 and 123.1895 cm3/mol) the search reaches it where the
// spinodal is placed in long double, and shows it to its digits; its
// pressure (true -106.1238458 MPa), left out while placed in long double,
// is known to its digits once the root is placed in binary128.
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
  Type(w, "dataEntry1", "62.25");
  Type(w, "dataEntry2", "62.1");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "ResultT"), "no solution");
  EXPECT_EQ(LabelText(w, "ResultV"), "");
  EXPECT_EQ(LabelText(w, "ResultP"), "");

  w->RaiseActivate();  // the default brackets again
  EXPECT_EQ(fw::testing::FieldText(w, "dataEntry1"), "184.7842");
  EXPECT_EQ(fw::testing::FieldText(w, "dataEntry2"), "123.1895");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "ResultT"), "1.52148");
  EXPECT_EQ(LabelText(w, "ResultV"), "62.17749");
  EXPECT_EQ(LabelText(w, "ResultP"), "-106.1238");
}

// Fluids typed as a user types them, whose critical points are shown to
// their digits or not at all, against the engine tests' closed form.
TEST_F(FromTheFluidWindow, CriticalPointsToTheirDigits) {
  const struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fractions;
    const char* up;  // nullptr: the default brackets
    const char* low;
    const char* T;
    const char* V;
    const char* P;
  } cases[] = {
      // Near-pure nitrogen with a trace of 2e-12 water: 115.7911 cm3/mol was
      // shown while the cofactor cut moved the zero (true 126.1994155 K,
      // 115.7922516 cm3/mol, 3.398175591 MPa).
      {"near-pure nitrogen",
       {{"N2number", "0.999974169303"}, {"CO2number", "0.000025830695"}, {"H2Onumber", "0.000000000002"}},
       nullptr, nullptr, "126.1994", "115.7923", "3.398176"},
      // Six gases: 5289.636 MPa was shown for 5289.569 (true 136.8935065 K,
      // 39.39862765 cm3/mol, 5289.569224 MPa). The pressure, 41 MPa per
      // 1e-3 cm3/mol there, is known to its digits once the root is placed
      // in binary128.
      {"six gases",
       {{"H2Snumber", "0.273738374412"}, {"CO2number", "0.158961847788"}, {"Arnumber", "0.042680002446"},
        {"H2Onumber", "0.038596934103"}, {"H2number", "0.354912010187"}, {"C2H6number", "0.131110831064"}},
       "39.420732251056648", "39.378652570237861", "136.8935", "39.39863", "5289.569"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(fluid, "Clear");
    for (const auto& [field, text] : c.fractions) Type(fluid, field, text);
    ClickRadio(fluid->Find<fw::RadioButton>("CriticalPoint"));
    Click(fluid, "Continue1");
    CriticalPointWindow* w = fw::ImplicitInstance<CriticalPointWindow>::IfOpen();
    ASSERT_NE(w, nullptr);
    w->RaiseActivate();
    if (c.up != nullptr) {
      Type(w, "dataEntry1", c.up);
      Type(w, "dataEntry2", c.low);
    }
    Click(w, "calculate");
    EXPECT_EQ(LabelText(w, "ResultT"), c.T);
    EXPECT_EQ(LabelText(w, "ResultV"), c.V);
    EXPECT_EQ(LabelText(w, "ResultP"), c.P);
  }
}

}  // namespace
