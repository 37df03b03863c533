#pragma once
// The van der Waals mixture written out in the test, independently of the
// program's routines: a and b of every gas from its critical temperature and
// pressure, the mixing rules, the largest or smallest root of the volume
// cubic by bisection on the isotherm, the thermodynamic functions of the
// mixture and of the ideal mixture of its pure gases, and the chemical
// potentials mu_i = mu0_i(T) + RT ln(x_i phi_i P / P0) with the van der Waals
// fugacity coefficient phi_i.
//
// Only the tabulated data come from the program: the critical constants of
// the published gases and the ideal-gas table (standard entropy and enthalpy
// of each gas at T, IdealGasOfSlot).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/Globals.h"

namespace vdw_closed_form {

inline constexpr double R = 8.314472;  // J/(mol K) = MPa cm3/(mol K)
inline constexpr double P0 = 0.1;      // MPa, standard state

struct Gas {
  double x;   // mole fraction
  int slot;   // gas slot, for the ideal-gas table
  double a;   // 27 R^2 Tc^2 / (64 Pc), MPa cm6/mol2
  double b;   // R Tc / (8 Pc), cm3/mol
};

// The gases of the published fluid (`number`, `gas`, `composition` and the
// critical constants).
inline std::vector<Gas> PublishedGases() {
  std::vector<Gas> out;
  for (Globals::Integer k = 0; k <= Globals::number; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double Tc = Globals::Tcrit[i];
    const double Pc = Globals::Pcrit[i];
    out.push_back({Globals::composition[i], static_cast<int>(Globals::gas[i]), 27 * R * R * Tc * Tc / (64 * Pc),
                   R * Tc / (8 * Pc)});
  }
  return out;
}

inline double MixA(const std::vector<Gas>& g) {
  double a = 0;
  for (const Gas& i : g)
    for (const Gas& j : g) a += i.x * j.x * std::sqrt(i.a * j.a);
  return a;
}

inline double MixB(const std::vector<Gas>& g) {
  double b = 0;
  for (const Gas& i : g) b += i.x * i.b;
  return b;
}

inline double Pressure(double a, double b, double T, double V) { return R * T / (V - b) - a / (V * V); }

// A real root of P(V) = P: the largest (vapour-like) or the smallest
// (liquid-like). Every root lies between b and RT/P + b (P < RT/(V - b) at a
// root); P(V) - P is positive just above b and negative at RT/P + b. The
// interval is walked in small geometric steps from the end where the wanted
// root lies to the first change of sign, which is then bisected to the last
// bit.
inline double Root(double a, double b, double T, double P, bool largest) {
  const double span = R * T / P;
  auto f = [&](double V) { return Pressure(a, b, T, V) - P; };
  double lo = 0, hi = 0;
  if (largest) {
    hi = b + span;
    for (double w = span * 0.999; w > span * 1e-12; w *= 0.999) {
      if (f(b + w) > 0) {
        lo = b + w;
        break;
      }
      hi = b + w;
    }
  } else {
    lo = b + span * 1e-12;
    for (double w = span * 1e-12; w < span; w *= 1.001) {
      if (f(b + w) < 0) {
        hi = b + w;
        break;
      }
      lo = b + w;
    }
  }
  for (int k = 0; k < 200 && lo < hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    (f(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

inline double LargestRoot(double a, double b, double T, double P) { return Root(a, b, T, P, true); }
inline double SmallestRoot(double a, double b, double T, double P) { return Root(a, b, T, P, false); }

// ln phi_i of every gas in a phase of composition w (mole fractions in the
// order of g) at T and P, on its smallest or largest root V:
// ln phi_i = b_i/(V - b) - 2 sum_j w_j a_ij/(RT V) - ln((V - b)/V) - ln(P V/(RT)).
inline std::vector<double> LnPhi(const std::vector<Gas>& g, const std::vector<double>& w, double T, double P,
                                 bool largest, double& V) {
  std::vector<Gas> phase = g;
  for (std::size_t i = 0; i < g.size(); ++i) phase[i].x = w[i];
  const double a = MixA(phase), b = MixB(phase), RT = R * T;
  V = Root(a, b, T, P, largest);
  std::vector<double> out;
  for (const Gas& i : g) {
    double attraction = 0;
    for (std::size_t j = 0; j < g.size(); ++j) attraction += w[j] * std::sqrt(i.a * g[j].a);
    out.push_back(i.b / (V - b) - 2 * attraction / (RT * V) - std::log((V - b) / V) - std::log(P * V / RT));
  }
  return out;
}

// The bubble point (the bulk is the liquid-like Phase X on the smallest root)
// or the dew point (the bulk is the vapour-like Phase Y on the largest root)
// of the gases g at T, solved here by equal fugacities: at each pressure the
// incipient phase w_i = z_i exp(ln phi_i(bulk) - ln phi_i(w)) by successive
// substitution, and a secant on ln P until the sum of w is 1. Starts from
// the pressure P0 (MPa), which must lie where both roots exist.
struct Saturation {
  double P = 0;              // MPa
  std::vector<double> x, y;  // Phase X and Phase Y
  double VX = 0, VY = 0;     // cm3/mol
};
inline Saturation SaturationAt(const std::vector<Gas>& g, double T, bool bubble, double P0) {
  std::vector<double> z;
  for (const Gas& i : g) z.push_back(i.x);
  Saturation s;
  // Sum of the incipient phase minus 1 at P; the incipient phase in w.
  auto residual = [&](double P, std::vector<double>& w) {
    double Vbulk = 0, Vw = 0;
    const std::vector<double> bulk = LnPhi(g, z, T, P, !bubble, Vbulk);
    std::vector<double> normal = w;
    double sum = 0;
    for (int k = 0; k < 500; ++k) {
      const std::vector<double> own = LnPhi(g, normal, T, P, bubble, Vw);
      double change = 0;
      sum = 0;
      for (std::size_t i = 0; i < z.size(); ++i) {
        const double wi = z[i] * std::exp(bulk[i] - own[i]);
        change = std::max(change, std::fabs(wi - w[i]));
        w[i] = wi;
        sum += wi;
      }
      for (std::size_t i = 0; i < z.size(); ++i) normal[i] = w[i] / sum;
      if (change < 1e-16) break;
    }
    w = normal;
    (bubble ? s.VX : s.VY) = Vbulk;
    (bubble ? s.VY : s.VX) = Vw;
    return sum - 1;
  };
  std::vector<double> w = z;
  double lnP = std::log(P0), lnPrevious = std::log(P0 * 1.001);
  double f = residual(P0, w), fPrevious = residual(P0 * 1.001, w);
  for (int k = 0; k < 100 && f != fPrevious; ++k) {
    const double next = lnP - f * (lnP - lnPrevious) / (f - fPrevious);
    lnPrevious = lnP;
    fPrevious = f;
    lnP = next;
    f = residual(std::exp(lnP), w);
    if (std::fabs(lnP - lnPrevious) < 1e-14) break;
  }
  s.P = std::exp(lnP);
  s.x = bubble ? z : w;
  s.y = bubble ? w : z;
  return s;
}

struct Functions {
  double U, H, S, A, G;  // J/mol; S in J/(mol K)
};

inline double S0(int slot, double T) { return Globals::IdealGasOfSlot(1, slot, T); }
inline double H0(int slot, double T) { return Globals::IdealGasOfSlot(2, slot, T); }

// The mixture at T and molar volume V: the ideal gas of the same
// composition, the van der Waals residual, and the ideal mixing of the gases.
inline Functions Mixture(const std::vector<Gas>& g, double T, double V) {
  const double a = MixA(g), b = MixB(g), RT = R * T;
  double s0 = 0, h0 = 0, mixing = 0;
  for (const Gas& i : g) {
    s0 += i.x * S0(i.slot, T);
    h0 += i.x * H0(i.slot, T);
    if (i.x > 0) mixing += i.x * std::log(i.x);
  }
  // Entropy of the ideal gas at V and T against 0.1 MPa, less R sum x ln x.
  const double S = s0 + R * std::log(P0 * (V - b) / RT) - R * mixing;
  const double U = h0 - RT - a / V;
  const double PV = Pressure(a, b, T, V) * V;
  return {U, U + PV, S, U - T * S, U - T * S + PV};
}

// The ideal mixture at T and P: each gas alone at its largest root.
inline Functions IdealMixture(const std::vector<Gas>& g, double T, double P) {
  Functions sum{0, 0, 0, 0, 0};
  for (const Gas& i : g) {
    const Functions pure = Mixture({{1.0, i.slot, i.a, i.b}}, T, LargestRoot(i.a, i.b, T, P));
    sum.U += i.x * pure.U;
    sum.H += i.x * pure.H;
    sum.S += i.x * pure.S;
    sum.A += i.x * pure.A;
    sum.G += i.x * pure.G;
  }
  return sum;
}

// mu_i = H0_i - T S0_i + RT ln(x_i phi_i P / P0), J/mol, at T, the root V and
// the pressure P of that root, with
// ln phi_i = b_i/(V - b) - 2 sum_j x_j a_ij/(RT V) - ln((V - b)/V) - ln(P V/(RT)).
inline std::vector<double> ChemicalPotentials(const std::vector<Gas>& g, double T, double V) {
  const double b = MixB(g), RT = R * T;
  const double P = Pressure(MixA(g), b, T, V);
  std::vector<double> mu;
  for (const Gas& i : g) {
    double attraction = 0;
    for (const Gas& j : g) attraction += j.x * std::sqrt(i.a * j.a);
    const double lnPhi = i.b / (V - b) - 2 * attraction / (RT * V) - std::log((V - b) / V) - std::log(P * V / RT);
    mu.push_back(H0(i.slot, T) - T * S0(i.slot, T) + RT * (std::log(i.x * P / P0) + lnPhi));
  }
  return mu;
}

}  // namespace vdw_closed_form
