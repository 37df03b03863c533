// Pressure, temperature, the volume cubic and the root pickers.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "CoreTestSupport.h"
#include "engine/Core.h"

using namespace Globals;
using core_test::kGases;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct PureGas {
  double a, b;
};
PureGas Constants(std::size_t slot) {
  const auto& g = kGases[slot];
  return {((29.164406331987003 * g.criticalT) * g.criticalT) / g.criticalP, (1.039309 * g.criticalT) / g.criticalP};
}

bool IsZeroTable(const RootTable& t) {
  for (const auto& row : t)
    for (double v : row)
      if (v != 0) return false;
  return true;
}

bool AllFinite(const RootTable& t) {
  for (const auto& row : t)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// Layout rules every window relies on: a real root has an imaginary part of
// exactly 0; one real root stands in column 0 and columns 1 and 2 are a
// conjugate pair; three real roots are middle, smallest, largest.
void ExpectRootTableLayout(const RootTable& t) {
  EXPECT_EQ(t[1][0], 0);
  if (t[1][1] == 0 && t[1][2] == 0) {
    EXPECT_LE(t[0][1], t[0][0]);
    EXPECT_LE(t[0][0], t[0][2]);
  } else {
    EXPECT_EQ(t[0][1], t[0][2]);
    EXPECT_EQ(t[1][1], -t[1][2]);
    EXPECT_NE(t[1][1], 0);
  }
}

// Every real root of the volume cubic at (T, P) reproduces P through the
// equation of state, to tolerance * P plus, when the data limit is asked
// for, what rounding alone allows: a root known to a few units in the last
// place, and the two terms of the pressure each rounded.
void ExpectRootsGiveBackThePressure(double a, double b, double T, double P, double tolerance = 1e-9,
                                    bool plusDataLimit = false) {
  const RootTable t = Molar_Volume(a, b, T, P);
  SCOPED_TRACE(::testing::Message() << "T=" << T << " P=" << P);
  ASSERT_TRUE(AllFinite(t));
  ASSERT_FALSE(IsZeroTable(t));
  ExpectRootTableLayout(t);
  for (int c = 0; c < 3; ++c) {
    if (t[1][c] != 0) continue;
    EXPECT_GT(t[0][c], b) << "column " << c;
    const double V = t[0][c], RT = core_test::R * T;
    const double slope = std::fabs(-RT / ((V - b) * (V - b)) + 2 * a / (V * V * V));
    const double limit = plusDataLimit ? 1e-15 * (4 * slope * V + RT / (V - b) + a / (V * V)) : 0.0;
    EXPECT_NEAR(Pressure(a, b, T, V), P, tolerance * P + limit) << "column " << c << " V=" << V;
  }
}

TEST(CoreEquationOfState, PressureAndTemperatureOutsideTheirDomain) {
  const double a = 3.6e5, b = 42.8;
  EXPECT_EQ(Pressure(a, b, 300, b), 0);
  EXPECT_EQ(Pressure(a, b, 300, b - 1), 0);
  EXPECT_EQ(Pressure(a, b, 300, -5), 0);
  EXPECT_EQ(Pressure(a, b, 300, kNaN), 0);
  EXPECT_EQ(Pressure(0, 0, 300, 0), 0);
  EXPECT_DOUBLE_EQ(Pressure(a, b, 0, 100), -a / (100.0 * 100.0));
  EXPECT_EQ(Temperature(a, b, 5, 0), 0);
  EXPECT_EQ(Temperature(a, b, 5, -10), 0);
  EXPECT_EQ(Temperature(a, b, 5, b), 0);
  EXPECT_LT(Temperature(a, b, 5, b / 2), 0);
}

TEST(CoreEquationOfState, PressureAndTemperatureInvertEachOther) {
  const auto [a, b] = Constants(1);
  for (double T : {220.0, 304.128, 500.0, 1500.0})
    for (double V : {45.0, 60.0, 128.0, 400.0, 1e5}) {
      const double P = Pressure(a, b, T, V);
      EXPECT_NEAR(Temperature(a, b, P, V), T, 1e-10 * T) << T << " " << V;
      EXPECT_NEAR(P, core_test::R * T / (V - b) - a / (V * V), 1e-12 * (std::fabs(P) + a / (V * V)));
    }
}

// At the critical point of every gas the isotherm is flat and the three
// roots meet at Vc = 3b. The meeting point is ill-conditioned (a relative
// change e of the coefficients moves the roots by about e^(1/3)), so the
// roots are compared to 3e-5 relative.
TEST(CoreEquationOfState, CriticalPointOfEveryGasIsATripleRootAtThreeB) {
  for (std::size_t slot = 0; slot < 11; ++slot) {
    const auto& g = kGases[slot];
    SCOPED_TRACE(g.name);
    const auto [a, b] = Constants(slot);
    EXPECT_NEAR(Pressure(a, b, g.criticalT, 3 * b), g.criticalP, 1e-12 * g.criticalP);
    const RootTable t = Molar_Volume(a, b, g.criticalT, g.criticalP);
    ASSERT_TRUE(AllFinite(t));
    ExpectRootTableLayout(t);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(t[0][c], 3 * b, 3e-5 * 3 * b) << "column " << c;
      EXPECT_NEAR(t[1][c], 0, 3e-5 * 3 * b) << "column " << c;
    }
  }
}

