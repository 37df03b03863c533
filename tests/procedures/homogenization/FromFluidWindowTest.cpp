// The fluid window's "next" opens the bubble/dew-point window with the
// published fluid, once, and its "clear" leaves the window without a fluid.
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/procedures/homogenization/Support.h"
#include "tests/support/FluidWindow.h"

namespace {

using namespace homogenization_test;

// One window serves the whole test: the second press of "next" and the "clear" both act on the
// window the first press opened, so the order of steps matters.
TEST(HomogenizationFromFluidWindow, NextOpensOneWindowWithThePublishedFluid) {
  Start2* fluid = fluid_window::OpenFluidWindow({{"H2Onumber", "0.5"}, {"CO2number", "0.5"}});
  BubbleDewPoint* w = fluid_window::Next<BubbleDewPoint>(fluid, "Homogenisation");
  ASSERT_NE(w, nullptr);
  w->RaiseActivate();
  ClickRadio(w->LiquidMode);
  fw::testing::Type(w->dataEntryTh, "300");
  fw::testing::Click(w->FirstApproach);
  // Rows are gases and columns are name, then fraction; at a bubble point the liquid is the bulk
  // fluid, so CO2 keeps its typed 0.5.
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 0, 0), "H2O");
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 1, 0), "CO2");
  EXPECT_EQ(fw::testing::CellText(w, "ListBoxPhaseX", 1, 1), "0.5");

  fw::testing::Click(fluid->Continue1);
  EXPECT_EQ(fw::ImplicitInstance<BubbleDewPoint>::IfOpen(), w);
  // The typed 300 surviving shows the window was not rebuilt.
  EXPECT_EQ(w->dataEntryTh->Text(), "300");

  fw::testing::Click(fluid->Clear);
  w->RaiseActivate();
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(fw::testing::LabelText(w, "warning"), "warning: no fluid composition");
  // A plain TEST has no fixture TearDown, so the windows and the global fluid state are reset here
  // for later tests.
  fw::testing::CloseAllWindows();
  Globals::InitializeFluidState();
}

}  // namespace
