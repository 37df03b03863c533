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

#include "tests/support/VdwClosedForms.h"

namespace quad_two_phases {

using Quad = __float128;

inline Quad Abs(Quad v) { return v < 0 ? -v : v; }

// ln r for r > 0: r = m 2^e with m within [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh((m - 1)/(m + 1)) = 2 (w + w^3/3 + ...), |w| < 0.18, all
// terms of one sign; ln 2 from the same series (w = 1/3). The standard
// library has no 113-bit logarithm.
inline Quad Series(Quad m) {
  const Quad w = (m - 1) / (m + 1), w2 = w * w;
  Quad sum = 0, power = w;
  for (int k = 0; k < 200; ++k) {
    const Quad term = power / (2 * k + 1);
    sum += term;
    if (Abs(term) <= Quad(1e-36) * Abs(sum)) break;
    power *= w2;
  }
  return 2 * sum;
}
inline Quad Log(Quad r) {
  static const Quad ln2 = Series(2);
  int e = 0;
  std::frexp(static_cast<long double>(r), &e);  // r = m 2^e, m within [1/2, 1)
  Quad m = r / Quad(std::ldexp(1.0L, e));
  if (m < Quad(0.70710678118654752440L)) {
    m *= 2;
    --e;
  }
  return e * ln2 + Series(m);
}

// e^v: v = k ln 2 + t with |t| <= ln 2 / 2, e^t by its Taylor series.
inline Quad Exp(Quad v) {
  static const Quad ln2 = Series(2);
  const long double k = std::nearbyint(static_cast<long double>(v / ln2));
  const Quad t = v - Quad(k) * ln2;
  Quad sum = 1, term = 1;
  for (int j = 1; j < 60; ++j) {
    term *= t / j;
    sum += term;
    if (Abs(term) <= Quad(1e-36) * sum) break;
  }
  return sum * Quad(std::ldexp(1.0L, static_cast<int>(k)));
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
  std::vector<double> w; // the incipient phase, in the order of g (0 for a gas absent from the bulk)
};

// Newton's method on residual(u, F) with a central-difference Jacobian, up
// to 60 steps; `relative`: the unknowns are values, whose steps are judged
// relative to them (and differenced by 1e-14 of themselves), else
// logarithms and fractions (differenced by 1e-14 of at least 1e-3).
// Settled: steps below 1e-24, or no longer shrinking below 1e-18 (the
// residual's rounding over the nearly singular Jacobian keeps them at about
// 1e-22 next to a critical point; any seventh digit is far above).
template <class Residual>
bool NewtonSettles(std::vector<Quad>& u, Residual&& residual, bool relative) {
  const std::size_t N = u.size();
  std::vector<Quad> F(N), Fp(N), Fm(N), J(N * N), d(N);
  Quad before = 0;
  for (int step = 0; step < 60; ++step) {
    if (!residual(u, F)) return false;
    for (std::size_t c = 0; c < N; ++c) {
      const Quad h = Quad(1e-14) * (relative ? Abs(u[c]) : std::max(Quad(1e-3), Abs(u[c])));
      std::vector<Quad> up = u, um = u;
      up[c] += h;
      um[c] -= h;
      if (!residual(up, Fp) || !residual(um, Fm)) return false;
      for (std::size_t r = 0; r < N; ++r) J[r * N + c] = (Fp[r] - Fm[r]) / (2 * h);
    }
    for (std::size_t r = 0; r < N; ++r) d[r] = -F[r];
    if (!vdw_closed_form::GaussianSolve(J, d, N, Abs)) return false;
    Quad largest = 0;
    for (std::size_t c = 0; c < N; ++c) largest = std::max(largest, Abs(relative ? d[c] / u[c] : d[c]));
    for (std::size_t c = 0; c < N; ++c) u[c] += d[c];
    if (largest < Quad(1e-24) || (step > 0 && largest > before / 4 && largest < Quad(1e-18))) return true;
    before = largest;
  }
  return false;
}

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
  out.settled = NewtonSettles(u, residual, true);
  out.T = static_cast<double>(pressureFree ? Quad(T) : u[m + 2]);
  out.P = static_cast<double>(pressureFree ? u[m + 2] : Quad(P));
  out.VX = static_cast<double>(dew ? u[m + 1] : u[m]);
  out.VY = static_cast<double>(dew ? u[m] : u[m + 1]);
  out.w.assign(g.size(), 0.0);
  for (std::size_t p = 0; p < m; ++p) out.w[present[p]] = static_cast<double>(u[p]);
  return out;
}

