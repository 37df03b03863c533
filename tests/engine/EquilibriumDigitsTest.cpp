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

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"

using namespace Globals;
using core_test::CoreState;

namespace {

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
    // 8e-6 below the top of its branch; vapour 128.90351405701963.
    {"CO2_N2_split_first_approach",
     {{1, 0.96801327552700001}, {2, 0.031986724473000001}},
     Kind::Split, 300.27304800000002, 7.2424549999999996, {}, {}, 128.81892999999999, 0.5,
     {0.9360819256773224, 11.973597903738598}, 7.5030659147230363, 124.48265097487898, 128.90351405701963,
     0.98151112065706647},
};

// The seven digits a window shows of v.
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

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
  EXPECT_EQ(Shown(pressure ? r.P : r.T), Shown(c.truth));
  EXPECT_EQ(Shown(r.VX), Shown(c.truthVX));
  EXPECT_EQ(Shown(r.VY), Shown(c.truthVY));
  if (c.kind == Kind::Split) {
    EXPECT_EQ(Shown(r.F), Shown(c.truthF));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Digits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

}  // namespace
