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
// A_i = sum_j w_j a_ij, and P(V, w) = RT/(V - b) - a/V^2. The steps are
// long double: the residual is rounded at about 1e-17, so the steps of a
// true equilibrium are not lost in it even where the phases differ by 1e-4.
// Next to a critical point that rounding, magnified by the nearly singular
// Jacobian, keeps the settled steps at a few 1e-9: where that leaves a
// digit shown open, the residual at the solution's doubles is taken in
// binary128 (RefineTwoPhases), whose correction bounds the error far more
// tightly, and one more step is taken from it where that is still needed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Elimination.h"
#include "engine/Equilibrium.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

using Real = long double;

// The equations above for the components present in the bulk, at the given
// T or P and (Vb = 0) the fixed split fraction, in the unknowns u: ln x,
// ln y, ln VX, ln VY, ln s and, for a free split, beta itself.
class TwoPhaseEquations {
 public:
  TwoPhaseEquations(Integer n, const std::vector<double>& z, Sought sought, double T, double P, double beta,
                    double Vb)
      : sought_(sought), T_(T), P_(P), beta_(beta), freeSplit_(Vb > 0), Vbulk_(static_cast<Real>(Vb)) {
    for (Integer i = 0; i <= n; ++i)
      if (z.at(static_cast<std::size_t>(i)) > 0) present_.push_back(static_cast<std::size_t>(i));
    m = present_.size();
    // The constants b_k, z_k, a_kl and the phases' workspace in one block.
    store_.assign(6 * m + m * m, Real(0));
    bk_ = store_.data();
    zk_ = bk_ + m;
    wx_ = zk_ + m;
    wy_ = wx_ + m;
    Ax_ = wy_ + m;
    Ay_ = Ax_ + m;
    a_ = Ay_ + m;
    for (std::size_t p = 0; p < m; ++p) {
      bk_[p] = b_waals.at(present_[p]);
      zk_[p] = z.at(present_[p]);
      for (std::size_t q = 0; q < m; ++q) a_[p * m + q] = a_waals.at(present_[p]).at(present_[q]);
    }
    iVX = 2 * m;
    iVY = 2 * m + 1;
    iS = 2 * m + 2;
    iB = 2 * m + 3;
    N = freeSplit_ ? 2 * m + 4 : 2 * m + 3;
  }
  TwoPhaseEquations(const TwoPhaseEquations&) = delete;
  TwoPhaseEquations& operator=(const TwoPhaseEquations&) = delete;

  std::size_t m = 0, N = 0, iVX = 0, iVY = 0, iS = 0, iB = 0;
  bool FreeSplit() const { return freeSplit_; }
  const std::vector<std::size_t>& Present() const { return present_; }

  // The unknowns of a point given by its doubles (x, y 0 .. n).
  std::vector<Real> Unknowns(const std::vector<double>& x, const std::vector<double>& y, double VX, double VY,
                             double s, double beta) const {
    std::vector<Real> u(N);
    for (std::size_t p = 0; p < m; ++p) {
      u[p] = std::log(static_cast<Real>(x.at(present_[p])));
      u[m + p] = std::log(static_cast<Real>(y.at(present_[p])));
    }
    u[iVX] = std::log(static_cast<Real>(VX));
    u[iVY] = std::log(static_cast<Real>(VY));
    u[iS] = std::log(static_cast<Real>(s));
    if (freeSplit_) u[iB] = static_cast<Real>(beta);
    return u;
  }

