// The range rule of both tables (running sums, bounded), the rows of the
// tables without a window, and the encoding of the data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Properties.h"
#include "procedures/isochores/ExportFile.h"
#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/IsothermTable.h"
#include "procedures/isochores/RangeSteps.h"
#include "tests/procedures/isochores/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace isochores_test;
using isochores::CountRange;
using isochores::RangeVerdict;

struct CountCase {
  const char* what;
  double lower, upper, step;
  RangeVerdict verdict;
  int rows;  // with Rows
};

const CountCase kCountCases[] = {
    {"0 to 100 Celsius by 10, in kelvin", 273.15, 373.15, 10, RangeVerdict::Rows, 11},
    {"0 to 1 Celsius by 0.1: the sum passes 274.15 first", 273.15, 274.15, 0.1, RangeVerdict::Rows, 10},
    {"10 to 20 by 5: the upper limit is a row", 10, 20, 5, RangeVerdict::Rows, 3},
    {"10 to 20 by 3", 10, 20, 3, RangeVerdict::Rows, 4},
    {"a step larger than the range", 10, 20, 50, RangeVerdict::Rows, 1},
    {"0.1 to 0.3 by 0.1: the third sum is 0.30000000000000004", 0.1, 0.3, 0.1, RangeVerdict::Rows, 2},
    {"1 to 2 by 0.1", 1, 2, 0.1, RangeVerdict::Rows, 10},
    {"0.5 to 1 by 0.1", 0.5, 1, 0.1, RangeVerdict::Rows, 6},
    // (0.3 - 1e6) + 1e6 is 0.30000000004656613: the lower limit is lost
    {"the first sum misses the lower limit", 0.3, 0.30000000001, 1000000, RangeVerdict::StepTooLarge, 0},
    {"the same in kelvin", 273.15, 273.15000000001, 1000000, RangeVerdict::Rows, 0},
    {"exactly the largest table", 1, 100000, 1, RangeVerdict::Rows, 100000},
    {"one row more", 1, 100001, 1, RangeVerdict::TooManyRows, 0},
    {"far more", 0.001, 1000, 1e-6, RangeVerdict::TooManyRows, 0},
    {"a step below the spacing of doubles at 273.15", 273.15, 373.15, 1e-14, RangeVerdict::StepTooSmall, 0},
    {"a step of 1 at 1e16", 1e16, 2e16, 1, RangeVerdict::StepTooSmall, 0},
    {"0 to 100 Celsius by 1e308: the first sum is 0 K", 273.15, 373.15, 1e308, RangeVerdict::StepTooLarge, 0},
    {"50 to 100 by 1e308: the first sum is 0", 50, 100, 1e308, RangeVerdict::StepTooLarge, 0},
    {"-273 Celsius by 1e6 K", 0.15, 1000, 1e6, RangeVerdict::StepTooLarge, 0},
    {"0.001 to 1 by 10: within rounding of the lower limit", 0.001, 1, 10, RangeVerdict::Rows, 1},
    {"1e-5 to 1 by 1e5", 1e-5, 1, 1e5, RangeVerdict::StepTooLarge, 0},
};

TEST(RangeSteps, RowsAreCountedByTheRunningSumAndBounded) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.what);
    const isochores::RangeCount count = CountRange(c.lower, c.upper, c.step);
    EXPECT_EQ(count.verdict, c.verdict);
    if (c.verdict != RangeVerdict::Rows) continue;
    EXPECT_EQ(count.rows, c.rows);
    EXPECT_EQ(count.rows, static_cast<int>(RunningSums(c.lower, c.upper, c.step).size()));
  }
}

// Whatever the step, every row a range makes lies in [lower, upper], up to
// the rounding the tolerance allows at the lower limit.
TEST(RangeSteps, NoRowLiesOutsideTheRange) {
  const double lowers[] = {1e-6, 0.001, 0.3, 1, 50, 273.15, 1e6};
  const double steps[] = {1e-3, 0.1, 1, 7.5, 1e3, 1e6, 1e12, 1e100, 1e300, 1e308, 1.7e308};
  for (double lower : lowers) {
    for (double step : steps) {
      const double upper = lower + 1000;
      SCOPED_TRACE(testing::Message() << lower << " by " << step);
      const isochores::RangeCount count = CountRange(lower, upper, step);
      if (count.verdict != RangeVerdict::Rows) continue;
      isochores::RangeWalk walk(lower, step);
      for (int j = 0; j < count.rows; ++j) {
        const double x = walk.Next();
        EXPECT_LE(x, upper);
        EXPECT_NEAR(std::max(x, lower), x, isochores::kLowerLimitTolerance * lower);
      }
    }
  }
}

