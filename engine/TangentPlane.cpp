// The tangent-plane stability test (the algorithm in TangentPlane.h): the bulk, one phase on its root, Newton's step,
// one trial carried to its end, and the points kept.
#include "engine/TangentPlane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {

bool TangentPlaneTest::Unstable() const {
  return std::any_of(points.begin(), points.end(), [](const StationaryPoint& p) { return p.distance < -p.rounding; });
}

bool TangentPlaneTest::Stable() const { return evaluable && allSettled && !Unstable(); }

namespace {

using Long = long double;

// The bound on a distance's rounding in units of roundoff of its terms' sizes: each term of ln phi carries up to four
// roundings (the free volume's own, magnified by V / f, is in the term's size), and the sum over w at most one more
// per component, eleven.
constexpr double kRoundingUnits = 16;
constexpr double kRoundoff = std::numeric_limits<double>::epsilon() / 2;

// The bulk: T, P, the components in it and d_i = ln z_i + ln phi_i(z) on its root (0 where absent).
struct Bulk {
  Integer n = 0;
  double T = 0, P = 0, RT = 0, Vz = 0;
  std::vector<std::size_t> present;  // the components with z_i > 0
  std::vector<double> z, lnz, d, size, bi;  // size: the sum of the sizes of d_i's terms
};

// A phase of composition w on one root of its cubic.
struct Phase {
  double a = 0, b = 0, V = 0;
  bool threeRoots = false;                 // its cubic has three real roots
  double middle = 0;                       // the middle one of three, cm3/mol
  std::vector<double> S, lnPhi;            // 2 sum_j w_j a_ij; ln phi_i
};

// w on its smallest (largest false) or largest real root; false where it has none above b or ln phi is not finite.
bool PhaseOn(const Bulk& k, const std::vector<double>& w, bool largest, Phase& ph) {
  // a = sum_i w_i S_i / 2: the double sum once, for both.
  dadn_MixtureInto(k.n, w, ph.S);
  ph.a = 0;
  for (const std::size_t i : k.present) ph.a += w[i] * ph.S[i];
  ph.a /= 2;
  ph.b = bMixture(k.n, w);
  const RootTable roots = Molar_Volume(ph.a, ph.b, k.T, k.P);
  auto real = [&](int c) { return roots[1][c] == 0 ? roots[0][c] : 0.0; };
  ph.threeRoots = real(1) > 0 && real(2) > 0;
  ph.middle = ph.threeRoots ? roots[0][0] : 0;
  ph.V = largest ? High_order(real(0), real(1), real(2)) : Low_order(real(0), real(1), real(2));
  if (!(ph.V > ph.b) || !std::isfinite(ph.V)) return false;
  const double Z = k.P * ph.V / k.RT;
  ph.lnPhi.assign(w.size(), 0.0);
  for (const std::size_t i : k.present) {
    ph.lnPhi[i] = LnFugacityCoefficient(k.bi[i], ph.S[i], ph.b, ph.V, k.RT, Z);
    if (!std::isfinite(ph.lnPhi[i])) return false;
  }
  return true;
}

// The sizes of ln phi's terms: |ln((V - b)/V)| + |ln(P V/(R T))|, the same for every component, and with it the sum
// for component i; b_i / f carries f's rounding (of V's size) magnified by V / f.
double SharedTermSizes(const Bulk& k, const Phase& ph) {
  return std::fabs(std::log((ph.V - ph.b) / ph.V)) + std::fabs(std::log(k.P * ph.V / k.RT));
}
double TermSizes(const Bulk& k, const Phase& ph, std::size_t i, double shared) {
  const double f = ph.V - ph.b;
  return std::fabs(k.bi[i] / f) * (1 + ph.V / f) + std::fabs(ph.S[i] / (k.RT * ph.V)) + shared;
}

bool BulkOn(Integer n, const std::vector<double>& z, double T, double P, bool largest, Bulk& k) {
  const auto count = static_cast<std::size_t>(n + 1);
  k.n = n;
  k.T = T;
  k.P = P;
  k.RT = GasConstant * T;
  k.z.assign(count, 0.0);
  k.lnz.assign(count, 0.0);
  k.d.assign(count, 0.0);
  k.size.assign(count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    if (!(z.at(i) > 0)) continue;
    k.z[i] = z[i];
    k.lnz[i] = std::log(z[i]);
    k.present.push_back(i);
  }
  dbdn_MixtureInto(n, k.bi);
  Phase ph;
  if (k.present.empty() || !PhaseOn(k, k.z, largest, ph)) return false;
  k.Vz = ph.V;
  const double shared = SharedTermSizes(k, ph);
  for (const std::size_t i : k.present) {
    k.d[i] = k.lnz[i] + ph.lnPhi[i];
    k.size[i] = std::fabs(k.lnz[i]) + TermSizes(k, ph, i, shared);
  }
  return true;
}

// A trial at u = ln W: w, ln sum W, its phase, the residual h_i = u_i + ln phi_i(w) - d_i and Michelsen's
// tm*(W) = 1 + sum W_i (h_i - 1), in long double for W beyond a double.
struct Trial {
  bool largest = false;
  std::vector<double> u, w, h;
  double lnSum = 0;
  Long merit = 0;
  Phase phase;
};

bool Evaluate(const Bulk& k, Trial& t) {
  // Normalised by the largest ln W, so W beyond a double still gives w.
  double top = -HUGE_VAL, sum = 0;
  for (const std::size_t i : k.present) top = std::max(top, t.u[i]);
  t.w.assign(k.z.size(), 0.0);
  for (const std::size_t i : k.present) sum += t.w[i] = std::exp(t.u[i] - top);
  for (const std::size_t i : k.present) t.w[i] /= sum;
  t.lnSum = top + std::log(sum);
  if (!std::isfinite(t.lnSum) || !PhaseOn(k, t.w, t.largest, t.phase)) return false;
  t.h.assign(k.z.size(), 0.0);
  double weighed = 0;  // sum w_i (h_i - 1): tm* = 1 + sum W weighed
  for (const std::size_t i : k.present) {
    t.h[i] = t.u[i] + t.phase.lnPhi[i] - k.d[i];
    weighed += t.w[i] * (t.h[i] - 1);
  }
  t.merit = 1 + std::exp(static_cast<Long>(t.lnSum)) * weighed;
  return std::isfinite(t.merit);
}

// A bound on the rounding of the largest h_i: kRoundingUnits units of roundoff of the sizes of its terms (u_i,
// ln phi_i's and d_i's). Next to b at a few K these reach 1e4 and more, and h settles at 1e-10 or above.
double ResidualRounding(const Bulk& k, const Trial& t) {
  const double shared = SharedTermSizes(k, t.phase);
  double largest = 0;
  for (const std::size_t i : k.present)
    largest = std::max(largest, std::fabs(t.u[i]) + TermSizes(k, t.phase, i, shared) + k.size[i]);
  return kRoundingUnits * kRoundoff * largest;
}

double LargestResidual(const Bulk& k, const Trial& t) {
  double largest = 0;
  for (const std::size_t i : k.present) largest = std::max(largest, std::fabs(t.h[i]));
  return largest;
}

// The trial's distance from the bulk: the largest |ln w_i - ln z_i| and |ln(V / Vz)|.
double FromBulk(const Bulk& k, const Trial& t) {
  double far = std::fabs(std::log(t.phase.V / k.Vz));
  for (const std::size_t i : k.present) far = std::max(far, std::fabs(t.u[i] - t.lnSum - k.lnz[i]));
  return far;
}

// Storage of Newton's step, m x m row by row (m the components in the bulk).
struct NewtonStorage {
  std::vector<double> H, M, Q, root, r;
};

// M x = r for M positive definite (Cholesky, M overwritten by its factor); false where M is not.
bool SolvePositiveDefinite(std::vector<double>& M, std::vector<double>& r, std::size_t m) {
  for (std::size_t j = 0; j < m; ++j) {
    double s = M[j * m + j];
    for (std::size_t c = 0; c < j; ++c) s -= M[j * m + c] * M[j * m + c];
    if (!(s > 0)) return false;
    M[j * m + j] = std::sqrt(s);
    for (std::size_t i = j + 1; i < m; ++i) {
      double t = M[i * m + j];
      for (std::size_t c = 0; c < j; ++c) t -= M[i * m + c] * M[j * m + c];
      M[i * m + j] = t / M[j * m + j];
    }
  }
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t c = 0; c < i; ++c) r[i] -= M[i * m + c] * r[c];
    r[i] /= M[i * m + i];
  }
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t c = i + 1; c < m; ++c) r[i] -= M[c * m + i] * r[c];
    r[i] /= M[i * m + i];
  }
  return true;
}

