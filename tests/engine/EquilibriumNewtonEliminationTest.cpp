// The elimination of the equilibrium's Newton step: Solve with partial
// pivoting, Crout's form in Gaussian elimination's arithmetic. Its steps
// must be those of Gaussian elimination with partial pivoting to the bit
// (next to a critical point the settled steps are rounding noise, and
// another elimination's noise keeps a pure gas 3e-8 below its critical
// temperature from settling at all). The reference is that elimination
// written out row by row, as the Newton step made it, on matrices shaped
// like the step's Jacobian: dense fugacity rows, balance rows of two or
// three entries, rows of very different sizes, exact zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/Elimination.h"

namespace {

using Real = long double;

// Gaussian elimination with partial pivoting (the first row of the largest
// magnitude), row operations skipped for a zero multiplier, then back
// substitution. False where a pivot is 0 or not finite.
bool Reference(std::vector<Real> M, std::vector<Real>& r, std::size_t N) {
  for (std::size_t c = 0; c < N; ++c) {
    std::size_t p = c;
    for (std::size_t i = c + 1; i < N; ++i)
      if (std::fabs(M[i * N + c]) > std::fabs(M[p * N + c])) p = i;
    const Real pivot = M[p * N + c];
    if (pivot == 0 || !std::isfinite(pivot)) return false;
    if (p != c) {
      for (std::size_t j = 0; j < N; ++j) std::swap(M[p * N + j], M[c * N + j]);
      std::swap(r[p], r[c]);
    }
    for (std::size_t i = c + 1; i < N; ++i) {
      const Real l = M[i * N + c] / pivot;
      if (l == 0) continue;
      for (std::size_t j = c; j < N; ++j) M[i * N + j] -= l * M[c * N + j];
      r[i] -= l * r[c];
    }
  }
  for (std::size_t c = N; c-- > 0;) {
    Real s = r[c];
    for (std::size_t j = c + 1; j < N; ++j) s -= M[c * N + j] * r[j];
    r[c] = s / M[c * N + c];
    if (!std::isfinite(r[c])) return false;
  }
  return true;
}

// A matrix shaped like the Newton step's Jacobian for m components: 2m + 3
// rows (2m + 4 with a free split), m dense fugacity rows, m balance rows
// of three entries, a sum row, two pressure rows of one phase each.
std::vector<Real> JacobianLike(std::mt19937_64& random, std::size_t m, std::size_t N) {
  std::uniform_real_distribution<double> entry(-1.0, 1.0), scale(-6.0, 6.0);
  std::vector<Real> J(N * N, 0);
  auto set = [&](std::size_t r, std::size_t c, double size) {
    J[r * N + c] = static_cast<Real>(entry(random)) * std::pow(10.0L, size);
  };
  for (std::size_t k = 0; k < m; ++k) {
    const double size = scale(random) / 3;
    for (std::size_t c = 0; c < N; ++c) set(k, c, size);
    set(m + k, k, 0);
    set(m + k, m + k, 0);
    if (N > 2 * m + 3) set(m + k, 2 * m + 3, 0);
  }
  for (std::size_t c = 0; c < 2 * m; ++c) set(2 * m, c, 0);
  const double far = scale(random);
  for (std::size_t c = 0; c < m; ++c) set(2 * m + 1, c, far);
  for (std::size_t c = m; c < 2 * m; ++c) set(2 * m + 2, c, 0);
  set(2 * m + 1, 2 * m, far);
  set(2 * m + 2, 2 * m + 1, 0);
  set(2 * m + 1, 2 * m + 2, 0);
  set(2 * m + 2, 2 * m + 2, 0);
  if (N > 2 * m + 3) {
    set(2 * m + 3, 2 * m, 0);
    set(2 * m + 3, 2 * m + 1, 0);
    set(2 * m + 3, 2 * m + 3, 0);
  }
  return J;
}

TEST(NewtonElimination, PartialPivotingIsGaussianEliminationToTheBit) {
  std::mt19937_64 random(47);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  int solved = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const std::size_t m = 1 + static_cast<std::size_t>(trial % 11);
    const std::size_t N = 2 * m + 3 + static_cast<std::size_t>(trial % 2);
    std::vector<Real> J = JacobianLike(random, m, N), r(N);
    for (Real& v : r) v = static_cast<Real>(entry(random));
    std::vector<Real> expected = r, M = J, got = r;
    const bool reference = Reference(J, expected, N);
    const bool solve = Globals::Solve<Real, Globals::Pivoting::Partial>(M.data(), got.data(), N);
    ASSERT_EQ(solve, reference) << "trial " << trial;
    if (!reference) continue;
    ++solved;
    for (std::size_t i = 0; i < N; ++i)
      ASSERT_EQ(got[i], expected[i]) << "trial " << trial << " entry " << i;
  }
  EXPECT_GT(solved, 2900);
}

// A singular matrix, or one with an entry that is no number, has no step.
TEST(NewtonElimination, NoStepWithoutAPivot) {
  std::vector<Real> singular = {1, 2, 2, 4}, r = {1, 1};
  EXPECT_FALSE((Globals::Solve<Real, Globals::Pivoting::Partial>(singular.data(), r.data(), 2)));
  std::vector<Real> nan = {1, 0, 0, std::numeric_limits<Real>::quiet_NaN()};
  r = {1, 1};
  EXPECT_FALSE((Globals::Solve<Real, Globals::Pivoting::Partial>(nan.data(), r.data(), 2)));
}

}  // namespace
