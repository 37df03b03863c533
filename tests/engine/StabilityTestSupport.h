#pragma once
// References for the spinodal and critical-point tests, computed here and
// not by the engine's solvers: a determinant in long double, the spinodal
// temperature from the form of the determinant, and the critical condition
// from the null vector and the gradient of the determinant.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Globals.h"

namespace stability_test {

using Globals::DoubleMatrix;

inline constexpr double kR = 8.314472;
enum Slot { H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6 };
inline constexpr double kTc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                   154.581, 132.85,  150.87,  190.564, 305.33};
inline constexpr double kPc[11] = {22.064, 7.3773, 3.3978, 8.94,   11.28, 1.293,
                                   5.043,  3.4935, 4.898,  4.5922, 4.8718};

// a and b of a gas from its critical constants.
inline double GasA(int slot) { return 27.0 * kR * kR * kTc[slot] * kTc[slot] / (64.0 * kPc[slot]); }
inline double GasB(int slot) { return kR * kTc[slot] / (8.0 * kPc[slot]); }

using Fluid = std::vector<std::pair<int, double>>;

// Publishes the fluid and returns its fractions by component index.
inline std::vector<double> Publish(const Fluid& fluid) {
  std::vector<double> bySlot(11, 0.0);
  for (const auto& [slot, fraction] : fluid) bySlot[static_cast<std::size_t>(slot)] = fraction;
  Globals::CriticalValues(bySlot);
  std::vector<double> x;
  for (double f : bySlot)
    if (f > 0) x.push_back(f);
  return x;
}

inline double HighestTc(const Fluid& fluid) {
  double T = 0;
  for (const auto& [slot, fraction] : fluid) T = std::max(T, kTc[slot]);
  return T;
}

// The determinant by plain Gaussian elimination in long double, with
// partial pivoting: no cut, and independent of the engine's routine.
inline long double Det(const DoubleMatrix& S) {
  const int c = S.UBound1() + 1;
  std::vector<std::vector<long double>> a(static_cast<std::size_t>(c), std::vector<long double>(static_cast<std::size_t>(c)));
  for (int i = 0; i < c; ++i)
    for (int j = 0; j < c; ++j) a[i][j] = S(i, j);
  long double det = 1;
  for (int k = 0; k < c; ++k) {
    int p = k;
    for (int i = k + 1; i < c; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    if (a[p][k] == 0) return 0;
    if (p != k) {
      std::swap(a[p], a[k]);
      det = -det;
    }
    det *= a[k][k];
    for (int i = k + 1; i < c; ++i) {
      const long double m = a[i][k] / a[k][k];
      for (int j = k; j < c; ++j) a[i][j] -= m * a[k][j];
    }
  }
  return det;
}

// Pure gas: S = RT/(V-b)^2 - 2a/V^3 vanishes at T = 2a(V-b)^2/(R V^3).
inline double PureSpinodal(int slot, double V) {
  const double a = GasA(slot), b = GasB(slot);
  return 2.0 * a * (V - b) * (V - b) / (kR * V * V * V);
}

// Mixture of c components: the spinodal matrix is T times one matrix minus
// a rank-one matrix of the a-terms, so det S(T) = T^(c-1) (alpha T - beta).
// Two determinants give alpha and beta; a second pair, taken around the
// first estimate, gives them without cancellation.
inline double MixtureSpinodal(const std::vector<double>& x, double V) {
  const int n = static_cast<int>(x.size()) - 1;
  auto reduced = [&](long double T) {
    return Det(Globals::SpinodalMatrix(n, x, static_cast<double>(T), V)) / std::pow(T, n);
  };
  long double Ta = 1, Tb = 1000, root = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const long double ga = reduced(Ta), gb = reduced(Tb);
    const long double alpha = (gb - ga) / (Tb - Ta);
    const long double beta = alpha * Ta - ga;
    root = beta / alpha;
    Ta = 0.9L * root;
    Tb = 1.1L * root;
  }
  return static_cast<double>(root);
}

