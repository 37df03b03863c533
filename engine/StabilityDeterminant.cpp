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
  ImplicitPivot(const Unchecked<double>& a, int m, std::vector<int>* rows) : a_(a), m_(m), rows_(rows) {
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

  // The pivot row of column j, whose rows j .. m hold their eliminated
  // values; -1 when one of them is a NaN. A NaN would fail every comparison:
  // no pivot would be chosen, the row of an earlier column could be swapped
  // back in and the product could come out finite. A NaN determinant is the
  // honest answer.
  int operator()(int j) {
    double big = 0.0;
    int p = j;
    for (int i = j; i <= m_; ++i) {
      const double d = scale_[static_cast<std::size_t>(i)] * std::fabs(a_(i, j));
      if (std::isnan(d)) return -1;
      if (d >= big) {
        big = d;
        p = i;
      }
    }
    // Row j moves to row p: its weight goes with it.
    scale_[static_cast<std::size_t>(p)] = scale_[static_cast<std::size_t>(j)];
    if (rows_ != nullptr) rows_->push_back(p);
    return p;
  }

 private:
  Unchecked<double> a_;
  int m_;
  std::vector<int>* rows_;
  std::vector<double> scale_;
};

// Crout's LU decomposition of a(0 .. m, 0 .. m) in place: the unit lower
// factor below the diagonal, the upper factor on and above it, the rows
// swapped as `pivot(j)` chooses for each column. A zero pivot is replaced by
// 1e-30. `swapped(p, j)` hears of every exchange. Returns the sign of the
// permutation, or NaN when the pivot rule found a NaN.
template <class Real, class Pivot, class Swapped>
Real Crout(const Unchecked<Real>& a, int m, Pivot&& pivot, Swapped&& swapped) {
  Real sign = 1;
  for (int j = 0; j <= m; ++j) {
    // Upper factor of column j.
    for (int i = 0; i < j; ++i) {
      Real s = a(i, j);
      for (int k = 0; k < i; ++k) {
        s -= a(i, k) * a(k, j);
        Yield();
      }
      a(i, j) = s;
      Yield();
    }
    // Diagonal and lower part, before the pivot is chosen among them.
    for (int i = j; i <= m; ++i) {
      Real s = a(i, j);
      for (int k = 0; k < j; ++k) {
        s -= a(i, k) * a(k, j);
        Yield();
      }
      a(i, j) = s;
      Yield();
    }
    const int p = pivot(j);
    if (p < 0) return std::numeric_limits<Real>::quiet_NaN();
    if (p != j) {
      for (int k = 0; k <= m; ++k) {
        std::swap(a(p, k), a(j, k));
        Yield();
      }
      sign = -sign;
      swapped(p, j);
    }
    if (a(j, j) == 0) a(j, j) = static_cast<Real>(1e-30);
    if (j < m) {
      const Real r = 1 / a(j, j);
      for (int i = j + 1; i <= m; ++i) {
        a(i, j) *= r;
        Yield();
      }
    }
    Yield();
  }
  return sign;
}

// The product of the pivots after Crout, each multiplication renormalised
// to a mantissa in [0.5, 1).
ScaledDeterminant PivotProduct(const Unchecked<double>& a, int m, double sign) {
  ScaledDeterminant det{sign, 0};
  for (int k = 0; k <= m; ++k) {
    int e = 0;
    det.mantissa = std::frexp(a(k, k) * det.mantissa, &e);
    det.exponent += e;
    Yield();
  }
  return det;
}

ScaledDeterminant Factorised(DoubleMatrix& matrix, std::vector<int>* rows) {
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {};
  const Unchecked<double> a(matrix);
  const double sign = Crout(a, m, ImplicitPivot(a, m, rows), [](int, int) {});
  if (std::isnan(sign)) return {sign, 0};
  return PivotProduct(a, m, sign);
}

}  // namespace

double ScaledDeterminant::Over(double divisor) const { return std::ldexp(mantissa / divisor, exponent); }

ScaledDeterminant Det_LU_Scaled(DoubleMatrix& matrix) { return Factorised(matrix, nullptr); }

double Det_LU_Uncut(DoubleMatrix& matrix) { return Det_LU_Scaled(matrix).Value(); }

double Det_LU_Decomposition(DoubleMatrix& a) {
  const double det = Det_LU_Uncut(a);
  if (std::fabs(det) <= 1e-12) return 0.0;
  return det;
}

Rounded Det_LU_Rounding(DoubleMatrix& matrix, const DoubleMatrix& sizes, double divisor) {
  using Long = long double;
  // Half a unit in the last place: the relative error of one rounding.
  constexpr double u = std::numeric_limits<double>::epsilon() / 2.0;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {1.0 / divisor, 0.0};
  if (sizes.UBound1() < m || sizes.UBound2() < m) sizes(m, m);  // out of bounds: throws
  const int c = m + 1;
  const std::size_t cells = static_cast<std::size_t>(c) * static_cast<std::size_t>(c);

  // The entries before the double elimination overwrites them.
  std::vector<Long> wide(cells);
  for (int i = 0; i <= m; ++i)
    for (int j = 0; j <= m; ++j) wide[static_cast<std::size_t>(i * c + j)] = matrix(i, j);

  std::vector<int> rows;
  const ScaledDeterminant d = Factorised(matrix, &rows);
  const double value = d.Over(divisor);
  if (!std::isfinite(d.mantissa) || static_cast<int>(rows.size()) != c) return {value, kNone};

  // The same elimination in long double, with the double one's pivots; the
  // order of the original rows after the exchanges, for the inverse.
  const Unchecked<Long> w(wide.data(), c);
  std::vector<int> order(static_cast<std::size_t>(c));
  for (int i = 0; i <= m; ++i) order[static_cast<std::size_t>(i)] = i;
  const Long sign = Crout(
      w, m, [&](int j) { return rows[static_cast<std::size_t>(j)]; },
      [&](int p, int j) { std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(j)]); });
  Long det = sign;
  for (int k = 0; k <= m; ++k) det *= w(k, k);

  // Column k of the inverse solves L U z = (the unit vector of k, permuted).
  // The entry error e_ij enters det as C_ij e_ij, C_ij = det (inverse)_ji.
  std::vector<Long> z(static_cast<std::size_t>(c));
  Long entries = 0;
  for (int k = 0; k <= m; ++k) {
    for (int i = 0; i <= m; ++i) {
      Long s = order[static_cast<std::size_t>(i)] == k ? 1 : 0;
      for (int q = 0; q < i; ++q) s -= w(i, q) * z[static_cast<std::size_t>(q)];
      z[static_cast<std::size_t>(i)] = s;
    }
    for (int i = m; i >= 0; --i) {
      Long s = z[static_cast<std::size_t>(i)];
      for (int q = i + 1; q <= m; ++q) s -= w(i, q) * z[static_cast<std::size_t>(q)];
      z[static_cast<std::size_t>(i)] = s / w(i, i);
    }
    // z = column k of the inverse: (inverse)_rk pairs with entry (k, r).
    for (int r = 0; r <= m; ++r)
      entries += std::fabs(z[static_cast<std::size_t>(r)]) * static_cast<Long>(u * std::fabs(sizes(k, r)));
    Yield();
  }
  entries *= std::fabs(det);
  const Long elimination = std::fabs(std::ldexp(static_cast<Long>(d.mantissa), d.exponent) - det);
  const double rounding = static_cast<double>((elimination + entries) / divisor);
  return {value, std::isfinite(rounding) ? rounding : kNone};
}

}  // namespace Globals
