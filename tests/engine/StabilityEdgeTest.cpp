// The spinodal and the critical point at their edges: next to b, where the
// spinodal determinant is a small difference of huge terms, and with a
// trace component. Every expected number comes from the closed forms of
// StabilityTestSupport.h (sums of squares that stay exact next to b, and
// the cubic form along the null vector), never from the routines under
// test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "engine/StabilitySpinodal.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;
using Globals::CriticalOutcome;
using Globals::CriticalSearchResult;
using Globals::SecantOutcome;

struct Mixture {
  std::vector<double> x;
  Globals::Integer n = 0;
  double Tmax = 0;
  ClosedMixture closed;
};

Mixture Make(const Fluid& fluid) {
  Mixture m;
  m.x = Publish(fluid);
  m.n = static_cast<Globals::Integer>(m.x.size()) - 1;
  m.Tmax = HighestTc(fluid);
  m.closed = Closed(fluid);
  return m;
}

const Fluid kOxygenArgon = {{O2, 0.0014354891916751849}, {Ar, 0.99856451080832487}};
const Fluid kFourGases = {{H2O, 0.50877936037356686}, {NH3, 1e-6}, {CO, 0.28422336973877071}, {C2H6, 0.20699626988766251}};
const Fluid kHydrogenMethane = {
    {N2, 0.010572503573537289}, {H2, 0.42195552458775337}, {CH4, 0.41909788844562434}, {C2H6, 0.148374083393085}};

// ---- the closed forms themselves ----------------------------------------------

TEST(StabilityClosedForms, AgreeWithTheWorkedAndTheReportedNumbers) {
  // The worked spinodals and critical points, and the true values of the
  // edge cases as an independent calculation gives them.
  const Mixture co2ch4 = Make({{CO2, 0.5}, {CH4, 0.5}});
  EXPECT_NEAR(ClosedSpinodal(co2ch4.closed, 100), 239.630, 5e-4);
  EXPECT_NEAR(ClosedSpinodal(co2ch4.closed, 60), 111.022, 5e-4);
  EXPECT_NEAR(ClosedSpinodal(co2ch4.closed, 1000), 65.7636, 5e-5);
  const auto [Tc, Vc] = ClosedCriticalPoint(co2ch4.closed, 2.5 * co2ch4.closed.bmix, 3.5 * co2ch4.closed.bmix);
  EXPECT_NEAR(Tc, 251.0720, 5e-5);
  EXPECT_NEAR(Vc, 121.3132, 5e-5);
  // The edge cases' fluids: next to b only the closed form is exact, so it
  // is checked on the same fluids where the long double determinant
  // resolves the spinodal on its own (MixtureSpinodal, from the form of the
  // determinant).
  for (const Fluid& fluid : {kOxygenArgon, kFourGases, kHydrogenMethane}) {
    const Mixture m = Make(fluid);
    for (double gap : {1e-2, 1e-1, 1.0}) {
      const double V = static_cast<double>(m.closed.bmix) * (1 + gap);
      const double closed = static_cast<double>(ClosedSpinodal(m.closed, V));
      EXPECT_NEAR(closed, MixtureSpinodal(m.x, V), 1e-9 * closed) << fluid.size() << " gases, V/b - 1 = " << gap;
    }
  }
  // For one gas the cubic form is d3A/dV3 on the spinodal: it vanishes at
  // Vc = 3b, Tc = 8a/(27Rb).
  const Mixture co2 = Make({{CO2, 1.0}});
  const auto [T1, V1] = ClosedCriticalPoint(co2.closed, 2 * GasB(CO2), 4 * GasB(CO2));
  EXPECT_NEAR(V1, 3 * GasB(CO2), 1e-12 * V1);
  EXPECT_NEAR(T1, 8 * GasA(CO2) / (27 * kR * GasB(CO2)), 1e-12 * T1);
}

// ---- the spinodal next to b ---------------------------------------------------

struct NearBCase {
  std::string name;
  Fluid fluid;
  double V;
  // Whether the double determinant resolves the spinodal there; where it
  // does not, the true spinodal to its seventh digit (from the long double
  // determinant) or none.
  bool solvable;
};

class SpinodalNearB : public ::testing::TestWithParam<NearBCase> {};