// A split of the bulk g (its fractions divided by their sum in 113 bits) at
// T and the bulk volume Vb: Newton's method in the unknowns ln x_i, ln y_i,
// ln VX, ln VY, ln P and the fraction beta of the moles in Phase Y, on the
// equal fugacities (as in Solve), the mass balances
// ((1 - beta) x_i + beta y_i - z_i) / z_i = 0, sum x - sum y = 0, each
// phase at P, and the volume balance ((1 - beta) VX + beta VY - Vb) / Vb = 0.
// Next to a critical point the fraction magnifies the volumes' error by
// about V / (VY - VX): a long double solve at beta fixed cannot judge its
// seventh digit. Started from the point shown.
struct SplitRoot {
  bool settled = false;
  double P = 0, VX = 0, VY = 0, beta = 0;
  double F = 0, FX = 0;        // the volume fractions beta VY / Vb and (1 - beta) VX / Vb
  std::vector<double> x, y;    // in the order of g; 0 for a gas absent from the bulk
};
inline SplitRoot SolveSplit(const std::vector<vdw_closed_form::Gas>& g, double T, double Vb, double P,
                            const std::vector<double>& x, const std::vector<double>& y, double VX, double VY,
                            double beta) {
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < g.size(); ++i)
    if (g[i].x > 0) present.push_back(i);
  const std::size_t m = present.size(), N = 2 * m + 4;
  std::vector<Quad> aij(m * m), z(m);
  Quad zSum = 0;
  for (std::size_t p = 0; p < m; ++p) zSum += g[present[p]].x;
  for (std::size_t i = 0; i < m; ++i) {
    z[i] = Quad(g[present[i]].x) / zSum;
    for (std::size_t j = 0; j < m; ++j) aij[i * m + j] = Sqrt(Quad(g[present[i]].a) * Quad(g[present[j]].a));
  }
  std::vector<Quad> u(N);
  for (std::size_t p = 0; p < m; ++p) {
    u[p] = Log(x[present[p]]);
    u[m + p] = Log(y[present[p]]);
  }
  u[2 * m] = Log(VX);
  u[2 * m + 1] = Log(VY);
  u[2 * m + 2] = Log(P);
  u[2 * m + 3] = beta;
  const Quad RT = Quad(vdw_closed_form::R) * Quad(T), vb = Vb;
  auto residual = [&](const std::vector<Quad>& v, std::vector<Quad>& F) {
    struct Phase {
      std::vector<Quad> x, A;
      Quad a = 0, b = 0, V = 0, sum = 0;
    } ph[2];
    for (int k = 0; k < 2; ++k) {
      ph[k].V = Exp(v[2 * m + k]);
      ph[k].x.resize(m);
      ph[k].A.assign(m, 0);
      for (std::size_t i = 0; i < m; ++i) ph[k].sum += ph[k].x[i] = Exp(v[k * m + i]);
      for (std::size_t i = 0; i < m; ++i) {
        ph[k].b += ph[k].x[i] * Quad(g[present[i]].b);
        for (std::size_t j = 0; j < m; ++j) ph[k].A[i] += aij[i * m + j] * ph[k].x[j];
      }
      for (std::size_t i = 0; i < m; ++i) ph[k].a += ph[k].x[i] * ph[k].A[i];
      if (!(ph[k].V > ph[k].b)) return false;
    }
    const Phase &X = ph[0], &Y = ph[1];
    const Quad p = Exp(v[2 * m + 2]), b1 = v[2 * m + 3], lnVB = Log((X.V - X.b) / (Y.V - Y.b));
    for (std::size_t i = 0; i < m; ++i) {
      const Quad bi = g[present[i]].b;
      F[i] = v[i] - v[m + i] + (bi / (X.V - X.b) - bi / (Y.V - Y.b)) - 2 * (X.A[i] / X.V - Y.A[i] / Y.V) / RT -
             lnVB;
      F[m + i] = ((1 - b1) * X.x[i] + b1 * Y.x[i] - z[i]) / z[i];
    }
    F[2 * m] = X.sum - Y.sum;
    F[2 * m + 1] = (RT / (X.V - X.b) - X.a / (X.V * X.V)) / p - 1;
    F[2 * m + 2] = (RT / (Y.V - Y.b) - Y.a / (Y.V * Y.V)) / p - 1;
    F[2 * m + 3] = ((1 - b1) * X.V + b1 * Y.V - vb) / vb;
    return true;
  };
  SplitRoot out;
  // The unknowns are logarithms and a fraction: the steps are relative already.
  out.settled = NewtonSettles(u, residual, false);
  out.VX = static_cast<double>(Exp(u[2 * m]));
  out.VY = static_cast<double>(Exp(u[2 * m + 1]));
  out.P = static_cast<double>(Exp(u[2 * m + 2]));
  const Quad b1 = u[2 * m + 3];
  out.beta = static_cast<double>(b1);
  out.F = static_cast<double>(b1 * Exp(u[2 * m + 1]) / vb);
  out.FX = static_cast<double>((1 - b1) * Exp(u[2 * m]) / vb);
  out.x.assign(g.size(), 0.0);
  out.y.assign(g.size(), 0.0);
  for (std::size_t p = 0; p < m; ++p) {
    out.x[present[p]] = static_cast<double>(Exp(u[p]));
    out.y[present[p]] = static_cast<double>(Exp(u[m + p]));
  }
  return out;
}

