// The stability matrices and the spinodal temperature solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "engine/Yield.h"

namespace stabtest {

constexpr double kR = 8.314472;
enum Slot { H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6 };

// Publishes the fluid (slot, fraction) pairs, in slot order, through
// CriticalValues and returns the fractions by component index.
inline std::vector<double> Publish(const std::vector<std::pair<int, double>>& fluid) {
  std::vector<double> bySlot(11, 0.0);
  for (const auto& [slot, fraction] : fluid) bySlot[static_cast<std::size_t>(slot)] = fraction;
  Globals::CriticalValues(bySlot);
  std::vector<double> x;
  for (double f : bySlot)
    if (f > 0) x.push_back(f);
  return x;
}

// The gas-table constants, computed here from Tc and Pc, not read from the engine.
inline double TableA(double Tc, double Pc) { return 27.0 * kR * kR * Tc * Tc / (64.0 * Pc); }
inline double TableB(double Tc, double Pc) { return kR * Tc / (8.0 * Pc); }

// The seven digits a window shows of v ("%.7g"), v exactly as given.
std::string Shown(long double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7Lg", v);
  return text;
}
constexpr double kTcCO2 = 304.128, kPcCO2 = 7.3773;
constexpr double kTcCH4 = 190.564, kPcCH4 = 4.5922;

// Helmholtz energy of a van der Waals mixture at total volume Vt and amounts
// n (constants a_ij = sqrt(a_i a_j), b_i), without the terms linear in the
// amounts (they do not reach second derivatives). Long double, so that
// second differences keep their digits.
struct Helmholtz {
  std::vector<long double> a;  // pure-gas a_i
  std::vector<long double> b;
  long double T;

  long double operator()(long double Vt, const std::vector<long double>& n) const {
    const long double RT = static_cast<long double>(kR) * T;
    long double N = 0, B = 0, sqrtA = 0, ideal = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      N += n[i];
      B += n[i] * b[i];
      sqrtA += n[i] * std::sqrt(a[i]);
      ideal += n[i] * std::log(n[i]);
    }
    return RT * ideal - N * RT * std::log(Vt - B) - sqrtA * sqrtA / Vt;
  }

  // Second partial derivatives along the variables (Vt, n_1, .., n_last) at
  // (Vt, n) by central differences; n_0 stays fixed.
  std::vector<std::vector<long double>> Hessian(long double Vt, std::vector<long double> n) const {
    const std::size_t c = n.size();
    auto value = [&](std::size_t p, long double dp, std::size_t q, long double dq) {
      long double v = Vt;
      std::vector<long double> m = n;
      (p == 0 ? v : m[p]) += dp;
      (q == 0 ? v : m[q]) += dq;
      return (*this)(v, m);
    };
    std::vector<std::vector<long double>> H(c, std::vector<long double>(c));
    for (std::size_t p = 0; p < c; ++p) {
      const long double hp = (p == 0 ? Vt : n[p]) * 1e-5L;
      for (std::size_t q = 0; q < c; ++q) {
        const long double hq = (q == 0 ? Vt : n[q]) * 1e-5L;
        H[p][q] = (value(p, hp, q, hq) - value(p, hp, q, -hq) - value(p, -hp, q, hq) +
                   value(p, -hp, q, -hq)) /
                  (4 * hp * hq);
      }
    }
    return H;
  }
};

}  // namespace stabtest

