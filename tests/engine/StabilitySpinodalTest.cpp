// The spinodal temperature solver against the true spinodal, computed here:
// for a pure gas from dP/dV = 0 of the van der Waals equation, for a
// mixture from the form of its determinant.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;

struct SpinodalCase {
  std::string name;
  Fluid fluid;
  double V;
  double T1, T2;  // start pair; 0 and 0: the windows' pair, 0.9 and 1 times the highest Tc
};

const Fluid kCO2 = {{CO2, 1.0}};
const Fluid kDilute = {{N2, 6.7588242867850414e-05}, {C2H6, 0.9999324117571321}};
const Fluid kCO2CH4 = {{CO2, 0.5}, {CH4, 0.5}};
const Fluid kFour = {{H2O, 0.4}, {CO2, 0.3}, {N2, 0.2}, {CH4, 0.1}};
const Fluid kEleven = {{H2O, 0.3}, {CO2, 0.2}, {N2, 0.1}, {H2S, 0.05}, {NH3, 0.05}, {H2, 0.05},
                       {O2, 0.05},  {CO, 0.05},  {Ar, 0.05}, {CH4, 0.05}, {C2H6, 0.05}};

std::vector<SpinodalCase> Cases() {
  const std::vector<std::pair<std::string, std::pair<Fluid, double>>> points = {
      {"CO2_V60", {kCO2, 60.0}},
      {"CO2_V200", {kCO2, 200.0}},
      {"CO2_V1e4", {kCO2, 1e4}},
      {"CO2_V5e7", {kCO2, 5e7}},
      // Both start determinants lie below 1e-12 here.
      {"CO2_V49554858", {kCO2, 49554858.05}},
      {"N2_C2H6_dilute", {kDilute, 9948.5355499605848}},
      {"CO2_CH4_V100", {kCO2CH4, 100.0}},
      {"CO2_CH4_V1e4", {kCO2CH4, 1e4}},
      {"four_gases_V100", {kFour, 100.0}},
      {"four_gases_V1000", {kFour, 1000.0}},
      {"eleven_gases_V120", {kEleven, 120.0}},
      {"eleven_gases_V1000", {kEleven, 1000.0}},
  };
  // The windows' pair, and pairs far apart in both orders: from 2000 K to
  // 1 K the first secant step is tiny whenever the determinant grows
  // steeply with T, although 1 K is nowhere near the spinodal.
  const std::vector<std::pair<std::string, std::pair<double, double>>> starts = {
      {"windows", {0, 0}}, {"1_2000", {1, 2000}}, {"2000_1", {2000, 1}}, {"5_10", {5, 10}}};
  std::vector<SpinodalCase> cases;
  for (const auto& [name, point] : points)
    for (const auto& [startName, pair] : starts)
      cases.push_back({name + "_" + startName, point.first, point.second, pair.first, pair.second});
  return cases;
}

void PrintTo(const SpinodalCase& c, std::ostream* os) { *os << c.name; }

class SpinodalTable : public ::testing::TestWithParam<SpinodalCase> {};

TEST_P(SpinodalTable, FindsTheTrueSpinodalOrReportsFailureAtTwoKelvinOrBelow) {
  const SpinodalCase& c = GetParam();
  const std::vector<double> x = Publish(c.fluid);
  const int n = static_cast<int>(x.size()) - 1;
  const double truth = n == 0 ? PureSpinodal(c.fluid[0].first, c.V) : MixtureSpinodal(x, c.V);
  ASSERT_GT(truth, 0.0);
  const double Tmax = HighestTc(c.fluid);
  const double T1 = c.T1 == 0 ? 0.9 * Tmax : c.T1;
  const double T2 = c.T2 == 0 ? Tmax : c.T2;

  const Globals::SpinodalSolution s = Globals::SpinDetSolution(n, x, T1, T2, c.V);
  if (s[1] > 1000) {
    EXPECT_LE(truth, 2.0) << "no convergence, though the spinodal lies at " << truth << " K";
    EXPECT_EQ(s[0], 0.0);
    EXPECT_TRUE(s[1] == 1001 || s[1] == 1002) << s[1];
    return;
  }
  EXPECT_GE(s[1], 1.0);
  EXPECT_EQ(s[1], std::floor(s[1]));
  EXPECT_NEAR(s[0], truth, 1e-7 * truth) << "iterations " << s[1];
}

