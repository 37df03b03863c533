// The determinant of the stability matrices (the elimination itself is
// engine/Elimination.h), its cut and its rounding level.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {

namespace {

using namespace elimination;

// The determinant of a matrix's leading square block, its pivot rows
// recorded when `rows` is given.
template <Yielding kYield = Yielding::EveryTerm>
ScaledDeterminant Factorised(DoubleMatrix& matrix, std::vector<int>* rows) {
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  return Determinant<double, kYield>(matrix.Data(), matrix.UBound2() + 1, m, rows);
}

}  // namespace

ScaledDeterminant Det_LU_Scaled(DoubleMatrix& matrix) { return Factorised(matrix, nullptr); }

double Det_LU_Uncut(DoubleMatrix& matrix) { return Det_LU_Scaled(matrix).Value(); }

double Det_LU_Decomposition(DoubleMatrix& a) {
  const double det = Det_LU_Uncut(a);
  if (std::fabs(det) <= kDeterminantCut) return 0.0;
  return det;
}

double Det_Rounding_Bound(const DoubleMatrix& sizes, double divisor) {
  const int m = std::min(sizes.UBound1(), sizes.UBound2());
  ScaledProduct<double> product{
      kGrowthAllowance * static_cast<double>(m + 1) * std::numeric_limits<double>::epsilon() / 2.0, 0};
  for (int i = 0; i <= m; ++i) {
    double row = 0.0;
    for (int j = 0; j <= m; ++j) {
      row += sizes(i, j);
      Yield();
    }
    product.Times(row);
    Yield();
  }
  const double bound = product.Over(divisor);
  return bound == 0.0 ? std::numeric_limits<double>::denorm_min() : bound;
}

Rounded Det_LU_Rounding(DoubleMatrix& matrix, const DoubleMatrix& sizes, double divisor) {
  RoundingWorkspace work;
  return Det_LU_Rounding(matrix, sizes, divisor, work);
}

namespace {

// The replay's product. In long double it is kept in range as the double
// one is: a long double wider in its digits may have no wider exponent
// range (a pair of doubles). Where it has (x87's 15-bit exponent) the
// product never leaves it, and the scaling changes no bit. Binary128's
// 15-bit exponent (a QuadPair's is binary128's) holds any product of twelve
// pivots of the stability matrices (each far inside 2^+-1000), so theirs is
// the plain one.
ScaledProduct<long double> ReplayProduct(const Unchecked<long double>& w, int m, long double sign) {
  ScaledProduct<long double> det{sign, 0};
  for (int k = 0; k <= m; ++k) det.Times(w(k, k));
  return det;
}
template <class Replay>
ScaledProduct<Replay> ReplayProduct(const Unchecked<Replay>& w, int m, Replay sign) {
  Replay det = sign;
  for (int k = 0; k <= m; ++k) det *= w(k, k);
  return {det, 0};
}

// The inverse of a matrix from its factors L U (in double, row by row, the
// unit lower factor below the diagonal), all columns at once (row by row,
// so that the columns' independent sums overlap): L U Z = the identity with
// its rows in `order` (the original row of each factor row). z must hold
// zeros on entry.
void InverseFromFactors(const double* f, const int* order, int m, double* z) {
  const std::size_t width = static_cast<std::size_t>(m + 1);
  // Row i of the solution less a multiple of row q: the columns are
  // independent sums.
  auto subtract = [&](int i, int q, double times) {
    double* __restrict target = z + static_cast<std::size_t>(i) * width;
    const double* __restrict source = z + static_cast<std::size_t>(q) * width;
    for (std::size_t k = 0; k < width; ++k) target[k] -= times * source[k];
  };
  for (int i = 0; i <= m; ++i) {
    z[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = 1.0;
    for (int q = 0; q < i; ++q) subtract(i, q, f[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(q)]);
  }
  for (int i = m; i >= 0; --i) {
    for (int q = i + 1; q <= m; ++q) subtract(i, q, f[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(q)]);
    const double reciprocal = 1.0 / f[static_cast<std::size_t>(i) * (width + 1)];
    for (std::size_t k = 0; k < width; ++k) z[static_cast<std::size_t>(i) * width + k] *= reciprocal;
    Yield();
  }
}

// The first-order error that entries off by u times their term sizes
// (`sizes`) bring to a determinant, over the determinant: sum |Z_ji| u
// |e_ij|, Z the inverse, from the factors of the matrix in the replay type (`replay`, the
// original row of each factor row in `order`). The inverse is taken all
// columns at once, in double: the entry errors only need the size of each
// cofactor. L U Z = the identity with its rows in `order`; the entry error
// e_ij enters det as C_ij e_ij, C_ij = det Z_ji.
template <class Replay>
double EntriesOverDeterminant(const Replay* replay, const int* order, int m, const DoubleMatrix& sizes, double u,
                              BasicRoundingWorkspace<Replay>& work) {
  const std::size_t width = static_cast<std::size_t>(m + 1);
  const std::size_t cells = width * width;
  double* const factors = work.Factors(cells);
  double* const z = work.Inverse(cells);
  for (std::size_t k = 0; k < cells; ++k) {
    factors[k] = static_cast<double>(replay[k]);
    z[k] = 0.0;
  }
  InverseFromFactors(factors, order, m, z);
  // Z_ji pairs with entry (i, j).
  const double* e = sizes.Data();
  const std::size_t stride = static_cast<std::size_t>(sizes.UBound2()) + 1;
  double weighted = 0.0;
  for (std::size_t i = 0; i < width; ++i)
    for (std::size_t j = 0; j < width; ++j) weighted += std::fabs(z[j * width + i]) * (u * std::fabs(e[i * stride + j]));
  return weighted;
}

// Det_LU_Rounding for a determinant in Real, replayed in Replay.
template <class Real, class Replay>
Rounded MeasureRounding(Matrix<Real>& matrix, const Matrix<Replay>* exact, const DoubleMatrix& sizes, double divisor,
                        BasicRoundingWorkspace<Replay>& work, double roundings) {
  using Long = long double;
  // Half a unit in the last place of Real: the relative error of one
  // rounding, times the roundings an entry carries.
  const double u = static_cast<double>(arith::Epsilon<Real>()) / 2.0 * roundings;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {1.0 / divisor, 0.0};
  if (sizes.UBound1() < m || sizes.UBound2() < m) sizes(m, m);  // out of bounds: throws
  const int c = m + 1;
  const std::size_t cells = static_cast<std::size_t>(c) * static_cast<std::size_t>(c);
  Replay* const replay = work.ReplayCells(cells);
  std::vector<int>& rows = work.rows;
  int* const order = work.Order(static_cast<std::size_t>(c));
  // The entries before the elimination overwrites them.
  if (exact != nullptr && (exact->UBound1() < m || exact->UBound2() < m)) (*exact)(m, m);  // throws
  for (int i = 0; i <= m; ++i)
    for (int j = 0; j <= m; ++j) replay[static_cast<std::size_t>(i * c + j)] = matrix(i, j);

  rows.clear();
  // The same factors and product as Det_LU_Uncut; a candidate's level is
  // taken in one go, yielding once per column.
  const ScaledProduct<Real> d =
      Determinant<Real, Yielding::EveryColumn>(matrix.Data(), matrix.UBound2() + 1, m, &rows);
  const double value = static_cast<double>(d.Over(static_cast<Real>(divisor)));
  if (!arith::IsFinite(d.mantissa) || static_cast<int>(rows.size()) != c) return {value, kNone};

  // The same elimination in Replay, with the same pivots; the order of the
  // original rows after the exchanges, for the inverse.
  const Unchecked<Replay> w(replay, c);
  for (int i = 0; i <= m; ++i) order[static_cast<std::size_t>(i)] = i;
  const Replay sign = Crout<Yielding::EveryColumn>(
      w, m, ReplayPivot(rows),
      [&](int p, int j) { std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(j)]); });
  const ScaledProduct<Replay> det = ReplayProduct(w, m, sign);

