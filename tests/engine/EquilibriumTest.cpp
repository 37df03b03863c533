// Liquid-vapour equilibria: bubble and dew points, the lever-rule split and
// their first approaches, checked against the physics they must satisfy.
//
// Every converged result is checked here without the engine: the test forms
// a and b of each phase from the critical constants (a_ij = sqrt(a_i a_j)),
// finds the phase's root of the cubic by its own Newton iteration, shows that
// it is the smallest (Phase X) or largest (Phase Y) real root, and compares
// the fugacities x_i phi_i P of the two phases in closed form.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Properties.h"
#include "engine/Secant.h"
#include "engine/Yield.h"
#include "tests/support/VdwClosedForms.h"

using namespace Globals;
using core_test::CoreState;
using core_test::kGases;

namespace {

constexpr double R = core_test::R;

// Components of the published fluid: a_i and b_i from the critical point.
struct Components {
  std::vector<double> a, b;
};

Components Published() {
  Components c;
  for (Integer i = 0; i <= number; ++i) {
    const auto& g = kGases.at(static_cast<std::size_t>(gas[static_cast<std::size_t>(i)]));
    c.a.push_back(core_test::CriticalA(g));
    c.b.push_back(core_test::CriticalB(g));
  }
  return c;
}

// One phase of composition x at T and P, on the root of its cubic near V0.
struct Phase {
  double V = 0;
  std::vector<double> lnPhi;
  bool smallestRoot = false, largestRoot = false;
};

Phase PhaseAt(const Components& c, const std::vector<double>& x, double T, double P, double V0) {
  const std::size_t m = c.a.size();
  double a = 0, b = 0;
  std::vector<double> dadn(m, 0.0);
  for (std::size_t i = 0; i < m; ++i) {
    b += x[i] * c.b[i];
    for (std::size_t j = 0; j < m; ++j) {
      const double aij = std::sqrt(c.a[i] * c.a[j]);
      a += x[i] * x[j] * aij;
      dadn[i] += 2 * x[j] * aij;
    }
  }
  const double RT = R * T;
  // P V^3 - (P b + RT) V^2 + a V - a b = 0
  const double c3 = P, c2 = -(P * b + RT), c1 = a, c0 = -a * b;
  double V = V0;
  for (int k = 0; k < 100; ++k) {
    const double g = ((c3 * V + c2) * V + c1) * V + c0;
    const double slope = (3 * c3 * V + 2 * c2) * V + c1;
    const double next = V - g / slope;
    if (next == V) break;
    V = next;
  }
  Phase ph;
  ph.V = V;
  // The other two roots: the quadratic left after dividing out (V - root).
  const double q1 = c2 + V * c3, q0 = c1 + V * q1;
  const double disc = q1 * q1 - 4 * c3 * q0;
  if (disc < 0) {
    ph.smallestRoot = ph.largestRoot = true;
  } else {
    const double lo = (-q1 - std::sqrt(disc)) / (2 * c3), hi = (-q1 + std::sqrt(disc)) / (2 * c3);
    ph.smallestRoot = V <= lo * (1 + 1e-12);
    ph.largestRoot = V >= hi * (1 - 1e-12);
  }
  for (std::size_t i = 0; i < m; ++i)
    ph.lnPhi.push_back(c.b[i] / (V - b) - dadn[i] / (RT * V) - std::log((V - b) / V) - std::log(P * V / RT));
  return ph;
}

bool Finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

void ExpectAllFinite(const EquilibriumResult& r) {
  for (double v : {r.T, r.P, r.VX, r.VY, r.densityX, r.densityY, r.beta, r.F}) EXPECT_TRUE(std::isfinite(v));
  for (const auto* v : {&r.x, &r.y, &r.phiX, &r.phiY, &r.fugacityX, &r.fugacityY, &r.K}) EXPECT_TRUE(Finite(*v));
}

// A converged result is an equilibrium: Phase X on the smallest and Phase Y
// on the largest root of its own cubic, distinct, with equal fugacities of
// every component; and the reported values are those fugacities.
void ExpectEquilibrium(const EquilibriumResult& r, double tolerance = 1e-9) {
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  ExpectAllFinite(r);
  const Components c = Published();
  const Phase X = PhaseAt(c, r.x, r.T, r.P, r.VX);
  const Phase Y = PhaseAt(c, r.y, r.T, r.P, r.VY);
  EXPECT_TRUE(X.smallestRoot);
  EXPECT_TRUE(Y.largestRoot);
  EXPECT_NEAR(X.V, r.VX, 1e-8 * r.VX);
  EXPECT_NEAR(Y.V, r.VY, 1e-8 * r.VY);
  EXPECT_GT(std::fabs(X.V - Y.V), 1e-3 * Y.V);
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < c.a.size(); ++i) {
    const double fX = r.x[i] * std::exp(X.lnPhi[i]) * r.P;
    const double fY = r.y[i] * std::exp(Y.lnPhi[i]) * r.P;
    EXPECT_NEAR(fX, fY, tolerance * fX) << "component " << i;
    EXPECT_NEAR(r.fugacityX[i], fX, tolerance * fX) << "component " << i;
    EXPECT_NEAR(r.fugacityY[i], fY, tolerance * fY) << "component " << i;
    sx += r.x[i];
    sy += r.y[i];
  }
  EXPECT_NEAR(sx, 1, 1e-14);
  EXPECT_NEAR(sy, 1, 1e-14);
}

// Wilson's K of component i in closed form.
double WilsonK(Integer i, double T, double P) {
  const auto& g = kGases.at(static_cast<std::size_t>(gas[static_cast<std::size_t>(i)]));
  return g.criticalP / P * std::exp(5.373 * (1 + g.acentric) * (1 - g.criticalT / T));
}

HomogenizationInput BubbleDew(HomogenizationMode mode, Sought sought, double given, double estimate) {
  const FirstApproach fa = HomogenizationFirstApproach(number, core_test::Fractions(), mode, sought, given);
  return {number, core_test::Fractions(), fa.x, fa.y, mode, sought, given, estimate > 0 ? estimate : fa.P};
}

class Equilibrium : public CoreState {};

// ---- Pure carbon dioxide -------------------------------------------------------