// H_ij = d ln phi_i / d n_j at T, P and one mole of w, f = V - b:
//   1 + (b_i + b_j)/f + b_i b_j/f^2 - 2 a_ij/(RT V) - Q_i Q_j/(RT D),
// Q_i = dP/dn_i at fixed volume = RT/f + RT b_i/f^2 - S_i/V^2 and D = -dP/dV = RT/f^2 - 2a/V^3 (Q_i / D the partial
// molar volume: the volume follows the moles at fixed P). False where D is not above 0 (a double root).
bool FillMatrix(const Bulk& k, const Phase& ph, NewtonStorage& s) {
  const std::size_t m = k.present.size();
  const double V = ph.V, f = V - ph.b, RT = k.RT, D = RT / (f * f) - 2 * ph.a / (V * V * V);
  if (!(D > 0) || !std::isfinite(D)) return false;
  s.Q.resize(m);
  s.H.resize(m * m);
  for (std::size_t p = 0; p < m; ++p) {
    const std::size_t i = k.present[p];
    s.Q[p] = RT / f + RT * k.bi[i] / (f * f) - ph.S[i] / (V * V);
  }
  const double byF = 1 / f, byRTV = 2 / (RT * V), byRTD = 1 / (RT * D);
  for (std::size_t p = 0; p < m; ++p) {
    const std::size_t i = k.present[p];
    const double bf = k.bi[i] * byF;
    const FixedArray<double, 11>& ai = a_waals.at(i);
    for (std::size_t q = 0; q < m; ++q) {
      const std::size_t j = k.present[q];
      const double bj = k.bi[j] * byF;
      s.H[p * m + q] = (1 + bf) * (1 + bj) - ai.at(j) * byRTV - s.Q[p] * s.Q[q] * byRTD;
    }
  }
  return true;
}