// Next to b the solver gives the true spinodal, or no temperature at all;
// never a sign change of the rounding noise.
TEST_P(SpinodalNearB, GivesTheTrueSpinodalOrNone) {
  const NearBCase& c = GetParam();
  const Mixture m = Make(c.fluid);
  const double truth = static_cast<double>(ClosedSpinodal(m.closed, c.V));
  const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, 0.9 * m.Tmax, m.Tmax, c.V);
  const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(m.n, m.x, 0.9 * m.Tmax, m.Tmax, c.V);
  if (c.solvable) {
    EXPECT_EQ(r.outcome, SecantOutcome::Converged);
    EXPECT_NEAR(s[0], truth, 1e-6 * truth);
    EXPECT_NEAR(r.onSpinodal, truth, 1e-6 * truth);
    EXPECT_LE(s[1], 1000);
  } else if (r.outcome == SecantOutcome::Converged) {
    // Where double cannot resolve it, the long double determinant may: then
    // the root it gives is the true one to its seventh digit.
    EXPECT_LE(std::fabs(r.T - truth), Globals::HalfUnitOfSeventhDigit(truth)) << r.T << " K, true " << truth;
    EXPECT_EQ(s[0], r.T);
  } else {
    EXPECT_EQ(s[0], 0.0) << "the true spinodal is " << truth;
    // Not converged, or run off beyond 1e300 K: both mean no solution.
    EXPECT_TRUE(s[1] == 1001.0 || s[1] == 1002.0) << s[1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinodalNearB,
    ::testing::Values(
        // V/b - 1 = 1.4e-9: the true spinodal is 0.000312 K; 33 to 70 K used to be shown.
        NearBCase{"OxygenArgon", kOxygenArgon, 32.012955195197065, false},
        // V/b - 1 = 2.7e-7: the true spinodal is 411.5055 K; 412.5244 K used to be shown.
        // The determinant's rounding there spans more than a percent of T.
        NearBCase{"FourGases", kFourGases, 40.224417994160753, false},
        // A bracket of the critical-point case below, V/b - 1 = 6e-5: still resolved.
        NearBCase{"HydrogenMethaneBracket", kHydrogenMethane, 39.335857821743389, true},
        // V/b - 1 = 6.9e-5: the rounding places the root to some 1e-6 of T,
        // and 72.07799 K used to be shown (true: 72.07794 K).
        NearBCase{"WaterEthane", {{H2O, 0.11720480202753743}, {C2H6, 0.88279519797246253}}, 61.078934624960837, false},
        NearBCase{"CarbonDioxideMethane", {{CO2, 0.5}, {CH4, 0.5}}, 60.0, true},
        NearBCase{"Eleven", {{H2O, .3}, {CO2, .2}, {N2, .1}, {H2S, .05}, {NH3, .05}, {H2, .05}, {O2, .05},
                             {CO, .05}, {Ar, .05}, {CH4, .05}, {C2H6, .05}}, 100.0, true},
        // V/b - 1 = 7.5e-9: the bracket doubling climbed until the determinant
        // overflowed, and 5.807468e+27 K was shown (true: 0.000448 K).
        NearBCase{"EthaneWithEightTraces",
                  {{C2H6, 0.999992}, {CO2, 1e-6}, {N2, 1e-6}, {H2S, 1e-6}, {NH3, 1e-6}, {H2, 1e-6}, {O2, 1e-6},
                   {Ar, 1e-6}, {CH4, 1e-6}},
                  65.136319537900633, false},
        // V/b - 1 = 0.004: resolved to 1e-8, refused by a worst-case bound.
        NearBCase{"TenGases",
                  {{H2O, 0.000001}, {CO2, 0.08994070858}, {H2S, 0.051675755048}, {NH3, 0.122540874938},
                   {H2, 0.100427963107}, {O2, 0.160095727678}, {CO, 0.000001}, {Ar, 0.049130959952},
                   {CH4, 0.151387237422}, {C2H6, 0.274798773275}},
                  44.625231689656509, true},
        // Only the rounding of the entries themselves keeps the noise out.
        NearBCase{"MethaneTraceInEthane", {{CH4, 2.3461208971105549e-6}, {C2H6, 1 - 2.3461208971105549e-6}},
                  65.150478748586536, false},
        // A jump from 128 K to 6e-13 K, where T^n (alpha T - beta) flattens
        // out, used to pass as a root on the slope of the far chord.
        // V/b - 1 = 1e-10: the change over the probe stands above the
        // candidate's own rounding only; against the probe's it is noise,
        // and the upper start value, 304.128 K, would pass (true: 57.26 K).
        NearBCase{"StartValueNextToB",
                  {{CO2, 0.34296067899821697}, {H2, 0.096045823408155082}, {N2, 0.22492469735858134},
                   {CO, 0.33606880023504671}},
                  39.204670490583865, false},
        // V/b - 1 = 3e-5: the determinant places the root within 1.3e-7,
        // more than half a unit of the seventh digit at 55 K (9e-8): no
        // temperature, though the one once shown happened to be right.
        NearBCase{"ProbeLevelNotNeeded",
                  {{N2, 7.5692676104074651e-07}, {H2S, 0.037319397786745839}, {H2, 0.38688182523372916},
                   {O2, 0.27233309693153979}, {CO, 0.30346434181376108}, {CH4, 5.8130746299040493e-07}},
                  32.547159982897796, false},
        NearBCase{"ChordFromFarAway",
                  {{CO2, 0.36912966924947227}, {H2S, 0.40005864681221753}, {CO, 0.23081168393831022}},
                  42.310445232429132, false}),
    [](const auto& info) { return info.param.name; });

// ---- the probe's own rounding level ------------------------------------------

struct ProbeLevelCase {
  std::string name;
  Fluid fluid;
  double V;
  // Whether the double determinant places the spinodal to half a unit of
  // its seventh digit; where it does not, the true digit (placed in long
  // double) or none.
  bool shown;
};

class SpinodalProbeLevel : public ::testing::TestWithParam<ProbeLevelCase> {};

// Where the change over the probe is only a few hundred times the
// candidate's rounding, the slope is known only when the probe's own level
// is measured as well: without it a noise slope passes and a wrong digit is
// shown; measured where the change stands far above the candidate's level,
// the probe's level (which near the spinodal may be hundreds of times the
// candidate's) refuses a spinodal the determinant does place.
TEST_P(SpinodalProbeLevel, ShowsTheTrueSeventhDigitOrNone) {
  const ProbeLevelCase& c = GetParam();
  const Mixture m = Make(c.fluid);
  const double truth = static_cast<double>(ClosedSpinodal(m.closed, c.V));
  const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(m.n, m.x, 0.9 * m.Tmax, m.Tmax, c.V);
  char shownText[32], trueText[32];
  std::snprintf(shownText, sizeof shownText, "%.10g", r.T);
  std::snprintf(trueText, sizeof trueText, "%.10g", truth);
  if (c.shown) {
    EXPECT_EQ(r.outcome, SecantOutcome::Converged) << "the true spinodal is " << trueText << " K";
    EXPECT_LE(std::fabs(r.T - truth), Globals::HalfUnitOfSeventhDigit(truth))
        << shownText << " K shown, " << trueText << " K true";
  } else if (r.outcome == SecantOutcome::Converged) {
    // Double alone cannot place it; the long double determinant may, and
    // then to the true seventh digit.
    EXPECT_LE(std::fabs(r.T - truth), Globals::HalfUnitOfSeventhDigit(truth))
        << shownText << " K shown, " << trueText << " K true";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinodalProbeLevel,
    ::testing::Values(
        // V/b - 1 = 4.7e-5, true 1.994000e-6 K: the slope stands above the
        // candidate's level only, and 1.992356e-6 K would be shown.
        ProbeLevelCase{"TraceOfHydrogenSulfideInCO", {{CO, 0.99999999999577638}, {H2S, 4.2235945042324158e-12}},
                       39.524462359307336, false},
        // V/b - 1 = 1.0e-3, true 1.143167e-3 K: 1.143162e-3 K would be shown.
        ProbeLevelCase{"TraceOfNitrogenInOxygen", {{O2, 0.99999999989822008}, {N2, 1.017799473757577e-10}},
                       31.890908154349038, false},
        // V/b - 1 = 2.9e-4, true 136.92251 K: 136.92245 K would be given,
        // 1.2 half units of the seventh digit away.
        ProbeLevelCase{"SevenGases",
                       {{CO2, 3.7838558873542156e-09}, {H2, 0.17566385139633472}, {O2, 1.5914431583622361e-08},
                        {CH4, 2.2673388523276726e-11}, {H2S, 5.5944498581173308e-10}, {NH3, 0.7166611627103483},
                        {C2H6, 0.10767496561291118}},
                       38.463572175999808, false},
        // The change over the probe stands more than a thousand times above
        // the candidate's level, and the probe's own level would refuse the
        // true spinodal.
        // V/b - 1 = 1.1e-3, true 62.75952 K.
        ProbeLevelCase{"ArgonAmmonia",
                       {{Ar, 0.35672511661868145}, {NH3, 0.64327488279666367}, {H2S, 5.8465487500616771e-10}},
                       35.500105020331802, true},
        // V/b - 1 = 1.1e-3, true 85.16721 K.
        ProbeLevelCase{"FourGases",
                       {{CO2, 3.9775855773736761e-10}, {CO, 0.28114149742711836}, {H2S, 0.43543808287640773},
                        {NH3, 0.28342041929871542}},
                       40.655154284554698, true},
        // V/b - 1 = 1.3e-3, true 65.33797 K.
        ProbeLevelCase{"ElevenGases",
                       {{H2S, 0.18337713726575905}, {NH3, 0.11707282670688335}, {Ar, 0.053039571247642844},
                        {N2, 0.10491581101658572}, {CO, 8.5909994119445998e-07}, {H2O, 5.8174938717572007e-10},
                        {O2, 4.4785476636186748e-09}, {CO2, 0.24414949091633309}, {H2, 0.043775504788184066},
                        {CH4, 0.23343664556316956}, {C2H6, 0.020232148335204016}},
                       41.1445260765827, true}),
    [](const auto& info) { return info.param.name; });

// Two to `most` draws of a gas (a gas drawn twice counts once) with
// fractions from 0.05 to 1, not yet summing to 1.
Fluid DrawGases(std::mt19937& rng, int most) {
  std::uniform_int_distribution<int> count(2, most), slot(0, 10);
  std::uniform_real_distribution<double> fraction(0.05, 1.0);
  Fluid fluid;
  const int c = count(rng);
  for (int i = 0; i < c; ++i) {
    const int s = slot(rng);
    bool seen = false;
    for (const auto& [have, f] : fluid) seen = seen || have == s;
    if (!seen) fluid.push_back({s, fraction(rng)});
  }
  return fluid;
}

void Normalise(Fluid& fluid) {
  double sum = 0;
  for (const auto& [s, f] : fluid) sum += f;
  for (auto& [s, f] : fluid) f /= sum;
}

TEST(SpinodalNearBRandom, NeverAWrongTemperature) {
  // Random mixtures of two to five gases at V/b - 1 from 1e-14 to 1e-2
  // (binary128 places their spinodals down to some 1e-12): a temperature,
  // when one is given, is the true spinodal to 1e-5.
  std::mt19937 rng(33);
  std::uniform_real_distribution<double> exponent(-14.0, -2.0);
  int solved = 0, refused = 0;
  for (int k = 0; k < 2000; ++k) {
    Fluid fluid = DrawGases(rng, 5);
    if (fluid.size() < 2) continue;
    Normalise(fluid);
    const Mixture m = Make(fluid);
    const double b = Globals::bMixture(m.n, m.x);
    const double V = b * (1 + std::pow(10.0, exponent(rng)));
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V);
    ASSERT_TRUE(std::isfinite(s[0]));
    ASSERT_LE(s[1], 1002);
    if (s[0] == 0.0) {
      ++refused;
      continue;
    }
    ++solved;
    const double truth = static_cast<double>(ClosedSpinodal(m.closed, V));
    EXPECT_NEAR(s[0], truth, 1e-5 * truth) << k << " V/b-1 " << V / b - 1;
  }
  // Both kinds occur in the sample.
  EXPECT_GT(solved, 200);
  EXPECT_GT(refused, 200);
}

// ---- the closed form the floor is told by -------------------------------------

// The closed form in long double on the published fractions as they stand
// (no division by their sum): the engine's closed form takes them so.
// Both hold the gases in slot order.
long double PublishedClosedSpinodal(const Mixture& m, long double V) {
  ClosedMixture c = m.closed;
  c.A = c.bmix = 0;
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    c.x[i] = m.x[i];
    c.A += c.x[i] * c.r[i];
    c.bmix += c.x[i] * c.b[i];
  }
  return ClosedSpinodal(c, V);
}

