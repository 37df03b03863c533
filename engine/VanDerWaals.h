#pragma once
// The van der Waals mixture's own formulas, written once for any number
// type (double, long double, binary128):
//   a = sum_i sum_j x_i x_j a_ij = sum_i x_i s_i / 2,       b = sum_i x_i b_i,
//   s_i = 2 sum_j x_j a_ji  (d(N^2 a)/dN_i at one mole),
//   P = R T/(V - b) - a/V^2,  dP/dT = R/(V - b),  dP/dV = -R T/(V - b)^2 + 2a/V^3,
// and a bound on the rounding of P. T in K, V and b in cm3/mol, a in MPa
// cm6/mol2, P in MPa, R = GasConstant.
//
// The sums run over a Composition: the fractions of components 0 .. n of a
// vector (the forms that take n and x), or of some of them only, held in
// any array (the equilibrium's Newton, in long double and binary128, over
// the components present). The windows compute in double; there every
// formula makes the operations, in the order, that aMixture, bMixture,
// dadn_Mixture and Pressure have always made (s_i's 2 x_j taken once for
// all i), so their results are the same to the bit. The stability solves take the same formulas in long double and
// binary128 where double's rounding hides the answer. The constants
// (a_waals, b_waals) and double fractions are converted exactly; x holds at
// least n + 1 entries (std::out_of_range otherwise, as for a component past
// the gas table's eleven). Each pass of a sum's loop yields once, as the
// mixing rules always have.
#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/WideArithmetic.h"
#include "engine/Yield.h"

namespace Globals::vdw {

// The constants and the fractions, in Real.
template <class Real>
Real Aij(Integer i, Integer j) {
  return static_cast<Real>(a_waals.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j)));
}
template <class Real>
Real Bi(Integer i) {
  return static_cast<Real>(b_waals.at(static_cast<std::size_t>(i)));
}
template <class Real>
Real Xi(const std::vector<double>& x, Integer i) {
  return static_cast<Real>(x.at(static_cast<std::size_t>(i)));
}

// The component of a sum's p-th fraction: the map's entry p (Mapped), or p
// itself (Consecutive, resolved at compile time, so that the forms over
// components 0 .. n make no more operations than they always have).
struct Mapped {
  const std::size_t* index = nullptr;
  Integer operator()(std::size_t p) const { return static_cast<Integer>(index[p]); }
};
struct Consecutive {
  Integer operator()(std::size_t p) const { return static_cast<Integer>(p); }
};

// The fractions a sum runs over: x[p] of component component(p), p = 0 ..
// count - 1. T is double, or the Real of the sum.
template <class T, class Index = Mapped>
struct Composition {
  const T* x = nullptr;
  std::size_t count = 0;
  Index component{};
};

// Components 0 .. n of x (none for n < 0).
inline Composition<double, Consecutive> AllComponents(Integer n, const std::vector<double>& x) {
  const std::size_t count = n >= 0 ? static_cast<std::size_t>(n + 1) : 0;
  if (x.size() < count) throw std::out_of_range("vdw: fewer fractions than components");
  return {x.data(), count, {}};
}

// a = sum_i sum_j x_i x_j a_ij, term by term (0 for no component).
template <class Real, class T, class Index>
Real MixtureA(const Composition<T, Index>& c) {
  Real sum = 0;
  for (std::size_t i = 0; i < c.count; ++i) {
    for (std::size_t j = 0; j < c.count; ++j) {
      sum = (static_cast<Real>(c.x[j]) * static_cast<Real>(c.x[i])) * Aij<Real>(c.component(i), c.component(j)) + sum;
      Yield();
    }
    Yield();
  }
  return sum;
}
template <class Real>
Real MixtureA(Integer n, const std::vector<double>& x) {
  return MixtureA<Real>(AllComponents(n, x));
}

// b = sum_i x_i b_i (0 for no component).
template <class Real, class T, class Index>
Real MixtureB(const Composition<T, Index>& c) {
  Real sum = 0;
  for (std::size_t i = 0; i < c.count; ++i) {
    sum = Bi<Real>(c.component(i)) * static_cast<Real>(c.x[i]) + sum;
    Yield();
  }
  return sum;
}
template <class Real>
Real MixtureB(Integer n, const std::vector<double>& x) {
  return MixtureB<Real>(AllComponents(n, x));
}

// s_i = 2 sum_j x_j a_ji for each of c's components into s (c.count
// entries, its storage reused). Each 2 x_j (exact) is taken once, not once
// for every i: in binary128 it is an operation in software.
template <class Real, class T, class Index>
void TwiceSumXAInto(const Composition<T, Index>& c, std::vector<Real>& s) {
  std::array<Real, b_waals.size()> twice;
  if (c.count > twice.size()) throw std::out_of_range("vdw: more components than the gas table");
  for (std::size_t j = 0; j < c.count; ++j) twice[j] = 2 * static_cast<Real>(c.x[j]);
  s.assign(c.count, Real(0));
  for (std::size_t i = 0; i < c.count; ++i) {
    Real d = 0;
    for (std::size_t j = 0; j < c.count; ++j) {
      d = twice[j] * Aij<Real>(c.component(j), c.component(i)) + d;
      Yield();
    }
    s[i] = d;
    Yield();
  }
}
template <class Real>
void TwiceSumXAInto(Integer n, const std::vector<double>& x, std::vector<Real>& s) {
  TwiceSumXAInto(AllComponents(n, x), s);
}

