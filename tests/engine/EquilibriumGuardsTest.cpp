// Guards of the bubble/dew-point verdict that stand between a right answer
// and a wrong digit: runs with exact inputs where a guard, weakened, lets a
// number through that is off the equations' solution in its seventh digit.
// Each run must show the solution to every digit shown, or nothing.
//
// Expected numbers: the coexisting phases of the pure van der Waals gas,
// solved here (not by the engine) in 113-bit arithmetic. Within a few 1e-9
// of Tc the two phases differ by about 1e-4, the equations' Jacobian
// vanishes with the square of that, and long double keeps too few digits
// there to judge a seventh one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "tests/procedures/VdwClosedForms.h"
#include "tests/procedures/ShownDigits.h"

using namespace Globals;
using core_test::CoreState;
namespace cf = vdw_closed_form;

namespace {

using shown_digits::HalfUnitOfSeventhDigit;
using shown_digits::ShownValue;

using Quad = __float128;

Quad Abs(Quad v) { return v < 0 ? -v : v; }

// ln(1 + u) for u > -1 (the standard library has no 113-bit logarithm):
// ln(1 + u) = 2 atanh(w) = 2 (w + w^3/3 + w^5/5 + ...), w = u / (2 + u),
// |w| < 1; all terms of one sign, so nothing cancels.
Quad Log1p(Quad u) {
  const Quad w = u / (2 + u), w2 = w * w;
  Quad sum = 0, power = w;
  for (int k = 0; k < 2000; ++k) {
    const Quad term = power / (2 * k + 1);
    sum += term;
    if (Abs(term) <= 1e-36 * Abs(sum)) break;
    power *= w2;
  }
  return 2 * sum;
}

struct Coexistence {
  bool settled = false;
  double P = 0, VX = 0, VY = 0;  // MPa, cm3/mol
};

// The coexisting liquid (VX) and vapour (VY) of the pure van der Waals gas
// (a, b) at T below Tc = 8a/(27Rb): Newton's method on
//   P(VX) = P(VY),  ln f(VX) = ln f(VY),
//   P(V) = RT/(V - b) - a/V^2,  ln f(V) = ln(RT/(V - b)) + b/(V - b) - 2a/(RTV),
// with ln f(VX) - ln f(VY) = ln(1 + (VY - VX)/(VX - b)) + b/(VX - b) - b/(VY - b)
// - 2a/(RT) (1/VX - 1/VY), from the expansion about the critical point,
// VX,Y = 3b (1 -+ 2 sqrt(1 - T/Tc)).
Coexistence PureVdwCoexistence(double aGas, double bGas, double Tgiven) {
  const Quad a = aGas, b = bGas, T = Tgiven, RT = static_cast<Quad>(cf::R) * T;
  const long double t = 1 - static_cast<long double>(Tgiven) * 27 * cf::R * bGas / (8 * aGas);
  const Quad s = 2 * std::sqrt(t);
  Quad x = 3 * b * (1 - s), y = 3 * b * (1 + s);
  auto P = [&](Quad V) { return RT / (V - b) - a / (V * V); };
  auto dP = [&](Quad V) { return -RT / ((V - b) * (V - b)) + 2 * a / (V * V * V); };
  auto dLnF = [&](Quad V) { return -1 / (V - b) - b / ((V - b) * (V - b)) + 2 * a / (RT * V * V); };
  Coexistence out;
  for (int k = 0; k < 200 && !out.settled; ++k) {
    const Quad F1 = P(x) - P(y);
    const Quad F2 = Log1p((y - x) / (x - b)) + b / (x - b) - b / (y - b) - 2 * a / RT * (1 / x - 1 / y);
    const Quad J11 = dP(x), J12 = -dP(y), J21 = dLnF(x), J22 = -dLnF(y), det = J11 * J22 - J12 * J21;
    Quad dx = -(F1 * J22 - F2 * J12) / det, dy = -(J11 * F2 - J21 * F1) / det;
    // A step no longer than a quarter of the phases' distance keeps them apart.
    const Quad reach = (y - x) / 4, big = std::max(Abs(dx), Abs(dy));
    if (big > reach) {
      dx *= reach / big;
      dy *= reach / big;
    }
    x += dx;
    y += dy;
    // The residual's rounding (2^-113 of P and of ln f) over a Jacobian
    // that shrinks with the phases' distance keeps the steps wandering at
    // about 1e-21 of V where they are 1e-4 apart: 1e-18 is far below any
    // seventh digit and far above that.
    out.settled = big < 1e-18 * y;
  }
  out.P = static_cast<double>(P(x));
  out.VX = static_cast<double>(x);
  out.VY = static_cast<double>(y);
  return out;
}

struct PureCase {
  const char* name;
  int slot;
  HomogenizationMode mode;
  double T, estimate;  // K, MPa: the pressure sought
};

void PrintTo(const PureCase& c, std::ostream* os) { *os << c.name; }

class PureGasGuards : public CoreState, public ::testing::WithParamInterface<PureCase> {};

TEST_P(PureGasGuards, ShowTheSolutionToItsDigitsOrNothing) {
  const PureCase& c = GetParam();
  core_test::PublishParts({{c.slot, 1.0}});
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const Coexistence own = PureVdwCoexistence(g[0].a, g[0].b, c.T);
  ASSERT_TRUE(own.settled);
  const std::vector<double> z = core_test::Fractions();
  const EquilibriumResult r = HomogenizationCalculation({number, z, z, z, c.mode, Sought::Pressure, c.T, c.estimate});
  if (r.verdict != EquilibriumVerdict::Solution) return;
  EXPECT_NEAR(ShownValue(r.P), own.P, HalfUnitOfSeventhDigit(own.P));
  EXPECT_NEAR(ShownValue(r.VX), own.VX, HalfUnitOfSeventhDigit(own.VX));
  EXPECT_NEAR(ShownValue(r.VY), own.VY, HalfUnitOfSeventhDigit(own.VY));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PureGasGuards,
    ::testing::Values(
        // 1 - T/Tc of 1e-9 to 2e-9, the estimate the solution's pressure:
        // Newton's method settles at the rounding level of its residual
        // with volumes 1.3 to 3.3 half units of their seventh digit off
        // (96.03342, 96.03208, 96.03095 where the solution shows 96.03343,
        // 96.03206, 96.03096); the fresh roots of the cubics at the point
        // reached lie as far from them, and the run is not shown.
        PureCase{"Ar_bubble_1.0e-9_below_Tc", 8, HomogenizationMode::BubblePoint, 150.86999984738301,
                 4.8979999801811198},
        PureCase{"Ar_dew_1.5e-9_below_Tc", 8, HomogenizationMode::DewPoint, 150.86999977164902,
                 4.8979999703463131},
        PureCase{"Ar_bubble_2.0e-9_below_Tc", 8, HomogenizationMode::BubblePoint, 150.86999969897479,
                 4.8979999609088223}),
    [](const ::testing::TestParamInfo<PureCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '.', '_');
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

TEST_F(CoreState, TheTestsOwnCoexistenceMeetsTheClosedForms) {
  // Far from Tc the 113-bit solve agrees with the test's long double
  // Newton on the full equations; at Tc it gives the critical point,
  // Pc = a/(27 b^2), Vc = 3b.
  core_test::PublishParts({{8, 1.0}});
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double a = g[0].a, b = g[0].b, Tc = 8 * a / (27 * cf::R * b), Pc = a / (27 * b * b);
  const Coexistence near = PureVdwCoexistence(a, b, Tc * (1 - 1e-10));
  ASSERT_TRUE(near.settled);
  EXPECT_NEAR(near.P, Pc, 1e-9 * Pc);
  EXPECT_NEAR(near.VX, 3 * b, 1e-4 * b);
  EXPECT_NEAR(near.VY, 3 * b, 1e-4 * b);
  EXPECT_LT(near.VX, near.VY);
  const double T = 0.98 * Tc;
  const Coexistence own = PureVdwCoexistence(a, b, T);
  ASSERT_TRUE(own.settled);
  const std::vector<double> one{1.0};
  const cf::TwoPhaseRoot full = cf::TwoPhaseNewton(g, 0, true, T, own.P * 1.01, one, one, own.VX, own.VY * 1.01);
  ASSERT_TRUE(full.settled && !full.OneState());
  EXPECT_NEAR(own.P, full.P, 1e-12 * full.P);
  EXPECT_NEAR(own.VX, full.VX, 1e-12 * full.VX);
  EXPECT_NEAR(own.VY, full.VY, 1e-12 * full.VY);
}

}  // namespace
