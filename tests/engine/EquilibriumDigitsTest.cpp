// Bubble/dew points and splits whose true molar volume lies within a few
// millionths of half a unit of an edge of its seventh digit. A run whose
// error merely lies within half a unit of the truth's digit may still print
// the neighbouring digit there: each number is shown only where every value
// within its error bound prints the same seven digits. Each row holds the
// exact inputs a window hands the final calculation (its own First Approach,
// or the true answer typed to nine digits) and the truth found apart from
// the engine by a phase-envelope trace in 128-bit arithmetic; what is shown
// is compared as text ("%.7g") with the truth's own seven digits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "tests/procedures/VdwClosedForms.h"
#include "tests/procedures/ShownDigits.h"

using namespace Globals;
using core_test::CoreState;
namespace cf = vdw_closed_form;

namespace {

using shown_digits::SevenDigits;

enum class Kind { BubblePressure, BubbleTemperature, Split };

struct DigitsCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;  // gas slot, mole fraction
  Kind kind;
  double given, estimate;    // T (K) or P (MPa) given; the estimate (the split: P0)
  std::vector<double> x, y;  // bubble point: the phases handed to the run
  double Vb, F0;             // split: bulk volume and starting fraction
  std::vector<double> K;     // split: the distribution coefficients handed to the run
  double truth, truthVX, truthVY, truthF;
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DigitsCase> kCases = {
    // Vapour 259.58695000029638: 3e-10 above the edge between ...69 and ...70.
    {"five_gases_bubble_pressure_first_approach",
     {{1, 0.046082493916}, {4, 0.71795151346200003}, {7, 0.018071933647999999}, {9, 0.116792026523},
      {10, 0.101102032451}},
     Kind::BubblePressure, 307.74300799999997, 4.9394739999999997,
     {0.046082493916, 0.71795151346200003, 0.018071933647999999, 0.116792026523, 0.101102032451},
     {0.04825590424223318, 0.12573061285810969, 0.2041325609358508, 0.55410462527472126, 0.067776296689084983},
     0, 0, {}, 6.422021170250102, 70.057345953227298, 259.58695000029638, 0},
    // Vapour 159.39774991702703: 8e-8 below the edge between ...77 and ...78.
    {"CO2_C2H6_bubble_temperature_first_approach",
     {{1, 0.81085225721499998}, {10, 0.18914774278499999}},
     Kind::BubbleTemperature, 6.63469452, 298.14999999999998,
     {0.81085225721499998, 0.18914774278499999}, {0.86768050509523209, 0.13231949490476799},
     0, 0, {}, 301.59693898733298, 127.0770560858908, 159.39774991702703, 0},
    // Vapour 144.82314999713864: 3e-9 below an edge.
    {"four_gases_bubble_pressure_typed",
     {{0, 0.37672338449300002}, {3, 0.074926139409999995}, {4, 0.520865424518}, {8, 0.027485051579000001}},
     Kind::BubblePressure, 458.36565300000001, 13.835346100000001,
     {0.37672338449300002, 0.074926139409999995, 0.520865424518, 0.027485051579000001},
     {0.02114112236911676, 0.099477129455878943, 0.63320039415764084, 0.24618135401736344},
     0, 0, {}, 13.83534609012308, 72.09394691360653, 144.82314999713864, 0},
    // 5e-6 below the top of its branch; liquid 125.35595978182668 and vapour
    // 125.40805056464094 (1e-9 above an edge).
    {"CO2_CH4_bubble_temperature_typed_near_critical",
     {{1, 0.834477603555}, {9, 0.165522396445}},
     Kind::BubbleTemperature, 7.2762068099999997, 287.49446699999999,
     {0.834477603555, 0.165522396445}, {0.50136158793450369, 0.49863841206549636},
     0, 0, {}, 287.49446675619492, 125.35595978182668, 125.40805056464094, 0},
    // Near the top of its branch, phases 5e-4 apart; vapour
    // 127.91215272364309 (5e-3 of a half unit above an edge).
    {"CO2_H2S_bubble_pressure_first_approach_near_critical",
     {{1, 0.84089974328499995}, {3, 0.159100256715}},
     Kind::BubblePressure, 315.87584900000002, 8.3656860000000002,
     {0.84089974328499995, 0.159100256715}, {0.94248781940677107, 0.0575121805932289},
     0, 0, {}, 7.7285844617780901, 127.84740234467692, 127.91215272364309, 0},
    // 8e-6 below the top of its branch; liquid 124.48265097487898, 2e-2 of
    // a half unit above an edge.
    {"CO2_N2_split_first_approach",
     {{1, 0.96801327552700001}, {2, 0.031986724473000001}},
     Kind::Split, 300.27304800000002, 7.2424549999999996, {}, {}, 128.81892999999999, 0.5,
     {0.9360819256773224, 11.973597903738598}, 7.5030659147230363, 124.48265097487898, 128.90351405701963,
     0.98151112065706647},
};

class Digits : public CoreState, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(Digits, ShownAsTheTruthPrintsOrRefused) {
  const DigitsCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  EquilibriumResult r;
  const bool pressure = c.kind != Kind::BubbleTemperature;
  if (c.kind == Kind::Split) {
    r = LiquidVapourCalculation({number, z, c.K, c.given, c.Vb, c.estimate, c.F0});
  } else {
    r = HomogenizationCalculation({number, z, c.x, c.y, HomogenizationMode::BubblePoint,
                                   pressure ? Sought::Pressure : Sought::Temperature, c.given, c.estimate});
  }
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  EXPECT_EQ(SevenDigits(pressure ? r.P : r.T), SevenDigits(c.truth));
  EXPECT_EQ(SevenDigits(r.VX), SevenDigits(c.truthVX));
  EXPECT_EQ(SevenDigits(r.VY), SevenDigits(c.truthVY));
  if (c.kind == Kind::Split) {
    EXPECT_EQ(SevenDigits(r.F), SevenDigits(c.truthF));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Digits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

// Newton's solution and its error bounds against the truth: each bound
// holds the truth's distance, and from the run's own point the wider
// residual leaves bounds narrow enough for the digits. The near-critical
// CO2/CH4 bubble point (its vapour 1e-9 of a half unit from an edge of its
// digits), started from the truth rounded to seven digits and its phases
// off by 1e-7 in their volumes.
TEST_F(CoreState, RefinedBoundsHoldTheTruth) {
  const DigitsCase& c = kCases[3];
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const EquilibriumResult r = HomogenizationCalculation(
      {number, z, c.x, c.y, HomogenizationMode::BubblePoint, Sought::Temperature, c.given, c.estimate});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  const TwoPhaseSolution sol = SolveTwoPhases(number, z, Sought::Temperature, 287.4945, c.given, r.x, r.y,
                                              r.VX * (1 + 1e-7), r.VY * (1 - 1e-7), 0, 0);
  ASSERT_TRUE(sol.settled);
  const TwoPhaseSolution refined = RefineTwoPhases(number, z, Sought::Temperature, sol, 0);
  ASSERT_TRUE(refined.settled);
  EXPECT_TRUE(refined.wide);
  for (const TwoPhaseSolution* s : {&sol, &refined}) {
    EXPECT_LE(std::fabs(s->T - c.truth), s->errorSought);
    EXPECT_LE(std::fabs(s->VX - c.truthVX), s->errorVX);
    EXPECT_LE(std::fabs(s->VY - c.truthVY), s->errorVY);
  }
  EXPECT_TRUE(ShowsItsSevenDigits(refined.T, refined.errorSought));
  EXPECT_TRUE(ShowsItsSevenDigits(refined.VX, refined.errorVX));
  EXPECT_TRUE(ShowsItsSevenDigits(refined.VY, refined.errorVY));
  EXPECT_EQ(SevenDigits(refined.VY), SevenDigits(c.truthVY));
  EXPECT_GE(refined.rootVY, 0);
  EXPECT_TRUE(ShowsItsSevenDigits(refined.VY, 2 * refined.rootVY));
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
// or next to a power of ten.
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
