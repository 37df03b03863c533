#pragma once
// Stability of a van der Waals mixture: the matrices of second derivatives of
// the Helmholtz energy (spinodal), their derivatives and cofactors, the
// critical matrix, the determinant by LU decomposition, the spinodal
// temperature solver, the pseudo-critical point and the critical-point
// search.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Elimination.h"
#include "engine/Secant.h"
#include "engine/Widening.h"
#include "engine/Yield.h"

namespace Globals {

// A two-dimensional array of Real with indexes 0 .. UBound1() by
// 0 .. UBound2(), filled with zeros when created. A default-constructed
// matrix is empty (both upper bounds -1). Every access is bounds-checked and
// throws std::out_of_range outside the bounds. The stability routines work
// on DoubleMatrix; the same formulas fill a LongMatrix where double cannot
// resolve a determinant (engine/StabilityFormulas.h).
template <class Real>
class Matrix {
 public:
  Matrix() = default;
  // rows x cols entries, all 0 (indexes 0 .. rows-1 by 0 .. cols-1).
  Matrix(int rows, int cols)
      : rows_(rows < 0 ? 0 : rows),
        cols_(cols < 0 ? 0 : cols),
        data_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), Real(0)) {}
  // Row by row, e.g. DoubleMatrix{{0, 2}, {3, 4}}; all rows must be equally long.
  Matrix(std::initializer_list<std::initializer_list<Real>> rows) {
    rows_ = static_cast<int>(rows.size());
    cols_ = rows_ == 0 ? 0 : static_cast<int>(rows.begin()->size());
    data_.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    for (const auto& row : rows) {
      if (static_cast<int>(row.size()) != cols_) throw std::invalid_argument("DoubleMatrix: rows of unequal length");
      data_.insert(data_.end(), row.begin(), row.end());
    }
  }

  int UBound1() const { return rows_ - 1; }
  int UBound2() const { return cols_ - 1; }

  [[gnu::always_inline]] Real& operator()(int r, int c) { return data_[Index(r, c)]; }
  [[gnu::always_inline]] Real operator()(int r, int c) const { return data_[Index(r, c)]; }

  // The entries row by row, UBound2() + 1 to a row, without bounds checks:
  // for inner loops whose indexes stay within the bounds by construction.
  Real* Data() { return data_.data(); }
  const Real* Data() const { return data_.data(); }

 private:
  // Inlined at every access: the stability formulas make some hundred per
  // matrix, and a call each would cost a tenth of their time.
  [[gnu::always_inline]] std::size_t Index(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) OutOfBounds(r, c);
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
  }
  [[noreturn]] void OutOfBounds(int r, int c) const {
    throw std::out_of_range("DoubleMatrix index (" + std::to_string(r) + ", " + std::to_string(c) +
                            ") outside 0.." + std::to_string(rows_ - 1) + " by 0.." + std::to_string(cols_ - 1));
  }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<Real> data_;
};
using DoubleMatrix = Matrix<double>;
using LongMatrix = Matrix<long double>;

// Stability matrices are (n+1) x (n+1): index 0 stands for the molar volume,
// index i = 1 .. n for the amount of component i; the amount of component 0
// is the one held fixed. n is the upper component index (callers pass
// `number`), x the mole fractions by component index (callers pass
// `composition`), T in K, V in cm3/mol. The constants come from `a_waals`
// and `b_waals`.

// Second derivatives of the Helmholtz energy of one mole of mixture with
// respect to V and the amounts n_1 .. n_n. Its determinant vanishes on the
// spinodal.
DoubleMatrix SpinodalMatrix(Integer n, const std::vector<double>& x, double T, double V);

// Entry by entry derivative of SpinodalMatrix: along V for k = -1, along the
// amount of component k (the total amount following) for k = 0 .. n.
DoubleMatrix DerivativeMatrix(Integer k, Integer n, const std::vector<double>& x, double T, double V);

// Signed cofactors of the leading square block of S (0 .. m by 0 .. m, m the
// smaller upper bound). S is only read. The cofactor of a 1x1 matrix is (1).
DoubleMatrix CofactorMatrix(const DoubleMatrix& S);

// SpinodalMatrix with its last row replaced by the gradient of its
// determinant along (V, n_1, .., n_n). At a critical point its determinant
// vanishes as well.
DoubleMatrix CriticalMatrix(Integer n, const std::vector<double>& x, double T, double V);

