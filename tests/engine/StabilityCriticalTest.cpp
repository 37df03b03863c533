// The pseudo-critical point and the critical-point search. A critical point
// is checked by the test's own criterion: T is the spinodal temperature of
// V (det S = 0), and the gradient of det S is normal to the null vector of S
// (the derivative of det S along the spinodal's unstable direction is 0),
// which changes sign across the critical volume.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "engine/Yield.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;
using Globals::CriticalOutcome;
using Globals::CriticalSearchResult;

struct Published {
  std::vector<double> x;
  Globals::Integer n;
  double Tmax;
};

Published Fluid_(const Fluid& fluid) {
  Published p;
  p.x = Publish(fluid);
  p.n = static_cast<Globals::Integer>(p.x.size()) - 1;
  p.Tmax = HighestTc(fluid);
  return p;
}

// The search from the default brackets, as the window fills them.
CriticalSearchResult FromDefaults(const Published& p) {
  const std::optional<Globals::PseudoCriticalPoint> pc = Globals::PseudoCritical(p.n, p.x);
  EXPECT_TRUE(pc.has_value());
  return Globals::CriticalPointSearch(p.n, p.x, p.Tmax, pc->V_lower, pc->V_upper);
}

// The reported point satisfies the critical conditions: its temperature is
// the spinodal one, and the critical condition changes sign within 1e-6 of
// its volume.
void ExpectCritical(const Published& p, const CriticalSearchResult& r) {
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.T, MixtureSpinodal(p.x, r.V), 1e-7 * r.T);
  const CriticalCondition below = CriticalConditionAt(p.x, r.V * (1 - 1e-6));
  const CriticalCondition above = CriticalConditionAt(p.x, r.V * (1 + 1e-6));
  EXPECT_LT(below.cosine * above.cosine, 0.0) << below.cosine << " / " << above.cosine;
  // The pressure is the van der Waals pressure of the mixture there.
  const double a = Globals::aMixture(p.n, p.x), b = Globals::bMixture(p.n, p.x);
  EXPECT_NEAR(r.P, kR * r.T / (r.V - b) - a / (r.V * r.V), 1e-12 * std::fabs(r.P));
}

const Fluid kCO2CH4 = {{CO2, 0.5}, {CH4, 0.5}};
const Fluid kH2OH2 = {{H2O, 0.5}, {H2, 0.5}};

TEST(CriticalSearch, CarbonDioxideMethane) {
  const Published p = Fluid_(kCO2CH4);
  const CriticalSearchResult r = FromDefaults(p);
  EXPECT_EQ(r.outcome, CriticalOutcome::Converged);
  ExpectCritical(p, r);
  EXPECT_NEAR(r.T, 251.0720, 5e-5);
  EXPECT_NEAR(r.V, 121.3132, 5e-5);
  EXPECT_NEAR(r.P, 6.65645, 5e-6);
  // The count is the 0-based index of the last pass.
  ASSERT_FALSE(r.passes.empty());
  EXPECT_EQ(r.iterations, r.passes.back().pass);
  EXPECT_EQ(r.passes.back().row.V, r.V);
}

TEST(CriticalSearch, ThreeGases) {
  const Published p = Fluid_({{CO2, 0.5}, {N2, 0.2}, {CH4, 0.3}});
  const CriticalSearchResult r = FromDefaults(p);
  EXPECT_EQ(r.outcome, CriticalOutcome::Converged);
  ExpectCritical(p, r);
}

