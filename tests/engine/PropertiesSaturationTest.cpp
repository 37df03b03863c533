// Saturation pressures of the pure gases, their extension beyond the triple
// and critical points, and the ideal-solution first approach (Raoult, Wilson).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "tests/engine/CoreTestSupport.h"

namespace {

using namespace Globals;
using core_test::Fractions;
using core_test::PublishParts;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FluidTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeFluidState(); }
  void TearDown() override {
    SetYieldHook(nullptr);
    InitializeFluidState();
  }
};

using Correlation = double (*)(double);

struct GasCorrelation {
  const char* name;
  int slot;
  Correlation psat;
  double lower;  // triple point, K
  double upper;  // critical point, K
};

const GasCorrelation kCorrelations[] = {
    {"H2O", 0, Psat_H2O, 273.16, 647.096},   {"CO2", 1, Psat_CO2, 216.592, 304.128},
    {"N2", 2, Psat_N2, 63.148, 126.193},     {"H2S", 3, Psat_H2S, 187.6, 373.539},
    {"NH3", 4, Psat_NH3, 195.4, 405.6},      {"H2", 5, Psat_H2, 13.8, 32.98},
    {"O2", 6, Psat_O2, 54.361, 154.581},     {"CO", 7, Psat_CO, 68.127, 132.85},
    {"Ar", 8, Psat_Ar, 83.3, 150.87},        {"CH4", 9, Psat_CH4, 90.6941, 190.564},
    {"C2H6", 10, Psat_C2H6, 90.352, 305.33},
};

const GasCorrelation& Of(const std::string& name) {
  for (const auto& c : kCorrelations)
    if (name == c.name) return c;
  throw std::invalid_argument(name);
}

// One interior point per gas, so that every correlation's coefficients are
// pinned: the correlation's own values at normal boiling points and bounds
// (six digits), and measured vapour pressures where the tolerance is wider.
TEST(SaturationCorrelation, ValuesInsideTheRange) {
  struct Case {
    const char* gas;
    double T;
    double P;         // MPa
    double relative;  // tolerance
  };
  const Case cases[] = {
      {"H2O", 373.15, 0.101418, 5e-6},     {"H2O", 273.16, 0.000611657, 5e-6},
      {"CO2", 216.592, 0.518327, 5e-6},    {"CO2", 273.15, 3.4851, 1e-3},  // measured
      {"N2", 77.35, 0.101350, 5e-6},       {"H2S", 273.15, 1.03, 3e-2},    // measured
      {"NH3", 273.15, 0.4294, 1e-2},       {"NH3", 298.15, 1.003, 1e-2},   // measured
      {"H2", 20.28, 0.1013, 1e-2},                                        // measured
      {"O2", 90.188, 0.101325, 2e-3},                                     // normal boiling point
      {"CO", 81.6, 0.100892, 5e-6},        {"Ar", 87.3, 0.100905, 5e-6},
      {"CH4", 111.67, 0.101194, 5e-6},     {"C2H6", 90.352, 1.12952e-6, 5e-5},
      {"C2H6", 184.57, 0.101325, 2e-3},                                   // normal boiling point
      // Two interior points per gas, the correlation evaluated independently
      // in 40-digit arithmetic: a wrong digit in any coefficient shows.
      {"H2O", 300.0, 0.003536717586505, 1e-11},  {"H2O", 550.0, 6.117184197207, 1e-11},
      {"CO2", 240.0, 1.283085355466, 1e-11},     {"CO2", 290.0, 5.318345077007, 1e-11},
      {"N2", 70.0, 0.03857482109295, 1e-11},     {"N2", 115.0, 1.938749294818, 1e-11},
      {"H2S", 220.0, 0.1315840668836, 1e-11},    {"H2S", 340.0, 4.971837740196, 1e-11},
      {"NH3", 240.0, 0.09576703373502, 1e-11},   {"NH3", 380.0, 7.147580653738, 1e-11},
      {"H2", 16.0, 0.02121377195919, 1e-11},     {"H2", 30.0, 0.8216469770816, 1e-11},
      {"O2", 70.0, 0.006262382787384, 1e-11},    {"O2", 140.0, 2.787676534267, 1e-11},
      {"CO", 75.0, 0.04413938450606, 1e-11},     {"CO", 120.0, 1.876470941617, 1e-11},
      {"Ar", 100.0, 0.3230068234373, 1e-11},     {"Ar", 140.0, 3.169447452048, 1e-11},
      {"CH4", 120.0, 0.1911437827773, 1e-11},    {"CH4", 180.0, 3.28039084634, 1e-11},
      {"C2H6", 150.0, 0.009666117512199, 1e-11}, {"C2H6", 280.0, 2.805583005893, 1e-11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gas) + " at " + std::to_string(c.T));
    EXPECT_NEAR(Of(c.gas).psat(c.T), c.P, c.relative * c.P);
  }
}

