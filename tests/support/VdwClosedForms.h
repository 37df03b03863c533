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

#include "engine/Core.h"
#include "engine/Properties.h"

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

// Solves J d = rhs by Gaussian elimination with partial pivoting: J is N x N
// by rows and is overwritten, d holds the right-hand side and receives the
// solution. False where a pivot is 0. Real is long double here and 113 bits
// in tests/support/QuadTwoPhases.h; abs is its absolute value.
template <class Real, class Abs>
bool GaussianSolve(std::vector<Real>& J, std::vector<Real>& d, std::size_t N, Abs abs) {
  for (std::size_t c = 0; c < N; ++c) {
    std::size_t q = c;
    for (std::size_t r = c + 1; r < N; ++r)
      if (abs(J[r * N + c]) > abs(J[q * N + c])) q = r;
    if (J[q * N + c] == 0) return false;
    for (std::size_t j = 0; j < N; ++j) std::swap(J[q * N + j], J[c * N + j]);
    std::swap(d[q], d[c]);
    for (std::size_t r = c + 1; r < N; ++r) {
      const Real l = J[r * N + c] / J[c * N + c];
      for (std::size_t j = c; j < N; ++j) J[r * N + j] -= l * J[c * N + j];
      d[r] -= l * d[c];
    }
  }
  for (std::size_t c = N; c-- > 0;) {
    Real s = d[c];
    for (std::size_t j = c + 1; j < N; ++j) s -= J[c * N + j] * d[j];
    d[c] = s / J[c * N + c];
  }
  return true;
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

// Two phases at a fixed split fraction beta (the fraction of the bulk's moles
// in Phase Y: 0 at a bubble point, 1 at a dew point), solved by Newton's
// method on
//   ln(x_i phiX_i P) = ln(y_i phiY_i P)           (equal fugacities)
//   (1 - beta) x_i + beta y_i = z_i               (mass balance)
//   sum y = 1 (beta < 1/2) or sum x = 1           (with the balances: both 1)
//   P(VX, x) = P(VY, y) = P                        (each phase at P)
// for the gases present in the bulk, in long double, with the logarithms of
// x_i, y_i, VX, VY and of the free P or T as unknowns and a Jacobian by
// central differences. Started from a point a run reports, it tells where
// the equations' root near that point is: two phases, or the one state
// (x = y, VX = VY) that every pressure offers.
struct TwoPhaseRoot {
  bool settled = false;     // the steps came below 1e-13, or stopped shrinking below 1e-9
  int steps = 0;
  double T = 0, P = 0;      // K, MPa
  double VX = 0, VY = 0;    // cm3/mol
  std::vector<double> x, y; // in the order of g; 0 for the gases absent from the bulk
  // Settled on one state: volumes and every fraction alike to 1e-9.
  bool OneState() const {
    if (!(std::fabs(VX - VY) < 1e-9 * std::max(VX, VY))) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!(std::fabs(x[i] - y[i]) < 1e-9)) return false;
    return true;
  }
};
inline TwoPhaseRoot TwoPhaseNewton(const std::vector<Gas>& g, double beta, bool pressureFree, double T, double P,
                                   const std::vector<double>& x, const std::vector<double>& y, double VX, double VY) {
  using L = long double;
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < g.size(); ++i)
    if (g[i].x > 0) present.push_back(i);
  const std::size_t m = present.size(), N = 2 * m + 3;
  TwoPhaseRoot out;
  std::vector<L> u(N);
  for (std::size_t p = 0; p < m; ++p) {
    u[p] = std::log(static_cast<L>(x[present[p]]));
    u[m + p] = std::log(static_cast<L>(y[present[p]]));
  }
  u[2 * m] = std::log(static_cast<L>(VX));
  u[2 * m + 1] = std::log(static_cast<L>(VY));
  u[2 * m + 2] = std::log(static_cast<L>(pressureFree ? P : T));
  // The residuals at the unknowns v; false where a phase is not above its b.
  auto residual = [&](const std::vector<L>& v, std::vector<L>& F) {
    const L t = pressureFree ? static_cast<L>(T) : std::exp(v[2 * m + 2]);
    const L p = pressureFree ? std::exp(v[2 * m + 2]) : static_cast<L>(P);
    const L RT = static_cast<L>(R) * t;
    std::vector<L> lnf[2];
    L pressure[2] = {0, 0}, sum[2] = {0, 0};
    for (int phase = 0; phase < 2; ++phase) {
      std::vector<L> w(m);
      L a = 0, b = 0;
      for (std::size_t i = 0; i < m; ++i) w[i] = std::exp(v[phase * m + i]);
      for (std::size_t i = 0; i < m; ++i) {
        b += w[i] * static_cast<L>(g[present[i]].b);
        for (std::size_t j = 0; j < m; ++j)
          a += w[i] * w[j] * std::sqrt(static_cast<L>(g[present[i]].a) * static_cast<L>(g[present[j]].a));
      }
      const L V = std::exp(v[2 * m + phase]);
      if (!(V > b)) return false;
      pressure[phase] = RT / (V - b) - a / (V * V);
      for (std::size_t i = 0; i < m; ++i) {
        L attraction = 0;
        for (std::size_t j = 0; j < m; ++j)
          attraction += w[j] * std::sqrt(static_cast<L>(g[present[i]].a) * static_cast<L>(g[present[j]].a));
        const L lnPhi = static_cast<L>(g[present[i]].b) / (V - b) - 2 * attraction / (RT * V) -
                        std::log((V - b) / V) - std::log(p * V / RT);
        lnf[phase].push_back(std::log(w[i]) + lnPhi + std::log(p));
        sum[phase] += w[i];
      }
    }
    for (std::size_t i = 0; i < m; ++i) {
      const L z = static_cast<L>(g[present[i]].x);
      F[i] = lnf[0][i] - lnf[1][i];
      F[m + i] = ((1 - static_cast<L>(beta)) * std::exp(v[i]) + static_cast<L>(beta) * std::exp(v[m + i]) - z) / z;
    }
    F[2 * m] = beta < 0.5 ? sum[1] - 1 : sum[0] - 1;
    F[2 * m + 1] = pressure[0] / p - 1;
    F[2 * m + 2] = pressure[1] / p - 1;
    return std::isfinite(static_cast<double>(F[0]));
  };
  std::vector<L> F(N), Fp(N), Fm(N), J(N * N);
  L before = 0;
  for (int k = 0; k < 40 && !out.settled; ++k) {
    if (!residual(u, F)) return out;
    for (std::size_t c = 0; c < N; ++c) {
      const L h = 1e-6L * std::max(L(1), std::fabs(u[c]));
      std::vector<L> up = u, um = u;
      up[c] += h;
      um[c] -= h;
      if (!residual(up, Fp) || !residual(um, Fm)) return out;
      for (std::size_t r = 0; r < N; ++r) J[r * N + c] = (Fp[r] - Fm[r]) / (2 * h);
    }
    std::vector<L> d(N);
    for (std::size_t r = 0; r < N; ++r) d[r] = -F[r];
    if (!GaussianSolve(J, d, N, [](L v) { return std::fabs(v); })) return out;
    L largest = 0;
    for (std::size_t c = 0; c < N; ++c) largest = std::max(largest, std::fabs(d[c]));
    if (!std::isfinite(static_cast<double>(largest))) return out;
    for (std::size_t c = 0; c < N; ++c) u[c] += d[c];
    out.steps = k + 1;
    out.settled = largest < 1e-13L || (k > 0 && largest > before / 4 && largest < 1e-9L);
    before = largest;
  }
  out.x.assign(g.size(), 0.0);
  out.y.assign(g.size(), 0.0);
  for (std::size_t p = 0; p < m; ++p) {
    out.x[present[p]] = static_cast<double>(std::exp(u[p]));
    out.y[present[p]] = static_cast<double>(std::exp(u[m + p]));
  }
  out.VX = static_cast<double>(std::exp(u[2 * m]));
  out.VY = static_cast<double>(std::exp(u[2 * m + 1]));
  (pressureFree ? out.P : out.T) = static_cast<double>(std::exp(u[2 * m + 2]));
  (pressureFree ? out.T : out.P) = pressureFree ? T : P;
  return out;
}

// Each phase of a two-phase root on its own root: the liquid-like Phase X on
// the smallest, the vapour-like Phase Y on the largest root of the cubic of
// its own composition (the published gases), at the root's T and P, to 1e-9.
inline bool OnTheirOwnRoots(const TwoPhaseRoot& own) {
  std::vector<Gas> X = PublishedGases(), Y = X;
  for (std::size_t i = 0; i < X.size(); ++i) {
    X[i].x = own.x[i];
    Y[i].x = own.y[i];
  }
  const double VX = SmallestRoot(MixA(X), MixB(X), own.T, own.P);
  const double VY = LargestRoot(MixA(Y), MixB(Y), own.T, own.P);
  return std::fabs(VX - own.VX) <= 1e-9 * own.VX && std::fabs(VY - own.VY) <= 1e-9 * own.VY;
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