// The cut of the determinant routine: a determinant of magnitude at most
// this is reported as exactly 0, and the windows' determinant tables show it
// so. It is a convention of what is shown, not a rounding level (far from b
// a whole spinodal determinant lies below it), so no solver decides on it
// alone: a value below it only makes a point worth a closer look.
inline constexpr double kDeterminantCut = 1e-12;

// Determinant of the leading square block of M by Crout's LU decomposition
// with implicit partial pivoting. M is overwritten by its factors. A zero
// pivot is replaced by 1e-30; a determinant of magnitude at most
// kDeterminantCut is returned as exactly 0; an empty matrix gives 1. A NaN
// anywhere in the elimination gives NaN.
double Det_LU_Decomposition(DoubleMatrix& M);

using ScaledDeterminant = ScaledProduct<double>;

// The factorisation and product of Det_LU_Decomposition without the cut,
// the product kept in range.
ScaledDeterminant Det_LU_Scaled(DoubleMatrix& M);

// The same as a double: the determinant as computed, however small.
// Iterations that must tell a vanishing determinant from a merely small one
// use this.
double Det_LU_Uncut(DoubleMatrix& M);

// The precisions the stability solves compute in are double, long double
// and binary128 (engine/Widening.h). Each one's rounding is measured
// against the same computation in a wider type, its replay: long double for
// double, binary128 for long double, and a pair of binary128 numbers
// (QuadPair, some 226 bits) for binary128. GCC and Clang on x86-64 provide
// binary128 in software.
#if defined(__SIZEOF_FLOAT128__)
using Quad = __float128;
#else
#error "the stability solves need binary128 (__float128) beyond long double"
#endif
static_assert(std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits,
              "the determinant's rounding level needs a long double wider than double");
template <class Real>
struct ReplayType;
template <>
struct ReplayType<double> {
  using type = long double;
};
template <>
struct ReplayType<long double> {
  using type = Quad;
};
template <>
struct ReplayType<Quad> {
  using type = QuadPair;
};
template <class Real>
using ReplayOf = typename ReplayType<Real>::type;

// The working storage of Det_LU_Rounding, kept by a caller that asks for
// many levels (the spinodal solve, at every candidate) so that it is not
// allocated anew each time. Matrices of up to twelve rows (eleven gases and
// the volume) fit in the storage inside; larger ones use the heap. `Replay`
// is the type the elimination is replayed in (ReplayOf the determinant's).
template <class Replay>
class BasicRoundingWorkspace {
 public:
  static constexpr std::size_t kInlineCells = 12 * 12;
  Replay* ReplayCells(std::size_t cells) { return Cells(replay_, replayHeap_, cells); }
  double* Factors(std::size_t cells) { return Cells(factors_, factorsHeap_, cells); }
  double* Inverse(std::size_t cells) { return Cells(inverse_, inverseHeap_, cells); }
  int* Order(std::size_t rows) { return Cells(order_, orderHeap_, rows); }
  // The pivot rows of the elimination, in order.
  std::vector<int> rows;

 private:
  template <class T, std::size_t N>
  static T* Cells(std::array<T, N>& inside, std::vector<T>& heap, std::size_t cells) {
    if (cells <= N) return inside.data();
    heap.resize(cells);
    return heap.data();
  }
  std::array<Replay, kInlineCells> replay_;
  std::array<double, kInlineCells> factors_, inverse_;
  std::array<int, 12> order_;
  std::vector<Replay> replayHeap_;
  std::vector<double> factorsHeap_, inverseHeap_;
  std::vector<int> orderHeap_;
};
// The workspace of a determinant in Real.
template <class Real>
using RoundingWorkspaceOf = BasicRoundingWorkspace<ReplayOf<Real>>;
using RoundingWorkspace = RoundingWorkspaceOf<double>;