TEST(CriticalSearch, WaterHydrogenFromTheDefaultBracketsHasNoSolution) {
  // The search runs off to large volumes, where the critical determinant is
  // below 1e-12 without vanishing; it once stopped there at 4.4 K.
  const Published p = Fluid_(kH2OH2);
  const CriticalSearchResult r = FromDefaults(p);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.outcome, CriticalOutcome::RanOff);
  for (const auto& pass : r.passes) EXPECT_LE(pass.row.V, 100 * 3 * Globals::bMixture(p.n, p.x) * 1.1);
  // The last iterate it evaluated had a spinodal temperature, a volume and
  // a pressure that would pass for a point; none of them is reported.
  ASSERT_GE(r.passes.size(), 2u);
  const Globals::CriticalRow& last = r.passes[r.passes.size() - 2].row;
  ASSERT_TRUE(last.solved);
  EXPECT_GT(last.T, 1.0);
  EXPECT_EQ(r.T, 0.0);
  EXPECT_EQ(r.V, 0.0);
  EXPECT_EQ(r.P, 0.0);
  EXPECT_EQ(r.iterations, 0);
}

TEST(CriticalSearch, WaterHydrogenFromCloseBracketsFindsTheCriticalPoint) {
  const Published p = Fluid_(kH2OH2);
  const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, p.x, p.Tmax, 36.0, 34.0);
  EXPECT_EQ(r.outcome, CriticalOutcome::Converged);
  ExpectCritical(p, r);
  EXPECT_NEAR(r.T, 541.789, 5e-4);
  EXPECT_NEAR(r.V, 36.8174, 5e-5);
  EXPECT_NEAR(r.P, 391.695, 5e-4);
}

TEST(CriticalSearch, PureGasIsItsPseudoCriticalPoint) {
  // Vc = 3b, Tc = 8a/(27Rb), Pc = a/(27b^2), whatever the brackets.
  for (int slot = 0; slot <= 10; ++slot) {
    const Published p = Fluid_({{slot, 1.0}});
    const double a = GasA(slot), b = GasB(slot);
    const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, p.x, p.Tmax, 0.0, -5.0);
    EXPECT_EQ(r.outcome, CriticalOutcome::OneGas) << slot;
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.iterations, 0);
    EXPECT_TRUE(r.passes.empty());
    EXPECT_NEAR(r.V, 3 * b, 1e-12 * 3 * b) << slot;
    EXPECT_NEAR(r.T, 8 * a / (27 * kR * b), 1e-12 * r.T) << slot;
    EXPECT_NEAR(r.P, a / (27 * b * b), 1e-11 * r.P) << slot;
    // And these are the gas table's critical temperature and pressure.
    EXPECT_NEAR(r.T, kTc[slot], 1e-9 * kTc[slot]) << slot;
    EXPECT_NEAR(r.P, kPc[slot], 1e-9 * kPc[slot]) << slot;
  }
}

TEST(CriticalSearch, EqualBracketsGiveNoSolution) {
  // Equal values of the zero function leave the secant without a
  // denominator: no step, and no critical point at pass 0.
  const Published p = Fluid_(kCO2CH4);
  for (double V : {100.0, 121.3132, 200.0}) {
    const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, p.x, p.Tmax, V, V);
    EXPECT_EQ(r.outcome, CriticalOutcome::NoSecant) << V;
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.passes.empty());
    // The bracket's own spinodal point is not reported as the critical one.
    ASSERT_TRUE(r.up.solved) << V;
    EXPECT_GT(r.up.T, 1.0) << V;
    EXPECT_EQ(r.T, 0.0);
    EXPECT_EQ(r.V, 0.0);
  }
}

TEST(CriticalSearch, BracketsAtOrBelowBOrFarBeyondItGiveNoSolution) {
  const Published p = Fluid_(kCO2CH4);
  const double b = Globals::bMixture(p.n, p.x);
  for (const auto& [up, low] : std::vector<std::pair<double, double>>{
           {0.0, 0.0}, {128.96, 0.0}, {b, 85.97}, {-100.0, 85.97}, {128.96, 300.1 * b}}) {
    const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, p.x, p.Tmax, up, low);
    EXPECT_EQ(r.outcome, CriticalOutcome::RanOff) << up << ", " << low;
    EXPECT_FALSE(r.found);
  }
}

