// Two phases that are nearly one state: a run that creeps toward the single
// state must not be shown as an equilibrium, a true equilibrium of nearly
// equal phases (near a critical point, or of nearly equal densities) must.
//
// What decides in each row is the test's own solve: Newton's method on the
// equal-fugacity equations in long double (vdw_closed_form::TwoPhaseNewton),
// started from the point the run shows. A true equilibrium keeps its two
// phases there, and the run's T or P and both molar volumes agree with it to
// half a unit in their seventh digit; from the point of a creeping run it
// ends on one state, or on two phases elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

using shown_digits::HalfUnitOfSeventhDigit;

// The test's own root of the equations near the point a run shows.
cf::TwoPhaseRoot OwnRootNear(const EquilibriumResult& r, double beta, Sought sought) {
  return cf::TwoPhaseNewton(cf::PublishedGases(), beta, sought == Sought::Pressure, r.T, r.P, r.x, r.y, r.VX, r.VY);
}

// The run shows two coexisting phases to its digits.
bool TwoPhasesAsShown(const cf::TwoPhaseRoot& own, const EquilibriumResult& r, Sought sought) {
  if (!own.settled || own.OneState()) return false;
  const double shown = r.Iterate(sought), root = sought == Sought::Pressure ? own.P : own.T;
  return std::fabs(root - shown) <= HalfUnitOfSeventhDigit(shown) &&
         std::fabs(own.VX - r.VX) <= HalfUnitOfSeventhDigit(r.VX) &&
         std::fabs(own.VY - r.VY) <= HalfUnitOfSeventhDigit(r.VY);
}

enum class Run { Bubble, Dew, Split };

struct OneStateCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  Run run;
  Sought sought;           // bubble or dew point
  double given, estimate;  // bubble or dew point: T or P given, the estimate typed
  double T, Vb;            // split: bulk state; its first approach's pressure and the fraction 0.5
  bool twoPhases;          // shown: two phases the test's own solve keeps to every digit shown
  std::vector<double> phaseY = {};  // bubble point: Phase Y typed, Phase X the bulk (else the first approach's)
};

void PrintTo(const OneStateCase& c, std::ostream* os) { *os << c.name; }

EquilibriumResult RunCase(const OneStateCase& c) {
  const std::vector<double> z = core_test::Fractions();
  if (c.run == Run::Split) {
    const FirstApproach fa = LiquidVapourFirstApproach(number, z, c.T);
    EXPECT_TRUE(fa.usable);
    return LiquidVapourCalculation({number, z, fa.K, c.T, c.Vb, fa.P, kFirstApproachFraction});
  }
  const HomogenizationMode mode = c.run == Run::Dew ? HomogenizationMode::DewPoint : HomogenizationMode::BubblePoint;
  const FirstApproach fa = HomogenizationFirstApproach(number, z, mode, c.sought, c.given);
  HomogenizationInput in{number, z, fa.x, fa.y, mode, c.sought, c.given, c.estimate};
  if (!c.phaseY.empty()) {
    in.x = z;
    in.y = c.phaseY;
  }
  return HomogenizationCalculation(in);
}

class NearlyOneState : public CoreState, public ::testing::WithParamInterface<OneStateCase> {};

// Each row crept toward one state in the iteration that stopped where
// its first pass fell: there its fugacity gap passed because the phases were
// alike. Now every row either shows two phases that the test's own solve,
// started from the point shown, keeps to every digit shown, or is refused;
// `twoPhases` says which.
TEST_P(NearlyOneState, ShownOnlyWhenThePhasesAreTrulyTwo) {
  const OneStateCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const EquilibriumResult r = RunCase(c);
  if (r.verdict == EquilibriumVerdict::Solution) {
    const cf::TwoPhaseRoot own = OwnRootNear(r, r.beta, c.sought);
    EXPECT_TRUE(TwoPhasesAsShown(own, r, c.sought))
        << "own root: settled " << own.settled << " one state " << own.OneState() << " T " << own.T << " P "
        << own.P << " VX " << own.VX << " VY " << own.VY;
  } else {
    EXPECT_TRUE(r.verdict == EquilibriumVerdict::TrivialSolution || r.verdict == EquilibriumVerdict::NoSolution ||
                r.verdict == EquilibriumVerdict::FractionOutOfRange);
  }
  EXPECT_EQ(r.verdict == EquilibriumVerdict::Solution, c.twoPhases) << "verdict " << static_cast<int>(r.verdict);
}

