// Fugacity coefficients marked as results or not, checked against the
// closed form of the van der Waals coefficient written out here:
//   ln phi = b/(V - b) - ln((V - b) P/(R T)) - 2 a/(R T V)   (a pure gas).
#include <gtest/gtest.h>

#include <cmath>

#include "procedures/common/CheckedFugacity.h"

namespace {

constexpr double R = 8.314472;

struct Gas {
  double a, b;
};
Gas FromCritical(double Tc, double Pc) { return {27 * R * R * Tc * Tc / (64 * Pc), R * Tc / (8 * Pc)}; }
const Gas kCO2 = FromCritical(304.128, 7.3773);
const Gas kH2O = FromCritical(647.096, 22.064);

double LnPhi(const Gas& g, double T, double P, double V) {
  return g.b / (V - g.b) - std::log((V - g.b) * P / (R * T)) - 2 * g.a / (R * T * V);
}

// The one root of the isotherm above b at T and P (bisection; the cases
// below have one).
double OneRoot(const Gas& g, double T, double P, double lo, double hi) {
  auto f = [&](double V) { return R * T / (V - g.b) - g.a / (V * V) - P; };
  for (int i = 0; i < 300; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(CheckedFugacity, CoefficientsOfAPureGasAndTheirVerdicts) {
  struct Case {
    const char* name;
    Gas gas;
    double T, P, lo, hi;
    bool valid;
  };
  const Case cases[] = {
      {"CO2 at 300 K and 5 MPa", kCO2, 300, 5, 200, 1000, true},
      {"CO2 at 300 K and 10000 MPa (ln phi below the cut-off)", kCO2, 300, 10000, kCO2.b + 1e-9, 60,
       true},
      {"CO2 at 300 K and 20000 MPa (ln phi about 340)", kCO2, 300, 20000, kCO2.b + 1e-9, 60, false},
      {"water at 10 K and 0.1 MPa (ln phi about -210)", kH2O, 10, 0.1, kH2O.b + 1e-9, 40, true},
      {"water at 5 K and 0.1 MPa (ln phi about -428)", kH2O, 5, 0.1, kH2O.b + 1e-9, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double V = OneRoot(c.gas, c.T, c.P, c.lo, c.hi);
    const double lnPhi = LnPhi(c.gas, c.T, c.P, V);
    EXPECT_EQ(std::fabs(lnPhi) < 227, c.valid) << lnPhi;
    const proc::CheckedCoefficient phi = proc::PureGasFugacityCoefficient(c.gas.a, c.gas.b, c.T, c.P, V);
    EXPECT_EQ(phi.valid, c.valid);
    if (c.valid)
      EXPECT_NEAR(std::log(phi.phi), lnPhi, 1e-8 * std::max(1.0, std::fabs(lnPhi)));
    else
      EXPECT_EQ(phi.phi, 1.0) << "the engine's neutral value";
  }
}

TEST(CheckedFugacity, OutsideTheEnginesDomainNothingIsAResult) {
  struct Case {
    double T, P, V;
  };
  const Case cases[] = {{300, 0, 500}, {0, 5, 500}, {-1, 5, 500}, {300, 5, kCO2.b}, {300, 5, kCO2.b - 1},
                        {300, 5, std::nan("")}};
  for (const Case& c : cases) {
    const proc::CheckedFugacityCoefficients r =
        proc::CheckedFugacityCoefficientsOf(1, kCO2.b, {2 * kCO2.a, 2 * kCO2.a}, {kCO2.b, kCO2.b}, c.T, c.P, c.V);
    ASSERT_EQ(r.phi.size(), 2u);
    EXPECT_EQ(r.phi[0], 1.0);
    EXPECT_FALSE(r.valid[0]) << c.T << " " << c.P << " " << c.V;
    EXPECT_FALSE(r.AllValid());
  }
}

TEST(CheckedFugacity, ATrueCoefficientOfOneIsAResult) {
  // No attraction, no co-volume, and P V = R T exactly: ln phi = 0.
  const double T = 300;
  const double P = R * T;
  const proc::CheckedFugacityCoefficients r = proc::CheckedFugacityCoefficientsOf(0, 0, {0}, {0}, T, P, 1.0);
  ASSERT_EQ(r.phi.size(), 1u);
  EXPECT_EQ(r.phi[0], 1.0);
  EXPECT_TRUE(r.valid[0]);
}

TEST(CheckedFugacity, InAMixtureOnlyTheGasBeyondTheCutOffIsMarked) {
  // CO2 and H2, 0.5 each, at 300 K and 20000 MPa: ln phi about 340 and 212.
  const Gas h2 = FromCritical(32.98, 1.293);
  const double x[] = {0.5, 0.5};
  const Gas g[] = {kCO2, h2};
  double a = 0, b = 0;
  for (int i = 0; i < 2; ++i) {
    b += x[i] * g[i].b;
    for (int j = 0; j < 2; ++j) a += x[i] * x[j] * std::sqrt(g[i].a * g[j].a);
  }
  const double T = 300, P = 20000;
  const double V = OneRoot({a, b}, T, P, b + 1e-9, 60);
  std::vector<double> dadn(2), dbdn(2);
  for (int i = 0; i < 2; ++i) {
    dadn[i] = 2 * (x[0] * std::sqrt(g[0].a * g[i].a) + x[1] * std::sqrt(g[1].a * g[i].a));
    dbdn[i] = g[i].b;
  }
  const proc::CheckedFugacityCoefficients r = proc::CheckedFugacityCoefficientsOf(1, b, dadn, dbdn, T, P, V);
  EXPECT_FALSE(r.valid[0]);
  EXPECT_TRUE(r.valid[1]);
  const double lnPhiH2 = dbdn[1] / (V - b) - std::log((V - b) * P / (R * T)) - dadn[1] / (R * T * V);
  EXPECT_NEAR(std::log(r.phi[1]), lnPhiH2, 1e-6 * lnPhiH2);
  EXPECT_GT(lnPhiH2, 200);
}

}  // namespace
