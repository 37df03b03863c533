#pragma once
// Coexisting phases solved in the test, apart from the engine, for the two
// phase-equilibrium windows' results: a bubble or dew point at a given
// temperature or pressure, and the split of a bulk fluid of given molar
// volume at a given temperature. Each is the test's own substitution or
// flash (vdw_closed_form) finished by its own two-phase Newton solve in long
// double, so that a point near the critical point, where substitution
// creeps, is still located to the last digit shown.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core.h"
#include "tests/support/VdwClosedForms.h"

namespace coexisting_phases {

namespace cf = vdw_closed_form;

// The bubble point (Phase X the bulk, on its smallest root) or the dew point
// (Phase Y the bulk, on its largest root) near T and P: the incipient phase
// from Wilson's coefficients at T and P (K = (Pc / P) exp(5.373 (1 + omega)
// (1 - Tc / T)), the published gases' critical data), then substituted at T
// and P (w_i = z_i exp(ln phi_i(bulk) - ln phi_i(w)), normalised), then the
// two-phase Newton solve with the pressure free (T given) or the temperature
// free (P given). Starting from the bulk itself, as vdw_closed_form's
// SaturationAt does, a substitution near the critical point falls onto the
// bulk's own state.
inline cf::TwoPhaseRoot Saturation(const std::vector<cf::Gas>& g, double T, double P, bool bubble,
                                   bool pressureFree) {
  const std::size_t n = g.size();
  std::vector<double> z(n), w(n);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    z[i] = g[i].x;
    const double K =
        Globals::Pcrit[i] / P * std::exp(5.373 * (1 + Globals::acrit[i]) * (1 - Globals::Tcrit[i] / T));
    w[i] = bubble ? K * z[i] : z[i] / K;
    sum += w[i];
  }
  for (double& v : w) v /= sum;
  double Vbulk = 0, Vw = 0;
  for (int pass = 0; pass < 200; ++pass) {
    const std::vector<double> bulk = cf::LnPhi(g, z, T, P, !bubble, Vbulk);
    const std::vector<double> own = cf::LnPhi(g, w, T, P, bubble, Vw);
    sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      w[i] = z[i] * std::exp(bulk[i] - own[i]);
      sum += w[i];
    }
    for (double& v : w) v /= sum;
  }
  cf::LnPhi(g, z, T, P, !bubble, Vbulk);
  cf::LnPhi(g, w, T, P, bubble, Vw);
  return bubble ? cf::TwoPhaseNewton(g, 0, pressureFree, T, P, z, w, Vbulk, Vw)
                : cf::TwoPhaseNewton(g, 1, pressureFree, T, P, w, z, Vw, Vbulk);
}

// The split of the bulk (the gases' fractions) at T into two phases whose
// volumes add up to the bulk molar volume Vb (cm3/mol):
//   (1 - beta) VX + beta VY = Vb,
// beta the fraction of the bulk's moles in Phase Y and F = beta VY / Vb the
// volume fraction of Phase Y.
struct Split {
  cf::TwoPhaseRoot root;  // P, the phases' volumes and compositions
  double beta = 0;
  double F = 0;
  bool settled = false;   // every solve settled on two distinct phases and the volumes balance to 1e-13
};

// From a flash at T and P0 (MPa; Wilson's coefficients, then substitution
// of the fugacity coefficients with the Rachford-Rice split), the two-phase
// Newton solve at a fixed beta, with a secant on beta until the volumes
// balance.
inline Split SplitAt(const std::vector<cf::Gas>& g, double T, double Vb, double P0) {
  const std::size_t n = g.size();
  std::vector<double> K(n), x(n), y(n);
  // Wilson: K = (Pc / P) exp(5.373 (1 + omega)(1 - Tc / T)), with the
  // published gases' critical data (component order).
  for (std::size_t i = 0; i < n; ++i)
    K[i] = Globals::Pcrit[i] / P0 * std::exp(5.373 * (1 + Globals::acrit[i]) * (1 - Globals::Tcrit[i] / T));
  double beta = 0.5, VX = 0, VY = 0;
  for (int pass = 0; pass < 2000; ++pass) {
    // Rachford-Rice: sum z (K - 1) / (1 + beta (K - 1)) = 0, by bisection.
    double lo = 0, hi = 1;
    for (int k = 0; k < 200; ++k) {
      const double mid = 0.5 * (lo + hi);
      double f = 0;
      for (std::size_t i = 0; i < n; ++i) f += g[i].x * (K[i] - 1) / (1 + mid * (K[i] - 1));
      (f > 0 ? lo : hi) = mid;
    }
    beta = 0.5 * (lo + hi);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = g[i].x / (1 + beta * (K[i] - 1));
      y[i] = K[i] * x[i];
      sx += x[i];
      sy += y[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
      x[i] /= sx;
      y[i] /= sy;
    }
    const std::vector<double> lnX = cf::LnPhi(g, x, T, P0, false, VX);
    const std::vector<double> lnY = cf::LnPhi(g, y, T, P0, true, VY);
    double change = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double next = std::exp(lnX[i] - lnY[i]);
      change = std::max(change, std::fabs(next / K[i] - 1));
      K[i] = next;
    }
    if (change < 1e-12) break;
  }
  // The secant on beta over the volume balance of the Newton solve at beta.
  Split s;
  auto balance = [&](double b, cf::TwoPhaseRoot& r) {
    r = cf::TwoPhaseNewton(g, b, true, T, P0, x, y, VX, VY);
    return ((1 - b) * r.VX + b * r.VY) / Vb - 1;
  };
  cf::TwoPhaseRoot r, rPrevious;
  double b = beta, bPrevious = beta * (1 + 1e-6);
  double f = balance(b, r), fPrevious = balance(bPrevious, rPrevious);
  for (int k = 0; k < 60 && f != fPrevious && std::fabs(f) > 1e-15; ++k) {
    const double next = b - f * (b - bPrevious) / (f - fPrevious);
    bPrevious = b;
    fPrevious = f;
    b = next;
    f = balance(b, r);
    if (!r.settled) break;
    x = r.x;
    y = r.y;
    VX = r.VX;
    VY = r.VY;
    P0 = r.P;
  }
  s.root = r;
  s.beta = b;
  s.F = b * r.VY / Vb;
  s.settled = r.settled && !r.OneState() && std::fabs(f) < 1e-13;
  return s;
}

}  // namespace coexisting_phases
