#pragma once
// Closed forms of the spinodal and the critical point of a van der Waals
// mixture under the geometric-mean rule, from the gases' own critical
// constants, computed apart from the engine (no engine routine, no engine
// constant): the references against which the stability tests and the
// stability sampler's check hold the engine and the sampler's binary128
// solve. Long double.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace closed_form {

// The gas constant (J/(mol K)) and the critical temperatures (K) and
// pressures (MPa) of the eleven gases in slot order, written out here so
// that nothing of the engine's table enters the references.
enum Slot { H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6 };
inline constexpr double kR = 8.314472;
inline constexpr double kTc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                   154.581, 132.85,  150.87,  190.564, 305.33};
inline constexpr double kPc[11] = {22.064, 7.3773, 3.3978, 8.94,   11.28, 1.293,
                                   5.043,  3.4935, 4.898,  4.5922, 4.8718};

// a and b of a gas from its critical constants.
inline double GasA(int slot) { return 27.0 * kR * kR * kTc[slot] * kTc[slot] / (64.0 * kPc[slot]); }
inline double GasB(int slot) { return kR * kTc[slot] / (8.0 * kPc[slot]); }

// A fluid: (slot, fraction) pairs.
using Fluid = std::vector<std::pair<int, double>>;

// Closed forms for the geometric-mean rule a_ij = r_i r_j (r_i = sqrt(a_i)),
// from the constants above. The spinodal matrix is T P - (2/V) u u^T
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

}  // namespace closed_form
