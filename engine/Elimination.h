#pragma once
// The one elimination of the engine: Crout's LU decomposition with implicit
// partial pivoting, written once for any number type, for the determinants
// of the stability matrices (in double, and in long double where double
// cannot resolve them) and for linear solves.
//
// Crout's form computes each factor entry as one inner product, so the
// order of every sum is fixed by the entry alone; an elimination replayed in
// a wider type with the same pivots (ReplayPivot) makes the same sums, and
// their difference is the narrower one's rounding error.
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "engine/WideArithmetic.h"
#include "engine/Yield.h"

namespace Globals {

// A product as mantissa times 2^exponent. The pivots of an eleven-row
// spinodal matrix next to b multiply far beyond the double range while the
// reduced determinant the solver works with, or the product of a huge pivot
// and a tiny one, is an ordinary number; the plain running product would
// overflow (or underflow) on its way there. A NaN or infinite mantissa
// carries its exponent along and stays what it is.
//
// While the running product stays within [2^-500, 2^500] it is the plain
// product; a factor that would take it out of that band (or out of the
// range) is taken on the mantissas of both and renormalised to [0.5, 1).
// Scaling by powers of two is exact, so the mantissa is the plain product's
// to the last bit wherever that one stays in range. Why 2^500: a product
// inside the band is an ordinary (normal) number however it was reached, so
// its one rounding is the plain product's; and half the exponent range of a
// double (2^1023) is left on either side, room for the division by a
// reduction of up to 10^40 (about 2^133) and for the rounding level's
// factor of u = 2^-53 before the exponent is applied.
template <class Real>
struct ScaledProduct {
  static constexpr Real kHigh = 0x1p500, kLow = 0x1p-500;
  Real mantissa = 1;
  int exponent = 0;
  [[gnu::always_inline]] void Times(Real factor) {
    const Real next = factor * mantissa;
    if (arith::Abs(next) <= kHigh && arith::Abs(next) >= kLow) {
      mantissa = next;
    } else {
      int e1 = 0, e2 = 0, e3 = 0;
      const Real a = arith::FrExp(factor, &e1);
      const Real b = arith::FrExp(mantissa, &e2);
      mantissa = arith::FrExp(a * b, &e3);
      exponent += e1 + e2 + e3;
    }
  }
  // mantissa / divisor * 2^exponent; scaling by a power of two is exact, so
  // wherever the plain product stays in range this is that product to the
  // last bit.
  Real Over(Real divisor) const {
    return exponent == 0 ? mantissa / divisor : arith::LdExp(mantissa / divisor, exponent);
  }
  Real Value() const { return Over(1); }
};

namespace elimination {

// The entries of a square array stored row by row, read without a check per
// access: the elimination loops' indexes lie in 0 .. m by construction.
template <class Real>
class Unchecked {
 public:
  Unchecked(Real* data, int columns) : data_(data), stride_(static_cast<std::size_t>(columns)) {}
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
// 0. The chosen rows are recorded when `rows` is given. Scale-invariant,
// so rows of very different sizes (a balance row beside a fugacity row, the
// volume row beside an amount row) are compared on what they are.
// `everyEntry`: a yield at every entry weighed, else once per row (as the
// elimination that follows yields at every term or once per column).
template <class Real>
class ImplicitPivot {
 public:
  [[gnu::always_inline]] ImplicitPivot(const Unchecked<Real>& a, int m, std::vector<int>* rows,
                                       bool everyEntry = true)
      : rows_(rows), wide_(m + 1 > kKept) {
    if (wide_) heap_.assign(static_cast<std::size_t>(m + 1), Real(0));
    for (int i = 0; i <= m; ++i) {
      Real big = 0;
      for (int j = 0; j <= m; ++j) {
        const Real v = arith::Abs(a(i, j));
        if (v > big) big = v;
        if (everyEntry) Yield();
      }
      Scale(i) = big != 0 ? 1 / big : Real(0);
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
  [[gnu::always_inline]] void Consider(int i, Real value) {
    const Real d = Scale(i) * arith::Abs(value);
    if (arith::IsNaN(d)) nan_ = true;
    if (d >= big_) {
      big_ = d;
      p_ = i;
    }
  }
  int Choose(int j) {
    const int p = nan_ ? -1 : p_;
    big_ = 0;
    p_ = j + 1;
    if (p < 0) return p;
    // Row j moves to row p: its weight goes with it.
    Scale(p) = Scale(j);
    if (rows_ != nullptr) rows_->push_back(p);
    return p;
  }

 private:
  // The rows' weights: up to kKept rows (every matrix of up to eleven
  // components and its bordered forms) kept in place, so that an
  // elimination allocates nothing; larger ones on the heap.
  static constexpr int kKept = 12;
  Real& Scale(int i) {
    return wide_ ? heap_[static_cast<std::size_t>(i)] : kept_[static_cast<std::size_t>(i)];
  }

  std::vector<int>* rows_;
  bool wide_;
  std::array<Real, kKept> kept_{};
  std::vector<Real> heap_;
  Real big_ = 0;
  int p_ = 0;
  bool nan_ = false;
};

// The pivots of an earlier elimination, replayed.
class ReplayPivot {
 public:
  explicit ReplayPivot(const std::vector<int>& rows) : rows_(rows) {}
  template <class Real>
  void Consider(int, Real) {}
  int Choose(int j) const { return rows_[static_cast<std::size_t>(j)]; }

 private:
  const std::vector<int>& rows_;
};

// Partial pivoting: a column's pivot is the row of the largest magnitude
// (the first of equal ones, the diagonal row before any other). Not
// scale-invariant, but for a Newton step next to a critical point it is
// what keeps the step on the settled side: there the equilibrium's
// Jacobian is nearly singular, and the rows' weights of implicit pivoting
// pick other pivots, whose rounding keeps the steps of a pure gas 3e-8
// below its critical temperature from settling at all. A NaN stops the
// elimination, as with implicit pivoting.
template <class Real>
class PartialPivot {
 public:
  [[gnu::always_inline]] void Consider(int i, Real value) {
    const Real d = arith::Abs(value);
    if (arith::IsNaN(d)) nan_ = true;
    if (p_ < 0 || d > big_) {
      big_ = d;
      p_ = i;
    }
  }
  int Choose(int) {
    const int p = nan_ ? -1 : p_;
    p_ = -1;
    big_ = 0;
    return p;
  }

 private:
  Real big_ = 0;
  int p_ = -1;
  bool nan_ = false;
};

// How often an elimination yields: at every term (a determinant the windows
// wait for, one at a time), or once per column (many small ones in a solve).
enum class Yielding { EveryTerm, EveryColumn };

// What becomes of a zero pivot: replaced by 1e-30, so that a singular
// matrix has a (tiny) determinant and no division by 0 happens; or the end
// of the elimination (a solve has no answer there, nor where a pivot is
// not finite).
enum class ZeroPivot { Replace, Stop };

// The arithmetic of the lower factor: Crout's own, its entries multiplied
// by the pivot's reciprocal (one division per column); or Gaussian
// elimination's, each multiplier divided by its pivot (one rounding each).
// The sums are made in the same order either way. (Gaussian elimination
// skips the row operations of a zero multiplier; in Crout's inner products
// that is a test per product, which costs the equilibrium's Newton step
// more than the products it saves: measured over a whole confirmation, 26
// to 37 % more instructions than that elimination, 0 to 8 % without the
// test. A skipped product of 0 changes no finite sum.)
enum class Arithmetic { Crout, Gaussian };

// Crout's LU decomposition of a(0 .. m, 0 .. m) in place: the unit lower
// factor below the diagonal, the upper factor on and above it, the rows
// swapped as `pivot` chooses for each column (it hears of each candidate
// row's value, then chooses). `swapped(p, j)` hears of every exchange.
// Returns the sign of the permutation, or NaN when the pivot rule found a
// NaN (or, with ZeroPivot::Stop, a pivot that is 0 or not finite).
template <Yielding kYield = Yielding::EveryTerm, ZeroPivot kZero = ZeroPivot::Replace,
          Arithmetic kArithmetic = Arithmetic::Crout, class Real, class Pivot, class Swapped>
Real Crout(const Unchecked<Real>& a, int m, Pivot&& pivot, Swapped&& swapped) {
  auto step = [] {
    if constexpr (kYield == Yielding::EveryTerm) Yield();
  };
  Real sign = 1;
  for (int j = 0; j <= m; ++j) {
    // Upper factor of column j.
    for (int i = 0; i < j; ++i) {
      Real s = a(i, j);
      const Real* row = &a(i, 0);
      for (int k = 0; k < i; ++k) {
        s -= row[k] * a(k, j);
        step();
      }
      a(i, j) = s;
      step();
    }
    // Diagonal and lower part, before the pivot is chosen among them.
    for (int i = j; i <= m; ++i) {
      Real s = a(i, j);
      const Real* row = &a(i, 0);
      for (int k = 0; k < j; ++k) {
        s -= row[k] * a(k, j);
        step();
      }
      a(i, j) = s;
      pivot.Consider(i, s);
      step();
    }
    const int p = pivot.Choose(j);
    if (p < 0) return arith::QuietNaN<Real>();
    if (p != j) {
      for (int k = 0; k <= m; ++k) {
        std::swap(a(p, k), a(j, k));
        step();
      }
      sign = -sign;
      swapped(p, j);
    }
    if constexpr (kZero == ZeroPivot::Stop) {
      if (a(j, j) == 0 || !arith::IsFinite(a(j, j))) return arith::QuietNaN<Real>();
    } else {
      if (a(j, j) == 0) a(j, j) = static_cast<Real>(1e-30);
    }
    if (j < m) {
      if constexpr (kArithmetic == Arithmetic::Gaussian) {
        const Real pivotValue = a(j, j);
        for (int i = j + 1; i <= m; ++i) {
          a(i, j) /= pivotValue;
          step();
        }
      } else {
        const Real r = 1 / a(j, j);
        for (int i = j + 1; i <= m; ++i) {
          a(i, j) *= r;
          step();
        }
      }
    }
    Yield();
  }
  return sign;
}

// The product of the pivots after Crout, kept in range (ScaledProduct).
template <class Real>
[[gnu::always_inline]] inline ScaledProduct<Real> PivotProduct(const Unchecked<Real>& a, int m, Real sign) {
  ScaledProduct<Real> det{sign, 0};
  for (int k = 0; k <= m; ++k) {
    det.Times(a(k, k));
    Yield();
  }
  return det;
}

}  // namespace elimination

// The determinant of a(0 .. m, 0 .. m) (stored row by row, `columns` to a
// row) by Crout's decomposition with implicit partial pivoting, the product
// kept in range; a is overwritten by its factors. A zero pivot is replaced
// by 1e-30; a NaN anywhere gives NaN; m < 0 (no rows) gives 1. The pivot
// rows are appended to `rows` when it is given.
template <class Real, elimination::Yielding kYield = elimination::Yielding::EveryTerm>
ScaledProduct<Real> Determinant(Real* data, int columns, int m, std::vector<int>* rows = nullptr) {
  using namespace elimination;
  if (m < 0) return {};
  const Unchecked<Real> a(data, columns);
  const Real sign =
      Crout<kYield>(a, m, ImplicitPivot<Real>(a, m, rows, kYield == Yielding::EveryTerm), [](int, int) {});
  // A failed factorisation stops half way: its diagonal is no set of
  // pivots, and its determinant is no number (a product with the NaN sign
  // would be NaN as well; this says so without reading the half-done
  // factors).
  if (arith::IsNaN(sign)) return {sign, 0};
  return PivotProduct(a, m, sign);
}

// The pivoting of a solve: implicit (the rows weighed by their largest
// entries, scale-invariant, in Crout's arithmetic), or partial (the largest
// entry of the column, in Gaussian elimination's arithmetic: the
// equilibrium's Newton step, whose sums Crout's form makes in the same
// order as the row operations of that elimination, to the bit).
enum class Pivoting { Implicit, Partial };

// L y = r (L the unit lower factor of a(0 .. m, 0 .. m)), then U d = y, r overwritten by d; false where d is not
// finite.
template <class Real>
bool Substitute(const elimination::Unchecked<Real>& a, int m, Real* r) {
  for (int i = 1; i <= m; ++i) {
    Real s = r[i];
    for (int k = 0; k < i; ++k) s -= a(i, k) * r[k];
    r[i] = s;
  }
  for (int i = m; i >= 0; --i) {
    Real s = r[i];
    for (int k = i + 1; k <= m; ++k) s -= a(i, k) * r[k];
    r[i] = s / a(i, i);
    if (!arith::IsFinite(r[i])) return false;
  }
  return true;
}

// A decomposition kept for many right-hand sides: M's factors in place and its row exchanges in order.
template <class Real>
struct Factors {
  Real* M = nullptr;
  std::size_t N = 0;
  std::vector<std::pair<int, int>> exchanges;  // (p, j): rows p and j exchanged at column j
};

// Decomposes M (N x N, row by row, overwritten) by partial pivoting in Gaussian elimination's arithmetic, as
// Solve<Real, Pivoting::Partial> does; false where a pivot is 0 or not finite.
template <class Real>
bool Factor(Real* M, std::size_t N, Factors<Real>& f) {
  using namespace elimination;
  f.M = M;
  f.N = N;
  f.exchanges.clear();
  if (N == 0) return true;
  const Unchecked<Real> a(M, static_cast<int>(N));
  auto swapped = [&](int p, int j) { f.exchanges.emplace_back(p, j); };
  const Real sign = Crout<Yielding::EveryColumn, ZeroPivot::Stop, Arithmetic::Gaussian>(
      a, static_cast<int>(N) - 1, PartialPivot<Real>(), swapped);
  return !arith::IsNaN(sign);
}

// Solves M d = r with M's factors (r overwritten by d): N^2 operations where a solve costs N^3 / 3. False where d
// is not finite.
template <class Real>
bool SolveFactored(const Factors<Real>& f, Real* r) {
  using namespace elimination;
  if (f.N == 0) return true;
  const int m = static_cast<int>(f.N) - 1;
  const Unchecked<Real> a(f.M, static_cast<int>(f.N));
  for (const auto& [p, j] : f.exchanges) std::swap(r[p], r[j]);
  return Substitute(a, m, r);
}

// Solves M d = r for d, M of N x N entries stored row by row, by the same
// decomposition (implicit partial pivoting unless asked otherwise); M is
// overwritten by its factors and r by d. False when a pivot is 0 or not
// finite, or d is not finite: no solution is told then (r is left half
// done).
template <class Real, Pivoting kPivoting = Pivoting::Implicit>
bool Solve(Real* M, Real* r, std::size_t N) {
  using namespace elimination;
  if (N == 0) return true;
  const int m = static_cast<int>(N) - 1;
  const Unchecked<Real> a(M, static_cast<int>(N));
  auto swapped = [&](int p, int j) { std::swap(r[p], r[j]); };
  Real sign;
  if constexpr (kPivoting == Pivoting::Partial)
    sign = Crout<Yielding::EveryColumn, ZeroPivot::Stop, Arithmetic::Gaussian>(a, m, PartialPivot<Real>(), swapped);
  else
    sign = Crout<Yielding::EveryColumn, ZeroPivot::Stop>(a, m, ImplicitPivot<Real>(a, m, nullptr, false), swapped);
  if (arith::IsNaN(sign)) return false;
  return Substitute(a, m, r);
}

}  // namespace Globals