TEST(SaturationCorrelation, UpperBoundGivesTheCriticalPressure) {
  // Forms in tau = 1 - T/Tc or theta = Tc/T - 1 end exactly at Pc.
  const std::pair<const char*, double> exact[] = {
      {"H2O", 22.064}, {"CO2", 7.3773}, {"N2", 3.3978}, {"H2S", 8.94}, {"NH3", 11.28},
      {"O2", 5.043},   {"Ar", 4.898},   {"CH4", 4.5922}, {"C2H6", 4.8718}};
  for (const auto& [name, Pc] : exact) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Of(name).psat(Of(name).upper), Pc);
  }
  EXPECT_NEAR(Psat_CO(132.85), 3.49350, 5e-6);
  EXPECT_NEAR(Psat_H2(32.98), 1.25097, 5e-6);
}

TEST(SaturationCorrelation, ZeroOutsideTheRangeAndForNaN) {
  for (const auto& c : kCorrelations) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.psat(c.lower - 0.001), 0.0);
    EXPECT_EQ(c.psat(c.upper + 0.001), 0.0);
    EXPECT_EQ(c.psat(kNaN), 0.0);
    EXPECT_GT(c.psat(c.lower), 0.0);
    // Vapour pressure rises with temperature over the whole range.
    double previous = 0.0;
    for (int k = 0; k <= 50; ++k) {
      const double T = c.lower + (c.upper - c.lower) * k / 50.0;
      const double P = c.psat(T);
      EXPECT_GT(P, previous) << "T = " << T;
      previous = P;
    }
  }
}

using SaturationPressureTest = FluidTest;

TEST_F(SaturationPressureTest, StraightLinesBeyondTheRange) {
  struct Case {
    int slot;
    double T;
    double P;
    double relative;
  };
  const Case cases[] = {
      {0, 700.0, 36.1938, 5e-6},    // above Tc
      {1, 400.0, 23.6961, 5e-6},    // above Tc
      {1, 200.0, 0.143841, 5e-6},   // below the triple point
      {10, 89.352, 8.2716e-7, 5e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " at " + std::to_string(c.T));
    PublishParts({{c.slot, 1.0}});
    EXPECT_NEAR(SaturationPressure(0, c.T), c.P, c.relative * c.P);
  }
  // CO2 above Tc: the line through (Tc, Pc) with the slope from 0.1 K below.
  PublishParts({{1, 1.0}});
  const double slope = (SaturationPressure(0, 401.0) - SaturationPressure(0, 400.0)) / 1.0;
  EXPECT_NEAR(slope, 0.170214, 5e-6);
  EXPECT_NEAR(slope, (7.3773 - Psat_CO2(304.128 - 0.1)) / 0.1, 1e-9);
}

TEST_F(SaturationPressureTest, FloorAndNotANumber) {
  PublishParts({{0, 1.0}});
  EXPECT_EQ(SaturationPressure(0, 250.0), 1e-6);  // the line has fallen below 0
  EXPECT_EQ(SaturationPressure(0, 1.0), 1e-6);
  EXPECT_EQ(SaturationPressure(0, -5.0), 1e-6);
  // The line below the triple point reaches 0 near 259.44 K.
  EXPECT_GT(SaturationPressure(0, 259.5), 1e-6);
  EXPECT_EQ(SaturationPressure(0, 259.4), 1e-6);
  EXPECT_EQ(SaturationPressure(0, kNaN), 0.1);
}

