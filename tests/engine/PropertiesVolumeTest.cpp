// Partial molar volumes of the mixture and the molar volume of quartz.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "tests/engine/CoreTestSupport.h"

namespace {

using namespace Globals;
using core_test::Fractions;
using core_test::PublishParts;

class FluidTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeFluidState(); }
  void TearDown() override { InitializeFluidState(); }
};

// The molar volume in root column col at fractions y (normalised here).
double RootVolume(const std::vector<double>& amounts, double T, double P, int col) {
  double N = 0;
  for (double n : amounts) N += n;
  std::vector<double> y = amounts;
  for (double& v : y) v /= N;
  const RootTable roots = Molar_Volume(aMixture(number, y), bMixture(number, y), T, P);
  return roots[0][static_cast<std::size_t>(col)];
}

// v_k = d(N V)/dn_k at constant T and P, by central differences in the
// amounts: independent of the closed form.
double PartialByAmounts(const std::vector<double>& x, std::size_t k, double T, double P, int col) {
  const double h = 1e-6;
  std::vector<double> up = x, down = x;
  up[k] += h;
  down[k] -= h;
  return ((1 + h) * RootVolume(up, T, P, col) - (1 - h) * RootVolume(down, T, P, col)) / (2 * h);
}

using PartialMolarVolumeTest = FluidTest;

TEST_F(PartialMolarVolumeTest, EquimolarCarbonDioxideAndMethane) {
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  const RootTable roots = Molar_Volume(aMixture(1, x), bMixture(1, x), 300.0, 10.0);
  const double V = roots[0][0];
  EXPECT_NEAR(V, 155.489, 5e-4);
  const std::vector<double> v = dVdn(1, x, 300.0, 10.0, V, 0);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0], 85.8838, 5e-4);
  EXPECT_NEAR(v[1], 225.095, 5e-4);
}

TEST_F(PartialMolarVolumeTest, TraceComponentIsExact) {
  // A fraction below the old finite-difference step: 325.47 cm3/mol for N2,
  // not the 403 that a one-sided floor at 0 gives.
  PublishParts({{1, 0.499997}, {2, 3e-6}, {9, 0.5}});
  const std::vector<double> x = Fractions();
  const double V = Molar_Volume(aMixture(2, x), bMixture(2, x), 300.0, 10.0)[0][0];
  const std::vector<double> v = dVdn(2, x, 300.0, 10.0, V, 0);
  EXPECT_NEAR(v[1], 325.47, 5e-3);
  EXPECT_NEAR(v[1], PartialByAmounts(x, 1, 300.0, 10.0, 0), 1e-4 * v[1]);
}

// Euler (sum x_k v_k = V) and the derivative of N V by the amounts, for
// stable roots of one- and three-root cubics and fractions down to 1e-9.
TEST_F(PartialMolarVolumeTest, EulerSumAndDerivativeOfTheTotalVolume) {
  struct Case {
    std::vector<std::pair<int, double>> fluid;
    double T, P;
    int col;
  };
  const Case cases[] = {
      {{{1, 0.5}, {9, 0.5}}, 300.0, 10.0, 0},
      {{{1, 0.7}, {9, 0.3}}, 230.0, 3.0, 1},  // liquid-like of three roots
      {{{1, 0.7}, {9, 0.3}}, 230.0, 3.0, 2},  // vapour-like of three roots
      {{{0, 0.1}, {1, 0.2}, {2, 0.1}, {3, 0.05}, {5, 0.25}, {9, 0.3}}, 600.0, 50.0, 0},
      {{{1, 0.999999999}, {8, 1e-9}}, 320.0, 8.0, 0},
      {{{0, 0.05}, {1, 0.05}, {2, 0.05}, {3, 0.05}, {4, 0.05}, {5, 0.05}, {6, 0.05}, {7, 0.05},
        {8, 0.05}, {9, 0.05}, {10, 0.5}},
       450.0, 20.0, 0},
  };
  for (const Case& c : cases) {
    PublishParts(c.fluid);
    const std::vector<double> x = Fractions();
    const RootTable roots = Molar_Volume(aMixture(number, x), bMixture(number, x), c.T, c.P);
    const auto col = static_cast<std::size_t>(c.col);
    ASSERT_EQ(roots[1][col], 0.0);
    const double V = roots[0][col];
    SCOPED_TRACE(std::to_string(number) + " gases, root " + std::to_string(V));
    const std::vector<double> v = dVdn(number, x, c.T, c.P, V, c.col);
    ASSERT_EQ(v.size(), x.size());
    double sum = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
      sum += x[k] * v[k];
      EXPECT_NEAR(v[k], PartialByAmounts(x, k, c.T, c.P, c.col), 1e-5 * std::fabs(v[k]) + 1e-6)
          << k;
    }
    EXPECT_NEAR(sum, V, 1e-9 * V);
  }
}

TEST_F(PartialMolarVolumeTest, PureFluidShortcut) {
  PublishParts({{1, 1.0}});
  EXPECT_EQ(dVdn(0, {1.0}, 300.0, 5.0, 364.784, 0), std::vector<double>{364.784});
  // Component 0 at exactly 1 with others present: V and zeros.
  PublishParts({{1, 0.5}, {9, 0.5}});
  EXPECT_EQ(dVdn(1, {1.0, 0.0}, 300.0, 5.0, 364.784, 0), (std::vector<double>{364.784, 0.0}));
  EXPECT_TRUE(dVdn(-1, {}, 300.0, 5.0, 364.784, 0).empty());
}