// The determinant of the leading square block of M as Det_LU_Uncut computes
// it, divided by `divisor`, with the size of its actual rounding error in
// the same scale. Two parts, both taken from the computation itself rather
// than from a worst-case bound that grows with every term:
// - the elimination's own error: the difference from the same elimination,
//   with the same pivots, carried out in long double;
// - the error the matrix brings along: entries off by half a unit in the
//   last place of `sizes` (for each entry, the sum of the magnitudes of the
//   terms that make it; M itself when it is exact), weighted by the
//   cofactors they multiply (sum of |C_ij| e_ij, the first-order change of
//   the determinant).
// A NaN or infinity on the way gives a non-finite value or rounding, which
// is no evidence of anything. M is overwritten by its factors.
// `roundings` counts the roundings an entry may carry per unit of its term
// sizes: 1 is half a unit in the last place of `sizes`; a caller whose
// entries are made of several rounded products and sums passes their count.
Rounded Det_LU_Rounding(DoubleMatrix& M, const DoubleMatrix& sizes, double divisor, RoundingWorkspace& work,
                        double roundings = 1.0);
Rounded Det_LU_Rounding(DoubleMatrix& M, const DoubleMatrix& sizes, double divisor = 1.0);

// The same for a determinant in any precision (Real double, long double or
// binary128), replayed in ReplayOf<Real>, with the entries' actual error
// besides: `exact` holds the same entries computed in the replay's type,
// and the difference of the determinant from their elimination (with the
// same pivots) is added to the two parts above (never put in their place:
// where an iteration stopped because the value is small, the errors of
// entries and elimination may cancel by chance). The half unit of the term
// sizes alone undercounts an entry that carries several roundings, as the
// spinodal matrix's do next to b. The value is the determinant over
// `divisor`, as a double. M is overwritten by its factors.
template <class Real>
Rounded Det_LU_Rounding(Matrix<Real>& M, const Matrix<ReplayOf<Real>>& exact, const DoubleMatrix& sizes,
                        double divisor, RoundingWorkspaceOf<Real>& work);
using QuadMatrix = Matrix<Quad>;

// The allowance for the growth of the elimination in Det_Rounding_Bound.
// The entries' errors, half an ulp of the term sizes s_ij, move the
// determinant by at most u sum |C_ij| s_ij <= u (n + 1) prod_i r_i
// (Hadamard: |C_ij| <= the product of the other rows' sums r_k of term
// sizes). The elimination's own error is at most (n + 1) u sum |C_ij|
// (|L| |U|)_ij (the backward error of LU; Higham, Accuracy and Stability of
// Numerical Algorithms, ch. 9), that is at most (n + 1) rho times the first
// part where the factors' products |L| |U| stay within rho times the term
// sizes. Near the spinodal, where candidates lie, the matrix is a positive
// definite one less a rank-one part, on which elimination hardly lets
// entries grow (never, for a positive definite matrix); 1000 allows for
// 1 + 12 rho with rho up to 83 in twelve rows.
inline constexpr double kGrowthAllowance = 1e3;

// A bound on the rounding error of the determinant of a matrix whose term
// sizes are `sizes` (0 .. m by 0 .. m, m the smaller upper bound), divided
// by `divisor`, that costs no elimination: kGrowthAllowance (m + 1) u times
// the product of the rows' sums of term sizes. Values beyond it have their
// signs whatever the rounding. The product is kept in range as the
// determinant's is, so that eleven gases next to b do not overflow it; a
// bound that underflows is rounded up to the smallest positive double, since
// 0 would let any sign change pass. Yields once per entry.
double Det_Rounding_Bound(const DoubleMatrix& sizes, double divisor);

// For each entry of SpinodalMatrix(n, x, T, V), the sum of the magnitudes of
// the terms that make it.
DoubleMatrix SpinodalTermSizes(Integer n, const std::vector<double>& x, double T, double V);

