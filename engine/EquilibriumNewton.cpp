// Newton's method on the full two-phase equations (see Equilibrium.h), the bounds of every number shown from it, each
// phase's own root, and the tangent-plane stability test the search's probes use. The equations are written once
// (TwoPhaseEquations::Residual),
// for long double (the steps) and binary128 (the residual at a solution's doubles, whose correction bounds every number
// shown next to a critical point, where long double leaves the steps at 1e-9), with the mixing rules, the pressure and
// dP/dV of engine/VanDerWaals.h over the components present; their logarithms of ratios near 1 by log1p, with an error
// bound.
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Elimination.h"
#include "engine/Equilibrium.h"
#include "engine/Properties.h"
#include "engine/SevenDigits.h"
#include "engine/VanDerWaals.h"
#include "engine/WideArithmetic.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

using Long = long double;

// A residual entry's rounding in epsilon (2 u) times the sizes of its terms (Residual): 256 epsilon = 512 u, thirty
// times the most units u a term takes to first order (c + 6 = 17 with eleven gases), so that it covers twice that
// (the higher orders) and binary128's logarithm (a few units of |L|, and u of the quotient it takes) with room.
constexpr int kRoundingUnits = 256;
// A long double logarithm's error in units of |L| + min(|t|, 1): 2^-60 = 16 u (u = 2^-64), over twice what it takes:
// the library's log1p and log, taken within 3 units in the last place (6 u |L|), with t's one rounding carried by log1p
// (4/3 u |t|) or the quotient's by log (u, within the 16 u min(|t|, 1) >= 4 u that |t| >= 1/4 gives there).
constexpr Long kLongRounding = 0x1p-60L;
// Below |t| = 1/4, num - den is exact (num within a factor of 2 of den) and log1p keeps L's relative precision, which
// the logarithm of a quotient near 1 loses; at and above it the quotient's rounding is at most 5 u of |L| (0.22 or
// more).
constexpr Long kLog1pBelow = 0.25L;
// Corrections that shrink by this factor or more a step converge: the ones after a correction d add up to at most a
// third of it, so the error before it is within 4/3 |d|, inside the twice g'd a bound takes (RefineTwoPhases); steps
// shrinking by less below kConfirmationNoise are the residual's rounding, not an approach (SolveTwoPhases).
constexpr Long kContracting = 4;
// A correction at the doubles' own rounding, 2^-49: doubles that are a root to their rounding (each unknown within
// u = 2^-53 of it) are corrected by a few u, so a quarter of the correction before may never come; one this small is
// the error to first order all the same, its square times J's condition (up to 1e13 next to a critical point) some
// 1e-16 of it.
constexpr double kCorrectionAtRounding = 4 * kDoubleRounding;

// ln(num / den) and a bound of its error: in long double (log1p near 1), or in binary128 for binary128 (next to a
// critical point J's condition, 1e10, carries a long double logarithm's rounding into a split's F).
template <class Real>
Real LnRatio(Real num, Real den, Real& error) {
  if constexpr (std::is_same_v<Real, __float128>) {
    const Real L = arith::Log(num / den);
    error = kRoundingUnits * arith::Epsilon<Real>() * (arith::Abs(L) + 1);
    return L;
  }
  const Long t = static_cast<Long>((num - den) / den);
  const Long L = std::fabs(t) < kLog1pBelow ? std::log1p(t) : std::log(static_cast<Long>(num / den));
  error = static_cast<Real>(kLongRounding * (std::fabs(L) + std::fmin(std::fabs(t), Long(1))));
  return static_cast<Real>(L);
}

// A point of the equations: fractions, ln(x_k / y_k) and its error, V, T, P, split.
template <class Real>
struct PointIn {
  const Real* x = nullptr;
  const Real* y = nullptr;
  const Real* lnRatio = nullptr;
  const Real* lnRatioError = nullptr;  // null: exact
  Real VX = 0, VY = 0, T = 0, P = 0, beta = 0, gamma = 1;
};

// One phase of composition w at V: its b, a, s_i = 2 sum_j w_j a_ij (VanDerWaals.h), V - b and P(V).
template <class Real>
struct PhaseTerms {
  Real B = 0, a = 0, V = 0, VB = 0, P = 0;
  std::vector<Real> s;
};