  // The point of the unknowns u as doubles (out.x, out.y 0 .. n, 0 for a
  // component absent from the bulk); false where a number is not finite.
  bool Point(const std::vector<Real>& u, Integer n, TwoPhaseSolution& out) const {
    out.x.assign(static_cast<std::size_t>(n + 1), 0.0);
    out.y.assign(static_cast<std::size_t>(n + 1), 0.0);
    for (std::size_t p = 0; p < m; ++p) {
      out.x[present_[p]] = static_cast<double>(std::exp(u[p]));
      out.y[present_[p]] = static_cast<double>(std::exp(u[m + p]));
    }
    out.VX = static_cast<double>(std::exp(u[iVX]));
    out.VY = static_cast<double>(std::exp(u[iVY]));
    const double s = static_cast<double>(std::exp(u[iS]));
    out.T = sought_ == Sought::Temperature ? s : T_;
    out.P = sought_ == Sought::Pressure ? s : P_;
    out.beta = freeSplit_ ? static_cast<double>(u[iB]) : beta_;
    return std::isfinite(out.VX) && std::isfinite(out.VY) && std::isfinite(s) && std::isfinite(out.beta) &&
           std::all_of(out.x.begin(), out.x.end(), [](double v) { return std::isfinite(v); }) &&
           std::all_of(out.y.begin(), out.y.end(), [](double v) { return std::isfinite(v); });
  }

  // Both phases above their b at the unknowns v.
  // The exponentials are kept: where Newton takes the point, At evaluates
  // it next from them (kept = true).
  bool InDomain(const Real* v) {
    Real BX = 0, BY = 0;
    for (std::size_t p = 0; p < m; ++p) {
      wx_[p] = std::exp(v[p]);
      wy_[p] = std::exp(v[m + p]);
      BX += wx_[p] * bk_[p];
      BY += wy_[p] * bk_[p];
    }
    VX_ = std::exp(v[iVX]);
    VY_ = std::exp(v[iVY]);
    return VX_ > BX && VY_ > BY && std::isfinite(BX) && std::isfinite(BY);
  }

