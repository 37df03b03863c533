#pragma once
// The stability formulas of a van der Waals mixture, written once for any
// number type: the spinodal matrix and the sizes of its terms, the
// derivative matrices, the cofactors and the critical matrix, from the
// mixture's a, b and s_i (engine/VanDerWaals.h). Double is what the windows compute in; long double is the same
// computation with 11 more bits, for the places where double's rounding
// hides the answer (entries next to b, whose terms of order
// RT b_i b_j / (V - b)^2 cancel) and for measuring double's error by the
// difference. The constants (a_waals, b_waals) and the fractions are
// doubles; they are converted exactly, and V - b is taken in Real.
//
// Index 0 stands for the molar volume, index i = 1 .. n for the amount of
// component i; component 0 is the one whose amount is held fixed, so it has
// no row or column. The Helmholtz energy of the mixture (amounts n_i, total
// N, volume V_t, B = sum n_i b_i, A2 = sum n_i n_j a_ij), apart from terms
// linear in the amounts, is
//   A = RT sum n_i ln n_i - N RT ln(V_t - B) - A2 / V_t,
// and the entries below are its second (and third) partial derivatives at
// one mole of mixture. T in K, V in cm3/mol, R in J/(mol K); the entries in
// MPa cm3/mol per mol^2 (J/mol per mol^2 times the units of a and b).
//
// In double every formula makes the same operations in the same order as
// the engine has always made them, so its results are those to the bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "engine/VanDerWaals.h"
#include "engine/Yield.h"

namespace Globals::formulas {

using vdw::Aij;
using vdw::Bi;
using vdw::Xi;

// What the spinodal matrix takes from the composition alone: a, b and
// s_i, computed once where many temperatures follow at one fluid.
template <class Real>
struct MixtureTerms {
  int n = 0;
  Real amix = 0, bmix = 0;
  std::vector<Real> s;
};
template <class Real>
MixtureTerms<Real> TermsOf(int n, const std::vector<double>& x) {
  MixtureTerms<Real> terms{n, vdw::MixtureA<Real>(n, x), vdw::MixtureB<Real>(n, x), {}};
  vdw::TwiceSumXAInto<Real>(n, x, terms.s);
  return terms;
}

// The spinodal matrix: the second derivatives of the Helmholtz energy of
// one mole of mixture with respect to V and the amounts n_1 .. n_n,
//   S_00 = RT/W^2 - 2a/V^3,
//   S_0i = s_i/V^2 - RT/W - b_i RT/W^2,
//   S_ij = (b_i + b_j) RT/W - 2 a_ij/V + b_i b_j RT/W^2 (+ RT/x_i on the diagonal),
// W = V - b. Written into storage the caller keeps by SpinodalMatrixInto
// (at the end of this file); this form returns a new matrix.
template <class Real>
void SpinodalMatrixInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                        Matrix<Real>& S);
template <class Real>
Matrix<Real> SpinodalMatrix(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V) {
  Matrix<Real> S(terms.n + 1, terms.n + 1);
  SpinodalMatrixInto<Real>(terms, x, T, V, S);
  return S;
}

template <class Real>
Matrix<Real> SpinodalMatrix(int n, const std::vector<double>& x, Real T, Real V) {
  return SpinodalMatrix<Real>(TermsOf<Real>(n, x), x, T, V);
}

// For each entry of SpinodalMatrix, the sum of the magnitudes of the terms
// that make it: the scale of its rounding (SpinodalTermSizesInto, at the
// end of this file, into storage the caller keeps).
template <class Real>
void SpinodalTermSizesInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                           Matrix<Real>& M);
template <class Real>
Matrix<Real> SpinodalTermSizes(int n, const std::vector<double>& x, Real T, Real V) {
  Matrix<Real> M(n + 1, n + 1);
  SpinodalTermSizesInto<Real>(TermsOf<Real>(n, x), x, T, V, M);
  return M;
}

