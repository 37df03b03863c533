// A new user's road: the fluid window's "next" opens the molar-volumes
// window with the published fluid, and the fluid window's "clear" leaves it
// with no fluid to compute.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"
#include "procedures/volumes/VolumeWindow.h"
#include "tests/procedures/volumes/Support.h"

namespace {

using fw::testing::CellText;
using fw::testing::LabelText;
using volumes_test::ClickRadio;
using volumes_test::NumberIn;

using VolumesFromFluidWindowTest = fluid_window::FluidWindowTest;

TEST_F(VolumesFromFluidWindowTest, NextOpensTheWindowWithThePublishedFluid) {
  Start2* fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.5"}, {"CH4number", "0.5"}});
  VolumeWindow* w = fluid_window::Next<VolumeWindow>(fluid, "MolarVolumes");
  ASSERT_TRUE(fluid->MolarVolumes->Value());
  ASSERT_NE(w, nullptr) << "next opened no molar-volumes window";
  w->RaiseActivate();
  fw::testing::Type(w->dataEntryP, "10");
  fw::testing::Type(w->dataEntryT, "300");
  fw::testing::Click(w->calculate);
  ClickRadio(w->Choice0);
  ASSERT_TRUE(LabelText(w, "Slope").startsWith("Negative slope")) << LabelText(w, "Slope").toStdString();
  EXPECT_NEAR(NumberIn(LabelText(w, "Result")), 155.4891527, 2e-4);
  EXPECT_EQ(CellText(w, "ListBox1", 0, 0), "CO2");
  EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", 0, 2)), 85.8838, 1e-4);
  EXPECT_EQ(CellText(w, "ListBox1", 1, 0), "CH4");
  EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", 1, 2)), 225.095, 1e-3);

  // "next" again: the same window, inputs kept.
  fw::testing::Click(fluid->Continue1);
  EXPECT_EQ(fw::ImplicitInstance<VolumeWindow>::IfOpen(), w);
  EXPECT_EQ(fw::testing::FieldText(w, "dataEntryP"), "10");

  // "clear" in the fluid window, then back to this window.
  fw::testing::Click(fluid->Clear);
  w->RaiseActivate();
  fw::testing::Click(w->calculate);
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_TRUE(w->Choice0->Caption().isEmpty());
}

}  // namespace
