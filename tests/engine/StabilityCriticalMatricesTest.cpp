// The critical matrices as the critical-point search evaluates them: the
// two-by-two minors written out must be the elimination's to the bit, and
// the formulas written into kept storage must fill every entry and allocate
// nothing, in double and in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/Elimination.h"
#include "engine/Stability.h"
#include "engine/StabilityFormulas.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;
namespace formulas = Globals::formulas;

// Bit for bit, NaN equal to NaN.
template <class Real>
bool SameBits(Real a, Real b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  if constexpr (sizeof(Real) == sizeof(double)) return std::memcmp(&a, &b, sizeof a) == 0;
  return a == b && std::signbit(a) == std::signbit(b);
}

template <class Real>
Real ByElimination(Real a00, Real a01, Real a10, Real a11) {
  Real m[4] = {a00, a01, a10, a11};
  return Globals::Determinant<Real>(m, 2, 1).Value();
}

// Entries that take every branch of the elimination: ties of the weighed
// pivots, zero rows and zero pivots, a cancelling second pivot, products
// beyond the double range and below it, infinities and NaNs.
template <class Real>
std::vector<Real> EdgeEntries() {
  const Real inf = std::numeric_limits<Real>::infinity(), nan = std::numeric_limits<Real>::quiet_NaN();
  return {0, -0.0, 1, -1, 2, 0.5, 3, -7, 1e-300, -1e-300, 1e300, -1e300, 1e-160, 1e160, inf, -inf, nan};
}

template <class Real>
void ExpectMinorsAsTheElimination() {
  const std::vector<Real> e = EdgeEntries<Real>();
  int cases = 0;
  for (Real a : e)
    for (Real b : e)
      for (Real c : e)
        for (Real d : e) {
          const Real closed = Globals::TwoByTwoDeterminant<Real>(a, b, c, d);
          const Real eliminated = ByElimination<Real>(a, b, c, d);
          ASSERT_TRUE(SameBits(closed, eliminated))
              << "(" << a << " " << b << "; " << c << " " << d << "): " << closed << " against " << eliminated;
          ++cases;
        }
  // Spinodal-like minors: entries of mixed signs over forty decades, and
  // nearly singular ones whose second pivot cancels.
  std::mt19937_64 random(47);
  std::uniform_real_distribution<double> exponent(-20, 20), sign(-1, 1);
  for (int k = 0; k < 20000; ++k) {
    Real v[4];
    for (Real& x : v) x = static_cast<Real>(std::copysign(std::pow(10.0, exponent(random)), sign(random)));
    if (k % 2 == 1) v[3] = v[1] * v[2] / v[0] * static_cast<Real>(1 + 1e-12 * sign(random));
    ASSERT_TRUE(SameBits(Globals::TwoByTwoDeterminant<Real>(v[0], v[1], v[2], v[3]),
                         ByElimination<Real>(v[0], v[1], v[2], v[3])))
        << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
  }
  EXPECT_EQ(cases, 17 * 17 * 17 * 17);
}

TEST(CriticalMatrices, TwoByTwoMinorsAreTheEliminationsToTheBit) {
  ExpectMinorsAsTheElimination<double>();
  ExpectMinorsAsTheElimination<long double>();
}

const Fluid kThree = {{CO2, 0.5}, {N2, 0.2}, {CH4, 0.3}};
const Fluid kFive = {{H2O, 0.3}, {CO2, 0.25}, {N2, 0.2}, {H2S, 0.15}, {CH4, 0.1}};

template <class Real>
void Poison(Globals::Matrix<Real>& M) {
  for (int i = 0; i <= M.UBound1(); ++i)
    for (int j = 0; j <= M.UBound2(); ++j) M(i, j) = std::numeric_limits<Real>::quiet_NaN();
}

// Into storage that holds NaN from before: every entry written, the values
// those of the matrices returned (fresh, zero-filled storage), and no
// allocation once the storage is there.
template <class Real>
void ExpectWrittenInPlace(const Fluid& fluid) {
  const std::vector<double> x = Publish(fluid);
  const int n = static_cast<int>(x.size()) - 1;
  const Real T = 250, V = 95;
  const formulas::MixtureTerms<Real> terms = formulas::TermsOf<Real>(n, x);
  Globals::Matrix<Real> S(n + 1, n + 1), D(n + 1, n + 1), C(n + 1, n + 1), minor(n, n), K(n + 1, n + 1);
  formulas::CriticalStorage<Real> work(n);
  std::vector<Real> g;
  const Globals::Matrix<Real> returnedK = formulas::CriticalMatrix<Real>(n, x, T, V);
  const Globals::Matrix<Real> returnedS = formulas::SpinodalMatrix<Real>(n, x, T, V);
  const Globals::Matrix<Real> returnedC = formulas::CofactorMatrix<Real>(returnedS);
  const std::vector<Real> returnedG = formulas::DeterminantGradient<Real>(n, x, T, V, returnedC);
  for (int pass = 0; pass < 2; ++pass) {
    Poison(S);
    Poison(C);
    Poison(K);
    Poison(work.C);
    const long before = allocation_test::AllocationsSoFar();
    formulas::SpinodalMatrixInto(terms, x, T, V, S);
    formulas::CofactorMatrixInto<Real>(S, true, C, minor);
    formulas::DeterminantGradientInto<Real>(terms, x, T, V, C, D, g);
    formulas::CriticalMatrixInto<Real>(terms, x, T, V, K, work);
    // The gradient's storage is sized on the first pass; after that, none.
    if (pass == 1) {
      EXPECT_EQ(allocation_test::AllocationsSoFar() - before, 0) << "n = " << n;
    }
    for (int i = 0; i <= n; ++i) {
      EXPECT_TRUE(SameBits(g[static_cast<std::size_t>(i)], returnedG[static_cast<std::size_t>(i)])) << i;
      for (int j = 0; j <= n; ++j) {
        EXPECT_TRUE(SameBits(S(i, j), returnedS(i, j))) << i << ", " << j;
        EXPECT_TRUE(SameBits(C(i, j), returnedC(i, j))) << i << ", " << j;
        EXPECT_TRUE(SameBits(K(i, j), returnedK(i, j))) << i << ", " << j;
      }
    }
  }
  // Each derivative matrix on its own, along V and along every amount.
  for (int k = -1; k <= n; ++k) {
    Poison(D);
    formulas::DerivativeMatrixInto<Real>(terms, k, x, T, V, D);
    const Globals::Matrix<Real> returned = formulas::DerivativeMatrix<Real>(k, n, x, T, V);
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) EXPECT_TRUE(SameBits(D(i, j), returned(i, j))) << k << ": " << i << ", " << j;
  }
}

TEST(CriticalMatrices, FormulasWrittenIntoKeptStorageFillItAndAllocateNothing) {
  for (const Fluid& fluid : {kThree, kFive}) {
    ExpectWrittenInPlace<double>(fluid);
    ExpectWrittenInPlace<long double>(fluid);
  }
}

}  // namespace
