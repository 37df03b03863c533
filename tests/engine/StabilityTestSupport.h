#pragma once
// References for the spinodal and critical-point tests, computed here and
// not by the engine's solvers: a determinant in long double, the spinodal
// temperature from the form of the determinant, and the critical condition
// from the null vector and the gradient of the determinant.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "tools/StabilityClosedForms.h"

namespace stability_test {

using Globals::DoubleMatrix;

// The gases' constants and the closed forms of the spinodal and the
// critical point, shared with the stability sampler.
using closed_form::C2H6;
using closed_form::CH4;
using closed_form::CO;
using closed_form::CO2;
using closed_form::Ar;
using closed_form::H2;
using closed_form::H2O;
using closed_form::H2S;
using closed_form::N2;
using closed_form::NH3;
using closed_form::O2;
using closed_form::Slot;
using closed_form::kR;
using closed_form::kTc;
using closed_form::kPc;
using closed_form::GasA;
using closed_form::GasB;
using closed_form::Fluid;
using closed_form::ClosedMixture;
using closed_form::Closed;
using closed_form::ClosedSpinodal;
using closed_form::ClosedCubicForm;
using closed_form::ClosedCriticalPoint;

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

}  // namespace stability_test
