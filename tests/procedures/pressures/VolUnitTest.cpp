// The volume unit: the reading rule and the live hint, as numbers and texts,
// and through the entry of a real window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core.h"
#include "procedures/common/VolUnit.h"
#include "procedures/pressures/PressureWindow.h"
#include "procedures/pressures/TemperatureWindow.h"
#include "tests/procedures/pressures/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace pressures_test;
using fw::testing::LabelText;
using fw::testing::Type;

// A density entry is divided into the mixture's molar mass, 0.5 of each gas giving 30.02628, so
// 0.3002628 g/cm³ becomes 100 cm³/mol; with the flag false the entry passes through unchanged.
TEST(VolUnitRule, ADensityBecomesTheMolarVolumeOfTheMixture) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});  // 30.02628 g/mol
  EXPECT_DOUBLE_EQ(proc::MolarVolumeFromEntry(100, false), 100);
  EXPECT_NEAR(proc::MolarVolumeFromEntry(0.3002628, true), 100, 1e-10);
  EXPECT_NEAR(proc::MolarVolumeFromEntry(0.5, true), 30.02628 / 0.5, 1e-10);
  // Zero, negative zero and negative densities have no molar volume: the result is exactly 0, not
  // an infinity or a negative number.
  for (double notAbove0 : {0.0, -0.0, -2.0}) {
    EXPECT_EQ(proc::MolarVolumeFromEntry(notAbove0, true), 0.0) << notAbove0;
  }
  // 30.02628 / 1e-310 exceeds the largest double and becomes infinity, so being above 0 does not
  // make a result usable.
  EXPECT_TRUE(std::isinf(proc::MolarVolumeFromEntry(1e-310, true))) << "the caller refuses it";
  // This test has no fixture to clean up; without the reset its mixture would stay published for
  // later tests.
  Globals::InitializeFluidState();
}

// With null controls every call must still be harmless: the unit counts as molar volume, and a
// null radio button switches nothing.
TEST(VolUnitRule, AViewWithoutControlsReadsNothingAndWritesNothing) {
  const proc::VolUnit none(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(none.ReadMolarVolume(), 0.0);
  EXPECT_FALSE(none.DensityOn());
  EXPECT_FALSE(none.Switch(nullptr));
  none.ShowHint();
  none.ShowActivationTexts();
  EXPECT_EQ(none.UnitText(), QString::fromUtf8("cm\u00B3/mol"));
}

// The hint is the label's whole text; where no number can be shown it stops before the equals
// sign.
struct HintCase {
  bool density;
  const char* typed;
  const char* hint;
};

// Pure water, 18.01528 g/mol.
const HintCase kWaterHints[] = {
    {false, "18.01528", "corresponding density = 1 g/cm\u00B3"},
    {true, "1", "corresponding molar volume = 18.01528 cm\u00B3/mol"},
    {false, "100", "corresponding density = 0.1801528 g/cm\u00B3"},
    {true, "0.5", "corresponding molar volume = 36.03056 cm\u00B3/mol"},
    {false, " 18.01528 ", "corresponding density = 1 g/cm\u00B3"},
    {false, "-2", "corresponding density"},
    {false, "0", "corresponding density"},
    {false, "abc", "corresponding density"},
    {false, "", "corresponding density"},
    {true, "-2", "corresponding molar volume"},
    {true, "0", "corresponding molar volume"},
    {true, "abc", "corresponding molar volume"},
    {true, "", "corresponding molar volume"},
    // A denormal entry converts to infinity: no number is shown.
    {false, "1e-310", "corresponding density"},
    {true, "1e-310", "corresponding molar volume"},
};

class VolUnitHint : public ::testing::Test {
 protected:
  void SetUp() override { Publish({{kH2O, 1.0}}); }
  // Windows are closed first, so none is open when the fluid state is reset.
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  // Works for either window because both name these controls alike; the caller fills in the
  // window's other entry beforehand.
  template <class W>
  void CheckHints(W* w) {
    w->Show();
    w->RaiseActivate();
    for (const HintCase& c : kWaterHints) {
      SCOPED_TRACE(std::string(c.density ? "g/cm3 " : "cm3/mol ") + c.typed);
      ClickRadio(c.density ? w->kgm3 : w->cm3mol);
      Type(w, "dataEntryV", "7");  // a keystroke after a result empties it
      // Calculating with the 7 first means the hint and the empty warning checked below must come
      // from the next keystroke.
      fw::testing::Click(w, "calculate");
      Type(w, "dataEntryV", QString::fromUtf8(c.typed));
      EXPECT_EQ(LabelText(w, "DensityResult"), QString::fromUtf8(c.hint));
      EXPECT_EQ(LabelText(w, "warning"), "");
    }
  }
};

TEST_F(VolUnitHint, FollowsTheEntryInThePressuresWindow) {
  PressureWindow* w = OpenPressureWindow();
  Type(w, "dataEntryT", "300");
  CheckHints(w);
}

TEST_F(VolUnitHint, FollowsTheEntryInTheTemperaturesWindow) {
  TemperatureWindow* w = OpenTemperatureWindow();
  Type(w, "dataEntryP", "5");
  CheckHints(w);
}

TEST_F(VolUnitHint, UsesTheMixtureOfTheMomentAndIsKeptByActivation) {
  PressureWindow* w = OpenPressureWindow();
  w->Show();
  w->RaiseActivate();
  Type(w, "dataEntryV", "18.01528");
  EXPECT_EQ(LabelText(w, "DensityResult"), QString::fromUtf8("corresponding density = 1 g/cm\u00B3"));
  Publish({{kCO2, 1.0}});  // a new composition published meanwhile
  // Activation keeps the water hint, although CO2 is now published.
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "DensityResult"), QString::fromUtf8("corresponding density = 1 g/cm\u00B3"));
  Type(w, "dataEntryV", "44.0098");
  EXPECT_EQ(LabelText(w, "DensityResult"), QString::fromUtf8("corresponding density = 1 g/cm\u00B3"));
  // 44.0098 / 44.0098 gives 1 again, which a hint that never updated would also show; 44.0098 /
  // 100 = 0.440098 rules that out.
  Type(w, "dataEntryV", "100");
  EXPECT_EQ(LabelText(w, "DensityResult"), QString::fromUtf8("corresponding density = 0.440098 g/cm\u00B3"));
}

}  // namespace