struct CubicCase {
  double a1, a2, a3;
  std::array<double, 3> re, im;
};

TEST(CoreCubic, WorkedCases) {
  const double s7 = std::sqrt(7.0) / 2;  // x^3 + x - 2 = (x - 1)(x^2 + x + 2)
  const CubicCase cases[] = {
      {0, 1, -2, {1, -0.5, -0.5}, {0, -s7, s7}},
      {0, -3, 4, {-2.1958233, 1.0979117, 1.0979117}, {0, 0.7850033, -0.7850033}},
      {0, -3, -4, {2.1958233, -1.0979117, -1.0979117}, {0, -0.7850033, 0.7850033}},
      {0, -3, 2, {1, -2, 1}, {0, 0, 0}},
      {0, -3, -2, {-1, -1, 2}, {0, 0, 0}},
      {-6, 11, -6, {0, 0, 0}, {0, 0, 0}},  // roots 1, 2, 3: q = 0
      {-3, 3, -1, {0, 0, 0}, {0, 0, 0}},   // triple root 1: p = q = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.a1 << ", " << c.a2 << ", " << c.a3 << ")");
    const RootTable t = CubicEquation(c.a1, c.a2, c.a3);
    for (int k = 0; k < 3; ++k) {
      const double tolerance = (c.a1 == 0 && c.a3 == -2 && c.a2 == 1) ? 4e-15 : 5e-8;
      EXPECT_NEAR(t[0][k], c.re[k], tolerance) << "real part of column " << k;
      EXPECT_NEAR(t[1][k], c.im[k], tolerance) << "imaginary part of column " << k;
      if (c.im[k] == 0) {
        EXPECT_EQ(t[1][k], 0) << "a real root has an imaginary part of exactly 0";
      }
    }
  }
}

TEST(CoreCubic, WaterAtRoomConditionsHasThreeRoots) {
  const auto [a, b] = Constants(0);
  const RootTable t = Molar_Volume(a, b, 298.15, 0.1);
  EXPECT_EQ(t[1], (std::array<double, 3>{0, 0, 0}));
  EXPECT_NEAR(t[0][0], 188.3375, 5e-5);
  EXPECT_NEAR(t[0][1], 36.42051, 5e-6);
  EXPECT_GT(t[0][2], 100 * t[0][0]);
  EXPECT_EQ(High_order(t[0][0], t[0][1], t[0][2]), t[0][2]);
  EXPECT_EQ(Low_order(t[0][0], t[0][1], t[0][2]), t[0][1]);
  ExpectRootsGiveBackThePressure(a, b, 298.15, 0.1);
}

TEST(CoreCubic, CarbonDioxideAboveItsCriticalPointHasOneRealRoot) {
  const auto [a, b] = Constants(1);
  const RootTable t = Molar_Volume(a, b, 400, 10);
  EXPECT_NEAR(t[0][0], 256.7884, 5e-5);
  EXPECT_NEAR(t[0][1], 59.31792, 5e-6);
  EXPECT_NEAR(t[0][2], 59.31792, 5e-6);
  EXPECT_EQ(t[1][0], 0);
  EXPECT_NEAR(t[1][1], -50.81658, 5e-6);
  EXPECT_NEAR(t[1][2], 50.81658, 5e-6);
  EXPECT_EQ(High_order(t[0][0], 0, 0), t[0][0]);
  EXPECT_EQ(Low_order(t[0][0], 0, 0), t[0][0]);
  ExpectRootsGiveBackThePressure(a, b, 400, 10);
}