TEST(ClosedFormSpinodal, HoldsTheDeterminantsRootWithinItsBound) {
  // Random fluids of two to eleven gases, a third of them with a trace of
  // 1e-12 to 1e-4, from 1e-14 to 10 above b. The bound holds the long
  // double closed form (exact products r_i r_j; its own rounding some
  // 2000 times below double's) and the root the search places on the
  // rounded a_ij, where it places one. A bound that tells nothing is
  // allowed only with a trace or next to b.
  std::mt19937 rng(56);
  std::uniform_real_distribution<double> above(-14.0, 1.0), traceExp(-12.0, -4.0), coin(0.0, 1.0);
  int placed = 0, tight = 0;
  for (int k = 0; k < 600; ++k) {
    Fluid fluid = DrawGases(rng, 11);
    if (fluid.size() < 2) continue;
    if (coin(rng) < 1.0 / 3) fluid.front().second = std::pow(10.0, traceExp(rng));
    Normalise(fluid);
    const Mixture m = Make(fluid);
    const double b = Globals::bMixture(m.n, m.x);
    const double V = b * (1 + std::pow(10.0, above(rng)));
    SCOPED_TRACE(::testing::Message() << "case " << k << ", V/b - 1 = " << V / b - 1);
    const std::optional<Globals::BoundedSpinodal> closed = Globals::ClosedFormSpinodal(m.n, m.x, V);
    ASSERT_TRUE(closed.has_value());
    ASSERT_TRUE(std::isfinite(closed->bound) && closed->bound >= 0);
    const double own = static_cast<double>(PublishedClosedSpinodal(m, V));
    EXPECT_LE(std::fabs(closed->T - own), 1.001 * closed->bound);
    if (closed->bound < 1e-9 * closed->T) ++tight;
    const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V);
    if (r.outcome != Globals::SecantOutcome::Converged) continue;
    ++placed;
    EXPECT_LE(std::fabs(closed->T - r.T), closed->bound + Globals::HalfUnitOfSeventhDigit(r.T));
  }
  EXPECT_GT(placed, 300);
  EXPECT_GT(tight, 300);
}