// The equations for the components in the bulk (a split's fraction free: Vb > 0).
class TwoPhaseEquations {
 public:
  TwoPhaseEquations(Integer n, const std::vector<double>& z, Sought sought, double T, double P, double beta,
                    double Vb, bool gammaFree)
      : sought_(sought), T_(T), P_(P), beta_(beta), freeSplit_(Vb > 0), gammaFree_(Vb > 0 && gammaFree), Vb_(Vb) {
    Long sum = 0;
    for (Integer i = 0; i <= n; ++i)
      if (z.at(static_cast<std::size_t>(i)) > 0) {
        present_.push_back(static_cast<std::size_t>(i));
        sum += z[static_cast<std::size_t>(i)];
      }
    m = present_.size();
    zk_.resize(m);
    // The bulk's fractions sum to 1, their doubles only nearly: next to a split's critical point 4.3e-17 of difference
    // moves F's 7th digit.
    for (std::size_t p = 0; p < m; ++p) zk_[p] = z.at(present_[p]) / sum;
    std::tie(iVX, iVY, iS, iB) = std::tuple(2 * m, 2 * m + 1, 2 * m + 2, 2 * m + 3);
    N = freeSplit_ ? 2 * m + 4 : 2 * m + 3;
    for (std::vector<Long>* v : {&wx_, &wy_, &lr_}) v->resize(m);
  }

  std::size_t m = 0, N = 0, iVX = 0, iVY = 0, iS = 0, iB = 0;
  bool FreeSplit() const { return freeSplit_; }
  const std::vector<std::size_t>& Present() const { return present_; }

  // The unknowns of a point given by its doubles.
  std::vector<Long> Unknowns(const TwoPhaseSolution& s) const {
    std::vector<Long> u(N);
    for (std::size_t p = 0; p < m; ++p) {
      u[p] = std::log(static_cast<Long>(s.x.at(present_[p])));
      u[m + p] = std::log(static_cast<Long>(s.y.at(present_[p])));
    }
    u[iVX] = std::log(static_cast<Long>(s.VX));
    u[iVY] = std::log(static_cast<Long>(s.VY));
    u[iS] = std::log(static_cast<Long>(sought_ == Sought::Pressure ? s.P : s.T));
    if (freeSplit_) u[iB] = static_cast<Long>(gammaFree_ ? s.gamma : s.beta);
    return u;
  }

  // The point of the unknowns u as doubles; false where one is not finite.
  bool Point(const std::vector<Long>& u, Integer n, TwoPhaseSolution& out) const {
    out.x.assign(static_cast<std::size_t>(n + 1), 0.0);
    out.y.assign(static_cast<std::size_t>(n + 1), 0.0);
    bool finite = true;
    for (std::size_t p = 0; p < m; ++p) {
      out.x[present_[p]] = static_cast<double>(std::exp(u[p]));
      out.y[present_[p]] = static_cast<double>(std::exp(u[m + p]));
      finite = finite && std::isfinite(out.x[present_[p]]) && std::isfinite(out.y[present_[p]]);
    }
    out.VX = static_cast<double>(std::exp(u[iVX]));
    out.VY = static_cast<double>(std::exp(u[iVY]));
    const double s = static_cast<double>(std::exp(u[iS]));
    out.T = sought_ == Sought::Temperature ? s : T_;
    out.P = sought_ == Sought::Pressure ? s : P_;
    const Long beta = Beta(u.data());
    out.beta = static_cast<double>(beta);
    out.gamma = static_cast<double>(gammaFree_ ? u[iB] : 1 - beta);
    return finite && std::isfinite(out.VX) && std::isfinite(out.VY) && std::isfinite(s) && std::isfinite(out.beta) &&
           std::isfinite(out.gamma);
  }

  // Both phases above their b at v; the exponentials kept for At(kept).
  bool InDomain(const Long* v) {
    for (std::size_t p = 0; p < m; ++p) {
      wx_[p] = std::exp(v[p]);
      wy_[p] = std::exp(v[m + p]);
    }
    const Long BX = vdw::MixtureB<Long>(Fractions(wx_.data())), BY = vdw::MixtureB<Long>(Fractions(wy_.data()));
    VX_ = std::exp(v[iVX]);
    VY_ = std::exp(v[iVY]);
    return VX_ > BX && VY_ > BY && std::isfinite(BX) && std::isfinite(BY);
  }

  // F and the Jacobian J (row by row) at u; false where a phase is not above its b.
  bool At(const Long* u, Long* F, Long* J, bool kept = false) {
    if (!kept) {
      for (std::size_t p = 0; p < m; ++p) {
        wx_[p] = std::exp(u[p]);
        wy_[p] = std::exp(u[m + p]);
      }
      VX_ = std::exp(u[iVX]);
      VY_ = std::exp(u[iVY]);
    }
    for (std::size_t p = 0; p < m; ++p) lr_[p] = u[p] - u[m + p];
    PointIn<Long> pt;
    std::tie(pt.x, pt.y, pt.lnRatio, pt.VX, pt.VY) = std::tuple(wx_.data(), wy_.data(), lr_.data(), VX_, VY_);
    pt.T = sought_ == Sought::Temperature ? std::exp(u[iS]) : static_cast<Long>(T_);
    pt.P = sought_ == Sought::Pressure ? std::exp(u[iS]) : static_cast<Long>(P_);
    pt.beta = Beta(u);
    pt.gamma = gammaFree_ ? u[iB] : 1 - pt.beta;
    Tk_ = pt.T;
    betaK_ = pt.beta;
    gammaK_ = pt.gamma;
    if (!Residual(pt, F, static_cast<Long*>(nullptr), X_, Y_, static_cast<Long*>(nullptr))) return false;
    Jacobian(pt, J);
    return true;
  }