TEST_F(Equilibrium, PureCarbonDioxideBubblePointIsTheSaturationOfEqualFugacities) {
  core_test::PublishParts({{1, 1.0}});
  for (HomogenizationMode mode : {HomogenizationMode::BubblePoint, HomogenizationMode::DewPoint}) {
    const EquilibriumResult r = HomogenizationCalculation(BubbleDew(mode, Sought::Pressure, 270, 0));
    ExpectEquilibrium(r);
    EXPECT_EQ(r.stop, EquilibriumStop::Converged);
    EXPECT_GE(r.passes, 1);
    EXPECT_EQ(r.T, 270);
    EXPECT_NEAR(r.P, 4.50127, 5e-6);
    EXPECT_NEAR(r.VX, 75.7482, 5e-5);
    EXPECT_NEAR(r.VY, 324.018, 5e-4);
    // both roots lie on the same isotherm at P, and the pure-gas coefficient
    // exp(b/(V-b) - 2a/(RTV) - ln((V-b)/V) - ln(PV/RT)) is equal on both
    const double a = core_test::CriticalA(kGases[1]), b = core_test::CriticalB(kGases[1]), RT = R * 270;
    auto lnPhi = [&](double V) {
      return b / (V - b) - 2 * a / (RT * V) - std::log((V - b) / V) - std::log(r.P * V / RT);
    };
    for (double V : {r.VX, r.VY}) EXPECT_NEAR(RT / (V - b) - a / (V * V), r.P, 1e-10 * r.P);
    EXPECT_NEAR(lnPhi(r.VX), lnPhi(r.VY), 1e-9);
    EXPECT_NEAR(std::exp(lnPhi(r.VX)), r.phiX[0], 1e-9);
    EXPECT_EQ(r.x, std::vector<double>{1.0});
    EXPECT_EQ(r.y, std::vector<double>{1.0});
    EXPECT_NEAR(r.K[0], 1, 1e-9);
    EXPECT_NEAR(r.densityX, kGases[1].molarMass / r.VX, 1e-12);
    EXPECT_NEAR(r.densityY, kGases[1].molarMass / r.VY, 1e-12);
  }
}

// With the estimate edited to 5 or 10 MPa the first points lie in the
// one-root region above the saturation pressure, where both phases take the
// single root, K is 1 and the residual is exactly 0. Such a pass is no
// convergence: the run comes back toward the estimate, looks beyond it and
// finds the saturation from below.
TEST_F(Equilibrium, PureFluidStartedOnOneRootFindsItsSaturation) {
  core_test::PublishParts({{1, 1.0}});
  const EquilibriumResult fromFirst =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 270, 0));
  ExpectEquilibrium(fromFirst);
  for (double estimate : {5.0, 10.0}) {
    SCOPED_TRACE(estimate);
    const EquilibriumResult r =
        HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 270, estimate));
    ExpectEquilibrium(r);
    EXPECT_NEAR(r.P, fromFirst.P, 1e-9 * fromFirst.P);
    EXPECT_NEAR(r.P, 4.50127, 5e-6);
  }
}

TEST_F(Equilibrium, TemperatureAtAGivenPressureLiesOnTheSameSaturationCurve) {
  core_test::PublishParts({{1, 1.0}});
  const EquilibriumResult atT =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 270, 0));
  ASSERT_EQ(atT.verdict, EquilibriumVerdict::Solution);
  for (HomogenizationMode mode : {HomogenizationMode::BubblePoint, HomogenizationMode::DewPoint}) {
    const EquilibriumResult r = HomogenizationCalculation(BubbleDew(mode, Sought::Temperature, atT.P, 280));
    ExpectEquilibrium(r);
    EXPECT_EQ(r.P, atT.P);
    EXPECT_NEAR(r.T, 270, 1e-7);
    EXPECT_NEAR(r.Iterate(Sought::Temperature), 270, 1e-7);
  }
  // The first approach's 298.15 K lies above this isobar's one-root limit
  // (pass 0 at 293.15 K has a single root): the run looks below it.
  const EquilibriumResult fromFirst =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Temperature, atT.P, 298.15));
  ExpectEquilibrium(fromFirst);
  EXPECT_NEAR(fromFirst.T, 270, 1e-7);
}

// ---- Mixtures ------------------------------------------------------------------

TEST_F(Equilibrium, WaterCarbonDioxideBubblePoint) {
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const EquilibriumResult r =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 273.16, 0));
  ExpectEquilibrium(r);
  EXPECT_NEAR(r.P, 3.19164, 5e-6);
  EXPECT_NEAR(r.y[0], 0.065512, 5e-7);
  EXPECT_NEAR(r.y[1], 0.93449, 5e-6);
  EXPECT_EQ(r.x, (std::vector<double>{0.5, 0.5}));  // the liquid keeps the bulk
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(r.K[i], r.y[i] / r.x[i], 1e-9);

  // the same point, sought as a temperature at that pressure
  const EquilibriumResult t =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Temperature, r.P, 280));
  ExpectEquilibrium(t);
  EXPECT_NEAR(t.T, 273.16, 1e-7);
  EXPECT_NEAR(t.y[0], r.y[0], 1e-9);
}

struct ConvergedCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  HomogenizationMode mode;
  Sought sought;
  double given, estimate;  // estimate 0: the first approach's
};

void PrintTo(const ConvergedCase& c, std::ostream* os) { *os << c.name; }

class EquilibriumMixtures : public CoreState, public ::testing::WithParamInterface<ConvergedCase> {};