TEST(ClosedFormSpinodal, TellsNothingWhereVIsNotClearlyAboveB) {
  const Mixture m = Make(kOxygenArgon);
  const double b = Globals::bMixture(m.n, m.x);
  for (double V : {b, b * (1 - 1e-15), 0.5 * b, 0.0, -1.0, std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(Globals::ClosedFormSpinodal(m.n, m.x, V).has_value()) << V;
}

TEST(ClosedFormSpinodal, TellsTheFloorNextToBWithoutAWiderSearch) {
  // Oxygen in argon 1e-14 above b: the spinodal lies below the window's
  // 2 K floor, and the closed form tells it where no determinant in double
  // or long double can.
  const Mixture m = Make(kOxygenArgon);
  const double V = Globals::bMixture(m.n, m.x) * (1 + 1e-14);
  const std::optional<Globals::BoundedSpinodal> closed = Globals::ClosedFormSpinodal(m.n, m.x, V);
  ASSERT_TRUE(closed.has_value());
  EXPECT_LT(closed->T + closed->bound, 2.0);
  EXPECT_LT(static_cast<double>(PublishedClosedSpinodal(m, V)), 2.0);
  const Globals::SpinodalSearchResult r =
      Globals::SpinodalSearch(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V, Globals::SpinodalResolution{0, 2.0});
  EXPECT_EQ(r.outcome, Globals::SecantOutcome::BelowFloor);
}

// ---- the critical point with a trace component, and next to b ---------------

CriticalSearchResult FromDefaults(const Mixture& m) {
  const std::optional<Globals::PseudoCriticalPoint> p = Globals::PseudoCritical(m.n, m.x);
  EXPECT_TRUE(p.has_value());
  return Globals::CriticalPointSearch(m.n, m.x, m.Tmax, p->V_lower, p->V_upper);
}

TEST(CriticalEdges, ATraceOfWaterInMethane) {
  // Below about 1e-4 of water the true critical point used to be refused.
  for (double trace : {1e-4, 1e-5, 1e-6, 1e-7, 1e-8}) {
    const Mixture m = Make({{CH4, 1 - trace}, {H2O, trace}});
    const auto [T, V] = ClosedCriticalPoint(m.closed, 2.5 * m.closed.bmix, 3.5 * m.closed.bmix);
    const CriticalSearchResult r = FromDefaults(m);
    EXPECT_EQ(r.outcome, CriticalOutcome::Converged) << trace;
    ASSERT_TRUE(r.found) << trace;
    EXPECT_NEAR(r.T, T, 1e-8 * T) << trace;
    EXPECT_NEAR(r.V, V, 1e-7 * V) << trace;
  }
  const Mixture m = Make({{CH4, 0.999999}, {H2O, 0.000001}});
  const CriticalSearchResult r = FromDefaults(m);
  EXPECT_NEAR(r.T, 190.56444, 5e-6);
  EXPECT_NEAR(r.V, 129.38518, 5e-6);
  EXPECT_NEAR(r.P, 4.592, 5e-4);
}

TEST(CriticalEdges, RandomFluidsWithATraceComponent) {
  // One or two main gases and one more between 1e-8 and 1e-4.
  std::mt19937 rng(2009);
  std::uniform_int_distribution<int> slot(0, 10), mains(1, 2);
  std::uniform_real_distribution<double> exponent(-8.0, -4.0), share(0.2, 0.8);
  int checked = 0;
  for (int k = 0; k < 40; ++k) {
    const int first = slot(rng);
    int second = slot(rng), trace = slot(rng);
    while (second == first) second = slot(rng);
    while (trace == first || trace == second) trace = slot(rng);
    const double t = std::pow(10.0, exponent(rng));
    Fluid fluid;
    if (mains(rng) == 1) {
      fluid = {{first, 1 - t}, {trace, t}};
    } else {
      const double s = share(rng);
      fluid = {{first, s * (1 - t)}, {second, (1 - s) * (1 - t)}, {trace, t}};
    }
    const Mixture m = Make(fluid);
    // The test's own critical point, where the cubic form changes sign once
    // between 1.5 b and 6 b; a fluid with several or none is left out.
    const long double b = m.closed.bmix;
    int changes = 0;
    long double last = ClosedCubicForm(m.closed, 1.5L * b);
    for (long double v = 1.6L * b; v <= 6 * b; v += 0.1L * b) {
      const long double f = ClosedCubicForm(m.closed, v);
      if ((f < 0) != (last < 0)) ++changes;
      last = f;
    }
    if (changes != 1) continue;
    const auto [T, V] = ClosedCriticalPoint(m.closed, 1.5L * b, 6 * b);
    const CriticalSearchResult r = FromDefaults(m);
    // From the default brackets the search may miss a point far from 3b,
    // but what it reports is the critical point.
    if (!r.found) continue;
    ++checked;
    EXPECT_NEAR(r.T, T, 1e-7 * T) << k << " trace " << t;
    EXPECT_NEAR(r.V, V, 1e-6 * V) << k << " trace " << t;
  }
  EXPECT_GT(checked, 20);
}

TEST(CriticalEdges, BracketsNextToBFindNothingTheDefaultsTheOnlyCriticalPoint) {
  const Mixture m = Make(kHydrogenMethane);
  // Brackets at V/b - 1 of 6e-5: a "critical point" at 47.744 K and 1e5 MPa
  // used to be shown. The spinodal is not resolved there.
  const CriticalSearchResult near = Globals::CriticalPointSearch(m.n, m.x, m.Tmax, 39.333995615472666, 39.335857821743389);
  EXPECT_FALSE(near.found);
  EXPECT_EQ(near.T, 0.0);
  EXPECT_EQ(near.V, 0.0);
  // The cubic form changes sign once between 1.05 b and 6 b.
  const long double b = m.closed.bmix;
  int changes = 0;
  long double last = ClosedCubicForm(m.closed, 1.05L * b);
  for (long double v = 1.1L * b; v <= 6 * b; v += 0.05L * b) {
    const long double f = ClosedCubicForm(m.closed, v);
    if ((f < 0) != (last < 0)) ++changes;
    last = f;
  }
  EXPECT_EQ(changes, 1);
  const auto [T, V] = ClosedCriticalPoint(m.closed, 1.05L * b, 6 * b);
  EXPECT_NEAR(T, 185.20, 5e-3);
  EXPECT_NEAR(V, 83.26, 5e-3);
  const CriticalSearchResult r = FromDefaults(m);
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.T, T, 1e-8 * T);
  EXPECT_NEAR(r.V, V, 1e-7 * V);
}

// ---- at the limits of double arithmetic ----------------------------------------

// Random fluids as the reports drew them: 2 to 11 gases, about a third with
// traces of 1e-6 to 2e-6.
Fluid RandomFluid(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(2, 11), slot(0, 10);
  std::uniform_real_distribution<double> fraction(0.05, 1.0), u01(0.0, 1.0);
  Fluid fluid;
  const int c = count(rng);
  while (static_cast<int>(fluid.size()) < c) {
    const int s = slot(rng);
    bool seen = false;
    for (const auto& [have, f] : fluid) seen = seen || have == s;
    if (!seen) fluid.push_back({s, fraction(rng)});
  }
  if (u01(rng) < 0.3)
    for (std::size_t i = 1; i < fluid.size(); ++i)
      if (u01(rng) < 0.5) fluid[i].second = 1e-6 * (1 + u01(rng));
  double sum = 0;
  for (const auto& [s, f] : fluid) sum += f;
  for (auto& [s, f] : fluid) f /= sum;
  return fluid;
}

// How well the program's own double determinant places the spinodal T*
// (the closed form), decided apart from the solver and its rounding level:
// a straight line fitted to the determinant at 17 temperatures within
// 8e-7 of T* (where the true determinant is a straight line to 1e-6); the
// scatter about the line over its slope, plus the distance of its root
// from T*, relative to T*. Not finite when the line has no rising slope.
double DeterminantPlacesRootWithin(const Mixture& m, double V, double Tstar) {
  long double sx = 0, sy = 0, sxx = 0, sxy = 0;
  std::vector<long double> y;
  for (int q = -8; q <= 8; ++q) {
    const long double t = q * 1e-7L;
    DoubleMatrix S = Globals::SpinodalMatrix(m.n, m.x, Tstar * (1 + static_cast<double>(t)), V);
    const Globals::ScaledDeterminant d = Globals::Det_LU_Scaled(S);
    y.push_back(std::ldexp(static_cast<long double>(d.mantissa), d.exponent));
    sx += t;
    sy += y.back();
    sxx += t * t;
    sxy += t * y.back();
  }
  const long double slope = (17 * sxy - sx * sy) / (17 * sxx - sx * sx);
  const long double intercept = (sy - slope * sx) / 17;
  long double squares = 0;
  for (int q = -8; q <= 8; ++q) {
    const long double r = y[static_cast<std::size_t>(q + 8)] - (intercept + slope * q * 1e-7L);
    squares += r * r;
  }
  if (!(slope > 0)) return std::numeric_limits<double>::infinity();
  return static_cast<double>((std::sqrt(squares / 15) + std::fabs(intercept)) / slope);
}

// A spinodal, when one is given, is the true one to 1e-6 (the temperature
// is shown to seven digits); where the double determinant places the root
// within a twentieth of the resolution (half a unit of the seventh digit, 4e-8
// to 5e-7 of T) it must be given. (Between the two the determinant's
// rounding may or may not let the solver tell the root that well.)
TEST(SpinodalAtTheLimits, RandomFluidsGiveTheTrueSpinodalOrAnHonestRefusal) {
  std::mt19937 rng(38);
  std::uniform_real_distribution<double> exponent(-14.0, -1.0);
  int shown = 0, resolvable = 0, refused = 0;
  for (int k = 0; k < 5000; ++k) {
    const Fluid fluid = RandomFluid(rng);
    const Mixture m = Make(fluid);
    const double V = Globals::bMixture(m.n, m.x) * (1 + std::pow(10.0, exponent(rng)));
    const double truth = static_cast<double>(ClosedSpinodal(m.closed, V));
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V);
    ASSERT_TRUE(std::isfinite(s[0])) << k;
    const bool mustShow = DeterminantPlacesRootWithin(m, V, truth) <= Globals::spinodal::Resolution(truth) / truth / 20;
    resolvable += mustShow;
    if (s[0] != 0.0) {
      ++shown;
      EXPECT_NEAR(s[0], truth, 1e-6 * truth) << k << " gases " << m.n + 1 << " V/b-1 " << V / Globals::bMixture(m.n, m.x) - 1;
    } else {
      ++refused;
      EXPECT_FALSE(mustShow) << k << " gases " << m.n + 1 << " V/b-1 " << V / Globals::bMixture(m.n, m.x) - 1;
    }
  }
  // The sample holds both kinds: a fifth of it resolvable by the double
  // determinant alone, far from b. Where double cannot place the root the
  // wider stages can: the refusals left lie next to b (V/b - 1 below some
  // 1e-11), where binary128's rounding hides the root too.
  EXPECT_GT(resolvable, 900);
  EXPECT_GT(shown, 1500);
  EXPECT_GT(refused, 250);
}