// The signed cofactor of entry (i, j) of the leading square block of S.
// `minor` is working storage of m x m entries (m the upper bound of the
// block), refilled completely. With `cut` the minor's determinant is
// Det_LU_Decomposition's (CofactorMatrix and so CriticalMatrix), without it
// Det_LU_Uncut's (the criticality check, which must tell a small minor from
// a vanishing one). In any number type: the same elimination and cut.
template <class Real>
Real CofactorOf(const Matrix<Real>& S, int i, int j, Matrix<Real>& minor, bool cut) {
  const int m = std::min(S.UBound1(), S.UBound2());
  if (i < 0 || i > m || j < 0 || j > m || minor.UBound1() < m - 1 || minor.UBound2() < m - 1)
    throw std::out_of_range("CofactorOf: entry (" + std::to_string(i) + ", " + std::to_string(j) +
                            ") or its minor outside the matrix");
  // Row by row, the columns before j and those after it, within the bounds
  // checked above: a critical matrix of eleven gases copies 144 minors of
  // 121 entries at every row, one of many small steps that yield once per
  // row (as their eliminations yield once per column).
  const Real* from = S.Data();
  Real* to = minor.Data();
  const std::size_t fromStride = static_cast<std::size_t>(S.UBound2()) + 1;
  const std::size_t toStride = static_cast<std::size_t>(minor.UBound2()) + 1;
  for (int r = 0; r <= m; ++r) {
    if (r == i) continue;
    const Real* row = from + static_cast<std::size_t>(r) * fromStride;
    Real* out = to + static_cast<std::size_t>(r > i ? r - 1 : r) * toStride;
    std::copy(row, row + j, out);
    std::copy(row + j + 1, row + m + 1, out + j);
    Yield();
  }
  const Real sign = (i + j) % 2 == 0 ? Real(1) : Real(-1);
  // One of many small eliminations (a critical matrix of eleven gases takes
  // 144 of eleven rows): it yields once per column, not at every term, where
  // the count of the calls cost as much as the products.
  Real det = Determinant<Real, elimination::Yielding::EveryColumn>(minor.Data(), minor.UBound2() + 1,
                                                                   std::min(minor.UBound1(), minor.UBound2()))
                 .Value();
  if (cut && arith::Abs(det) <= static_cast<Real>(kDeterminantCut)) det = 0;
  return sign * det;
}
// The determinant of the two-by-two matrix (a00 a01; a10 a11) as
// Determinant<Real> computes it (without the cut), written out: the rows
// weighed by their largest magnitudes, the pivot the row of the larger
// weighed entry of column 0 (the later one on a tie), a zero pivot replaced
// by 1e-30, the multiplier taken with the pivot's reciprocal, and the product
// kept in range; NaN where the pivot rule meets one. The same operations in
// the same order, so the same value to the bit, without the elimination's
// set-up: a cofactor of a three-by-three spinodal matrix is such a
// determinant, and the critical matrix of three gases takes nine of them.
template <class Real>
Real TwoByTwoDeterminant(Real a00, Real a01, Real a10, Real a11) {
  const auto weight = [](Real x, Real y) {
    Real big = 0;
    if (arith::Abs(x) > big) big = arith::Abs(x);
    if (arith::Abs(y) > big) big = arith::Abs(y);
    return big != 0 ? 1 / big : Real(0);
  };
  const Real w0 = weight(a00, a01);
  Real w1 = weight(a10, a11);
  const Real d0 = w0 * arith::Abs(a00), d1 = w1 * arith::Abs(a10);
  if (arith::IsNaN(d0) || arith::IsNaN(d1)) return arith::QuietNaN<Real>();
  Real sign = 1;
  if (d1 >= d0) {
    std::swap(a00, a10);
    std::swap(a01, a11);
    w1 = w0;
    sign = -1;
  }
  if (a00 == 0) a00 = static_cast<Real>(1e-30);
  const Real r = 1 / a00;
  a10 *= r;
  Real u11 = a11;
  u11 -= a10 * a01;
  if (arith::IsNaN(w1 * arith::Abs(u11))) return arith::QuietNaN<Real>();
  if (u11 == 0) u11 = static_cast<Real>(1e-30);
  ScaledProduct<Real> det{sign, 0};
  det.Times(a00);
  det.Times(u11);
  return det.Value();
}

inline double Cofactor(const DoubleMatrix& S, int i, int j, DoubleMatrix& minor, bool cut) {
  return CofactorOf<double>(S, i, j, minor, cut);
}


// (spinodal temperature in K or exactly 0, iteration number): 1 .. 1000 when
// converged, 1001 when 1000 iterations did not converge, 1002 when a step
// exceeded 1e300 in magnitude.
using SpinodalSolution = std::array<double, 2>;

