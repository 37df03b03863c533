// Guards of the spinodal search held on real fluids: for each, states where
// the search without it shows another count in a window (the spinodal
// window's converging step, the critical-point window's stopping pass),
// with the values shown checked against the closed forms
// (StabilityTestSupport.h). The rules themselves are driven with synthetic
// residuals in StabilitySpinodalDecisionTest.cpp; these rows are where a
// whole search meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "tests/engine/StabilityTestSupport.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace stability_test;

// A critical-point search between two brackets (cm3/mol, as typed into the
// window's fields: "up" first) and the pass that stops it.
struct CriticalRow {
  const char* name;
  Fluid fluid;
  double up, low;
  int pass;
};

// The search's result against the closed forms' critical point near it,
// and the pass it stopped at.
void ExpectCriticalPoint(const CriticalRow& row) {
  SCOPED_TRACE(row.name);
  const std::vector<double> x = Publish(row.fluid);
  const auto n = static_cast<Globals::Integer>(x.size()) - 1;
  const Globals::CriticalSearchResult r =
      Globals::CriticalPointSearch(n, x, Globals::SpinodalBracketTop(n), row.up, row.low);
  ASSERT_TRUE(r.found);
  const ClosedMixture m = Closed(row.fluid);
  const auto [Tc, Vc] = ClosedCriticalPoint(m, 0.999L * r.V, 1.001L * r.V);
  ASSERT_GT(Vc, 0.0) << "no critical point of the closed form within 1e-3 of " << r.V;
  EXPECT_LE(std::fabs(r.T - Tc), Globals::HalfUnitOfSeventhDigit(Tc)) << r.T << " K against " << Tc;
  EXPECT_LE(std::fabs(r.V - Vc), Globals::HalfUnitOfSeventhDigit(Vc)) << r.V << " cm3/mol against " << Vc;
  if (r.pressureShown) {
    const long double Pc = static_cast<long double>(kR) * Tc / (Vc - m.bmix) - m.A * m.A / (static_cast<long double>(Vc) * Vc);
    EXPECT_LE(std::fabs(r.P - static_cast<double>(Pc)), Globals::HalfUnitOfSeventhDigit(static_cast<double>(Pc)));
  }
  EXPECT_EQ(r.iterations, row.pass);
}

// ---- the chord of the step before: its root located before it is taken -------

// A small step across which the determinant changes sign inside the cheap
// rounding bound is taken from the chord of the step before only where
// that chord places the root despite the bound. Where it does not, the
// measured level judges the candidate, and the root reported beside T is
// the secant's through the candidate and its probe: the critical-point
// search steps from it. Taken from the chord regardless, these searches
// stop at passes 13, 15 and 15.
TEST(SpinodalGuards, TheChordTakesOnlyARootItLocates) {
  const CriticalRow rows[] = {
      {"CO2/Ar", {{CO2, 0.015417118144210037}, {Ar, 0.9845828818557899}}, 46.216030746357333, 32.184814482062556, 12},
      {"NH3/Ar", {{NH3, 0.0045967758040795668}, {Ar, 0.99540322419592042}}, 46.245516219643363, 32.085955214825219,
       13},
      {"H2S/NH3", {{H2S, 0.44486361203705782}, {NH3, 0.55513638796294218}}, 40.415803364195597, 40.081008707042209,
       47},
  };
  for (const CriticalRow& row : rows) ExpectCriticalPoint(row);
}

// ---- a sign change above the levels of both its ends ---------------------------

// A sign change across a small step stands for a root only above the
// measured level of both its ends, not of the candidate alone. Judged on
// the candidate's level, these spinodals are taken one step earlier (37
// and 32), the first two critical points at passes 123 and 90, and the
// third is lost ("no solution").
TEST(SpinodalGuards, ASignChangeStandsAboveBothEndsLevels) {
  struct SpinodalRow {
    const char* name;
    Fluid fluid;
    double V;  // cm3/mol
    int step;
  };
  const SpinodalRow spinodals[] = {
      {"seven gases at V/b - 1 = 2.4e-3",
       {{H2O, 7.2680646294851127e-11},
        {CO2, 1.3599648736057552e-10},
        {N2, 0.32673801265407076},
        {H2S, 0.020383013455835586},
        {H2, 0.22607058636373067},
        {CO, 0.34945649017187314},
        {CH4, 0.077351897145812767}},
       36.725233116462348,
       38},
      {"nine gases at V/b - 1 = 8.8e-4",
       {{H2O, 3.1134974674763645e-10},
        {CO2, 1.1235282061041422e-07},
        {H2S, 0.023743819140284436},
        {NH3, 0.76386341138833702},
        {H2, 4.4779464438287454e-08},
        {CO, 0.080225715206527382},
        {Ar, 0.11234240481033191},
        {CH4, 1.0692931970260253e-05},
        {C2H6, 0.019813799078914143}},
       37.668632618844732,
       33},
  };
  for (const SpinodalRow& row : spinodals) {
    SCOPED_TRACE(row.name);
    const std::vector<double> x = Publish(row.fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const double Tmax = HighestTc(row.fluid);
    const Globals::SpinodalSolution s = Globals::SpinDetSolution(n, x, 0.9 * Tmax, Tmax, row.V);
    const double truth = static_cast<double>(ClosedSpinodal(Closed(row.fluid), row.V));
    EXPECT_LE(std::fabs(s[0] - truth), Globals::HalfUnitOfSeventhDigit(truth)) << s[0] << " K against " << truth;
    EXPECT_EQ(s[1], row.step);
  }
  const CriticalRow criticals[] = {
      {"H2S/O2/H2/CH4 with a trace of H2S",
       {{H2S, 7.5816589683264568e-11}, {H2, 0.21553961624598264}, {O2, 0.67835388871596491}, {CH4, 0.1061064949622358}},
       40.824896942738462,
       32.058654336920696,
       130},
      {"H2S/H2", {{H2S, 0.3268866712168243}, {H2, 0.67311332878317576}}, 32.097674297795365, 32.043516432691561, 91},
      {"seven gases with a trace of N2, brackets next to b",
       {{N2, 8.3739471749940382e-10},
        {NH3, 0.12924895180524298},
        {H2, 0.033805608730927826},
        {CO, 0.39427817016010164},
        {Ar, 0.095410024384516651},
        {CH4, 0.3467324319617755},
        {C2H6, 0.00052481212004069498}},
       39.695694171951182,
       39.362567148821292,
       368},
  };
  for (const CriticalRow& row : criticals) ExpectCriticalPoint(row);
}

}  // namespace