TEST_P(EquilibriumMixtures, ConvergedPointsHaveEqualFugacities) {
  const ConvergedCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const EquilibriumResult r = HomogenizationCalculation(BubbleDew(c.mode, c.sought, c.given, c.estimate));
  ExpectEquilibrium(r);
  const std::vector<double> z = core_test::Fractions();
  // the phase that homogenizes keeps the bulk composition
  const std::vector<double>& kept = c.mode == HomogenizationMode::BubblePoint ? r.x : r.y;
  for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(kept[i], z[i], 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquilibriumMixtures,
    ::testing::Values(
        ConvergedCase{
            "H2O_CO2_dew_273K", {{0, 0.5}, {1, 0.5}}, HomogenizationMode::DewPoint, Sought::Pressure, 273.16, 0},
        ConvergedCase{"CO2_N2_CH4_C2H6_bubble_240K",
                      {{1, 0.7}, {2, 0.05}, {9, 0.15}, {10, 0.1}},
                      HomogenizationMode::BubblePoint,
                      Sought::Pressure,
                      240,
                      0},
        ConvergedCase{"CO2_N2_CH4_C2H6_dew_200K",
                      {{1, 0.4}, {2, 0.1}, {9, 0.4}, {10, 0.1}},
                      HomogenizationMode::DewPoint,
                      Sought::Pressure,
                      200,
                      0},
        ConvergedCase{"CO2_N2_H2S_CH4_bubble_at_3.5MPa",
                      {{1, 0.8}, {2, 0.05}, {3, 0.1}, {9, 0.05}},
                      HomogenizationMode::BubblePoint,
                      Sought::Temperature,
                      3.5,
                      230},
        ConvergedCase{
            "CO2_C2H6_dew_at_2MPa", {{1, 0.9}, {10, 0.1}}, HomogenizationMode::DewPoint, Sought::Temperature, 2, 240}));

// ---- Lever-rule split ----------------------------------------------------------

TEST_F(Equilibrium, PureCarbonDioxideSplitByTheLeverRule) {
  core_test::PublishParts({{1, 1.0}});
  const FirstApproach fa = LiquidVapourFirstApproach(0, {1.0}, 270);
  ASSERT_TRUE(fa.usable);
  const EquilibriumResult r = LiquidVapourCalculation({0, {1.0}, fa.K, 270, 200, fa.P, kFirstApproachFraction});
  ExpectEquilibrium(r);
  EXPECT_NEAR(r.P, 4.50127, 5e-6);
  EXPECT_NEAR(r.F, 0.810807, 5e-7);
  // F is the vapour's share of the bulk volume: Vb F = beta VY, and the
  // volume balance Vb = (1 - beta) VX + beta VY
  EXPECT_NEAR(200 * r.F, r.beta * r.VY, 1e-9);
  EXPECT_NEAR((1 - r.beta) * r.VX + r.beta * r.VY, 200, 1e-9);
}

struct SplitCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  double T, Vb;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class EquilibriumSplits : public CoreState, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(EquilibriumSplits, MassAndVolumeBalance) {
  const SplitCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const FirstApproach fa = LiquidVapourFirstApproach(number, z, c.T);
  ASSERT_TRUE(fa.usable);
  const EquilibriumResult r = LiquidVapourCalculation({number, z, fa.K, c.T, c.Vb, fa.P, kFirstApproachFraction});
  ExpectEquilibrium(r);
  EXPECT_GT(r.beta, 0);
  EXPECT_LT(r.beta, 1);
  for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR((1 - r.beta) * r.x[i] + r.beta * r.y[i], z[i], 1e-8);
  // the volumes of the final compositions, found by the test itself
  const Components comp = Published();
  const double VX = PhaseAt(comp, r.x, r.T, r.P, r.VX).V, VY = PhaseAt(comp, r.y, r.T, r.P, r.VY).V;
  EXPECT_NEAR((1 - r.beta) * VX + r.beta * VY, c.Vb, 1e-8 * c.Vb);
  EXPECT_NEAR(r.F, r.beta * VY / c.Vb, 1e-8);
  double massX = 0, massY = 0, massBulk = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const double M = kGases.at(static_cast<std::size_t>(gas[i])).molarMass;
    massX += r.x[i] * M;
    massY += r.y[i] * M;
    massBulk += z[i] * M;
  }
  EXPECT_NEAR(r.densityX, massX / r.VX, 1e-12);
  EXPECT_NEAR(r.densityY, massY / r.VY, 1e-12);
  // the bulk density is the volume-weighted mean of the phase densities
  EXPECT_NEAR((1 - r.F) * r.densityX + r.F * r.densityY, massBulk / c.Vb, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquilibriumSplits,
    ::testing::Values(SplitCase{"H2O_CO2_273K_100", {{0, 0.5}, {1, 0.5}}, 273.16, 100},
                      SplitCase{"CO2_N2_CH4_C2H6_240K_100", {{1, 0.7}, {2, 0.05}, {9, 0.15}, {10, 0.1}}, 240, 100},
                      SplitCase{"H2O_CO2_N2_CH4_300K_200", {{0, 0.85}, {1, 0.1}, {2, 0.03}, {9, 0.02}}, 300, 200}));

// A bulk volume outside (VX, VY] at the saturation pressure is no split.
TEST_F(Equilibrium, SplitOutsideTheTwoPhaseFieldGetsTheFractionVerdict) {
  core_test::PublishParts({{1, 1.0}});
  for (double Vb : {50.0, 330.0, 1000.0}) {
    const FirstApproach fa = LiquidVapourFirstApproach(0, {1.0}, 270);
    const EquilibriumResult r = LiquidVapourCalculation({0, {1.0}, fa.K, 270, Vb, fa.P, 0.5});
    EXPECT_EQ(r.stop, EquilibriumStop::Converged) << Vb;
    EXPECT_NEAR(r.P, 4.50127, 5e-6) << Vb;
    EXPECT_TRUE(r.F <= 0 || r.F > 1) << Vb;
    EXPECT_EQ(r.verdict, EquilibriumVerdict::FractionOutOfRange) << Vb;
    ExpectAllFinite(r);
  }
}

// The split's balances: each component's moles and the bulk volume shared
// between the phases with the split fraction shown, F its volume share.
void ExpectSplitBalances(const EquilibriumResult& r, double Vb) {
  const std::vector<double> z = core_test::Fractions();
  for (std::size_t i = 0; i < z.size(); ++i)
    EXPECT_NEAR((1 - r.beta) * r.x[i] + r.beta * r.y[i], z[i], 1e-9 * z[i]) << "component " << i;
  EXPECT_NEAR((1 - r.beta) * r.VX + r.beta * r.VY, Vb, 1e-9 * Vb);
  EXPECT_NEAR(r.F, r.beta * r.VY / Vb, 1e-12);
}

// At 270 K the saturated liquid of CO2 (75.7482 cm3/mol) is larger than a
// bulk of 50 cm3/mol: the bulk is one stable (compressed) liquid, no split of
// it exists.
TEST_F(Equilibrium, PureSplitOfABulkDenserThanItsLiquidIsOutOfRange) {
  core_test::PublishParts({{1, 1.0}});
  const EquilibriumResult r = LiquidVapourCalculation({0, {1.0}, WilsonDistribution(0, 270, 5), 270, 50, 5, 0.5});
  EXPECT_EQ(r.verdict, EquilibriumVerdict::FractionOutOfRange);
  EXPECT_FALSE(r.F > 0 && r.F <= 1);
  ExpectAllFinite(r);
}

// With K = 1 the starting split has the residual 0, so the first secant step
// is 0: the first pass evaluates 0.99 P0, where one root (6 MPa) or the
// wrong pair (4 MPa) gives no two phases or no step; the run looks around
// it and finds the saturation, which splits a bulk of 200 cm3/mol.
TEST_F(Equilibrium, SplitStartedWithoutDistributionFindsTheSaturation) {
  core_test::PublishParts({{1, 1.0}});
  for (double P0 : {4.0, 6.0}) {
    SCOPED_TRACE(P0);
    const EquilibriumResult r = LiquidVapourCalculation({0, {1.0}, {1.0}, 270, 200, P0, 0.5});
    ExpectEquilibrium(r);
    ExpectSplitBalances(r, 200);
    EXPECT_NEAR(r.P, 4.50127, 5e-6);
  }
}

// ---- What a user meets at the edges ----------------------------------------------

// Runs that today's iteration calls converged, with the verdict a user must
// see. Expected numbers come from the test's own roots, never the routine.
struct EdgeCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  bool split;                    // liquid-vapour split, else homogenization
  HomogenizationMode mode;       // homogenization only
  Sought sought;                 // homogenization only
  double given, estimate;        // homogenization: T or P given, estimate (0: the first approach's)
  double T, Vb;                  // split only (first approach at T)
  EquilibriumVerdict verdict;
  bool phasesAsBulk = false;     // homogenization: both phases start as the bulk, not the first approach's
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EquilibriumEdges : public CoreState, public ::testing::WithParamInterface<EdgeCase> {};

EquilibriumResult RunEdge(const EdgeCase& c) {
  const std::vector<double> z = core_test::Fractions();
  if (c.split) {
    const FirstApproach fa = LiquidVapourFirstApproach(number, z, c.T);
    EXPECT_TRUE(fa.usable);
    return LiquidVapourCalculation({number, z, fa.K, c.T, c.Vb, fa.P, kFirstApproachFraction});
  }
  HomogenizationInput in = BubbleDew(c.mode, c.sought, c.given, c.estimate);
  if (c.phasesAsBulk) in.x = in.y = z;
  return HomogenizationCalculation(in);
}

TEST_P(EquilibriumEdges, Verdict) {
  const EdgeCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const EquilibriumResult r = RunEdge(c);
  EXPECT_EQ(r.verdict, c.verdict);
  ExpectAllFinite(r);
  if (r.verdict == EquilibriumVerdict::Solution) {
    ExpectEquilibrium(r);
    if (c.split) ExpectSplitBalances(r, c.Vb);
  }
  // A trivial solution: the run as specified converged onto one state.
  if (r.verdict == EquilibriumVerdict::TrivialSolution) {
    EXPECT_EQ(r.stop, EquilibriumStop::Converged);
    EXPECT_TRUE(OneState(r.VX, r.VY));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquilibriumEdges,
    ::testing::Values(
        // Above the mixture's critical temperature the bulk is one stable
        // phase at any volume: no split exists there.
        EdgeCase{"CO2_CH4_300K_200_one_phase", {{1, 0.5}, {9, 0.5}}, true, {}, {}, 0, 0, 300, 200,
                 EquilibriumVerdict::FractionOutOfRange},
        // Water-rich at 450 K: the first approach's pressure has no two
        // phases, the search around it finds the split.
        EdgeCase{"H2O_CO2_N2_CH4_450K_131.4_splits", {{0, 0.7}, {1, 0.15}, {2, 0.05}, {9, 0.1}}, true, {}, {}, 0,
                 0, 450, 131.4, EquilibriumVerdict::Solution},
        // The lever overflows: no split, whatever fraction its guard kept. The
        // bulk's pressure, 5.5e-303 MPa, puts its cubic beyond a double: the
        // tangent-plane test cannot hold it stable, so no verdict on the
        // fraction either.
        EdgeCase{"CO2_CH4_200K_lever_overflows", {{1, 0.5}, {9, 0.5}}, true, {}, {}, 0, 0, 200, 3e305,
                 EquilibriumVerdict::NoSolution},
        // A trace component is always within 1e-5 in both phases: the
        // bubble point stands.
        EdgeCase{"CO2_N2trace_CH4_bubble_220K", {{1, 0.4999995}, {2, 0.000001}, {9, 0.4999995}}, false,
                 HomogenizationMode::BubblePoint, Sought::Pressure, 220, 4.4, 0, 0, EquilibriumVerdict::Solution},
        EdgeCase{"CO2_N2trace_CH4_dew_220K", {{1, 0.4999995}, {2, 0.000001}, {9, 0.4999995}}, false,
                 HomogenizationMode::DewPoint, Sought::Pressure, 220, 0, 0, 0, EquilibriumVerdict::Solution},
        // CO2 with a trace of CH4 boils and splits as CO2 does.
        EdgeCase{"CO2_CH4trace1e-9_bubble_200K", {{1, 1 - 1e-9}, {9, 1e-9}}, false, HomogenizationMode::BubblePoint,
                 Sought::Pressure, 200, 0, 0, 0, EquilibriumVerdict::Solution},
        EdgeCase{"CO2_CH4trace1e-6_dew_253K", {{1, 1 - 1e-6}, {9, 1e-6}}, false, HomogenizationMode::DewPoint,
                 Sought::Pressure, 253.15, 0, 0, 0, EquilibriumVerdict::Solution},
        EdgeCase{"CO2_CH4trace1e-6_split_270K_200", {{1, 1 - 1e-6}, {9, 1e-6}}, true, {}, {}, 0, 0, 270, 200,
                 EquilibriumVerdict::Solution},
        // Traces below 1e-5 whose phases differ by less than 1e-5 in every
        // component, while the main gas is below 1 - 1e-5 in one phase: two
        // roots and equal fugacities make the split.
        EdgeCase{"CO2_N2trace6e-6_split_270K_150", {{1, 1 - 6e-6}, {2, 6e-6}}, true, {}, {}, 0, 0, 270, 150,
                 EquilibriumVerdict::Solution},
        EdgeCase{"CO2_CH4trace9e-6_split_270K_150", {{1, 1 - 9e-6}, {9, 9e-6}}, true, {}, {}, 0, 0, 270, 150,
                 EquilibriumVerdict::Solution},
        // Both phases start as the bulk where the cubic has a single root:
        // CO2 with traces boils below that pressure, which the run finds;
        // the CO2/CH4 mixture at 300 K has no dew point anywhere near.
        EdgeCase{"CO2_traces_bulk_phases_10MPa", {{1, 0.999996}, {3, 1e-6}, {4, 1e-6}, {7, 1e-6}, {8, 1e-6}}, false,
                 HomogenizationMode::BubblePoint, Sought::Pressure, 240.42, 10, 0, 0, EquilibriumVerdict::Solution,
                 true},
        EdgeCase{"CO2_CH4_bulk_phases_300K", {{1, 0.5}, {9, 0.5}}, false, HomogenizationMode::DewPoint,
                 Sought::Pressure, 300, 8, 0, 0, EquilibriumVerdict::TrivialSolution, true},
        // The liquid's coefficient beyond the cut-off of the reported ones:
        // no equal fugacities reached (see ArgonAt1point2KIsFarFromEquilibrium).
        EdgeCase{"Ar_bubble_1.2K", {{8, 1.0}}, false, HomogenizationMode::BubblePoint, Sought::Pressure, 1.2, 0, 0,
                 0, EquilibriumVerdict::NoSolution},
        // The divisor (K - 1) + 1 of the dew point rounds to 0 for water:
        // Phase Y is no longer the bulk.
        EdgeCase{"H2O_H2_dew_10K", {{0, 0.5}, {5, 0.5}}, false, HomogenizationMode::DewPoint, Sought::Pressure, 10,
                 0, 0, 0, EquilibriumVerdict::NoSolution},
        // A pressure at which the cubic has no solution.
        EdgeCase{"CO2_CH4_at_1e308MPa", {{1, 0.5}, {9, 0.5}}, false, HomogenizationMode::BubblePoint,
                 Sought::Temperature, 1e308, 298.15, 0, 0, EquilibriumVerdict::NoSolution}));

// Argon at 1.2 K from the First Approach's 1e-6 MPa: its liquid's
// coefficient lies beyond exp(-227), which Fugacity_Coefficients reports as
// 1, so the passes see K = 1 and converge at once. The test's own roots at
// the pressure reached show how far the phases are from equal fugacities;
// the runs made again with the coefficient taken from its logarithm find no
// solution either, and nothing is shown.
TEST_F(Equilibrium, ArgonAt1point2KIsFarFromEquilibrium) {
  core_test::PublishParts({{8, 1.0}});
  const EquilibriumResult r =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 1.2, 0));
  ASSERT_EQ(r.stop, EquilibriumStop::Converged);
  const Components c = Published();
  const Phase X = PhaseAt(c, {1.0}, 1.2, r.P, r.VX), Y = PhaseAt(c, {1.0}, 1.2, r.P, r.VY);
  EXPECT_GT(std::fabs(X.lnPhi[0]), 227);
  EXPECT_GT(std::fabs(X.lnPhi[0] - Y.lnPhi[0]), 300);
  EXPECT_EQ(r.verdict, EquilibriumVerdict::NoSolution);
}