// Newton's step on h(u) = 0, J du = -h with J = I + H diag(w), from the symmetric M = I + diag(sqrt w) H diag(sqrt w)
// (Michelsen's matrix in alpha_i = 2 sqrt(W_i)): M q = -sqrt(w) h, du = -h - H (sqrt(w) q), with no division by a w
// that may underflow. Shifted, M + shift I gives du = (-h - H (sqrt(w) q)) / (1 + shift), between Newton's step and
// substitution's -h / (1 + shift), downhill wherever M + shift I is positive definite. False where it is not (toward a
// saddle or beyond a spinodal of the trial phase). Not capped: a trace's own equation may move its ln W by hundreds in
// one step (substitution's own move), and a step too long for the quadratic model is halved by its caller.
bool NewtonStep(const Bulk& k, const Trial& t, double shift, NewtonStorage& s, std::vector<double>& du) {
  const std::size_t m = k.present.size();
  s.root.resize(m);
  s.r.resize(m);
  s.M.resize(m * m);
  for (std::size_t p = 0; p < m; ++p) {
    s.root[p] = std::sqrt(t.w[k.present[p]]);
    s.r[p] = -s.root[p] * t.h[k.present[p]];
  }
  for (std::size_t p = 0; p < m; ++p)
    for (std::size_t q = 0; q < m; ++q)
      s.M[p * m + q] = (p == q ? 1 + shift : 0) + s.root[p] * s.root[q] * s.H[p * m + q];
  if (!SolvePositiveDefinite(s.M, s.r, m)) return false;
  du.assign(k.z.size(), 0.0);
  bool finite = true;
  for (std::size_t p = 0; p < m; ++p) {
    const std::size_t i = k.present[p];
    double v = -t.h[i];
    for (std::size_t q = 0; q < m; ++q) v -= s.H[p * m + q] * s.root[q] * s.r[q];
    du[i] = v / (1 + shift);
    finite = finite && std::isfinite(du[i]);
  }
  return finite;
}

struct TrialRun {
  Trial t;
  bool evaluated = false, settled = false, trivial = false;
  bool leftBranch = false;     // crossed between the branches of its cubic kBranchCrossings times
  bool sawThreeRoots = false;  // some evaluation of the trial met a cubic with three real roots
  int steps = 0, crossings = 0;
};