// a from the s_i of TwiceSumXAInto over the same composition: sum_i x_i s_i
// / 2, the sum of MixtureA taken as sum_i x_i (sum_j x_j a_ij), c products
// where the s_i are at hand in place of MixtureA's 2 c^2. Its rounding, 2 c
// units u of a to first order, lies within the c^2 + 1 that
// PressureWithRounding takes for a.
template <class Real, class T, class Index>
Real MixtureAFromSums(const Composition<T, Index>& c, const std::vector<Real>& s) {
  Real sum = 0;
  for (std::size_t i = 0; i < c.count; ++i) {
    sum = static_cast<Real>(c.x[i]) * s.at(i) + sum;
    Yield();
  }
  return sum / 2;
}

// The two terms of the pressure as evaluated: R T/(V - b) and a/V^2.
template <class Real>
struct PressureTerms {
  Real repulsive = 0;
  Real attractive = 0;
};
template <class Real>
PressureTerms<Real> PressureTermsOf(Real a, Real b, Real T, Real V) {
  return {(static_cast<Real>(GasConstant) * T) / (V - b), a / (V * V)};
}

// P = R T/(V - b) - a/V^2, for any V (the callers test V > b).
template <class Real>
Real PressureOf(Real a, Real b, Real T, Real V) {
  const PressureTerms<Real> t = PressureTermsOf(a, b, T, V);
  return t.repulsive - t.attractive;
}

// dP/dT at fixed V and amounts: R/(V - b).
template <class Real>
Real PressureSlopeT(Real b, Real V) {
  return static_cast<Real>(GasConstant) / (V - b);
}

// dP/dV at fixed T and amounts: -R T/(V - b)^2 + 2a/V^3 (the spinodal
// matrix's first entry is its negative).
template <class Real>
Real PressureSlopeV(Real a, Real b, Real T, Real V) {
  const Real W = V - b;
  return -static_cast<Real>(GasConstant) * T / (W * W) + 2 * a / (V * V * V);
}

// P at (T, V) in Real, from a and b summed in Real over `components`
// gases (MixtureA or MixtureAFromSums, MixtureB), with a bound on its
// distance from the pressure of the exact a and b at the same T and V. To
// first order in Real's unit roundoff u, with all a_ij, b_i and fractions
// positive (so the sums have no cancellation):
// - a, a sum of c^2 products of two roundings each, is off by at most
//   (c^2 + 1) u a (from the s_i, 2 c u a); b, of c products, by (c + 1) u b;
// - W = V - b by (c + 1) u b + u W, which next to b the quotient
//   R T/W magnifies: the repulsive term is off by (3 + (c + 1) b/W) u of
//   itself (R T and the quotient one rounding each);
// - the attractive term by (c^2 + 3) u of itself (V V and the quotient);
// - their difference by u |P|.
// Twice that covers the terms of higher order wherever the first-order
// part is below half of P's terms, the only place a caller relies on it.
// Not finite where the evaluation is not (V at b, for one).
template <class Real>
struct BoundedPressure {
  Real P = 0;
  Real rounding = 0;
};
template <class Real>
BoundedPressure<Real> PressureWithRounding(Real a, Real b, Real T, Real V, Integer components) {
  const Real u = arith::Epsilon<Real>() / 2;
  // The counts in integers, each converted once (exact).
  const Real ofC = static_cast<Real>(components + 1), ofC2 = static_cast<Real>(components * components + 3);
  const PressureTerms<Real> t = PressureTermsOf(a, b, T, V);
  const Real P = t.repulsive - t.attractive;
  const Real ofB = b / (V - b);
  const Real first = (3 + ofC * ofB) * arith::Abs(t.repulsive) + ofC2 * arith::Abs(t.attractive) + arith::Abs(P);
  return {P, 2 * u * first};
}

// The same rounded to double: P as a double and the bound with that last
// rounding (half a unit in P's last place, at most u |P|) added. The
// pressure the stability windows show and the distance the true one may lie
// from it.
template <class Real>
Rounded PressureInDouble(Real a, Real b, Real T, Real V, Integer components) {
  const BoundedPressure<Real> p = PressureWithRounding(a, b, T, V, components);
  const double P = static_cast<double>(p.P);
  const double u = std::numeric_limits<double>::epsilon() / 2;
  return {P, static_cast<double>(p.rounding) + u * (P < 0 ? -P : P)};
}

}  // namespace Globals::vdw
