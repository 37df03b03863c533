// Newton's method on the full equilibrium equations, run from the point a
// converged iteration reports, to tell two coexisting phases from a run that
// creeps toward one state.
//
// Why the fugacity gap alone cannot tell them apart: two states that differ
// by delta have ln f differences of about H delta, H the Hessian of the Gibbs
// energy along delta, and where H nearly vanishes (by the limit of stability)
// the difference is of order delta^2 or delta^3. The iteration can walk two
// nearly equal phases toward such a point, their gap shrinking with their
// separation, and stop there with a gap of 1e-9: below the check's tolerance,
// but no equilibrium, since the equations' only solution nearby is the one
// state (x = y, VX = VY, at any pressure).
//
// Why Newton can: at a true equilibrium the equations have an isolated root,
// and from a point whose residual is 1e-9 Newton reaches it in a few steps
// that move the point by about the residual over the Jacobian's smallest
// singular value; the phases stay where they were to the digits shown. From a
// point of a creeping run the equations' nearest roots are the one-state
// family, where the Jacobian is singular: the steps pull the phases together
// or jump far, and do not settle at the point shown. So the point is
// confirmed only when Newton converges, within a few steps, to two distinct
// phases that differ from the point shown by less than half a unit in the
// seventh digit of T or P and of each molar volume. Where it converges on
// two distinct phases further away, the phases are two but the point is not
// theirs to its digits.
//
// The tolerance, measured: over 50,000 random bubble and dew points and
// 20,000 splits, the true equilibria among the nearly equal phases settled
// in 2 or 3 steps and moved by at most 0.95 of half a seventh digit; the
// runs that crept toward one state did not settle in 20 steps.
//
// The equations, for the components present in the bulk (z_k > 0), at the
// fixed split fraction beta of the run and the given T or P, in the unknowns
// ln x_k, ln y_k, ln VX, ln VY and ln s (s the sought P or T):
//   ln x_k + ln phiX_k - ln y_k - ln phiY_k = 0   (equal fugacities)
//   ((1 - beta) x_k + beta y_k - z_k) / z_k = 0     (mass balance)
//   sum x - sum y = 0                               (with the balances: both 1)
//   P(VX, x) / P - 1 = 0,  P(VY, y) / P - 1 = 0     (each phase at P)
// with ln phi_i = b_i/(V - b) - 2 A_i/(RT V) - ln(V - b) + ln(RT) - ln P,
// A_i = sum_j w_j a_ij, and P(V, w) = RT/(V - b) - a/V^2. Everything is long
// double: the residual is rounded at about 1e-17, so the steps of a true
// equilibrium are not lost in it even where the phases differ by 1e-4.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Elimination.h"
#include "engine/Equilibrium.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

using Real = long double;

}  // namespace

bool NearlyOneState(Integer n, double VX, double VY, const std::vector<double>& x, const std::vector<double>& y) {
  if (!(VX > 0) || !(VY > 0)) return false;
  if (!(std::fabs(VX - VY) < kNearlyOneState * std::max(VX, VY))) return false;
  for (Integer i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!(std::fabs(x.at(k) - y.at(k)) < kNearlyOneState)) return false;
  }
  return true;
}