// The critical condition at molar volume V, on the spinodal: the cosine of
// the angle between the gradient of det H (H the Helmholtz Hessian in the
// volume and the amounts 1 .. n at amounts x, central differences) and the
// null vector of S (the longest row of its adjugate). It changes sign at a
// critical point.
struct CriticalCondition {
  double T = 0;              // the spinodal temperature at V
  double cosine = 0;         // gradient . null vector, normalised
  double lastComponent = 0;  // |null vector along the last amount| / its largest component
};

inline CriticalCondition CriticalConditionAt(const std::vector<double>& x, double V) {
  const int n = static_cast<int>(x.size()) - 1;
  const int c = n + 1;
  CriticalCondition out;
  out.T = MixtureSpinodal(x, V);
  const DoubleMatrix S = Globals::SpinodalMatrix(n, x, out.T, V);

  std::vector<long double> null(static_cast<std::size_t>(c));
  long double longest = -1;
  for (int i = 0; i < c; ++i) {
    std::vector<long double> row(static_cast<std::size_t>(c));
    long double norm = 0;
    for (int j = 0; j < c; ++j) {
      DoubleMatrix minor(c - 1, c - 1);
      for (int r = 0, rr = 0; r < c; ++r) {
        if (r == i) continue;
        for (int q = 0, qq = 0; q < c; ++q) {
          if (q == j) continue;
          minor(rr, qq++) = S(r, q);
        }
        ++rr;
      }
      row[j] = ((i + j) % 2 == 0 ? 1 : -1) * Det(minor);
      norm += row[j] * row[j];
    }
    if (norm > longest) {
      longest = norm;
      null = row;
    }
  }

  // det H at volume z[0] and amounts x_0 (fixed), z[1] .. z[n].
  auto detH = [&](std::vector<long double> z) {
    long double N = x[0];
    for (int i = 1; i < c; ++i) N += z[i];
    std::vector<double> f(static_cast<std::size_t>(c));
    f[0] = static_cast<double>(x[0] / N);
    for (int i = 1; i < c; ++i) f[i] = static_cast<double>(z[i] / N);
    return Det(Globals::SpinodalMatrix(n, f, out.T, static_cast<double>(z[0] / N))) / std::pow(N, c);
  };
  std::vector<long double> z(static_cast<std::size_t>(c));
  z[0] = V;
  for (int i = 1; i < c; ++i) z[i] = x[i];
  long double dot = 0, gg = 0, dd = 0, largest = 0;
  for (int k = 0; k < c; ++k) {
    const long double h = 1e-5L * std::fabs(z[k]);
    std::vector<long double> up = z, down = z;
    up[k] += h;
    down[k] -= h;
    const long double g = (detH(up) - detH(down)) / (2 * h);
    dot += g * null[k];
    gg += g * g;
    dd += null[k] * null[k];
    largest = std::max(largest, std::fabs(null[k]));
  }
  out.cosine = static_cast<double>(dot / std::sqrt(gg * dd));
  out.lastComponent = static_cast<double>(std::fabs(null[n]) / largest);
  return out;
}

// Closed forms for the geometric-mean rule a_ij = r_i r_j (r_i = sqrt(a_i)),
// from the test's own constants. The spinodal matrix is T P - (2/V) u u^T
// with u = (-A/V, r_1, .., r_n), A = sum x_i r_i, and P positive definite;
// its determinant vanishes at T* = (2/V) u' P^-1 u, which Sherman-Morrison
// turns into a sum of squares without any cancellation:
//   T* = 2 / (R V) [A^2 W^2 / V^2 + sum_i x_i g_i^2],
//   W = V - b, g_i = r_i - A (b_i + W) / V,
// so it stays exact next to b, where the determinant itself is noise. The
// null vector there is nu = P^-1 u: nu_i = x_i (g_i - g_0) for the amounts
// and nu_0 = W (-A W / V + sum_i (1 + b_i / W) nu_i) for the volume.
struct ClosedMixture {
  std::vector<long double> x, r, b;
  long double A = 0, bmix = 0;
};