// The trace bubble point in numbers: about 4.42231 MPa, where the test's own
// roots give equal fugacities of all three gases.
TEST_F(Equilibrium, TraceComponentBubblePointIsShownAsASolution) {
  core_test::PublishParts({{1, 0.4999995}, {2, 0.000001}, {9, 0.4999995}});
  const EquilibriumResult r =
      HomogenizationCalculation(BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 220, 4.4));
  ExpectEquilibrium(r);
  EXPECT_NEAR(r.P, 4.42231, 5e-6);
  EXPECT_LT(std::fabs(r.x[1] - r.y[1]), 1e-5) << "the trace is within 1e-5 in both phases";
}

// ---- Nearly pure fluids -----------------------------------------------------------

// A gas with traces boils on two roots like the pure gas, and its phases lie
// within 1e-5 of each other in every fraction. Each bubble or dew point from
// the first approach is a solution at the pressure of the test's own
// equal-fugacity solve (vdw_closed_form::SaturationAt, from a start of its
// own), with the incipient phase of that solve.
struct NearlyPureCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;
  HomogenizationMode mode;
  double T;       // K
  double start;   // MPa, where the test's own solve starts
  double worked;  // MPa, a worked value to 7 digits (0: none)
  bool alike;     // every fraction within 1e-5 between the phases
};