  // F and the Jacobian J (N x N, row by row) at u, in long double; false
  // where a phase is not above its b.
  bool At(const Real* u, Real* F, Real* J, bool kept = false) {
    const std::size_t m = this->m;
    const Real *bk = bk_, *zk = zk_, *a = a_;
    Real *wx = wx_, *wy = wy_, *Ax = Ax_, *Ay = Ay_;
    if (!kept) {
      for (std::size_t p = 0; p < m; ++p) {
        wx[p] = std::exp(u[p]);
        wy[p] = std::exp(u[m + p]);
      }
      VX_ = std::exp(u[iVX]);
      VY_ = std::exp(u[iVY]);
    }
    const Real Tk = sought_ == Sought::Temperature ? std::exp(u[iS]) : static_cast<Real>(T_);
    const Real Pk = sought_ == Sought::Pressure ? std::exp(u[iS]) : static_cast<Real>(P_);
    const Real Rb = freeSplit_ ? u[iB] : static_cast<Real>(beta_);
    const Real RT = R_ * Tk;
    const Phase X = PhaseOf(wx, Ax, VX_);
    const Phase Y = PhaseOf(wy, Ay, VY_);
    if (!(X.VB > 0) || !(Y.VB > 0) || !std::isfinite(X.VB) || !std::isfinite(Y.VB)) return false;

    // Reciprocals used in every entry of a phase's columns.
    const Real iVBX = 1 / X.VB, iVBY = 1 / Y.VB, iRTVX = 1 / (RT * X.V), iRTVY = 1 / (RT * Y.V);
    const Real lnVBX = std::log(X.VB), lnVBY = std::log(Y.VB);
    std::fill(J, J + N * N, Real(0));
    Real sx = 0, sy = 0;
    for (std::size_t k = 0; k < m; ++k) {
      sx += wx[k];
      sy += wy[k];
      // Equal fugacities; ln(RT) and ln P cancel between the phases.
      F[k] = u[k] - u[m + k] + bk[k] / X.VB - bk[k] / Y.VB - 2 * (Ax[k] / X.V - Ay[k] / Y.V) / RT -
             lnVBX + lnVBY;
      for (std::size_t j = 0; j < m; ++j) {
        J[k * N + j] = wx[j] * (bk[j] * (bk[k] * iVBX * iVBX + iVBX) - 2 * a[k * m + j] * iRTVX);
        J[k * N + m + j] = -wy[j] * (bk[j] * (bk[k] * iVBY * iVBY + iVBY) - 2 * a[k * m + j] * iRTVY);
      }
      J[k * N + k] += 1;
      J[k * N + m + k] -= 1;
      J[k * N + iVX] = X.V * (-bk[k] / (X.VB * X.VB) + 2 * Ax[k] / (RT * X.V * X.V) - 1 / X.VB);
      J[k * N + iVY] = -Y.V * (-bk[k] / (Y.VB * Y.VB) + 2 * Ay[k] / (RT * Y.V * Y.V) - 1 / Y.VB);
      if (sought_ == Sought::Temperature) J[k * N + iS] = 2 * (Ax[k] / X.V - Ay[k] / Y.V) / RT;
      // Mass balance.
      const std::size_t r = m + k;
      F[r] = ((1 - Rb) * wx[k] + Rb * wy[k] - zk[k]) / zk[k];
      J[r * N + k] = (1 - Rb) * wx[k] / zk[k];
      J[r * N + m + k] = Rb * wy[k] / zk[k];
      if (freeSplit_) J[r * N + iB] = (wy[k] - wx[k]) / zk[k];
    }
    // Sums.
    const std::size_t rs = 2 * m;
    F[rs] = sx - sy;
    for (std::size_t j = 0; j < m; ++j) {
      J[rs * N + j] = wx[j];
      J[rs * N + m + j] = -wy[j];
    }
    // Each phase at the pressure.
    auto pressureRow = [&](std::size_t r, const Phase& ph, const Real* w, const Real* A, std::size_t col0,
                           std::size_t colV) {
      const Real Pi = RT / ph.VB - ph.a / (ph.V * ph.V);
      F[r] = Pi / Pk - 1;
      for (std::size_t j = 0; j < m; ++j)
        J[r * N + col0 + j] = w[j] * (RT * bk[j] / (ph.VB * ph.VB) - 2 * A[j] / (ph.V * ph.V)) / Pk;
      J[r * N + colV] = ph.V * (-RT / (ph.VB * ph.VB) + 2 * ph.a / (ph.V * ph.V * ph.V)) / Pk;
      J[r * N + iS] = sought_ == Sought::Pressure ? -Pi / Pk : RT / (ph.VB * Pk);
    };
    pressureRow(2 * m + 1, X, wx, Ax, 0, iVX);
    pressureRow(2 * m + 2, Y, wy, Ay, m, iVY);
    // The volume balance, which defines the free split fraction.
    if (freeSplit_) {
      F[iB] = ((1 - Rb) * X.V + Rb * Y.V - Vbulk_) / Vbulk_;
      J[iB * N + iVX] = (1 - Rb) * X.V / Vbulk_;
      J[iB * N + iVY] = Rb * Y.V / Vbulk_;
      J[iB * N + iB] = (Y.V - X.V) / Vbulk_;
    }
    return true;
  }

#if defined(__SIZEOF_FLOAT128__)
  // F at a point given by its doubles (p.x, p.y 0 .. n, VX, VY, T, P,
  // beta), its sums and differences in binary128, each logarithm of a
  // ratio in long double (log1p of the binary128 difference where the
  // ratio is near 1, as next to a critical point, where the phases' ln x
  // and ln(V - b) nearly cancel); `rounding` bounds each entry's error.
  // rootVX and rootVY are each volume's Newton distance from the root of
  // its own cubic at T, P and its composition. False where a phase is not
  // above its b or a number is not finite.
  bool WideAt(const TwoPhaseSolution& p, std::vector<Real>& F, std::vector<Real>& rounding, Real& rootVX,
              Real& rootVY) const {
    using Wide = __float128;
    constexpr Real kLong = 0x1p-60L;   // a few units of long double's last place
    constexpr Real kWide = 0x1p-104L;  // a few hundred units of binary128's
    const Wide T = p.T, P = p.P, beta = freeSplit_ ? Wide(p.beta) : Wide(beta_), RT = Wide(R_) * T;
    struct WidePhase {
      Wide B = 0, a = 0, V = 0, VB = 0;
      std::vector<Wide> A;
    };
    auto phaseOf = [&](const std::vector<double>& w, double V) {
      WidePhase ph;
      ph.V = V;
      ph.A.assign(m, 0);
      for (std::size_t i = 0; i < m; ++i) {
        const Wide wi = w.at(present_[i]);
        ph.B += wi * Wide(bk_[i]);
        for (std::size_t j = 0; j < m; ++j) ph.A[i] += Wide(a_[i * m + j]) * Wide(w.at(present_[j]));
      }
      for (std::size_t i = 0; i < m; ++i) ph.a += Wide(w.at(present_[i])) * ph.A[i];
      ph.VB = ph.V - ph.B;
      return ph;
    };
    const WidePhase X = phaseOf(p.x, p.VX), Y = phaseOf(p.y, p.VY);
    if (!(X.VB > 0) || !(Y.VB > 0) || !arith::IsFinite(X.VB) || !arith::IsFinite(Y.VB)) return false;
    // ln(num / den) of two positive numbers and a bound of its error.
    auto logRatio = [&](Wide num, Wide den, Real& error) {
      const Real t = static_cast<Real>((num - den) / den);
      const Real L = std::fabs(t) < 0.25L ? std::log1p(t) : std::log(static_cast<Real>(num / den));
      error = kLong * (std::fabs(L) + std::fmin(std::fabs(t), Real(1)));
      return L;
    };
    Real lnVBError = 0;
    const Real lnVB = logRatio(X.VB, Y.VB, lnVBError);
    Wide sx = 0, sy = 0;
    for (std::size_t k = 0; k < m; ++k) {
      const Wide xk = p.x.at(present_[k]), yk = p.y.at(present_[k]), b = bk_[k], z = zk_[k];
      sx += xk;
      sy += yk;
      Real lnxyError = 0;
      const Real lnxy = logRatio(xk, yk, lnxyError);
      const Wide t1 = b / X.VB, t2 = b / Y.VB, t3 = 2 * X.A[k] / (RT * X.V), t4 = 2 * Y.A[k] / (RT * Y.V);
      F[k] = static_cast<Real>(Wide(lnxy) - Wide(lnVB) + ((t1 - t2) - (t3 - t4)));
      rounding[k] = lnxyError + lnVBError + kWide * static_cast<Real>(t1 + t2 + t3 + t4 + 1);
      const Wide mixed = (1 - beta) * xk + beta * yk;
      F[m + k] = static_cast<Real>((mixed - z) / z);
      rounding[m + k] = kWide * static_cast<Real>((mixed + z) / z);
    }
    F[2 * m] = static_cast<Real>(sx - sy);
    rounding[2 * m] = kWide * static_cast<Real>(sx + sy);
    auto pressureRow = [&](std::size_t r, const WidePhase& ph, Real& root) {
      const Wide repulsion = RT / ph.VB, attraction = ph.a / (ph.V * ph.V);
      const Wide Pi = repulsion - attraction;
      F[r] = static_cast<Real>(Pi / P - 1);
      rounding[r] = kWide * static_cast<Real>((repulsion + attraction) / P + 1);
      const Wide slope = -repulsion / ph.VB + 2 * attraction / ph.V;
      // The distance, and what the rounding of P(V) leaves of it.
      root = static_cast<Real>(arith::Abs((Pi - P) / slope)) +
             rounding[r] * static_cast<Real>(arith::Abs(P / slope));
    };
    pressureRow(2 * m + 1, X, rootVX);
    pressureRow(2 * m + 2, Y, rootVY);
    if (freeSplit_) {
      const Wide Vb = Vbulk_, mixed = (1 - beta) * X.V + beta * Y.V;
      F[iB] = static_cast<Real>((mixed - Vb) / Vb);
      rounding[iB] = kWide * static_cast<Real>((mixed + Vb) / Vb);
    }
    for (std::size_t i = 0; i < N; ++i)
      if (!std::isfinite(F[i]) || !std::isfinite(rounding[i])) return false;
    return std::isfinite(rootVX) && std::isfinite(rootVY);
  }
#endif

