// The digits of the equilibrium's numbers: Newton's bounds against the
// truth next to a critical point, a pure gas 3e-8 of Tc below it, and the
// seventh-digit rule itself (decided in double as printed). The rows whose
// numbers lie at the edge of their digits are rows of the one table
// (EquilibriumAnswersTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/SevenDigits.h"
#include "tests/support/ShownDigits.h"
#include "tests/support/VdwClosedForms.h"

using namespace Globals;
using core_test::CoreState;
namespace cf = vdw_closed_form;

namespace {

using shown_digits::SevenDigits;

// Newton's solution and the bounds of its numbers against the truth: each
// bound holds the truth's distance, and from the run's own point the
// residual in binary128 leaves bounds narrow enough for the digits. The
// near-critical CO2/CH4 bubble point (its vapour 1e-9 of a half unit from
// an edge of its digits), started from the truth rounded to seven digits
// and its phases off by 1e-7 in their volumes.
TEST_F(CoreState, RefinedBoundsHoldTheTruth) {
  core_test::PublishParts({{1, 0.834477603555}, {9, 0.165522396445}});
  const std::vector<double> z = core_test::Fractions();
  const double P = 7.2762068099999997, T = 287.49446675619492;
  const double truthVX = 125.35595978182668, truthVY = 125.40805056464094;
  const EquilibriumResult r = HomogenizationCalculation(
      {number, z, {0.834477603555, 0.165522396445}, {0.50136158793450369, 0.49863841206549636},
       HomogenizationMode::BubblePoint, Sought::Temperature, P, 287.49446699999999});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  TwoPhaseSolution start;
  start.T = 287.4945;
  start.P = P;
  start.x = r.x;
  start.y = r.y;
  start.VX = r.VX * (1 + 1e-7);
  start.VY = r.VY * (1 - 1e-7);
  const TwoPhaseSolution sol = SolveTwoPhases(number, z, Sought::Temperature, start, 0);
  ASSERT_TRUE(sol.settled);
  const TwoPhaseSolution refined = RefineTwoPhases(number, z, Sought::Temperature, sol, 0);
  ASSERT_TRUE(refined.settled);
  // Relative bounds (log units) against the truth's relative distance.
  EXPECT_LE(std::fabs(std::log(refined.T / T)), refined.bounds.sought);
  EXPECT_LE(std::fabs(std::log(refined.VX / truthVX)), refined.bounds.VX);
  EXPECT_LE(std::fabs(std::log(refined.VY / truthVY)), refined.bounds.VY);
  EXPECT_TRUE(ShowsItsSevenDigits(refined.T, refined.T * refined.bounds.sought));
  EXPECT_TRUE(ShowsItsSevenDigits(refined.VX, refined.VX * refined.bounds.VX));
  EXPECT_TRUE(ShowsItsSevenDigits(refined.VY, refined.VY * refined.bounds.VY));
  EXPECT_EQ(SevenDigits(refined.VY), SevenDigits(truthVY));
}

// Nitrogen 3e-8 of Tc below its critical point, phases 7e-4 apart: Newton's
// settled steps there wander at the rounding level of its long double
// residual (a few 1e-9), a bound far wider than its error; the residual in
// binary128 bounds it to its digits, and the saturation is shown as the
// test's own solve (Newton from the van der Waals expansion about the
// critical point) prints it.
TEST_F(CoreState, NitrogenNextToItsCriticalPointShowsItsDigits) {
  core_test::PublishParts({{2, 1.0}});
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double a = g[0].a, b = g[0].b;
  const double Tc = 8 * a / (27 * cf::R * b), Pc = a / (27 * b * b), Vc = 3 * b;
  const double t = 3e-8, T = Tc * (1 - t), s = 2 * std::sqrt(t);
  const std::vector<double> z = core_test::Fractions();
  const cf::TwoPhaseRoot own = cf::TwoPhaseNewton(g, 0, true, T, Pc * (1 - 4 * t), z, z, Vc * (1 - s), Vc * (1 + s));
  ASSERT_TRUE(own.settled && !own.OneState());
  // The own solve settles once its steps stop shrinking below 1e-9 of each
  // value: it decides the texts only where each value lies four times that
  // clear of the edges of its digits.
  for (double v : {own.P, own.VX, own.VY}) ASSERT_TRUE(ShowsItsSevenDigits(v, 4e-9 * v)) << v;
  const EquilibriumResult r =
      HomogenizationCalculation({number, z, z, z, HomogenizationMode::BubblePoint, Sought::Pressure, T, own.P / 0.95});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  EXPECT_EQ(SevenDigits(r.P), SevenDigits(own.P));
  EXPECT_EQ(SevenDigits(r.VX), SevenDigits(own.VX));
  EXPECT_EQ(SevenDigits(r.VY), SevenDigits(own.VY));
}

// The rule ShowsItsSevenDigits decides most values in double, without
// printing them; its verdicts are those of the printed rule
// (SeventhDigitAllowance) everywhere: on random values of every decade the
// equilibrium shows, with errors just inside and just outside their
// allowance, and on values within 1e-9 of a unit of an edge of their digits
// or next to a power of ten, and on powers of ten.
TEST(SeventhDigitRule, DecidedInDoubleAsPrinted) {
  std::mt19937_64 random(46);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0), decade(-3.0, 5.0), near(-1e-9, 1e-9);
  auto same = [](double v, double e) {
    return ShowsItsSevenDigits(v, e) == (e <= SeventhDigitAllowance(v));
  };
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const double unit = std::pow(10.0, std::floor(decade(random)));
    double v = mantissa(random) * unit;
    if (i % 4 == 1) v = (std::round(v / (unit * 1e-6)) + 0.5 + near(random)) * unit * 1e-6;  // at an edge
    if (i % 4 == 2) v = unit * (1 + near(random) * 1e3);                                       // at a power of ten
    const double allowance = SeventhDigitAllowance(v);
    for (double e : {0.0, allowance * (1 - 1e-6), allowance, allowance * (1 + 1e-6), 1e-12 * v, 1e-9 * v, 1e-7 * v}) {
      EXPECT_TRUE(same(v, e)) << v << " " << e;
      ++checked;
    }
  }
  // Powers of ten themselves, an exact 1 among them, whose edge below lies
  // in the finer decade.
  for (int k = -300; k <= 299; ++k) {
    const double v = std::pow(10.0, k);
    const double allowance = SeventhDigitAllowance(v);
    for (double e : {0.0, allowance * (1 - 1e-6), allowance, allowance * (1 + 1e-6), 4e-16 * v, 6e-8 * v}) {
      EXPECT_TRUE(same(v, e)) << v << " " << e;
      EXPECT_TRUE(same(-v, e)) << -v << " " << e;
      ++checked;
    }
  }
  // Every decade a double has with room, where the decade is looked up.
  std::uniform_real_distribution<double> anyDecade(-290.0, 299.0);
  for (int i = 0; i < 20000; ++i) {
    const double unit = std::pow(10.0, std::floor(anyDecade(random)));
    double v = mantissa(random) * unit;
    if (i % 4 == 1) v = (std::round(v / (unit * 1e-6)) + 0.5 + near(random)) * unit * 1e-6;
    if (i % 4 == 2) v = unit * (1 + near(random) * 1e3);
    if (i % 8 == 3) v = -v;
    const double allowance = SeventhDigitAllowance(v);
    for (double e : {0.0, allowance * (1 - 1e-6), allowance, allowance * (1 + 1e-6), 1e-9 * std::fabs(v)}) {
      EXPECT_TRUE(same(v, e)) << v << " " << e;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