TEST(CoreCubic, NoPressureOrNoNumberGivesTheZeroTableAndNeverNaN) {
  const auto [a, b] = Constants(1);
  EXPECT_TRUE(IsZeroTable(Molar_Volume(a, b, 300, 0)));
  EXPECT_TRUE(IsZeroTable(Molar_Volume(a, b, 300, kNaN)));
  struct Inputs {
    double a, b, T, P;
  };
  for (const Inputs& in : {Inputs{a, b, kNaN, 1}, Inputs{kNaN, b, 300, 1}, Inputs{a, kNaN, 300, 1},
                           Inputs{kInf, b, 300, 1}, Inputs{a, b, kInf, 1}, Inputs{a, b, 300, kInf},
                           Inputs{a, b, 300, -kInf}, Inputs{a, b, 300, 1e300},
                           Inputs{a, b, 300, std::numeric_limits<double>::max()},
                           Inputs{a, b, 300, std::numeric_limits<double>::denorm_min()},
                           Inputs{a, b, 1e-300, 1}, Inputs{a, b, 1e300, 1e-300}, Inputs{0, 0, 300, 1},
                           Inputs{a, b, 300, -1}}) {
    const RootTable t = Molar_Volume(in.a, in.b, in.T, in.P);
    EXPECT_TRUE(AllFinite(t)) << in.a << " " << in.b << " " << in.T << " " << in.P;
  }
  for (double a1 : {kNaN, kInf, 1e308, -1e308})
    for (double a3 : {kNaN, -kInf, 1e308, 1.0}) EXPECT_TRUE(AllFinite(CubicEquation(a1, 1, a3)));
}

TEST(CoreRootPickers, SignPatterns) {
  struct Case {
    double r0, r1, r2, high, low;
  };
  const Case cases[] = {
      {-1, -2, -3, -1, -1},  // (-, -, -): r0
      {0, 0, 0, 0, 0},
      {5, -2, 0, 5, 5},      // (+, -, -): r0
      {-1, 7, 0, 7, 7},      // (-, +, -): r1
      {0, -3, 9, 9, 9},      // (-, -, +): r2
      {5, 7, 0, 7, 0},       // (+, +, -)
      {0, 7, 9, 9, 0},       // (-, +, +)
      {5, -1, 9, 9, -1},     // (+, -, +)
      {188.3, 36.4, 24595.3, 24595.3, 36.4},
      {3, 3, 1, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(High_order(c.r0, c.r1, c.r2), c.high) << c.r0 << " " << c.r1 << " " << c.r2;
    EXPECT_EQ(Low_order(c.r0, c.r1, c.r2), c.low) << c.r0 << " " << c.r1 << " " << c.r2;
  }
}

// The branch with p > 0 is odd in q: the cubics x^3 + x + c and x^3 + x - c
// have opposite roots. Evaluating t + sqrt(t^2 + 1) for negative t loses the
// small root to cancellation; both signs must be equally exact.
TEST(CoreCubic, HyperbolicSineBranchIsOddInQ) {
  for (double c : {1e-9, 1e-3, 0.5, 2.0, 1e3, 1e6, 1e9, 1e12, 1e15}) {
    SCOPED_TRACE(c);
    const RootTable plus = CubicEquation(0, 1, c);
    const RootTable minus = CubicEquation(0, 1, -c);
    ASSERT_TRUE(AllFinite(plus));
    ASSERT_TRUE(AllFinite(minus));
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(minus[0][k], -plus[0][k]);
      EXPECT_DOUBLE_EQ(minus[1][k], plus[1][k]);
    }
    EXPECT_LT(minus[1][1], 0);
    EXPECT_GT(minus[1][2], 0);
    const double x = minus[0][0];  // the real root of x^3 + x - c
    EXPECT_NEAR((x * x + 1) * x, c, 2e-15 * c);
  }
}