TEST(CriticalSearch, EmptyCompositionGivesNoResult) {
  const Published p = Fluid_(kCO2CH4);
  const std::vector<double> none(p.x.size(), 0.0);
  EXPECT_FALSE(Globals::HasComposition(p.n, none));
  EXPECT_TRUE(Globals::HasComposition(p.n, p.x));
  EXPECT_FALSE(Globals::PseudoCritical(p.n, none).has_value());
  const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, none, p.Tmax, 128.96, 85.97);
  EXPECT_EQ(r.outcome, CriticalOutcome::NoComposition);
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(r.passes.empty());
  // One gas too: no pseudo-critical point to report.
  const Published pure = Fluid_({{CO2, 1.0}});
  EXPECT_EQ(Globals::CriticalPointSearch(0, {0.0}, pure.Tmax, 1, 1).outcome, CriticalOutcome::NoComposition);
}

TEST(CriticalSearch, AZeroOfTheCriticalDeterminantThatIsNoCriticalPoint) {
  // From three gases on, det K also vanishes where the spinodal's null
  // vector has no component along the last amount. Here the search ends on
  // such a point (near 104.38 cm3/mol): the zero function changes sign
  // there, but the critical condition does not, and the null vector's last
  // component is 0.
  const Published p = Fluid_({{CO2, 0.3}, {N2, 0.1}, {C2H6, 0.6}});
  const CriticalSearchResult r = Globals::CriticalPointSearch(p.n, p.x, p.Tmax, 106.0, 103.0);
  EXPECT_EQ(r.outcome, CriticalOutcome::NotCritical);
  EXPECT_FALSE(r.found);
  ASSERT_FALSE(r.passes.empty());
  const double V = r.passes.back().row.V;
  // The zero it stopped on lies on the spinodal above 1 K: it would be shown
  // if it were taken for a critical point.
  EXPECT_GT(r.passes.back().row.T, 1.0);
  EXPECT_EQ(r.T, 0.0);
  EXPECT_EQ(r.V, 0.0);
  const Globals::CriticalRow below = Globals::CriticalZeroFunction(p.n, p.x, p.Tmax, V * (1 - 1e-6));
  const Globals::CriticalRow above = Globals::CriticalZeroFunction(p.n, p.x, p.Tmax, V * (1 + 1e-6));
  EXPECT_LT(below.zero * above.zero, 0.0);
  const CriticalCondition cb = CriticalConditionAt(p.x, V * (1 - 1e-4));
  const CriticalCondition ca = CriticalConditionAt(p.x, V * (1 + 1e-4));
  EXPECT_GT(cb.cosine * ca.cosine, 0.0);
  EXPECT_GT(std::fabs(CriticalConditionAt(p.x, V).cosine), 1e-4);
  EXPECT_LT(CriticalConditionAt(p.x, V).lastComponent, 1e-6);
}

TEST(CriticalSearch, TheDefaultBracketsOfThisFluidEncloseItsCriticalPoint) {
  // The same fluid: its default brackets (3b, 2b) have zero functions of
  // opposite signs around the critical point at 163.744 cm3/mol. The search
  // stays inside them, where it once left them for the non-critical zero
  // at 104.38.
  const Published p = Fluid_({{CO2, 0.3}, {N2, 0.1}, {C2H6, 0.6}});
  const CriticalSearchResult r = FromDefaults(p);
  EXPECT_EQ(r.outcome, CriticalOutcome::Converged);
  ExpectCritical(p, r);
  EXPECT_LT(r.up.zero * r.low.zero, 0.0);
  EXPECT_NEAR(r.V, 163.744, 5e-4);
}