TEST_F(SaturationPressureTest, ComponentWithoutAGasSlotStandsForAConstant) {
  // A slot outside 0 .. 10 has no correlation: 0.1 MPa inside the range and
  // below it (a flat line), and above Tc the line from (Tc, Pc) through 0.1
  // MPa at Tc - 0.1.
  PublishParts({{1, 1.0}});
  const double Tc = 304.128, Pc = 7.3773;
  for (const Integer slot : {Integer{11}, Integer{-1}}) {
    SCOPED_TRACE(slot);
    gas[0] = slot;
    for (double T : {216.592, 250.0, 304.128, 200.0, 1.0}) EXPECT_EQ(SaturationPressure(0, T), 0.1) << T;
    for (double T : {304.2, 400.0}) {
      const double expected = Pc + (Pc - 0.1) / 0.1 * (T - Tc);
      EXPECT_NEAR(SaturationPressure(0, T), expected, 1e-9 * expected) << T;
    }
  }
}

TEST_F(SaturationPressureTest, UsesTheComponentsOwnGasAndTheCorrelationAtTheBounds) {
  // Component 1 of CO2 + CH4 is methane: its correlation, not CO2's.
  PublishParts({{1, 0.5}, {9, 0.5}});
  EXPECT_EQ(SaturationPressure(1, 111.67), Psat_CH4(111.67));
  EXPECT_EQ(SaturationPressure(0, 250.0), Psat_CO2(250.0));
  // Exactly at the bounds the correlation answers, not a line.
  EXPECT_EQ(SaturationPressure(0, 216.592), Psat_CO2(216.592));
  EXPECT_EQ(SaturationPressure(0, 304.128), Psat_CO2(304.128));
  EXPECT_EQ(SaturationPressure(1, 90.6941), Psat_CH4(90.6941));
  EXPECT_EQ(SaturationPressure(1, 190.564), Psat_CH4(190.564));
}

TEST_F(SaturationPressureTest, ContinuousAtTheTriplePointForEveryGas) {
  for (const auto& c : kCorrelations) {
    SCOPED_TRACE(c.name);
    PublishParts({{c.slot, 1.0}});
    const double at = SaturationPressure(0, c.lower);
    const double below = SaturationPressure(0, c.lower - 1e-7);
    EXPECT_NEAR(below, at, 1e-6 * at + 1e-12);
  }
}

TEST_F(SaturationPressureTest, ContinuousAtTheCriticalPointWhereTheCorrelationEndsAtPc) {
  for (const auto& c : kCorrelations) {
    SCOPED_TRACE(c.name);
    PublishParts({{c.slot, 1.0}});
    const double at = SaturationPressure(0, c.upper);
    const double above = SaturationPressure(0, c.upper + 1e-7);
    const std::string name = c.name;
    if (name == "H2") {
      // The H2 correlation ends below the table's Pc: the line starts at Pc.
      EXPECT_NEAR(at, 1.25097, 5e-6);
      EXPECT_NEAR(above, 1.293, 1e-5);
    } else {
      EXPECT_NEAR(above, at, 1e-5 * at);
    }
    // Above Tc the extension keeps rising.
    EXPECT_GT(SaturationPressure(0, c.upper + 50.0), above);
  }
}

TEST_F(SaturationPressureTest, AlwaysPositiveAndFinite) {
  for (const auto& c : kCorrelations) {
    SCOPED_TRACE(c.name);
    PublishParts({{c.slot, 1.0}});
    for (double T : {1e-300, 1.0, 10.0, 100.0, 300.0, 1000.0, 1e4, 1e100}) {
      const double P = SaturationPressure(0, T);
      EXPECT_TRUE(std::isfinite(P)) << T;
      EXPECT_GE(P, 1e-6) << T;
    }
  }
}

using FirstApproachTest = FluidTest;

TEST_F(FirstApproachTest, RaoultBubbleAndDewPressures) {
  PublishParts({{0, 1.0}});
  const std::vector<double> pure = {1.0};
  EXPECT_NEAR(Raoult_Pressure(0, pure, 373.15, 0), 0.101418, 5e-7);
  EXPECT_NEAR(Raoult_Pressure(0, pure, 373.15, 1), 0.101418, 5e-7);

  PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  const double p0 = Psat_H2O(273.16), p1 = Psat_CO2(273.16);
  EXPECT_NEAR(p0, 0.000611657, 5e-10);
  EXPECT_NEAR(p1, 3.48662, 5e-6);
  EXPECT_NEAR(Raoult_Pressure(1, x, 273.16, 0), 1.74362, 5e-6);
  EXPECT_NEAR(Raoult_Pressure(1, x, 273.16, 1), 0.00122310, 5e-9);
  // Raoult's and Dalton's laws themselves.
  EXPECT_DOUBLE_EQ(Raoult_Pressure(1, x, 273.16, 0), 0.5 * p0 + 0.5 * p1);
  EXPECT_DOUBLE_EQ(Raoult_Pressure(1, x, 273.16, 1), 1.0 / (0.5 / p0 + 0.5 / p1));
}