  // F at a point's doubles in binary128, each entry's rounding bound, and each volume's Newton distance from the root
  // of its own cubic.
  bool WideAt(const TwoPhaseSolution& s, std::vector<Long>& F, std::vector<Long>& rounding, Long& rootVX,
              Long& rootVY) const {
    using Wide = __float128;
    std::vector<Wide> x(m), y(m), lr(m), lrError(m), wF(N), wRounding(N);
    for (std::size_t p = 0; p < m; ++p) {
      x[p] = s.x.at(present_[p]);
      y[p] = s.y.at(present_[p]);
      lr[p] = LnRatio(x[p], y[p], lrError[p]);
    }
    PointIn<Wide> pt;
    std::tie(pt.x, pt.y, pt.lnRatio, pt.lnRatioError) = std::tuple(x.data(), y.data(), lr.data(), lrError.data());
    std::tie(pt.VX, pt.VY, pt.T, pt.P) = std::tuple(Wide(s.VX), Wide(s.VY), Wide(s.T), Wide(s.P));
    pt.beta = freeSplit_ ? (gammaFree_ ? 1 - Wide(s.gamma) : Wide(s.beta)) : Wide(beta_);
    pt.gamma = 1 - pt.beta;
    if (gammaFree_) pt.gamma = s.gamma;
    PhaseTerms<Wide> X, Y;
    Wide root[2] = {0, 0};
    if (!Residual(pt, wF.data(), wRounding.data(), X, Y, root)) return false;
    for (std::size_t i = 0; i < N; ++i) {
      F[i] = static_cast<Long>(wF[i]);
      rounding[i] = static_cast<Long>(wRounding[i]);
      if (!std::isfinite(F[i]) || !std::isfinite(rounding[i])) return false;
    }
    rootVX = static_cast<Long>(root[0]);
    rootVY = static_cast<Long>(root[1]);
    return std::isfinite(rootVX) && std::isfinite(rootVY);
  }

  // The gradient g of ln of shown number `which` (ShownNumber) at the point At evaluated last.
  void Gradient(int which, std::size_t k, const Long* J, const std::vector<double>& molarMass, Long* g) const;

 private:
  Long Beta(const Long* u) const { return !freeSplit_ ? beta_ : gammaFree_ ? 1 - u[iB] : u[iB]; }

  // The components present with fractions w, and the constants of the p-th of them.
  template <class Real>
  vdw::Composition<Real> Fractions(const Real* w) const {
    return {w, m, {present_.data()}};
  }
  template <class Real>
  Real Bk(std::size_t p) const {
    return vdw::Bi<Real>(static_cast<Integer>(present_[p]));
  }
  template <class Real>
  Real Akj(std::size_t p, std::size_t q) const {
    return vdw::Aij<Real>(static_cast<Integer>(present_[p]), static_cast<Integer>(present_[q]));
  }

  // One phase of composition w at V: the mixing rules over the components present.
  template <class Real>
  void PhaseOf(const Real* w, Real V, PhaseTerms<Real>& ph) const {
    const vdw::Composition<Real> c = Fractions(w);
    vdw::TwiceSumXAInto(c, ph.s);
    std::tie(ph.V, ph.B, ph.a) = std::tuple(V, vdw::MixtureB<Real>(c), vdw::MixtureAFromSums(c, ph.s));
    ph.VB = V - ph.B;
  }

