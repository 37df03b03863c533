// The tangent-plane stability test held against what does not come from it: each reported point checked afresh as a
// stationary point with ln phi from the van der Waals closed form and the gases' own critical constants
// (tools/StabilityClosedForms.h, the geometric-mean rule, long double), a pure gas's one non-trivial point against
// tm = 1 - phi(z) / phi(w) on the other root about its saturation pressure found here, and the verdicts of fluids whose
// stability is known: bulks inside the two-phase region (a dew point's vapour below it; a water/CO split at 5.6 K
// whose Wilson K underflows a double), a trace at 3 K whose incipient phase holds the other gas below the smallest
// double, and one-phase fluids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Properties.h"
#include "engine/TangentPlane.h"
#include "tests/engine/CoreTestSupport.h"
#include "tools/StabilityClosedForms.h"

using namespace Globals;
using closed_form::Fluid;

namespace {

using Long = long double;

// The bulk's fractions by component index (slot order) of a fluid, published.
std::vector<double> Published(const Fluid& fluid) {
  core_test::PublishParts(fluid);
  return core_test::Fractions();
}

// ln phi_i of every component of x at T, P and its molar volume V from the closed form with a_ij = r_i r_j:
//   ln phi_i = b_i / (V - b) - 2 r_i A / (R T V) - ln(P (V - b) / (R T)),  A = sum_j x_j r_j.
std::vector<Long> ClosedLnPhi(const Fluid& fluid, const std::vector<double>& x, Long T, Long P, Long V) {
  Fluid sorted = fluid;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Long> r, b;
  for (const auto& [slot, fraction] : sorted) {
    r.push_back(std::sqrt(static_cast<Long>(closed_form::GasA(slot))));
    b.push_back(closed_form::GasB(slot));
  }
  Long A = 0, bmix = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    A += x[i] * r[i];
    bmix += x[i] * b[i];
  }
  const Long RT = static_cast<Long>(closed_form::kR) * T, f = V - bmix;
  std::vector<Long> lnPhi;
  for (std::size_t i = 0; i < r.size(); ++i) lnPhi.push_back(b[i] / f - 2 * r[i] * A / (RT * V) - std::log(P * f / RT));
  return lnPhi;
}

// How far x at T and V is off the pressure P by the same closed form, R T / (V - b) - A^2 / V^2 - P, in units of its
// larger term (a liquid at a few K balances terms of 1e3 MPa to a pressure of 1e-5).
double OffPressure(const Fluid& fluid, const std::vector<double>& x, Long T, Long V, Long P) {
  Fluid sorted = fluid;
  std::sort(sorted.begin(), sorted.end());
  Long A = 0, b = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    A += x[i] * std::sqrt(static_cast<Long>(closed_form::GasA(sorted[i].first)));
    b += x[i] * static_cast<Long>(closed_form::GasB(sorted[i].first));
  }
  const Long repulsive = static_cast<Long>(closed_form::kR) * T / (V - b), attractive = A * A / (V * V);
  return static_cast<double>((repulsive - attractive - P) / std::max(repulsive, P));
}

// Every settled point is a stationary point of the bulk's tangent plane: its volume a root of its own cubic (of the
// kind reported) and of the bulk's pressure, ln w_i + ln phi_i(w) - ln z_i - ln phi_i(z) one constant k for every
// component, ln sum W = -k and tm = 1 - exp(-k).
void ExpectStationary(const Fluid& fluid, const std::vector<double>& z, double T, double P, const TangentPlaneTest& t) {
  const Integer n = static_cast<Integer>(z.size()) - 1;
  const std::vector<Long> lnPhiZ = ClosedLnPhi(fluid, z, T, P, t.Vz);
  EXPECT_LT(std::fabs(OffPressure(fluid, z, T, t.Vz, P)), 1e-12);
  for (const StationaryPoint& p : t.points) {
    if (!p.settled) continue;
    SCOPED_TRACE(testing::Message() << "point at V = " << p.V << ", tm = " << p.tm);
    EXPECT_LT(std::fabs(OffPressure(fluid, p.w, T, p.V, P)), 1e-12);
    EXPECT_TRUE(OnItsOwnRoot(n, p.w, T, P, p.V, p.largest));
    EXPECT_EQ(OnItsOwnRoot(n, p.w, T, P, p.V, !p.largest), p.onlyRoot);
    const std::vector<Long> lnPhiW = ClosedLnPhi(fluid, p.w, T, P, p.V);
    std::vector<double> k;
    for (std::size_t i = 0; i < z.size(); ++i) {
      ASSERT_TRUE(std::isfinite(p.lnw[i])) << i;
      if (p.w[i] > 0) {
        EXPECT_NEAR(std::log(p.w[i]), p.lnw[i], 1e-12 * std::max(1.0, std::fabs(p.lnw[i]))) << i;
      }
      k.push_back(static_cast<double>(p.lnw[i] + lnPhiW[i] - std::log(static_cast<Long>(z[i])) - lnPhiZ[i]));
    }
    const auto [low, high] = std::minmax_element(k.begin(), k.end());
    EXPECT_LT(*high - *low, 1e-8);
    EXPECT_NEAR(p.lnSumW, -*low, 1e-8 * std::max(1.0, std::fabs(*low)));
    if (p.lnSumW < 700) {
      EXPECT_NEAR(p.tm, 1 - std::exp(-*low), 1e-8 * std::max(1.0, std::fabs(p.tm)));
    }
    EXPECT_NEAR(p.distance, *low, 1e-8 * std::max(1.0, std::fabs(*low)));
  }
}

