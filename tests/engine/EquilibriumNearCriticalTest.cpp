// Bubble and dew points a few millionths of Tc below the critical point of
// argon and carbon monoxide, where the two phases differ by 1 % in volume:
// what is shown is the solution of the equations to every digit, Newton's
// method settling at the rounding level of its residual, not the point the
// substitution stopped at.
//
// Expected numbers: the test's own Newton solve (vdw_closed_form::
// TwoPhaseNewton), for a pure gas started from the van der Waals expansion
// about its critical point (volumes Vc (1 -+ 2 sqrt(t)), pressure
// Pc (1 - 4t), t = 1 - T/Tc), for a mixture from the point shown.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "QuadTwoPhases.h"
#include "tests/procedures/VdwClosedForms.h"

using namespace Globals;
using core_test::CoreState;
namespace cf = vdw_closed_form;

namespace {

double HalfDigit(double v) { return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 6); }

struct GuardCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  HomogenizationMode mode;
  double T, estimate;  // K, MPa: the pressure sought
  double shownP;       // what the window shows, seven digits
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class NearCriticalGuards : public CoreState, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(NearCriticalGuards, ShowTheEquationsSolutionToItsDigits) {
  const GuardCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double a = g[0].a, b = g[0].b;
  const double Tc = 8 * a / (27 * cf::R * b), Pc = a / (27 * b * b), Vc = 3 * b;
  const double t = 1 - c.T / Tc, s = 2 * std::sqrt(t);
  const bool dew = c.mode == HomogenizationMode::DewPoint;
  const FirstApproach fa = HomogenizationFirstApproach(number, z, c.mode, Sought::Pressure, c.T);
  const EquilibriumResult r =
      HomogenizationCalculation({number, z, fa.x, fa.y, c.mode, Sought::Pressure, c.T, c.estimate});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  // A mixture starts from the point shown: started as the bulk both, its
  // phases would find the one state.
  const bool pure = z.size() == 1;
  const cf::TwoPhaseRoot own =
      pure ? cf::TwoPhaseNewton(g, dew ? 1 : 0, true, c.T, Pc * (1 - 4 * t), z, z, Vc * (1 - s), Vc * (1 + s))
           : cf::TwoPhaseNewton(g, dew ? 1 : 0, true, c.T, r.P, r.x, r.y, r.VX, r.VY);
  ASSERT_TRUE(own.settled && !own.OneState());
  EXPECT_NEAR(r.P, own.P, HalfDigit(own.P));
  EXPECT_NEAR(r.VX, own.VX, HalfDigit(own.VX));
  EXPECT_NEAR(r.VY, own.VY, HalfDigit(own.VY));
  EXPECT_NEAR(r.P, c.shownP, HalfDigit(c.shownP));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearCriticalGuards,
    ::testing::Values(
        // The run stops after one pass 2e-6 below Tc on volumes 1.7e-3 off
        // in their sixth digit (95.61067 / 96.47534): the phases shown are
        // Newton's, 95.60896 / 96.47361.
        GuardCase{"Ar_bubble_2e-6_below_Tc", {{8, 1.0}}, HomogenizationMode::BubblePoint, 150.86923572796732,
                  5.1556849965321314, 4.897901},
        // The run's volumes (117.7998 / 119.3445) are 0.4 and 2.3 half units
        // of their seventh digit off the solution, 117.7999(7) / 119.3446(8).
        GuardCase{"CO_bubble", {{7, 1.0}}, HomogenizationMode::BubblePoint, 132.84859079582435, 3.6772123932870233,
                  3.493352},
        // Newton's steps wander at the rounding level of its residual here:
        // it settles there, and the right pressure is shown.
        GuardCase{"Ar_dew_1.5e-6_below_Tc", {{8, 1.0}}, HomogenizationMode::DewPoint, 150.86979873588024,
                  5.1557619491195146, 4.897974},
        // Argon with 3.4e-5 CO: phases 5 % apart, still nearly one state.
        GuardCase{"Ar_COtrace_bubble", {{7, 3.43496666888e-05}, {8, 0.999965650333}},
                  HomogenizationMode::BubblePoint, 150.83973002812712, 5.151690553169363, 4.894106}));

}  // namespace

namespace {

// A CO2/N2/CH4 bubble temperature at 7.47899196 MPa has two roots 0.065 K
// apart, the bubble pressure P(T) peaking between them (near 294.523 K); the
// upper one lies within 2e-9 of its critical point (phases 1.6e-4 apart).
// Whichever root the estimate typed is next to is the one shown, each the
// solution of the equations to every digit shown (checked by the tests' own
// solve in 113 bits: long double cannot settle next to the upper one).
struct FoldCase {
  double estimate;  // K, typed
  double shownT;    // K, seven digits
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.estimate; }

class BubbleTemperatureFold : public CoreState, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(BubbleTemperatureFold, ShowsTheRootNextToTheEstimate) {
  const FoldCase& c = GetParam();
  core_test::PublishParts({{1, 0.9116538071367174}, {2, 0.032784592757077867}, {9, 0.055561600106204749}});
  const std::vector<double> z = core_test::Fractions();
  const double P = 7.47899196;
  const FirstApproach fa =
      HomogenizationFirstApproach(number, z, HomogenizationMode::BubblePoint, Sought::Temperature, P);
  const EquilibriumResult r = HomogenizationCalculation(
      {number, z, fa.x, fa.y, HomogenizationMode::BubblePoint, Sought::Temperature, P, c.estimate});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  EXPECT_NEAR(r.T, c.shownT, HalfDigit(c.shownT));
  EXPECT_LT(r.VX, r.VY);
  const quad_two_phases::Root own =
      quad_two_phases::Solve(cf::PublishedGases(), false, false, r.T, r.P, r.y, r.VX, r.VY);
  ASSERT_TRUE(own.settled);
  EXPECT_GT(own.VY - own.VX, 1e-4 * own.VY);
  EXPECT_NEAR(r.T, own.T, HalfDigit(own.T));
  EXPECT_NEAR(r.VX, own.VX, HalfDigit(own.VX));
  EXPECT_NEAR(r.VY, own.VY, HalfDigit(own.VY));
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleTemperatureFold,
                         ::testing::Values(FoldCase{294.552009, 294.5520}, FoldCase{294.4871, 294.4871}));

}  // namespace