TEST(CriticalSearch, AZeroFunctionThatIsNotFiniteEndsTheSearch) {
  // Traces of 2e-13 next to water: the cofactors carry RT/x for every trace
  // and the critical determinant leaves the double range (it is 7e305 at
  // 3b with traces of 1e-13, infinite at 2b). A value that overflowed has no
  // sign and no size to step by: the search ends there, under its own name,
  // not as a divergence (a secant through it is no number).
  Fluid fluid = {{H2O, 1 - 10 * 2e-13}};
  for (int slot = CO2; slot <= C2H6; ++slot) fluid.push_back({slot, 2e-13});
  const Published p = Fluid_(fluid);
  struct Case {
    const char* name;
    double up, low;  // 0: the default brackets
    std::size_t passes;
  };
  const Case cases[] = {
      {"at the lower default bracket (2b)", 0, 0, 0},
      {"at the first iterate", 40, 170, 1},
      {"at the first iterate, brackets swapped", 170, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CriticalSearchResult r =
        c.up == 0 ? FromDefaults(p) : Globals::CriticalPointSearch(p.n, p.x, p.Tmax, c.up, c.low);
    EXPECT_EQ(r.outcome, CriticalOutcome::NotFinite);
    EXPECT_FALSE(r.found);
    ASSERT_EQ(r.passes.size(), c.passes);
    const Globals::CriticalRow& last = c.passes == 0 ? r.low : r.passes.back().row;
    EXPECT_TRUE(last.solved);
    EXPECT_FALSE(std::isfinite(last.zero));
    // Its spinodal temperature is no critical one and is not reported.
    EXPECT_GT(last.T, 1.0);
    EXPECT_EQ(r.T, 0.0);
  }
}

TEST(CriticalSearch, PassesAreNumberedFromZeroAndStepsCutToATenthOfV) {
  const Published p = Fluid_(kH2OH2);
  const CriticalSearchResult r = FromDefaults(p);  // long run to large volumes
  ASSERT_GT(r.passes.size(), 10u);
  // The current iterate before pass 0 is the bracket with the larger |zero|.
  double V = std::fabs(r.up.zero) >= std::fabs(r.low.zero) ? r.up.V : r.low.V;
  for (std::size_t k = 0; k < r.passes.size(); ++k) {
    const Globals::CriticalPass& pass = r.passes[k];
    EXPECT_EQ(pass.pass, static_cast<int>(k));
    EXPECT_LE(std::fabs(pass.step), V / 10 * (1 + 1e-15)) << k;
    EXPECT_NEAR(pass.row.V, V + pass.step, 1e-12 * V) << k;
    V = pass.row.V;
  }
}

TEST(CriticalSearch, RowsCarryTheSpinodalTemperatureAndPressure) {
  const Published p = Fluid_(kCO2CH4);
  const CriticalSearchResult r = FromDefaults(p);
  const double a = Globals::aMixture(p.n, p.x), b = Globals::bMixture(p.n, p.x);
  for (const auto& pass : r.passes) {
    ASSERT_TRUE(pass.row.solved);
    EXPECT_NEAR(pass.row.T, MixtureSpinodal(p.x, pass.row.V), 1e-7 * pass.row.T);
    EXPECT_NEAR(pass.row.P, kR * pass.row.T / (pass.row.V - b) - a / (pass.row.V * pass.row.V),
                1e-12 * std::fabs(pass.row.P) + 1e-12);
  }
  EXPECT_EQ(r.up.V, Globals::PseudoCritical(p.n, p.x)->V_lower);
  EXPECT_TRUE(r.up.solved);
  EXPECT_TRUE(r.low.solved);
}

TEST(CriticalSearch, YieldsOncePerPass) {
  const Published p = Fluid_(kCO2CH4);
  int calls = 0;
  Globals::SetYieldHook([&] { ++calls; });
  const CriticalSearchResult r = FromDefaults(p);
  Globals::SetYieldHook(nullptr);
  EXPECT_GT(calls, static_cast<int>(r.passes.size()));
}

TEST(PseudoCritical, CarbonDioxideMethane) {
  const Published p = Fluid_(kCO2CH4);
  const auto pc = Globals::PseudoCritical(p.n, p.x);
  ASSERT_TRUE(pc.has_value());
  const double a = Globals::aMixture(p.n, p.x), b = Globals::bMixture(p.n, p.x);
  EXPECT_NEAR(pc->V, 128.961, 5e-4);
  EXPECT_NEAR(pc->T, 243.949, 5e-4);
  EXPECT_NEAR(pc->P, 5.89803, 5e-6);
  // The van der Waals critical point of a fluid with the mixture's a and b.
  EXPECT_DOUBLE_EQ(pc->V, 3 * b);
  EXPECT_NEAR(pc->T, 8 * a / (27 * kR * b), 1e-12 * pc->T);
  EXPECT_NEAR(pc->P, a / (27 * b * b), 1e-12 * pc->P);
  // Brackets: 3b and 2b, or the densities there; the larger number beside "up".
  const double M = 0.5 * 44.0098 + 0.5 * 16.04276;
  EXPECT_DOUBLE_EQ(pc->V_lower, 3 * b);
  EXPECT_NEAR(pc->V_upper, 2 * b, 1e-12 * b);
  EXPECT_NEAR(pc->D, M / (3 * b), 1e-12);
  EXPECT_EQ(pc->D_upper, pc->D);
  EXPECT_NEAR(pc->D_lower, M / (2 * b), 1e-12);
  EXPECT_GT(pc->D_lower, pc->D_upper);
}

TEST(PseudoCritical, PureGasIsTheGasTablesCriticalPoint) {
  for (int slot = 0; slot <= 10; ++slot) {
    const Published p = Fluid_({{slot, 1.0}});
    const auto pc = Globals::PseudoCritical(p.n, p.x);
    ASSERT_TRUE(pc.has_value());
    EXPECT_NEAR(pc->T, kTc[slot], 1e-9 * kTc[slot]) << slot;
    EXPECT_NEAR(pc->P, kPc[slot], 1e-9 * kPc[slot]) << slot;
    EXPECT_NEAR(pc->V, 3 * GasB(slot), 1e-12 * GasB(slot)) << slot;
  }
}

TEST(CriticalAnalysis, ThreeHundredRowsTwoApartAboveB) {
  const Published p = Fluid_(kCO2CH4);
  const double b = Globals::bMixture(p.n, p.x);
  const std::vector<Globals::CriticalRow> rows = Globals::CriticalAnalysisTable(p.n, p.x, p.Tmax);
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(rows.front().V, std::trunc(b) + 2);
  EXPECT_EQ(rows.back().V, std::trunc(b) + 600);
  // Every sign change of the zero function of two gases is a sign change
  // of the critical condition: one encloses the critical point found above,
  // the other lies just above b (about 25 K, beside negative pressures).
  int signChanges = 0, aroundTheSearch = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].V, std::trunc(b) + 2 * static_cast<double>(i + 1));
    ASSERT_TRUE(rows[i].solved) << rows[i].V;
    EXPECT_NEAR(rows[i].T, MixtureSpinodal(p.x, rows[i].V), 1e-7 * rows[i].T);
    if (i > 0 && rows[i - 1].zero * rows[i].zero < 0) {
      ++signChanges;
      EXPECT_LT(CriticalConditionAt(p.x, rows[i - 1].V).cosine * CriticalConditionAt(p.x, rows[i].V).cosine, 0.0)
          << rows[i].V;
      if (rows[i - 1].V < 121.3132 && rows[i].V > 121.3132) ++aroundTheSearch;
    }
  }
  EXPECT_EQ(signChanges, 2);
  EXPECT_EQ(aroundTheSearch, 1);
}

TEST(CriticalAnalysis, SpinodalBracketTopIsTheHighestCriticalTemperature) {
  EXPECT_EQ(Globals::SpinodalBracketTop(Fluid_(kCO2CH4).n), kTc[CO2]);
  const Published p = Fluid_({{H2O, 0.2}, {CO2, 0.3}, {CH4, 0.5}});
  EXPECT_EQ(Globals::SpinodalBracketTop(p.n), kTc[H2O]);
  EXPECT_EQ(Globals::SpinodalBracketTop(Fluid_({{H2, 1.0}}).n), kTc[H2]);
}

}  // namespace