// The spinodal temperature at molar volume V: a secant iteration on the
// determinant of SpinodalMatrix divided by 10^(4n-4), taken without the
// cut, starting from T1 (the older iterate) and T2 (the newer one).
// A step below 1e-8 of the temperature, or a determinant that the cut
// would report as 0, is only a candidate: it converges when the determinant
// changes sign across the small step with both values above its rounding
// level, or when the root of its tangent (measured over 1e-4 of the
// temperature) lies within 1e-8 of it and the tangent's slope locates the
// root, despite the rounding, so well that the temperature lies within half
// a unit of its seventh digit, and every temperature within the distance
// the root is so certified to lie from it shows its seven digits
// (ShowsItsSevenDigits; else the secant goes on towards the root). Where
// the double determinant is rounding noise the same secant goes on in long
// double, then in binary128 (as it does after a step beyond 1e300 K);
// where even that cannot place the root the solve ends without a result. The
// iteration never steps past the closest temperatures already known to lie
// below (negative determinant) and above (positive) the spinodal; once these
// enclose it within 1e-8, with determinants above the rounding level, it
// has converged.
SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V);

// The spinodal solve itself, on the shared search shape: its outcome, the
// temperature (0 unless converged) and the number of the last iteration.
// Unresolved: at a candidate the determinant's change over the probe does
// not stand above its rounding level (V so close to b that the determinant
// is noise), so no temperature can be told. NotFinite: a determinant not
// finite even when reduced (far beyond any spinodal, where only rounding
// noise drives the iteration) or no number, at a start value, an iterate
// or a candidate's probe. SpinDetSolution reports Converged as (T, i),
// Diverged as (0, 1002) and every other outcome as (0, 1001).
struct SpinodalSearchResult {
  SecantOutcome outcome = SecantOutcome::Failed;
  double T = 0;
  int iterations = 0;
  // When converged, the root of the secant through the two points that
  // confirmed it (T itself where that root falls outside them): the
  // spinodal to the determinant's rounding rather than to the step
  // tolerance. The critical-point search needs it; with a trace component
  // its zero function turns with det S far faster than det S itself.
  double onSpinodal = 0;
};
// How closely SpinodalSearch must place its root: to half a unit of the
// seventh digit of T (relative 0, what a window shows and the default), or,
// for an iterate of another search that needs only a value to take its step
// from, to `relative` times T (never finer than the seventh digit). Only
// the judgement of a candidate changes; the iteration is the same.
// `floor` (K): a spinodal at or below it is no result to the caller (the
// spinodal window shows none at or below 2 K). Where double cannot place
// the root and the search would go on in a wider precision, it first asks
// whether the closed form (ClosedFormSpinodal) puts the spinodal below the
// floor with its bound, then whether the determinant at the floor, in long
// double or binary128, stands above the cheap bound on its rounding with
// the sign of a temperature above the spinodal, and ends there
// (BelowFloor) if either does: placing a root nobody is shown costs a
// binary128 search. 0: no floor.
struct SpinodalResolution {
  double relative = 0;
  double floor = 0;
};

// The spinodal temperature at V from its closed form, and a bound on its
// distance from the largest root of det SpinodalMatrix taken exactly on the
// published a_ij and b_i; nothing where V is not clearly above b or the
// bound cannot be formed. The a-terms of the matrix are rank one but for
// the rounding of a_ij = sqrt(a_i a_j) (r_i = sqrt(a_ii), A = sum x_i r_i),
// and next to b a congruence that adds amount i and grows the volume by
// b_i + W (W = V - b) takes the repulsive terms of order RT b_i b_j/W^2
// out of every entry but one, so that
//   T* = 2/(R V) [A^2 W^2/V^2 + sum' x_i g_i^2 + (sum' x_i g_i)^2 / x_0'],
//   g_i = r_i - A (b_i + W)/V,
// the sums over the amounts 1 .. n of the matrix, x_0' = 1 - sum' x_i: a
// sum of squares, without the cancellation that costs the determinant its
// digits next to b. It tells whether the spinodal lies below a floor
// (SpinodalResolution::floor) at the cost of a few sums; the bound is
// loose where component 0 is a trace, and then tells nothing.
struct BoundedSpinodal {
  double T = 0;      // K
  double bound = 0;  // K, a bound on |T - the determinant's largest root|
};
std::optional<BoundedSpinodal> ClosedFormSpinodal(Integer n, const std::vector<double>& x, double V);
inline constexpr SpinodalResolution kSpinodalSeventhDigit{};
SpinodalSearchResult SpinodalSearch(Integer n, const std::vector<double>& x, double T1, double T2, double V,
                                    SpinodalResolution resolution = kSpinodalSeventhDigit);

