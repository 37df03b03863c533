// The liquid-vapour window's results without the window: the record of the
// fluid a first approach was made for, and the texts of a final calculation
// for every verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using Globals::EquilibriumVerdict;

// Both tests work through process-wide state, the published fluid and the optional first-approach
// record, so the fixture puts both back after each test. GoogleTest runs TearDown even when an
// ASSERT has left the test body early.
class LiquidVapourResultsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }
};

TEST_F(LiquidVapourResultsTest, AStoredFirstApproachBelongsToItsFluid) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "none stored";
  // The record keeps the fluid as it stands now. Each later Publish changes only the published
  // side, so the checks below compare against CO2 0.7 and CH4 0.3.
  liquidvapour::FirstApproachRecord() = liquidvapour::PublishedComposition();
  EXPECT_TRUE(liquidvapour::FirstApproachFitsPublishedFluid());
  // A match depends on the content, not on which publication the record was taken from.
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  EXPECT_TRUE(liquidvapour::FirstApproachFitsPublishedFluid()) << "the same fluid published again";
  Publish({{kCO2, 0.6}, {kCH4, 0.4}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "other fractions";
  // The fractions and the number of gases stay the same here, so only the gas itself can cause the
  // mismatch.
  Publish({{kCO2, 0.7}, {kN2, 0.3}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "another gas";
  Publish({{kCO2, 0.7}, {kCH4, 0.2}, {kN2, 0.1}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "one gas more";
  // The matching fluid is published again first, so that the clear alone accounts for the final
  // mismatch.
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  ClearComposition();
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "the fluid window's clear";
}

// A converged-looking run of CO2 (component 0) and CH4 (component 1).
Globals::EquilibriumResult LastPass(EquilibriumVerdict verdict, double VX, double VY, double F) {
  Globals::EquilibriumResult r;
  // Only the verdict, volumes and F vary between callers. The stop stays Converged even for
  // NoSolution, so differing texts cannot come from the stop reason.
  r.verdict = verdict;
  r.stop = Globals::EquilibriumStop::Converged;
  r.passes = 12;
  r.T = 250;
  r.P = 4.25;
  r.VX = VX;
  r.VY = VY;
  r.densityX = 0.9;
  r.densityY = 0.1;
  r.x = {0.8, 0.2};
  r.y = {0.4, 0.6};
  r.fugacityX = {1.5, 2.5};
  r.fugacityY = {1.5, 2.5};
  r.F = F;
  // F is the share of phase Y and FX that of phase X: F = 0.75 leaves 0.25, while F = 1.25 gives
  // -0.25, putting both outside 0 to 1.
  r.FX = 1 - F;  // as the engine carries it
  return r;
}

TEST_F(LiquidVapourResultsTest, TextsOfEveryVerdict) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  struct Case {
    const char* what;
    EquilibriumVerdict verdict;
    double VX, VY, F;
    const char* headX;
    const char* headY;
    const char* fractionX;
    const char* fractionY;
    const char* comment;
  };
  // The two solution rows swap 60 and 300 to show that the phase with the smaller molar volume is
  // headed liquid. The trivial row has the same volumes but plain heads, so naming a phase also
  // needs the Solution verdict.
  const Case cases[] = {
      {"solution, X the liquid", EquilibriumVerdict::Solution, 60, 300, 0.75, "Phase X (liquid)", "Phase Y (vapour)",
       "0.25", "0.75", "Comments to result: solution after 12 iterations, precision 1.0e-10"},
      {"solution, X the vapour", EquilibriumVerdict::Solution, 300, 60, 0.25, "Phase X (vapour)", "Phase Y (liquid)",
       "0.75", "0.25", "Comments to result: solution after 12 iterations, precision 1.0e-10"},
      {"possible trivial solution", EquilibriumVerdict::TrivialSolution, 60, 300, 0.75, "Phase X", "Phase Y", "0.25",
       "0.75", "Comments to result: possible trivial solution, optional: adjust First Approach and try again"},
      {"no solution", EquilibriumVerdict::NoSolution, 100, 100, 0.5, "Phase X", "Phase Y", "0.5", "0.5",
       "Comments to result: no solution, adjust 'First Approach' and try again"},
      {"fraction out of range", EquilibriumVerdict::FractionOutOfRange, 60, 300, 1.25, "Phase X", "Phase Y", "error",
       "error", "Comment to result: warning: the fractions must have a number between 0 and 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const liquidvapour::SplitTexts t = liquidvapour::ShowSplit(LastPass(c.verdict, c.VX, c.VY, c.F));
    EXPECT_EQ(t.headX, QString::fromUtf8(c.headX));
    EXPECT_EQ(t.headY, QString::fromUtf8(c.headY));
    EXPECT_EQ(t.fractionX, QStringList{QString::fromUtf8(c.fractionX)});
    EXPECT_EQ(t.fractionY, QStringList{QString::fromUtf8(c.fractionY)});
    EXPECT_EQ(t.comment, QString::fromUtf8(c.comment));
    // Every verdict shows the values of the last pass.
    EXPECT_EQ(t.answer, "4.25");
    // The volume changes from case to case, so the expected text comes from the formatter; the
    // neighbouring values are fixed and written out.
    EXPECT_EQ(t.molarVolumeX, fw::NumberToText(c.VX));
    EXPECT_EQ(t.densityY, "0.1");
    // An ASSERT, because the lines below index the rows. A wrong size ends the whole test,
    // including the remaining cases.
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].gas, "CO2");
    EXPECT_EQ(t.rows[1].gas, "CH4");
    EXPECT_EQ(t.rows[1].x, "0.2");
    EXPECT_EQ(t.rows[1].y, "0.6");
    EXPECT_EQ(t.rows[1].fugacityY, "2.5");
  }
}

TEST_F(LiquidVapourResultsTest, NoNumberThatIsNotFiniteIsShown) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN F also makes FX NaN, since 1 - NaN is NaN, so both fraction texts are put to the test.
  Globals::EquilibriumResult r = LastPass(EquilibriumVerdict::NoSolution, nan, std::numeric_limits<double>::infinity(), nan);
  r.P = std::numeric_limits<double>::infinity();
  r.x = {nan, 0.5};
  const liquidvapour::SplitTexts t = liquidvapour::ShowSplit(r);
  for (const QString& s : {t.answer, t.molarVolumeX, t.molarVolumeY, t.fractionX.first(), t.fractionY.first(),
                           t.rows[0].x}) {
    // Only the absence of such text is required; what is shown in its place is left open.
    EXPECT_FALSE(s.contains("nan", Qt::CaseInsensitive) || s.contains("inf", Qt::CaseInsensitive)) << s.toStdString();
  }
}

}  // namespace