namespace {

using namespace stabtest;
using Globals::DoubleMatrix;

double Det(DoubleMatrix m) { return Globals::Det_LU_Decomposition(m); }

// Relative agreement, with a floor for entries near 0.
::testing::AssertionResult Near(double got, double want, double rel, double floor = 0.0) {
  const double tol = rel * std::max(std::fabs(want), floor);
  if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " vs " << want << " (tolerance " << tol << ")";
}

// ---------------------------------------------------------------- matrices

struct FluidCase {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  double T, V;
};

const std::vector<FluidCase>& Fluids() {
  static const std::vector<FluidCase> fluids = {
      {"CO2", {{CO2, 1.0}}, 300.0, 200.0},
      {"CO2_CH4", {{CO2, 0.5}, {CH4, 0.5}}, 250.0, 100.0},
      {"H2O_CO2_N2", {{H2O, 0.6}, {CO2, 0.3}, {N2, 0.1}}, 600.0, 80.0},
      {"all_eleven",
       {{H2O, 0.3}, {CO2, 0.2}, {N2, 0.1}, {H2S, 0.05}, {NH3, 0.05}, {H2, 0.05},
        {O2, 0.05}, {CO, 0.05}, {Ar, 0.05}, {CH4, 0.05}, {C2H6, 0.05}},
       400.0, 120.0},
  };
  return fluids;
}

class StabilityFluid : public ::testing::TestWithParam<FluidCase> {
 protected:
  void SetUp() override {
    x = Publish(GetParam().fluid);
    n = static_cast<int>(x.size()) - 1;
    T = GetParam().T;
    V = GetParam().V;
  }
  // The Helmholtz energy of this fluid, from the critical constants (not
  // from the engine's a and b).
  Helmholtz Energy() const {
    static const double Tc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                  154.581, 132.85,  150.87,  190.564, 305.33};
    static const double Pc[11] = {22.064, 7.3773, 3.3978, 8.94,   11.28, 1.293,
                                  5.043,  3.4935, 4.898,  4.5922, 4.8718};
    Helmholtz h;
    h.T = T;
    for (const auto& [slot, f] : GetParam().fluid) {
      h.a.push_back(TableA(Tc[slot], Pc[slot]));
      h.b.push_back(TableB(Tc[slot], Pc[slot]));
    }
    return h;
  }
  std::vector<double> x;
  int n = 0;
  double T = 0, V = 0;
};

TEST_P(StabilityFluid, SpinodalMatrixIsTheHessianOfTheHelmholtzEnergy) {
  const DoubleMatrix S = Globals::SpinodalMatrix(n, x, T, V);
  ASSERT_EQ(S.UBound1(), n);
  ASSERT_EQ(S.UBound2(), n);
  std::vector<long double> amounts(x.begin(), x.end());
  const auto H = Energy().Hessian(V, amounts);
  double largest = 0;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) largest = std::max(largest, std::fabs(S(i, j)));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      EXPECT_EQ(S(i, j), S(j, i));
      EXPECT_TRUE(Near(S(i, j), static_cast<double>(H[i][j]), 1e-6, 0.1 * largest))
          << "entry " << i << "," << j;
    }
}

TEST_P(StabilityFluid, DerivativeMatricesAreCentralDifferencesOfTheSpinodalMatrix) {
  // Along V: step 1e-4 cm3/mol.
  {
    const double h = 1e-4;
    const DoubleMatrix D = Globals::DerivativeMatrix(-1, n, x, T, V);
    const DoubleMatrix Sp = Globals::SpinodalMatrix(n, x, T, V + h);
    const DoubleMatrix Sm = Globals::SpinodalMatrix(n, x, T, V - h);
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        const double cd = (Sp(i, j) - Sm(i, j)) / (2 * h);
        EXPECT_TRUE(Near(D(i, j), cd, 1e-8, 1e-6)) << "V, entry " << i << "," << j;
      }
  }
  // Along the amount of component k with the total amount following: the
  // Hessian at amounts m (total N) and volume V is SpinodalMatrix at the
  // fractions m/N and molar volume V/N, divided by N.
  for (int k = 0; k <= n; ++k) {
    const double h = 1e-5;
    auto hessian = [&](double dk) {
      std::vector<double> m = x;
      m[static_cast<std::size_t>(k)] += dk;
      double N = 0;
      for (double v : m) N += v;
      std::vector<double> f = m;
      for (double& v : f) v /= N;
      DoubleMatrix S = Globals::SpinodalMatrix(n, f, T, V / N);
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) S(i, j) /= N;
      return S;
    };
    const DoubleMatrix D = Globals::DerivativeMatrix(k, n, x, T, V);
    const DoubleMatrix Sp = hessian(h), Sm = hessian(-h);
    double largest = 0;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) largest = std::max(largest, std::fabs(D(i, j)));
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        EXPECT_EQ(D(i, j), D(j, i));
        const double cd = (Sp(i, j) - Sm(i, j)) / (2 * h);
        EXPECT_TRUE(Near(D(i, j), cd, 1e-6, 0.1 * largest))
            << "component " << k << ", entry " << i << "," << j;
      }
  }
}