// The storage of the spinodal search for one fluid (n + 1 components at
// fractions x): the composition's terms, the matrices in each precision and
// the rounding measurement's workspaces. A caller that solves the spinodals
// of one fluid at many volumes (the critical-point search, one at every
// pass) keeps one and hands it to every search, so that its searches
// allocate nothing beyond the first one's set-up. It carries storage only:
// every entry is written before a search reads it, so each search gives
// what a search with storage of its own gives, to the bit. x must outlive
// it and stay unchanged.
class SpinodalWorkspace {
 public:
  SpinodalWorkspace(Integer n, const std::vector<double>& x);
  ~SpinodalWorkspace();
  SpinodalWorkspace(const SpinodalWorkspace&) = delete;
  SpinodalWorkspace& operator=(const SpinodalWorkspace&) = delete;

  struct Storage;  // the search's own (StabilitySpinodal.cpp)
  Storage& Kept() { return *storage_; }

 private:
  std::unique_ptr<Storage> storage_;
};
// SpinodalSearch of the workspace's fluid, in its storage.
SpinodalSearchResult SpinodalSearch(SpinodalWorkspace& work, double T1, double T2, double V,
                                    SpinodalResolution resolution = kSpinodalSeventhDigit);

// The pressure on the spinodal at V, P = RT/(V - b) - a/V^2 (MPa), to the
// digits it can be told. Next to b and near P = 0 it is a small difference
// of two large terms, and the seventh digit of T is not enough for the
// seventh of P (at V/b - 1 = 2e-3, dP/dT is 130 MPa/K: half a unit of a
// 2.3 K temperature moves a 1 MPa pressure by 3e-5). So T, a converged
// spinodal temperature at V, is placed once more on the long double
// determinant, by its secant over 1e-6 of T with the measured rounding at
// both ends, twice; P is taken there in long double, and its uncertainty
// is R/(V - b) times that placement's plus the rounding of the two terms.
// `told` when every pressure within that uncertainty shows P's seven
// digits (ShowsItsSevenDigits); where long double cannot tell it, the
// same in binary128 (PlaceInWidening, engine/Widening.h).
struct SpinodalPressureResult {
  bool told = false;
  double P = 0;            // MPa, 0 unless told
  double uncertainty = 0;  // MPa, a bound on |P - the true spinodal pressure|
};
SpinodalPressureResult SpinodalPressure(Integer n, const std::vector<double>& x, double T, double V);

// The reduced spinodal determinant of the workspace's fluid at (T, V),
// computed in `precision` (double, long double or binary128), with its
// rounding level measured against its replay (Det_LU_Rounding).
Rounded SpinodalDeterminantIn(Precision precision, SpinodalWorkspace& work, double T, double V);

// The spinodal temperature of the workspace's fluid at V placed from T0 on
// the determinant in `precision`: two secant passes over 1e-6 of T
// (RootBySlope), and a bound on the true spinodal's distance from it;
// nothing where the determinant's slope there does not stand above its
// rounding.
struct PlacedSpinodal {
  Quad T = 0;
  double distance = 0;  // K
};
std::optional<PlacedSpinodal> PlaceSpinodalIn(Precision precision, SpinodalWorkspace& work, double T0, double V);

// The scaled determinant that SpinDetSolution drives to 0 and that the
// spinodal window tabulates: Det_LU_Decomposition(SpinodalMatrix(n, x, T, V))
// divided by SpinodalReduction(n) (the cut applies before the reduction).
double SpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V);

// The reduction of the spinodal determinant of n + 1 components: 10^(4n-4).
// Each further component adds a row whose diagonal is of order R T / x_i,
// some 10^3 to 10^4 at the temperatures of these gases, so dividing by 10^4
// per component beyond the second keeps the determinant of any fluid at the
// size of a binary's, which the window shows and the secant arithmetic keeps
// in range.
double SpinodalReduction(Integer n);

// ---------------------------------------------------------------------------
// Critical point.

// The upper start temperature of every spinodal solve of the spinodal and
// critical-point windows: the largest Tcrit of components 0 .. n (the lower
// one is 0.9 times it).
double SpinodalBracketTop(Integer n);

