// A user's road: the fluid window's "next" opens the fugacities or the
// activities window with the published fluid.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Start2.h"
#include "procedures/fugacities/ActivityWindow.h"
#include "procedures/fugacities/FugacityWindow.h"
#include "tests/procedures/fugacities/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace fugacities_test;
using fw::testing::CellText;
using fw::testing::LabelText;

class FugacitiesFromFluidWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::InitializeFluidState(); }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  // Types CO2 0.5 and CH4 0.5 into the fluid window, chooses the procedure
  // and presses "next".
  Start2* Next(const char* procedure) {
    Start2* fluid = fw::ImplicitInstance<Start2>::Get();
    fluid->Show();
    fw::testing::Type(fluid->CO2number, "0.5");
    fw::testing::Type(fluid->CH4number, "0.5");
    ClickRadio(fluid->Find<fw::RadioButton>(procedure));
    fw::testing::Click(fluid->Continue1);
    return fluid;
  }
};

TEST_F(FugacitiesFromFluidWindowTest, NextOpensTheFugacitiesWindow) {
  Start2* fluid = Next("Fugacities");
  FugacityWindow* w = fw::ImplicitInstance<FugacityWindow>::IfOpen();
  ASSERT_NE(w, nullptr) << "next opened no fugacities window";
  fw::testing::ProcessEvents();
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

TEST_F(FugacitiesFromFluidWindowTest, NextOpensTheActivitiesWindow) {
  Next("Activities");
  ActivityWindow* w = fw::ImplicitInstance<ActivityWindow>::IfOpen();
  ASSERT_NE(w, nullptr) << "next opened no activities window";
  fw::testing::ProcessEvents();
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