// The coexisting liquid (VX) and vapour (VY) of a pure van der Waals gas
// (a, b) at T below Tc = 8a/(27Rb), in 113 bits: Newton's method on
//   P(VX) = P(VY),  ln f(VX) = ln f(VY),
//   P(V) = RT/(V - b) - a/V^2,  ln f(V) = ln(RT/(V - b)) + b/(V - b) - 2a/(RTV),
// with ln f(VX) - ln f(VY) = ln(1 + (VY - VX)/(VX - b)) + b/(VX - b) - b/(VY - b)
// - 2a/(RT) (1/VX - 1/VY), from the expansion about the critical point,
// VX,Y = 3b (1 -+ 2 sqrt(1 - T/Tc)). Within a few 1e-9 of Tc the phases
// differ by about 1e-4 and long double keeps too few digits to judge a
// seventh one.
struct Coexistence {
  bool settled = false;
  double P = 0, VX = 0, VY = 0;  // MPa, cm3/mol
};
// Started from the expansion, or from the volumes VX0 < VY0 where they are
// given above b (far below Tc the expansion's liquid lies below b).
inline Coexistence PureCoexistence(double aGas, double bGas, double Tgiven, double VX0 = 0, double VY0 = 0) {
  const Quad a = aGas, b = bGas, T = Tgiven, RT = static_cast<Quad>(vdw_closed_form::R) * T;
  const long double t = 1 - static_cast<long double>(Tgiven) * 27 * vdw_closed_form::R * bGas / (8 * aGas);
  const Quad s = 2 * std::sqrt(t);
  const bool given = VX0 > bGas && VY0 > VX0;
  Quad x = given ? Quad(VX0) : 3 * b * (1 - s), y = given ? Quad(VY0) : 3 * b * (1 + s);
  auto P = [&](Quad V) { return RT / (V - b) - a / (V * V); };
  auto dP = [&](Quad V) { return -RT / ((V - b) * (V - b)) + 2 * a / (V * V * V); };
  auto dLnF = [&](Quad V) { return -1 / (V - b) - b / ((V - b) * (V - b)) + 2 * a / (RT * V * V); };
  Coexistence out;
  for (int k = 0; k < 200 && !out.settled; ++k) {
    const Quad F1 = P(x) - P(y);
    const Quad F2 = Log((y - b) / (x - b)) + b / (x - b) - b / (y - b) - 2 * a / RT * (1 / x - 1 / y);
    const Quad J11 = dP(x), J12 = -dP(y), J21 = dLnF(x), J22 = -dLnF(y), det = J11 * J22 - J12 * J21;
    Quad dx = -(F1 * J22 - F2 * J12) / det, dy = -(J11 * F2 - J21 * F1) / det;
    // A step no longer than a quarter of the phases' distance keeps them apart.
    const Quad reach = (y - x) / 4, big = std::max(Abs(dx), Abs(dy));
    if (big > reach) {
      dx *= reach / big;
      dy *= reach / big;
    }
    x += dx;
    y += dy;
    // 2^-113 of P and of ln f over a Jacobian that shrinks with the phases'
    // distance keeps the steps at about 1e-21 of V where they are 1e-4
    // apart: 1e-18 is far below any seventh digit and far above that.
    out.settled = big < Quad(1e-18) * y;
  }
  out.P = static_cast<double>(P(x));
  out.VX = static_cast<double>(x);
  out.VY = static_cast<double>(y);
  return out;
}

}  // namespace quad_two_phases
