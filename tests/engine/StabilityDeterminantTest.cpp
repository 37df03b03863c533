// Det_LU_Decomposition and the matrix type it works on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Elimination.h"
#include "engine/Stability.h"

using Globals::Det_LU_Decomposition;
using Globals::DoubleMatrix;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

DoubleMatrix Identity(int size) {
  DoubleMatrix m(size, size);
  for (int i = 0; i < size; ++i) m(i, i) = 1.0;
  return m;
}

struct DetCase {
  std::string name;
  DoubleMatrix m;
  double expected;
};

class DetTable : public ::testing::TestWithParam<DetCase> {};

TEST_P(DetTable, GivesTheDeterminantWithTheCutAtOneEMinusTwelve) {
  DoubleMatrix m = GetParam().m;
  const double got = Det_LU_Decomposition(m);
  const double want = GetParam().expected;
  if (want == 0.0) {
    EXPECT_EQ(got, 0.0);  // exactly 0, not merely small
  } else {
    EXPECT_NEAR(got, want, 1e-13 * std::fabs(want));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetTable,
    ::testing::Values(
        DetCase{"identity1", Identity(1), 1.0}, DetCase{"identity3", Identity(3), 1.0},
        DetCase{"identity11", Identity(11), 1.0}, DetCase{"one_by_one", {{-2.5}}, -2.5},
        DetCase{"exactly_threshold", {{1e-12}}, 0.0},
        DetCase{"minus_threshold", {{-1e-12}}, 0.0},
        DetCase{"just_above_threshold", {{1.1e-12}}, 1.1e-12},
        // Neither pivot is 0 but the product 1e-14 is below the cut.
        DetCase{"small_product", {{1e-7, 0}, {0, 1e-7}}, 0.0},
        DetCase{"one_interchange", {{0, 1}, {1, 0}}, -1.0},
        // The zero pivot becomes 1e-30; the product falls below the cut.
        DetCase{"row_of_zeros", {{0, 0}, {1, 2}}, 0.0},
        DetCase{"zero_matrix", DoubleMatrix(3, 3), 0.0},
        // Leading square block of a non-square matrix.
        DetCase{"two_by_three", {{2, 0, 99}, {0, 3, 99}}, 6.0},
        DetCase{"three_by_two", {{2, 1}, {1, 3}, {99, 99}}, 5.0},
        DetCase{"general3", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, 4.0},
        DetCase{"needs_pivoting", {{1e-20, 1, 0}, {1, 1, 0}, {0, 0, 5}}, -5.0},
        DetCase{"scaled_rows", {{1e6, 2e6}, {3, 4}}, -2e6},
        // Two candidates of equal scaled size: the result does not depend on it.
        DetCase{"equal_candidates", {{1, 0}, {1, 1}}, 1.0}),
    [](const auto& info) { return info.param.name; });

TEST(Det, EmptyMatrixGivesOne) {
  DoubleMatrix empty;
  EXPECT_EQ(empty.UBound1(), -1);
  EXPECT_EQ(empty.UBound2(), -1);
  EXPECT_EQ(Det_LU_Decomposition(empty), 1.0);
}

TEST(Det, AgreesWithTheLeibnizExpansionOfAFullFourByFour) {
  // An asymmetric matrix with entries of mixed size and sign.
  const double v[4][4] = {{3.5, -1.25, 0.5, 2.0},
                          {0.75, 4.0, -2.5, 1.0},
                          {-1.5, 0.25, 2.75, -3.0},
                          {2.0, 1.5, -0.5, 0.125}};
  DoubleMatrix m(4, 4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m(i, j) = v[i][j];
  double leibniz = 0.0;
  int perm[4] = {0, 1, 2, 3};
  do {
    int inversions = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        if (perm[i] > perm[j]) ++inversions;
    double term = inversions % 2 == 0 ? 1.0 : -1.0;
    for (int i = 0; i < 4; ++i) term *= v[i][perm[i]];
    leibniz += term;
  } while (std::next_permutation(perm, perm + 4));
  EXPECT_NEAR(Det_LU_Decomposition(m), leibniz, 1e-12 * std::fabs(leibniz));
}

TEST(Det, OverwritesItsArgumentWithTheFactorsAndTheLaterEqualCandidateWins) {
  // Column 0 has two candidates of equal scaled size (1/1 * 1 each): the
  // later row becomes the pivot row, so row (1, 1) moves to the top.
  DoubleMatrix m{{1, 0}, {1, 1}};
  EXPECT_DOUBLE_EQ(Det_LU_Decomposition(m), 1.0);
  EXPECT_EQ(m(0, 0), 1.0);
  EXPECT_EQ(m(0, 1), 1.0);   // U(0,1) comes from the interchanged row
  EXPECT_EQ(m(1, 0), 1.0);   // multiplier
  EXPECT_EQ(m(1, 1), -1.0);  // U(1,1) = 0 - 1 * 1
}

TEST(Det, ZeroPivotIsReplacedByOneEMinusThirtyAndStaysInTheFactors) {
  DoubleMatrix m{{0, 0}, {1, 2}};
  EXPECT_EQ(Det_LU_Decomposition(m), 0.0);
  // Row (1, 2) moved up; the second pivot was 0 and is now 1e-30.
  EXPECT_EQ(m(0, 0), 1.0);
  EXPECT_EQ(m(1, 1), 1e-30);
}

TEST(Det, LeavesEntriesOutsideTheLeadingBlockAlone) {
  DoubleMatrix m{{2, 0, 99}, {0, 3, -7}};
  EXPECT_DOUBLE_EQ(Det_LU_Decomposition(m), 6.0);
  EXPECT_EQ(m(0, 2), 99.0);
  EXPECT_EQ(m(1, 2), -7.0);
}

// A NaN must never come out as a finite determinant (and least of all as the
// exact 0 that the spinodal solver and the critical-point search take for
// convergence). Without the guard, the pivot search passes over the NaN
// candidates and interchanges a finished row, and these matrices came out as
// 0, -5.5 and 1.
TEST(Det, NaNAnywhereGivesNaN) {
  const std::vector<DoubleMatrix> cases = {
      {{3, 2, kNaN}, {0, 2, 0}, {2, 2, -1}},
      {{-1, -1, 0}, {3, -1, 2}, {2, 3, kNaN}},
      {{1, 0, kNaN}, {-1, -1, 1}, {3, 1, -1}},
      {{kNaN}},
      {{kNaN, 1}, {1, 1}},
      {{1, 2}, {3, kNaN}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    DoubleMatrix m = cases[c];
    EXPECT_TRUE(std::isnan(Det_LU_Decomposition(m))) << "case " << c;
  }
}

TEST(Det, InfiniteEntryNeverGivesAFiniteDeterminant) {
  // A zero mole fraction puts an infinity on the diagonal of the spinodal
  // matrix; the determinant must not look like a number the solver can use.
  const std::vector<DoubleMatrix> cases = {
      {{kInf}}, {{1, 2}, {3, kInf}}, {{kInf, 1, 0}, {1, 2, 1}, {0, 1, 3}}};
  for (std::size_t c = 0; c < cases.size(); ++c) {
    DoubleMatrix m = cases[c];
    EXPECT_FALSE(std::isfinite(Det_LU_Decomposition(m))) << "case " << c;
  }
}

TEST(Det, UncutGivesTheSameProductWithoutTheCut) {
  // Below the cut: the product itself.
  const std::vector<std::pair<DoubleMatrix, double>> small = {
      {{{1e-12}}, 1e-12},
      {{{-1e-12}}, -1e-12},
      {{{1e-7, 0}, {0, 1e-7}}, 1e-14},
      {{{2e-9, 1e-9}, {1e-9, 3e-9}}, 5e-18},
  };
  for (const auto& [matrix, want] : small) {
    DoubleMatrix m = matrix;
    EXPECT_NEAR(Globals::Det_LU_Uncut(m), want, 1e-14 * std::fabs(want));
    DoubleMatrix c = matrix;
    EXPECT_EQ(Det_LU_Decomposition(c), 0.0);
  }
  // Above it both routines agree to the last bit, and both overwrite their
  // argument with the same factors.
  const DoubleMatrix general{{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}};
  DoubleMatrix a = general, b = general;
  EXPECT_EQ(Globals::Det_LU_Uncut(a), Det_LU_Decomposition(b));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(a(i, j), b(i, j));
  // The empty matrix and a NaN behave as in the cut routine.
  DoubleMatrix empty;
  EXPECT_EQ(Globals::Det_LU_Uncut(empty), 1.0);
  DoubleMatrix withNaN{{1, 2}, {3, kNaN}};
  EXPECT_TRUE(std::isnan(Globals::Det_LU_Uncut(withNaN)));
}

TEST(DoubleMatrix, StartsAtZeroAndChecksItsBounds) {
  DoubleMatrix m(2, 3);
  EXPECT_EQ(m.UBound1(), 1);
  EXPECT_EQ(m.UBound2(), 2);
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(m(i, j), 0.0);
  EXPECT_THROW(m(2, 0), std::out_of_range);
  EXPECT_THROW(m(0, 3), std::out_of_range);
  EXPECT_THROW(m(-1, 0), std::out_of_range);
  EXPECT_THROW((DoubleMatrix{{1, 2}, {3}}), std::invalid_argument);
}


// The solve of the one elimination: systems whose solution is known exactly
// (the right-hand side built from it), and the systems that have none.
struct SolveCase {
  std::string name;
  std::vector<long double> M;  // row by row
  std::vector<long double> solution;
};

class SolveTable : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTable, GivesBackTheSolutionTheRightHandSideWasMadeFrom) {
  const SolveCase& c = GetParam();
  const std::size_t N = c.solution.size();
  std::vector<long double> M = c.M, r(N, 0.0L);
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = 0; j < N; ++j) r[i] += c.M[i * N + j] * c.solution[j];
  ASSERT_TRUE(Globals::Solve(M.data(), r.data(), N));
  for (std::size_t i = 0; i < N; ++i)
    EXPECT_NEAR(static_cast<double>(r[i]), static_cast<double>(c.solution[i]),
                1e-15 * std::fabs(static_cast<double>(c.solution[i])) + 1e-300)
        << "unknown " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveTable,
    ::testing::Values(SolveCase{"one", {4}, {-2.5}},
                      // A zero in the first pivot place: only a row exchange solves it.
                      SolveCase{"needs_pivoting", {0, 1, 0, 1, 1, 0, 0, 0, 5}, {3, -7, 0.5}},
                      // A well-conditioned system with rows 1e18 apart in size, as a
                      // balance row beside a fugacity row.
                      SolveCase{"scaled_rows", {2e12, 1e12, 0, 1, 3, 1, 0, 1e-6, 2e-6}, {1, -2, 4}},
                      SolveCase{"tridiagonal", {2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2},
                                {1, 2, 3, 4}}),
    [](const auto& info) { return info.param.name; });

TEST(Solve, RefusesASingularOrNonFiniteSystem) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  const std::vector<std::vector<long double>> cases = {
      {0, 0, 1, 2},     // a row of zeros
      {1, 2, 2, 4},     // dependent rows: the second pivot is exactly 0
      {1, nan, 3, 4},   // no number
      {inf, 1, 1, 1},   // an infinite pivot
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::vector<long double> M = cases[c], r{1, 1};
    EXPECT_FALSE(Globals::Solve(M.data(), r.data(), 2)) << "case " << c;
  }
}

TEST(Det, LongDoubleEliminationIsTheDoubleOneInMoreDigits) {
  // The same 4x4 as the Leibniz test, in long double: the same determinant,
  // to the digits of long double (its entries are exact in both).
  const long double v[16] = {3.5, -1.25, 0.5, 2.0, 0.75, 4.0, -2.5, 1.0, -1.5, 0.25, 2.75, -3.0, 2.0, 1.5, -0.5, 0.125};
  long double leibniz = 0;
  int perm[4] = {0, 1, 2, 3};
  do {
    int inversions = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        if (perm[i] > perm[j]) ++inversions;
    long double term = inversions % 2 == 0 ? 1 : -1;
    for (int i = 0; i < 4; ++i) term *= v[i * 4 + perm[i]];
    leibniz += term;
  } while (std::next_permutation(perm, perm + 4));
  long double a[16];
  std::copy(v, v + 16, a);
  const long double det = Globals::Determinant<long double>(a, 4, 3).Value();
  EXPECT_LE(std::fabs(det - leibniz), 1e-17L * std::fabs(leibniz));
}

}  // namespace