  // The equations at a point, for long double and binary128: F, each entry's rounding bound (where `rounding` is given)
  // and each volume's distance from its own root with P(V)'s rounding (where `root` is given). A pressure's rounding
  // is PressureWithRounding's; every other bound is eps times the sizes of the entry's terms, where, to first order in
  // u = epsilon / 2 with c gases present, a term takes at most c + 6 units (kRoundingUnits): s_k / (R T V) c + 3 and
  // three additions; b_k / (V - b) and ln(V - b) the rounding of V - b, which magnifies b's c units by b / (V - b)
  // (within c (1 + b / (V - b)) units: `carried`), b_k / (V - b) one more and its three additions; a logarithm two
  // additions.
  template <class Real>
  bool Residual(const PointIn<Real>& pt, Real* F, Real* rounding, PhaseTerms<Real>& X, PhaseTerms<Real>& Y,
                Real* root) const {
    const Real eps = kRoundingUnits * arith::Epsilon<Real>();
    const Real RT = static_cast<Real>(GasConstant) * pt.T;
    PhaseOf(pt.x, pt.VX, X);
    PhaseOf(pt.y, pt.VY, Y);
    if (!(X.VB > 0) || !(Y.VB > 0) || !arith::IsFinite(X.VB) || !arith::IsFinite(Y.VB)) return false;
    Real lnVBError = 0;
    const Real lnVB = LnRatio(X.VB, Y.VB, lnVBError);
    const Real carriedX = 1 + X.B / X.VB, carriedY = 1 + Y.B / Y.VB;
    Real sx = 0, sy = 0;
    for (std::size_t k = 0; k < m; ++k) {
      const Real b = Bk<Real>(k), z = zk_[k], xk = pt.x[k], yk = pt.y[k];
      sx += xk;
      sy += yk;
      // Equal fugacities; ln(RT) and ln P cancel between the phases.
      const Real t1 = b / X.VB, t2 = b / Y.VB, t3 = X.s[k] / (RT * X.V), t4 = Y.s[k] / (RT * Y.V);
      F[k] = pt.lnRatio[k] - lnVB + ((t1 - t2) - (t3 - t4));
      // Mass balance.
      const Real mixed = pt.gamma * xk + pt.beta * yk;
      F[m + k] = (mixed - z) / z;
      if (rounding != nullptr) {
        rounding[k] = (pt.lnRatioError != nullptr ? pt.lnRatioError[k] : Real(0)) + lnVBError +
                      eps * ((1 + t1) * carriedX + (1 + t2) * carriedY + t3 + t4 + arith::Abs(pt.lnRatio[k]) +
                             arith::Abs(lnVB));
        rounding[m + k] = eps * (mixed + z) / z;
      }
    }
    F[2 * m] = sx - sy;
    if (rounding != nullptr) rounding[2 * m] = eps * (sx + sy);
    // Each phase at the pressure.
    PhaseTerms<Real>* phases[2] = {&X, &Y};
    for (std::size_t i = 0; i < 2; ++i) {
      PhaseTerms<Real>& ph = *phases[i];
      const vdw::BoundedPressure<Real> P =
          rounding != nullptr || root != nullptr
              ? vdw::PressureWithRounding(ph.a, ph.B, pt.T, ph.V, static_cast<Integer>(m))
              : vdw::BoundedPressure<Real>{vdw::PressureOf(ph.a, ph.B, pt.T, ph.V), 0};
      ph.P = P.P;
      const std::size_t r = 2 * m + 1 + i;
      F[r] = P.P / pt.P - 1;
      // |P(V)| / P is at most |F| + 1.
      if (rounding != nullptr) rounding[r] = P.rounding / pt.P + eps * (arith::Abs(F[r]) + 2);
      if (root != nullptr)
        root[i] = (arith::Abs(P.P - pt.P) + P.rounding) / arith::Abs(vdw::PressureSlopeV(ph.a, ph.B, pt.T, ph.V));
    }
    // The volume balance, which defines the free split fraction.
    if (freeSplit_) {
      const Real Vb = Real(Vb_), mixed = pt.gamma * X.V + pt.beta * Y.V;
      F[iB] = (mixed - Vb) / Vb;
      if (rounding != nullptr) rounding[iB] = eps * (mixed + Vb) / Vb;
    }
    for (std::size_t i = 0; i < N; ++i)
      if (!arith::IsFinite(F[i])) return false;
    return true;
  }