void PrintTo(const NearlyPureCase& c, std::ostream* os) { *os << c.name; }

class NearlyPureFluids : public CoreState, public ::testing::WithParamInterface<NearlyPureCase> {};

TEST_P(NearlyPureFluids, BoilOnTwoRootsAtTheirOwnSaturation) {
  const NearlyPureCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const bool bubble = c.mode == HomogenizationMode::BubblePoint;
  const vdw_closed_form::Saturation own =
      vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), c.T, bubble, c.start);
  const EquilibriumResult r = HomogenizationCalculation(BubbleDew(c.mode, Sought::Pressure, c.T, 0));
  ExpectEquilibrium(r);
  EXPECT_NEAR(r.P, own.P, 1e-9 * own.P);
  if (c.worked > 0) {
    EXPECT_NEAR(r.P, c.worked, 5e-7);
  }
  EXPECT_NEAR(r.VX, own.VX, 1e-7 * own.VX);
  EXPECT_NEAR(r.VY, own.VY, 1e-7 * own.VY);
  ASSERT_EQ(r.x.size(), own.x.size());
  for (std::size_t i = 0; i < own.x.size(); ++i) {
    EXPECT_NEAR(r.x[i], own.x[i], 1e-9 * own.x[i] + 1e-15) << "x of component " << i;
    EXPECT_NEAR(r.y[i], own.y[i], 1e-9 * own.y[i] + 1e-15) << "y of component " << i;
    // what made such runs look like one fluid
    if (c.alike) {
      EXPECT_LT(std::fabs(r.x[i] - r.y[i]), 1e-5) << "component " << i;
    }
  }
}

// CO2 with ten traces of 1e-6: every other gas of the table.
const std::vector<std::pair<int, double>> kTenTraces{{0, 1e-6}, {1, 0.99999}, {2, 1e-6}, {3, 1e-6},
                                                     {4, 1e-6}, {5, 1e-6},    {6, 1e-6}, {7, 1e-6},
                                                     {8, 1e-6}, {9, 1e-6},    {10, 1e-6}};

INSTANTIATE_TEST_SUITE_P(
    Cases, NearlyPureFluids,
    ::testing::Values(
        // CO2 0.999996 with H2S, NH3, CO and Ar at 1e-6: 2.675917 MPa, the
        // vapour's CO2 at 0.9999893.
        NearlyPureCase{"CO2_four_traces_bubble_240.42K",
                       {{1, 0.999996}, {3, 1e-6}, {4, 1e-6}, {7, 1e-6}, {8, 1e-6}},
                       HomogenizationMode::BubblePoint, 240.42, 2.5, 2.675917, true},
        // its vapour holds H2 and N2 at about 3e-5 and 2e-5
        NearlyPureCase{"CO2_ten_traces_bubble_240.42K", kTenTraces, HomogenizationMode::BubblePoint, 240.42, 2.5, 0,
                       false},
        NearlyPureCase{"CO2_ten_traces_dew_240.42K", kTenTraces, HomogenizationMode::DewPoint, 240.42, 2.5, 0, true},
        NearlyPureCase{"CO2_ten_traces_dew_270K", kTenTraces, HomogenizationMode::DewPoint, 270, 4.3, 0, true},
        // one trace between 1e-5 and 1e-4
        NearlyPureCase{"CO2_H2S2e-5_bubble_240.42K", {{1, 1 - 2e-5}, {3, 2e-5}}, HomogenizationMode::BubblePoint,
                       240.42, 2.5, 0, true},
        NearlyPureCase{"CO2_C2H6_4e-5_bubble_240.42K", {{1, 1 - 4e-5}, {10, 4e-5}}, HomogenizationMode::BubblePoint,
                       240.42, 2.5, 0, true},
        NearlyPureCase{"CO2_CH4_1.2e-5_dew_240.42K", {{1, 1 - 1.2e-5}, {9, 1.2e-5}}, HomogenizationMode::DewPoint,
                       240.42, 2.5, 0, true}));

// ---- Input and arithmetic guards ----------------------------------------------

TEST_F(Equilibrium, RejectedInputsRunNoPass) {
  core_test::PublishParts({{1, 1.0}});
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  int passes = 0;
  SetYieldHook([&] { ++passes; });
  for (auto [given, estimate] :
       {std::pair{0.0, 4.0}, {270.0, 0.0}, {-1.0, 4.0}, {270.0, -4.0}, {nan, 4.0}, {270.0, nan}, {270.0, inf}}) {
    for (Sought s : {Sought::Pressure, Sought::Temperature}) {
      const EquilibriumResult r =
          HomogenizationCalculation({0, {1.0}, {1.0}, {1.0}, HomogenizationMode::BubblePoint, s, given, estimate});
      EXPECT_EQ(r.verdict, EquilibriumVerdict::InputError);
      EXPECT_EQ(r.stop, EquilibriumStop::NotStarted);
    }
  }
  struct Split {
    double T, Vb, P0, F;
  };
  for (const Split& s : {Split{0, 200, 4, 0.5}, Split{270, 0, 4, 0.5}, Split{270, 200, 0, 0.5}, Split{270, 200, 4, 0},
                         Split{270, 200, 4, 1}, Split{270, 200, 4, -0.5}, Split{270, 200, 4, nan},
                         Split{nan, 200, 4, 0.5}, Split{270, inf, 4, 0.5}}) {
    const EquilibriumResult r = LiquidVapourCalculation({0, {1.0}, {2.0}, s.T, s.Vb, s.P0, s.F});
    EXPECT_EQ(r.verdict, EquilibriumVerdict::InputError) << s.T << " " << s.Vb << " " << s.P0 << " " << s.F;
  }
  EXPECT_EQ(passes, 0);  // nothing iterated
  EXPECT_NE(LiquidVapourCalculation({0, {1.0}, {2.0}, 270, 200, 4, 0.999}).verdict, EquilibriumVerdict::InputError);
}

