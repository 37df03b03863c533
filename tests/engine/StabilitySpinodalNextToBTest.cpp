// The spinodal next to b, where the double determinant's entries lose their
// digits: the temperatures the search shows there against the closed form
// of the spinodal (StabilityTestSupport.h), the long double continuation
// where double cannot place the root, and the rough search that another
// search's far iterates ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "tests/engine/StabilityTestSupport.h"
#include "tests/support/ShownDigits.h"

namespace {

using shown_digits::SevenDigits;

using namespace stability_test;

// A state next to b, given as the exact inputs a user's fluid publishes.
struct NextToB {
  std::string name;
  Fluid fluid;
  double V;  // cm3/mol
};

const NextToB kCO2CH4{"CO2/CH4 at V/b - 1 = 1e-5", {{CO2, 0.270525663763}, {CH4, 0.729474336237}},
                      43.052358969701110};
const NextToB kArH2{"Ar/H2 at V/b - 1 = 3.8e-6", {{Ar, 0.54378365255289485}, {H2, 0.45621634744710526}},
                    29.502289973366135};

Globals::SpinodalSearchResult Search(const NextToB& c, Globals::SpinodalResolution resolution = {}) {
  const std::vector<double> x = Publish(c.fluid);
  const auto n = static_cast<Globals::Integer>(x.size()) - 1;
  const double Tmax = HighestTc(c.fluid);
  return Globals::SpinodalSearch(n, x, 0.9 * Tmax, Tmax, c.V, resolution);
}

// The spinodal pressure from the closed forms: R T / (V - b) - a / V^2 with
// a = A^2 of the geometric-mean rule, in long double.
long double ClosedPressure(const ClosedMixture& m, long double V, long double T) {
  return static_cast<long double>(kR) * T / (V - m.bmix) - m.A * m.A / (V * V);
}

// A temperature and a pressure the engine shows, each within half a unit of
// its seventh digit of the closed forms' (or, for the pressure, not told).
void ExpectShownRight(const NextToB& c, const Globals::SpinodalSearchResult& r) {
  const ClosedMixture m = Closed(c.fluid);
  const double truth = static_cast<double>(ClosedSpinodal(m, c.V));
  EXPECT_LE(std::fabs(r.T - truth), Globals::HalfUnitOfSeventhDigit(truth)) << c.name;
  const std::vector<double> x = Publish(c.fluid);
  const Globals::SpinodalPressureResult p =
      Globals::SpinodalPressure(static_cast<Globals::Integer>(x.size()) - 1, x, r.T, c.V);
  if (!p.told) return;
  const double P = static_cast<double>(ClosedPressure(m, c.V, ClosedSpinodal(m, c.V)));
  EXPECT_LE(std::fabs(p.P - P), Globals::HalfUnitOfSeventhDigit(P)) << c.name;
}

TEST(SpinodalNextToB, TheStateOfTheFirstTryIsShownToItsDigits) {
  // Refused while the double determinant alone judged it; 18.01810 K and
  // 347834.9 MPa by the closed forms.
  const Globals::SpinodalSearchResult r = Search(kCO2CH4);
  ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
  ExpectShownRight(kCO2CH4, r);
  const std::vector<double> x = Publish(kCO2CH4.fluid);
  const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(1, x, r.T, kCO2CH4.V);
  EXPECT_TRUE(p.told);
  EXPECT_EQ(SevenDigits(r.T), "18.0181");
  EXPECT_EQ(SevenDigits(p.P), "347834.9");
}

// Down to V/b - 1 = 1e-7, where long double cannot place the root either
// and binary128 does: fluids of two to eleven gases without traces, each
// shown with the closed form's digits, T and, where told, P.
TEST(SpinodalNextToB, StatesFromOneTenMillionthToOneMillionthAboveBAreShownRight) {
  const std::vector<std::pair<std::string, Fluid>> fluids = {
      {"CO2/CH4", kCO2CH4.fluid},
      {"H2O/N2", {{H2O, 0.59}, {N2, 0.41}}},
      {"four gases", {{H2O, 0.4}, {CO2, 0.3}, {N2, 0.2}, {CH4, 0.1}}},
      {"eleven gases",
       {{H2O, 0.3}, {CO2, 0.2}, {N2, 0.1}, {H2S, 0.05}, {NH3, 0.05}, {H2, 0.05}, {O2, 0.05}, {CO, 0.05}, {Ar, 0.05},
        {CH4, 0.05}, {C2H6, 0.05}}},
  };
  for (const auto& [name, fluid] : fluids) {
    const std::vector<double> x = Publish(fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const double b = Globals::bMixture(n, x);
    const ClosedMixture m = Closed(fluid);
    for (double above : {1e-7, 3e-7, 1e-6}) {
      const NextToB c{name + " at V/b - 1 = " + std::to_string(above), fluid, b * (1 + above)};
      SCOPED_TRACE(c.name);
      const Globals::SpinodalSearchResult r = Search(c);
      ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
      const long double T = ClosedSpinodal(m, c.V);
      EXPECT_EQ(SevenDigits(r.T), SevenDigits(static_cast<double>(T)));
      // binary128 places the temperature well enough for the pressure too.
      const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(n, x, r.T, c.V);
      ASSERT_TRUE(p.told);
      EXPECT_EQ(SevenDigits(p.P), SevenDigits(static_cast<double>(ClosedPressure(m, c.V, T))));
    }
  }
}

// A spinodal whose true temperature lies 1.65e-6 K (4.3e-9 of T) below the
// edge 382.95605 of its digits: placed to half a unit of the seventh digit,
// as double placed it, the temperature 382.9560507 showed 382.9561. Shown
// now only with the digits every temperature within its certified distance
// has: the closed form's (382.9560483496 K; the stability sampler's
// binary128 truth 382.95604834963461 K).
TEST(SpinodalNextToB, ARootNextToAnEdgeOfItsDigitsIsShownWithItsOwnDigits) {
  const NextToB c{"H2O/CH4 at V/b - 1 = 1.67e-4", {{H2O, 0.69604683412689061}, {CH4, 0.30395316587310939}},
                  34.33100367856256};
  const long double truth = ClosedSpinodal(Closed(c.fluid), c.V);
  ASSERT_NEAR(static_cast<double>(truth), 382.95605 - 1.65e-6, 1e-8);
  const Globals::SpinodalSearchResult r = Search(c);
  ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
  EXPECT_EQ(SevenDigits(r.T), "382.956");
  EXPECT_EQ(SevenDigits(static_cast<double>(truth)), "382.956");
}

TEST(SpinodalNextToB, StatesFromOneToFiveHundredThousandthsAboveBAreShownRight) {
  // Fluids of two to eleven gases at V/b - 1 of 1e-5 to 5e-5: each shown
  // (the long double determinant places it) and right. (With a trace
  // component its row's RT/x_i outgrows the rest, and the line lies higher:
  // see the next test.)
  const std::vector<std::pair<std::string, Fluid>> fluids = {
      {"CO2/CH4", kCO2CH4.fluid},
      {"Ar/H2", kArH2.fluid},
      {"H2O/N2", {{H2O, 0.59}, {N2, 0.41}}},
      {"four gases", {{H2O, 0.4}, {CO2, 0.3}, {N2, 0.2}, {CH4, 0.1}}},
      {"eleven gases",
       {{H2O, 0.3}, {CO2, 0.2}, {N2, 0.1}, {H2S, 0.05}, {NH3, 0.05}, {H2, 0.05}, {O2, 0.05}, {CO, 0.05}, {Ar, 0.05},
        {CH4, 0.05}, {C2H6, 0.05}}},
  };
  for (const auto& [name, fluid] : fluids) {
    const std::vector<double> x = Publish(fluid);
    const double b = Globals::bMixture(static_cast<Globals::Integer>(x.size()) - 1, x);
    for (double above : {1e-5, 2e-5, 5e-5}) {
      const NextToB c{name + " at V/b - 1 = " + std::to_string(above), fluid, b * (1 + above)};
      const Globals::SpinodalSearchResult r = Search(c);
      EXPECT_EQ(r.outcome, Globals::SecantOutcome::Converged) << c.name;
      if (r.outcome == Globals::SecantOutcome::Converged) ExpectShownRight(c, r);
    }
  }
}

TEST(SpinodalNextToB, ATraceComponentNextToBIsRightOrRefused) {
  // With a trace the closed form's own long double loses digits (its g_i
  // nearly cancel for the major gas: 7.7e-8 of T at V/b - 1 = 1e-6), so
  // the truths are binary128 ones, from the stability sampler's
  // cancellation-free spinodal. The seven digits shown, T's and, where
  // told, P's, are the truth's.
  struct Row {
    double above;
    double T, P;  // K, MPa
  };
  const Row rows[] = {
      {1e-6, 0.0060777236813805112, 1217.4156577430772},
      {1e-5, 0.0060777762063224366, 39.175731763436644},
      {5e-5, 0.006079678930934025, -65.542322732172252},
      {1e-4, 0.0060858887301853716, -78.61557171912736},
  };
  const Fluid trace{{N2, 0.999974169303}, {CO2, 0.000025830695}};
  const std::vector<double> x = Publish(trace);
  const double b = Globals::bMixture(1, x);
  for (const Row& row : rows) {
    const NextToB c{"N2 with a CO2 trace at V/b - 1 = " + std::to_string(row.above), trace, b * (1 + row.above)};
    SCOPED_TRACE(c.name);
    const Globals::SpinodalSearchResult r = Search(c);
    if (r.outcome != Globals::SecantOutcome::Converged) {
      EXPECT_EQ(r.outcome, Globals::SecantOutcome::Unresolved);
      continue;
    }
    EXPECT_EQ(SevenDigits(r.T), SevenDigits(row.T));
    const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(1, x, r.T, c.V);
    if (p.told) {
      EXPECT_EQ(SevenDigits(p.P), SevenDigits(row.P));
    }
  }
}

TEST(SpinodalNextToB, TheArgonHydrogenStateIsRightOrRefused) {
  // Shown as 52.32395 K and 3918850 MPa while the measured level left out
  // the error the entries carry (true: 52.32413 K, 3918864 MPa).
  const Globals::SpinodalSearchResult r = Search(kArH2);
  if (r.outcome == Globals::SecantOutcome::Converged) ExpectShownRight(kArH2, r);
  else EXPECT_EQ(r.outcome, Globals::SecantOutcome::Unresolved);
}

TEST(SpinodalPressure, TheNearlyCancellingPressureIsRightOrNotTold) {
  // P = RT/(V - b) - a/V^2 of some 301 MPa each, 1.066460 MPa apart; the
  // temperature placed to its seventh digit alone gave 1.066462.
  const NextToB c{"NH3-rich at 37.53",
                  {{H2O, 4.0716803070783651e-06}, {CO2, 0.018142902107435775}, {NH3, 0.98182757206002969},
                   {CO, 2.5454152227507113e-05}},
                  37.534687081615921};
  const Globals::SpinodalSearchResult r = Search(c);
  ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
  ExpectShownRight(c, r);
  const std::vector<double> x = Publish(c.fluid);
  const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(3, x, r.T, c.V);
  ASSERT_TRUE(p.told);
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", p.P);
  EXPECT_STREQ(text, "1.06646");
}

TEST(SpinodalPressure, IsNotToldWithoutASpinodalTemperature) {
  const std::vector<double> x = Publish(kCO2CH4.fluid);
  for (double T : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(Globals::SpinodalPressure(1, x, T, kCO2CH4.V).told) << T;
}

// The iteration count is part of what the spinodal window shows (the
// solve's converging step): the tolerance on the step decides when an
// iterate becomes a candidate, and a tolerance ten times finer (1e-9)
// shows one step more at each of these states, with the same seven digits
// of T. The states as the fluid window publishes them.
TEST(SpinodalCount, IsTheStepTheWindowShows) {
  struct Row {
    const char* name;
    Fluid fluid;
    double V;
    double iterations;
  };
  const Row rows[] = {
      {"H2O/N2", {{H2O, 0.48624805396990139}, {N2, 0.51375194603009855}}, 42.219, 7},
      {"H2S/O2", {{H2S, 0.63611859838274931}, {O2, 0.36388140161725069}}, 40.238, 12},
      {"H2O/NH3/C2H6", {{H2O, 0.57995226730310268}, {NH3, 0.17362768496420047}, {C2H6, 0.24642004773269691}}, 289.19,
       9},
      {"H2/CH4/C2H6", {{H2, 0.42924528301886794}, {CH4, 0.42334905660377359}, {C2H6, 0.1474056603773585}}, 101.047, 8},
  };
  for (const Row& row : rows) {
    const std::vector<double> x = Publish(row.fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const double Tmax = HighestTc(row.fluid);
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(n, x, 0.9 * Tmax, Tmax, row.V);
    const double truth = static_cast<double>(ClosedSpinodal(Closed(row.fluid), row.V));
    EXPECT_LE(std::fabs(s[0] - truth), Globals::HalfUnitOfSeventhDigit(truth)) << row.name;
    EXPECT_EQ(s[1], row.iterations) << row.name;
  }
}

TEST(SpinodalSignChange, TheCriticalPointBetweenTheseBracketsIsFound) {
  // The critical-point search runs a spinodal solve at every iterate. With
  // the sign change of a small step judged on the candidate's own level
  // alone (small there by chance while the other end's noise is larger),
  // this point was lost under the former rounding level; the level that
  // carries the entries' actual error holds it even without the other end
  // measured. Truth: the closed forms' critical point, 33.65289 K,
  // 44.56647 cm3/mol, 442.0244 MPa.
  const Fluid fluid{{CO2, 0.302523763091}, {Ar, 0.247971710791}, {C2H6, 0.170102008193}, {H2S, 0.279402517925}};
  const std::vector<double> x = Publish(fluid);
  const auto n = static_cast<Globals::Integer>(x.size()) - 1;
  const Globals::CriticalSearchResult r =
      Globals::CriticalPointSearch(n, x, Globals::SpinodalBracketTop(n), 44.619612296668485, 44.527519370422887);
  const ClosedMixture m = Closed(fluid);
  const auto [Tc, Vc] = ClosedCriticalPoint(m, 44.4L, 44.7L);
  ASSERT_TRUE(r.found);
  EXPECT_LE(std::fabs(r.T - Tc), Globals::HalfUnitOfSeventhDigit(Tc));
  EXPECT_LE(std::fabs(r.V - Vc), Globals::HalfUnitOfSeventhDigit(Vc));
  const double Pc = static_cast<double>(ClosedPressure(m, Vc, Tc));
  EXPECT_LE(std::fabs(r.P - Pc), Globals::HalfUnitOfSeventhDigit(Pc));
}

TEST(SpinodalRough, AFarIterateGetsARoughTemperatureWhereTheSeventhDigitCannotBeHad) {
  // A relative resolution of 1e-5 asks only for a value to step from: the
  // search places it within that of the true spinodal, which the closed
  // form gives, at states where the seventh digit needs more than double.
  const NextToB rows[] = {
      kCO2CH4,
      // A bracket of a critical-point search beside b.
      {"H2O/CH4 bracket at 33.0036", {{H2O, 0.80062834012838147}, {CH4, 0.19937165987161856}}, 33.003589290382692},
  };
  for (const NextToB& row : rows) {
    const double truth = static_cast<double>(ClosedSpinodal(Closed(row.fluid), row.V));
    const Globals::SpinodalSearchResult rough = Search(row, {1e-5});
    ASSERT_EQ(rough.outcome, Globals::SecantOutcome::Converged) << row.name;
    EXPECT_NEAR(rough.T, truth, 1e-5 * truth) << row.name;
  }
}

TEST(SpinodalRough, TheDefaultIsTheSeventhDigit) {
  // Far from b both place the same root, and the default is the seventh
  // digit's resolution: the same search, iterate for iterate.
  const NextToB far{"CO2/CH4 at 2b", kCO2CH4.fluid, 2 * 43.052358969701110 / (1 + 1e-5)};
  const Globals::SpinodalSearchResult byDefault = Search(far);
  const Globals::SpinodalSearchResult seventh = Search(far, Globals::kSpinodalSeventhDigit);
  ASSERT_EQ(byDefault.outcome, Globals::SecantOutcome::Converged);
  EXPECT_EQ(byDefault.T, seventh.T);
  EXPECT_EQ(byDefault.iterations, seventh.iterations);
  const double truth = static_cast<double>(ClosedSpinodal(Closed(far.fluid), far.V));
  EXPECT_LE(std::fabs(byDefault.T - truth), Globals::HalfUnitOfSeventhDigit(truth));
}

}  // namespace
