#include "EquilibriumTruth.h"

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eqtruth {
namespace {

// EQ_TRACE set in the environment: every continuation step, failed Newton
// solve and crossing is written to standard error.
bool Tracing() {
  static const bool on = std::getenv("EQ_TRACE") != nullptr;
  return on;
}

using Quad = __float128;

Mode mode = Mode::Inclusion;

// The few functions the equations need, in either arithmetic.
inline Real Log(Real v) { return std::log(v); }
inline Real Exp(Real v) { return std::exp(v); }
inline Quad Log(Quad v) { return logq(v); }
inline Quad Exp(Quad v) { return expq(v); }

// A phase's pressure equation is relative to P down to a fraction of its
// kinetic term RT / (V - b), and to that fraction below (a liquid at a few
// K under 1e-30 MPa: its two terms cancel to P, which no arithmetic
// resolves). Mode::Wide: 1e-5, so that the 128-bit resolution of ln V
// (4e-34) times a liquid's V dP/dV (at most about 30 times its kinetic term,
// next to b) stays 1e-27 of the scale, under the accepted residual.
// Mode::Inclusion: 1e-8, below every pressure of an inclusion fluid's trace,
// whose equations stay P's relative error as they were drawn with.
Real PressureScaleFloor() { return mode == Mode::Wide ? 1e-5L : 1e-8L; }

// The equations of the header, in the arithmetic F. False when a phase has
// no volume above its b or a split divides by a number not above 0.
template <class F>
bool Residual(const Problem& p, const std::vector<F>& u, std::vector<F>& out) {
  const Mixture& m = p.m;
  const int c = m.c;
  out.assign(static_cast<std::size_t>(Unknowns(m)), F(0));
  const F beta = u[Beta(m)];
  const F VL = Exp(u[LnVL(m)]), VY = Exp(u[LnVY(m)]), T = Exp(u[LnT(m)]), P = Exp(u[LnP(m)]);
  std::vector<F> x(c), y(c);
  for (int k = 0; k < c; ++k) {
    const F K = Exp(u[k]);
    const F d = F(1) + beta * (K - F(1));
    if (!(d > F(0))) return false;
    x[k] = F(m.z[k]) / d;
    y[k] = K * x[k];
  }
  std::vector<F> ax(c, F(0)), ay(c, F(0));
  F bx = 0, by = 0, aX = 0, aY = 0;
  for (int i = 0; i < c; ++i) {
    for (int j = 0; j < c; ++j) {
      ax[i] += x[j] * F(m.a[i * c + j]);
      ay[i] += y[j] * F(m.a[i * c + j]);
    }
    bx += x[i] * F(m.b[i]);
    by += y[i] * F(m.b[i]);
    aX += x[i] * ax[i];
    aY += y[i] * ay[i];
  }
  if (!(VL > bx) || !(VY > by)) return false;
  const F RT = F(kR) * T;
  const F lnX = Log((VL - bx) / RT), lnY = Log((VY - by) / RT);
  F rr = 0;
  for (int k = 0; k < c; ++k) {
    const F LfX = F(m.b[k]) / (VL - bx) - F(2) * ax[k] / (RT * VL) - lnX;
    const F LfY = F(m.b[k]) / (VY - by) - F(2) * ay[k] / (RT * VY) - lnY;
    out[k] = u[k] + LfY - LfX;
    rr += y[k] - x[k];
  }
  out[c] = rr;
  const F floor = F(PressureScaleFloor());
  const F scaleX = std::max(P, floor * RT / (VL - bx)), scaleY = std::max(P, floor * RT / (VY - by));
  out[c + 1] = (RT / (VL - bx) - aX / (VL * VL) - P) / scaleX;
  out[c + 2] = (RT / (VY - by) - aY / (VY * VY) - P) / scaleY;
  const Held* held[2] = {&p.s1, &p.s2};
  for (int s = 0; s < 2; ++s) {
    const Held& sp = *held[s];
    F r;
    if (sp.index >= 0) {
      r = u[sp.index] - F(sp.value);
    } else {
      const F Vb = F(sp.value);
      r = ((F(1) - beta) * VL + beta * VY - Vb) / Vb;
    }
    out[c + 3 + s] = r;
  }
  for (const F& v : out)
    if (!(v == v)) return false;
  return true;
}

using Matrix = std::vector<std::vector<Real>>;

// Central differences in the arithmetic F with step h. In long double
// (h = 1e-7) the truncation (h^2, 1e-14) and the rounding (epsilon / h,
// 1e-12) are small enough for Newton to converge away from critical points;
// next to one the Jacobian is nearly singular and those errors stall it, so
// the last steps take it in 128-bit arithmetic (h = 1e-11: truncation 1e-22,
// rounding 1e-23), accurate to the long double it is solved in.
constexpr Real kJacobianStep = 1e-7L;
const Quad kQuadJacobianStep = static_cast<Quad>(1e-11L);

template <class F>
bool Jacobian(const Problem& p, const std::vector<F>& u, F h, Matrix& J) {
  const int N = Unknowns(p.m);
  J.assign(N, std::vector<Real>(N, 0));
  std::vector<F> up = u, fp, fm;
  for (int j = 0; j < N; ++j) {
    up[j] = u[j] + h;
    if (!Residual(p, up, fp)) return false;
    up[j] = u[j] - h;
    if (!Residual(p, up, fm)) return false;
    up[j] = u[j];
    for (int i = 0; i < N; ++i) J[i][j] = static_cast<Real>((fp[i] - fm[i]) / (2 * h));
  }
  return true;
}

// Gaussian elimination with partial pivoting; false when singular.
bool LinearSolve(Matrix A, std::vector<Real> b, std::vector<Real>& x) {
  const int N = static_cast<int>(b.size());
  for (int k = 0; k < N; ++k) {
    int piv = k;
    for (int i = k + 1; i < N; ++i)
      if (std::fabs(A[i][k]) > std::fabs(A[piv][k])) piv = i;
    if (!(std::fabs(A[piv][k]) > 0) || !std::isfinite(A[piv][k])) return false;
    std::swap(A[piv], A[k]);
    std::swap(b[piv], b[k]);
    for (int i = k + 1; i < N; ++i) {
      const Real f = A[i][k] / A[k][k];
      if (f == 0) continue;
      for (int j = k; j < N; ++j) A[i][j] -= f * A[k][j];
      b[i] -= f * b[k];
    }
  }
  x.assign(N, 0);
  for (int i = N - 1; i >= 0; --i) {
    Real s = b[i];
    for (int j = i + 1; j < N; ++j) s -= A[i][j] * x[j];
    x[i] = s / A[i][i];
    if (!std::isfinite(x[i])) return false;
  }
  return true;
}

Real MaxAbs(const std::vector<Real>& v) {
  Real r = 0;
  for (Real e : v) r = std::max(r, std::fabs(e));
  return r;
}

// The largest step any logarithm or beta may take in one Newton step.
constexpr Real kMaxNewtonStep = 0.5L;
// Long double Newton stops when its step is this small: the 128-bit polish
// takes it from there to the residual level asked for.
constexpr Real kNewtonStepDone = 1e-12L;
// A long double Newton that ends with full steps below this has stalled at
// its Jacobian's resolution next to a critical point, not diverged.
constexpr Real kNewtonStalled = 1e-6L;
// A solution's 128-bit residual must be below this: four orders below the
// long double rounding of O(1) equations (1e-19 relative) times the
// conditioning seen next to critical points (up to 1e8 in the Jacobian's
// pivots), and twenty orders below anything a seven-digit judgement reads.
constexpr double kAcceptedResidual = 1e-24;
// Mode::Wide accepts a hundred times more: a liquid's pressure equation
// next to 1e-13 traces was seen to settle at 2e-24 (the source of that
// floor is not found), and 1e-22 still lies three orders below the long
// double rounding, so only a 128-bit polish reaches it, and fourteen below
// anything a seven-digit judgement reads.
double AcceptedResidual() { return mode == Mode::Wide ? 1e-22 : kAcceptedResidual; }

// The real roots of V^3 + c2 V^2 + c1 V + c0 other than the known root r:
// the quadratic left after deflation. Empty when they are complex.
std::vector<Real> OtherRoots(Real c2, Real c1, Real r) {
  const Real B = c2 + r;
  const Real C = c1 + r * B;
  const Real disc = B * B - 4 * C;
  if (disc < 0) return {};
  const Real s = std::sqrt(disc);
  // The larger root by the stable form, the other from the product.
  const Real q = -0.5L * (B + (B >= 0 ? s : -s));
  std::vector<Real> roots;
  if (q != 0) {
    roots.push_back(q);
    roots.push_back(C / q);
  } else {
    roots.push_back(0);
    roots.push_back(0);
  }
  return roots;
}

// Is V a root of the phase's own cubic at T and P, and the smallest
// (largest) real one?
bool OnRoot(const Mixture& m, const std::vector<Real>& w, Real T, Real P, Real V, bool largest) {
  Real a = 0, b = 0;
  for (int i = 0; i < m.c; ++i) {
    b += w[i] * m.b[i];
    for (int j = 0; j < m.c; ++j) a += w[i] * w[j] * m.a[i * m.c + j];
  }
  const Real c2 = -(b + kR * T / P), c1 = a / P;
  for (Real r : OtherRoots(c2, c1, V)) {
    // A root within rounding of V is V itself (a double root).
    if (largest ? r > V * (1 + 1e-10L) : r < V * (1 - 1e-10L)) return false;
  }
  return true;
}

}  // namespace

void SetMode(Mode m) { mode = m; }

Real LnFugacity(const Mixture& m, const std::vector<Real>& w, Real T, Real V, int k) {
  Real b = 0, A = 0;
  for (int i = 0; i < m.c; ++i) {
    b += w[i] * m.b[i];
    A += w[i] * m.a[k * m.c + i];
  }
  const Real RT = kR * T;
  return std::log(w[k]) + m.b[k] / (V - b) - 2 * A / (RT * V) - std::log((V - b) / RT);
}

State ReadState(const Mixture& m, const std::vector<Real>& u) {
  State s;
  s.u = u;
  s.VL = std::exp(u[LnVL(m)]);
  s.VY = std::exp(u[LnVY(m)]);
  s.T = std::exp(u[LnT(m)]);
  s.P = std::exp(u[LnP(m)]);
  s.beta = u[Beta(m)];
  s.x.resize(m.c);
  s.y.resize(m.c);
  for (int k = 0; k < m.c; ++k) {
    const Real K = std::exp(u[k]);
    s.x[k] = m.z[k] / (1 + s.beta * (K - 1));
    s.y[k] = K * s.x[k];
  }
  return s;
}

bool RootsAndDistinct(const Mixture& m, const State& s, bool liquidDenser) {
  // The phases differ (and the liquid is the denser, when asked).
  const Real gap = liquidDenser ? s.VY - s.VL : std::fabs(s.VY - s.VL);
  if (!(gap > kDistinctPhases * std::max(s.VL, s.VY))) return false;
  return OnRoot(m, s.x, s.T, s.P, s.VL, false) && OnRoot(m, s.y, s.T, s.P, s.VY, true);
}

std::optional<State> Solve(const Problem& p, std::vector<Real> u, const NewtonOptions& options) {
  const int N = Unknowns(p.m);
  std::vector<Real> F, du, trial;
  Matrix J;
  bool done = false;
  Real last = 1;
  for (int it = 0; it < options.maxIterations && !done; ++it) {
    if (!Residual(p, u, F)) return std::nullopt;
    if (!Jacobian(p, u, kJacobianStep, J)) return std::nullopt;
    for (Real& f : F) f = -f;
    if (!LinearSolve(J, F, du)) return std::nullopt;
    const Real big = MaxAbs(du);
    Real t = big > kMaxNewtonStep ? kMaxNewtonStep / big : 1;
    std::vector<Real> Ft;
    for (;;) {
      trial = u;
      for (int j = 0; j < N; ++j) trial[j] += t * du[j];
      if (Residual(p, trial, Ft)) break;
      t /= 2;
      if (t < 1e-8L) return std::nullopt;
    }
    u = trial;
    if (t == 1) last = big;
    done = t == 1 && big < kNewtonStepDone;
  }
  // Stalled at the long double Jacobian's resolution (next to a critical
  // point): the 128-bit steps below finish it, or the residual test
  // refuses it.
  if (!done && !(last < kNewtonStalled)) {
    if (!Residual(p, u, F) || !(MaxAbs(F) < kNewtonStalled)) return std::nullopt;
  }

  // The long double Jacobian serves as long as each step cuts the residual
  // a thousandfold; next to a critical point it no longer does, and the
  // 128-bit one takes over.
  std::vector<Quad> uq(u.begin(), u.end()), Fq;
  double residual = 1, previous = 0;
  bool quadJacobian = false;
  for (int it = 0; it < 20; ++it) {
    if (!Residual(p, uq, Fq)) return std::nullopt;
    Quad r = 0;
    for (const Quad& f : Fq) r = std::max(r, fabsq(f));
    residual = static_cast<double>(r);
    if (residual < 1e-32) break;
    if (it > 0 && !quadJacobian && !(residual < 1e-3 * previous)) {
      // Below the accepted residual a step that no longer cuts it has met
      // the rounding of the 128-bit equations themselves (Mode::Wide stops
      // there; Mode::Inclusion goes on with the 128-bit Jacobian).
      if (residual <= AcceptedResidual() && mode == Mode::Wide) break;
      quadJacobian = true;
    }
    previous = residual;
    if (quadJacobian && !Jacobian(p, uq, kQuadJacobianStep, J)) return std::nullopt;
    std::vector<Real> rhs(N);
    for (int i = 0; i < N; ++i) rhs[i] = -static_cast<Real>(Fq[i]);
    if (!LinearSolve(J, rhs, du)) return std::nullopt;
    for (int j = 0; j < N; ++j) uq[j] += static_cast<Quad>(du[j]);
  }
  if (!(residual <= AcceptedResidual())) {
    if (Tracing()) std::fprintf(stderr, "   residual %g\n", residual);
    return std::nullopt;
  }
  for (int j = 0; j < N; ++j) u[j] = static_cast<Real>(uq[j]);
  State s = ReadState(p.m, u);
  s.residual = static_cast<Real>(residual);
  if (options.requireRoots && !RootsAndDistinct(p.m, s, options.liquidDenser)) return std::nullopt;
  return s;
}

std::optional<std::vector<Real>> Tangent(const Problem& p, const std::vector<Real>& u) {
  Matrix J;
  if (!Jacobian(p, u, kJacobianStep, J)) return std::nullopt;
  std::vector<Real> e(Unknowns(p.m), 0), t;
  e.back() = 1;
  if (!LinearSolve(J, e, t)) return std::nullopt;
  return t;
}

std::optional<State> Resolve(const Mixture& m, const State& from, Held s1, Held s2, bool requireRoots) {
  NewtonOptions o;
  o.requireRoots = requireRoots;
  return Solve(Problem{m, s1, s2}, from.u, o);
}

// ---------------------------------------------------------------------------
// The start of a branch: successive substitution at a low pressure.

namespace {

struct Phase {
  Real V = 0;
  std::vector<Real> Lf;  // ln f_k - ln w_k
};

// Below this ratio of the vapour root RT / P to b, deflating the vapour
// root off the cubic keeps at least 11 of long double's 19 digits of the
// other two roots' sum, enough for Newton to finish on the smallest.
constexpr Real kDeflationLimit = 1e8L;

// The phase w at T and P on its smallest (liquid) or largest (vapour) root.
std::optional<Phase> PhaseAt(const Mixture& m, const std::vector<Real>& w, Real T, Real P, bool largest) {
  const int c = m.c;
  std::vector<Real> aw(c, 0);
  Real a = 0, b = 0;
  for (int i = 0; i < c; ++i) {
    for (int j = 0; j < c; ++j) aw[i] += w[j] * m.a[i * c + j];
    a += w[i] * aw[i];
    b += w[i] * m.b[i];
  }
  const Real RT = kR * T;
  const Real c2 = -(b + RT / P), c1 = a / P, c0 = -a * b / P;
  auto f = [&](Real V) { return ((V + c2) * V + c1) * V + c0; };
  auto df = [&](Real V) { return (3 * V + 2 * c2) * V + c1; };
  // Newton from -c2 (above every root, where the cubic is increasing and
  // convex) falls monotonically onto the largest root.
  Real V = -c2;
  for (int it = 0; it < 200; ++it) {
    const Real step = f(V) / df(V);
    V -= step;
    if (std::fabs(step) <= 1e-17L * V) break;
  }
  Real root = V;
  if (!largest && RT / P > kDeflationLimit * b) {
    // The vapour root RT / P dwarfs the others: deflating it leaves their
    // sum to cancellation. The smallest root instead by Newton from b on
    // P V^3 - (b P + RT) V^2 + a V - a b (negative at b; increasing and
    // concave up to it when its slope at b, P b^2 - 2 RT b + a, is positive,
    // since its inflection (b + RT / P) / 3 lies far beyond): monotone.
    auto g = [&](Real v) { return ((P * v - (b * P + RT)) * v + a) * v - a * b; };
    auto dg = [&](Real v) { return (3 * P * v - 2 * (b * P + RT)) * v + a; };
    // Without a root there (above 27/32 Tc no liquid root at such pressures)
    // the iterates run to where the slope vanishes: the vapour root is
    // then the only one.
    Real v = b;
    bool converged = false;
    for (int it = 0; it < 200 && dg(b) > 0 && !converged; ++it) {
      const Real d = dg(v);
      if (!(d > 0)) break;
      const Real step = g(v) / d;
      v -= step;
      converged = !(std::fabs(step) > 1e-17L * v);
    }
    if (converged && v > b && v < root) root = v;
  } else if (!largest) {
    std::vector<Real> others = OtherRoots(c2, c1, V);
    for (Real r : others)
      if (r > b && r < root) root = r;
    for (int it = 0; it < 50; ++it) {
      const Real d = df(root);
      if (d == 0) break;
      const Real step = f(root) / d;
      root -= step;
      if (std::fabs(step) <= 1e-17L * root) break;
    }
  }
  if (!(root > b) || !std::isfinite(root)) return std::nullopt;
  Phase ph;
  ph.V = root;
  ph.Lf.resize(c);
  for (int k = 0; k < c; ++k)
    ph.Lf[k] = m.b[k] / (root - b) - 2 * aw[k] / (RT * root) - std::log((root - b) / RT);
  return ph;
}

// Wilson's estimate of the bubble (beta 0) or dew (beta 1) temperature at P,
// from each gas's critical constants read off its a and b
// (Tc = 8 a / (27 R b), Pc = a / (27 b^2)) and an acentric factor of 0.
Real WilsonTemperature(const Mixture& m, Real beta, Real P) {
  auto g = [&](Real T) {
    Real s = 0;
    for (int k = 0; k < m.c; ++k) {
      const Real a = m.a[k * m.c + k], b = m.b[k];
      const Real Tc = 8 * a / (27 * kR * b), Pc = a / (27 * b * b);
      const Real K = Pc / P * std::exp(5.373L * (1 - Tc / T));
      s += beta == 0 ? m.z[k] * K : m.z[k] / K;
    }
    return beta == 0 ? std::log(s) : -std::log(s);
  };
  Real lo = 1, hi = 20000;
  for (int it = 0; it < 200; ++it) {
    const Real mid = std::sqrt(lo * hi);
    (g(mid) > 0 ? hi : lo) = mid;
  }
  return std::sqrt(lo * hi);
}

// Bubble or dew temperature at P by successive substitution on the
// compositions and Newton on T; the state as u, or nothing.
std::optional<std::vector<Real>> SubstitutionStart(const Mixture& m, Real beta, Real P) {
  const int c = m.c;
  Real T = WilsonTemperature(m, beta, P);
  std::vector<Real> K(c), other(c);
  for (int k = 0; k < c; ++k) {
    const Real a = m.a[k * c + k], b = m.b[k];
    K[k] = a / (27 * b * b) / P * std::exp(5.373L * (1 - 8 * a / (27 * kR * b) / T));
  }
  auto normalised = [&](const std::vector<Real>& Kv, Real& S) {
    std::vector<Real> w(c);
    S = 0;
    for (int k = 0; k < c; ++k) {
      w[k] = beta == 0 ? m.z[k] * Kv[k] : m.z[k] / Kv[k];
      S += w[k];
    }
    for (Real& v : w) v /= S;
    return w;
  };
  // ln S at T with the incipient phase w held: 0 at the saturation.
  auto lnS = [&](Real Tt, const std::vector<Real>& w, std::vector<Real>& Kout, Real& VL, Real& VY) -> std::optional<Real> {
    const std::vector<Real>& xl = beta == 0 ? m.z : w;
    const std::vector<Real>& yv = beta == 0 ? w : m.z;
    const auto L = PhaseAt(m, xl, Tt, P, false);
    const auto V = PhaseAt(m, yv, Tt, P, true);
    if (!L || !V) return std::nullopt;
    Kout.resize(c);
    Real S = 0;
    for (int k = 0; k < c; ++k) {
      Kout[k] = std::exp(L->Lf[k] - V->Lf[k]);
      S += beta == 0 ? m.z[k] * Kout[k] : m.z[k] / Kout[k];
    }
    VL = L->V;
    VY = V->V;
    return beta == 0 ? std::log(S) : -std::log(S);
  };
  Real S = 0, VL = 0, VY = 0;
  std::vector<Real> w = normalised(K, S), K2;
  for (int it = 0; it < 2000; ++it) {
    Real VL2, VY2;
    const auto g = lnS(T, w, K, VL, VY);
    const auto g2 = lnS(T * (1 + 1e-7L), w, K2, VL2, VY2);
    if (!g || !g2) return std::nullopt;
    const Real slope = (*g2 - *g) / (T * 1e-7L);
    Real dT = slope != 0 ? -*g / slope : 0;
    dT = std::clamp(dT, -0.1L * T, 0.1L * T);
    std::vector<Real> wNew = normalised(K, S);
    Real change = 0;
    for (int k = 0; k < c; ++k) change = std::max(change, std::fabs(wNew[k] - w[k]));
    w = wNew;
    T += dT;
    if (std::fabs(*g) < 1e-12L && change < 1e-12L) break;
    if (it == 1999) return std::nullopt;
  }
  if (!(std::fabs(VY - VL) > 1e-3L * VY)) return std::nullopt;
  std::vector<Real> u(Unknowns(m));
  for (int k = 0; k < c; ++k) u[k] = std::log(K[k]);
  u[LnVL(m)] = std::log(VL);
  u[LnVY(m)] = std::log(VY);
  u[LnT(m)] = std::log(T);
  u[LnP(m)] = std::log(P);
  u[Beta(m)] = beta;
  return u;
}

// The unknown that moves fastest along the tangent t among ln K, ln T, ln P.
int FastestUnknown(const Mixture& m, const std::vector<Real>& t) {
  int k = LnT(m);
  auto consider = [&](int j) {
    if (std::fabs(t[j]) > std::fabs(t[k])) k = j;
  };
  for (int j = 0; j < m.c; ++j) consider(j);
  consider(LnP(m));
  return k;
}

// The largest change in a logarithm per unit of the tangent.
Real TangentScale(const Mixture& m, const std::vector<Real>& t) {
  Real s = 0;
  for (int j = 0; j < Beta(m); ++j) s = std::max(s, std::fabs(t[j]));
  return s;
}

// A state located with ln K held whose ln T or ln P is this close to the
// value sought is the crossing: 1e-15 relative in T or P, eight orders below
// half a unit in the seventh digit.
constexpr Real kCrossingMatch = 1e-15L;

// Below the start a trace ends under this pressure (MPa): no double a
// window shows is smaller (the least normal double is 2.2e-308).
constexpr Real kTraceFloorPressure = 1e-310L;
// Below the start (far from every critical point, where ln P and every ln K
// run nearly linear in 1/T) a step may change a logarithm by this much: a
// factor of 3000 in P, crossing the 700 units of ln P down to the floor in
// about a hundred steps; the corrector's jump test still halves a step that
// leaves the curve.
constexpr Real kDescentStep = 8;

// Limits of a trace: beyond them a branch is open (no top of its own).
constexpr Real kTracePressureCap = 2000;  // MPa
constexpr Real kTraceTemperatureCap = 5000;  // K
constexpr int kTraceSteps = 4000;
// ln K of the farthest component at which the approach to the critical
// point stops: phases 1e-6 apart in ln K; the critical temperature is
// extrapolated from the last three points, its error far below the
// narrowest band's 1e-6.
constexpr Real kCriticalApproach = 1e-6L;
// ln K of every component within this of 0: the critical point is near.
// Far from it a component's K crosses 1 only while another's stays far
// from 1 (in a van der Waals mixture without interaction parameters).
constexpr Real kCriticalNear = 0.05L;

// The oriented tangent at u with unknown k held fixed: du/dS scaled so that
// du_k = 1, turned to point along `previous` (when given).
std::optional<std::vector<Real>> OrientedTangent(const Mixture& m, Real beta, const std::vector<Real>& u, int k,
                                                 const std::vector<Real>* previous) {
  const Problem p{m, {Beta(m), beta}, {k, u[k]}};
  auto t = Tangent(p, u);
  if (!t) return std::nullopt;
  if (previous != nullptr) {
    Real dot = 0;
    for (int j = 0; j < Beta(m); ++j) dot += (*t)[j] * (*previous)[j];
    if (dot < 0)
      for (Real& v : *t) v = -v;
  }
  return t;
}

// The state of the branch with unknown k at S, from the guess u.
std::optional<State> BranchPoint(const Mixture& m, Real beta, int k, Real S, const std::vector<Real>& guess) {
  NewtonOptions o;
  o.requireRoots = false;
  return Solve(Problem{m, {Beta(m), beta}, {k, S}}, guess, o);
}

// Illinois (regula falsi) on g over [s0, s1] with g(s0) g(s1) <= 0.
template <class G>
std::optional<Real> Illinois(G g, Real s0, Real g0, Real s1, Real g1, Real tol) {
  if (g0 == 0) return s0;
  if (g1 == 0) return s1;
  int side = 0;
  for (int it = 0; it < 100; ++it) {
    const Real s = (s0 * g1 - s1 * g0) / (g1 - g0);
    const auto gs = g(s);
    if (!gs) return std::nullopt;
    if (*gs == 0 || std::fabs(s1 - s0) < tol) return s;
    if ((*gs > 0) == (g1 > 0)) {
      s1 = s;
      g1 = *gs;
      if (side == -1) g0 /= 2;
      side = -1;
    } else {
      s0 = s;
      g0 = *gs;
      if (side == 1) g1 /= 2;
      side = 1;
    }
  }
  return (s0 + s1) / 2;
}

}  // namespace

bool BulkStable(const Mixture& m, const State& s) {
  const int c = m.c;
  const bool bubble = s.beta < 0.5L;
  const std::vector<Real>& z = bubble ? s.x : s.y;
  const Real Vz = bubble ? s.VL : s.VY;
  // The tangent plane at the bulk: d_k = ln f_k(z).
  std::vector<Real> d(c);
  for (int k = 0; k < c; ++k) d[k] = LnFugacity(m, z, s.T, Vz, k);
  constexpr Real kTrace = 1e-6L;  // each other gas in a nearly pure trial
  for (int pure = 0; pure < c; ++pure) {
    for (const bool largest : {false, true}) {
      // ln W_k, W unnormalised; the trial phase is w = W / sum W.
      std::vector<Real> lnW(c, std::log(kTrace));
      lnW[pure] = std::log(1 - kTrace * (c - 1));
      for (int it = 0; it < 300; ++it) {
        Real sum = 0;
        for (int k = 0; k < c; ++k) sum += std::exp(lnW[k]);
        if (!(sum > 0) || !std::isfinite(sum)) break;
        std::vector<Real> w(c);
        for (int k = 0; k < c; ++k) w[k] = std::exp(lnW[k]) / sum;
        const std::optional<Phase> ph = PhaseAt(m, w, s.T, s.P, largest);
        if (!ph) break;
        // The modified tangent-plane distance of W and its next iterate.
        Real tm = 1, change = 0;
        for (int k = 0; k < c; ++k) {
          const Real lnwPhi = ph->Lf[k];  // ln f_k - ln w_k
          tm += std::exp(lnW[k]) * (lnW[k] + lnwPhi - d[k] - 1);
          const Real next = d[k] - lnwPhi;
          change = std::max(change, std::fabs(next - lnW[k]));
          lnW[k] = next;
        }
        if (tm < -kUnstableTm) return false;
        if (change < 1e-12L) break;
      }
    }
  }
  return true;
}

namespace {

// The branch below its start, toward lower pressure, until its temperature
// is below lowestT or its pressure below kTraceFloorPressure; each point with
// the unknown held fixed to reach it from the one before (the start first).
void TraceDown(const Mixture& m, Real beta, const State& start, Real lowestT, std::vector<State>& points,
               std::vector<int>& held) {
  auto t = OrientedTangent(m, beta, start.u, LnP(m), nullptr);
  if (!t) return;
  if ((*t)[LnP(m)] > 0)
    for (Real& v : *t) v = -v;
  Real h = 0.05L;
  State cur = start;
  for (int step = 0; step < kTraceSteps && !(cur.T < lowestT) && !(cur.P < kTraceFloorPressure); ++step) {
    const int k = FastestUnknown(m, *t);
    std::vector<Real> tk = *t;
    for (Real& v : tk) v /= (*t)[k];
    const Real delta = ((*t)[k] > 0 ? 1 : -1) * h / TangentScale(m, tk);
    std::vector<Real> guess = cur.u;
    for (std::size_t j = 0; j < guess.size(); ++j) guess[j] += tk[j] * delta;
    const auto next = BranchPoint(m, beta, k, cur.u[k] + delta, guess);
    Real jump = next ? 0 : 1e300L;
    for (int j = 0; next && j < Beta(m); ++j) jump = std::max(jump, std::fabs(next->u[j] - guess[j]));
    auto tNext = jump < 0.2L * std::fabs(delta) * TangentScale(m, tk) + 1e-9L
                     ? OrientedTangent(m, beta, next->u, k, &*t)
                     : std::nullopt;
    if (Tracing())
      std::fprintf(stderr, "down %d k=%d h=%.3Lg T=%.9Lg P=%.9Lg ok=%d\n", step, k, h, cur.T, cur.P, tNext.has_value());
    if (!tNext) {
      h /= 2;
      if (h < 1e-9L) return;
      continue;
    }
    points.push_back(*next);
    held.push_back(k);
    cur = *next;
    t = tNext;
    h = std::min(h * 1.5L, kDescentStep);
  }
}

// The part of the branch below its start put first in its order: point i
// is reached from point i - 1 with the unknown heldOf[i].
void PrependDescent(const Mixture& m, Real lowestT, Branch& br) {
  std::vector<State> down;
  std::vector<int> held;
  TraceDown(m, br.beta, br.points.front(), lowestT, down, held);
  const std::size_t n = down.size();
  br.points.insert(br.points.begin(), down.rbegin(), down.rend());
  std::vector<int> heldOf(n + 1, LnP(m));
  for (std::size_t i = 1; i <= n; ++i) heldOf[i] = held[n - i];
  br.heldOf.erase(br.heldOf.begin());
  br.heldOf.insert(br.heldOf.begin(), heldOf.begin(), heldOf.end());
}

}  // namespace

Branch TraceBranch(const Mixture& m, Real beta, Real lowestT) {
  Branch br;
  br.beta = beta;
  std::optional<State> start;
  for (Real P0 : {0.1L, 0.01L, 1.0L, 0.001L, 10.0L, 50.0L}) {
    const auto u0 = SubstitutionStart(m, beta, P0);
    if (!u0) continue;
    start = BranchPoint(m, beta, LnP(m), std::log(P0), *u0);
    if (start) break;
  }
  if (!start) {
    br.end = "no start";
    return br;
  }
  br.points.push_back(*start);
  br.heldOf.push_back(LnP(m));
  int k = LnP(m);
  auto t = OrientedTangent(m, beta, start->u, k, nullptr);
  if (!t) {
    br.end = "no tangent";
    return br;
  }
  if ((*t)[LnP(m)] < 0)
    for (Real& v : *t) v = -v;  // the trace starts toward higher pressure
  Real h = 0.05L;
  bool critical = false;
  for (int step = 0; step < kTraceSteps; ++step) {
    const State& cur = br.points.back();
    // Next to the critical point every ln K goes to 0 together: the one
    // farthest from 0 is held fixed and halved from step to step.
    int far = 0;
    for (int j = 1; j < m.c; ++j)
      if (std::fabs(cur.u[j]) > std::fabs(cur.u[far])) far = j;
    bool approach = std::fabs(cur.u[far]) < kCriticalNear;
    k = FastestUnknown(m, *t);
    if (!approach) {
      // A step that would carry the farthest ln K across 0 or near it
      // begins the approach instead.
      const Real farAfter = cur.u[far] + (*t)[far] / std::fabs((*t)[k]) * h / TangentScale(m, *t) * std::fabs((*t)[k]);
      approach = farAfter * cur.u[far] <= 0 || std::fabs(farAfter) < kCriticalNear;
    }
    if (approach) k = far;
    std::vector<Real> tk = *t;
    for (Real& v : tk) v /= (*t)[k];
    const Real direction = (*t)[k] > 0 ? 1 : -1;
    Real delta = approach ? -0.5L * cur.u[k] : direction * h / TangentScale(m, tk);
    std::vector<Real> guess = cur.u;
    Real allowed = 0.2L * std::fabs(delta) * TangentScale(m, tk);
    const std::size_t count = br.points.size();
    if (approach && count >= 2 && br.heldOf[count - 1] == k) {
      // Next to the critical point the tangent loses the digits the
      // Jacobian loses; the chord through the last two points does not.
      const State& prev = br.points[count - 2];
      const Real f = delta / (cur.u[k] - prev.u[k]);
      Real moved = 0;
      for (std::size_t j = 0; j < guess.size(); ++j) {
        guess[j] += f * (cur.u[j] - prev.u[j]);
        moved = std::max(moved, std::fabs(cur.u[j] - prev.u[j]));
      }
      allowed = 0.5L * moved;
    } else {
      for (std::size_t j = 0; j < guess.size(); ++j) guess[j] += tk[j] * delta;
    }
    const auto next = BranchPoint(m, beta, k, cur.u[k] + delta, guess);
    if (Tracing())
      std::fprintf(stderr, "step %d k=%d S=%.6Lg delta=%.3Lg h=%.3Lg T=%.9Lg P=%.9Lg lnVY/VL=%.4Lg ok=%d\n", step, k,
                   cur.u[k], delta, h, cur.T, cur.P, cur.u[LnVY(m)] - cur.u[LnVL(m)], next.has_value());
    // A corrector that lands far from the predictor has jumped elsewhere.
    bool accepted = next.has_value();
    if (accepted) {
      Real jump = 0;
      for (int j = 0; j < Beta(m); ++j) jump = std::max(jump, std::fabs(next->u[j] - guess[j]));
      accepted = jump < allowed + 1e-9L;
    }
    if (!accepted) {
      if (Tracing() && next) std::fprintf(stderr, "   jumped\n");
      h /= 2;
      if (h < 1e-9L) {
        br.end = "stuck";
        break;
      }
      continue;
    }
    auto tNext = OrientedTangent(m, beta, next->u, k, &*t);
    if (!tNext) {
      br.end = "no tangent";
      break;
    }
    // A top of T between cur and next: dT along the travel turns from
    // increasing to decreasing. Locate it with k held fixed.
    // The travel is along +t: T rises along it while t's T entry is positive.
    if ((*t)[LnT(m)] > 0 && (*tNext)[LnT(m)] < 0) {
      const std::vector<Real> previousTangent = *t;
      auto dT = [&](Real S) -> std::optional<Real> {
        Real f = (S - cur.u[k]) / (next->u[k] - cur.u[k]);
        std::vector<Real> g = cur.u;
        for (std::size_t j = 0; j < g.size(); ++j) g[j] += f * (next->u[j] - cur.u[j]);
        const auto s = BranchPoint(m, beta, k, S, g);
        if (!s) return std::nullopt;
        const auto ts = OrientedTangent(m, beta, s->u, k, &previousTangent);
        if (!ts) return std::nullopt;
        return (*ts)[LnT(m)];
      };
      const Real g0 = (*t)[LnT(m)], g1 = (*tNext)[LnT(m)];
      const auto Smax = Illinois(dT, cur.u[k], g0, next->u[k], g1, 1e-16L);
      if (Smax) {
        Real f = (*Smax - cur.u[k]) / (next->u[k] - cur.u[k]);
        std::vector<Real> g = cur.u;
        for (std::size_t j = 0; j < g.size(); ++j) g[j] += f * (next->u[j] - cur.u[j]);
        if (const auto top = BranchPoint(m, beta, k, *Smax, g)) {
          br.points.push_back(*top);
          br.heldOf.push_back(k);
        }
      }
    }
    br.points.push_back(*next);
    br.heldOf.push_back(k);
    t = tNext;
    if (approach) {
      if (std::fabs(next->u[k]) < kCriticalApproach) {
        critical = true;
        break;
      }
    } else {
      h = std::min<Real>(h * 1.5L, 0.2L);
    }
    if (next->P > kTracePressureCap || next->T > kTraceTemperatureCap) {
      br.end = "open (cap)";
      break;
    }
  }
  if (critical) {
    br.end = "critical";
    // ln T against ln K_k on the last three points of the approach,
    // extrapolated to ln K_k = 0 (the quadratic through them).
    const std::size_t n = br.points.size();
    if (n >= 3) {
      const int kk = br.heldOf[n - 1];
      Real s[3], v[3];
      for (int i = 0; i < 3; ++i) {
        s[i] = br.points[n - 3 + i].u[kk];
        v[i] = br.points[n - 3 + i].u[LnT(m)];
      }
      Real lnTc = 0;
      for (int i = 0; i < 3; ++i) {
        Real l = v[i];
        for (int j = 0; j < 3; ++j)
          if (j != i) l *= (0 - s[j]) / (s[i] - s[j]);
        lnTc += l;
      }
      br.Tcrit = std::exp(lnTc);
    }
  } else if (br.end[0] == '\0') {
    br.end = "step limit";
  }
  if (lowestT > 0) PrependDescent(m, lowestT, br);
  // The top: the highest point; an open end that is the highest is no top.
  std::size_t top = 0;
  for (std::size_t i = 0; i < br.points.size(); ++i)
    if (br.points[i].T > br.points[top].T) top = i;
  br.Tref = std::max(br.points[top].T, br.Tcrit);
  const bool atOpenEnd = !critical && top + 1 == br.points.size();
  br.ok = !atOpenEnd && br.points.size() > 2;
  return br;
}

std::vector<State> Crossings(const Mixture& m, const Branch& br, int index, Real value, bool turns) {
  std::vector<State> found;
  // The branch point with unknown k at S, from the line between a and b.
  auto at = [&](const State& a, const State& b, int k, Real S) {
    const Real f = (S - a.u[k]) / (b.u[k] - a.u[k]);
    std::vector<Real> guess = a.u;
    for (std::size_t j = 0; j < guess.size(); ++j) guess[j] += f * (b.u[j] - a.u[j]);
    return BranchPoint(m, br.beta, k, S, guess);
  };
  auto g = [&](const State& a, const State& b, int k) {
    return [&, k](Real S) -> std::optional<Real> {
      const auto s = at(a, b, k, S);
      if (!s) return std::nullopt;
      return s->u[index] - value;
    };
  };
  // The crossing between S0 and S1 (g of opposite signs), solved with `index` held.
  auto cross = [&](const State& a, const State& b, int k, Real s0, Real g0, Real s1, Real g1) {
    const auto S = Illinois(g(a, b, k), s0, g0, s1, g1, 1e-17L);
    if (Tracing()) std::fprintf(stderr, "crossing k=%d found=%d T=%.9Lg..%.9Lg\n", k, S.has_value(), a.T, b.T);
    if (!S) return;
    const auto near = at(a, b, k, *S);
    if (!near) return;
    NewtonOptions o;
    o.requireRoots = false;
    const auto exact = Solve(Problem{m, {Beta(m), br.beta}, {index, value}}, near->u, o);
    if (exact) {
      found.push_back(*exact);
    } else if (std::fabs(near->u[index] - value) < kCrossingMatch) {
      // Next to the critical point the equations with T or P held are
      // nearly singular (the one-state solution lies next to the two-phase
      // one); the state located with ln K held is then the crossing.
      found.push_back(*near);
    }
  };
  const auto& p = br.points;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const Real ga = p[i - 1].u[index] - value, gb = p[i].u[index] - value;
    const int k = br.heldOf[i];
    if (ga * gb <= 0 && p[i - 1].u[k] != p[i].u[k]) cross(p[i - 1], p[i], k, p[i - 1].u[k], ga, p[i].u[k], gb);
  }
  // A turn toward the value at point i: the branch may cross it twice
  // between points i - 1 and i + 1 where neither step brackets it (next to
  // the top of a branch, two pressures 1e-6 apart). The turn's extreme is
  // searched (golden section) until it lies beyond the value.
  for (std::size_t i = 1; turns && i + 1 < p.size(); ++i) {
    const State &a = p[i - 1], &c = p[i + 1];
    const Real ga = a.u[index] - value, gb = p[i].u[index] - value, gc = c.u[index] - value;
    const int k = br.heldOf[i];
    if (ga * gb <= 0 || gb * gc <= 0 || !(std::fabs(gb) < std::fabs(ga) && std::fabs(gb) < std::fabs(gc)) ||
        br.heldOf[i + 1] != k || !((p[i].u[k] - a.u[k]) * (c.u[k] - p[i].u[k]) > 0))
      continue;
    const Real side = gb > 0 ? 1 : -1;  // g beyond the value has the other sign
    const auto h = g(a, c, k);
    constexpr Real kGolden = 0.6180339887498948482L;
    Real lo = a.u[k], hi = c.u[k];
    std::optional<std::pair<Real, Real>> beyond;
    for (int it = 0; it < 100 && !beyond; ++it) {
      const Real s1 = hi - kGolden * (hi - lo), s2 = lo + kGolden * (hi - lo);
      const auto h1 = h(s1), h2 = h(s2);
      if (!h1 || !h2) break;
      if (*h1 * side <= 0) beyond = std::pair(s1, *h1);
      else if (*h2 * side <= 0) beyond = std::pair(s2, *h2);
      else (*h1 * side < *h2 * side ? hi : lo) = *h1 * side < *h2 * side ? s2 : s1;
    }
    if (!beyond) continue;
    cross(a, c, k, a.u[k], ga, beyond->first, beyond->second);
    cross(a, c, k, beyond->first, beyond->second, c.u[k], gc);
  }
  return found;
}