constexpr Sought kT = Sought::Temperature;
constexpr Sought kP = Sought::Pressure;

INSTANTIATE_TEST_SUITE_P(
    Cases, NearlyOneState,
    ::testing::Values(
        // Runs that crept toward one state in the iteration as specified,
        // their fugacity gap below 1e-9 because the phases were alike;
        // taken again with only two-phase passes kept, most find their
        // equilibrium.
        OneStateCase{"NH3_CO_dew_10.659MPa",
                     {{4, 0.75531837487531406}, {7, 0.24468162512468605}},
                     Run::Dew, kT, 10.659484009295836, 298.15, 0, 0, true},
        OneStateCase{"N2_H2_bubble_3.312MPa_typed_phases",
                     {{2, 0.44764536683495504}, {5, 0.55235463316504496}},
                     Run::Bubble, kT, 3.3119949530953567, 1.7617313811933453, 0, 0, false,
                     {0.56252862519540725, 0.43747137480459264}},
        OneStateCase{"CO2_N2_H2S_CH4_C2H6_split_246.83K",
                     {{1, 0.16380414445718178}, {2, 0.026614828143170267}, {3, 0.19215637295211682},
                      {9, 0.61742365444753122}, {10, 0.000001}},
                     Run::Split, kP, 0, 0, 246.831420483361, 43.149552602184777, false},
        // Random bubble and dew points of the same kind, 2 to 11 gases. The
        // eight gases at 21.04 MPa and N2/NH3/H2/CO at 9.375 MPa were shown
        // on two phases each on the only real root of its cubic with the
        // bulk liquid's molar volume the larger (14.76936 K on 40.05640 /
        // 29.01206 cm3/mol; 298.7527 K on 183.8847 / 59.92535, the incipient
        // phase the denser there too): no bubble point; nothing is shown.
        OneStateCase{"eleven_gases_dew_11.04MPa",
                     {{0, 1.7716382334697251e-06}, {1, 0.15395441227379722}, {2, 0.10812764323082578},
                      {3, 0.2594880046725721}, {4, 0.19831900989183926}, {5, 0.027868588203497854},
                      {6, 0.021996223529364593}, {7, 0.018799438976142002}, {8, 0.1650059811134387},
                      {9, 0.018123515502933389}, {10, 0.028315410967355448}},
                     Run::Dew, kT, 11.036671360557536, 264.39308495594418, 0, 0, true},
        OneStateCase{"CO2_H2S_CO_CH4trace_dew_0.193MPa",
                     {{1, 0.28694313399110366}, {3, 0.67220092780100349}, {7, 0.040846335141045603},
                      {9, 9.6030668473867105e-06}},
                     Run::Dew, kT, 0.19322693241914879, 298.15, 0, 0, true},
        OneStateCase{"H2O_N2_NH3_CO_CH4trace_bubble_0.644MPa",
                     {{0, 0.016918692282815711}, {2, 0.088335102587447881}, {4, 0.018010565336114046},
                      {7, 0.87673353619026551}, {9, 2.1036033566916295e-06}},
                     Run::Bubble, kT, 0.64432139987386905, 25.627068394298689, 0, 0, true},
        OneStateCase{"eight_gases_CO_bubble_21.04MPa",
                     {{0, 0.030044157404101216}, {1, 0.025415665781127618}, {2, 0.010894789877292926},
                      {4, 1.0788535606094511e-05}, {5, 0.014132643347693669}, {7, 0.90381421553942287},
                      {8, 0.015630726007407562}, {10, 5.7013507348024179e-05}},
                     Run::Bubble, kT, 21.041359575328109, 35.09886273326569, 0, 0, false},
        OneStateCase{"NH3_Ar_C2H6_bubble_0.425MPa",
                     {{4, 0.030718738254532821}, {8, 0.9691055313912762}, {10, 0.00017573035419100663}},
                     Run::Bubble, kT, 0.42498698567609366, 25.294056507883354, 0, 0, true},
        OneStateCase{"N2_NH3_H2trace_CO_bubble_9.375MPa",
                     {{2, 0.14721268884325017}, {4, 0.47811246311594746}, {5, 2.7687410950827585e-06},
                      {7, 0.37467207929970725}},
                     Run::Bubble, kT, 9.3748287094236797, 36.34966016569097, 0, 0, false},
        OneStateCase{"nine_gases_H2O_O2_bubble_18.09MPa",
                     {{0, 0.43100153637469379}, {1, 0.008560979287900403}, {2, 0.085060332180168938},
                      {3, 6.7082851733482001e-06}, {5, 4.2100384062381485e-06}, {6, 0.25719732771545745},
                      {7, 0.016040254625282118}, {8, 0.084332171863670605}, {10, 0.11779647962924709}},
                     Run::Bubble, kT, 18.092331340419811, 298.15, 0, 0, false},
        OneStateCase{"H2O_N2_bubble_14.35MPa",
                     {{0, 0.77310774882718791}, {2, 0.22689225117281209}},
                     Run::Bubble, kT, 14.349963275934792, 298.15, 0, 0, false},
        OneStateCase{"NH3_H2_O2trace_dew_0.126MPa",
                     {{4, 0.94697795531688345}, {5, 0.052977655116149276}, {6, 4.4389566967370247e-05}},
                     Run::Dew, kT, 0.12574969523020715, 298.15, 0, 0, true},
        // Equilibria whose phases differ by about 1e-3 in volume: the CO2/CH4
        // bubble point is shown; the seven gases' (57.83691 K on 43.92567 /
        // 43.88409 cm3/mol, 0.8097947 / 0.7955634 g/cm3) has its bulk the
        // lighter by molar volume, the denser by density: two liquids next
        // to a critical point, not the liquid and vapour asked, and nothing
        // is shown.
        OneStateCase{"seven_gases_bubble_16.85MPa_volumes_9.5e-4_apart",
                     {{1, 0.43841118385431466}, {2, 0.17583057392739662}, {3, 0.043259420293830418},
                      {4, 0.016944450406273716}, {7, 0.2552557431330697}, {8, 0.054808176764995595},
                      {9, 0.015490451620119325}},
                     Run::Bubble, kT, 16.847723006626946, 64.712950182772133, 0, 0, false},
        OneStateCase{"CO2_CH4_bubble_0.893MPa_volumes_1.05e-3_apart",
                     {{1, 0.52563971211138882}, {9, 0.47436028788861129}},
                     Run::Bubble, kT, 0.89269698440793332, 22.47368011186904, 0, 0, true}));