  // Both parts in the replay's product's scale 2^det.exponent, the exponent
  // applied last.
  Long entries = static_cast<Long>(EntriesOverDeterminant(replay, order, m, sizes, u, work));
  entries *= static_cast<Long>(arith::Abs(det.mantissa));
  const Long elimination = static_cast<Long>(
      arith::Abs(arith::LdExp(static_cast<Replay>(d.mantissa), d.exponent - det.exponent) - det.mantissa));
  // The entries' actual error besides: the same elimination, with the same
  // pivots, of the entries computed in Replay. It is added to the parts
  // above, never put in their place: at a point that an iteration reached
  // because its value is small, the errors of the entries and of the
  // elimination may cancel by chance, and the parts above, which do not
  // depend on that, keep the level where the noise around it is.
  Long actual = 0;
  if (exact != nullptr) {
    for (int i = 0; i <= m; ++i)
      for (int j = 0; j <= m; ++j) replay[static_cast<std::size_t>(i * c + j)] = (*exact)(i, j);
    const Replay exactSign = Crout<Yielding::EveryColumn>(w, m, ReplayPivot(rows), [](int, int) {});
    const ScaledProduct<Replay> exactDet = ReplayProduct(w, m, exactSign);
    actual = static_cast<Long>(arith::Abs(arith::LdExp(static_cast<Replay>(d.mantissa), d.exponent - det.exponent) -
                                          arith::LdExp(exactDet.mantissa, exactDet.exponent - det.exponent)));
  }
  const Long scaled = (elimination + entries + actual) / divisor;
  const double rounding = det.exponent == 0 ? static_cast<double>(scaled)
                                            : std::ldexp(static_cast<double>(scaled), det.exponent);
  return {value, std::isfinite(rounding) ? rounding : kNone};
}

}  // namespace

Rounded Det_LU_Rounding(DoubleMatrix& matrix, const DoubleMatrix& sizes, double divisor, RoundingWorkspace& work,
                        double roundings) {
  return MeasureRounding<double, long double>(matrix, nullptr, sizes, divisor, work, roundings);
}

template <class Real>
Rounded Det_LU_Rounding(Matrix<Real>& matrix, const Matrix<ReplayOf<Real>>& exact, const DoubleMatrix& sizes,
                        double divisor, RoundingWorkspaceOf<Real>& work) {
  return MeasureRounding<Real, ReplayOf<Real>>(matrix, &exact, sizes, divisor, work, 1.0);
}
template Rounded Det_LU_Rounding<double>(DoubleMatrix&, const LongMatrix&, const DoubleMatrix&, double,
                                         RoundingWorkspaceOf<double>&);
template Rounded Det_LU_Rounding<long double>(LongMatrix&, const QuadMatrix&, const DoubleMatrix&, double,
                                              RoundingWorkspaceOf<long double>&);
template Rounded Det_LU_Rounding<Quad>(QuadMatrix&, const Matrix<QuadPair>&, const DoubleMatrix&, double,
                                       RoundingWorkspaceOf<Quad>&);

}  // namespace Globals
