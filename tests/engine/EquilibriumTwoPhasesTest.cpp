// "Two phases" at every scale: the one decision (TwoPhases) that the
// acceptance, the fallback and the refusals all ask. Two volumes within 1e-4
// of the larger are one state whatever their size, and each phase is on its
// own root of its cubic whether the vapour holds 1e2 or 1e23 cm3/mol. The
// roots come from the test's own bisection on the isotherm in long double,
// P(V) = RT/(V - b) - a/V^2, between b, the isotherm's two turning points
// (dP/dV = 0: RT V^3 = 2a (V - b)^2) and RT/P + b.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/Core.h"
#include "engine/Equilibrium.h"

using namespace Globals;
using core_test::CoreState;

namespace {

using Long = long double;

// A pure gas (slot) at T: its a and b from the critical point.
struct PureGas {
  Long a, b, T;
  Long Pressure(Long V) const { return Long(core_test::R) * T / (V - b) - a / (V * V); }
  // RT V^3 - 2a (V - b)^2: negative between the turning points.
  Long Turn(Long V) const { return Long(core_test::R) * T * V * V * V - 2 * a * (V - b) * (V - b); }
};

PureGas Gas(int slot, double T) {
  const core_test::Gas& g = core_test::kGases.at(static_cast<std::size_t>(slot));
  return {core_test::CriticalA(g), core_test::CriticalB(g), T};
}

// The sign change of f between lo and hi, bisected (geometric mean: the
// interval may span twenty decades) to the last bit.
template <class F>
Long Bisect(F f, Long lo, Long hi) {
  const bool rising = f(lo) < 0;
  for (int k = 0; k < 400; ++k) {
    const Long mid = std::sqrt(lo * hi);
    if (mid <= lo || mid >= hi) break;
    ((f(mid) < 0) == rising ? lo : hi) = mid;
  }
  return std::sqrt(lo * hi);
}

// The three roots of P(V) = P below the critical
// temperature, with P between the isotherm's turning pressures.
struct Roots {
  double liquid, middle, vapour;
};
Roots RootsAt(const PureGas& g, Long P) {
  // The turning points lie either side of 3b (their product and the
  // critical volume); the first in (b, 3b), the second above 3b.
  const Long low = Bisect([&](Long V) { return g.Turn(V); }, g.b * (1 + 1e-15L), 3 * g.b);
  const Long high = Bisect([&](Long V) { return g.Turn(V); }, 3 * g.b, Long(core_test::R) * g.T * 1e30L);
  auto residual = [&](Long V) { return g.Pressure(V) - P; };
  return {static_cast<double>(Bisect(residual, g.b * (1 + 1e-15L), low)),
          static_cast<double>(Bisect(residual, low, high)),
          static_cast<double>(Bisect(residual, high, Long(core_test::R) * g.T / P + g.b))};
}

// Phases either side of the edge of one state, at every scale of volume.
TEST(TwoPhases, OneStateIsRelativeToTheVolumes) {
  for (double V : {30.0, 1.2e4, 6.6e22}) {
    SCOPED_TRACE(V);
    EXPECT_TRUE(OneState(V, V * (1 + 5e-5)));
    EXPECT_TRUE(OneState(V * (1 + 5e-5), V));
    EXPECT_FALSE(OneState(V, V * (1 + 2e-4)));
    EXPECT_FALSE(OneState(V * (1 + 2e-4), V));
  }
  // A phase without a volume is no phase.
  EXPECT_TRUE(OneState(0, 100));
  EXPECT_TRUE(OneState(100, 0));
}

struct ScaleCase {
  const char* name;
  int slot;
  double T, P;  // K, MPa
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class OwnRoots : public CoreState, public ::testing::WithParamInterface<ScaleCase> {};

// The liquid on the smallest root and the vapour on the largest, and not the
// other way round; phases on one root are one state.
TEST_P(OwnRoots, EachPhaseOnItsOwnRootAtEveryScale) {
  const ScaleCase& c = GetParam();
  const PureGas g = Gas(c.slot, c.T);
  const Roots r = RootsAt(g, c.P);
  ASSERT_LT(r.liquid, 3 * static_cast<double>(g.b));
  ASSERT_GT(r.vapour, 3 * static_cast<double>(g.b));
  const std::vector<double> w = core_test::PureSlot(static_cast<std::size_t>(c.slot));
  core_test::Publish(w);
  const std::vector<double> z = {1.0};
  EXPECT_TRUE(OnItsOwnRoot(0, z, c.T, c.P, r.liquid, false));
  EXPECT_FALSE(OnItsOwnRoot(0, z, c.T, c.P, r.liquid, true));
  EXPECT_TRUE(OnItsOwnRoot(0, z, c.T, c.P, r.vapour, true));
  EXPECT_FALSE(OnItsOwnRoot(0, z, c.T, c.P, r.vapour, false));
  EXPECT_TRUE(TwoPhases(0, z, z, c.T, c.P, r.liquid, r.vapour));
  EXPECT_FALSE(TwoPhases(0, z, z, c.T, c.P, r.vapour, r.liquid));
  EXPECT_FALSE(TwoPhases(0, z, z, c.T, c.P, r.vapour, r.vapour));
  EXPECT_FALSE(TwoPhases(0, z, z, c.T, c.P, r.liquid, r.liquid));
  // The middle root is neither phase's.
  EXPECT_FALSE(OnItsOwnRoot(0, z, c.T, c.P, r.middle, false));
  EXPECT_FALSE(OnItsOwnRoot(0, z, c.T, c.P, r.middle, true));
  EXPECT_FALSE(TwoPhases(0, z, z, c.T, c.P, r.middle, r.vapour));
  EXPECT_FALSE(TwoPhases(0, z, z, c.T, c.P, r.liquid, r.middle));
}

// At the isotherm's upper turn the vapour is a double root (the middle root
// merged into it): still the largest root, within the rounding of its own
// cubic, and no liquid.
TEST_F(CoreState, AVapourAtItsDoubleRootIsOnItsOwnRoot) {
  for (double T : {270.0, 40.0}) {
    SCOPED_TRACE(T);
    const PureGas g = Gas(1, T);
    const Long turn = Bisect([&](Long V) { return g.Turn(V); }, 3 * g.b, Long(core_test::R) * g.T * 1e30L);
    const double V = static_cast<double>(turn), P = static_cast<double>(g.Pressure(turn));
    core_test::Publish(core_test::PureSlot(1));
    EXPECT_TRUE(OnItsOwnRoot(0, {1.0}, T, P, V, true));
    EXPECT_FALSE(OnItsOwnRoot(0, {1.0}, T, P, V, false));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, OwnRoots,
    ::testing::Values(ScaleCase{"CO2_270K_3.2MPa", 1, 270, 3.2},
                      // The vapour at 3.3e22 and 3.3e24 cm3/mol, the liquid at 43.
                      ScaleCase{"CO2_40K_1e-20MPa", 1, 40, 1e-20}, ScaleCase{"CO2_40K_1e-22MPa", 1, 40, 1e-22},
                      ScaleCase{"H2O_40.83K_5e-21MPa", 0, 40.830286935486932, 5.133648e-21}));

}  // namespace