INSTANTIATE_TEST_SUITE_P(TrueSpinodal, SpinodalTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(SpinodalSolver, TheFormOfTheMixtureDeterminantHolds) {
  // The reference above rests on det S(T) = T^(c-1)(alpha T - beta): a third
  // temperature must fall on the same line.
  for (const Fluid& fluid : {kCO2CH4, kFour, kEleven}) {
    const std::vector<double> x = Publish(fluid);
    const int n = static_cast<int>(x.size()) - 1;
    const double V = 150.0;
    auto g = [&](long double T) { return Det(Globals::SpinodalMatrix(n, x, static_cast<double>(T), V)) / std::pow(T, n); };
    const long double g100 = g(100), g300 = g(300), g700 = g(700);
    const long double predicted = g100 + (g300 - g100) * (700 - 100) / (300 - 100);
    EXPECT_NEAR(static_cast<double>(g700), static_cast<double>(predicted), 1e-9 * std::fabs(static_cast<double>(g700)))
        << fluid.size() << " gases";
  }
}

TEST(SpinodalSolver, TheDeterminantChangesSignAtTheResult) {
  // Independent of the reference: just below the result the matrix is
  // unstable (negative determinant), just above it stable.
  for (const Fluid& fluid : {kCO2, kDilute, kCO2CH4, kFour, kEleven}) {
    const std::vector<double> x = Publish(fluid);
    const int n = static_cast<int>(x.size()) - 1;
    const double Tmax = HighestTc(fluid);
    for (double V : {80.0, 300.0, 5000.0}) {
      const auto s = Globals::SpinDetSolution(n, x, 0.9 * Tmax, Tmax, V);
      ASSERT_LE(s[1], 1000) << fluid.size() << " gases, V = " << V;
      EXPECT_LT(Det(Globals::SpinodalMatrix(n, x, s[0] * (1 - 1e-7), V)), 0) << fluid.size() << " gases, V = " << V;
      EXPECT_GT(Det(Globals::SpinodalMatrix(n, x, s[0] * (1 + 1e-7), V)), 0) << fluid.size() << " gases, V = " << V;
    }
  }
}

TEST(SpinodalSolver, NoStartValueIsEverTheAnswer) {
  // Start pairs on either side of the spinodal, close together and far
  // apart: the answer is never one of them unless it is the spinodal.
  const std::vector<double> x = Publish(kEleven);
  const int n = static_cast<int>(x.size()) - 1;
  const double V = 120.0;
  const double truth = MixtureSpinodal(x, V);
  const double starts[] = {0.5, 3.0, 30.0, 200.0, 360.0, 380.0, 600.0, 5000.0};
  for (double T1 : starts)
    for (double T2 : starts) {
      if (T1 == T2) continue;
      const auto s = Globals::SpinDetSolution(n, x, T1, T2, V);
      ASSERT_LE(s[1], 1000) << T1 << ", " << T2;
      EXPECT_NEAR(s[0], truth, 1e-7 * truth) << T1 << ", " << T2;
    }
}

TEST(SpinodalSolver, ATraceGasPackedNearBConverges) {
  // Within 5e-4 of b the determinant is a small difference of huge terms: its
  // rounding sends the secant far off, and only the temperatures already
  // known to lie below and above the spinodal bring it back. The spinodal
  // is only as sharp as that rounding allows, so the check is on the sign
  // change of the determinant around the result. (At 2e-4 of b, and closer,
  // the rounding no longer places it to the seven digits shown.)
  const Fluid fluid = {{H2O, 0.11720480202753743}, {C2H6, 0.88279519797246253}};
  const std::vector<double> x = Publish(fluid);
  const double V = 61.093070132950608;
  ASSERT_GT(V / Globals::bMixture(1, x), 1.0);
  ASSERT_LT(V / Globals::bMixture(1, x), 1.0005);
  const auto s = Globals::SpinDetSolution(1, x, 0.9 * kTc[H2O], kTc[H2O], V);
  ASSERT_LE(s[1], 1000);
  EXPECT_NEAR(s[0], MixtureSpinodal(x, V), 1e-5 * s[0]);
  EXPECT_LT(Det(Globals::SpinodalMatrix(1, x, s[0] * (1 - 1e-5), V)), 0);
  EXPECT_GT(Det(Globals::SpinodalMatrix(1, x, s[0] * (1 + 1e-5), V)), 0);
}

TEST(SpinodalSolver, TheWindowsTableKeepsTheCut) {
  // The spinodal window's determinant table shows the cut value: far from b
  // the whole pure-gas determinant lies below 1e-12 and reads 0, while the
  // solver still finds the spinodal there.
  const std::vector<double> x = Publish(kCO2);
  const double V = 49554858.05;
  EXPECT_EQ(Globals::SpinodalDeterminant(0, x, 273.7152, V), 0.0);
  const auto s = Globals::SpinDetSolution(0, x, 273.7152, 304.128, V);
  EXPECT_NEAR(s[0], PureSpinodal(CO2, V), 1e-7 * PureSpinodal(CO2, V));
  EXPECT_NEAR(s[0], 0.0017749, 1e-7);
}

}  // namespace