 private:
  // One phase of composition w at V: its b, a and A_i.
  struct Phase {
    Real B = 0, a = 0, V = 0, VB = 0;
  };
  Phase PhaseOf(const Real* w, Real* A, Real V) const {
    Phase ph;
    ph.V = V;
    for (std::size_t p = 0; p < m; ++p) {
      ph.B += w[p] * bk_[p];
      Real s = 0;
      for (std::size_t q = 0; q < m; ++q) s += a_[p * m + q] * w[q];
      A[p] = s;
    }
    for (std::size_t p = 0; p < m; ++p) ph.a += w[p] * A[p];
    ph.VB = V - ph.B;
    return ph;
  }

  Sought sought_;
  double T_, P_, beta_;
  bool freeSplit_;
  Real Vbulk_;
  const Real R_ = GasConstant;
  std::vector<std::size_t> present_;
  std::vector<Real> store_;
  Real *bk_ = nullptr, *zk_ = nullptr, *wx_ = nullptr, *wy_ = nullptr, *Ax_ = nullptr, *Ay_ = nullptr,
       *a_ = nullptr;
  Real VX_ = 0, VY_ = 0;  // the volumes of the point last evaluated or tried
};

// The error bounds a settled Newton run leaves on the numbers shown: four
// times its last step in each logarithm (once the steps have settled, what
// is left of the error is below the next step, which is below the last),
// and the rounding of the doubles from the long double unknowns. The split
// fraction's error is that of the volume balance beta = (Vb - VX) / (VY -
// VX), where the volumes' error is magnified by max(VX, VY) / |VY - VX|.
void SettledBounds(TwoPhaseSolution& s, Sought sought, bool freeSplit) {
  const double e = 4 * s.lastStep, rounding = 0x1p-51;
  s.errorSought = (e + rounding) * (sought == Sought::Pressure ? s.P : s.T);
  s.errorVX = (e + rounding) * s.VX;
  s.errorVY = (e + rounding) * s.VY;
  s.errorBeta = freeSplit ? e * (1 + std::max(s.VX, s.VY) / std::fabs(s.VY - s.VX)) : 0;
  s.rootVX = s.rootVY = -1;
}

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
  TwoPhaseEquations eq(n, z, sought, T, P, beta, Vb);
  const std::size_t m = eq.m, N = eq.N;
  if (m == 0 || !(T > 0) || !(P > 0) || !(VX > 0) || !(VY > 0) || !std::isfinite(beta)) return out;
  for (std::size_t k : eq.Present())
    if (!(x.at(k) > 0) || !(y.at(k) > 0)) return out;

  // The unknowns: logarithms, and the split fraction itself when it is free.
  std::vector<Real> u = eq.Unknowns(x, y, VX, VY, sought == Sought::Pressure ? P : T, beta);
  std::vector<Real> work(N * N + 2 * N);
  Real *J = work.data(), *F = J + N * N, *trial = F + N;

  // Newton has settled when a step is below kConfirmationStep, or when the
  // steps no longer shrink (each above a quarter of the one before) while
  // below kConfirmationNoise: near a critical point the Jacobian is so ill
  // conditioned that the long double residual's rounding keeps the steps at
  // a level of its own, still far below half a unit in the seventh digit.
  // Toward a singular root (one state) the steps shrink by about half each,
  // so they never settle while large.
  Real before = 0;
  for (int step = 0; step < kConfirmationSteps; ++step) {
    // From the second step on, u is the point InDomain last accepted.
    if (!eq.At(u.data(), F, J, step > 0)) return out;
    for (std::size_t i = 0; i < N; ++i) F[i] = -F[i];
    // Partial pivoting: see PartialPivot.
    if (!Solve<Real, Pivoting::Partial>(J, F, N)) return out;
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
      if (eq.InDomain(trial)) break;
      if (halving == kNewtonHalvings) return out;
      scale /= 2;
    }
    std::copy(trial, trial + N, u.begin());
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
  if (!eq.Point(u, n, out)) out.settled = false;
  SettledBounds(out, sought, eq.FreeSplit());
  return out;
}