// Whether some fraction x_0 .. x_n is above 0. The fluid window's "clear"
// zeroes the fractions and leaves n, so an open window may be asked to
// compute with none.
bool HasComposition(Integer n, const std::vector<double>& x);

// The critical point of a single van der Waals fluid with the mixture's a
// and b (dP/dV = d2P/dV2 = 0), and the default brackets of the critical-point
// search derived from it. Volumes in cm3/mol, densities in g/cm3.
struct PseudoCriticalPoint {
  double V = 0;        // 3 b
  double D = 0;        // Density at 3 b
  double T = 0;        // 8 a / (27 b R), K
  double P = 0;        // Pressure(a, b, T, 3 b), MPa (a / (27 b^2))
  double V_lower = 0;  // bracket beside "up", molar volumes: 3 b
  double V_upper = 0;  // bracket beside "low", molar volumes: b + (3 b - b) / 2
  double D_upper = 0;  // bracket beside "low", densities: the density at 3 b
  double D_lower = 0;  // bracket beside "up", densities: the density at 2 b
};
// Nothing for a composition without any fraction above 0 (a and b would be
// 0 and the temperature 0/0).
std::optional<PseudoCriticalPoint> PseudoCritical(Integer n, const std::vector<double>& x);

// The critical-point zero function at molar volume V (cm3/mol): the spinodal
// temperature T of V (SpinodalSearch from 0.9 Tmax and Tmax, its
// onSpinodal), the pressure
// there and the determinant of the critical matrix at (T, V), its gradient
// row from the cofactors of S as computed (CriticalMatrix cuts those below
// 1e-12, which with a trace component moves the zero), unscaled and
// without the 1e-12 cut. When the spinodal solve fails, T is 0 and the row
// is not solved (pressure and zero function 0).
struct CriticalRow {
  double V = 0;     // cm3/mol
  bool solved = false;
  double T = 0;     // K
  double P = 0;     // MPa, Pressure(aMixture, bMixture, T, V)
  double zero = 0;  // det of the critical matrix, cofactors uncut
  // The criticality condition with its sign: the cosine of the angle
  // between the gradient of det S and the null vector of S, the null vector
  // turned towards the attraction vector q = (-A/V, sqrt(a_11) .. sqrt(a_nn))
  // of the a-terms (S = T P - (2/V) q q^T but for the rounding of a_ij, so
  // q.nu is never 0 on the spinodal). So oriented it is continuous along the
  // spinodal and changes sign exactly at its critical points, where det K
  // also vanishes where the null vector has no component along the last
  // amount. 0 where not solved.
  double criticality = 0;
};
CriticalRow CriticalZeroFunction(Integer n, const std::vector<double>& x, double Tmax, double V);

// The analysis table: 300 rows at V = trunc(bMixture) + 2, + 4, .., + 600.
// Yields once per row.
std::vector<CriticalRow> CriticalAnalysisTable(Integer n, const std::vector<double>& x, double Tmax);

// How a critical-point search ended.
enum class CriticalOutcome {
  Converged,       // a zero confirmed (see CriticalPointSearch)
  OneGas,          // n = 0: the pseudo-critical point, no search
  NoComposition,   // no fraction above 0: no result at all
  Diverged,        // a step of 1e9 or more (or not a number), or V exactly 0
  NotFinite,       // a zero function not finite (an overflow on the way) at a bracket or an iterate
  RanOff,          // a bracket or an iterate at or below b, or beyond 100 x 3b
  SpinodalFailed,  // no spinodal temperature at a bracket or an iterate
  NoSecant,        // equal zero-function values (equal brackets): no secant step
  NotCritical,     // a zero of det K that is no critical point (see CriticalPointSearch)
  Unresolved,      // a zero that the zero function's rounding cannot place to the digits shown
  Exhausted,       // passes 0 .. 1000 ran without converging
};

// One secant pass: the (capped) step, and the row at the new molar volume.
struct CriticalPass {
  int pass = 0;      // 0 .. 1000
  double step = 0;   // cm3/mol
  CriticalRow row;
};

