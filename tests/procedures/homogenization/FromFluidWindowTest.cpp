// The fluid window's "next" opens the bubble/dew-point window with the
// published fluid, once, and its "clear" leaves the window without a fluid.
#include <gtest/gtest.h>

#include "app/Start2.h"
#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/procedures/homogenization/Support.h"

namespace {

using namespace homogenization_test;

TEST(HomogenizationFromFluidWindow, NextOpensOneWindowWithThePublishedFluid) {
  Globals::InitializeFluidState();
  Start2* fluid = fw::ImplicitInstance<Start2>::Get();
  fluid->Show();
  fw::testing::Type(fluid->H2Onumber, "0.5");
  fw::testing::Type(fluid->CO2number, "0.5");
  ClickRadio(fluid->Homogenisation);
  fw::testing::Click(fluid->Continue1);
  BubbleDewPoint* w = fw::ImplicitInstance<BubbleDewPoint>::IfOpen();
  ASSERT_NE(w, nullptr);
  fw::testing::ProcessEvents();
  w->RaiseActivate();
  ClickRadio(w->LiquidMode);
  fw::testing::Type(w->dataEntryTh, "300");
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 0, 0), "H2O");
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 1, 0), "CO2");
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 1, 1), "0.5");

  fw::testing::Click(fluid->Continue1);
  EXPECT_EQ(fw::ImplicitInstance<BubbleDewPoint>::IfOpen(), w);
  EXPECT_EQ(w->dataEntryTh->Text(), "300");

  fw::testing::Click(fluid->Clear);
  w->RaiseActivate();
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(fw::testing::LabelText(w, "warning"), "warning: no fluid composition");
  fw::testing::CloseAllWindows();
  Globals::InitializeFluidState();
}

}  // namespace
