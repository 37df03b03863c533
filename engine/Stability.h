#pragma once
// Stability of a van der Waals mixture: the matrices of second derivatives of
// the Helmholtz energy (spinodal), their derivatives and cofactors, the
// critical matrix, the determinant by LU decomposition and the spinodal
// temperature solver.
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "engine/Core.h"

namespace Globals {

// A two-dimensional Double array with indexes 0 .. UBound1() by
// 0 .. UBound2(), filled with zeros when created. A default-constructed
// matrix is empty (both upper bounds -1). Every access is bounds-checked and
// throws std::out_of_range outside the bounds.
class DoubleMatrix {
 public:
  DoubleMatrix() = default;
  // rows x cols entries, all 0 (indexes 0 .. rows-1 by 0 .. cols-1).
  DoubleMatrix(int rows, int cols);
  // Row by row, e.g. DoubleMatrix{{0, 2}, {3, 4}}; all rows must be equally long.
  DoubleMatrix(std::initializer_list<std::initializer_list<double>> rows);

  int UBound1() const { return rows_ - 1; }
  int UBound2() const { return cols_ - 1; }

  double& operator()(int r, int c) { return data_[Index(r, c)]; }
  double operator()(int r, int c) const { return data_[Index(r, c)]; }

 private:
  std::size_t Index(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) OutOfBounds(r, c);
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
  }
  [[noreturn]] void OutOfBounds(int r, int c) const;
  int rows_ = 0;
  int cols_ = 0;
  std::vector<double> data_;
};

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

// Determinant of the leading square block of M by Crout's LU decomposition
// with implicit partial pivoting. M is overwritten by its factors. A zero
// pivot is replaced by 1e-30; a determinant of magnitude at most 1e-12 is
// returned as exactly 0; an empty matrix gives 1. A NaN anywhere in the
// elimination gives NaN.
double Det_LU_Decomposition(DoubleMatrix& M);

// The same factorisation and product without the 1e-12 cut: the determinant
// as computed, however small. Iterations that must tell a vanishing
// determinant from a merely small one use this.
double Det_LU_Uncut(DoubleMatrix& M);

// (spinodal temperature in K or exactly 0, iteration number): 1 .. 1000 when
// converged, 1001 when 1000 iterations did not converge, 1002 when a step
// exceeded 1e300 in magnitude.
using SpinodalSolution = std::array<double, 2>;

// The spinodal temperature at molar volume V: a secant iteration on the
// determinant of SpinodalMatrix divided by 10^(4n-4), taken without the
// 1e-12 cut, starting from T1 (the older iterate) and T2 (the newer one).
// A step below 1e-8 of the temperature, or a determinant that the cut
// would report as 0, is only a candidate: it converges when the determinant
// changes sign across the small step, or when the root of its tangent
// (measured over 1e-4 of the temperature) lies within 1e-8 of it. The
// iteration never steps past the closest temperatures already known to lie
// below (negative determinant) and above (positive) the spinodal; once these
// enclose it within 1e-8 it has converged.
SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V);

// The scaled determinant that SpinDetSolution drives to 0 and that the
// spinodal window tabulates: Det_LU_Decomposition(SpinodalMatrix(n, x, T, V))
// divided by 10^(4n-4).
double SpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V);

}  // namespace Globals