namespace {

using namespace stability_test;
using shown_digits::SevenDigits;

// ---- a spinodal pressure carries its temperature's uncertainty ---------------

// Next to b (V/b - 1 = 1.1e-9) the pressure RT/(V - b) - a/V^2 moves with
// the temperature by R/(V - b) = 8e9 MPa/K: the spinodal pressure is told
// only where every pressure within what the temperature's uncertainty makes
// of it shows its digits. Judged without that part, 5661133 MPa was shown
// for the true 5661133.71.
TEST(SpinodalGuards, APressureCarriesItsTemperaturesUncertainty) {
  const Fluid fluid = {{NH3, 0.24849130212836187}, {Ar, 0.7515086978716381}};
  const double V = 33.344615519804464;
  const std::vector<double> x = Publish(fluid);
  const double Tmax = HighestTc(fluid);
  const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(1, x, 0.9 * Tmax, Tmax, V);
  ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
  // The truth: the closed-form spinodal, and V - b from the fractions as
  // published (not renormalised: 1e-9 of b above b, the fractions' sum 1 -
  // 3e-17 moves V - b by 3e-8 of itself).
  const ClosedMixture m = Closed(fluid);
  const long double T = ClosedSpinodal(m, V);
  const long double b = fluid[0].second * static_cast<long double>(GasB(NH3)) +
                        fluid[1].second * static_cast<long double>(GasB(Ar));
  const long double P = static_cast<long double>(kR) * T / (V - b) - m.A * m.A / (static_cast<long double>(V) * V);
  ASSERT_EQ(SevenDigits(static_cast<double>(P)), "5661134");  // 5661133.71
  const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(1, x, r.T, V);
  ASSERT_TRUE(p.told);
  EXPECT_EQ(SevenDigits(p.P), "5661134");
}

// ---- a critical point placed in long double -----------------------------------

// CO with 6.53e-12 of O2 from the default brackets: the double zero function
// cannot place the stop to its digits; the long double replay's root beside
// it, with its temperature on the replay's det S, places it, and so does
// binary128 on its own. Without the placements beyond double (the move to
// the long double root once, before binary128 was there to follow) the
// point was lost.
TEST(CriticalGuards, ATraceOfOxygenInCarbonMonoxideIsPlacedBeyondDouble) {
  const Fluid fluid = {{CO, 0.99999999999346678}, {O2, 6.53e-12}};
  const std::vector<double> x = Publish(fluid);
  const std::optional<Globals::PseudoCriticalPoint> p = Globals::PseudoCritical(1, x);
  ASSERT_TRUE(p.has_value());
  const Globals::CriticalSearchResult r =
      Globals::CriticalPointSearch(1, x, Globals::SpinodalBracketTop(1), p->V_lower, p->V_upper);
  ASSERT_TRUE(r.found);
  const ClosedMixture m = Closed(fluid);
  const auto [Tc, Vc] = ClosedCriticalPoint(m, 0.999L * r.V, 1.001L * r.V);
  ASSERT_GT(Vc, 0.0);
  EXPECT_EQ(SevenDigits(r.T), SevenDigits(Tc));
  EXPECT_EQ(SevenDigits(r.V), SevenDigits(Vc));
  EXPECT_EQ(SevenDigits(r.T), "132.85");
  EXPECT_EQ(SevenDigits(r.V), "118.5678");
  ASSERT_TRUE(r.pressureShown);
  EXPECT_EQ(SevenDigits(r.P), "3.4935");
}

}  // namespace