// The three runs that crept toward one state in the iteration as specified.
// The NH3/CO dew point is found where the test's own solve puts it; the
// N2/H2 bubble point typed at 1.76 K (its run converges after 9,930 passes
// with phases 3.8e-4 apart, which no Newton step holds apart) and the split
// of a bulk hardly above its b stay refused.
TEST_F(CoreState, CreepingRunsAreTakenAgain) {
  {
    SCOPED_TRACE("NH3/CO dew point at 10.659484 MPa");
    core_test::PublishParts({{4, 0.75531837487531406}, {7, 0.24468162512468605}});
    const std::vector<double> z = core_test::Fractions();
    const FirstApproach fa =
        HomogenizationFirstApproach(number, z, HomogenizationMode::DewPoint, kT, 10.659484009295836);
    const EquilibriumResult r = HomogenizationCalculation(
        {number, z, fa.x, fa.y, HomogenizationMode::DewPoint, kT, 10.659484009295836, 298.15});
    ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
    // The test's own solve, temperature free, started 1 K and 1 % in each
    // volume away from the point shown.
    const cf::TwoPhaseRoot own = cf::TwoPhaseNewton(cf::PublishedGases(), 1, false, r.T + 1, r.P, r.x, r.y,
                                                    1.01 * r.VX, 0.99 * r.VY);
    ASSERT_TRUE(own.settled && !own.OneState());
    EXPECT_NEAR(r.T, own.T, HalfUnitOfSeventhDigit(own.T));
    EXPECT_NEAR(r.VX, own.VX, HalfUnitOfSeventhDigit(own.VX));
    EXPECT_NEAR(r.VY, own.VY, HalfUnitOfSeventhDigit(own.VY));
    EXPECT_NEAR(r.T, 354.1748, 5e-5);
  }
  {
    SCOPED_TRACE("N2/H2 bubble point at 3.311995 MPa");
    core_test::PublishParts({{2, 0.44764536683495504}, {5, 0.55235463316504496}});
    const std::vector<double> z = core_test::Fractions();
    const EquilibriumResult r =
        HomogenizationCalculation({number, z, z, {0.56252862519540725, 0.43747137480459264},
                                   HomogenizationMode::BubblePoint, kT, 3.3119949530953567, 1.7617313811933453});
    EXPECT_EQ(r.verdict, EquilibriumVerdict::NoSolution);
  }
  {
    SCOPED_TRACE("five gases split at 246.83 K");
    core_test::PublishParts({{1, 0.16380414445718178}, {2, 0.026614828143170267}, {3, 0.19215637295211682},
                             {9, 0.61742365444753122}, {10, 0.000001}});
    const std::vector<double> z = core_test::Fractions();
    const FirstApproach fa = LiquidVapourFirstApproach(number, z, 246.831420483361);
    const EquilibriumResult r =
        LiquidVapourCalculation({number, z, fa.K, 246.831420483361, 43.149552602184777, fa.P, 0.5});
    // A bulk of 43.15 cm3/mol lies 0.3 % above its b: denser than any liquid.
    EXPECT_EQ(r.verdict, EquilibriumVerdict::FractionOutOfRange);
    EXPECT_FALSE(r.F > 0 && r.F <= 1);
  }
}

