// A user's road: the fluid window's "next" opens the fugacities or the
// activities window with the published fluid.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "procedures/fugacities/ActivityWindow.h"
#include "procedures/fugacities/FugacityWindow.h"
#include "tests/procedures/fugacities/Support.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using namespace fugacities_test;
using fw::testing::CellText;
using fw::testing::LabelText;

class FugacitiesFromFluidWindowTest : public fluid_window::FluidWindowTest {
 protected:
  // Types CO2 0.5 and CH4 0.5 into the fluid window, chooses the procedure
  // and presses "next": the window W it opens.
  template <class W>
  W* Next(const char* procedure) {
    fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.5"}, {"CH4number", "0.5"}});
    return fluid_window::Next<W>(fluid, procedure);
  }
};

TEST_F(FugacitiesFromFluidWindowTest, NextOpensTheFugacitiesWindow) {
  FugacityWindow* w = Next<FugacityWindow>("Fugacities");
  ASSERT_NE(w, nullptr) << "next opened no fugacities window";
  w->RaiseActivate();
  fw::testing::Type(w->dataEntryP, "10");
  fw::testing::Type(w->dataEntryT, "300");
  fw::testing::Click(w->calculate);
  ClickRadio(w->Choice0);
  const Mixture mix({{kCO2, 0.5}, {kCH4, 0.5}});
  const double V = RealRoots(mix.a(), mix.b(), 300, 10).at(0);
  EXPECT_TRUE(Shows(LabelText(w, "Result"), V));
  EXPECT_EQ(CellText(w, "ListBox1", 0, 0), "CO2");
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), mix.Phi(0, V, 300, 10)));
  EXPECT_EQ(CellText(w, "ListBox1", 1, 0), "CH4");
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 1, 2), mix.Phi(1, V, 300, 10)));

  fw::testing::Click(fluid->Continue1);
  EXPECT_EQ(fw::ImplicitInstance<FugacityWindow>::IfOpen(), w) << "the same window, entries kept";
  EXPECT_EQ(fw::testing::FieldText(w, "dataEntryP"), "10");

  fw::testing::Click(fluid->Clear);
  w->RaiseActivate();
  fw::testing::Click(w->calculate);
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
}

// The user's way back to the window after another fluid was published for
// another procedure: the window system activates the window that the click
// reaches before the click arrives, and that activation takes the former
// fluid's roots off the buttons, so no root of it is judged with CO2's
// constants (which would give a CO2 fugacity of the order of 1e37 at the
// H2O-H2 root of 43.35 cm3/mol, just above b of CO2).
TEST_F(FugacitiesFromFluidWindowTest, TheWayBackAfterANewFluidOffersNoRootOfTheFormerFluid) {
  fluid = fluid_window::OpenFluidWindow({{"H2Onumber", "0.5"}, {"H2number", "0.5"}});
  FugacityWindow* w = fluid_window::Next<FugacityWindow>(fluid, "Fugacities");
  ASSERT_NE(w, nullptr);
  fw::testing::Type(w->dataEntryP, "60");
  fw::testing::Type(w->dataEntryT, "300");
  fw::testing::Click(w->calculate);
  ASSERT_FALSE(w->Choice0->Caption().isEmpty());

  fluid->activateWindow();
  fw::testing::ProcessEvents();
  fw::testing::Click(fluid->Clear);
  fw::testing::Type(fluid->CO2number, "1");
  ClickRadio(fluid->Find<fw::RadioButton>("Activities"));
  fw::testing::Click(fluid->Continue1);
  fw::testing::ProcessEvents();
  ASSERT_NE(QApplication::activeWindow(), w);

  w->activateWindow();
  fw::testing::ProcessEvents();
  ASSERT_EQ(QApplication::activeWindow(), w);
  EXPECT_TRUE(w->Choice0->Caption().isEmpty());
  ClickRadio(w->Choice0);
  EXPECT_EQ(LabelText(w, "Result"), "");
  EXPECT_EQ(fw::testing::RowCount(w, "ListBox1"), 0);

  // A new "calculate" gives CO2's root and its fugacity coefficient.
  fw::testing::Click(w->calculate);
  ClickRadio(w->Choice0);
  const Mixture co2({{kCO2, 1.0}});
  const double V = RealRoots(co2.a(), co2.b(), 300, 60).at(0);
  EXPECT_TRUE(Shows(LabelText(w, "Result"), V));
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), co2.Phi(0, V, 300, 60)));
}

TEST_F(FugacitiesFromFluidWindowTest, NextOpensTheActivitiesWindow) {
  ActivityWindow* w = Next<ActivityWindow>("Activities");
  ASSERT_NE(w, nullptr) << "next opened no activities window";
  w->RaiseActivate();
  fw::testing::Type(w->dataEntryP, "10");
  fw::testing::Type(w->dataEntryT, "300");
  fw::testing::Click(w->calculate);
  ClickRadio(w->Choice0);
  ClickRadio(w->StandardChoice2);
  fw::testing::Type(w->dataEntryPref2, "10");
  fw::testing::Click(w->PushButton1);
  const Mixture mix({{kCO2, 0.5}, {kCH4, 0.5}});
  const double V = RealRoots(mix.a(), mix.b(), 300, 10).at(0);
  ASSERT_EQ(fw::testing::RowCount(w, "ListBox1"), 2);
  // Against the ideal gas at P the activity is x phi.
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), 0.5 * mix.Phi(0, V, 300, 10)));
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 1, 2), 0.5 * mix.Phi(1, V, 300, 10)));
}

}  // namespace