// The seven digits shown are the true spinodal's, rounded: every spinodal
// given lies within half a unit of its seventh digit of the closed form, for
// random fluids from next to b (V/b - 1 = 1e-6) to ten times b beyond it.
TEST(SpinodalAtTheLimits, AGivenSpinodalIsTrueToHalfAUnitOfItsSeventhDigit) {
  std::mt19937 rng(4207);
  std::uniform_real_distribution<double> exponent(-6.0, 1.0);
  int shown = 0;
  for (int k = 0; k < 500; ++k) {
    const Fluid fluid = RandomFluid(rng);
    const Mixture m = Make(fluid);
    const double b = Globals::bMixture(m.n, m.x);
    const double V = b * (1 + std::pow(10.0, exponent(rng)));
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V);
    if (s[0] == 0.0) continue;
    ++shown;
    const double truth = static_cast<double>(ClosedSpinodal(m.closed, V));
    char shownText[32], trueText[32];
    std::snprintf(shownText, sizeof shownText, "%.9g", s[0]);
    std::snprintf(trueText, sizeof trueText, "%.9g", truth);
    EXPECT_LE(std::fabs(s[0] - truth), Globals::HalfUnitOfSeventhDigit(truth))
        << k << " gases " << m.n + 1 << " V/b-1 " << V / b - 1 << ": " << shownText << " K shown, " << trueText
        << " K true";
  }
  EXPECT_GT(shown, 350);
}