TEST_F(Equilibrium, LeverRule) {
  // (Vb - VX) / (VY - VX) of the bulk's moles and Vb F = beta VY of its volume
  const LeverSplit inside = LeverRule(200, 80, 320, 0.3, 0.1);
  EXPECT_NEAR(inside.beta, 0.5, 1e-15);
  EXPECT_NEAR(inside.F, 0.8, 1e-15);
  // beyond the vapour: beta above 1 is pulled halfway back to the previous one
  const LeverSplit above = LeverRule(400, 80, 320, 0.6, 0.1);
  EXPECT_EQ(above.beta, 0.8);
  EXPECT_NEAR(above.F, 320 * 320.0 / (400 * 240), 1e-15);
  // below the liquid: half the previous split
  EXPECT_EQ(LeverRule(50, 80, 320, 0.6, 0.1).beta, 0.3);
  // one root: an even split, F kept
  const LeverSplit same = LeverRule(200, 150, 150, 0.6, 0.37);
  EXPECT_EQ(same.beta, 0.5);
  EXPECT_EQ(same.F, 0.37);
  // a phase without a root (volume 0) or a bulk without volume: nothing to
  // divide by, the previous split stays
  for (const LeverSplit& kept : {LeverRule(200, 80, 0, 0.6, 0.37), LeverRule(0, 80, 320, 0.6, 0.37)}) {
    EXPECT_EQ(kept.beta, 0.6);
    EXPECT_EQ(kept.F, 0.37);
    EXPECT_FALSE(kept.finite);
  }
  // a bulk volume whose products overflow: no lever, whatever is kept
  const LeverSplit overflow = LeverRule(3e305, 61, 679, 1, 0.5);
  EXPECT_FALSE(overflow.finite);
  EXPECT_EQ(overflow.F, 0.5);
  EXPECT_TRUE(inside.finite);
  EXPECT_TRUE(above.finite);
  EXPECT_TRUE(same.finite);
}