TwoPhaseSolution SolveTwoPhases(Integer n, const std::vector<double>& z, Sought sought, double T, double P,
                                const std::vector<double>& x, const std::vector<double>& y, double VX, double VY,
                                double beta, double Vb) {
  TwoPhaseSolution out;
  std::vector<std::size_t> present;
  for (Integer i = 0; i <= n; ++i)
    if (z.at(static_cast<std::size_t>(i)) > 0) present.push_back(static_cast<std::size_t>(i));
  const std::size_t m = present.size();
  if (m == 0 || !(T > 0) || !(P > 0) || !(VX > 0) || !(VY > 0) || !std::isfinite(beta)) return out;
  for (std::size_t k : present)
    if (!(x.at(k) > 0) || !(y.at(k) > 0)) return out;
  const bool freeSplit = Vb > 0;

  // Constants of the present components.
  std::vector<Real> bk(m), zk(m), a(m * m);
  for (std::size_t p = 0; p < m; ++p) {
    bk[p] = b_waals.at(present[p]);
    zk[p] = z.at(present[p]);
    for (std::size_t q = 0; q < m; ++q) a[p * m + q] = a_waals.at(present[p]).at(present[q]);
  }
  const Real R = GasConstant, Vbulk = static_cast<Real>(Vb);
  const std::size_t iVX = 2 * m, iVY = 2 * m + 1, iS = 2 * m + 2, iB = 2 * m + 3;
  const std::size_t N = freeSplit ? 2 * m + 4 : 2 * m + 3;

  // The unknowns: logarithms, and the split fraction itself when it is free.
  std::vector<Real> u(N);
  for (std::size_t p = 0; p < m; ++p) {
    u[p] = std::log(static_cast<Real>(x.at(present[p])));
    u[m + p] = std::log(static_cast<Real>(y.at(present[p])));
  }
  u[iVX] = std::log(static_cast<Real>(VX));
  u[iVY] = std::log(static_cast<Real>(VY));
  u[iS] = std::log(static_cast<Real>(sought == Sought::Pressure ? P : T));
  if (freeSplit) u[iB] = static_cast<Real>(beta);

  std::vector<Real> wx(m), wy(m), Ax(m), Ay(m), F(N), J(N * N), trial(N);
  // One phase of composition w at V: its b, a, A_i and the terms of its rows.
  struct Phase {
    Real B = 0, a = 0, V = 0, VB = 0;
  };
  // Both phases above their b at the unknowns v.
  auto InDomain = [&](const std::vector<Real>& v) {
    Real BX = 0, BY = 0;
    for (std::size_t p = 0; p < m; ++p) {
      BX += std::exp(v[p]) * bk[p];
      BY += std::exp(v[m + p]) * bk[p];
    }
    return std::exp(v[iVX]) > BX && std::exp(v[iVY]) > BY && std::isfinite(BX) && std::isfinite(BY);
  };
  auto phase = [&](const std::vector<Real>& w, std::vector<Real>& A, Real V) {
    Phase ph;
    ph.V = V;
    for (std::size_t p = 0; p < m; ++p) {
      ph.B += w[p] * bk[p];
      Real s = 0;
      for (std::size_t q = 0; q < m; ++q) s += a[p * m + q] * w[q];
      A[p] = s;
    }
    for (std::size_t p = 0; p < m; ++p) ph.a += w[p] * A[p];
    ph.VB = V - ph.B;
    return ph;
  };

  // Newton has settled when a step is below kConfirmationStep, or when the
  // steps no longer shrink (each above a quarter of the one before) while
  // below kConfirmationNoise: near a critical point the Jacobian is so ill
  // conditioned that the long double residual's rounding keeps the steps at
  // a level of its own, still far below half a unit in the seventh digit.
  // Toward a singular root (one state) the steps shrink by about half each,
  // so they never settle while large.
  Real before = 0;
  for (int step = 0; step < kConfirmationSteps; ++step) {
    for (std::size_t p = 0; p < m; ++p) {
      wx[p] = std::exp(u[p]);
      wy[p] = std::exp(u[m + p]);
    }
    const Real Tk = sought == Sought::Temperature ? std::exp(u[iS]) : static_cast<Real>(T);
    const Real Pk = sought == Sought::Pressure ? std::exp(u[iS]) : static_cast<Real>(P);
    const Real Rb = freeSplit ? u[iB] : static_cast<Real>(beta);
    const Real RT = R * Tk;
    const Phase X = phase(wx, Ax, std::exp(u[iVX]));
    const Phase Y = phase(wy, Ay, std::exp(u[iVY]));
    if (!(X.VB > 0) || !(Y.VB > 0) || !std::isfinite(X.VB) || !std::isfinite(Y.VB)) return out;

    // Reciprocals used in every entry of a phase's columns.
    const Real iVBX = 1 / X.VB, iVBY = 1 / Y.VB, iRTVX = 1 / (RT * X.V), iRTVY = 1 / (RT * Y.V);
    std::fill(J.begin(), J.end(), Real(0));
    Real sx = 0, sy = 0;
    for (std::size_t k = 0; k < m; ++k) {
      sx += wx[k];
      sy += wy[k];
      // Equal fugacities; ln(RT) and ln P cancel between the phases.
      F[k] = u[k] - u[m + k] + bk[k] / X.VB - bk[k] / Y.VB - 2 * (Ax[k] / X.V - Ay[k] / Y.V) / RT -
             std::log(X.VB) + std::log(Y.VB);
      for (std::size_t j = 0; j < m; ++j) {
        J[k * N + j] = wx[j] * (bk[j] * (bk[k] * iVBX * iVBX + iVBX) - 2 * a[k * m + j] * iRTVX);
        J[k * N + m + j] = -wy[j] * (bk[j] * (bk[k] * iVBY * iVBY + iVBY) - 2 * a[k * m + j] * iRTVY);
      }
      J[k * N + k] += 1;
      J[k * N + m + k] -= 1;
      J[k * N + iVX] = X.V * (-bk[k] / (X.VB * X.VB) + 2 * Ax[k] / (RT * X.V * X.V) - 1 / X.VB);
      J[k * N + iVY] = -Y.V * (-bk[k] / (Y.VB * Y.VB) + 2 * Ay[k] / (RT * Y.V * Y.V) - 1 / Y.VB);
      if (sought == Sought::Temperature) J[k * N + iS] = 2 * (Ax[k] / X.V - Ay[k] / Y.V) / RT;
      // Mass balance.
      const std::size_t r = m + k;
      F[r] = ((1 - Rb) * wx[k] + Rb * wy[k] - zk[k]) / zk[k];
      J[r * N + k] = (1 - Rb) * wx[k] / zk[k];
      J[r * N + m + k] = Rb * wy[k] / zk[k];
      if (freeSplit) J[r * N + iB] = (wy[k] - wx[k]) / zk[k];
    }
    // Sums.
    const std::size_t rs = 2 * m;
    F[rs] = sx - sy;
    for (std::size_t j = 0; j < m; ++j) {
      J[rs * N + j] = wx[j];
      J[rs * N + m + j] = -wy[j];
    }
    // Each phase at the pressure.
    auto pressureRow = [&](std::size_t r, const Phase& ph, const std::vector<Real>& w, const std::vector<Real>& A,
                           std::size_t col0, std::size_t colV) {
      const Real Pi = RT / ph.VB - ph.a / (ph.V * ph.V);
      F[r] = Pi / Pk - 1;
      for (std::size_t j = 0; j < m; ++j)
        J[r * N + col0 + j] = w[j] * (RT * bk[j] / (ph.VB * ph.VB) - 2 * A[j] / (ph.V * ph.V)) / Pk;
      J[r * N + colV] = ph.V * (-RT / (ph.VB * ph.VB) + 2 * ph.a / (ph.V * ph.V * ph.V)) / Pk;
      J[r * N + iS] = sought == Sought::Pressure ? -Pi / Pk : RT / (ph.VB * Pk);
    };
    pressureRow(2 * m + 1, X, wx, Ax, 0, iVX);
    pressureRow(2 * m + 2, Y, wy, Ay, m, iVY);
    // The volume balance, which defines the free split fraction.
    if (freeSplit) {
      F[iB] = ((1 - Rb) * X.V + Rb * Y.V - Vbulk) / Vbulk;
      J[iB * N + iVX] = (1 - Rb) * X.V / Vbulk;
      J[iB * N + iVY] = Rb * Y.V / Vbulk;
      J[iB * N + iB] = (Y.V - X.V) / Vbulk;
    }

    for (Real& f : F) f = -f;
    // Partial pivoting: see PartialPivot.
    if (!Solve<Real, Pivoting::Partial>(J.data(), F.data(), N)) return out;
    Real largest = 0;
    for (std::size_t i = 0; i < N; ++i) largest = std::max(largest, std::fabs(F[i]));
    out.steps = step + 1;
    Yield();
    if (!std::isfinite(largest)) return out;
    // A far step is damped: no unknown moves by more than kNewtonReach, and
    // none leaves the phases' domain (each volume above its b), where the
    // step is halved. Only a full step can settle.
    Real scale = largest > kNewtonReach ? kNewtonReach / largest : Real(1);
    for (int halving = 0;; ++halving) {
      for (std::size_t i = 0; i < N; ++i) trial[i] = u[i] + scale * F[i];
      if (InDomain(trial)) break;
      if (halving == kNewtonHalvings) return out;
      scale /= 2;
    }
    u.swap(trial);
    const Real taken = scale * largest;
    out.lastStep = static_cast<double>(taken);
    if (scale == 1 &&
        (taken < kConfirmationStep || (step > 0 && taken > before / 4 && taken < kConfirmationNoise))) {
      out.settled = true;
      break;
    }
    before = taken;
  }
  if (!out.settled) return out;

  out.x.assign(static_cast<std::size_t>(n + 1), 0.0);
  out.y.assign(static_cast<std::size_t>(n + 1), 0.0);
  for (std::size_t p = 0; p < m; ++p) {
    out.x[present[p]] = static_cast<double>(std::exp(u[p]));
    out.y[present[p]] = static_cast<double>(std::exp(u[m + p]));
  }
  out.VX = static_cast<double>(std::exp(u[iVX]));
  out.VY = static_cast<double>(std::exp(u[iVY]));
  const double s = static_cast<double>(std::exp(u[iS]));
  out.T = sought == Sought::Temperature ? s : T;
  out.P = sought == Sought::Pressure ? s : P;
  out.beta = freeSplit ? static_cast<double>(u[iB]) : beta;
  const bool finite = std::isfinite(out.VX) && std::isfinite(out.VY) && std::isfinite(s) && std::isfinite(out.beta) &&
                      std::all_of(out.x.begin(), out.x.end(), [](double v) { return std::isfinite(v); }) &&
                      std::all_of(out.y.begin(), out.y.end(), [](double v) { return std::isfinite(v); });
  if (!finite) out.settled = false;
  return out;
}