TEST_F(PartialMolarVolumeTest, WholeFractionAtALaterComponentIsFinite) {
  // The finite-difference step would be 0 here; the closed form gives the
  // pure volume for the present gas and the infinite-dilution volume of the
  // absent one.
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> x = {0.0, 1.0};
  const double V = Molar_Volume(a_waals[1][1], b_waals[1], 300.0, 10.0)[0][0];
  const std::vector<double> v = dVdn(1, x, 300.0, 10.0, V, 0);
  EXPECT_NEAR(v[1], V, 1e-9 * V);
  EXPECT_TRUE(std::isfinite(v[0]));
  EXPECT_NEAR(v[0], PartialByAmounts({1e-9, 1.0 - 1e-9}, 0, 300.0, 10.0, 0), 1e-3 * std::fabs(v[0]));
}

TEST_F(PartialMolarVolumeTest, DoesNotChangeTheFractions) {
  PublishParts({{1, 0.3}, {2, 0.3}, {9, 0.4}});
  const std::vector<double> x = Fractions();
  const std::vector<double> copy = x;
  dVdn(2, x, 300.0, 10.0, 200.0, 0);
  EXPECT_EQ(x, copy);
}

// ---- Quartz --------------------------------------------------------------------

TEST(QuartzVolume, BothSidesOfTheTransitionAtZeroPressure) {
  struct Case {
    double T, P, V, flag;
  };
  const Case cases[] = {
      {298.15, 0.1, 22.659117, 0},
      {786.0, 0.0, 23.312278, 0},          // alpha, lower edge of the band
      {786.0 + 1e-7, 0.0, 23.331055, 0},   // corrected beta, still flagged alpha
      {800.0, 0.0, 23.361473, 0},
      {846.0, 0.0, 23.711759, 0},          // at the transition the root term is 0
      {846.0 + 1e-7, 0.0, 23.711759, 1},   // beta
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.P) + " MPa");
    const std::array<double, 2> q = QuartzVolume(c.T, c.P);
    EXPECT_NEAR(q[0], c.V, 5e-7);
    EXPECT_EQ(q[1], c.flag);
  }
  // At 1000 K and 0 MPa every term but the constant vanishes.
  EXPECT_EQ(QuartzVolume(1000.0, 0.0), (std::array<double, 2>{23.701266, 1.0}));
}

// Both tables at high pressure and far from 1000 K, where every coefficient
// counts, and the square-root band at 300 MPa: the formulas evaluated
// independently in 40-digit arithmetic.
TEST(QuartzVolume, PolynomialsAgainstIndependentEvaluation) {
  struct Case {
    double T, P, V, flag;
  };
  const Case cases[] = {
      {298.15, 1000.0, 22.09731863705, 0},  // alpha
      {600.0, 500.0, 22.64063471223, 0},    // alpha
      {900.0, 300.0, 23.31721640108, 0},    // band below the transition at 924.416 K
      {1200.0, 1000.0, 23.42465198003, 1},  // beta
      {1400.0, 300.0, 23.62664114225, 1},   // beta
      {1000.0, 100.0, 23.66577487726, 1},   // beta
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.P) + " MPa");
    const std::array<double, 2> q = QuartzVolume(c.T, c.P);
    EXPECT_NEAR(q[0], c.V, 1e-11 * c.V);
    EXPECT_EQ(q[1], c.flag);
  }
}

TEST(QuartzVolume, TransitionMovesWithPressure) {
  // At 100 MPa the transition is at 872.38451 K, the band starts 60 K lower.
  EXPECT_EQ(QuartzVolume(872.3845, 100.0)[1], 0.0);
  EXPECT_EQ(QuartzVolume(872.3846, 100.0)[1], 1.0);
  // Entering the band the volume jumps from the alpha to the corrected beta.
  const double below = QuartzVolume(812.3845, 100.0)[0];
  const double inside = QuartzVolume(812.3846, 100.0)[0];
  EXPECT_GT(inside - below, 0.01);
  // At the transition itself the volume is continuous, at every pressure.
  for (double P : {0.0, 100.0, 300.0, 600.0}) {
    const double Tl = 846.0 + 0.265 * P - 1.130229e-5 * P * P - 2.4632558e-9 * P * P * P;
    EXPECT_NEAR(QuartzVolume(Tl - 1e-9, P)[0], QuartzVolume(Tl + 1e-9, P)[0], 1e-5) << P;
  }
}

TEST(QuartzVolume, AlphaQuartzCompressesLikeMeasured) {
  // Murnaghan's equation with the measured bulk modulus of alpha quartz
  // (37.1 GPa) and its pressure derivative (6) at room temperature.
  const double V0 = QuartzVolume(298.15, 0.0)[0];
  for (double P : {200.0, 500.0, 1000.0}) {
    const double expected = V0 * std::pow(1 + 6.0 * P / 37100.0, -1.0 / 6.0);
    EXPECT_NEAR(QuartzVolume(298.15, P)[0], expected, 5e-4 * expected) << P;
  }
}

}  // namespace