struct Storage {
  Trial next, spare;
  NewtonStorage newton;
  std::vector<double> du;
  bool sawThreeRoots = false;  // some evaluation of the trial met a cubic with three real roots
};

// Evaluate, noting a cubic with three real roots: where a trial on the smallest root never met one, not even in a
// step it did not take, its run on the largest root would be the same to the bit.
bool EvaluateIn(const Bulk& k, Trial& t, Storage& s) {
  const bool evaluated = Evaluate(k, t);
  s.sawThreeRoots = s.sawThreeRoots || t.phase.threeRoots;
  return evaluated;
}

// A shifted step taken whole, in s.next, doubled up to kTrialExpansions times while that keeps lowering tm*.
void Expand(const Bulk& k, const Trial& t, Storage& s) {
  double scale = 2;
  for (int e = 0; e < kTrialExpansions; ++e, scale *= 2) {
    s.spare.largest = t.largest;
    s.spare.u = t.u;
    for (const std::size_t i : k.present) s.spare.u[i] = t.u[i] + scale * s.du[i];
    if (!EvaluateIn(k, s.spare, s) || !(s.spare.merit < s.next.merit)) return;
    std::swap(s.next, s.spare);
  }
}

// Newton's step from t into s.next: the matrix shifted by the first of kTrialShifts that makes it positive definite,
// its step halved up to kTrialHalvings times until it lowers tm* or halves the largest residual (a shifted one taken
// whole, expanded). False where none does.
bool NewtonInto(const Bulk& k, const Trial& t, Storage& s) {
  if (!FillMatrix(k, t.phase, s.newton)) return false;
  for (const double shift : kTrialShifts) {
    if (!NewtonStep(k, t, shift, s.newton, s.du)) continue;
    double scale = 1;
    for (int half = 0; half <= kTrialHalvings; ++half, scale /= 2) {
      for (const std::size_t i : k.present) s.next.u[i] = t.u[i] + scale * s.du[i];
      if (!EvaluateIn(k, s.next, s) ||
          !(s.next.merit < t.merit || LargestResidual(k, s.next) < LargestResidual(k, t) / 2))
        continue;
      if (half == 0 && shift > 0) Expand(k, t, s);
      return true;
    }
    return false;
  }
  return false;
}

// One step from t into s.next: Newton's (after kTrialSubstitutionSteps), else substitution. False where neither can
// be evaluated.
bool Step(const Bulk& k, const Trial& t, bool newton, Storage& s) {
  s.next.largest = t.largest;
  s.next.u = t.u;
  if (newton && NewtonInto(k, t, s)) return true;
  for (const std::size_t i : k.present) s.next.u[i] = t.u[i] - t.h[i];
  return EvaluateIn(k, s.next, s);
}

// The root followed jumped to the other branch of the loop: where the number of real roots changed, the two volumes
// lie either side of the middle root of the step that had three.
bool CrossedBranch(const Phase& before, const Phase& after) {
  if (before.threeRoots == after.threeRoots) return false;
  const double middle = before.threeRoots ? before.middle : after.middle;
  return (before.V < middle) != (after.V < middle);
}

void RunSteps(const Bulk& k, TrialRun& run, Storage& s) {
  Trial& t = run.t;
  if (!EvaluateIn(k, t, s)) return;
  run.evaluated = true;
  for (int step = 0; step < kTrialSteps; ++step) {
    ++run.steps;
    if (!Step(k, t, step >= kTrialSubstitutionSteps, s)) return;
    double change = 0;
    for (const std::size_t i : k.present) change = std::max(change, std::fabs(s.next.u[i] - t.u[i]));
    std::swap(t, s.next);
    Yield();
    if (FromBulk(k, t) < kTrivialPoint) {
      run.trivial = true;
      return;
    }
    if (change < kTrialSettled || change < ResidualRounding(k, t)) {
      run.settled = true;
      return;
    }
    if (CrossedBranch(s.next.phase, t.phase) && ++run.crossings == kBranchCrossings) {
      run.leftBranch = true;
      return;
    }
  }
}

void RunTrial(const Bulk& k, TrialRun& run, Storage& s) {
  s.sawThreeRoots = false;
  RunSteps(k, run, s);
  run.sawThreeRoots = s.sawThreeRoots;
}