  // The derivatives of the long double residual (At) in the unknowns.
  void Jacobian(const PointIn<Long>& pt, Long* J) const {
    const PhaseTerms<Long>& X = X_;
    const PhaseTerms<Long>& Y = Y_;
    const Long RT = static_cast<Long>(GasConstant) * pt.T, beta = pt.beta, gamma = pt.gamma;
    const Long *wx = pt.x, *wy = pt.y;
    const Long iVBX = 1 / X.VB, iVBY = 1 / Y.VB, iRTVX = 1 / (RT * X.V), iRTVY = 1 / (RT * Y.V);
    std::fill(J, J + N * N, Long(0));
    for (std::size_t k = 0; k < m; ++k) {
      const Long bk = Bk<Long>(k);
      for (std::size_t j = 0; j < m; ++j) {
        const Long bj = Bk<Long>(j), akj = Akj<Long>(k, j);
        J[k * N + j] = wx[j] * (bj * (bk * iVBX * iVBX + iVBX) - 2 * akj * iRTVX);
        J[k * N + m + j] = -wy[j] * (bj * (bk * iVBY * iVBY + iVBY) - 2 * akj * iRTVY);
      }
      J[k * N + k] += 1;
      J[k * N + m + k] -= 1;
      J[k * N + iVX] = X.V * (-bk / (X.VB * X.VB) + X.s[k] / (RT * X.V * X.V) - 1 / X.VB);
      J[k * N + iVY] = -Y.V * (-bk / (Y.VB * Y.VB) + Y.s[k] / (RT * Y.V * Y.V) - 1 / Y.VB);
      if (sought_ == Sought::Temperature) J[k * N + iS] = (X.s[k] / X.V - Y.s[k] / Y.V) / RT;
      const std::size_t r = m + k;
      J[r * N + k] = gamma * wx[k] / zk_[k];
      J[r * N + m + k] = beta * wy[k] / zk_[k];
      if (freeSplit_) J[r * N + iB] = (gammaFree_ ? wx[k] - wy[k] : wy[k] - wx[k]) / zk_[k];
    }
    const std::size_t rs = 2 * m;
    for (std::size_t j = 0; j < m; ++j) {
      J[rs * N + j] = wx[j];
      J[rs * N + m + j] = -wy[j];
    }
    // P(V)/P - 1 in ln w_j (dP/dw_j = R T b_j/(V - b)^2 - s_j/V^2), ln V and ln P or ln T.
    auto pressureRow = [&](std::size_t r, const PhaseTerms<Long>& ph, const Long* w, std::size_t col0,
                           std::size_t colV) {
      for (std::size_t j = 0; j < m; ++j)
        J[r * N + col0 + j] = w[j] * (RT * Bk<Long>(j) / (ph.VB * ph.VB) - ph.s[j] / (ph.V * ph.V)) / pt.P;
      J[r * N + colV] = ph.V * vdw::PressureSlopeV(ph.a, ph.B, pt.T, ph.V) / pt.P;
      J[r * N + iS] = sought_ == Sought::Pressure ? -ph.P / pt.P : pt.T * vdw::PressureSlopeT(ph.B, ph.V) / pt.P;
    };
    pressureRow(2 * m + 1, X, wx, 0, iVX);
    pressureRow(2 * m + 2, Y, wy, m, iVY);
    if (freeSplit_) {
      J[iB * N + iVX] = gamma * X.V / Vb_;
      J[iB * N + iVY] = beta * Y.V / Vb_;
      J[iB * N + iB] = (gammaFree_ ? X.V - Y.V : Y.V - X.V) / Vb_;
    }
  }

  Sought sought_;
  double T_, P_, beta_;
  bool freeSplit_, gammaFree_;
  double Vb_;
  std::vector<std::size_t> present_;
  std::vector<Long> zk_;  // the bulk's fractions divided by their sum
  std::vector<Long> wx_, wy_, lr_;
  Long VX_ = 0, VY_ = 0;  // the volumes of the point last evaluated or tried
  Long Tk_ = 0, betaK_ = 0, gammaK_ = 1;  // T and the split of the point last evaluated by At
  PhaseTerms<Long> X_, Y_;
};

// The numbers shown, by the index `which` of TwoPhaseEquations::Gradient.
enum ShownNumber { kSought, kVX, kVY, kDensityX, kDensityY, kF, kFX, kX, kY, kFugacityX, kFugacityY, kShownKinds };

void TwoPhaseEquations::Gradient(int which, std::size_t k, const Long* J, const std::vector<double>& molarMass,
                                 Long* g) const {
  std::fill(g, g + N, Long(0));
  const bool x = which == kDensityX || which == kFugacityX;
  switch (which) {
    case kSought: g[iS] = 1; break;
    case kVX: g[iVX] = 1; break;
    case kVY: g[iVY] = 1; break;
    case kX: g[k] = 1; break;
    case kY: g[m + k] = 1; break;
    case kF:  // ln(beta VY / Vb)
      g[iVY] = 1;
      if (freeSplit_) g[iB] = (gammaFree_ ? -1 : 1) / betaK_;
      break;
    case kFX:  // ln((1 - beta) VX / Vb)
      g[iVX] = 1;
      if (freeSplit_) g[iB] = (gammaFree_ ? 1 : -1) / gammaK_;
      break;
    case kDensityX:
    case kDensityY: {  // ln(sum w_j M_j) - ln V
      const Long* w = x ? wx_.data() : wy_.data();
      Long M = 0;
      for (std::size_t j = 0; j < m; ++j) M += w[j] * molarMass[j];
      for (std::size_t j = 0; j < m; ++j) g[(x ? 0 : m) + j] = w[j] * molarMass[j] / M;
      g[x ? iVX : iVY] = -1;
      break;
    }
    case kFugacityX:
    case kFugacityY: {
      // The phase's own part of equal-fugacity row k (and d/d ln T).
      const Long sign = x ? 1 : -1;
      const std::size_t c0 = x ? 0 : m, cV = x ? iVX : iVY;
      for (std::size_t j = 0; j < m; ++j) g[c0 + j] = sign * J[k * N + c0 + j];
      g[cV] = sign * J[k * N + cV];
      if (sought_ == Sought::Temperature) {
        const PhaseTerms<Long>& ph = x ? X_ : Y_;
        g[iS] = ph.s[k] / (static_cast<Long>(GasConstant) * Tk_ * ph.V) + 1;
      }
      break;
    }
    default: break;
  }
}