struct CriticalSearchResult {
  CriticalOutcome outcome = CriticalOutcome::NoComposition;
  // A critical point to show: converged or one gas, T above 1 K, V above 0.
  bool found = false;
  // The critical point when found, all 0 otherwise, so that nothing stored
  // from a failed search can later be shown as a result.
  double T = 0;  // K
  double V = 0;  // cm3/mol
  // MPa (may be negative), evaluated in long double; 0 where it is not known
  // within half a unit of its seventh digit (the uncertainties of V and T
  // carried), when the window shows no pressure beside T and V.
  double P = 0;
  bool pressureShown = false;
  // The 0-based index of the pass whose test stopped the search; 0 for one
  // gas and for every failure.
  int iterations = 0;
  // The two brackets as evaluated (first the "up" field, then "low"), and
  // every pass in order.
  CriticalRow up, low;
  std::vector<CriticalPass> passes;
};

// The critical point of the mixture: a secant iteration in molar volume on
// the critical-point zero function, from the brackets Vup and Vlow (cm3/mol;
// the window turns densities into molar volumes first). Tmax is
// SpinodalBracketTop(n). The bracket with the larger |zero| starts as the
// current iterate (Vup on a tie); a step is cut to a tenth of the current
// molar volume; at most 1001 passes. A pass stops only on a zero that
// truly vanishes: a step below 1e-10 cm3/mol, or a zero function of at most
// 1e-12 (which the determinant routine would report as 0), is a stop when a
// sign change lies across that step or the root of the tangent (over 1e-6
// of V) lies within 1e-10. A stop is a result only where the zero function
// places its root, above its rounding level, so well that the shown T, V
// and P lie within half a unit of their seventh digits of the true critical
// point, else the outcome is Unresolved: where the values across the step
// stand above the level the root lies within the step, else the slope
// towards the iterate before (when within 1e-6 V) or the probe places it;
// where the double values cannot, the long double replay's values may, at
// the stop or at the replay's root beside it with its temperature on the
// replay's det S (the last iterate may lie 1e-8 of V from the root); where
// even these leave the pressure's digits unproven, the root is placed once
// more with the zero function and its temperature in binary128, and T, V
// and P shown from there where that proves them. "Shown
// to its digits" means that every value within its uncertainty shows the
// same seven digits as "%.7g" (ShowsItsSevenDigits); the pressure, evaluated in long
// double, is shown only where it passes too (pressureShown), T and V are
// shown without it otherwise.
// The level is measured at the stop and at that partner: the zero
// function's own rounding (its whole computation replayed in long double)
// and what the uncertainty of its spinodal temperature makes of it (that
// uncertainty measured from det S and its rounding, as the spinodal solve
// measures it); next to b the spinodal temperatures carry up to 5e-7 and
// the zero function is mostly noise; an iterate whose spinodal has no
// seventh digit there steps from a rough one (1e-5 of T). The stopping
// rule is that of a search without levels, so every point shown is the one
// such a search stops on, or the replay's root within 1e-6 V of it. The
// determinant of the critical matrix also
// vanishes where the null vector of S has no component along the last
// amount (with three gases or more such points lie on the spinodal); a
// zero is therefore accepted only where the gradient of det S is normal to
// the null vector: the cosine of their angle must be at most 1e-8 or,
// judged on its own scale, vanish within 1e-8 of V (the root of its tangent
// over 1e-6 of V), or change sign on the spinodal between the two edges of
// V's seven digits shown (each sign beyond its rounding level, told in
// double, long double or binary128), else the outcome is NotCritical: so
// is a stop where the zero function is merely small, far beyond 3b or next
// to b, where the cosine keeps its sign. The spinodal
// temperatures of the search are those of SpinodalSearch's onSpinodal. An
// iterate at or below b or beyond 100 x 3b, a failed spinodal solve, a zero
// function that is not finite and equal values (no secant) end the search
// without a result; so does a pass that starts where the pass before
// started (every later pass would repeat it). Where it ends so after seeing
// a sign change of the zero function, the passes run again from the
// brackets, never stepping out of the closest sign change seen (the middle
// of it instead); where that finds nothing either and the criticality
// (CriticalRow::criticality) has opposite signs at the brackets, they run
// once more, kept so within the closest sign change of the criticality: a
// critical point lies there, though the secant on det K may stop on a
// zero of det K that is none. A point a later run shows is reported with
// its passes, else the first run's outcome and passes. Every pass yields
// once.
CriticalSearchResult CriticalPointSearch(Integer n, const std::vector<double>& x, double Tmax, double Vup,
                                         double Vlow);

}  // namespace Globals
