#pragma once
// A bubble or dew point of a van der Waals mixture solved in 113-bit
// arithmetic, apart from the engine: within a few millionths of a critical
// point the phases differ by 1e-4, the equations' Jacobian nearly vanishes,
// and a long double Newton (vdw_closed_form::TwoPhaseNewton) keeps its
// steps wandering at about 1e-7 there, too coarse to judge a seventh digit.
//
// Unknowns: the incipient phase's fractions w_i, the bulk phase's volume,
// the incipient phase's volume and the free T or P. Equations:
//   ln(x_i / y_i) + b_i/(VX - bX) - b_i/(VY - bY) - 2 (A_i^X/VX - A_i^Y/VY)/(RT)
//     - ln((VX - bX)/(VY - bY)) = 0     (equal fugacities: P and RT cancel)
//   sum w - 1 = 0
//   (RT/(V - b) - a/V^2)/P - 1 = 0      (each phase at P)
// with a_ij = sqrt(a_i a_j), A_i = sum_j w_j a_ij, X the liquid (the bulk at
// a bubble point) and Y the vapour. Jacobian by central differences.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/procedures/VdwClosedForms.h"

namespace quad_two_phases {

using Quad = __float128;

inline Quad Abs(Quad v) { return v < 0 ? -v : v; }

// ln r for r > 0, as 2 atanh((r - 1)/(r + 1)) = 2 (w + w^3/3 + ...): the
// standard library has no 113-bit logarithm. All terms of one sign.
inline Quad Log(Quad r) {
  const Quad w = (r - 1) / (r + 1), w2 = w * w;
  Quad sum = 0, power = w;
  for (int k = 0; k < 4000; ++k) {
    const Quad term = power / (2 * k + 1);
    sum += term;
    if (Abs(term) <= Quad(1e-36) * Abs(sum)) break;
    power *= w2;
  }
  return 2 * sum;
}

// sqrt v: the long double root and one Newton step in 113 bits.
inline Quad Sqrt(Quad v) {
  const Quad s = std::sqrt(static_cast<long double>(v));
  return s - (s * s - v) / (2 * s);
}

struct Root {
  bool settled = false;  // the relative steps settled (see Solve)
  double T = 0, P = 0;   // K, MPa
  double VX = 0, VY = 0; // cm3/mol: liquid, vapour
};

// Started from T, P, the incipient phase w (in the order of g) and the
// volumes VX (liquid) and VY (vapour).
inline Root Solve(const std::vector<vdw_closed_form::Gas>& g, bool dew, bool pressureFree, double T, double P,
                  const std::vector<double>& w, double VX, double VY) {
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < g.size(); ++i)
    if (g[i].x > 0) present.push_back(i);
  const std::size_t m = present.size(), N = m + 3;
  std::vector<Quad> aij(m * m);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < m; ++j) aij[i * m + j] = Sqrt(Quad(g[present[i]].a) * Quad(g[present[j]].a));
  // u: w_1..m, V of the bulk phase, V of the incipient phase, the free T or P.
  // The bulk and the start normalised in 113 bits: within a few millionths
  // of a critical point the soft direction of the equations magnifies a sum
  // off 1 by 1e-15 (the rounding of doubles) into a first step of 1e-5,
  // out of Newton's reach.
  Quad zSum = 0, wSum = 0;
  for (std::size_t p = 0; p < m; ++p) {
    zSum += g[present[p]].x;
    wSum += w[present[p]];
  }
  std::vector<Quad> u(N);
  for (std::size_t p = 0; p < m; ++p) u[p] = w[present[p]] / wSum;
  u[m] = dew ? VY : VX;
  u[m + 1] = dew ? VX : VY;
  u[m + 2] = pressureFree ? P : T;
  auto residual = [&](const std::vector<Quad>& v, std::vector<Quad>& F) {
    const Quad t = pressureFree ? Quad(T) : v[m + 2], p = pressureFree ? v[m + 2] : Quad(P);
    const Quad RT = Quad(vdw_closed_form::R) * t;
    struct Phase {
      std::vector<Quad> x, A;
      Quad a = 0, b = 0, V = 0;
    } ph[2];  // 0: liquid, 1: vapour
    for (int k = 0; k < 2; ++k) {
      const bool bulk = (k == 1) == dew;
      ph[k].V = bulk ? v[m] : v[m + 1];
      ph[k].x.resize(m);
      ph[k].A.assign(m, 0);
      for (std::size_t i = 0; i < m; ++i) ph[k].x[i] = bulk ? Quad(g[present[i]].x) / zSum : v[i];
      for (std::size_t i = 0; i < m; ++i) {
        ph[k].b += ph[k].x[i] * Quad(g[present[i]].b);
        for (std::size_t j = 0; j < m; ++j) ph[k].A[i] += aij[i * m + j] * ph[k].x[j];
      }
      for (std::size_t i = 0; i < m; ++i) ph[k].a += ph[k].x[i] * ph[k].A[i];
      if (!(ph[k].V > ph[k].b) || !(ph[k].x[0] == ph[k].x[0])) return false;
    }
    const Phase &X = ph[0], &Y = ph[1];
    const Quad lnVB = Log((X.V - X.b) / (Y.V - Y.b));
    Quad sum = 0;
    for (std::size_t i = 0; i < m; ++i) {
      if (!(X.x[i] > 0) || !(Y.x[i] > 0)) return false;
      const Quad bi = g[present[i]].b;
      F[i] = Log(X.x[i] / Y.x[i]) + (bi / (X.V - X.b) - bi / (Y.V - Y.b)) -
             2 * (X.A[i] / X.V - Y.A[i] / Y.V) / RT - lnVB;
      sum += v[i];
    }
    F[m] = sum - 1;
    F[m + 1] = (RT / (X.V - X.b) - X.a / (X.V * X.V)) / p - 1;
    F[m + 2] = (RT / (Y.V - Y.b) - Y.a / (Y.V * Y.V)) / p - 1;
    return true;
  };
  Root out;
  std::vector<Quad> F(N), Fp(N), Fm(N), J(N * N), d(N);
  Quad before = 0;
  for (int step = 0; step < 60 && !out.settled; ++step) {
    if (!residual(u, F)) return out;
    for (std::size_t c = 0; c < N; ++c) {
      const Quad h = Quad(1e-14) * Abs(u[c]);
      std::vector<Quad> up = u, um = u;
      up[c] += h;
      um[c] -= h;
      if (!residual(up, Fp) || !residual(um, Fm)) return out;
      for (std::size_t r = 0; r < N; ++r) J[r * N + c] = (Fp[r] - Fm[r]) / (2 * h);
    }
    for (std::size_t r = 0; r < N; ++r) d[r] = -F[r];
    if (!vdw_closed_form::GaussianSolve(J, d, N, Abs)) return out;
    Quad largest = 0;
    for (std::size_t c = 0; c < N; ++c) largest = std::max(largest, Abs(d[c] / u[c]));
    for (std::size_t c = 0; c < N; ++c) u[c] += d[c];
    // Settled: steps below 1e-24, or no longer shrinking below 1e-18 (the
    // residual's rounding over the nearly singular Jacobian keeps them at
    // about 1e-22 next to a critical point; any seventh digit is far above).
    out.settled = largest < Quad(1e-24) || (step > 0 && largest > before / 4 && largest < Quad(1e-18));
    before = largest;
  }
  out.T = static_cast<double>(pressureFree ? Quad(T) : u[m + 2]);
  out.P = static_cast<double>(pressureFree ? u[m + 2] : Quad(P));
  out.VX = static_cast<double>(dew ? u[m + 1] : u[m]);
  out.VY = static_cast<double>(dew ? u[m] : u[m + 1]);
  return out;
}

}  // namespace quad_two_phases