// Every number shown, its relative bound from `bound(which, k)`.
template <class Bound>
void FillBounds(const TwoPhaseEquations& eq, Integer n, ShownBounds& b, Bound&& bound) {
  const auto count = static_cast<std::size_t>(n + 1);
  for (std::vector<double>* v : {&b.x, &b.y, &b.fugacityX, &b.fugacityY}) v->assign(count, 0.0);
  b.sought = bound(kSought, 0);
  b.VX = bound(kVX, 0);
  b.VY = bound(kVY, 0);
  b.densityX = bound(kDensityX, 0);
  b.densityY = bound(kDensityY, 0);
  b.F = eq.FreeSplit() ? bound(kF, 0) : 0;
  b.FX = eq.FreeSplit() ? bound(kFX, 0) : 0;
  for (std::size_t p = 0; p < eq.m; ++p) {
    const std::size_t i = eq.Present()[p];
    b.x[i] = bound(kX, p);
    b.y[i] = bound(kY, p);
    b.fugacityX[i] = bound(kFugacityX, p);
    b.fugacityY[i] = bound(kFugacityY, p);
  }
}

// P or T, volumes, a split's F and 1 - F, mole fractions (a bubble or dew point's bulk shows z's own: ShownFrom) and
// densities within their bounds.
bool DigitsShown(const TwoPhaseSolution& s, Integer n, Sought sought, double Vb) {
  const auto shows = ShowsWithinRelative;
  const bool split = Vb > 0;
  if (!shows(sought == Sought::Pressure ? s.P : s.T, s.bounds.sought) || !shows(s.VX, s.bounds.VX) ||
      !shows(s.VY, s.bounds.VY) ||
      (split && (!shows(s.beta * s.VY / Vb, s.bounds.F) || !shows(s.gamma * s.VX / Vb, s.bounds.FX))))
    return false;
  const bool xBulk = !split && s.beta == 0, yBulk = !split && s.beta == 1;
  for (std::size_t i = 0; i < s.x.size(); ++i)
    if ((!xBulk && !shows(s.x[i], s.bounds.x.at(i))) || (!yBulk && !shows(s.y.at(i), s.bounds.y.at(i))))
      return false;
  return shows(Density(n, s.x, s.VX), s.bounds.densityX) && shows(Density(n, s.y, s.VY), s.bounds.densityY);
}

}  // namespace

TwoPhaseSolution SolveTwoPhases(Integer n, const std::vector<double>& z, Sought sought,
                                const TwoPhaseSolution& start, double Vb) {
  TwoPhaseSolution out;
  TwoPhaseEquations eq(n, z, sought, start.T, start.P, start.beta, Vb, start.beta > 0.5);
  const std::size_t N = eq.N;
  if (eq.m == 0 || !(start.T > 0) || !(start.P > 0) || !(start.VX > 0) || !(start.VY > 0) ||
      !std::isfinite(start.beta) || !std::isfinite(start.gamma))
    return out;
  for (std::size_t k : eq.Present())
    if (!(start.x.at(k) > 0) || !(start.y.at(k) > 0)) return out;
  std::vector<Long> u = eq.Unknowns(start);
  std::vector<Long> work(N * N + 2 * N);
  Long *J = work.data(), *F = J + N * N, *trial = F + N;
  // Toward one state the steps halve, and never settle while large.
  Long before = 0;
  int oneState = 0;   // steps in a row on one state
  int wandering = 0;  // full steps in a row below kWideAfter
  for (int step = 0; step < kNewtonSteps; ++step) {
    // From the second step on, u is the point InDomain last accepted.
    if (!eq.At(u.data(), F, J, step > 0)) return out;
    for (std::size_t i = 0; i < N; ++i) F[i] = -F[i];
    if (!Solve<Long, Pivoting::Partial>(J, F, N)) return out;
    Long largest = 0;
    for (std::size_t i = 0; i < N; ++i) largest = std::max(largest, std::fabs(F[i]));
    out.steps = step + 1;
    Yield();
    if (!std::isfinite(largest)) return out;
    // Damped to kNewtonReach, halved off the domain; only a full step settles.
    Long scale = largest > kNewtonReach ? kNewtonReach / largest : Long(1);
    int halving = 0;
    for (;; ++halving) {
      for (std::size_t i = 0; i < N; ++i) trial[i] = u[i] + scale * F[i];
      if (eq.InDomain(trial)) break;
      if (halving == kNewtonHalvings) return out;
      scale /= 2;
    }
    std::copy(trial, trial + N, u.begin());
    const Long taken = scale * largest;
    // Held at the domain's edge, or drawn onto one state: nothing comes of it.
    if (halving > 0 && taken < kConfirmationNoise) return out;
    const bool one = OneState(static_cast<double>(std::exp(u[eq.iVX])), static_cast<double>(std::exp(u[eq.iVY])));
    if ((oneState = one ? oneState + 1 : 0) == kOneStateSteps) return out;
    out.lastStep = static_cast<double>(taken);
    // Wandering at the long double residual's rounding: binary128 decides.
    wandering = scale == 1 && taken < kWideAfter ? wandering + 1 : 0;
    out.settled = scale == 1 && (taken < kConfirmationStep || wandering == kWanderingSteps ||
                                 (step > 0 && taken > before / kContracting && taken < kConfirmationNoise));
    if (out.settled) break;
    before = taken;
  }
  if (!out.settled || !eq.Point(u, n, out)) out.settled = false;
  return out;
}