// The entry by entry derivative of SpinodalMatrix: along V for k = -1,
// along the amount of component k (the total amount following) for
// k = 0 .. n; into D, of (n + 1) x (n + 1) entries, every one written. The
// mixture's a, b and s_i come from `terms`, taken once for the fluid, so
// that the n + 1 derivative matrices of one gradient neither sum them again
// nor allocate.
template <class Real>
void DerivativeMatrixInto(const MixtureTerms<Real>& terms, int k, const std::vector<double>& x, Real T, Real V,
                          Matrix<Real>& D) {
  const int n = terms.n;
  const Real RT = static_cast<Real>(GasConstant) * T;
  const Real RT2 = (2 * static_cast<Real>(GasConstant)) * T;
  const Real W = V - terms.bmix;
  const Real W2 = W * W;
  const Real W3 = W2 * W;
  const Real V2 = V * V;
  const Real V3 = V2 * V;
  const std::vector<Real>& s = terms.s;

  if (k < 0) {
    // Along the molar volume.
    D(0, 0) = 6 * terms.amix / (V2 * V2) - RT2 / W3;
    for (int i = 1; i <= n; ++i) {
      const Real e = -2 * s[static_cast<std::size_t>(i)] / V3 + RT / W2 + RT2 * Bi<Real>(i) / W3;
      D(0, i) = e;
      D(i, 0) = e;
      Yield();
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        D(i, j) = j < i ? D(j, i)
                        : 2 * Aij<Real>(i, j) / V2 - (Bi<Real>(i) + Bi<Real>(j)) * RT / W2 -
                              RT2 * Bi<Real>(i) * Bi<Real>(j) / W3;
        Yield();
      }
      Yield();
    }
    return;
  }

  // Along the amount of component k, V and the other amounts fixed.
  const Real bk = Bi<Real>(k);
  D(0, 0) = -2 * s[static_cast<std::size_t>(k)] / V3 + RT / W2 + RT2 * bk / W3;
  for (int i = 1; i <= n; ++i) {
    const Real e = 2 * Aij<Real>(k, i) / V2 - (bk + Bi<Real>(i)) * RT / W2 - RT2 * bk * Bi<Real>(i) / W3;
    D(0, i) = e;
    D(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (j < i) {
        D(i, j) = D(j, i);  // the sum below is not symmetric in rounding
      } else {
        const Real bi = Bi<Real>(i), bj = Bi<Real>(j);
        Real e = (bk * bi + bi * bj + bk * bj) * RT / W2 + RT2 * bk * bi * bj / W3;
        if (i == j && j == k) {
          const Real xk = Xi<Real>(x, k);
          e -= RT / (xk * xk);
        }
        D(i, j) = e;
      }
      Yield();
    }
    Yield();
  }
}

template <class Real>
Matrix<Real> DerivativeMatrix(int k, int n, const std::vector<double>& x, Real T, Real V) {
  Matrix<Real> D(n + 1, n + 1);
  DerivativeMatrixInto<Real>(TermsOf<Real>(n, x), k, x, T, V, D);
  return D;
}

// The signed cofactors of the leading square block of S (0 .. m by
// 0 .. m, m the smaller upper bound) into C ((m + 1) x (m + 1)), each
// minor's determinant with the cut where `cut` is set (CofactorOf); `minor`
// is working storage of m x m entries, refilled completely before every
// determinant because the determinant overwrites it. The cofactor of a 1x1
// matrix is (1).
template <class Real>
void CofactorMatrixInto(const Matrix<Real>& S, bool cut, Matrix<Real>& C, Matrix<Real>& minor) {
  const int m = std::min(S.UBound1(), S.UBound2());
  for (int i = 0; i <= m; ++i) {
    for (int j = 0; j <= m; ++j) {
      C(i, j) = CofactorOf<Real>(S, i, j, minor, cut);
      Yield();
    }
    Yield();
  }
}

template <class Real>
Matrix<Real> CofactorMatrix(const Matrix<Real>& S) {
  const int m = std::min(S.UBound1(), S.UBound2());
  Matrix<Real> C(m + 1, m + 1);
  Matrix<Real> minor(m, m);
  CofactorMatrixInto<Real>(S, true, C, minor);
  return C;
}

// The gradient of det S along (V, n_1, .., n_n) by Jacobi's formula, the
// sum of cofactor times derivative of the entry, from the cofactors C of S:
// into g (n + 1 entries), with D ((n + 1) x (n + 1)) as working storage for
// each derivative matrix in turn.
template <class Real>
void DeterminantGradientInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                             const Matrix<Real>& C, Matrix<Real>& D, std::vector<Real>& g) {
  const int n = terms.n;
  g.assign(static_cast<std::size_t>(n + 1), Real(0));
  for (int k = 0; k <= n; ++k) {
    DerivativeMatrixInto<Real>(terms, k == 0 ? -1 : k, x, T, V, D);
    Real sum = 0;
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        sum += C(i, j) * D(i, j);
        Yield();
      }
      Yield();
    }
    g[static_cast<std::size_t>(k)] = sum;
    Yield();
  }
}