// Pure carbon dioxide at 250 K: p of the volume cubic changes sign near
// 495.78 MPa. Just below, t is large and negative; the roots must stay
// finite and reproduce the pressure on both sides of that point.
TEST(CoreCubic, BandWherePChangesSignAtHighPressure) {
  const auto [a, b] = Constants(1);
  const double T = 250, RT = core_test::R * T;
  // p = 0  <=>  b^2 P^2 + (2 b R T - 3 a) P + (R T)^2 = 0; the larger root
  const double B = 2 * b * RT - 3 * a;
  const double P0 = (-B + std::sqrt(B * B - 4 * b * b * RT * RT)) / (2 * b * b);
  EXPECT_NEAR(P0, 495.78, 0.01);
  ExpectRootsGiveBackThePressure(a, b, T, 495.29);
  for (int k = 1; k <= 15; ++k)
    for (double side : {-1.0, 1.0}) ExpectRootsGiveBackThePressure(a, b, T, P0 * (1 + side * std::pow(10.0, -k)));
}

// Every gas, both points where p of the volume cubic is 0, approached from
// both sides: T from far below to above the critical temperature.
TEST(CoreCubic, EdgesWherePIsZeroForEveryGas) {
  for (std::size_t slot = 0; slot < 11; ++slot) {
    const auto [a, b] = Constants(slot);
    SCOPED_TRACE(kGases[slot].name);
    for (double reduced : {0.5, 0.8, 1.0, 1.5, 2.5}) {
      const double T = reduced * kGases[slot].criticalT, RT = core_test::R * T;
      const double B = 2 * b * RT - 3 * a;
      const double disc = B * B - 4 * b * b * RT * RT;
      if (disc <= 0) continue;
      for (double sign : {-1.0, 1.0}) {
        const double P0 = (-B + sign * std::sqrt(disc)) / (2 * b * b);
        if (P0 <= 0) continue;
        for (int k = 2; k <= 14; k += 3)
          for (double side : {-1.0, 1.0})
            ExpectRootsGiveBackThePressure(a, b, T, P0 * (1 + side * std::pow(10.0, -k)));
      }
    }
  }
}