// The check measures what it says, against the test's own roots: the gap of
// ln(x phi) between the phases, the sums, the balances.
TEST_F(Equilibrium, CheckMeasuresTheEquilibriumFromFreshRoots) {
  core_test::PublishParts({{1, 1.0}});
  const Components c = Published();
  // Pure CO2 at 270 K and 4 MPa: three roots, but not the saturation.
  const double T = 270, P = 4;
  const EquilibriumCheck off = CheckEquilibrium(0, {1.0}, T, P, {1.0}, {1.0}, 0, 0);
  const Phase X = PhaseAt(c, {1.0}, T, P, 60), Y = PhaseAt(c, {1.0}, T, P, 500);
  ASSERT_TRUE(X.smallestRoot && Y.largestRoot);
  EXPECT_TRUE(off.evaluable && off.computable);
  EXPECT_NEAR(off.VX, X.V, 1e-9 * X.V);
  EXPECT_NEAR(off.VY, Y.V, 1e-9 * Y.V);
  EXPECT_NEAR(off.fugacityGap, std::fabs(X.lnPhi[0] - Y.lnPhi[0]), 1e-12);
  EXPECT_GT(off.fugacityGap, 1e-3);
  EXPECT_FALSE(off.Passed());

  // Above the one-root pressure both phases are one root.
  const EquilibriumCheck one = CheckEquilibrium(0, {1.0}, T, 6, {1.0}, {1.0}, 0, 0);
  EXPECT_TRUE(one.evaluable);
  EXPECT_EQ(one.VX, one.VY);
  EXPECT_EQ(one.fugacityGap, 0);

  // A split of water and CO2: the measures in closed form.
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const Components w = Published();
  const std::vector<double> z{0.5, 0.5}, x{0.9, 0.1}, y{0.2, 0.8};
  const double beta = 4.0 / 7, Vb = 300;  // (1 - beta) x + beta y = z for both
  const EquilibriumCheck split = CheckEquilibrium(1, z, 300, 1, x, y, beta, Vb);
  const Phase sx = PhaseAt(w, x, 300, 1, 20), sy = PhaseAt(w, y, 300, 1, 3000);
  ASSERT_TRUE(sx.smallestRoot && sy.largestRoot);
  double gap = 0;
  for (std::size_t i = 0; i < 2; ++i)
    gap = std::max(gap, std::fabs(std::log(x[i]) + sx.lnPhi[i] - std::log(y[i]) - sy.lnPhi[i]));
  EXPECT_NEAR(split.fugacityGap, gap, 1e-9 * gap);
  EXPECT_LT(split.massGap, 1e-15);
  EXPECT_LT(split.sumGap, 1e-15);
  EXPECT_NEAR(split.volumeGap, std::fabs((1 - beta) * sx.V + beta * sy.V - Vb) / Vb, 1e-9);
  // the dew-point balance: Phase Y is the bulk
  const EquilibriumCheck dew = CheckEquilibrium(1, z, 300, 1, x, y, 1, 0);
  EXPECT_NEAR(dew.massGap, 0.3 / 0.5, 1e-15);  // |y_1 - z_1| / z_1 = |0.8 - 0.5| / 0.5
  EXPECT_EQ(dew.volumeGap, 0);
  // compositions that do not sum to 1
  EXPECT_NEAR(CheckEquilibrium(1, z, 300, 1, {0.9, 0.11}, y, 0, 0).sumGap, 0.01, 1e-15);
  // a component of the bulk missing from a phase has no fugacity to match
  EXPECT_FALSE(CheckEquilibrium(1, z, 300, 1, {1.0, 0.0}, y, 0, 0).Passed());

  // Where the cubic has no solution or no root above b: not evaluable.
  for (double badP : {1e308, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(CheckEquilibrium(1, z, 300, badP, x, y, 0, 0).evaluable) << badP;
}


// Where one phase's fresh root lies above its b and the other's has rounded
// onto it (pressures near 1e18 MPa leave V - b below half an ulp of b), the
// check has nothing to compare: not evaluable, no gap measured. A check that
// went on with the one phase it has would read coefficients it never formed.
TEST_F(Equilibrium, CheckWithOnlyOnePhaseOnARootAboveB) {
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> z{0.5, 0.5}, x{1, 0}, y{0, 1};
  const double bX = bMixture(1, x), bY = bMixture(1, y);
  int onlyX = 0, onlyY = 0;
  for (double P = 1e16; P < 1e20; P *= 1.25) {
    SCOPED_TRACE(P);
    const EquilibriumCheck check = CheckEquilibrium(1, z, 300, P, x, y, 0.5, 0);
    // the fresh roots are there, at b or just above it
    ASSERT_GE(check.VX, bX);
    ASSERT_GE(check.VY, bY);
    ASSERT_LT(check.VX, bX * (1 + 1e-12));
    const bool aboveX = check.VX > bX, aboveY = check.VY > bY;
    onlyX += aboveX && !aboveY;
    onlyY += aboveY && !aboveX;
    EXPECT_EQ(check.evaluable, aboveX && aboveY);
    if (!check.evaluable) {
      EXPECT_FALSE(check.Passed());
      EXPECT_TRUE(std::isinf(check.fugacityGap));
      EXPECT_TRUE(std::isinf(check.massGap));
    }
  }
  // the fixture holds both kinds
  EXPECT_GT(onlyX, 0);
  EXPECT_GT(onlyY, 0);
}

// A component of the bulk missing from one phase has no fugacity there to
// match: the gap is not measured as 0. Dew points (beta = 1: Phase Y is the
// bulk) balance the mass whatever Phase X holds, so only the fugacity gap
// can refuse these.
TEST_F(Equilibrium, ComponentMissingFromAPhaseIsNoFugacityMatch) {
  core_test::PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> z{0.5, 0.5};
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double beta;
  };
  const Case cases[] = {
      {"CH4 missing from the liquid", {1, 0}, z, 1},
      {"CO2 missing from the liquid", {0, 1}, z, 1},
      {"CH4 missing from the vapour", z, {1, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const EquilibriumCheck check = CheckEquilibrium(1, z, 220, 4, k.x, k.y, k.beta, 0);
    ASSERT_TRUE(check.evaluable && check.computable);
    EXPECT_LE(check.massGap, kMassGapTolerance);
    EXPECT_LE(check.sumGap, kSumGapTolerance);
    EXPECT_TRUE(std::isinf(check.fugacityGap));
    EXPECT_FALSE(check.Passed());
  }
}

TEST_F(Equilibrium, NormalisingANullSplitKeepsThePreviousCompositions) {
  std::vector<double> x{0.25, 0.75}, y{0.6, 0.4};
  EXPECT_FALSE(NormaliseCompositions(PhaseSplit{{0, 0}, {0, 0}, 0, 0}, x, y));
  EXPECT_FALSE(NormaliseCompositions(PhaseSplit{{0.5, 0.5}, {0, 0}, 1, 0}, x, y));
  EXPECT_EQ(x, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(y, (std::vector<double>{0.6, 0.4}));
  EXPECT_TRUE(NormaliseCompositions(PhaseSplit{{1, 3}, {2, 2}, 4, 4}, x, y));
  EXPECT_EQ(x, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(y, (std::vector<double>{0.5, 0.5}));
}

// The composition window's "clear" leaves every fraction 0; distribution
// coefficients of 0 leave Phase Y empty. Neither may give a number that is
// not a number.
TEST_F(Equilibrium, EmptyBulkOrEmptyPhaseEndsWithoutNaN) {
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> none{0, 0};
  const EquilibriumResult bubble = HomogenizationCalculation(
      {1, none, {0.5, 0.5}, {0.1, 0.9}, HomogenizationMode::BubblePoint, Sought::Pressure, 273.16, 3});
  EXPECT_EQ(bubble.stop, EquilibriumStop::Degenerate);
  EXPECT_EQ(bubble.verdict, EquilibriumVerdict::NoSolution);
  EXPECT_EQ(bubble.x, (std::vector<double>{0.5, 0.5}));  // the compositions it started from
  EXPECT_EQ(bubble.y, (std::vector<double>{0.1, 0.9}));
  ExpectAllFinite(bubble);

  for (const auto& [z, K] : {std::pair{none, std::vector<double>{2, 0.5}},
                             std::pair{std::vector<double>{0.5, 0.5}, std::vector<double>{0, 0}}}) {
    const EquilibriumResult split = LiquidVapourCalculation({1, z, K, 273.16, 100, 3, 0.5});
    EXPECT_EQ(split.verdict, EquilibriumVerdict::NoSolution);
    ExpectAllFinite(split);
    EXPECT_EQ(split.x.size(), 2u);
    EXPECT_EQ(split.K.size(), 2u);
  }
  const FirstApproach fa = LiquidVapourFirstApproach(1, none, 273.16);
  EXPECT_FALSE(fa.usable);
  EXPECT_TRUE(Finite(fa.x) && Finite(fa.y) && Finite(fa.K));
}

// The run works on its arguments: whatever changes in the module while it
// yields does not reach it. It yields at least once per pass.
TEST_F(Equilibrium, ReadsItsInputsOnceAndYieldsEveryPass) {
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const HomogenizationInput in = BubbleDew(HomogenizationMode::BubblePoint, Sought::Pressure, 273.16, 0);
  const EquilibriumResult quiet = HomogenizationCalculation(in);
  long yields = 0;
  SetYieldHook([&] {
    ++yields;
    composition.fill(0.01 * static_cast<double>(yields % 7));
    xgas.fill(0.3);
    ygas.fill(0.7);
    K_liq_vap.fill(5);
    Homogenization_Temperature = 400;
  });
  const EquilibriumResult busy = HomogenizationCalculation(in);
  EXPECT_GE(yields, busy.passes + 1);
  EXPECT_EQ(busy.P, quiet.P);
  EXPECT_EQ(busy.passes, quiet.passes);
  EXPECT_EQ(busy.y, quiet.y);
  EXPECT_EQ(busy.verdict, EquilibriumVerdict::Solution);
}

TEST(EquilibriumSteps, SecantStepAndStopRule) {
  // the placeholder residuals make the first step half of (previous - current)
  SecantState s{0.9 * 4, 4, 0.01, -0.01, 0};
  SecantStep(s);
  EXPECT_DOUBLE_EQ(s.current, 3.8);
  EXPECT_EQ(s.previous, 4);
  EXPECT_EQ(s.fPrevious, 0.01);
  // a secant through (1, -1) and (3, 1) lands on 2
  SecantState line{1, 3, 1, -1, 0.5};
  SecantStep(line);
  EXPECT_DOUBLE_EQ(line.current, 2);
  // equal residuals (or NaN) double the last step; a step to 0 or below halves
  SecantState flat{1, 3, 1, 1, 0.5};
  SecantStep(flat);
  EXPECT_EQ(flat.current, 4);
  SecantState nan{1, 3, std::numeric_limits<double>::quiet_NaN(), 1, 0.5};
  SecantStep(nan);
  EXPECT_EQ(nan.current, 4);
  SecantState below{1, 3, 1, 1, -2};
  SecantStep(below);  // 3 - 4 <= 0
  EXPECT_EQ(below.current, 1.5);

  // (step, residual, largest composition change)
  EXPECT_EQ(EquilibriumStopRule(2e300, 0, 0), EquilibriumStop::Diverged);
  EXPECT_EQ(EquilibriumStopRule(-9e-11, 5e-10, 9e-11), EquilibriumStop::Converged);
  EXPECT_EQ(EquilibriumStopRule(1, 0, 0), EquilibriumStop::Converged);
  EXPECT_EQ(EquilibriumStopRule(1e-10, 1e-12, 0), EquilibriumStop::Running);
  // a secant at rest while the compositions still move, or while the phases
  // still differ in their composition sums, has not converged
  EXPECT_EQ(EquilibriumStopRule(0, 0, 1e-10), EquilibriumStop::Running);
  EXPECT_EQ(EquilibriumStopRule(1e-11, 1e-9, 0), EquilibriumStop::Running);
  EXPECT_EQ(EquilibriumStopRule(1e-11, -1e-9, 0), EquilibriumStop::Running);
  EXPECT_EQ(EquilibriumStopRule(1e-11, std::numeric_limits<double>::quiet_NaN(), 0), EquilibriumStop::Running);
  // a secant at rest for good (step exactly 0) with nothing else moving
  EXPECT_EQ(EquilibriumStopRule(0, 1e-3, 0), EquilibriumStop::Stalled);
  EXPECT_EQ(EquilibriumStopRule(0, 1e-3, 1e-6), EquilibriumStop::Running);
  // a step that is not a number is no step towards a root
  EXPECT_EQ(EquilibriumStopRule(std::numeric_limits<double>::quiet_NaN(), 0, 0), EquilibriumStop::Diverged);
}

TEST_F(Equilibrium, StopsSpeakTheOutcomesOfTheOtherSecantSearches) {
  const struct {
    EquilibriumStop stop;
    Globals::SecantOutcome outcome;
  } cases[] = {
      {EquilibriumStop::Converged, Globals::SecantOutcome::Converged},
      {EquilibriumStop::Diverged, Globals::SecantOutcome::Diverged},
      {EquilibriumStop::CapExhausted, Globals::SecantOutcome::Exhausted},
      {EquilibriumStop::NotStarted, Globals::SecantOutcome::Failed},
      {EquilibriumStop::Stalled, Globals::SecantOutcome::Failed},
      {EquilibriumStop::Degenerate, Globals::SecantOutcome::Failed},
      {EquilibriumStop::Running, Globals::SecantOutcome::Failed},
  };
  for (const auto& c : cases) EXPECT_EQ(Globals::Outcome(c.stop), c.outcome) << static_cast<int>(c.stop);
  // The equilibrium step is the shared secant step, to the last bit.
  SecantState s{1, 2, 3, 1, 0};
  SecantStep(s);
  EXPECT_EQ(s.current, 2 + Globals::SecantStep({1, 1}, {2, 3}));
}

// ---- First approaches ----------------------------------------------------------

TEST_F(Equilibrium, FirstApproachesFollowRaoultDaltonAndWilson) {
  core_test::PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> z = core_test::Fractions();

  const FirstApproach bubble =
      HomogenizationFirstApproach(1, z, HomogenizationMode::BubblePoint, Sought::Pressure, 273.16);
  ASSERT_TRUE(bubble.usable);
  EXPECT_NEAR(bubble.P, 1.74362, 5e-6);  // 0.5 (0.000611657 + 3.48662)
  EXPECT_EQ(bubble.T, 273.16);
  const double k0 = WilsonK(0, 273.16, bubble.P), k1 = WilsonK(1, 273.16, bubble.P);
  EXPECT_NEAR(bubble.K[0], k0, 1e-12 * k0);
  EXPECT_NEAR(bubble.K[1], k1, 1e-12 * k1);
  EXPECT_EQ(bubble.x, z);
  EXPECT_NEAR(bubble.y[0], k0 / (k0 + k1), 1e-14);
  EXPECT_NEAR(bubble.y[1], k1 / (k0 + k1), 1e-14);

  const FirstApproach dew = HomogenizationFirstApproach(1, z, HomogenizationMode::DewPoint, Sought::Pressure, 273.16);
  ASSERT_TRUE(dew.usable);
  EXPECT_NEAR(dew.P, 0.00122310, 5e-9);  // 1 / (0.5 / 0.000611657 + 0.5 / 3.48662)
  const double d0 = WilsonK(0, 273.16, dew.P), d1 = WilsonK(1, 273.16, dew.P);
  EXPECT_NEAR(dew.y[0], 0.5, 1e-15);
  EXPECT_NEAR(dew.y[1], 0.5, 1e-15);
  EXPECT_NEAR(dew.x[0], (1 / d0) / (1 / d0 + 1 / d1), 1e-14);

  // pressure given: the first temperature is 298.15 K
  const FirstApproach atP = HomogenizationFirstApproach(1, z, HomogenizationMode::BubblePoint, Sought::Temperature, 3);
  ASSERT_TRUE(atP.usable);
  EXPECT_EQ(atP.T, kFirstApproachTemperature);
  EXPECT_EQ(atP.P, 3);
  EXPECT_NEAR(atP.K[1], WilsonK(1, 298.15, 3), 1e-12 * atP.K[1]);

  // split at half: halfway between the ideal bubble and dew pressures
  const FirstApproach half = LiquidVapourFirstApproach(1, z, 273.16);
  ASSERT_TRUE(half.usable);
  EXPECT_NEAR(half.P, (bubble.P + dew.P) / 2, 1e-15);
  const double h0 = WilsonK(0, 273.16, half.P), h1 = WilsonK(1, 273.16, half.P);
  const double x0 = 0.5 / (1 + 0.5 * (h0 - 1)), x1 = 0.5 / (1 + 0.5 * (h1 - 1));
  EXPECT_NEAR(half.x[0], x0 / (x0 + x1), 1e-14);
  EXPECT_NEAR(half.y[0], h0 * x0 / (h0 * x0 + h1 * x1), 1e-14);

  for (double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(HomogenizationFirstApproach(1, z, HomogenizationMode::BubblePoint, Sought::Pressure, bad).usable);
    EXPECT_FALSE(HomogenizationFirstApproach(1, z, HomogenizationMode::DewPoint, Sought::Temperature, bad).usable);
    EXPECT_FALSE(LiquidVapourFirstApproach(1, z, bad).usable);
  }
}

TEST_F(Equilibrium, PureFluidFirstApproachIsTheSaturationPressure) {
  core_test::PublishParts({{1, 1.0}});
  const double psat = SaturationPressure(0, 270);
  const FirstApproach bubble =
      HomogenizationFirstApproach(0, {1.0}, HomogenizationMode::BubblePoint, Sought::Pressure, 270);
  const FirstApproach half = LiquidVapourFirstApproach(0, {1.0}, 270);
  EXPECT_DOUBLE_EQ(bubble.P, psat);
  EXPECT_DOUBLE_EQ(half.P, psat);
  for (const FirstApproach& fa : {bubble, half}) {
    EXPECT_EQ(fa.x, std::vector<double>{1.0});
    EXPECT_EQ(fa.y, std::vector<double>{1.0});
  }
}

}  // namespace