inline ClosedMixture Closed(const Fluid& fluid) {
  ClosedMixture m;
  std::vector<std::pair<int, double>> sorted = fluid;
  std::sort(sorted.begin(), sorted.end());
  for (const auto& [slot, fraction] : sorted) {
    if (!(fraction > 0)) continue;
    m.x.push_back(fraction);
    m.r.push_back(std::sqrt(static_cast<long double>(GasA(slot))));
    m.b.push_back(GasB(slot));
  }
  long double sum = 0;
  for (long double f : m.x) sum += f;
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    m.x[i] /= sum;
    m.A += m.x[i] * m.r[i];
    m.bmix += m.x[i] * m.b[i];
  }
  return m;
}

inline long double ClosedSpinodal(const ClosedMixture& m, long double V) {
  const long double W = V - m.bmix;
  long double s = m.A * m.A * W * W / (V * V);
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    const long double g = m.r[i] - m.A * (m.b[i] + W) / V;
    s += m.x[i] * g * g;
  }
  return 2 * s / (static_cast<long double>(kR) * V);
}

// The third derivative of the Helmholtz energy along the null vector, on the
// spinodal at V (amount of component 0 fixed, one mole in all). It vanishes
// at a critical point and changes sign there.
inline long double ClosedCubicForm(const ClosedMixture& m, long double V) {
  const std::size_t c = m.x.size();
  const long double T = ClosedSpinodal(m, V);
  const long double RT = static_cast<long double>(kR) * T;
  const long double W = V - m.bmix;
  std::vector<long double> g(c), nu(c);
  for (std::size_t i = 0; i < c; ++i) g[i] = m.r[i] - m.A * (m.b[i] + W) / V;
  long double nuV = -m.A * W / V;
  for (std::size_t i = 1; i < c; ++i) {
    nu[i] = m.x[i] * (g[i] - g[0]);
    nuV += (1 + m.b[i] / W) * nu[i];
  }
  nuV *= W;
  long double dN = 0, dh = nuV, dS = 0, ideal = 0;
  for (std::size_t i = 1; i < c; ++i) {
    dN += nu[i];
    dh -= m.b[i] * nu[i];
    dS += m.r[i] * nu[i];
    ideal -= nu[i] * nu[i] * nu[i] / (m.x[i] * m.x[i]);
  }
  const long double repulsive = 3 * dN * dh * dh / (W * W) - 2 * dh * dh * dh / (W * W * W);
  const long double attractive = 6 * m.A * m.A * nuV * nuV * nuV / (V * V * V * V) -
                                 12 * m.A * dS * nuV * nuV / (V * V * V) + 6 * dS * dS * nuV / (V * V);
  return RT * (ideal + repulsive) + attractive;
}

// The critical point: the sign change of the cubic form between Vlow and
// Vhigh (cm3/mol), by bisection. Returns {T, V}; {0, 0} without a sign change.
inline std::pair<double, double> ClosedCriticalPoint(const ClosedMixture& m, long double Vlow, long double Vhigh) {
  long double flow = ClosedCubicForm(m, Vlow), fhigh = ClosedCubicForm(m, Vhigh);
  if (!(flow * fhigh < 0)) return {0.0, 0.0};
  for (int k = 0; k < 200 && Vhigh - Vlow > 1e-15L * Vhigh; ++k) {
    const long double mid = (Vlow + Vhigh) / 2, fmid = ClosedCubicForm(m, mid);
    if ((fmid < 0) == (flow < 0)) {
      Vlow = mid;
      flow = fmid;
    } else {
      Vhigh = mid;
    }
  }
  const long double V = (Vlow + Vhigh) / 2;
  return {static_cast<double>(ClosedSpinodal(m, V)), static_cast<double>(V)};
}

}  // namespace stability_test