// |t| = 1 where two roots meet: the pressures of the spinodal, the local
// extremes of the isotherm below the critical temperature.
TEST(CoreCubic, EdgesWhereTwoRootsMeet) {
  for (std::size_t slot : {0u, 1u, 5u, 9u, 10u}) {
    // Named variables, not a structured binding: the lambdas below capture
    // them, which Clang before 16 does not allow of a binding.
    const PureGas gas = Constants(slot);
    const double a = gas.a, b = gas.b;
    SCOPED_TRACE(kGases[slot].name);
    for (double reduced : {0.6, 0.9, 0.99, 0.999}) {
      const double T = reduced * kGases[slot].criticalT, RT = core_test::R * T;
      // dP/dV = 0  <=>  R T V^3 = 2 a (V - b)^2: one root below 3b, one above
      auto slopeSign = [&](double V) { return RT * V * V * V - 2 * a * (V - b) * (V - b); };
      auto bisect = [&](double lo, double hi) {
        for (int i = 0; i < 200; ++i) {
          const double mid = 0.5 * (lo + hi);
          ((slopeSign(mid) > 0) == (slopeSign(lo) > 0) ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
      };
      for (double V : {bisect(b * 1.0000001, 3 * b), bisect(3 * b, 1e9 * b)}) {
        const double Ps = Pressure(a, b, T, V);
        if (Ps <= 0) continue;
        ExpectRootsGiveBackThePressure(a, b, T, Ps);
        for (int k = 2; k <= 14; k += 2)
          for (double side : {-1.0, 1.0})
            ExpectRootsGiveBackThePressure(a, b, T, Ps * (1 + side * std::pow(10.0, -k)));
      }
    }
  }
}

// p near 0 with |t| beyond any bound (t^2 overflows): x^3 + e x - 1 and
// (x - 1)^3 + e x, for e down to 1e-300 of either sign.
TEST(CoreCubic, NearlyVanishingP) {
  auto expectRealRootsSolve = [](double a1, double a2, double a3) {
    const RootTable t = CubicEquation(a1, a2, a3);
    SCOPED_TRACE(::testing::Message() << a1 << " " << a2 << " " << a3);
    ASSERT_TRUE(AllFinite(t));
    ASSERT_FALSE(IsZeroTable(t));
    ExpectRootTableLayout(t);
    for (int c = 0; c < 3; ++c) {
      const std::complex<double> x(t[0][c], t[1][c]);
      const std::complex<double> f = ((x + a1) * x + a2) * x + a3;
      const double r = std::abs(x);
      const double scale = ((r + std::fabs(a1)) * r + std::fabs(a2)) * r + std::fabs(a3);
      EXPECT_LE(std::abs(f), 1e-12 * scale) << "column " << c;
    }
  };
  for (int k = 1; k <= 300; k += 7)
    for (double sign : {-1.0, 1.0}) {
      const double e = sign * std::pow(10.0, -k);
      expectRealRootsSolve(0, e, -1);
      expectRealRootsSolve(0, e, 1);
      if (3 + e != 3) expectRealRootsSolve(-3, 3 + e, -1);  // else an exact triple root
    }
}

// Very low pressures: one molar volume near R T / P and, below about 27/32
// of the critical temperature, two small ones near the roots of
// (V - b)(P V^2 + a) = R T V^2. The closed form loses the small roots to
// cancellation; they must come out as exact as the data allow, and nothing
// may be NaN or infinite.
TEST(CoreCubic, VeryLowPressures) {
  // Named variables, not a structured binding: the lambdas below capture
  // them, which Clang before 16 does not allow of a binding.
  const PureGas gas = Constants(1);
  const double a = gas.a, b = gas.b;
  // the small roots of h(V) = (V - b)(P V^2 + a) - R T V^2, by Newton in
  // extended precision from the roots at P = 0
  auto smallRoots = [&](double T, double P) {
    const long double RT = static_cast<long double>(core_test::R) * T;
    const long double A = a, Bv = b, Pl = P;
    const long double d = A * A - 4 * RT * A * Bv;
    std::array<std::complex<long double>, 2> roots;
    const std::complex<long double> sq = std::sqrt(std::complex<long double>(d, 0));
    roots[0] = (A - sq) / (2 * RT);
    roots[1] = (A + sq) / (2 * RT);
    for (auto& V : roots)
      for (int i = 0; i < 50; ++i) {
        const std::complex<long double> h = (V - Bv) * (Pl * V * V + A) - RT * V * V;
        const std::complex<long double> dh = (Pl * V * V + A) + (V - Bv) * (2.0L * Pl * V) - 2.0L * RT * V;
        V -= h / dh;
      }
    return roots;
  };
  for (double T : {250.0, 300.0}) {
    for (int k : {4, 6, 8, 10, 13, 20, 50, 100, 120}) {
      const double P = std::pow(10.0, -k);
      SCOPED_TRACE(::testing::Message() << "T=" << T << " P=" << P);
      const RootTable t = Molar_Volume(a, b, T, P);
      ASSERT_TRUE(AllFinite(t));
      ASSERT_FALSE(IsZeroTable(t));
      ExpectRootTableLayout(t);
      const auto ref = smallRoots(T, P);
      if (T == 250) {  // three real roots: middle, smallest, vapour
        ASSERT_EQ(t[1][1], 0);
        EXPECT_NEAR(t[0][1], static_cast<double>(ref[0].real()), 1e-10 * t[0][1]);
        EXPECT_NEAR(t[0][0], static_cast<double>(ref[1].real()), 1e-10 * t[0][0]);
        EXPECT_NEAR(t[0][2], core_test::R * T / P, 1e-5 * t[0][2]);
        EXPECT_NEAR(Pressure(a, b, T, t[0][2]), P, 1e-9 * P);
      } else {  // the vapour root and a complex pair
        ASSERT_NE(t[1][1], 0);
        EXPECT_NEAR(t[0][0], core_test::R * T / P, 1e-5 * t[0][0]);
        EXPECT_NEAR(Pressure(a, b, T, t[0][0]), P, 1e-9 * P);
        EXPECT_NEAR(t[0][1], static_cast<double>(ref[0].real()), 1e-10 * std::abs(ref[0]));
        EXPECT_NEAR(std::fabs(t[1][1]), std::fabs(static_cast<double>(ref[0].imag())), 1e-10 * std::abs(ref[0]));
      }
    }
  }
  // Below what any double can carry the answer is either exact or none.
  for (double P : {1e-150, 1e-200, 1e-300}) {
    const RootTable t = Molar_Volume(a, b, 250, P);
    EXPECT_TRUE(AllFinite(t)) << P;
  }
}

// A broad sweep of every gas over temperature and pressure. At low
// temperatures and pressures the liquid-like root sits where the two terms
// of the pressure nearly cancel, so the rounding of the data limits the
// agreement there.
TEST(CoreCubic, EveryRealRootReproducesThePressure) {
  for (std::size_t slot = 0; slot < 11; ++slot) {
    const auto [a, b] = Constants(slot);
    SCOPED_TRACE(kGases[slot].name);
    for (double reduced : {0.3, 0.5, 0.7, 0.85, 0.95, 1.0, 1.05, 1.5, 3.0, 10.0})
      for (double P = 1e-3; P < 2e4; P *= 2.3)
        ExpectRootsGiveBackThePressure(a, b, reduced * kGases[slot].criticalT, P, 1e-9, true);
  }
}

}  // namespace

namespace {

// Cubics built from known roots, over scales from 1e-50 to 1e90 (much
// smaller roots make p q underflow, which CubicEquation reads as a
// degenerate cubic): one real
// root with a pair far from it or nearly meeting it (imaginary part down to
// 1e-6 of the real part), three real roots of similar size, and small roots
// beside one many orders of magnitude larger, as the volume cubic has them
// at low pressures.
struct KnownRoots {
  double real;       // a real root (column 0 when the other two are complex)
  double re, im;     // the pair re +- i im; when im = 0, a second real root re
  double third;      // when im = 0, the third real root
  double tolerance;  // relative to the root's own magnitude
};

TEST(CoreCubic, RootsOfCubicsBuiltFromKnownRootsAtEveryScale) {
  const KnownRoots cases[] = {
      {1, -0.5, 2, 0, 1e-13},      {-3, 0.25, 0.5, 0, 1e-13},  {-2, 1, 1e-2, 0, 1e-11},
      {-2, 1, 1e-4, 0, 1e-9},      {2, -1, 1e-6, 0, 1e-6},     {1e9, 2, 1, 0, 1e-12},
      {-1e-7, 3, 4, 0, 1e-12},     {1, 2, 0, 4, 1e-13},        {1e12, 1, 0, 3, 1e-12},
      {-5e8, -2, 0, 7, 1e-12},
  };
  for (const KnownRoots& k : cases)
    for (double scale : {1e-50, 3.1e-20, 1.0, 7.3e29, 1e90}) {
      SCOPED_TRACE(::testing::Message() << "roots " << k.real << ", " << k.re << " +- " << k.im << "i / " << k.third
                                        << " times " << scale);
      const double r = k.real * scale, re = k.re * scale, im = k.im * scale, r3 = k.third * scale;
      double a1, a2, a3;
      if (k.im != 0) {  // (x - r)(x^2 - 2 re x + re^2 + im^2)
        const double m2 = re * re + im * im;
        a1 = -(r + 2 * re);
        a2 = m2 + 2 * re * r;
        a3 = -r * m2;
      } else {  // (x - r)(x - re)(x - r3)
        a1 = -(r + re + r3);
        a2 = r * re + r * r3 + re * r3;
        a3 = -r * re * r3;
      }
      const RootTable t = CubicEquation(a1, a2, a3);
      ASSERT_TRUE(AllFinite(t));
      ExpectRootTableLayout(t);
      if (k.im != 0) {
        EXPECT_NEAR(t[0][0], r, k.tolerance * std::fabs(r));
        const double modulus = std::hypot(re, im);
        EXPECT_NEAR(t[0][1], re, k.tolerance * modulus);
        EXPECT_NEAR(std::fabs(t[1][1]), im, k.tolerance * modulus);
      } else {
        std::array<double, 3> want{r, re, r3};
        std::sort(want.begin(), want.end());
        const double got[3] = {t[0][1], t[0][0], t[0][2]};  // smallest, middle, largest
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(t[1][c], 0);
          EXPECT_NEAR(got[c], want[c], k.tolerance * std::fabs(want[c])) << "root " << c;
        }
      }
    }
}

}  // namespace
