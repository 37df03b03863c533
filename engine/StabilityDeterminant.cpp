// The matrix type of the stability routines and the determinant by Crout's
// LU decomposition with implicit partial pivoting.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {

DoubleMatrix::DoubleMatrix(int rows, int cols)
    : rows_(rows < 0 ? 0 : rows),
      cols_(cols < 0 ? 0 : cols),
      data_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0.0) {}

DoubleMatrix::DoubleMatrix(std::initializer_list<std::initializer_list<double>> rows) {
  rows_ = static_cast<int>(rows.size());
  cols_ = rows_ == 0 ? 0 : static_cast<int>(rows.begin()->size());
  data_.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
  for (const auto& row : rows) {
    if (static_cast<int>(row.size()) != cols_)
      throw std::invalid_argument("DoubleMatrix: rows of unequal length");
    data_.insert(data_.end(), row.begin(), row.end());
  }
}

void DoubleMatrix::OutOfBounds(int r, int c) const {
  throw std::out_of_range("DoubleMatrix index (" + std::to_string(r) + ", " + std::to_string(c) +
                          ") outside 0.." + std::to_string(rows_ - 1) + " by 0.." +
                          std::to_string(cols_ - 1));
}

namespace {

// The entries of a matrix read without a check per access, for the
// elimination loops, whose every index lies in 0 .. m by construction.
template <class Real>
class Unchecked {
 public:
  Unchecked(Real* data, int columns) : data_(data), stride_(static_cast<std::size_t>(columns)) {}
  explicit Unchecked(DoubleMatrix& matrix) : Unchecked(matrix.Data(), matrix.UBound2() + 1) {}
  Real& operator()(int r, int c) const {
    return data_[static_cast<std::size_t>(r) * stride_ + static_cast<std::size_t>(c)];
  }

 private:
  Real* data_;
  std::size_t stride_;
};

// Implicit pivoting: each row of a(0 .. m, 0 .. m) is weighed by the
// reciprocal of its largest magnitude, and a column's pivot is the row with
// the largest weighed magnitude (equal scores to the later row). A row of
// zeros gets 0 and never wins a pivot search unless every candidate scores
// 0. The chosen rows are recorded when `rows` is given.
class ImplicitPivot {
 public:
  [[gnu::always_inline]] ImplicitPivot(const Unchecked<double>& a, int m, std::vector<int>* rows) : rows_(rows) {
    scale_.assign(static_cast<std::size_t>(m + 1), 0.0);
    for (int i = 0; i <= m; ++i) {
      double big = 0.0;
      for (int j = 0; j <= m; ++j) {
        const double v = std::fabs(a(i, j));
        if (v > big) big = v;
        Yield();
      }
      scale_[static_cast<std::size_t>(i)] = big != 0.0 ? 1.0 / big : 0.0;
      Yield();
    }
  }

  // Each row i of column j with its eliminated value, in order, then the
  // choice: the pivot row, or -1 when one of the weighed values is a NaN.
  // A NaN fails every comparison and never wins; the rows it stands in are
  // eliminated on, and each later entry of such a row, and each entry of the
  // last column, is computed from it, so the last pivot and the product are
  // NaN whatever the pivot order. The flag ends that elimination early with
  // the same answer, the honest one.
  [[gnu::always_inline]] void Consider(int i, double value) {
    const double d = scale_[static_cast<std::size_t>(i)] * std::fabs(value);
    if (std::isnan(d)) nan_ = true;
    if (d >= big_) {
      big_ = d;
      p_ = i;
    }
  }
  int Choose(int j) {
    const int p = nan_ ? -1 : p_;
    big_ = 0.0;
    p_ = j + 1;
    if (p < 0) return p;
    // Row j moves to row p: its weight goes with it.
    scale_[static_cast<std::size_t>(p)] = scale_[static_cast<std::size_t>(j)];
    if (rows_ != nullptr) rows_->push_back(p);
    return p;
  }