TEST(SpinodalAtTheLimits, NearPureBinariesNextToBNeverAWrongTemperature) {
  std::mt19937 rng(2346);
  std::uniform_int_distribution<int> slot(0, 10);
  std::uniform_real_distribution<double> traceExponent(-7.0, -4.0), gap(-9.0, -3.0);
  int shown = 0;
  for (int k = 0; k < 5000; ++k) {
    const int main = slot(rng);
    int other = slot(rng);
    while (other == main) other = slot(rng);
    const double t = std::pow(10.0, traceExponent(rng));
    const Mixture m = Make({{main, 1 - t}, {other, t}});
    const double V = Globals::bMixture(m.n, m.x) * (1 + std::pow(10.0, gap(rng)));
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, 0.9 * m.Tmax, m.Tmax, V);
    if (s[0] == 0.0) continue;
    ++shown;
    const double truth = static_cast<double>(ClosedSpinodal(m.closed, V));
    EXPECT_NEAR(s[0], truth, 1e-6 * truth) << k << " trace " << t << " V/b-1 " << V / Globals::bMixture(m.n, m.x) - 1;
  }
  EXPECT_GT(shown, 1000);
}

// Where the determinant leaves the double range. The eleven-row matrix at
// 10^27 K: its raw determinant is beyond the doubles, its reduction by
// 10^40 is not; at 10^31 K both are.
TEST(SpinodalAtTheLimits, ADeterminantBeyondTheReducedRangeEndsTheSolve) {
  const Fluid eleven = {{H2O, .3}, {CO2, .2}, {N2, .1}, {H2S, .05}, {NH3, .05}, {H2, .05},
                        {O2, .05}, {CO, .05}, {Ar, .05}, {CH4, .05}, {C2H6, .05}};
  const Mixture m = Make(eleven);
  const double V = 100;
  auto scaled = [&](double T) {
    DoubleMatrix S = Globals::SpinodalMatrix(m.n, m.x, T, V);
    return Globals::Det_LU_Scaled(S);
  };
  // A start where only the reduced determinant is a number: the solve runs
  // down to the spinodal.
  ASSERT_FALSE(std::isfinite(scaled(1e27).Value()));
  ASSERT_TRUE(std::isfinite(scaled(1e27).Over(1e40)));
  const double truth = static_cast<double>(ClosedSpinodal(m.closed, V));
  const Globals::SpinodalSearchResult far = Globals::SpinodalSearch(m.n, m.x, 1e27, 300, V);
  EXPECT_EQ(far.outcome, SecantOutcome::Converged);
  EXPECT_NEAR(far.T, truth, 1e-6 * truth);
  // Starts beyond even the reduced range: no sign to steer by, no result.
  ASSERT_FALSE(std::isfinite(scaled(1e31).Over(1e40)));
  for (const auto& [T1, T2] : {std::pair{1e31, 300.0}, std::pair{300.0, 1e31}}) {
    const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(m.n, m.x, T1, T2, V);
    EXPECT_EQ(r.outcome, SecantOutcome::NotFinite) << T1 << ", " << T2;
    EXPECT_EQ(r.iterations, 0);
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(m.n, m.x, T1, T2, V);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[1], 1001.0);
  }
  // An iterate beyond the range: carbon dioxide with 1e-300 of methane,
  // whose determinant, T (alpha T - beta) with alpha of order 1/1e-300,
  // leaves the doubles above some 1e5 K. From two starts on either side of
  // its minimum, with nearly equal values, the first secant step goes to
  // some 1e17 K.
  const Mixture trace = Make({{CO2, 1.0}, {CH4, 1e-300}});
  const double T1 = 71.830194792727752, T2 = 215.49058437818329;
  auto f = [&](double T) {
    DoubleMatrix S = Globals::SpinodalMatrix(trace.n, trace.x, T, V);
    return Globals::Det_LU_Uncut(S);
  };
  ASSERT_TRUE(std::isfinite(f(T1)) && std::isfinite(f(T2)));
  ASSERT_FALSE(std::isfinite(f(T2 + Globals::SecantStep({T1, f(T1)}, {T2, f(T2)}))));
  const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(trace.n, trace.x, T1, T2, V);
  EXPECT_EQ(r.outcome, SecantOutcome::NotFinite);
  EXPECT_EQ(r.iterations, 1);
  EXPECT_EQ(Globals::SpinDetSolution(trace.n, trace.x, T1, T2, V)[1], 1001.0);
  // A candidate whose probe, 1e-4 above it, lies beyond the range: equal
  // starts make the first step 0, a candidate, just below the temperature
  // where the determinant leaves the doubles.
  double below = 1e4, beyond = 1e7;
  ASSERT_TRUE(std::isfinite(f(below)));
  ASSERT_FALSE(std::isfinite(f(beyond)));
  while (beyond - below > 1e-9 * below) (std::isfinite(f((below + beyond) / 2)) ? below : beyond) = (below + beyond) / 2;
  const double T = below * (1 - 5e-5);
  ASSERT_TRUE(std::isfinite(f(T)));
  ASSERT_FALSE(std::isfinite(f(T + 1e-4 * T)));
  const Globals::SpinodalSearchResult atTheEdge = Globals::SpinodalSearch(trace.n, trace.x, T, T, V);
  EXPECT_EQ(atTheEdge.outcome, SecantOutcome::NotFinite);
  EXPECT_EQ(atTheEdge.iterations, 1);
}