TwoPhaseSolution RefineTwoPhases(Integer n, const std::vector<double>& z, Sought sought, const TwoPhaseSolution& from,
                                 double Vb) {
  TwoPhaseSolution out = from;
  out.settled = false;
#if defined(__SIZEOF_FLOAT128__)
  if (!from.settled) return out;
  TwoPhaseEquations eq(n, z, sought, from.T, from.P, from.beta, Vb);
  const std::size_t N = eq.N;
  if (eq.m == 0) return out;
  std::vector<Real> F(N), J(N * N), Jc(N * N), rounding(N), d(N), w(N);
  TwoPhaseSolution at = from;
  for (int pass = 0; pass < 2; ++pass) {
    const double s = sought == Sought::Pressure ? at.P : at.T;
    const std::vector<Real> u = eq.Unknowns(at.x, at.y, at.VX, at.VY, s, at.beta);
    Real rootVX = 0, rootVY = 0;
    if (!eq.At(u.data(), F.data(), J.data()) || !eq.WideAt(at, d, rounding, rootVX, rootVY)) return out;
    // The correction d = -J^-1 F(at), F in the wider type.
    for (Real& v : d) v = -v;
    Jc = J;
    if (!Solve<Real, Pivoting::Partial>(Jc.data(), d.data(), N)) return out;
    // Each shown unknown's error: twice its correction (Newton's error
    // after a step is of the order of the step squared, so from a point
    // this near the root the correction is its distance to within far
    // less than a factor of 2), and what the rounding of F carries into
    // it, row i of J^-1 (J^T w = e_i) against the rounding of each entry.
    auto bound = [&](std::size_t i) {
      for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) Jc[r * N + c] = J[c * N + r];
      std::fill(w.begin(), w.end(), Real(0));
      w[i] = 1;
      if (!Solve<Real, Pivoting::Partial>(Jc.data(), w.data(), N)) return Real(HUGE_VALL);
      Real carried = 0;
      for (std::size_t j = 0; j < N; ++j) carried += std::fabs(w[j]) * rounding[j];
      return 2 * std::fabs(d[i]) + carried;
    };
    // Logarithms: the error of the value is its value times expm1 of the bound.
    auto relative = [](Real e, double v) { return static_cast<double>(std::expm1(e) * std::fabs(v)); };
    at.errorVX = relative(bound(eq.iVX), at.VX);
    at.errorVY = relative(bound(eq.iVY), at.VY);
    at.errorSought = relative(bound(eq.iS), s);
    at.errorBeta = eq.FreeSplit() ? static_cast<double>(bound(eq.iB)) : 0;
    at.rootVX = static_cast<double>(rootVX);
    at.rootVY = static_cast<double>(rootVY);
    at.wide = true;
    at.settled = true;
    const bool shows = ShowsItsSevenDigits(s, at.errorSought) && ShowsItsSevenDigits(at.VX, at.errorVX) &&
                       ShowsItsSevenDigits(at.VY, at.errorVY) && ShowsItsSevenDigits(at.VX, 2 * at.rootVX) &&
                       ShowsItsSevenDigits(at.VY, 2 * at.rootVY) &&
                       (!eq.FreeSplit() || ShowsItsSevenDigits(at.beta * at.VY / Vb, FractionError(at, Vb)));
    if (shows || pass == 1) return at;
    // One more Newton step, its residual in the wider type.
    std::vector<Real> next = u;
    for (std::size_t i = 0; i < N; ++i) next[i] += d[i];
    if (!eq.InDomain(next.data())) return out;
    TwoPhaseSolution stepped = at;
    if (!eq.Point(next, n, stepped)) return out;
    at = stepped;
  }
#else
  (void)n, (void)z, (void)sought, (void)Vb;
#endif
  return out;
}

double FractionError(const TwoPhaseSolution& s, double Vb) {
  if (!(Vb > 0)) return 0;
  const double F = s.beta * s.VY / Vb;
  return (s.errorBeta * s.VY + std::fabs(s.beta) * s.errorVY) / Vb + 0x1p-50 * std::fabs(F);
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