TEST_P(StabilityFluid, CofactorsInvertTheSpinodalMatrix) {
  // S C^T = det(S) I: checks every cofactor, with its sign, at once.
  const DoubleMatrix S = Globals::SpinodalMatrix(n, x, T, V);
  const DoubleMatrix C = Globals::CofactorMatrix(S);
  const double det = Det(S);
  ASSERT_NE(det, 0.0);
  double largest = 0;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) largest = std::max(largest, std::fabs(S(i, j) * C(i, j)));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      EXPECT_TRUE(Near(C(i, j), C(j, i), 1e-9, 1e-9 * std::fabs(C(j, j))));
      double sum = 0;
      for (int k = 0; k <= n; ++k) sum += S(i, k) * C(j, k);
      EXPECT_TRUE(Near(sum, i == j ? det : 0.0, 1e-9, largest)) << i << "," << j;
    }
}

TEST_P(StabilityFluid, CriticalMatrixLastRowIsTheGradientOfTheDeterminant) {
  const DoubleMatrix S = Globals::SpinodalMatrix(n, x, T, V);
  const DoubleMatrix K = Globals::CriticalMatrix(n, x, T, V);
  // Rows above the last are the spinodal matrix unchanged.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) EXPECT_EQ(K(i, j), S(i, j));
  // det of the Hessian at amounts m and volume Vt: det S(m/N, Vt/N) / N^(n+1).
  auto detAt = [&](double Vt, std::vector<double> m) {
    double N = 0;
    for (double v : m) N += v;
    for (double& v : m) v /= N;
    return Det(Globals::SpinodalMatrix(n, m, T, Vt / N)) / std::pow(N, n + 1);
  };
  const double hV = 1e-4 * V;
  const double dV = (detAt(V + hV, x) - detAt(V - hV, x)) / (2 * hV);
  EXPECT_TRUE(Near(K(n, 0), dV, 1e-6));
  for (int k = 1; k <= n; ++k) {
    const double h = 1e-5;
    std::vector<double> mp = x, mm = x;
    mp[static_cast<std::size_t>(k)] += h;
    mm[static_cast<std::size_t>(k)] -= h;
    const double dk = (detAt(V, mp) - detAt(V, mm)) / (2 * h);
    EXPECT_TRUE(Near(K(n, k), dk, 1e-5)) << "component " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Fluids, StabilityFluid, ::testing::ValuesIn(Fluids()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StabilityMatrices, PureCarbonDioxideWorkedNumbers) {
  const std::vector<double> x = Publish({{CO2, 1.0}});
  const double a = TableA(kTcCO2, kPcCO2), b = TableB(kTcCO2, kPcCO2);
  const double T = 300.0, V = 200.0, RT = kR * T;
  const DoubleMatrix S = Globals::SpinodalMatrix(0, x, T, V);
  ASSERT_EQ(S.UBound1(), 0);
  EXPECT_TRUE(Near(S(0, 0), 0.00958225, 1e-5));
  // -dP/dV of the pure gas.
  EXPECT_TRUE(Near(S(0, 0), RT / ((V - b) * (V - b)) - 2 * a / (V * V * V), 1e-12));
  const DoubleMatrix C = Globals::CofactorMatrix(S);
  ASSERT_EQ(C.UBound1(), 0);
  EXPECT_EQ(C(0, 0), 1.0);
  const DoubleMatrix K = Globals::CriticalMatrix(0, x, T, V);
  EXPECT_TRUE(Near(K(0, 0), 8.58977e-05, 1e-5));
  EXPECT_TRUE(Near(K(0, 0), 6 * a / (V * V * V * V) - 2 * RT / std::pow(V - b, 3), 1e-12));
}

TEST(StabilityMatrices, PureGasMatricesVanishAtTheVanDerWaalsCriticalPoint) {
  // Vc = 3b, Tc = 8a/(27Rb) of the equation itself, for every gas.
  static const double Tc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                154.581, 132.85,  150.87,  190.564, 305.33};
  static const double Pc[11] = {22.064, 7.3773, 3.3978, 8.94,   11.28, 1.293,
                                5.043,  3.4935, 4.898,  4.5922, 4.8718};
  for (int slot = 0; slot <= 10; ++slot) {
    const std::vector<double> x = Publish({{slot, 1.0}});
    const double a = TableA(Tc[slot], Pc[slot]), b = TableB(Tc[slot], Pc[slot]);
    const double Vc = 3 * b, TcEos = 8 * a / (27 * kR * b);
    EXPECT_NEAR(TcEos, Tc[slot], 1e-9 * Tc[slot]);
    // Scale: the size of one term of each entry.
    const double sS = kR * TcEos / ((Vc - b) * (Vc - b));
    const double sK = 2 * kR * TcEos / std::pow(Vc - b, 3);
    EXPECT_LT(std::fabs(Globals::SpinodalMatrix(0, x, TcEos, Vc)(0, 0)), 1e-12 * sS) << slot;
    EXPECT_LT(std::fabs(Globals::CriticalMatrix(0, x, TcEos, Vc)(0, 0)), 1e-12 * sK) << slot;
  }
  // The worked figures for carbon dioxide.
  const std::vector<double> x = Publish({{CO2, 1.0}});
  EXPECT_LT(std::fabs(Globals::SpinodalMatrix(0, x, 304.128, 128.536)(0, 0)), 1e-6);
  const double b = TableB(kTcCO2, kPcCO2);
  EXPECT_NEAR(3 * b, 128.536, 1e-3);
  // At 3b itself and the tabulated 304.128 K both vanish in absolute terms.
  const double Vc = 3 * Globals::b_waals[0];
  EXPECT_LT(std::fabs(Globals::SpinodalMatrix(0, x, 304.128, Vc)(0, 0)), 1e-15);
  EXPECT_LT(std::fabs(Globals::CriticalMatrix(0, x, 304.128, Vc)(0, 0)), 1e-15);
}

TEST(StabilityMatrices, CarbonDioxideMethaneWorkedNumbers) {
  const std::vector<double> x = Publish({{CO2, 0.5}, {CH4, 0.5}});
  const double T = 250.0, V = 100.0;
  const DoubleMatrix S = Globals::SpinodalMatrix(1, x, T, V);
  EXPECT_TRUE(Near(S(0, 0), 0.0509414, 1e-5));
  EXPECT_TRUE(Near(S(0, 1), -11.9359, 1e-5));
  EXPECT_EQ(S(1, 0), S(0, 1));
  EXPECT_TRUE(Near(Det(S), 55.1342, 1e-5));
  // Two by two: the cofactors are S with its diagonal exchanged and its
  // off-diagonal entries negated.
  const DoubleMatrix C = Globals::CofactorMatrix(S);
  EXPECT_EQ(C(0, 0), S(1, 1));
  EXPECT_EQ(C(1, 1), S(0, 0));
  EXPECT_EQ(C(0, 1), -S(0, 1));
  EXPECT_EQ(C(1, 0), -S(1, 0));
  const DoubleMatrix K = Globals::CriticalMatrix(1, x, T, V);
  EXPECT_TRUE(Near(K(1, 0), -7.62838, 1e-5));
  EXPECT_TRUE(Near(K(1, 1), 829.456, 1e-5));
  EXPECT_TRUE(Near(Det(K), -48.7976, 1e-5));
}

TEST(StabilityMatrices, CofactorMatrixWorkedCasesAndLeavesItsArgumentAlone) {
  DoubleMatrix S{{0, 2}, {3, 4}};
  const DoubleMatrix C = Globals::CofactorMatrix(S);
  EXPECT_EQ(C(0, 0), 4.0);
  EXPECT_EQ(C(0, 1), -3.0);
  EXPECT_EQ(C(1, 0), -2.0);
  EXPECT_EQ(C(1, 1), 0.0);  // the one-by-one minor (0)
  EXPECT_EQ(S(0, 0), 0.0);
  EXPECT_EQ(S(1, 1), 4.0);

  // Three by three against cofactors worked by hand; the extra column of a
  // non-square argument is ignored.
  const DoubleMatrix R{{1, 2, 3, 7}, {0, 4, 5, 7}, {1, 0, 6, 7}};
  const DoubleMatrix D = Globals::CofactorMatrix(R);
  ASSERT_EQ(D.UBound1(), 2);
  ASSERT_EQ(D.UBound2(), 2);
  const double want[3][3] = {{24, 5, -4}, {-12, 3, 2}, {-2, -5, 4}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(D(i, j), want[i][j], 1e-12) << i << "," << j;

  // Minors below the determinant's cut give exactly zero cofactors.
  const DoubleMatrix T{{1e-7, 0}, {0, 1e-13}};
  const DoubleMatrix E = Globals::CofactorMatrix(T);
  EXPECT_EQ(E(0, 0), 0.0);
  EXPECT_EQ(E(1, 1), 1e-7);

  EXPECT_EQ(Globals::CofactorMatrix(DoubleMatrix{{42}})(0, 0), 1.0);
}

// ---------------------------------------------------------------- spinodal

constexpr double kT1 = 273.7152, kT2 = 304.128;  // 0.9 and 1 times Tc of CO2

struct SpinCase {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  double V;
  double T;           // expected temperature (0: none)
  double iterations;  // expected count or code
};

class SpinodalWorked : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinodalWorked, GivesTheTemperatureAndTheIterationCount) {
  const SpinCase& c = GetParam();
  const std::vector<double> x = Publish(c.fluid);
  const int n = static_cast<int>(x.size()) - 1;
  const Globals::SpinodalSolution s = Globals::SpinDetSolution(n, x, kT1, kT2, c.V);
  if (c.T == 0.0) {
    EXPECT_EQ(s[0], 0.0);
  } else {
    EXPECT_TRUE(Near(s[0], c.T, 5e-6));
  }
  EXPECT_EQ(s[1], c.iterations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinodalWorked,
    ::testing::Values(
        SpinCase{"CO2_V200", {{CO2, 1.0}}, 200.0, 271.537, 1},
        SpinCase{"CO2_V43_5", {{CO2, 1.0}}, 43.5, 0.457952, 2},
        // 3b: the determinant at the second start is already cut to 0.
        SpinCase{"CO2_V3b", {{CO2, 1.0}}, 128.536, 304.128, 1},
        // Both start determinants lie below the determinant routine's cut;
        // the solver works on them uncut and lands on 2a(V-b)^2/(RV^3).
        SpinCase{"CO2_V1e8", {{CO2, 1.0}}, 1e8, 0.000879556, 1},
        SpinCase{"CO2_CH4_V100", {{CO2, 0.5}, {CH4, 0.5}}, 100.0, 239.630, 6},
        SpinCase{"CO2_CH4_V60", {{CO2, 0.5}, {CH4, 0.5}}, 60.0, 111.022, 9},
        SpinCase{"CO2_CH4_V1000", {{CO2, 0.5}, {CH4, 0.5}}, 1000.0, 65.7636, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Spinodal, PureGasSpinodalIsWhereThePressureSlopeVanishes) {
  // dP/dV = 0 of the van der Waals equation: T = 2a(V-b)^2 / (R V^3).
  static const double Tc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                154.581, 132.85,  150.87,  190.564, 305.33};
  static const double Pc[11] = {22.064, 7.3773, 3.3978, 8.94,   11.28, 1.293,
                                5.043,  3.4935, 4.898,  4.5922, 4.8718};
  for (int slot : {H2O, CO2, H2, CH4, C2H6}) {
    const std::vector<double> x = Publish({{slot, 1.0}});
    const double a = TableA(Tc[slot], Pc[slot]), b = TableB(Tc[slot], Pc[slot]);
    for (double factor : {1.3, 2.0, 3.0, 5.0, 20.0}) {
      const double V = factor * b;
      const double want = 2 * a * (V - b) * (V - b) / (kR * V * V * V);
      const auto s = Globals::SpinDetSolution(0, x, 0.9 * Tc[slot], Tc[slot], V);
      EXPECT_TRUE(Near(s[0], want, 1e-7)) << "slot " << slot << ", V = " << V;
      // The digits shown are the closed form's, taken in long double: at
      // twice b the closed forms of H2O and H2 come out at 545.98725 and
      // 27.826875 K less some 1e-14 K (in exact arithmetic on the
      // engine's a, b and R), whose seventh digit the double closed form
      // rounds the other way.
      const long double La = a, Lb = b, LV = V;
      const long double exact = 2 * La * (LV - Lb) * (LV - Lb) / (static_cast<long double>(kR) * LV * LV * LV);
      EXPECT_EQ(Shown(s[0]), Shown(exact)) << "slot " << slot << ", V = " << V;
      EXPECT_GE(s[1], 1.0);
      // The determinant is linear in T: two iterations place the root,
      // except within 1e-12 of T of an edge of its digits, where the secant
      // goes on in wider arithmetic until the root is placed on its side.
      if (Globals::SeventhDigitAllowance(want) > 1e-12 * want) {
        EXPECT_LE(s[1], 2.0);
      }
    }
  }
}

TEST(Spinodal, MixtureSpinodalIsWhereTheHelmholtzHessianIsSingular) {
  // Independent check: the numerically differentiated Helmholtz energy has a
  // Hessian whose determinant changes sign across the temperature found.
  const std::vector<std::pair<int, double>> fluid = {{CO2, 0.5}, {CH4, 0.5}};
  const std::vector<double> x = Publish(fluid);
  Helmholtz h;
  h.a = {TableA(kTcCO2, kPcCO2), TableA(kTcCH4, kPcCH4)};
  h.b = {TableB(kTcCO2, kPcCO2), TableB(kTcCH4, kPcCH4)};
  for (double V : {60.0, 100.0, 1000.0}) {
    const auto s = Globals::SpinDetSolution(1, x, kT1, kT2, V);
    ASSERT_GT(s[0], 0.0);
    auto det2 = [&](double T) {
      h.T = T;
      const auto H = h.Hessian(V, {0.5L, 0.5L});
      return static_cast<double>(H[0][0] * H[1][1] - H[0][1] * H[1][0]);
    };
    EXPECT_LT(det2(s[0] * (1 - 1e-4)) * det2(s[0] * (1 + 1e-4)), 0.0) << "V = " << V;
  }
}

TEST(Spinodal, WindowsCallItWithThePublishedFluidState) {
  // The windows pass `number` and the eleven-entry `composition` as they stand.
  const std::vector<double> x = Publish({{CO2, 0.5}, {CH4, 0.5}});
  Globals::composition.fill(0.0);
  Globals::composition[0] = 0.5;
  Globals::composition[1] = 0.5;
  Globals::composition[5] = 0.7;  // a stale entry above `number` is never read
  Globals::number = 1;
  const auto s = Globals::SpinDetSolution(Globals::number, Globals::composition, kT1, kT2, 100.0);
  EXPECT_EQ(s, Globals::SpinDetSolution(1, x, kT1, kT2, 100.0));
  const DoubleMatrix K = Globals::CriticalMatrix(Globals::number, Globals::composition, 250.0, 100.0);
  EXPECT_EQ(K.UBound1(), 1);
  Globals::InitializeFluidState();
}

TEST(Spinodal, StartAtARootEndsAtTheFirstIteration) {
  // The second start is the root: f2 vanishes up to rounding and f1 not, so
  // the first step is at most a rounding error.
  const std::vector<double> x = Publish({{CO2, 1.0}});
  const double a = TableA(kTcCO2, kPcCO2), b = TableB(kTcCO2, kPcCO2);
  const double V = 3 * b, Troot = 8 * a / (27 * kR * b);
  ASSERT_EQ(Globals::SpinodalDeterminant(0, x, Troot, V), 0.0);
  const auto s = Globals::SpinDetSolution(0, x, 250.0, Troot, V);
  EXPECT_NEAR(s[0], Troot, 1e-13 * Troot);
  EXPECT_EQ(s[1], 1.0);
}

TEST(Spinodal, AStepBeyondOneEThreeHundredEndsWithCode1002) {
  // A second start far beyond the root makes the first secant step huge.
  const std::vector<double> x = Publish({{CO2, 1.0}});
  const auto s = Globals::SpinDetSolution(0, x, kT1, 1e302, 200.0);
  EXPECT_EQ(s[0], 0.0);
  EXPECT_EQ(s[1], 1002.0);
}

TEST(Spinodal, NotANumberNeverConverges) {
  // V = bmix of the pure gas: the entries are infinite and the determinants
  // not a number; no step passes a test and the 1000 iterations run out.
  const std::vector<double> x = Publish({{CO2, 1.0}});
  const double b = Globals::b_waals[0];
  const auto s = Globals::SpinDetSolution(0, x, kT1, kT2, b);
  EXPECT_EQ(s[0], 0.0);
  EXPECT_EQ(s[1], 1001.0);
}

TEST(Spinodal, ScaledDeterminantIsTheRawOneOverTenToTheFourNMinusFour) {
  const std::vector<std::pair<int, double>> fluids[] = {
      {{CO2, 1.0}}, {{CO2, 0.5}, {CH4, 0.5}}, {{H2O, 0.6}, {CO2, 0.3}, {N2, 0.1}}};
  for (const auto& fluid : fluids) {
    const std::vector<double> x = Publish(fluid);
    const int n = static_cast<int>(x.size()) - 1;
    const double raw = Det(Globals::SpinodalMatrix(n, x, 250.0, 100.0));
    ASSERT_NE(raw, 0.0);
    EXPECT_TRUE(Near(Globals::SpinodalDeterminant(n, x, 250.0, 100.0),
                     raw / std::pow(10.0, 4 * n - 4), 1e-15))
        << "n = " << n;
  }
}

TEST(Spinodal, YieldsOncePerIterationAndInsideTheMatrixWork) {
  int calls = 0;
  Globals::SetYieldHook([&] { ++calls; });
  const std::vector<double> x = Publish({{CO2, 0.5}, {CH4, 0.5}});
  calls = 0;
  const auto s = Globals::SpinDetSolution(1, x, kT1, kT2, 100.0);
  Globals::SetYieldHook(nullptr);
  ASSERT_EQ(s[1], 6.0);
  // At least one yield per iteration, and more from the matrices and the
  // determinant of every evaluation.
  EXPECT_GT(calls, 6 * 10);
}

}  // namespace