StationaryPoint PointOf(const Bulk& k, const TrialRun& run, TrialKind from, Integer gas) {
  const Trial& t = run.t;
  StationaryPoint p;
  p.w = t.w;
  p.lnw.assign(k.z.size(), -HUGE_VAL);
  p.V = t.phase.V;
  p.onlyRoot = !t.phase.threeRoots;
  p.largest = t.largest || p.onlyRoot;
  p.lnSumW = t.lnSum;
  p.tm = -std::expm1(t.lnSum);
  if (!std::isfinite(p.tm)) p.tm = std::numeric_limits<double>::lowest();
  double distance = 0, size = 0;
  const double shared = SharedTermSizes(k, t.phase);
  for (const std::size_t i : k.present) {
    p.lnw[i] = t.u[i] - t.lnSum;
    distance += t.w[i] * (p.lnw[i] + t.phase.lnPhi[i] - k.d[i]);
    size += t.w[i] * (std::fabs(t.u[i]) + std::fabs(t.lnSum) + TermSizes(k, t.phase, i, shared) + k.size[i]);
  }
  p.distance = distance;
  p.rounding = kRoundingUnits * kRoundoff * size;
  p.settled = run.settled;
  p.from = from;
  p.gas = gas;
  return p;
}

bool SamePoint(const Bulk& k, const StationaryPoint& a, const StationaryPoint& b) {
  if (!(std::fabs(std::log(a.V / b.V)) < kSamePoint)) return false;
  return std::all_of(k.present.begin(), k.present.end(),
                     [&](std::size_t i) { return std::fabs(a.lnw[i] - b.lnw[i]) < kSamePoint; });
}

// A point joins the list unless it is one already there (a settled one replaces an unsettled twin).
void Keep(const Bulk& k, std::vector<StationaryPoint>& points, StationaryPoint p) {
  for (StationaryPoint& q : points) {
    if (!SamePoint(k, q, p)) continue;
    if (p.settled && !q.settled) q = std::move(p);
    return;
  }
  points.push_back(std::move(p));
}

// Runs the trial from u on the smallest root, then on the largest where its cubic had three real roots on the way.
void RunBothRoots(const Bulk& k, const std::vector<double>& u, TrialKind from, Integer gas, Storage& s,
                  TangentPlaneTest& out) {
  for (const bool largest : {false, true}) {
    TrialRun run;
    run.t.largest = largest;
    run.t.u = u;
    RunTrial(k, run, s);
    out.steps += run.steps;
    if (!run.trivial && !run.settled && !run.leftBranch) out.allSettled = false;
    if (run.evaluated && !run.trivial && !run.leftBranch) Keep(k, out.points, PointOf(k, run, from, gas));
    if (!run.sawThreeRoots) return;
  }
}

}  // namespace

TangentPlaneTest TestTangentPlane(Integer n, const std::vector<double>& z, double T, double P, bool bulkLargest) {
  TangentPlaneTest out;
  if (n < 0 || !(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P)) return out;
  Bulk k;
  if (!BulkOn(n, z, T, P, bulkLargest, k)) return out;
  out.evaluable = true;
  out.Vz = k.Vz;
  out.allSettled = true;
  Storage s;
  const std::vector<double> lnK = LnWilsonDistribution(n, T, P);
  std::vector<double> u(k.z.size(), 0.0);
  // Wilson's K to the power s on either side of the bulk.
  auto spread = [&](double power, TrialKind from) {
    for (const std::size_t i : k.present) u[i] = k.lnz[i] + power * lnK[i];
    RunBothRoots(k, u, from, -1, s, out);
  };
  spread(1, TrialKind::WilsonVapour);
  spread(-1, TrialKind::WilsonLiquid);
  spread(kTrialNearBulkSpread, TrialKind::NearBulk);
  spread(-kTrialNearBulkSpread, TrialKind::NearBulk);
  for (const std::size_t g : k.present) {
    for (const std::size_t i : k.present) u[i] = i == g ? 0.0 : std::log(kPureTrace);
    RunBothRoots(k, u, TrialKind::PureGas, static_cast<Integer>(g), s, out);
  }
  std::stable_sort(out.points.begin(), out.points.end(),
                   [](const StationaryPoint& a, const StationaryPoint& b) { return a.tm < b.tm; });
  return out;
}

}  // namespace Globals