TwoPhaseSolution RefineTwoPhases(Integer n, const std::vector<double>& z, Sought sought, const TwoPhaseSolution& from,
                                 double Vb) {
  TwoPhaseSolution out = from;
  out.settled = false;
  if (!from.settled) return out;
  TwoPhaseEquations eq(n, z, sought, from.T, from.P, from.beta, Vb, from.beta > 0.5);
  const std::size_t N = eq.N;
  if (eq.m == 0) return out;
  std::vector<double> molarMass(eq.m);
  for (std::size_t p = 0; p < eq.m; ++p) molarMass[p] = molemass.at(eq.Present()[p]);
  std::vector<Long> F(N), J(N * N), Jc(N * N), rounding(N), d(N), w(N), g(N);
  Factors<Long> transposed;
  TwoPhaseSolution at = from;
  Long before = 0;  // the largest entry of the last correction (none before the first)
  for (int pass = 0; pass < kWideSteps; ++pass) {
    const std::vector<Long> u = eq.Unknowns(at);
    Long rootVX = 0, rootVY = 0;
    if (!eq.At(u.data(), F.data(), J.data()) || !eq.WideAt(at, d, rounding, rootVX, rootVY)) return out;
    // d = -J^-1 F(at), F in binary128.
    for (Long& v : d) v = -v;
    Jc = J;
    if (!Solve<Long, Pivoting::Partial>(Jc.data(), d.data(), N)) return out;
    Long largest = 0;
    for (std::size_t i = 0; i < N; ++i) largest = std::max(largest, std::fabs(d[i]));
    Yield();
    // A correction bounds the error only where the steps contract fast (kContracting, or at the doubles' rounding):
    // next to a critical point they shrink by as little as 0.8.
    if (largest <= before / kContracting || largest <= kCorrectionAtRounding) {
      // Each number's error: twice g'd (4/3 of it with room for the terms of second order), F's rounding carried by
      // J^T w = g (J^T decomposed once for all), and the number's own as a double.
      for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) Jc[r * N + c] = J[c * N + r];
      bool solved = Factor(Jc.data(), N, transposed);
      auto bound = [&](int which, std::size_t k) {
        eq.Gradient(which, k, J.data(), molarMass, g.data());
        Long gd = 0;
        for (std::size_t j = 0; j < N; ++j) gd += g[j] * d[j];
        w = g;
        if (!solved || !SolveFactored(transposed, w.data())) solved = false;
        Long carried = 0;
        for (std::size_t j = 0; j < N; ++j) carried += std::fabs(w[j]) * rounding[j];
        return static_cast<double>(2 * std::fabs(gd) + carried + kDoubleRounding);
      };
      FillBounds(eq, n, at.bounds, bound);
      if (!solved) return out;
      // Twice each volume's Newton distance from the root of its own cubic: the root lies within it (Kantorovich)
      // wherever the cubic's curvature over that distance is below half its slope.
      at.bounds.VX = std::max(at.bounds.VX, static_cast<double>(2 * rootVX / at.VX));
      at.bounds.VY = std::max(at.bounds.VY, static_cast<double>(2 * rootVY / at.VY));
      at.settled = true;
      if (DigitsShown(at, n, sought, Vb)) return at;
    }
    before = largest;
    // One more step, its residual in binary128.
    std::vector<Long> next = u;
    for (std::size_t i = 0; i < N; ++i) next[i] += d[i];
    if (!eq.InDomain(next.data()) || !eq.Point(next, n, at)) return out;
  }
  return out;
}