 private:
  std::vector<int>* rows_;
  std::vector<double> scale_;
  double big_ = 0.0;
  int p_ = 0;
  bool nan_ = false;
};

// The pivots of an earlier elimination, replayed.
class Replay {
 public:
  explicit Replay(const std::vector<int>& rows) : rows_(rows) {}
  void Consider(int, long double) {}
  int Choose(int j) const { return rows_[static_cast<std::size_t>(j)]; }

 private:
  const std::vector<int>& rows_;
};

// Crout's LU decomposition of a(0 .. m, 0 .. m) in place: the unit lower
// factor below the diagonal, the upper factor on and above it, the rows
// swapped as `pivot` chooses for each column (it hears of each candidate
// row's value, then chooses). A zero pivot is replaced by
// 1e-30. `swapped(p, j)` hears of every exchange. Returns the sign of the
// permutation, or NaN when the pivot rule found a NaN. With `kEveryStep`
// the elimination yields at every term, else once per column.
template <bool kEveryStep = true, class Real, class Pivot, class Swapped>
Real Crout(const Unchecked<Real>& a, int m, Pivot&& pivot, Swapped&& swapped) {
  auto step = [] {
    if constexpr (kEveryStep) Yield();
  };
  Real sign = 1;
  for (int j = 0; j <= m; ++j) {
    // Upper factor of column j.
    for (int i = 0; i < j; ++i) {
      Real s = a(i, j);
      for (int k = 0; k < i; ++k) {
        s -= a(i, k) * a(k, j);
        step();
      }
      a(i, j) = s;
      step();
    }
    // Diagonal and lower part, before the pivot is chosen among them.
    for (int i = j; i <= m; ++i) {
      Real s = a(i, j);
      for (int k = 0; k < j; ++k) {
        s -= a(i, k) * a(k, j);
        step();
      }
      a(i, j) = s;
      pivot.Consider(i, s);
      step();
    }
    const int p = pivot.Choose(j);
    if (p < 0) return std::numeric_limits<Real>::quiet_NaN();
    if (p != j) {
      for (int k = 0; k <= m; ++k) {
        std::swap(a(p, k), a(j, k));
        step();
      }
      sign = -sign;
      swapped(p, j);
    }
    if (a(j, j) == 0) a(j, j) = static_cast<Real>(1e-30);
    if (j < m) {
      const Real r = 1 / a(j, j);
      for (int i = j + 1; i <= m; ++i) {
        a(i, j) *= r;
        step();
      }
    }
    Yield();
  }
  return sign;
}

// The product of the pivots after Crout, kept in range (ScaledProduct).
[[gnu::always_inline]] inline ScaledDeterminant PivotProduct(const Unchecked<double>& a, int m, double sign) {
  ScaledDeterminant det{sign, 0};
  for (int k = 0; k <= m; ++k) {
    det.Times(a(k, k));
    Yield();
  }
  return det;
}

template <bool kEveryStep = true>
ScaledDeterminant Factorised(DoubleMatrix& matrix, std::vector<int>* rows) {
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {};
  const Unchecked<double> a(matrix);
  const double sign = Crout<kEveryStep>(a, m, ImplicitPivot(a, m, rows), [](int, int) {});
  // A failed factorisation stops half way: its diagonal is no set of
  // pivots, and its determinant is no number (a product with the NaN sign
  // would be NaN as well; this says so without reading the half-done
  // factors).
  if (std::isnan(sign)) return {sign, 0};
  return PivotProduct(a, m, sign);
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

// The replay below measures the double elimination's error as its
// difference from the same elimination in long double. Where long double is
// no wider than double the replay would be the double elimination itself,
// its error would read 0, and noise could pass as a root.
static_assert(std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits,
              "the determinant's rounding level needs a long double wider than double");

Rounded Det_LU_Rounding(DoubleMatrix& matrix, const DoubleMatrix& sizes, double divisor) {
  RoundingWorkspace work;
  return Det_LU_Rounding(matrix, sizes, divisor, work);
}

Rounded Det_LU_Rounding(DoubleMatrix& matrix, const DoubleMatrix& sizes, double divisor, RoundingWorkspace& work) {
  using Long = long double;
  // Half a unit in the last place: the relative error of one rounding.
  constexpr double u = std::numeric_limits<double>::epsilon() / 2.0;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {1.0 / divisor, 0.0};
  if (sizes.UBound1() < m || sizes.UBound2() < m) sizes(m, m);  // out of bounds: throws
  const int c = m + 1;
  const std::size_t cells = static_cast<std::size_t>(c) * static_cast<std::size_t>(c);
  Long* const wide = work.Wide(cells);
  std::vector<int>& rows = work.rows;
  int* const order = work.Order(static_cast<std::size_t>(c));
  // The entries before the double elimination overwrites them.
  for (int i = 0; i <= m; ++i)
    for (int j = 0; j <= m; ++j) wide[static_cast<std::size_t>(i * c + j)] = matrix(i, j);

  rows.clear();
  // The same factors and product as Det_LU_Uncut; a candidate's level is
  // taken in one go, yielding once per column.
  const ScaledDeterminant d = Factorised<false>(matrix, &rows);
  const double value = d.Over(divisor);
  if (!std::isfinite(d.mantissa) || static_cast<int>(rows.size()) != c) return {value, kNone};

  // The same elimination in long double, with the double one's pivots; the
  // order of the original rows after the exchanges, for the inverse. Its
  // product is kept in range as the double one is: a long double wider in
  // its digits may have no wider exponent range (a pair of doubles). Where
  // it has (x87's 15-bit exponent) the product never leaves it, and the
  // scaling changes no bit.
  const Unchecked<Long> w(wide, c);
  for (int i = 0; i <= m; ++i) order[static_cast<std::size_t>(i)] = i;
  const Long sign = Crout<false>(
      w, m, Replay(rows),
      [&](int p, int j) { std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(j)]); });
  ScaledProduct<Long> det{sign, 0};
  for (int k = 0; k <= m; ++k) det.Times(w(k, k));

