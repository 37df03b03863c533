// The fluid window's "next" opens the liquid-vapour window; pressing it
// again brings back the same window with its entries.
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::Type;

// No fixture stands behind this test, so it closes its windows and resets the shared fluid state
// and record itself.
TEST(LiquidVapourFromTheFluidWindow, NextOpensOneWindow) {
  Start2* fluid = fluid_window::OpenFluidWindow({{"CO2number", "1"}});
  LiquidVapourEq* w = fluid_window::Next<LiquidVapourEq>(fluid, "LiquidVapour");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  // Raised before the calculation, because an activation discards an estimate already shown.
  w->RaiseActivate();
  Type(w, "dataEntryV", "200");
  Type(w, "dataEntryT", "270");
  Click(w, "CalFirstApproach");
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntryP")), 3.20391, 5e-6);

  Click(fluid, "Continue1");
  // The same pointer shows that the second press reused the window; a rebuilt one would also have
  // lost the volume checked next.
  EXPECT_EQ(fw::ImplicitInstance<LiquidVapourEq>::IfOpen(), w);
  EXPECT_EQ(FieldText(w, "dataEntryV"), "200");

  fw::testing::CloseAllWindows();
  Globals::InitializeFluidState();
  liquidvapour::FirstApproachRecord().reset();
}

}  // namespace