TEST(RangeSteps, TheWalkGivesTheWorkedValues) {
  isochores::RangeWalk kelvin(273.15, 0.1);
  kelvin.Next();
  EXPECT_EQ(kelvin.Next() - 273.15, 0.10000000000002274);
  isochores::RangeWalk volume(1, 0.1);
  double last = 0;
  for (int j = 0; j < 10; ++j) last = volume.Next();
  EXPECT_EQ(last, 1.9000000000000008);
  isochores::RangeWalk half(0.5, 0.1);
  for (int j = 0; j < 6; ++j) last = half.Next();
  EXPECT_EQ(last, 0.9999999999999999);
}

// ---- rows ------------------------------------------------------------------------------

class TableRows : public ::testing::Test {
 protected:
  void SetUp() override { Publish({{kCO2, 1.0}}); }
  void TearDown() override { ResetState(); }
};

TEST_F(TableRows, NoRowHoldsANumberThatIsNotFinite) {
  const double a = kVdwCO2.a, b = kVdwCO2.b;
  // R T overflows: no pressure, not an infinite one.
  const isochores::IsochoreInputs plain{.Vm = b + 1e-3};
  const isochores::IsochoreRow hot = isochores::IsochoreRowAt(plain, a, b, 1e307, 0);
  EXPECT_EQ(hot.pressure, 0.0);
  EXPECT_TRUE(std::isfinite(hot.celsius));
  // A denormal molar volume: its density is no double, and it has no pressure.
  const isochores::IsothermInputs iso{.T = 300};
  const isochores::IsothermRow tiny = isochores::IsothermRowAt(iso, a, b, 1e-310);
  EXPECT_EQ(tiny.pressure, 0.0);
  EXPECT_EQ(tiny.density, 0.0);
  // A density range whose first value has no molar volume is found.
  EXPECT_FALSE(isochores::RangeHasVolumes({.T = 300, .density = true, .lower = 1e-310, .upper = 2e-310,
                                           .step = 1e-310},
                                          2));
  EXPECT_TRUE(isochores::RangeHasVolumes({.T = 300, .density = true, .lower = 0.1, .upper = 1, .step = 0.1}, 10));
}

TEST_F(TableRows, ACorrectionThatDoesNotConvergeGivesNoValues) {
  // 2 cm3/mol above b at 20 Celsius: the fixed point swings ever wider at
  // 100 Celsius, where the slope of the pressure makes every pass overshoot.
  const double Vm = kVdwCO2.b + 2;
  const double Ts = 293.15;
  const double Q0 = *isochores::StartingQuartzVolume(Ts, VdwPressure(kVdwCO2, Ts, Vm));
  const isochores::CorrectedState s = isochores::CorrectForQuartz(kVdwCO2.a, kVdwCO2.b, 373.15, Vm, Q0);
  EXPECT_FALSE(s.converged);
  EXPECT_EQ(s.passes, isochores::kMaxCorrectionPasses);
  const isochores::IsochoreInputs in{.Vm = Vm, .TminK = 373.15, .TmaxK = 373.15, .dT = 1, .corrected = true};
  const isochores::IsochoreRow row = isochores::IsochoreRowAt(in, kVdwCO2.a, kVdwCO2.b, 373.15, Q0);
  EXPECT_FALSE(row.converged);
  EXPECT_EQ(row.pressure, 0.0) << "marked as no pressure, not shown";
  EXPECT_EQ(row.volume, 0.0);
  // At 0 Celsius the same start converges: a fixed point of both equations.
  const isochores::CorrectedState c = isochores::CorrectForQuartz(kVdwCO2.a, kVdwCO2.b, 273.15, Vm, Q0);
  ASSERT_TRUE(c.converged);
  EXPECT_NEAR(c.P, VdwPressure(kVdwCO2, 273.15, c.V), 1e-6 * std::fabs(c.P));
  EXPECT_NEAR(c.V, Globals::QuartzVolume(273.15, c.P)[0] / Q0 * Vm, 1e-8 * c.V);
}

TEST_F(TableRows, AStartingStateWithoutAQuartzVolumeIsFound) {
  EXPECT_TRUE(isochores::StartingQuartzVolume(573.15, 100).has_value());
  // So far outside the quartz polynomial that it overflows.
  EXPECT_FALSE(isochores::StartingQuartzVolume(1e60, 1e59).has_value());
}

// ---- the encoding of the files ------------------------------------------------------------

TEST(DataFileEncoding, Windows1252) {
  EXPECT_EQ(isochores::ToWindows1252(QStringLiteral("0, 1.5, no conversion")), QByteArray("0, 1.5, no conversion"));
  EXPECT_EQ(isochores::ToWindows1252(QString::fromUtf8("25 \u00B0Celsius")), QByteArray("25 \xB0" "Celsius"));
  EXPECT_EQ(isochores::ToWindows1252(QString::fromUtf8("\u20AC\u2013\u0178")), QByteArray("\x80\x96\x9F"));
  EXPECT_EQ(isochores::ToWindows1252(QString::fromUtf8("\u02DA\u03A9")), QByteArray("??")) << "not in the code page";
}

}  // namespace