  // The inverse, all columns at once (row by row, so that the columns'
  // independent sums overlap), in double from the long double factors: the
  // entry errors only need the size of each cofactor. L U Z = the identity
  // with its rows in `order`. The entry error e_ij enters det as
  // C_ij e_ij, C_ij = det Z_ji.
  double* const factors = work.Factors(cells);
  double* const z = work.Inverse(cells);
  for (std::size_t k = 0; k < cells; ++k) {
    factors[k] = static_cast<double>(wide[k]);
    z[k] = 0.0;
  }
  const double* f = factors;
  const std::size_t width = static_cast<std::size_t>(c);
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
  // Z_ji pairs with entry (i, j).
  const double* e = sizes.Data();
  const std::size_t stride = static_cast<std::size_t>(sizes.UBound2()) + 1;
  double weighted = 0.0;
  for (std::size_t i = 0; i < width; ++i)
    for (std::size_t j = 0; j < width; ++j) weighted += std::fabs(z[j * width + i]) * (u * std::fabs(e[i * stride + j]));
  // Both parts in the long double product's scale 2^det.exponent, the
  // exponent applied last.
  Long entries = static_cast<Long>(weighted);
  entries *= std::fabs(det.mantissa);
  const Long elimination =
      std::fabs(std::ldexp(static_cast<Long>(d.mantissa), d.exponent - det.exponent) - det.mantissa);
  const Long scaled = (elimination + entries) / divisor;
  const double rounding = det.exponent == 0 ? static_cast<double>(scaled)
                                            : std::ldexp(static_cast<double>(scaled), det.exponent);
  return {value, std::isfinite(rounding) ? rounding : kNone};
}

}  // namespace Globals