bool OnItsOwnRoot(Integer n, const std::vector<double>& w, double T, double P, double V, bool largest) {
  if (!(T > 0) || !(P > 0) || !(V > 0)) return false;
  // a and b to a double's precision, far inside the margin.
  const Long a = aMixture(n, w), b = bMixture(n, w);
  if (!(V > b)) return false;
  // The other two roots: V'^2 - S V' + Q = 0.
  const Long Vl = V, Pl = P, S = (Vl - b) * a / (Pl * Vl * Vl), Q = a * b / (Pl * Vl);
  const Long discriminant = S * S - 4 * Q;
  if (!std::isfinite(discriminant)) return false;
  if (discriminant < 0) return true;  // V is the only real root
  // The smaller from the product Q, free of cancellation.
  const Long larger = (S + std::sqrt(discriminant)) / 2, smaller = Q / larger;
  // Another root within 1e-9 of V is V itself to every digit shown (a 7th digit's half unit is 5e-8 and more), while
  // the rounding that moves a root apart from the others (a and b in double, 1e-15 of them) lies far below it.
  constexpr Long kMargin = 1e-9L;
  return largest ? Vl >= larger * (1 - kMargin) : Vl <= smaller * (1 + kMargin);
}

std::optional<IncipientPhase> StabilityTest(Integer n, const std::vector<double>& z, double T, double P,
                                            bool bulkLargest, bool trialLargest, double spread) {
  if (!(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P)) return std::nullopt;
  const auto count = static_cast<std::size_t>(n + 1);
  const double RT = GasConstant * T;
  std::vector<double> dbdn, dadn, lnPhiZ(count), lnPhiW(count), lnW(count), w(count, 0.0);
  dbdn_MixtureInto(n, dbdn);
  // ln phi of v on its chosen root into `out`; the root (0: none above b).
  auto lnPhiOn = [&](const std::vector<double>& v, bool largest, std::vector<double>& out) {
    const double a = aMixture(n, v), b = bMixture(n, v);
    const RootTable roots = Molar_Volume(a, b, T, P);
    auto real = [&](int c) { return roots[1][c] == 0 ? roots[0][c] : 0.0; };
    const double V = largest ? High_order(real(0), real(1), real(2)) : Low_order(real(0), real(1), real(2));
    if (!(V > b) || !std::isfinite(V)) return 0.0;
    dadn_MixtureInto(n, v, dadn);
    for (std::size_t i = 0; i < count; ++i)
      out[i] = LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, V, RT, P * V / RT);
    return V;
  };
  // w = W / sum W from ln W (W may lie beyond a double); ln sum W.
  auto normalise = [&]() {
    double top = -HUGE_VAL;
    for (std::size_t i = 0; i < count; ++i)
      if (z[i] > 0) top = std::max(top, lnW[i]);
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += w[i] = z[i] > 0 ? std::exp(lnW[i] - top) : 0.0;
    for (double& v : w) v /= sum;
    return top + std::log(sum);
  };
  IncipientPhase ph;
  ph.Vz = lnPhiOn(z, bulkLargest, lnPhiZ);
  if (!(ph.Vz > 0)) return std::nullopt;
  const std::vector<double> K = WilsonDistribution(n, T, P);
  for (std::size_t i = 0; i < count; ++i)
    lnW[i] = z[i] > 0 ? std::log(z[i]) + (trialLargest ? spread : -spread) * std::log(K.at(i)) : 0.0;
  double lnSum = normalise();
  for (int step = 0; step < kStabilitySteps && std::isfinite(lnSum); ++step) {
    ph.Vw = lnPhiOn(w, trialLargest, lnPhiW);
    if (!(ph.Vw > 0)) return std::nullopt;
    double change = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!(z[i] > 0)) continue;
      const double next = std::log(z[i]) + lnPhiZ[i] - lnPhiW[i];
      change = std::max(change, std::fabs(next - lnW[i]));
      lnW[i] = next;
    }
    lnSum = normalise();
    Yield();
    if (!(change >= kStabilitySettled)) {
      ph.settled = change < kStabilitySettled;
      break;
    }
    // On its way onto the bulk itself: the trivial stationary point.
    if (OneState(ph.Vw, ph.Vz) && std::fabs(lnSum) < kSeparatePhases) break;
  }
  ph.Vw = lnPhiOn(w, trialLargest, lnPhiW);
  if (!std::isfinite(lnSum) || !(ph.Vw > 0) || OneState(ph.Vw, ph.Vz)) return std::nullopt;
  for (double v : w)
    if (!std::isfinite(v)) return std::nullopt;
  ph.w = w;
  ph.tm = -std::expm1(lnSum);
  return ph;
}

}  // namespace Globals
