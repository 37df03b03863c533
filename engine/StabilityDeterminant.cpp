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
class Unchecked {
 public:
  explicit Unchecked(DoubleMatrix& matrix)
      : data_(matrix.Data()), stride_(static_cast<std::size_t>(matrix.UBound2()) + 1) {}
  double& operator()(int r, int c) const {
    return data_[static_cast<std::size_t>(r) * stride_ + static_cast<std::size_t>(c)];
  }

 private:
  double* data_;
  std::size_t stride_;
};

// Implicit pivoting: each row of a(0 .. m, 0 .. m) is weighed by the
// reciprocal of its largest magnitude. A row of zeros gets 0 and never wins
// a pivot search unless every candidate scores 0.
std::vector<double> RowWeights(const Unchecked& a, int m) {
  std::vector<double> scale(static_cast<std::size_t>(m + 1), 0.0);
  for (int i = 0; i <= m; ++i) {
    double big = 0.0;
    for (int j = 0; j <= m; ++j) {
      const double v = std::fabs(a(i, j));
      if (v > big) big = v;
      Yield();
    }
    scale[static_cast<std::size_t>(i)] = big != 0.0 ? 1.0 / big : 0.0;
    Yield();
  }
  return scale;
}

}  // namespace

double Det_LU_Uncut(DoubleMatrix& matrix) {
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return 1.0;
  const Unchecked a(matrix);
  double sign = 1.0;
  int p = 0;
  std::vector<double> scale = RowWeights(a, m);

  for (int j = 0; j <= m; ++j) {
    // Upper factor of column j.
    for (int i = 0; i < j; ++i) {
      double s = a(i, j);
      for (int k = 0; k < i; ++k) {
        s -= a(i, k) * a(k, j);
        Yield();
      }
      a(i, j) = s;
      Yield();
    }

    // Diagonal and lower part, with the pivot search. Equal scores go to the
    // later row.
    double big = 0.0;
    for (int i = j; i <= m; ++i) {
      double s = a(i, j);
      for (int k = 0; k < j; ++k) {
        s -= a(i, k) * a(k, j);
        Yield();
      }
      a(i, j) = s;
      const double d = scale[static_cast<std::size_t>(i)] * std::fabs(s);
      // A NaN would fail every comparison below: no pivot would be chosen,
      // the row of an earlier column could be swapped back in and the
      // product could come out finite. A NaN determinant is the honest answer.
      if (std::isnan(d)) return std::numeric_limits<double>::quiet_NaN();
      if (d >= big) {
        big = d;
        p = i;
      }
      Yield();
    }

    if (p != j) {
      for (int k = 0; k <= m; ++k) {
        std::swap(a(p, k), a(j, k));
        Yield();
      }
      sign = -sign;
      scale[static_cast<std::size_t>(p)] = scale[static_cast<std::size_t>(j)];
    }

    if (a(j, j) == 0.0) a(j, j) = 1e-30;

    if (j < m) {
      const double r = 1.0 / a(j, j);
      for (int i = j + 1; i <= m; ++i) {
        a(i, j) *= r;
        Yield();
      }
    }
    Yield();
  }

  double det = sign;
  for (int k = 0; k <= m; ++k) {
    det = a(k, k) * det;
    Yield();
  }
  return det;
}

double Det_LU_Decomposition(DoubleMatrix& a) {
  const double det = Det_LU_Uncut(a);
  if (std::fabs(det) <= 1e-12) return 0.0;
  return det;
}

}  // namespace Globals

namespace Globals {

Rounded Det_LU_Rounding(DoubleMatrix& matrix, DoubleMatrix& sizes) {
  // Half a unit in the last place: the relative error of one rounding.
  constexpr double u = std::numeric_limits<double>::epsilon() / 2.0;
  const int m = std::min(matrix.UBound1(), matrix.UBound2());
  if (m < 0) return {1.0, 0.0};
  if (sizes.UBound1() < m || sizes.UBound2() < m) sizes(m, m);  // out of bounds: throws
  const Unchecked a(matrix), e(sizes);
  for (int i = 0; i <= m; ++i) {
    for (int j = 0; j <= m; ++j) {
      e(i, j) = u * std::fabs(e(i, j));
      Yield();
    }
    Yield();
  }
  std::vector<double> scale = RowWeights(a, m);
  // One entry of the elimination: the value a(i, j) - sum a(i, k) a(k, j)
  // over k < last, and the bound of its error (the errors carried in, plus
  // one rounding of every term summed).
  auto eliminate = [&](int i, int j, int last) {
    double s = a(i, j);
    double err = e(i, j);
    double size = std::fabs(s);
    for (int k = 0; k < last; ++k) {
      const double t = a(i, k) * a(k, j);
      s -= t;
      err += std::fabs(a(i, k)) * e(k, j) + e(i, k) * std::fabs(a(k, j));
      size += std::fabs(t);
      Yield();
    }
    a(i, j) = s;
    e(i, j) = err + u * (size + std::fabs(s));
  };
  double sign = 1.0;
  int p = 0;
  for (int j = 0; j <= m; ++j) {
    for (int i = 0; i < j; ++i) {
      eliminate(i, j, i);
      Yield();
    }
    double big = 0.0;
    for (int i = j; i <= m; ++i) {
      eliminate(i, j, j);
      const double d = scale[static_cast<std::size_t>(i)] * std::fabs(a(i, j));
      if (std::isnan(d)) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
      if (d >= big) {
        big = d;
        p = i;
      }
      Yield();
    }
    if (p != j) {
      for (int k = 0; k <= m; ++k) {
        std::swap(a(p, k), a(j, k));
        std::swap(e(p, k), e(j, k));
        Yield();
      }
      sign = -sign;
      scale[static_cast<std::size_t>(p)] = scale[static_cast<std::size_t>(j)];
    }
    if (a(j, j) == 0.0) a(j, j) = 1e-30;
    const double pivot = std::fabs(a(j, j));
    for (int i = j + 1; i <= m; ++i) {
      const double l = a(i, j) / a(j, j);
      e(i, j) = (e(i, j) + std::fabs(l) * e(j, j)) / pivot + u * std::fabs(l);
      a(i, j) = l;
      Yield();
    }
    Yield();
  }
  // The bound of a product of pivots, each known to within its error:
  // prod (|u_kk| + e_kk) - prod |u_kk|. Where a pivot is itself rounding
  // noise (exact cancellation leaves 0, replaced by 1e-30) its error far
  // exceeds it, and a first-order sum of relative errors would not do.
  double det = sign;
  double relative = 0.0;
  for (int k = 0; k <= m; ++k) {
    det = a(k, k) * det;
    relative += std::log1p(e(k, k) / std::fabs(a(k, k)) + u);
    Yield();
  }
  return {det, std::fabs(det) * std::expm1(relative)};
}

}  // namespace Globals