template <class Real>
std::vector<Real> DeterminantGradient(int n, const std::vector<double>& x, Real T, Real V, const Matrix<Real>& C) {
  Matrix<Real> D(n + 1, n + 1);
  std::vector<Real> g;
  DeterminantGradientInto<Real>(TermsOf<Real>(n, x), x, T, V, C, D, g);
  return g;
}

// The working storage of CriticalMatrixInto for one fluid of n + 1
// components, kept by a caller that evaluates many.
template <class Real>
struct CriticalStorage {
  explicit CriticalStorage(int n)
      : C(n + 1, n + 1), minor(n, n), D(n + 1, n + 1), g(static_cast<std::size_t>(n + 1), Real(0)) {}
  Matrix<Real> C, minor, D;
  std::vector<Real> g;
};

// SpinodalMatrix with its last row replaced by the gradient of its
// determinant, into K ((n + 1) x (n + 1)); the cofactors with the cut. At a
// critical point its determinant vanishes as well.
template <class Real>
void CriticalMatrixInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                        Matrix<Real>& K, CriticalStorage<Real>& work) {
  const int n = terms.n;
  SpinodalMatrixInto(terms, x, T, V, K);
  CofactorMatrixInto<Real>(K, true, work.C, work.minor);
  DeterminantGradientInto<Real>(terms, x, T, V, work.C, work.D, work.g);
  for (int c = 0; c <= n; ++c) {
    K(n, c) = work.g[static_cast<std::size_t>(c)];
    Yield();
  }
}

template <class Real>
Matrix<Real> CriticalMatrix(int n, const std::vector<double>& x, Real T, Real V) {
  Matrix<Real> K(n + 1, n + 1);
  CriticalStorage<Real> work(n);
  CriticalMatrixInto<Real>(TermsOf<Real>(n, x), x, T, V, K, work);
  return K;
}

// ---- the spinodal matrix and its term sizes, into storage the caller keeps ----
// A solve evaluates these at many temperatures of one fluid: it keeps one
// matrix of each and has it written over at every evaluation, so that no
// evaluation allocates. Storage that is not (n + 1) x (n + 1) is shaped
// first (the one allocation, at the first use). Every entry is written.

template <class Real>
void SpinodalMatrixInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                        Matrix<Real>& S) {
  const int n = terms.n;
  const Real amix = terms.amix;
  const Real RT = static_cast<Real>(GasConstant) * T;
  const Real W = V - terms.bmix;
  const std::vector<Real>& s = terms.s;

  if (S.UBound1() != n || S.UBound2() != n) S = Matrix<Real>(n + 1, n + 1);
  S(0, 0) = -2 * amix / (V * V * V) + RT / (W * W);
  for (int i = 1; i <= n; ++i) {
    const Real e = s[static_cast<std::size_t>(i)] / (V * V) - RT / W - Bi<Real>(i) * RT / (W * W);
    S(0, i) = e;
    S(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (j < i) {
        S(i, j) = S(j, i);  // symmetric to the last bit
      } else {
        Real e = (Bi<Real>(i) + Bi<Real>(j)) * RT / W - 2 * Aij<Real>(i, j) / V + Bi<Real>(i) * Bi<Real>(j) * RT / (W * W);
        if (i == j) e += RT / Xi<Real>(x, i);
        S(i, j) = e;
      }
      Yield();
    }
    Yield();
  }
}

template <class Real>
void SpinodalTermSizesInto(const MixtureTerms<Real>& terms, const std::vector<double>& x, Real T, Real V,
                           Matrix<Real>& M) {
  const int n = terms.n;
  const Real amix = terms.amix;
  const Real RT = std::fabs(static_cast<Real>(GasConstant) * T);
  const Real W = V - terms.bmix;
  const std::vector<Real>& s = terms.s;

  if (M.UBound1() != n || M.UBound2() != n) M = Matrix<Real>(n + 1, n + 1);
  M(0, 0) = std::fabs(2 * amix / (V * V * V)) + RT / (W * W);
  for (int i = 1; i <= n; ++i) {
    const Real e = std::fabs(s[static_cast<std::size_t>(i)] / (V * V)) + std::fabs(RT / W) +
                   std::fabs(Bi<Real>(i) * RT / (W * W));
    M(0, i) = e;
    M(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      Real e = std::fabs((Bi<Real>(i) + Bi<Real>(j)) * RT / W) + std::fabs(2 * Aij<Real>(i, j) / V) +
               std::fabs(Bi<Real>(i) * Bi<Real>(j) * RT / (W * W));
      if (i == j) e += std::fabs(RT / Xi<Real>(x, i));
      M(i, j) = e;
      Yield();
    }
    Yield();
  }
}

}  // namespace Globals::formulas
