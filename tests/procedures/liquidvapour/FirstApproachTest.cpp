// The first approach without a window: the ideal bubble and dew pressures,
// Wilson's coefficients and the split at vapour fraction 0.5, against the
// closed forms evaluated here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "procedures/liquidvapour/FirstApproach.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using liquidvapour::EstimateFirstApproach;
using liquidvapour::SplitBulk;

// Publish writes the fluid into process-wide Globals, and one test also stores a first-approach
// record. The fixture puts both back, so the tests can run in any order.
class FirstApproachTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so an aborted test does not hand its fluid or record to
  // the next one.
  void TearDown() override {
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }
};

// With one component the ideal bubble and dew pressures both equal the saturation pressure, so the
// estimate must reproduce it.
TEST_F(FirstApproachTest, PureCO2At270KIsItsSaturationPressure) {
  Publish({{kCO2, 1.0}});
  const auto e = EstimateFirstApproach(270);
  ASSERT_TRUE(e.valid);
  EXPECT_NEAR(e.pressure, 3.20391, 5e-6);
  ASSERT_EQ(e.K.size(), 1u);
  // The reference coefficient is evaluated at the returned pressure, so K and pressure are checked
  // as a consistent pair.
  EXPECT_NEAR(e.K[0], Wilson(kCO2Gas, 270, e.pressure), 1e-12 * e.K[0]);
  // The coefficient need not be 1 here; normalising a single fraction gives 1 in both phases
  // regardless.
  EXPECT_DOUBLE_EQ(e.x[0], 1.0);
  EXPECT_DOUBLE_EQ(e.y[0], 1.0);
}

TEST_F(FirstApproachTest, MixturesFollowRaoultDaltonAndWilson) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> fluid;
    double T;
  };
  const Case cases[] = {
      {"CO2-CH4 0.7/0.3 at 250 K", {{kCO2, 0.7}, {kCH4, 0.3}}, 250},
      {"CO2-N2 0.9/0.1 at 230 K", {{kCO2, 0.9}, {kN2, 0.1}}, 230},
      {"N2-CO2-CH4 at 200 K", {{kN2, 0.2}, {kCO2, 0.5}, {kCH4, 0.3}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Publish(c.fluid);
    const std::size_t count = c.fluid.size();
    std::vector<double> z(count), psat(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Read back from Globals because Publish may reorder: the third case lists N2 first, but its
      // packed fractions are 0.5, 0.2, 0.3.
      z[i] = Globals::composition[i];
      // SaturationPressure takes the packed index, not the gas slot number.
      psat[i] = Globals::SaturationPressure(static_cast<Globals::Integer>(i), c.T);
    }
    // The gases are packed in slot order: CO2 (1) before N2 (2) before CH4 (9).
    std::vector<GasConstants> ordered;
    for (std::size_t i = 0; i < count; ++i) {
      const auto slot = Globals::gas[i];
      ordered.push_back(slot == kCO2 ? kCO2Gas : slot == kN2 ? kN2Gas : kCH4Gas);
    }
    const double P = IdealMidPressure(z, psat);
    const auto e = EstimateFirstApproach(c.T);
    ASSERT_TRUE(e.valid);
    EXPECT_NEAR(e.pressure, P, 1e-13 * P);
    double sx = 0, sy = 0;
    std::vector<double> x(count), y(count);
    for (std::size_t i = 0; i < count; ++i) {
      // The reference uses the independently computed P, so an error in the pressure would show up
      // in K too.
      const double K = Wilson(ordered[i], c.T, P);
      EXPECT_NEAR(e.K[i], K, 1e-12 * K);
      // Split at vapour fraction 0.5. For z = 0.3 and K = 3, x = 0.3 / 2 = 0.15 and y = 0.45,
      // whose mean is 0.3 again.
      x[i] = z[i] / (1 + 0.5 * (K - 1));
      y[i] = K * x[i];
      sx += x[i];
      sy += y[i];
    }
    double ex = 0, ey = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // The raw sums are 1 only if 0.5 happens to be the equilibrium vapour fraction, so the
      // estimate has to be normalised in each phase.
      EXPECT_NEAR(e.x[i], x[i] / sx, 1e-13);
      EXPECT_NEAR(e.y[i], y[i] / sy, 1e-13);
      ex += e.x[i];
      ey += e.y[i];
    }
    EXPECT_NEAR(ex, 1.0, 1e-14);
    EXPECT_NEAR(ey, 1.0, 1e-14);
  }
}

TEST_F(FirstApproachTest, CoefficientsThatUnderflowGiveNoEstimate) {
  // Far below the critical temperature Wilson's exponential is 0: the
  // vapour has no sum to be divided by.
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // At 1 K Wilson's exponent for CO2 is near -2000, and a double's exponential is 0 below about
  // -745.
  for (double T : {1.0, 1e-3, 1e-300}) {
    SCOPED_TRACE(T);
    const auto e = EstimateFirstApproach(T);
    EXPECT_FALSE(e.valid);
    // A refused estimate must still hold no infinity or NaN from a division by 0; empty vectors
    // pass as well.
    for (double v : e.x) EXPECT_TRUE(std::isfinite(v));
    for (double v : e.y) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(FirstApproachTest, TheSplitKeepsTheMassBalance) {
  // Before normalising, (1 - beta) x + beta y = z for every component.
  const std::vector<double> z{0.2, 0.5, 0.3};
  const std::vector<double> K{0.05, 1.7, 12.0};
  // The end points matter: at 0 the liquid equals the bulk, at 1 the vapour does.
  for (double beta : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(beta);
    const auto s = SplitBulk(z, K, beta);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      // Example with beta 0.2, z = 0.3 and K = 12: x = 0.3 / 3.2 = 0.09375, y = 1.125, and 0.075 +
      // 0.225 = 0.3. An unnormalised fraction may exceed 1.
      EXPECT_NEAR((1 - beta) * s.x[i] + beta * s.y[i], z[i], 1e-15);
      EXPECT_NEAR(s.y[i], K[i] * s.x[i], 1e-15);
      sx += s.x[i];
      sy += s.y[i];
    }
    EXPECT_DOUBLE_EQ(s.sumX, sx);
    EXPECT_DOUBLE_EQ(s.sumY, sy);
  }
  // A component that cannot be split (divisor 0) keeps the bulk fraction.
  const auto s = SplitBulk({1.0}, {0.0}, 1.0);
  // The divisor is 1 + 1 * (0 - 1) = 0, so x falls back to z = 1 and y = K * x = 0.
  EXPECT_EQ(s.x[0], 1.0);
  EXPECT_EQ(s.y[0], 0.0);
}

TEST_F(FirstApproachTest, AStoredFirstApproachBelongsToItsFluid) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "none stored";
  liquidvapour::FirstApproachRecord() = liquidvapour::PublishedComposition();
  EXPECT_TRUE(liquidvapour::FirstApproachFitsPublishedFluid());
  // The comparison is by content: publishing equal values again must not make the record stale.
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  EXPECT_TRUE(liquidvapour::FirstApproachFitsPublishedFluid()) << "the same fluid published again";
  Publish({{kCO2, 0.6}, {kCH4, 0.4}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "other fractions";
  // The fractions equal the stored ones, so the gas slots must be compared too.
  Publish({{kCO2, 0.7}, {kN2, 0.3}});
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "another gas";
  // The matching fluid comes back first, so the clear alone can cause the mismatch.
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  ClearComposition();
  EXPECT_FALSE(liquidvapour::FirstApproachFitsPublishedFluid()) << "the fluid window's clear";
}

}  // namespace