TEST_F(FirstApproachTest, RaoultNeutralValues) {
  PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> zero = {0.0, 0.0};
  const std::vector<double> x = {0.5, 0.5};
  EXPECT_EQ(Raoult_Pressure(1, zero, 300.0, 0), 0.0);
  EXPECT_EQ(Raoult_Pressure(1, zero, 300.0, 1), 0.1);
  EXPECT_EQ(Raoult_Pressure(-1, x, 300.0, 1), 0.1);
  EXPECT_EQ(Raoult_Pressure(1, x, 300.0, 2), 0.0);
  EXPECT_EQ(Raoult_Pressure(1, x, 300.0, -1), 0.0);
}

TEST_F(FirstApproachTest, WilsonCoefficients) {
  PublishParts({{0, 1.0}});
  // At Tc the exponent's first term vanishes: K = Pc / P.
  EXPECT_NEAR(WilsonDistribution(0, 647.096, 2.0)[0], 22.064 / 2.0, 1e-12);
  EXPECT_NEAR(WilsonDistribution(0, 500.0, 1.0)[0], 2.63661, 5e-6);

  PublishParts({{1, 0.3}, {2, 0.2}, {9, 0.5}});
  const std::vector<double> K = WilsonDistribution(2, 250.0, 3.0);
  ASSERT_EQ(K.size(), 3u);
  const double Tc[] = {304.128, 126.193, 190.564}, Pc[] = {7.3773, 3.3978, 4.5922},
               w[] = {0.225, 0.04, 0.008};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(K[static_cast<std::size_t>(i)],
                Pc[i] / 3.0 * std::exp(5.373 * (1 + w[i]) * (1 - Tc[i] / 250.0)),
                1e-12 * K[static_cast<std::size_t>(i)])
        << i;
}

// At a few K water's K lies far below the smallest double: its logarithm
// still comes out as the closed form, and its exponential is the K that
// WilsonDistribution gives (0 there, the closed form's value elsewhere).
TEST_F(FirstApproachTest, LnWilsonCoefficientsBeyondADouble) {
  PublishParts({{0, 0.9}, {7, 0.1}});
  const struct {
    double T, P;
  } states[] = {{5.5553191491501135, 4.4e-5}, {250.0, 3.0}, {647.096, 2.0}};
  const double Tc[] = {647.096, 132.85}, Pc[] = {22.064, 3.4935}, w[] = {0.344, 0.049};
  for (const auto& s : states) {
    SCOPED_TRACE(s.T);
    const std::vector<double> lnK = LnWilsonDistribution(1, s.T, s.P);
    const std::vector<double> K = WilsonDistribution(1, s.T, s.P);
    ASSERT_EQ(lnK.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const double expected = std::log(Pc[i] / s.P) + 5.373 * (1 + w[i]) * (1 - Tc[i] / s.T);
      EXPECT_NEAR(lnK[i], expected, 1e-13 * std::max(1.0, std::fabs(expected))) << i;
      EXPECT_EQ(std::exp(lnK[i]), K[i]) << i;
    }
  }
  EXPECT_LT(LnWilsonDistribution(1, 5.5553191491501135, 4.4e-5)[0], -800);
  for (const auto& [T, P] : std::vector<std::pair<double, double>>{{0.0, 1.0}, {300.0, -1.0}, {kNaN, 1.0}})
    EXPECT_EQ(LnWilsonDistribution(1, T, P), std::vector<double>(2, 0.0)) << T << " " << P;
}

TEST_F(FirstApproachTest, WilsonAllOnesUnlessTemperatureAndPressureArePositive) {
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> ones = {1.0, 1.0};
  for (const auto& [T, P] : std::vector<std::pair<double, double>>{
           {0.0, 1.0}, {-10.0, 1.0}, {300.0, 0.0}, {300.0, -1.0}, {kNaN, 1.0}, {300.0, kNaN}})
    EXPECT_EQ(WilsonDistribution(1, T, P), ones) << T << " " << P;
  EXPECT_TRUE(WilsonDistribution(-1, 300.0, 1.0).empty());
}

}  // namespace