namespace {

// The solution continued with s1 held and the second condition second(S)
// from S = at to S = target, each step predicted along the tangent du/dS and
// retaken shorter where `good` refuses where it lands (or Newton fails);
// the final state solved with the roots rule.
template <class Second, class Good>
std::optional<State> Continue(const Mixture& m, Held s1, Second second, std::vector<Real> u, Real at, Real target,
                              Good good) {
  NewtonOptions o;
  o.requireRoots = false;
  Real h = (target - at) / 8;
  int guard = 0;
  while (at != target && guard++ < 2000) {
    const Real next = std::fabs(target - at) <= std::fabs(h) ? target : at + h;
    std::vector<Real> guess = u;
    if (const auto t = Tangent(Problem{m, s1, second(at)}, u))
      for (std::size_t j = 0; j < guess.size(); ++j) guess[j] += (*t)[j] * (next - at);
    const auto s = Solve(Problem{m, s1, second(next)}, guess, o);
    if (!s || !good(*s)) {
      h /= 2;
      if (std::fabs(h) < 1e-12L) return std::nullopt;
      continue;
    }
    u = s->u;
    at = next;
    h *= 1.5L;
  }
  if (at != target) return std::nullopt;
  return Solve(Problem{m, s1, second(target)}, u);
}

// Next to a critical point of the flash (the phases a fraction of a
// percent apart) a step's Newton can fall onto the one state, where x = y
// solves the equations at any beta: that is no step along the two-phase
// solution either.
bool Distinct(const State& s) { return std::fabs(s.VY - s.VL) > kDistinctPhases * std::max(s.VL, s.VY); }

}  // namespace

std::optional<State> FlashFrom(const Mixture& m, const State& from, Real lnT, Real lnP) {
  return Continue(
      m, {LnT(m), lnT}, [&](Real S) { return Held{LnP(m), S}; }, from.u, from.u[LnP(m)], lnP, Distinct);
}

std::optional<State> SplitAtVolume(const Mixture& m, const State& from, Real Vb) {
  // The volume balance is relative to Vb: its tangent is du / d ln Vb. A
  // step must also keep beta within [0, 1].
  return Continue(
      m, {LnT(m), from.u[LnT(m)]}, [](Real S) { return VolumeBalance(std::exp(S)); }, from.u,
      std::log(from.beta * from.VY + (1 - from.beta) * from.VL), std::log(Vb),
      [](const State& s) { return Distinct(s) && s.beta >= 0 && s.beta <= 1; });
}

}  // namespace eqtruth