// Near the critical point of a pure gas the two roots of the saturation
// close in as 4 sqrt(1 - T/Tc) Vc. From the test's own saturation (Newton
// from the van der Waals expansion about the critical point), a run whose
// first pass lands on it stays there, and is shown to its seven digits even
// where the phases differ by 7e-4.
struct NearCriticalCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  double t;  // 1 - T/Tc of the first gas
};

void PrintTo(const NearCriticalCase& c, std::ostream* os) { *os << c.name; }

class NearCritical : public CoreState, public ::testing::WithParamInterface<NearCriticalCase> {};

TEST_P(NearCritical, SaturationIsShownToItsDigits) {
  const NearCriticalCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double a = g[0].a, b = g[0].b;
  const double Tc = 8 * a / (27 * cf::R * b), Pc = a / (27 * b * b), Vc = 3 * b;
  const double T = Tc * (1 - c.t), s = 2 * std::sqrt(c.t);
  const std::vector<double> z = core_test::Fractions();
  const cf::TwoPhaseRoot own =
      cf::TwoPhaseNewton(g, 0, true, T, Pc * (1 - 4 * c.t), z, z, Vc * (1 - s), Vc * (1 + s));
  ASSERT_TRUE(own.settled && !own.OneState());

  // The first pass evaluates 0.95 of the estimate: the saturation pressure.
  const EquilibriumResult r =
      HomogenizationCalculation({number, z, z, z, HomogenizationMode::BubblePoint, kP, T, own.P / 0.95});
  const double separation = std::fabs(r.VX - r.VY) / std::max(r.VX, r.VY);
  EXPECT_EQ(r.verdict, EquilibriumVerdict::Solution) << "separation " << separation;
  EXPECT_GE(r.passes, 1);
  EXPECT_NEAR(r.P, own.P, HalfUnitOfSeventhDigit(own.P));
  EXPECT_NEAR(r.VX, own.VX, HalfUnitOfSeventhDigit(own.VX));
  EXPECT_NEAR(r.VY, own.VY, HalfUnitOfSeventhDigit(own.VY));
  EXPECT_TRUE(TwoPhases(number, r.x, r.y, r.T, r.P, r.VX, r.VY));
}