// A fluid at one state, the bulk on one root, and what its test must report.
enum class Verdict { Stable, Unstable };
// Liquid: on its smallest root (or only one), denser than the bulk; Vapour: on its largest, lighter than the bulk.
enum class Side { Any, Liquid, Vapour };
struct Case {
  const char* name;
  Fluid fluid;
  double T;          // K
  double P;          // MPa; 0: the engine's pressure of the bulk at Vb
  double Vb;         // cm3/mol, where P is 0
  bool bulkLargest;  // the bulk on its largest root
  Verdict verdict;
  double tmBelow;    // the lowest point's tm below this (unstable cases)
  int richIn;        // the lowest point holds more than 0.99 of this gas slot (-1: any)
  Side side;         // the side of the lowest point
  bool underflow;    // some point holds a gas below the smallest double, its ln w finite
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Fluid kDewFluid = {{0, 3.2864148887035911e-06}, {2, 0.99992128036961636}, {7, 7.5433215495020355e-05}};
const Fluid kWaterCO = {{0, 0.9247143255797432}, {7, 0.075285674420256812}};
constexpr double kDewPressure = 2.96097575;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

const Case kCases[] = {
    // The vapour of an N2 fluid with traces of H2O and CO, 0.5 and 0.9 K below its dew point (121.97 K) at
    // 2.96097575 MPa: unstable to an N2-rich liquid (a water-rich liquid lies at tm +0.87 there).
    {"DewVapour121_5K", kDewFluid, 121.5, kDewPressure, 0, true, Verdict::Unstable, -1e-3, 2, Side::Liquid, false},
    {"DewVapour121_1K", kDewFluid, 121.1, kDewPressure, 0, true, Verdict::Unstable, -5e-3, 2, Side::Liquid, false},
    // Above the dew point the same vapour is one stable phase.
    {"DewVapour122_5K", kDewFluid, 122.5, kDewPressure, 0, true, Verdict::Stable, kNone, -1, Side::Any, false},
    // A split's bulk at 5.555 K and 1036569 cm3/mol: unstable to a water-rich liquid by a tm beyond -1e100, where
    // Wilson's K of water underflows a double.
    {"WaterCOSplit5_6K", kWaterCO, 5.5553191491501135, 0, 1036569.4223701323, true, Verdict::Unstable, -1e100, 0,
     Side::Liquid, false},
    // CO with a trace of 1e-6 H2O at 3 K: the incipient water holds CO at a fraction below the smallest double.
    {"TraceOfWater3K", {{0, 1e-6}, {7, 0.999999}}, 3, 1e-5, 0, true, Verdict::Unstable, -1e100, 0, Side::Liquid, true},
    // The liquid of CO2/CH4 at 220 K, 4 MPa, below its bubble pressure: unstable to a vapour.
    {"CO2CH4Liquid220K", {{1, 0.5}, {9, 0.5}}, 220, 4, 0, false, Verdict::Unstable, -0.01, -1, Side::Vapour, false},
    // One-phase fluids: CO2/CH4 well above both critical points, as a gas and as a dense fluid; all eleven gases hot.
    {"CO2CH4Gas400K", {{1, 0.5}, {9, 0.5}}, 400, 5, 0, true, Verdict::Stable, kNone, -1, Side::Any, false},
    {"CO2CH4Dense400K", {{1, 0.5}, {9, 0.5}}, 400, 60, 0, false, Verdict::Stable, kNone, -1, Side::Any, false},
    {"ElevenGases600K",
     {{0, 0.3}, {1, 0.2}, {2, 0.1}, {3, 0.05}, {4, 0.05}, {5, 0.05}, {6, 0.05}, {7, 0.05}, {8, 0.05}, {9, 0.05},
      {10, 0.05}},
     600, 1, 0, true, Verdict::Stable, kNone, -1, Side::Any, false},
    // The same eleven gases at 300 K and 10 MPa split into a water-rich liquid.
    {"ElevenGases300K",
     {{0, 0.3}, {1, 0.2}, {2, 0.1}, {3, 0.05}, {4, 0.05}, {5, 0.05}, {6, 0.05}, {7, 0.05}, {8, 0.05}, {9, 0.05},
      {10, 0.05}},
     300, 10, 0, true, Verdict::Unstable, -0.1, -1, Side::Liquid, false},
};

class Verdicts : public core_test::CoreState, public ::testing::WithParamInterface<Case> {};

TEST_P(Verdicts, KnownStabilityAndStationaryPoints) {
  const Case& c = GetParam();
  const std::vector<double> z = Published(c.fluid);
  const Integer n = number;
  const double P = c.P > 0 ? c.P : Pressure(aMixture(n, z), bMixture(n, z), c.T, c.Vb);
  const TangentPlaneTest t = TestTangentPlane(n, z, c.T, P, c.bulkLargest);
  ASSERT_TRUE(t.evaluable);
  if (c.Vb > 0) {
    EXPECT_NEAR(t.Vz / c.Vb, 1, 1e-9);
  }
  EXPECT_TRUE(t.allSettled);
  EXPECT_EQ(t.Stable(), c.verdict == Verdict::Stable);
  EXPECT_EQ(t.Unstable(), c.verdict == Verdict::Unstable);
  ExpectStationary(c.fluid, z, c.T, P, t);
  if (c.verdict == Verdict::Stable) {
    for (const StationaryPoint& p : t.points) EXPECT_GT(p.tm, 0) << p.V;
    return;
  }
  ASSERT_FALSE(t.points.empty());
  const StationaryPoint& lowest = t.points.front();
  EXPECT_LT(lowest.tm, c.tmBelow);
  EXPECT_LT(lowest.distance, -lowest.rounding);
  if (c.richIn >= 0) {
    const auto i = static_cast<std::size_t>(std::find(gas.begin(), gas.end(), c.richIn) - gas.begin());
    EXPECT_GT(lowest.w.at(i), 0.99);
  }
  if (c.side == Side::Liquid) {
    EXPECT_TRUE(lowest.onlyRoot || !lowest.largest);
    EXPECT_LT(lowest.V, t.Vz);
  }
  if (c.side == Side::Vapour) {
    EXPECT_TRUE(lowest.largest);
    EXPECT_GT(lowest.V, t.Vz);
  }
  if (c.underflow) {
    const bool some = std::any_of(t.points.begin(), t.points.end(), [](const StationaryPoint& p) {
      for (std::size_t i = 0; i < p.w.size(); ++i)
        if (p.w[i] == 0 && std::isfinite(p.lnw[i])) return true;
      return false;
    });
    EXPECT_TRUE(some);
    // Where Wilson's K of water is no double.
    EXPECT_EQ(WilsonDistribution(n, c.T, P)[0], 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Verdicts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class TangentPlane : public core_test::CoreState {};

// ---- A pure gas: its only non-trivial stationary point is itself on the other root, at tm = 1 - phi(z) / phi(w).

struct PureRoots {
  double liquid = 0, vapour = 0;
};
PureRoots RootsOf(int slot, double T, double P) {
  const RootTable r = Molar_Volume(closed_form::GasA(slot), closed_form::GasB(slot), T, P);
  if (r[1][1] != 0) return {};
  return {std::min(r[0][1], r[0][2]), std::max(r[0][1], r[0][2])};
}

// ln phi(liquid) - ln phi(vapour) of a pure gas at T and P, from the closed form.
Long LnPhiGap(int slot, double T, double P, const PureRoots& v) {
  const Fluid pure = {{slot, 1.0}};
  return ClosedLnPhi(pure, {1.0}, T, P, v.liquid)[0] - ClosedLnPhi(pure, {1.0}, T, P, v.vapour)[0];
}

// The spinodal pressures of the van der Waals gas at T below Tc (0 for one below 0), from its reduced form: the
// turning points of P_r = 8 T_r / (3 V_r - 1) - 3 / V_r^2 solve 4 T_r V_r^3 = (3 V_r - 1)^2, one volume either side
// of V_r = 1, each bisected (the difference is positive at V_r = 1/3 and far above 1, negative at 1).
struct Spinodal {
  double low = 0, high = 0;  // MPa
};
Spinodal SpinodalOf(int slot, double T) {
  const Long Tr = T / closed_form::kTc[slot];
  auto turn = [&](Long Vr) { return 4 * Tr * Vr * Vr * Vr - (3 * Vr - 1) * (3 * Vr - 1); };
  auto bisect = [&](Long lo, Long hi) {
    for (int k = 0; k < 200; ++k) {
      const Long mid = (lo + hi) / 2;
      ((turn(mid) > 0) == (turn(lo) > 0) ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
  };
  auto pressure = [&](Long Vr) {
    return static_cast<double>((8 * Tr / (3 * Vr - 1) - 3 / (Vr * Vr)) * closed_form::kPc[slot]);
  };
  // Below 27/32 of Tc the lower turn lies below 0: the band of three positive roots then reaches down to 0.
  return {std::max(pressure(bisect(1.0L / 3, 1)), 0.0), pressure(bisect(1, 1e6L))};
}

// The saturation pressure of the van der Waals gas at T: equal ln phi on the two roots, bisected between the
// spinodal pressures (the liquid's ln phi the higher at the lower one, the lower at the higher one) while three real
// roots remain.
double SaturationOf(int slot, double T, const Spinodal& sp) {
  double low = sp.low, high = sp.high;
  for (int k = 0; k < 200; ++k) {
    const double mid = (low + high) / 2;
    const PureRoots v = RootsOf(slot, T, mid);
    if (!(v.liquid > 0)) break;
    (LnPhiGap(slot, T, mid, v) < 0 ? high : low) = mid;
  }
  return (low + high) / 2;
}

struct PureCase {
  const char* name;
  int slot;
  double T;  // K
};
void PrintTo(const PureCase& c, std::ostream* os) { *os << c.name; }

class PureGas : public core_test::CoreState, public ::testing::WithParamInterface<PureCase> {};

// Between the spinodal pressures, either side of the saturation pressure: the vapour stable below it and unstable
// above, the liquid the reverse, and the one point the other root at the closed form's tm. Next to the critical
// point the two roots lie within 0.4 % of each other, where the trivial point is not to swallow the other.
TEST_P(PureGas, AgainstItsSaturationPressure) {
  const PureCase& c = GetParam();
  const std::vector<double> z = Published({{c.slot, 1.0}});
  const Spinodal sp = SpinodalOf(c.slot, c.T);
  const double Psat = SaturationOf(c.slot, c.T, sp);
  ASSERT_LT(sp.low, Psat);
  ASSERT_LT(Psat, sp.high);
  for (const double f : {-0.5, -0.05, 0.05, 0.5}) {
    const double P = Psat + f * (f < 0 ? Psat - sp.low : sp.high - Psat);
    const PureRoots v = RootsOf(c.slot, c.T, P);
    ASSERT_GT(v.liquid, 0) << f;
    const Long gap = LnPhiGap(c.slot, c.T, P, v);
    for (const bool vapourBulk : {true, false}) {
      SCOPED_TRACE(testing::Message() << "P at " << f << " of the way to a spinodal"
                                      << (vapourBulk ? ", vapour" : ", liquid"));
      const TangentPlaneTest t = TestTangentPlane(0, z, c.T, P, vapourBulk);
      ASSERT_TRUE(t.evaluable);
      EXPECT_EQ(t.Stable(), vapourBulk == (f < 0));
      EXPECT_EQ(t.Unstable(), vapourBulk == (f > 0));
      ASSERT_EQ(t.points.size(), 1u);
      const StationaryPoint& p = t.points.front();
      EXPECT_EQ(p.largest, !vapourBulk);
      EXPECT_NEAR(p.V, vapourBulk ? v.liquid : v.vapour, 1e-9 * p.V);
      // W = z phi(z) / phi(w).
      const Long lnSum = vapourBulk ? -gap : gap;
      EXPECT_NEAR(p.tm, static_cast<double>(-std::expm1(lnSum)), 1e-10);
    }
  }
}

const PureCase kPureCases[] = {
    {"CO2At270K", closed_form::CO2, 270},
    {"ArgonAt100K", closed_form::Ar, 100},
    {"CO2At1e6BelowTc", closed_form::CO2, 304.128 * (1 - 1e-6)},
};
INSTANTIATE_TEST_SUITE_P(Table, PureGas, ::testing::ValuesIn(kPureCases),
                         [](const ::testing::TestParamInfo<PureCase>& info) { return std::string(info.param.name); });

// ---- Next to a critical point: the incipient phase on the bulk's own side.

// H2 with traces of CO2, N2 and CH4 at its dew pressure at 33.0665832 K, 1.302301368 MPa, whose phases are 0.9 % apart
// in volume (VX 78.71937831, VY 79.42082627 cm3/mol, solved with every digit proven): the vapour bulk is unstable to a
// CO2-rich liquid (tm about -2060), and the incipient liquid lies at VX with tm 0 to its rounding. The ideal trials
// pass it by; a trial next to the bulk settles on it.
TEST_F(TangentPlane, IncipientPhaseNextToTheBulk) {
  const Fluid fluid = {{1, 8.1558372171242027e-06}, {2, 0.00043826322203862754}, {5, 0.99955241323313426},
                       {9, 1.1677076098956715e-06}};
  const std::vector<double> z = Published(fluid);
  const double T = 33.0665832, P = 1.302301368;
  const TangentPlaneTest t = TestTangentPlane(number, z, T, P, true);
  ASSERT_TRUE(t.evaluable);
  EXPECT_TRUE(t.allSettled);
  EXPECT_NEAR(t.Vz, 79.42082627, 1e-8 * 79.42);
  EXPECT_TRUE(t.Unstable());
  ExpectStationary(fluid, z, T, P, t);
  ASSERT_EQ(t.points.size(), 2u);
  EXPECT_NEAR(t.points[0].tm, -2060, 1);
  EXPECT_GT(t.points[0].w[0], 0.9999);
  const StationaryPoint& incipient = t.points[1];
  // Half a unit in the pressure's last digit (5e-10 MPa) moves VX by 2e-5 cm3/mol this near the critical point.
  EXPECT_NEAR(incipient.V, 78.71937831, 3e-5);
  EXPECT_LT(std::fabs(incipient.tm), 1e-9);
  EXPECT_TRUE(incipient.onlyRoot || !incipient.largest);
  EXPECT_EQ(incipient.from, TrialKind::NearBulk);
}

// ---- The list itself.

// Points come lowest tm first, no two within kSamePoint of each other, and each a normalised composition.
TEST_F(TangentPlane, PointsSortedDistinctAndNormalised) {
  const std::vector<double> z =
      Published({{0, 0.3}, {1, 0.2}, {2, 0.1}, {3, 0.05}, {4, 0.05}, {5, 0.05}, {6, 0.05}, {7, 0.05}, {8, 0.05},
                 {9, 0.05}, {10, 0.05}});
  const TangentPlaneTest t = TestTangentPlane(number, z, 300, 10, true);
  ASSERT_GE(t.points.size(), 2u);
  for (std::size_t a = 0; a < t.points.size(); ++a) {
    const StationaryPoint& p = t.points[a];
    double sum = 0;
    for (double v : p.w) sum += v;
    EXPECT_NEAR(sum, 1, 1e-14);
    if (a > 0) {
      EXPECT_LE(t.points[a - 1].tm, p.tm);
    }
    for (std::size_t b = 0; b < a; ++b) {
      const StationaryPoint& q = t.points[b];
      double apart = std::fabs(std::log(p.V / q.V));
      for (std::size_t i = 0; i < z.size(); ++i) apart = std::max(apart, std::fabs(p.lnw[i] - q.lnw[i]));
      EXPECT_GE(apart, kSamePoint) << a << " " << b;
    }
  }
}

// No temperature or pressure above 0, or no fraction above 0: nothing to test, no point.
TEST_F(TangentPlane, NotEvaluableWithoutAState) {
  const std::vector<double> z = Published({{1, 0.5}, {9, 0.5}});
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const auto& [T, P] : std::vector<std::pair<double, double>>{
           {0, 5}, {-300, 5}, {300, 0}, {300, -1}, {nan, 5}, {300, nan}, {inf, 5}, {300, inf}}) {
    const TangentPlaneTest t = TestTangentPlane(number, z, T, P, true);
    EXPECT_FALSE(t.evaluable) << T << " " << P;
    EXPECT_FALSE(t.Stable()) << T << " " << P;
    EXPECT_FALSE(t.Unstable()) << T << " " << P;
    EXPECT_TRUE(t.points.empty());
  }
  EXPECT_FALSE(TestTangentPlane(1, {0.0, 0.0}, 300, 5, true).evaluable);
}

}  // namespace