// Critical searches whose criticality cosine has squared norms beyond the
// double range (traces of 1e-6 next to water): a point is critical only
// where the closed form's cubic form changes sign.
TEST(CriticalAtTheLimits, AnOverflowingCosineIsNoCriticalPoint) {
  struct Case {
    const char* name;
    Fluid fluid;
    double up, low;
  };
  Fluid water = {{H2O, 0.99999}};
  for (int s = CO2; s <= C2H6; ++s) water.push_back({s, 1e-6});
  const Case cases[] = {
      // 15.82327 K at 8352.712 cm3/mol used to be shown.
      {"water with ten traces", water, 150, 118.79},
      {"the same from the defaults", water, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mixture m = Make(c.fluid);
    const auto [T, V] = ClosedCriticalPoint(m.closed, 1.5L * m.closed.bmix, 6 * m.closed.bmix);
    EXPECT_NEAR(T, 647.0928, 1e-4);
    EXPECT_NEAR(V, 91.4425, 1e-4);
    const CriticalSearchResult r = c.up > 0 ? Globals::CriticalPointSearch(m.n, m.x, m.Tmax, c.up, c.low) : FromDefaults(m);
    if (r.found) {
      EXPECT_NEAR(r.T, T, 1e-6 * T);
      EXPECT_NEAR(r.V, V, 1e-5 * V);
    } else {
      // Not found because nothing converged, not because a converged point
      // was thrown away (15.82 K passes the 1 K limit of a shown point).
      EXPECT_NE(r.outcome, CriticalOutcome::Converged);
    }
  }
}

TEST(DeterminantScaling, PivotProductsBeyondTheDoubleRange) {
  // Small integers times powers of two multiply exactly: each expected
  // value below is the exact one, so the comparisons are exact too.
  // The running product of diag(3 2^600, 5 2^600, 7 2^-1000) leaves the
  // doubles on its way to 105 2^200.
  DoubleMatrix through{{0x3p600, 0, 0}, {0, 0x5p600, 0}, {0, 0, 0x7p-1000}};
  EXPECT_EQ(Globals::Det_LU_Uncut(through), 0x69p200);
  // 3 2^1200 is beyond the doubles, its reduction by 2^300 is not.
  DoubleMatrix beyond{{0x1p600, 0}, {0, -0x3p600}};
  const Globals::ScaledDeterminant d = Globals::Det_LU_Scaled(beyond);
  EXPECT_EQ(d.Over(0x1p300), -0x3p900);
  EXPECT_EQ(d.Value(), -std::numeric_limits<double>::infinity());
  // The measured rounding of an exact product is 0, of an overflowed one no number.
  DoubleMatrix sizes = through;
  DoubleMatrix again = through;
  const Globals::Rounded exact = Globals::Det_LU_Rounding(again, sizes, 0x1p200);
  EXPECT_EQ(exact.value, 105.0);
  EXPECT_LT(exact.rounding, 1e-13);
  DoubleMatrix huge{{1e300, 0, 0}, {0, 1e300, 0}, {0, 0, 1e300}};
  DoubleMatrix hugeSizes = huge;
  EXPECT_FALSE(std::isfinite(Globals::Det_LU_Rounding(huge, hugeSizes).rounding));
}

TEST(DeterminantScaling, InRangeTheProductIsThePlainOneToTheLastBit) {
  // Running products that leave the band [2^-500, 2^500] and come back,
  // upwards and downwards, and one that stays inside it: wherever the plain
  // product stays within the doubles, the scaled one is it, bit for bit.
  struct Row {
    const char* name;
    double d0, d1, d2;
  };
  const Row rows[] = {
      {"above the band and back", 1.1 * 0x1p400, 1.3 * 0x1p300, 1.7 * 0x1p-600},
      {"below the band and back", 1.1 * 0x1p-400, 1.3 * 0x1p-300, 1.7 * 0x1p600},
      {"out and staying out", 0.7 * 0x1p450, 0.9 * 0x1p450, 1.9 * 0x1p100},
      {"inside", 2.0, -3.7, 1.0 / 3.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double plain = 1.0 * r.d0 * r.d1 * r.d2;
    ASSERT_TRUE(std::isfinite(plain));
    DoubleMatrix diag{{r.d0, 0, 0}, {0, r.d1, 0}, {0, 0, r.d2}};
    EXPECT_EQ(Globals::Det_LU_Uncut(diag), plain);
  }
}

// ---- the shared search shape ---------------------------------------------------

TEST(SecantShape, StepCapAndDivergence) {
  // The secant through (1, 1) and (2, 3) reaches 0 at 0.5: from 2 a step of -1.5.
  EXPECT_DOUBLE_EQ(Globals::SecantStep({1, 1}, {2, 3}), -1.5);
  struct Cap {
    double step, cap, expected;
  };
  for (const Cap& c : {Cap{-37, 10, -10}, Cap{12.5, 10, 10}, Cap{3, 10, 3}, Cap{-10, 10, -10}})
    EXPECT_EQ(Globals::CapStep(c.step, c.cap), c.expected) << c.step;
  EXPECT_TRUE(Globals::Diverges(std::nan(""), 1e9));
  EXPECT_TRUE(Globals::Diverges(2e9, 1e9));
  EXPECT_FALSE(Globals::Diverges(-1e9, 1e9));
}

TEST(SecantShape, ConfirmationJudgesAgainstTheRoundingLevel) {
  using Globals::Confirmation;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    double at, rounding, probe, probeRounding, width, tolerance, resolution;
    Confirmation expected;
  };
  const Row rows[] = {
      // f = x - 1 near x = 1 + 1e-10, probe 1e-4 away: the tangent's root is 1e-10 off.
      {"clean root", 1e-10, 1e-16, 1e-4 + 1e-10, 1e-16, 1e-4, 1e-8, 1e-5, Confirmation::Root},
      {"clean, far root", 1e-3, 1e-16, 1e-3 + 1e-4, 1e-16, 1e-4, 1e-8, 1e-5, Confirmation::NotRoot},
      // Within its rounding the residual is a root when the slope resolves it.
      {"inside the rounding", 1e-9, 1e-8, 1e-4, 1e-8, 1e-4, 1e-12, 1e-5, Confirmation::Root},
      // A change over the probe no larger than the rounding tells nothing.
      {"noise", 3.1e11, 1.7e12, 6.2e11, 1.7e12, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
      {"no change", 1.0, 0.0, 1.0, 0.0, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
      // The candidate's own rounding is small, but the probe's exceeds the
      // change: the slope is noise (a candidate whose elimination happened
      // to cancel, next to b).
      {"probe in its noise", -1.2e-43, 1.4e29, -1.56e30, 3.9e30, 1e-4, 1e-8, 1e-6, Confirmation::Unresolved},
      // The probe's rounding far above the candidate's, still far below the
      // change: the slope is known and the root located.
      {"noisier probe", 3.1e8, 6e9, 1.05e13, 2.4e11, 1e-4, 1e-8, 1e-6, Confirmation::Root},
      // The probe's level above, then below, half the change: the slope is
      // noise, then real (the candidate's own level alone would pass both).
      {"probe level over half the change", 1e-10, 1e-20, 1e-4 + 1e-10, 0.7e-4, 1e-4, 1e-8, 1e-6,
       Confirmation::Unresolved},
      {"probe level under a third of the change", 1e-10, 1e-20, 1e-4 + 1e-10, 0.3e-4, 1e-4, 1e-8, 1e-6,
       Confirmation::Root},
      // Resolved to 1e-5 but not to 1e-6.
      {"coarse slope", 1e-9, 1e-5, 1e-4, 1e-5, 1e-4, 1e-8, 1e-6, Confirmation::Unresolved},
      // Nothing that overflowed confirms anything.
      {"infinite rounding", 0.0, kInf, 1.0, 0.0, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
      {"infinite probe", 0.0, 0.0, kInf, 0.0, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
      {"infinite probe rounding", 0.0, 0.0, 1.0, kInf, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
      {"not a number", std::nan(""), 0.0, 1.0, 0.0, 1e-4, 1e-8, 1e-5, Confirmation::Unresolved},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Globals::ConfirmByProbe(r.at, r.rounding, r.probe, r.probeRounding, r.width, r.tolerance,
                                      r.resolution),
              r.expected)
        << r.name;
  EXPECT_TRUE(Globals::SignChangeBeyond(-2, 3, 1));
  EXPECT_FALSE(Globals::SignChangeBeyond(-0.5, 3, 1));
  EXPECT_FALSE(Globals::SignChangeBeyond(2, 3, 1));
  // The inf <= inf of an overflowed determinant once confirmed a root.
  EXPECT_FALSE(Globals::SignChangeBeyond(-kInf, kInf, kInf));
  EXPECT_FALSE(Globals::SignChangeBeyond(-1, kInf, 0));
  EXPECT_FALSE(Globals::SignChangeBeyond(-1, 2, std::nan("")));
}

TEST(DeterminantRounding, MeasuresTheEliminationsOwnError) {
  // Entries taken as exact (sizes 0): the level is the elimination's own
  // error alone, which must be the actual one. Nearly singular (det -3e-11
  // from terms of 0.1), so that the double elimination's error stands a
  // hundred times above the long double reference's.
  const DoubleMatrix M{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9 + 1e-9}};
  const long double exact = Det(M);
  DoubleMatrix copy = M;
  const double computed = Globals::Det_LU_Uncut(copy);
  const double actual = static_cast<double>(std::fabs(computed - exact));
  ASSERT_GT(actual, 1e-9 * std::fabs(computed));
  DoubleMatrix again = M;
  const Globals::Rounded r = Globals::Det_LU_Rounding(again, DoubleMatrix(3, 3));
  EXPECT_EQ(r.value, computed);
  EXPECT_NEAR(r.rounding, actual, 0.05 * actual);
}

TEST(DeterminantRounding, AFailedFactorisationHasNoLevel) {
  // A NaN stops the elimination half way: nothing of it may be replayed.
  DoubleMatrix M{{1, 2, 3}, {4, std::nan(""), 6}, {7, 8, 10}};
  const DoubleMatrix sizes = M;
  const Globals::Rounded r = Globals::Det_LU_Rounding(M, sizes);
  EXPECT_TRUE(std::isnan(r.value));
  EXPECT_FALSE(std::isfinite(r.rounding));
}

TEST(DeterminantRounding, TheCheapBoundStaysInRangeAndAboveTheMeasuredLevel) {
  // Water with ten traces next to b, at the temperatures a solve reaches
  // when the determinant's noise sends it upwards: the product of the rows'
  // sums of term sizes is beyond the doubles, the bound over the reduction
  // by 10^40 is not.
  Fluid water = {{H2O, 0.99999}};
  for (int s = CO2; s <= C2H6; ++s) water.push_back({s, 1e-6});
  const Mixture m = Make(water);
  const double V = Globals::bMixture(m.n, m.x) * (1 + 1e-9);
  for (double T : {1e9, 1e10, 1e11}) {
    SCOPED_TRACE(T);
    const DoubleMatrix sizes = Globals::SpinodalTermSizes(m.n, m.x, T, V);
    long double product = 1;
    for (int i = 0; i <= m.n; ++i) {
      long double row = 0;
      for (int j = 0; j <= m.n; ++j) row += sizes(i, j);
      product *= row;
    }
    ASSERT_GT(product, std::numeric_limits<double>::max());
    const double bound = Globals::Det_Rounding_Bound(sizes, 1e40);
    EXPECT_TRUE(std::isfinite(bound));
    DoubleMatrix S = Globals::SpinodalMatrix(m.n, m.x, T, V);
    const double measured = Globals::Det_LU_Rounding(S, sizes, 1e40).rounding;
    ASSERT_TRUE(std::isfinite(measured));
    EXPECT_GE(bound, measured);
  }
  // Term sizes so small that the bound underflows: it stays above 0, which
  // would let any sign change pass.
  const DoubleMatrix tiny{{1e-200, 0}, {0, 1e-200}};
  EXPECT_GT(Globals::Det_Rounding_Bound(tiny, 1.0), 0.0);
}

TEST(DeterminantRounding, IsTheSizeOfTheTermsThatCancel) {
  // diag(1, 1e-8) is exact: its rounding is a few units in the last place.
  Globals::DoubleMatrix M{{1, 0}, {0, 1e-8}};
  Globals::DoubleMatrix sizes = M;
  const Globals::Rounded exact = Globals::Det_LU_Rounding(M, sizes);
  EXPECT_EQ(exact.value, 1e-8);
  EXPECT_LT(exact.rounding, 1e-22);
  // ((1e8, 1e8 - 1), (1e8 - 1, 1e8)): det = 2e8 - 1 from products of 1e16,
  // whose rounding is of order 1 (entries of 1e8 carry an error of 1e-8).
  Globals::DoubleMatrix C{{1e8, 1e8 - 1}, {1e8 - 1, 1e8}};
  Globals::DoubleMatrix csizes = C;
  const Globals::Rounded cancelled = Globals::Det_LU_Rounding(C, csizes);
  EXPECT_NEAR(cancelled.value, 2e8 - 1, 1e-6 * 2e8);
  EXPECT_GT(cancelled.rounding, 0.5);
  EXPECT_LT(cancelled.rounding, 100);
}

}  // namespace