bool OnItsOwnRoot(Integer n, const std::vector<double>& w, double T, double P, double V, bool largest) {
  if (!(T > 0) || !(P > 0) || !(V > 0)) return false;
  Real a = 0, b = 0;
  for (Integer i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    b += static_cast<Real>(w.at(k)) * b_waals.at(k);
    for (Integer j = 0; j <= n; ++j) {
      const auto l = static_cast<std::size_t>(j);
      a += static_cast<Real>(w.at(k)) * w.at(l) * a_waals.at(k).at(l);
    }
  }
  // V^3 + c2 V^2 + c1 V + c0 = (V - V0)(V^2 + q1 V + q0) + remainder.
  const Real V0 = V, Pk = P, c2 = -(b + static_cast<Real>(GasConstant) * T / Pk), c1 = a / Pk;
  const Real q1 = c2 + V0, q0 = c1 + V0 * q1;
  const Real discriminant = q1 * q1 - 4 * q0;
  if (!std::isfinite(discriminant)) return false;
  if (discriminant < 0) return true;  // V is the only real root
  const Real root = std::sqrt(discriminant);
  // A relative margin of 1e-9 lets V pass as its own double root (the limit
  // of stability), where the rounding of V decides which of the two it is.
  constexpr Real kMargin = 1e-9L;
  return largest ? V0 >= ((-q1 + root) / 2) * (1 - kMargin) : V0 <= ((-q1 - root) / 2) * (1 + kMargin);
}

TwoPhaseConfirmation ConfirmTwoPhases(Integer n, const std::vector<double>& z, Sought sought, double T, double P,
                                      const std::vector<double>& x, const std::vector<double>& y, double VX,
                                      double VY, double beta) {
  TwoPhaseConfirmation out;
  const TwoPhaseSolution solution = SolveTwoPhases(n, z, sought, T, P, x, y, VX, VY, beta, 0);
  out.steps = solution.steps;
  if (!solution.settled) return out;
  out.converged = true;
  const double s = sought == Sought::Pressure ? P : T;
  const double sNew = sought == Sought::Pressure ? solution.P : solution.T;
  out.VX = solution.VX;
  out.VY = solution.VY;
  out.sought = sNew;
  // The moves in units of half the seventh digit of each number as shown.
  auto moved = [](double before, double after) {
    const double half = HalfUnitOfSeventhDigit(before);
    return half > 0 ? std::fabs(after - before) / half : HUGE_VAL;
  };
  out.shift = std::max({moved(s, sNew), moved(VX, solution.VX), moved(VY, solution.VY)});
  out.distinct = PhasesDistinct(solution.VX, solution.VY);
  out.confirmed = out.distinct && out.shift <= 1;
  return out;
}

}  // namespace Globals