INSTANTIATE_TEST_SUITE_P(Cases, NearCritical,
                         ::testing::Values(NearCriticalCase{"CO2_t1e-4_volumes_4e-2_apart", {{1, 1.0}}, 1e-4},
                                           NearCriticalCase{"CO2_t3e-8_volumes_7e-4_apart", {{1, 1.0}}, 3e-8},
                                           NearCriticalCase{"CH4_t1e-5", {{9, 1.0}}, 1e-5},
                                           NearCriticalCase{"N2_t3e-8", {{2, 1.0}}, 3e-8},
                                           NearCriticalCase{"CO2_CH4trace1e-6_t1e-4",
                                                            {{1, 1 - 1e-6}, {9, 1e-6}},
                                                            1e-4}));

// Newton's method itself: from a true equilibrium it settles in a few steps
// without moving the phases; pulled halfway together they are no longer in
// equilibrium, and Newton moves them back, or onto the same two volumes the
// other way round (a pure gas's equations are the same with X and Y
// exchanged), which is no two phases: each is on the other's root.
TEST_F(CoreState, NewtonSettlesOnlyAtTrueEquilibria) {
  core_test::PublishParts({{1, 1.0}});
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double a = g[0].a, b = g[0].b, Tc = 8 * a / (27 * cf::R * b), Pc = a / (27 * b * b), Vc = 3 * b;
  const double T = Tc * (1 - 1e-4), s = 2 * std::sqrt(1e-4);
  const cf::TwoPhaseRoot own =
      cf::TwoPhaseNewton(g, 0, true, T, Pc * (1 - 4e-4), {1.0}, {1.0}, Vc * (1 - s), Vc * (1 + s));
  ASSERT_TRUE(own.settled);
  TwoPhaseSolution start;
  start.T = T;
  start.P = own.P;
  start.x = start.y = {1.0};
  start.VX = own.VX;
  start.VY = own.VY;
  const TwoPhaseSolution at = SolveTwoPhases(0, {1.0}, kP, start, 0);
  ASSERT_TRUE(at.settled);
  EXPECT_LE(at.steps, 3);
  EXPECT_NEAR(at.P, own.P, 0.01 * HalfUnitOfSeventhDigit(own.P));
  EXPECT_NEAR(at.VX, own.VX, 0.01 * HalfUnitOfSeventhDigit(own.VX));
  EXPECT_NEAR(at.VY, own.VY, 0.01 * HalfUnitOfSeventhDigit(own.VY));
  EXPECT_TRUE(TwoPhases(0, {1.0}, {1.0}, at.T, at.P, at.VX, at.VY));

  start.VX = own.VX + 0.25 * (own.VY - own.VX);
  start.VY = own.VY - 0.25 * (own.VY - own.VX);
  const TwoPhaseSolution pulled = SolveTwoPhases(0, {1.0}, kP, start, 0);
  if (pulled.settled) {
    const bool inOrder = pulled.VX < pulled.VY;
    EXPECT_NEAR(std::min(pulled.VX, pulled.VY), own.VX, HalfUnitOfSeventhDigit(own.VX));
    EXPECT_NEAR(std::max(pulled.VX, pulled.VY), own.VY, HalfUnitOfSeventhDigit(own.VY));
    EXPECT_EQ(TwoPhases(0, {1.0}, {1.0}, pulled.T, pulled.P, pulled.VX, pulled.VY), inOrder);
  }
}

}  // namespace
