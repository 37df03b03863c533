// The equilibrium iteration: a secant on the sought pressure or temperature,
// combined with successive substitution of the phase compositions through
// K_i = phiX_i / phiY_i. Each pass evaluates both phases with the
// compositions of the pass before, so the secant's residual and the
// compositions converge together.
//
// A run can look converged without being an equilibrium: both phases on the
// same single root of the cubic (then K = 1 and the residual vanishes at any
// pressure), fugacities beyond what a double holds, a split that rounds a
// divisor to 0 and keeps the bulk fraction, a pass whose arithmetic breaks
// down. So the iteration's own numbers never decide: a converged run is
// evaluated afresh from its T, P and compositions (CheckEquilibrium) and
// judged on that.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/Equilibrium.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

std::size_t Count(Integer n) { return n >= 0 ? static_cast<std::size_t>(n) + 1 : 0; }

// The real part of root column c, or 0 for a complex root.
double RealRoot(const RootTable& roots, int c) { return roots[1][c] == 0 ? roots[0][c] : 0.0; }

// Entries 0 .. n of v (std::out_of_range when v is shorter).
std::vector<double> Head(const std::vector<double>& v, Integer n) {
  std::vector<double> head(Count(n));
  for (std::size_t i = 0; i < head.size(); ++i) head[i] = v.at(i);
  return head;
}

bool Finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// f_i = (phi_i x_i) P, into f (its storage reused).
void FugacitiesInto(Integer n, const std::vector<double>& phi, const std::vector<double>& x, double P,
                    std::vector<double>& f) {
  f.assign(Count(n), 0.0);
  for (std::size_t i = 0; i < f.size(); ++i) {
    f[i] = (phi.at(i) * x.at(i)) * P;
    Yield();
  }
}

std::vector<double> Fugacities(Integer n, const std::vector<double>& phi, const std::vector<double>& x, double P) {
  std::vector<double> f;
  FugacitiesInto(n, phi, x, P, f);
  return f;
}

// Relative difference below which two molar volumes are one root.
constexpr double kSameRoot = 1e-6;

// The natural logarithms of the smallest and largest normal doubles.
const double kLnSmallest = std::log(std::numeric_limits<double>::min());
const double kLnLargest = std::log(std::numeric_limits<double>::max());

// Fugacity_Coefficients reports no coefficient beyond exp(+-227): it gives
// 1 there. For the equilibrium that 1 is false. In a fluid at a few kelvin a
// liquid component's coefficient lies hundreds of e-folds below its
// vapour's; with both reported as 1 its K is 1, the phases cannot separate
// and the run goes nowhere however close its start. Whether a coefficient
// reported as 1 was cut off is told by its logarithm, taken afresh by the
// formula Fugacity_Coefficients uses (LnFugacityCoefficient; a coefficient
// that truly is 1 was not).
// With `restore`, exp(ln phi_i) replaces the 1 wherever it is a normal
// double (beyond that no fugacity of the component can be shown anyway).
// Every coefficient within the cut-off is untouched.
bool CutCoefficients(Integer n, double b, const std::vector<double>& dadn, const std::vector<double>& dbdn, double T,
                     double P, double V, std::vector<double>& phi, bool restore) {
  if (!(P != 0 && T > 0 && V > b)) return false;
  const double RT = GasConstant * T;
  const double z = P * V / RT;
  bool cut = false;
  for (std::size_t i = 0; i < Count(n); ++i) {
    if (phi.at(i) != 1.0) continue;
    const double lnPhi = LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, V, RT, z);
    if (!(std::fabs(lnPhi) >= kLnPhiLimit)) continue;
    cut = true;
    if (restore && lnPhi > kLnSmallest && lnPhi < kLnLargest) phi[i] = std::exp(lnPhi);
  }
  return cut;
}

}  // namespace

void SecantStep(SecantState& s) {
  if (s.f != s.fPrevious && !std::isnan(s.f) && !std::isnan(s.fPrevious)) {
    s.step = SecantStep(SecantPoint{s.previous, s.fPrevious}, SecantPoint{s.current, s.f});
  } else {
    s.step = 2 * s.step;
  }
  s.previous = s.current;
  s.fPrevious = s.f;
  double next = s.current + s.step;
  if (next <= 0) next = (next - s.step) / 2;  // half the current value
  s.current = next;
}

SecantOutcome Outcome(EquilibriumStop stop) {
  switch (stop) {
    case EquilibriumStop::Converged:
      return SecantOutcome::Converged;
    case EquilibriumStop::Diverged:
      return SecantOutcome::Diverged;
    case EquilibriumStop::CapExhausted:
      return SecantOutcome::Exhausted;
    default:
      return SecantOutcome::Failed;
  }
}

EquilibriumStop EquilibriumStopRule(double step, double f, double compositionChange) {
  if (Diverges(step, kEquilibriumDivergence)) return EquilibriumStop::Diverged;
  const bool still = compositionChange < kCompositionTolerance;
  if ((std::fabs(step) < kEquilibriumTolerance || f == 0) && still && std::fabs(f) < kResidualTolerance)
    return EquilibriumStop::Converged;
  // A step of exactly 0 leaves previous = current, and every later secant
  // step is 0 as well: with the compositions at rest too, nothing can change.
  if (step == 0 && still) return EquilibriumStop::Stalled;
  return EquilibriumStop::Running;
}

RootSides SidesOf(const RootTable& roots, double b) {
  const bool real = roots[1][0] == 0 && roots[1][1] == 0 && roots[1][2] == 0;
  if (real) {
    const bool none = roots[0][0] == 0 && roots[0][1] == 0 && roots[0][2] == 0;
    return {!none, !none};
  }
  // One real root, in column 0.
  const double r = roots[0][0];
  return {r < 3 * b, r > 3 * b, true};
}

bool HasTwoPhaseState(const PhaseEvaluation& e) {
  return e.liquidSide && e.vapourSide && PhasesDistinct(e.VX, e.VY);
}

bool SingleRootsApart(Integer n, const PhaseEvaluation& e, const std::vector<double>& x, const std::vector<double>& y) {
  return e.singleRootX && e.singleRootY && PhasesDistinct(e.VX, e.VY) && !NearlyOneState(n, e.VX, e.VY, x, y);
}

PhaseEvaluation EvaluatePhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T,
                               double P, Coefficients coefficients) {
  PhaseEvaluation e;
  std::vector<double> dbdn, dadn;
  EvaluatePhasesInto(n, x, y, T, P, e, dbdn, dadn, coefficients);
  return e;
}

void EvaluatePhasesInto(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P,
                        PhaseEvaluation& e, std::vector<double>& dbdn, std::vector<double>& dadn,
                        Coefficients coefficients) {
  const bool restore = coefficients == Coefficients::BeyondCutOff;
  dbdn_MixtureInto(n, dbdn);

  const double bX = bMixture(n, x);
  const RootTable rootsX = Molar_Volume(aMixture(n, x), bX, T, P);
  e.VX = Low_order(RealRoot(rootsX, 0), RealRoot(rootsX, 1), RealRoot(rootsX, 2));
  const RootSides sidesX = SidesOf(rootsX, bX);
  e.liquidSide = sidesX.liquid;
  e.singleRootX = sidesX.single;
  dadn_MixtureInto(n, x, dadn);
  Fugacity_CoefficientsInto(n, bX, dadn, dbdn, T, P, e.VX, e.phiX);
  e.cutOff = CutCoefficients(n, bX, dadn, dbdn, T, P, e.VX, e.phiX, restore);

  const double bY = bMixture(n, y);
  const RootTable rootsY = Molar_Volume(aMixture(n, y), bY, T, P);
  e.VY = High_order(RealRoot(rootsY, 0), RealRoot(rootsY, 1), RealRoot(rootsY, 2));
  const RootSides sidesY = SidesOf(rootsY, bY);
  e.vapourSide = sidesY.vapour;
  e.singleRootY = sidesY.single;
  dadn_MixtureInto(n, y, dadn);
  Fugacity_CoefficientsInto(n, bY, dadn, dbdn, T, P, e.VY, e.phiY);
  if (CutCoefficients(n, bY, dadn, dbdn, T, P, e.VY, e.phiY, restore)) e.cutOff = true;
}

std::vector<double> UpdateDistribution(Integer n, const std::vector<double>& phiX, const std::vector<double>& phiY) {
  std::vector<double> K;
  UpdateDistributionInto(n, phiX, phiY, K);
  return K;
}

void UpdateDistributionInto(Integer n, const std::vector<double>& phiX, const std::vector<double>& phiY,
                            std::vector<double>& K) {
  K.assign(Count(n), 1.0);
  for (std::size_t i = 0; i < K.size(); ++i) {
    if (phiY.at(i) > 0) K[i] = phiX.at(i) / phiY.at(i);
    Yield();
  }
}

PhaseSplit Redistribute(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta) {
  PhaseSplit s;
  RedistributeInto(n, z, K, beta, s);
  return s;
}

void RedistributeInto(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta,
                      PhaseSplit& s) {
  s.x.assign(Count(n), 0.0);
  s.y.assign(Count(n), 0.0);
  s.Sx = 0;
  s.Sy = 0;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    const double zi = z.at(i);
    if (zi > 0) {
      const double Ki = K.at(i);
      const double d = (Ki - 1) * beta + 1;
      s.x[i] = d > 0 ? zi / d : zi;
      s.y[i] = s.x[i] * Ki;
    }
    s.Sx = s.Sx + s.x[i];
    s.Sy = s.Sy + s.y[i];
    Yield();
  }
}

bool NormaliseCompositionsInto(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y) {
  // Sized first on every path, so that a caller may read them (as numbers
  // of no pass) whatever the result.
  x.resize(split.x.size());
  y.resize(split.y.size());
  // A sum of 0 (no bulk at all) or one that is not finite cannot be divided
  // by.
  if (!(split.Sx > 0) || !(split.Sy > 0) || !std::isfinite(split.Sx) || !std::isfinite(split.Sy)) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = split.x[i] / split.Sx;
    Yield();
  }
  for (std::size_t i = 0; i < y.size(); ++i) {
    y[i] = split.y[i] / split.Sy;
    Yield();
  }
  return Finite(x) && Finite(y);
}

bool NormaliseCompositions(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y) {
  // Where the split cannot be normalised, the compositions stay as they were.
  std::vector<double> nx, ny;
  if (!NormaliseCompositionsInto(split, nx, ny)) return false;
  x = std::move(nx);
  y = std::move(ny);
  return true;
}

LeverSplit LeverRule(double Vb, double VmX, double VmY, double betaPrevious, double F) {
  if (VmX == VmY) return {0.5, F};
  // Vb and VmY are divisors below; a phase without a root (volume 0) or a
  // bulk without a volume gives no lever: the split stays as it was.
  if (Vb == 0 || VmY == 0) return {betaPrevious, F, false};
  const double lever = VmY * (Vb - VmX) / (Vb * (VmY - VmX));
  double beta = lever * Vb / VmY;
  if (!std::isfinite(lever) || !std::isfinite(beta)) return {betaPrevious, F, false};
  if (beta > 1) beta = (1 + betaPrevious) / 2;
  if (beta < 0) beta = betaPrevious / 2;
  return {beta, lever, true};
}

bool PhasesDistinct(double VX, double VY) {
  return VX > 0 && VY > 0 && std::fabs(VX - VY) > kSameRoot * std::max(VX, VY);
}

bool TrivialSolutionTest(Integer n, double VX, double VY) { return n > 0 && !PhasesDistinct(VX, VY); }

namespace {

// Whether the coefficients of a component present in both phases, of
// logarithms lx and ly, and its fugacities x phiX P and y phiY P are
// normal doubles, with an e-fold of room for their rounding: only then do
// the coefficients the run holds and the fugacities shown carry their
// digits. Beyond the coefficients' cut-off at exp(+-227) that is not
// otherwise known.
bool ShownFugacities(double x, double y, double lx, double ly, double P) {
  const double lo = kLnSmallest + 1, hi = kLnLargest - 1;
  auto normal = [&](double v) { return v > lo && v < hi; };
  if (!normal(lx) || !normal(ly)) return false;
  if (!(x > 0) || !(y > 0)) return true;  // no fugacity to show: the gap fails
  return normal(std::log(x) + lx + std::log(P)) && normal(std::log(y) + ly + std::log(P));
}

}  // namespace

bool EquilibriumCheck::Passed() const {
  return evaluable && computable && fugacityGap <= kFugacityGapTolerance && sumGap <= kSumGapTolerance &&
         massGap <= kMassGapTolerance;
}

EquilibriumCheck CheckEquilibrium(Integer n, const std::vector<double>& z, double T, double P,
                                  const std::vector<double>& x, const std::vector<double>& y, double beta,
                                  double Vb) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EquilibriumCheck c;
  c.fugacityGap = c.sumGap = c.massGap = c.volumeGap = inf;
  if (!(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P)) return c;
  const double RT = GasConstant * T;
  const std::vector<double> dbdn = dbdn_Mixture(n);

  // One phase on the root its role asks for, with its ln phi as they are.
  struct Fresh {
    bool ok = false;
    double V = 0;
    std::vector<double> lnPhi;
  };
  auto evaluate = [&](const std::vector<double>& w, bool largest) {
    Fresh f;
    const double a = aMixture(n, w), b = bMixture(n, w);
    const RootTable roots = Molar_Volume(a, b, T, P);
    const double r0 = RealRoot(roots, 0), r1 = RealRoot(roots, 1), r2 = RealRoot(roots, 2);
    f.V = largest ? High_order(r0, r1, r2) : Low_order(r0, r1, r2);
    if (!std::isfinite(f.V) || !(f.V > b) || !std::isfinite(a) || !std::isfinite(b)) return f;
    const std::vector<double> dadn = dadn_Mixture(n, w);
    f.lnPhi.assign(Count(n), 0.0);
    for (std::size_t i = 0; i < f.lnPhi.size(); ++i)
      f.lnPhi[i] = LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, f.V, RT, P * f.V / RT);
    f.ok = true;
    return f;
  };
  const Fresh X = evaluate(x, false), Y = evaluate(y, true);
  c.VX = X.V;
  c.VY = Y.V;
  c.evaluable = X.ok && Y.ok;
  if (!c.evaluable) return c;

  double sx = 0, sy = 0, fugacityGap = 0, massGap = 0;
  bool computable = true;
  for (std::size_t i = 0; i < Count(n); ++i) {
    sx += x.at(i);
    sy += y.at(i);
    const double zi = z.at(i);
    if (!(zi > 0)) continue;
    const double lx = X.lnPhi[i], ly = Y.lnPhi[i];
    if (!ShownFugacities(x[i], y[i], lx, ly, P)) computable = false;
    const double gap = x[i] > 0 && y[i] > 0 ? std::fabs((std::log(x[i]) + lx) - (std::log(y[i]) + ly)) : inf;
    fugacityGap = std::max(fugacityGap, std::isnan(gap) ? inf : gap);
    const double mass = std::fabs((1 - beta) * x[i] + beta * y[i] - zi) / zi;
    massGap = std::max(massGap, std::isnan(mass) ? inf : mass);
  }
  c.computable = computable;
  c.fugacityGap = fugacityGap;
  c.massGap = massGap;
  c.sumGap = std::max(std::fabs(sx - 1), std::fabs(sy - 1));
  if (std::isnan(c.sumGap)) c.sumGap = inf;
  if (Vb > 0) {
    const double volume = std::fabs((1 - beta) * X.V + beta * Y.V - Vb) / Vb;
    c.volumeGap = std::isnan(volume) ? inf : volume;
  } else {
    c.volumeGap = 0;
  }
  c.nearlyOneState = NearlyOneState(n, X.V, Y.V, x, y);
  return c;
}

EquilibriumVerdict JudgeEquilibrium(EquilibriumStop stop, Integer passes, Integer n, const EquilibriumCheck& check,
                                    const LeverSplit* lever) {
  if (stop == EquilibriumStop::NotStarted) return EquilibriumVerdict::InputError;
  // A run whose every way on fell onto one root has ended on one state,
  // unless Newton's method found two phases from where it stood.
  if (stop == EquilibriumStop::Collapsed && !check.polished)
    return n > 0 ? EquilibriumVerdict::TrivialSolution : EquilibriumVerdict::NoSolution;
  // Any other run that did not converge shows a solution only where Newton's
  // method finished it.
  if (stop != EquilibriumStop::Converged && !check.polished) return EquilibriumVerdict::NoSolution;
  // A phase without a root at the T and P reached, or with coefficients or
  // fugacities beyond what a double holds, is no phase that can be shown.
  if (!check.evaluable || !check.computable) return EquilibriumVerdict::NoSolution;
  // Both phases on one root are one state: K = 1 and the residual vanishes
  // wherever the cubic has a single real root, so the convergence proves
  // nothing. Their compositions are not asked: phases on two roots may be
  // as alike as a nearly pure fluid's (a trace is within 1e-5 in both) and
  // still coexist, which the check below decides.
  if (TrivialSolutionTest(n, check.VX, check.VY)) return EquilibriumVerdict::TrivialSolution;
  // A pure fluid on one root has no saturation there.
  if (!PhasesDistinct(check.VX, check.VY)) return EquilibriumVerdict::NoSolution;
  // A run that stopped in its first pass has not iterated at all.
  if (passes < 1) return EquilibriumVerdict::NoSolution;
  if (!check.Passed()) return EquilibriumVerdict::NoSolution;
  // Newton's method from the point reached did not keep two phases apart:
  // where they are nearly one state the run crept toward it. A pure fluid
  // never gets that verdict: it has no solution there.
  if (!check.twoPhases)
    return n > 0 && check.nearlyOneState ? EquilibriumVerdict::TrivialSolution : EquilibriumVerdict::NoSolution;
  // Two phases, but not known to the digits shown.
  if (!check.located) return EquilibriumVerdict::NoSolution;
  if (lever != nullptr) {
    // Vb outside (VmX, VmY]: the bulk is not inside the two-phase field at
    // the pressure found; a lever that could not be evaluated says nothing.
    if (!lever->finite || !(lever->F > 0) || lever->F > 1) return EquilibriumVerdict::FractionOutOfRange;
    if (!(check.volumeGap <= kVolumeGapTolerance)) return EquilibriumVerdict::NoSolution;
  }
  return EquilibriumVerdict::Solution;
}

namespace {

// The outward points, as fractions of the estimate, at which a run looks for
// two phases when neither the seeds' step nor the estimate itself has them:
// alternately below and above, each pair twice as far as the one before,
// from kSearchFirst to kSearchLast (below only while above 0).
std::vector<double> SearchOffsets() {
  std::vector<double> offsets{0.0};
  for (double d = kSearchFirst; d <= kSearchLast; d *= 2) {
    if (d < 1) offsets.push_back(-d);
    offsets.push_back(d);
  }
  return offsets;
}

// The point the next pass evaluates, from the secant state of the last kept
// pass (or the seeds) when the run has come back to it `retakes` times: the
// secant's step, shortened by 2^-retakes; after kSeedRetakes retakes the
// kept point itself (the estimate, at the seeds) with the compositions the
// run holds now, and then the outward points around it. nullopt when no
// point is left to try.
struct Trial {
  SecantState s;
  bool probe = false;  // a search point, not a secant step: no stop rule
};
std::optional<Trial> NextTrial(const SecantState& kept, int retakes) {
  if (retakes <= kSeedRetakes) {
    Trial t{kept};
    SecantStep(t.s);
    if (retakes > 0) {
      t.s.step = std::ldexp(t.s.step, -retakes);
      const double next = t.s.previous + t.s.step;
      t.s.current = next > 0 ? next : t.s.previous / 2;
    }
    return t;
  }
  static const std::vector<double> offsets = SearchOffsets();
  const auto q = static_cast<std::size_t>(retakes - kSeedRetakes - 1);
  if (q >= offsets.size()) return std::nullopt;
  // The kept point itself keeps its secant partner (the step to it); an
  // outward point takes the kept point as its partner.
  Trial t{kept, true};
  if (offsets[q] != 0) {
    t.s.previous = kept.current;
    t.s.fPrevious = kept.f;
    t.s.current = kept.current * (1 + offsets[q]);
    t.s.step = t.s.current - t.s.previous;
  }
  return t;
}

// Where the outward points all miss: next to a critical point the range of
// pressures (temperatures) at which both cubics offer their own side is a
// sliver, far narrower than the outward points' first step, with the phases
// falling onto the vapour side of the loop below it (above it, for a
// temperature) and onto the liquid side beyond. A point of each kind
// brackets it: each bisection keeps the half whose ends are still of the two
// kinds, until a point has two phases.
// Bisections of the bracket before the run stops: 60 halve any bracket
// below the spacing of doubles near its ends.
constexpr int kBracketBisections = 60;
struct SideBracket {
  // The points nearest the kept point at which Phase X had no root on the
  // liquid side (too vapour-like) and at which Phase Y had none on the
  // vapour side (too liquid-like); 0 while none.
  double vapourLike = 0;
  double liquidLike = 0;
  int bisections = 0;
  void Note(double at, const PhaseEvaluation& e, double centre) {
    if (!(e.VX > 0) || !(e.VY > 0)) return;
    auto nearer = [&](double& end) {
      if (end == 0 || std::fabs(at - centre) < std::fabs(end - centre)) end = at;
    };
    if (!e.liquidSide && e.vapourSide) nearer(vapourLike);
    else if (e.liquidSide && !e.vapourSide) nearer(liquidLike);
  }
  // Narrowed by a point that missed again: it replaces the end of its kind.
  // A point of neither kind (no root, or both sides on one root) leaves no
  // half to keep: the bisection ends.
  void Narrow(double at, const PhaseEvaluation& e) {
    ++bisections;
    if (!(e.VX > 0) || !(e.VY > 0)) bisections = kBracketBisections;
    else if (!e.liquidSide && e.vapourSide) vapourLike = at;
    else if (e.liquidSide && !e.vapourSide) liquidLike = at;
    else bisections = kBracketBisections;
  }
  bool Closed() const { return vapourLike > 0 && liquidLike > 0; }
};

// The midpoint of the bracket as the next point, with the kept point as its
// secant partner (as the outward points have it); nullopt when the bracket
// is open, spent, or no longer has a double between its ends.
std::optional<Trial> BracketTrial(const SecantState& kept, const SideBracket& b) {
  if (!b.Closed() || b.bisections >= kBracketBisections) return std::nullopt;
  const double mid = b.vapourLike + (b.liquidLike - b.vapourLike) / 2;
  if (mid == b.vapourLike || mid == b.liquidLike) return std::nullopt;
  Trial t{kept, true};
  t.s.previous = kept.current;
  t.s.fPrevious = kept.f;
  t.s.current = mid;
  t.s.step = mid - kept.current;
  return t;
}

// Newton's method from the run's last point (SolveTwoPhases), with the split
// fraction free for a split. Where it settles on two distinct phases, each on
// its own root, r takes its solution and everything shown with it (the
// coefficients, K, fugacities, densities, the split fraction and F), and the
// check is that of the point r now shows; elsewhere r stays as the run left
// it, and its check says Newton did not keep two phases apart.
// Phases Newton's method settled on are two only when their volumes differ
// by kSeparatePhases of the larger: toward the one state its steps shrink by
// about half each, which its settling rule cannot tell from the rounding
// level once they are below 1e-8, and it stops there with phases 1e-6 apart.
bool SeparatePhases(double VX, double VY) {
  return VX > 0 && VY > 0 && std::fabs(VX - VY) >= kSeparatePhases * std::max(VX, VY);
}

// Newton's solution from T, P, x, y (their fresh roots as the volumes), when
// it settles onto two separate phases each on its own root.
std::optional<TwoPhaseSolution> TwoPhasesFrom(Integer n, const std::vector<double>& z, Sought sought, double T,
                                              double P, const std::vector<double>& x, const std::vector<double>& y,
                                              double beta, double Vb) {
  const PhaseEvaluation e = EvaluatePhases(n, x, y, T, P);
  // Phases on one root are one state: Newton's Jacobian is singular there.
  if (!PhasesDistinct(e.VX, e.VY)) return std::nullopt;
  const TwoPhaseSolution sol = SolveTwoPhases(n, z, sought, T, P, x, y, e.VX, e.VY, beta, Vb);
  if (!sol.settled || !SeparatePhases(sol.VX, sol.VY) || !OnItsOwnRoot(n, sol.x, sol.T, sol.P, sol.VX, false) ||
      !OnItsOwnRoot(n, sol.y, sol.T, sol.P, sol.VY, true))
    return std::nullopt;
  return sol;
}

// w_i = z_i (v_i / z_i)^s, normalised: the phase's departure from the bulk
// (its ln K against the bulk) stretched s times.
std::vector<double> Stretched(const std::vector<double>& z, const std::vector<double>& v, double s) {
  std::vector<double> w(v.size(), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (z[i] > 0 && v[i] > 0) w[i] = z[i] * std::pow(v[i] / z[i], s);
    sum += w[i];
  }
  for (double& wi : w) wi /= sum;
  return w;
}

// Whether a converged split holds its fraction F to the seventh digit
// without Newton's method: a quick run (kSplitShownAsConverged passes at
// most) whose lever lies in (0, 1] and, taken once more, moves by less than
// a quarter of F's distance to the nearer edge of its digits
// (ShowsItsSevenDigits: a move within half a unit lets an F next to an edge
// show its last digit one off). The run took F from the lever on
// the volumes of the pass before, whose compositions are not the ones
// shown; the lever on the fresh roots at the compositions shown is the next
// pass's F. A lever out of range goes to Newton, whose free fraction may
// balance the volume where the run's could not.
bool FractionHoldsItsDigits(const EquilibriumResult& r, const EquilibriumCheck& atRun, double Vb) {
  if (r.passes > kSplitShownAsConverged || !r.leverFinite || !(r.F > 0) || r.F > 1) return false;
  const LeverSplit next = LeverRule(Vb, atRun.VX, atRun.VY, r.beta, r.F);
  return next.finite && next.F > 0 && next.F <= 1 && ShowsItsSevenDigits(r.F, 4 * std::fabs(next.F - r.F));
}

// Whether the numbers of a run shown as it converged hold their digits:
// every value within four times its change of the last pass shows the
// digits it shows (a run converged within kPolishAfter passes has what is
// left of its error below that). The volumes shown were found with the
// compositions of the pass before: their fresh roots at the compositions
// shown are the next pass's, and their distance is that change. The sought
// P or T moved by less than kEquilibriumTolerance in the last pass. The
// rounding of the doubles is added. Where a value lies nearer an edge of
// its digits, Newton's method finishes the run.
bool RunHoldsItsDigits(const EquilibriumResult& r, const EquilibriumCheck& atRun, Sought sought) {
  constexpr double kRounding = 0x1p-51;
  const double s = r.Iterate(sought);
  return ShowsItsSevenDigits(s, 4 * kEquilibriumTolerance + kRounding * std::fabs(s)) &&
         ShowsItsSevenDigits(r.VX, 4 * std::fabs(atRun.VX - r.VX) + kRounding * r.VX) &&
         ShowsItsSevenDigits(r.VY, 4 * std::fabs(atRun.VY - r.VY) + kRounding * r.VY);
}

// A split shows its vapour fraction F = beta VY / Vb to seven digits too.
// Finish judges it with the rest of the numbers shown, from the error
// bounds of Newton's solution (FractionError): the volume balance fixes
// beta = (Vb - VX) / (VY - VX), so a relative error e of the volumes moves
// beta by up to e max(VX, VY) / |VY - VX|, which next to a critical point
// magnifies the volumes' error hundreds of times; the bound measured from
// the residual in binary128 takes that from J^-1 itself. A run that
// converged quickly holds F where FractionHoldsItsDigits says so. So a
// split is located only where its F is; this says it again for the splits
// reached by the bisection of the two-phase sliver or from a fallback pass,
// the near-critical ones the run as before left unsolved.
bool FractionLocated(const EquilibriumResult& r, double lastStep, double Vb) {
  if (!(Vb > 0)) return true;
  return r.check.located && std::isfinite(lastStep);
}

// r takes a solution of Newton's method, with everything shown beside it;
// the check of the point it now shows (Vb: the bulk volume of a split
// whose fraction is free, else 0).
EquilibriumCheck TakeSolution(EquilibriumResult& r, const TwoPhaseSolution& sol, Integer n,
                              const std::vector<double>& z, double Vb) {
  r.T = sol.T;
  r.P = sol.P;
  r.VX = sol.VX;
  r.VY = sol.VY;
  r.x = sol.x;
  r.y = sol.y;
  r.beta = sol.beta;
  const std::vector<double> dbdn = dbdn_Mixture(n);
  for (const auto& [w, V, phi] : {std::tuple{&r.x, r.VX, &r.phiX}, std::tuple{&r.y, r.VY, &r.phiY}}) {
    const double b = bMixture(n, *w);
    const std::vector<double> dadn = dadn_Mixture(n, *w);
    *phi = Fugacity_Coefficients(n, b, dadn, dbdn, r.T, r.P, V);
    CutCoefficients(n, b, dadn, dbdn, r.T, r.P, V, *phi, true);
  }
  r.K = UpdateDistribution(n, r.phiX, r.phiY);
  r.fugacityX = Fugacities(n, r.phiX, r.x, r.P);
  r.fugacityY = Fugacities(n, r.phiY, r.y, r.P);
  r.densityX = Density(n, r.x, r.VX);
  r.densityY = Density(n, r.y, r.VY);
  if (Vb > 0) {
    r.F = r.beta * r.VY / Vb;
    r.leverFinite = std::isfinite(r.F);
  }
  EquilibriumCheck c = CheckEquilibrium(n, z, r.T, r.P, r.x, r.y, r.beta, Vb);
  c.polished = true;
  c.newtonStep = sol.lastStep;
  return c;
}

// r takes Newton's solution `sol` (TakeSolution) where it is known to its
// digits; where the settled steps leave a digit open, the solution refined
// with its residual in binary128 (RefineTwoPhases). The check of the point
// r then shows, `located` or not.
EquilibriumCheck TakeLocated(EquilibriumResult& r, const TwoPhaseSolution& sol, Integer n,
                             const std::vector<double>& z, Sought sought, double Vb) {
  // Known to its digits: every number shown (P or T, both volumes, a
  // split's F) shows the digits of every value within its error bound
  // (ShowsItsSevenDigits), so the solution's own digits are those shown.
  // Each volume must be the root of its own cubic at the point shown as
  // well: the distance of the fresh double root, twice, where the bounds
  // are the settled steps'; next to a critical point the double cubic
  // places a root no better than its rounding over a slope that vanishes
  // there, and the distance measured in binary128 decides.
  auto located = [&](const TwoPhaseSolution& s, const EquilibriumCheck& c) {
    if (!c.evaluable) return false;
    const double rootX = s.wide ? 2 * s.rootVX : 2 * std::fabs(c.VX - r.VX);
    const double rootY = s.wide ? 2 * s.rootVY : 2 * std::fabs(c.VY - r.VY);
    return ShowsItsSevenDigits(r.Iterate(sought), s.errorSought) &&
           ShowsItsSevenDigits(r.VX, std::max(s.errorVX, rootX)) &&
           ShowsItsSevenDigits(r.VY, std::max(s.errorVY, rootY)) &&
           (!(Vb > 0) || ShowsItsSevenDigits(r.F, FractionError(s, Vb)));
  };
  EquilibriumCheck c = TakeSolution(r, sol, n, z, Vb);
  c.located = located(sol, c);
  if (c.located) return c;
  // Where the settled steps leave a digit open, the residual in the wider
  // type bounds the solution's error far more tightly, or takes one more
  // step toward it.
  const TwoPhaseSolution refined = RefineTwoPhases(n, z, sought, sol, Vb);
  if (!refined.settled || !SeparatePhases(refined.VX, refined.VY) ||
      !OnItsOwnRoot(n, refined.x, refined.T, refined.P, refined.VX, false) ||
      !OnItsOwnRoot(n, refined.y, refined.T, refined.P, refined.VY, true))
    return c;
  c = TakeSolution(r, refined, n, z, Vb);
  c.located = located(refined, c);
  return c;
}

EquilibriumCheck Finish(EquilibriumResult& r, Integer n, const std::vector<double>& z, Sought sought, double Vb) {
  EquilibriumCheck atRun = CheckEquilibrium(n, z, r.T, r.P, r.x, r.y, r.beta, Vb);
  // A run that converged within kPolishAfter passes onto two distinct phases
  // that are not nearly one state and pass the check holds its digits as it
  // is; a split only where its fraction does too.
  if (r.stop == EquilibriumStop::Converged && r.passes <= kPolishAfter && atRun.Passed() && !atRun.nearlyOneState &&
      PhasesDistinct(atRun.VX, atRun.VY) && (Vb == 0 || FractionHoldsItsDigits(r, atRun, Vb)) &&
      RunHoldsItsDigits(r, atRun, sought))
    return atRun;
  atRun.twoPhases = false;
  std::optional<TwoPhaseSolution> found = TwoPhasesFrom(n, z, sought, r.T, r.P, r.x, r.y, r.beta, Vb);
  // Next to a critical point the substitution creeps toward the one state,
  // which is a root of the equations too and draws Newton's method from
  // nearby. The true phases lie further out along the same tie line (their
  // separation grows as the square root of the distance to the critical
  // point): Newton starts again from the run's phases stretched apart.
  for (double stretch = 2; !found && atRun.nearlyOneState && stretch <= kStretchLast; stretch *= 2)
    found = TwoPhasesFrom(n, z, sought, r.T, r.P, Stretched(z, r.x, stretch), Stretched(z, r.y, stretch), r.beta, Vb);
  // A split whose lever left (0, 1] may have no split fraction to solve
  // for: the bulk lies outside the two phases. Newton then only tells
  // whether they are two, at the run's own fraction, which stays the run's.
  const bool leverInRange = r.leverFinite && r.F > 0 && r.F <= 1;
  if (!found && Vb > 0 && !leverInRange) {
    found = TwoPhasesFrom(n, z, sought, r.T, r.P, r.x, r.y, r.beta, 0);
    Vb = 0;
  }
  if (!found) return atRun;
  return TakeLocated(r, *found, n, z, sought, Vb);
}

// Whether a run stopped by `stop` goes to Finish: a converged run, and one
// that the cap, a secant at rest or a collapse stopped after a kept pass.
bool FinishedByNewton(EquilibriumStop stop, bool anyKept) {
  return stop == EquilibriumStop::Converged ||
         (anyKept && (stop == EquilibriumStop::CapExhausted || stop == EquilibriumStop::Stalled ||
                      stop == EquilibriumStop::Collapsed));
}

// The end of a run stopped by `stop`: the numbers shown filled in, the run
// finished by Newton where it asks for it (Finish), or given Newton's
// solution `solved` found from elsewhere (TakeLocated), judged, and whatever
// is not finite taken from the numbers and from the verdict.
EquilibriumResult Conclude(EquilibriumResult r, EquilibriumStop stop, bool anyKept, const EquilibriumSeeds& seeds,
                           bool guardFraction, const TwoPhaseSolution* solved = nullptr) {
  const Integer n = seeds.n;
  const std::vector<double>& z = seeds.z;
  const Sought sought = seeds.sought;
  r.stop = stop;
  if (r.fugacityX.empty()) r.fugacityX = Fugacities(n, r.phiX, r.x, r.P);
  if (r.fugacityY.empty()) r.fugacityY = Fugacities(n, r.phiY, r.y, r.P);
  r.densityX = Density(n, r.x, r.VX);
  r.densityY = Density(n, r.y, r.VY);
  const double Vb = seeds.leverRule ? seeds.Vb : 0;
  if (solved != nullptr) r.check = TakeLocated(r, *solved, n, z, sought, Vb);
  else if (FinishedByNewton(stop, anyKept)) r.check = Finish(r, n, z, sought, Vb);
  const LeverSplit last{r.beta, r.F, r.leverFinite};
  r.verdict = JudgeEquilibrium(stop, r.passes, n, r.check, seeds.leverRule ? &last : nullptr);
  if (guardFraction && r.verdict == EquilibriumVerdict::Solution && !FractionLocated(r, r.check.newtonStep, Vb))
    r.verdict = EquilibriumVerdict::NoSolution;
  // Whatever is not finite is not shown as a number, nor as a solution.
  const bool finite = std::isfinite(r.densityX) && std::isfinite(r.densityY) && Finite(r.fugacityX) &&
                      Finite(r.fugacityY) && std::isfinite(r.T) && std::isfinite(r.P);
  if (!finite) {
    for (double* v : {&r.densityX, &r.densityY, &r.T, &r.P})
      if (!std::isfinite(*v)) *v = 0;
    for (std::vector<double>* list : {&r.fugacityX, &r.fugacityY})
      for (double& v : *list)
        if (!std::isfinite(v)) v = 0;
    if (r.verdict == EquilibriumVerdict::Solution || r.verdict == EquilibriumVerdict::FractionOutOfRange)
      r.verdict = EquilibriumVerdict::NoSolution;
  }
  return r;
}

// The kept pass of a run whose compositions moved least, among those whose
// phases are not nearly one state (toward which a creeping run moves less
// and less): the nearest the substitution came to a fixed point of two
// phases. A lopsided split (nearly all of the bulk in one phase) swings its
// lever rule between passes and wanders off from there.
struct SteadiestPass {
  EquilibriumResult at;
  double change = std::numeric_limits<double>::infinity();
};
// The passes a strict run that ends without a solution is finished from as
// well: its steadiest, and its first kept pass, nearest the estimate (typed
// as the answer, the first pass holds its pressure or temperature, with the
// compositions of one substitution).
struct FallbackPasses {
  SteadiestPass steadiest;
  std::optional<EquilibriumResult> first;
};

// A strict run that ends without a solution is finished by Newton from its
// fallback passes as well (where they are not its last): the first solution
// found there is shown where the check and JudgeEquilibrium accept it, as
// from the last pass. A run that ends with a solution stays as it is.
EquilibriumResult FromFallbackPasses(EquilibriumResult concluded, const FallbackPasses& fallback,
                                     const EquilibriumSeeds& seeds) {
  if (concluded.verdict == EquilibriumVerdict::Solution) return concluded;
  const EquilibriumStop stop = concluded.stop;
  if (!FinishedByNewton(stop, true)) return concluded;
  std::vector<const EquilibriumResult*> from;
  if (std::isfinite(fallback.steadiest.change)) from.push_back(&fallback.steadiest.at);
  if (fallback.first && (from.empty() || from.front()->passes != fallback.first->passes))
    from.push_back(&*fallback.first);
  for (const EquilibriumResult* pass : from) {
    if (pass->passes == concluded.passes) continue;
    EquilibriumResult start = *pass;
    start.passes = concluded.passes;
    EquilibriumResult alternative = Conclude(std::move(start), stop, true, seeds, true);
    if (alternative.verdict == EquilibriumVerdict::Solution) return alternative;
  }
  return concluded;
}

// A pass's point and its phases taken as the run's: T, P, the volumes,
// the fugacity coefficients and the distribution K they give.
void TakePhases(EquilibriumResult& r, double T, double P, const PhaseEvaluation& e, const std::vector<double>& K) {
  r.T = T;
  r.P = P;
  r.VX = e.VX;
  r.VY = e.VY;
  r.phiX = e.phiX;
  r.phiY = e.phiY;
  r.K = K;
}

// One run of the passes from the seeds, finished and judged. As specified,
// every pass is kept; with only two phases kept, a pass without them is
// retaken shorter and the search looks around its last kept point. Two
// phases are each on the root of its own side of the loop
// (HasTwoPhaseState), or, in a run that keeps those too, each on the only
// real root of its cubic and apart (SingleRootsApart).
enum class PassRule { AsSpecified, TwoPhasesOnly, SingleRootsToo };

// The arrays a pass writes, kept by the run from one pass to the next: the
// first pass sizes them and every later one writes over them, so that a
// pass allocates nothing.
struct PassStorage {
  PhaseEvaluation e;
  std::vector<double> dbdn, dadn;  // EvaluatePhasesInto's scratch
  std::vector<double> K;
  PhaseSplit split;
  std::vector<double> x, y;  // the normalised compositions of the pass
  std::vector<double> fugacityX, fugacityY;
};

bool KeepsPass(PassRule rule, Integer n, const PhaseEvaluation& e, const std::vector<double>& x,
               const std::vector<double>& y) {
  switch (rule) {
    case PassRule::AsSpecified:
      return true;
    case PassRule::TwoPhasesOnly:
      return HasTwoPhaseState(e);
    case PassRule::SingleRootsToo:
      return HasTwoPhaseState(e) || SingleRootsApart(n, e, x, y);
  }
  return false;
}

// singleRootsRefused (may be null) is set where a strict run refused a pass
// whose phases were each on the only root of its cubic and apart: only
// there can a run that keeps those go otherwise.
EquilibriumResult RunPasses(const EquilibriumSeeds& seeds, PassRule rule, bool* singleRootsRefused = nullptr) {
  const bool strict = rule != PassRule::AsSpecified;
  const Integer n = seeds.n;
  const std::vector<double>& z = seeds.z;
  const Sought sought = seeds.sought;

  EquilibriumResult r;
  r.stop = EquilibriumStop::Running;
  r.T = seeds.T;
  r.P = seeds.P;
  (sought == Sought::Pressure ? r.P : r.T) = seeds.secant.current;
  r.x = seeds.x;
  r.y = seeds.y;
  r.K = seeds.K;
  r.phiX.assign(Count(n), 1.0);
  r.phiY.assign(Count(n), 1.0);
  r.beta = seeds.beta;
  r.F = seeds.F;

  // The secant state after the last kept pass (the seeds before any), and
  // how often the run has come back to it.
  SecantState kept = seeds.secant;
  bool anyKept = false;
  int retakes = 0;
  bool bisected = false;  // the run went on from a bisection of the bracket
  SideBracket bracket;    // strict runs: the sliver of two phases, once the outward points missed
  FallbackPasses fallback;  // strict runs: passes Newton also starts from where the run finds no solution
  bool rootless = false;  // the last pass not kept had a phase without a root
  int stalls = 0;         // how often the secant came to rest off the solution
  double betaPrevious = seeds.beta;
  PassStorage storage;  // every pass's arrays, sized by its first pass
  bool metCutOff = false;  // some pass met a coefficient reported as 1 beyond the cut-off
  EquilibriumStop stop = EquilibriumStop::Running;
  for (Integer pass = 0; pass <= kEquilibriumLastPass && stop == EquilibriumStop::Running; ++pass) {
    r.passes = pass;
    std::optional<Trial> trial = NextTrial(kept, retakes);
    const bool bisecting = strict && !trial;
    if (bisecting && bracket.bisections == 0 && anyKept) {
      // Where Newton from the last kept pass finds the solution, the run
      // ends there, as it did before it could bisect.
      EquilibriumResult collapsed = Conclude(r, EquilibriumStop::Collapsed, anyKept, seeds, bisected);
      if (collapsed.verdict == EquilibriumVerdict::Solution) return collapsed;
    }
    if (bisecting) {
      trial = BracketTrial(kept, bracket);
      bisected = bisected || trial.has_value();
    }
    if (!trial) {
      // Phases that fell onto one root are one state; a cubic without any
      // root at the points tried is no state at all.
      stop = rootless ? EquilibriumStop::Degenerate : EquilibriumStop::Collapsed;
      Yield();
      break;
    }
    SecantState s = trial->s;
    if (!std::isfinite(s.current)) {
      // Only a step beyond any double gives this, and the stop rule calls
      // that divergence; there is nothing to evaluate.
      stop = EquilibriumStop::Diverged;
      Yield();
      break;
    }
    const double T = sought == Sought::Temperature ? s.current : seeds.T;
    const double P = sought == Sought::Pressure ? s.current : seeds.P;

    const PhaseEvaluation& e = storage.e;
    EvaluatePhasesInto(n, r.x, r.y, T, P, storage.e, storage.dbdn, storage.dadn, seeds.coefficients);
    if (e.cutOff) metCutOff = true;
    const std::vector<double>& K = storage.K;
    UpdateDistributionInto(n, e.phiX, e.phiY, storage.K);
    LeverSplit lever{seeds.leverRule ? betaPrevious : seeds.beta, r.F};
    if (seeds.leverRule) lever = LeverRule(seeds.Vb, e.VX, e.VY, betaPrevious, r.F);
    const PhaseSplit& split = storage.split;
    RedistributeInto(n, z, K, lever.beta, storage.split);
    const double f = split.Sx - split.Sy;
    // Where the split cannot be normalised the run stops here, and x, y
    // are read by nothing that is kept.
    std::vector<double>& x = storage.x;
    std::vector<double>& y = storage.y;
    const bool normalised = NormaliseCompositionsInto(split, x, y);
    const std::vector<double>& fugacityX = storage.fugacityX;
    const std::vector<double>& fugacityY = storage.fugacityY;
    FugacitiesInto(n, e.phiX, x, P, storage.fugacityX);
    FugacitiesInto(n, e.phiY, y, P, storage.fugacityY);

    if (!normalised) {
      // No bulk to split: every later pass would repeat it.
      stop = EquilibriumStop::Degenerate;
      Yield();
      break;
    }
    const bool finite = std::isfinite(e.VX) && std::isfinite(e.VY) && Finite(e.phiX) && Finite(e.phiY) && Finite(K) &&
                        std::isfinite(f) && Finite(fugacityX) && Finite(fugacityY) && std::isfinite(lever.F);
    if (!strict && !finite) {
      // The pass cannot be kept, and the next one would repeat it.
      stop = EquilibriumStop::Degenerate;
      Yield();
      break;
    }
    if (strict && (!finite || !KeepsPass(rule, n, e, r.x, r.y))) {
      // No two phases here (or no numbers): nothing of this pass is kept,
      // and the step is taken again, shorter.
      if (finite && singleRootsRefused != nullptr && SingleRootsApart(n, e, r.x, r.y)) *singleRootsRefused = true;
      rootless = !(e.VX > 0) || !(e.VY > 0);
      if (bisecting) {
        bracket.Narrow(s.current, e);
      } else {
        bracket.Note(s.current, e, kept.current);
      }
      ++retakes;
      Yield();
      continue;
    }
    double change = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      change = std::max({change, std::fabs(x[i] - r.x.at(i)), std::fabs(y[i] - r.y.at(i))});
    TakePhases(r, T, P, e, K);
    r.beta = lever.beta;
    r.F = lever.F;
    r.leverFinite = lever.finite;
    // Swapped, not copied: the pass's storage takes the replaced arrays,
    // which the next pass overwrites.
    r.x.swap(x);
    r.y.swap(y);
    r.fugacityX = fugacityX;
    r.fugacityY = fugacityY;
    if (seeds.leverRule) betaPrevious = lever.beta;
    if (strict && !fallback.first) fallback.first = r;
    if (strict && change < fallback.steadiest.change && !NearlyOneState(n, r.VX, r.VY, r.x, r.y)) {
      // Assigned in place: the copy reuses the vectors of the pass it replaces.
      fallback.steadiest.at = r;
      fallback.steadiest.change = change;
    }

    s.f = f;
    kept = s;
    anyKept = true;
    retakes = 0;
    bracket = SideBracket{};
    if (!trial->probe) stop = EquilibriumStopRule(s.step, f, change);
    if (strict && stop == EquilibriumStop::Stalled && ++stalls <= kStalls) {
      // The secant has come to rest off the solution: every later step
      // would be 0. It goes on from the nearest outward point instead.
      stop = EquilibriumStop::Running;
      retakes = kSeedRetakes + 2;
    }
    Yield();
  }
  if (stop == EquilibriumStop::Running) stop = EquilibriumStop::CapExhausted;
  EquilibriumResult concluded = Conclude(std::move(r), stop, anyKept, seeds, bisected);
  if (strict) concluded = FromFallbackPasses(std::move(concluded), fallback, seeds);
  concluded.metCutOff = metCutOff;
  return concluded;
}

// ---------------------------------------------------------------------------
// The estimate's own two phases. Where the estimate typed is (nearly) the
// answer, the run may still miss it: the compositions it starts from (the
// First Approach's) can be far from the answer's, so that its first pass
// has no two phases (a dew point whose liquid starts as the most volatile
// gas, supercritical there), or lead the secant to another real root of the
// same equations a few kelvin away. At the estimate itself the compositions
// are settled by substitution with the sought value held; Newton's method
// then frees it. Its solution is taken only within kNearEstimate of the
// estimate: the answer typed, to the digits a user copies.

// The compositions of a bubble (dew) point's other phase as an ideal
// solution of the pure gases would have them: y_i = x_i phiX_i / phiY_i^pure
// (x_i = y_i phiY_i / phiX_i^pure), each pure gas on its own root. A start
// that does not depend on the First Approach's phase, which next to a gas
// above its critical temperature can be a phase that has no root of its own.
bool IdealSolutionStart(Integer n, const std::vector<double>& z, bool dew, double T, double P,
                        Coefficients coefficients, std::vector<double>& x, std::vector<double>& y) {
  const PhaseEvaluation bulk = EvaluatePhases(n, z, z, T, P, coefficients);
  std::vector<double> other(Count(n), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (!(z[i] > 0)) continue;
    std::vector<double> pure(Count(n), 0.0);
    pure[i] = 1;
    const PhaseEvaluation e = EvaluatePhases(n, pure, pure, T, P, coefficients);
    other[i] = dew ? z[i] * bulk.phiY[i] / e.phiX[i] : z[i] * bulk.phiX[i] / e.phiY[i];
    sum += other[i];
  }
  if (!(sum > 0) || !std::isfinite(sum)) return false;
  for (double& v : other) v /= sum;
  if (!Finite(other)) return false;
  x = dew ? other : z;
  y = dew ? z : other;
  return true;
}

// Substitution passes at the estimate with the sought value held: each pass
// keeps only two phases (HasTwoPhaseState); kEstimatePasses at most, or
// until the compositions move less than kCompositionTolerance. The
// compositions reached, with their volumes, or nullopt where a pass had no
// two phases.
struct HeldPasses {
  std::vector<double> x, y;
  int passes = 0;
};
std::optional<HeldPasses> SubstituteAtEstimate(Integer n, const std::vector<double>& z, double beta, double T,
                                               double P, Coefficients coefficients, std::vector<double> x,
                                               std::vector<double> y) {
  HeldPasses h;
  for (h.passes = 1; h.passes <= kEstimatePasses; ++h.passes) {
    const PhaseEvaluation e = EvaluatePhases(n, x, y, T, P, coefficients);
    if (!HasTwoPhaseState(e) || !Finite(e.phiX) || !Finite(e.phiY)) return std::nullopt;
    const std::vector<double> K = UpdateDistribution(n, e.phiX, e.phiY);
    std::vector<double> nx = x, ny = y;
    if (!NormaliseCompositions(Redistribute(n, z, K, beta), nx, ny)) return std::nullopt;
    double change = 0;
    for (std::size_t i = 0; i < nx.size(); ++i)
      change = std::max({change, std::fabs(nx[i] - x[i]), std::fabs(ny[i] - y[i])});
    x = std::move(nx);
    y = std::move(ny);
    Yield();
    if (change < kCompositionTolerance) break;
  }
  h.x = std::move(x);
  h.y = std::move(y);
  return h;
}

// A bubble or dew point solved from the estimate's own two phases, finished
// by Newton and judged as any run; nullopt unless a solution lies within
// kNearEstimate of the estimate (the nearest of those found). Newton starts
// from the compositions the substitution settles at the estimate (from the
// seeds', and from the ideal-solution start), and from the seeds' other phase
// drawn toward the bulk (its departure in ln K halved, up to kCompressions
// times): next to a critical point the phases differ by a fraction of a
// percent, and the substitution held at the estimate settles onto the far
// branch of the loop or onto one state. `passesBefore`: the passes the runs
// before it took, which the passes shown include.
std::optional<EquilibriumResult> FromTheEstimate(const EquilibriumSeeds& seeds, Integer passesBefore) {
  if (seeds.leverRule) return std::nullopt;
  const Integer n = seeds.n;
  const std::vector<double>& z = seeds.z;
  const double estimate = seeds.secant.current;
  const double T = seeds.sought == Sought::Temperature ? estimate : seeds.T;
  const double P = seeds.sought == Sought::Pressure ? estimate : seeds.P;
  const bool dew = seeds.beta == 1;
  std::optional<EquilibriumResult> nearest;
  double distance = kNearEstimate * estimate;
  // Newton from x, y at the estimate; the solution kept where it is the
  // nearest within reach so far.
  auto solveFrom = [&](const std::vector<double>& x, const std::vector<double>& y, Integer passes) {
    // Newton once, to see where it goes: a start whose solution is farther
    // than the nearest so far is not finished and judged (which repeats the
    // same Newton, and at a start that does not settle tries stretched ones).
    const std::optional<TwoPhaseSolution> reach = TwoPhasesFrom(n, z, seeds.sought, T, P, x, y, seeds.beta, 0);
    if (!reach || !(std::fabs((seeds.sought == Sought::Pressure ? reach->P : reach->T) - estimate) <= distance)) return;
    const PhaseEvaluation e = EvaluatePhases(n, x, y, T, P, seeds.coefficients);
    EquilibriumResult r;
    TakePhases(r, T, P, e, UpdateDistribution(n, e.phiX, e.phiY));
    r.x = x;
    r.y = y;
    r.beta = seeds.beta;
    r.F = seeds.F;
    r.passes = passesBefore + passes;
    // Not converged as the iteration's stop rule has it: only Newton's
    // solution can be shown (JudgeEquilibrium).
    EquilibriumResult solved = Conclude(std::move(r), EquilibriumStop::Stalled, true, seeds, false);
    if (solved.verdict != EquilibriumVerdict::Solution) return;
    const double d = std::fabs(solved.Iterate(seeds.sought) - estimate);
    if (d <= distance) {
      distance = d;
      nearest = std::move(solved);
    }
  };
  // Within a seventh of a unit in the value's seventh digit: the estimate's
  // own root, which no other start can come nearer.
  auto found = [&] { return nearest && distance <= 1e-8 * estimate; };

  std::vector<double> ix, iy;
  const bool ideal = IdealSolutionStart(n, z, dew, T, P, seeds.coefficients, ix, iy);
  for (int start = 0; start < 2 && !found(); ++start) {
    if (start == 1 && !ideal) break;
    const std::optional<HeldPasses> held =
        SubstituteAtEstimate(n, z, seeds.beta, T, P, seeds.coefficients, start == 0 ? seeds.x : ix,
                             start == 0 ? seeds.y : iy);
    if (held) solveFrom(held->x, held->y, held->passes);
  }
  // The phase that is not the bulk, drawn toward it.
  const std::vector<double>& other = dew ? seeds.x : seeds.y;
  double s = 1;
  for (int k = 1; k <= kCompressions && !found(); ++k) {
    s /= 2;
    const std::vector<double> drawn = Stretched(z, other, s);
    if (!Finite(drawn)) break;
    const std::vector<double>& x = dew ? drawn : z;
    const std::vector<double>& y = dew ? z : drawn;
    // The other quantity solved for at the estimate first: next to the
    // fold of a bubble or dew curve (where the sought temperature has two
    // roots at the given pressure, 1e-4 apart) Newton with the estimate
    // free slides onto the root across the fold; with the estimate held it
    // finds the phases of the estimate's own branch, from which it then
    // stays on it.
    const Sought swapped = seeds.sought == Sought::Pressure ? Sought::Temperature : Sought::Pressure;
    const std::optional<TwoPhaseSolution> held = TwoPhasesFrom(n, z, swapped, T, P, x, y, seeds.beta, 0);
    if (held) solveFrom(held->x, held->y, 0);
    if (found()) break;
    solveFrom(x, y, 0);
  }
  return nearest;
}

// ---------------------------------------------------------------------------
// Continuation (WalkTo): a bubble or dew point reached from a solution of
// the same equations at another temperature or pressure, moved there in
// steps of Newton's method, each solution the next step's start. Next to a
// critical point the substitution creeps and Newton from its phases finds
// the one state; a solution a little farther off, where the phases are
// apart, is a start that lies on the answer's own branch.

// Two phases of a bubble or dew point as the windows show them: separate
// (kSeparatePhases), each on its own root, and the liquid the denser. With
// the bulk held as the liquid (vapour), the equations also have the roots
// on which it is the less (more) dense phase: the dew (bubble) point of the
// same fluid, no answer to the question asked.
bool LiquidAndVapour(Integer n, const TwoPhaseSolution& s) {
  return SeparatePhases(s.VX, s.VY) && s.VX < s.VY && OnItsOwnRoot(n, s.x, s.T, s.P, s.VX, false) &&
         OnItsOwnRoot(n, s.y, s.T, s.P, s.VY, true);
}

// Newton's method with its residual in binary128, one step a call of
// RefineTwoPhases (which takes none where the point's error bounds already
// show every digit), from `at`; the point where it takes no more step, with
// its error bounds, or nullopt where it does not come to rest within
// kWideSteps steps or the equations cannot be evaluated.
std::optional<TwoPhaseSolution> WideNewton(Integer n, const std::vector<double>& z, Sought free, TwoPhaseSolution at,
                                           double beta, double Vb) {
  at.beta = beta;
  for (int step = 0; step <= kWideSteps; ++step) {
    at.settled = true;  // RefineTwoPhases goes on only from a settled point
    TwoPhaseSolution next = RefineTwoPhases(n, z, free, at, Vb);
    if (!next.settled) return std::nullopt;
    const bool still = next.T == at.T && next.P == at.P && next.VX == at.VX && next.VY == at.VY &&
                       next.x == at.x && next.y == at.y;
    at = std::move(next);
    Yield();
    if (still) return at;
  }
  return std::nullopt;
}

// The bubble or dew point with `free` (P or T) solved for and the other
// quantity held at `held`, by Newton from the phases of `from`: in long
// double, and with the residual in binary128 where that does not settle
// but its last steps were below kWideAfter (wandering at the rounding level
// of its residual, not far off).
std::optional<TwoPhaseSolution> StepTo(Integer n, const std::vector<double>& z, Sought free, double beta,
                                       const TwoPhaseSolution& from, double held, double Vb) {
  TwoPhaseSolution start = from;
  (free == Sought::Pressure ? start.T : start.P) = held;
  const TwoPhaseSolution sol =
      SolveTwoPhases(n, z, free, start.T, start.P, start.x, start.y, start.VX, start.VY, beta, Vb);
  if (sol.settled) return LiquidAndVapour(n, sol) ? std::optional<TwoPhaseSolution>(sol) : std::nullopt;
  if (!(sol.lastStep < kWideAfter)) return std::nullopt;
  std::optional<TwoPhaseSolution> wide = WideNewton(n, z, free, std::move(start), beta, Vb);
  if (wide && LiquidAndVapour(n, *wide)) return wide;
  return std::nullopt;
}

// The solution `from` walked to `target` of the held quantity (T when the
// pressure is free): a step that does not reach two phases is halved, one
// that does doubles the next; nullopt after `mostSolves` solves, or where
// the step has come below kWalkFinest of the target.
std::optional<TwoPhaseSolution> WalkTo(Integer n, const std::vector<double>& z, Sought free, double beta,
                                       TwoPhaseSolution from, double target, int mostSolves, double Vb = 0) {
  auto held = [free](const TwoPhaseSolution& s) { return free == Sought::Pressure ? s.T : s.P; };
  double step = target - held(from);
  for (int solves = 0; held(from) != target; ++solves) {
    if (solves == mostSolves || !(std::fabs(step) >= kWalkFinest * std::fabs(target))) return std::nullopt;
    const double at = std::fabs(target - held(from)) <= std::fabs(step) ? target : held(from) + step;
    // A split's fraction is free: each step starts from the last one's.
    std::optional<TwoPhaseSolution> reached = StepTo(n, z, free, Vb > 0 ? from.beta : beta, from, at, Vb);
    if (!reached) {
      step /= 2;
      continue;
    }
    from = std::move(*reached);
    step *= 2;
  }
  return from;
}

// A result's own point as Newton's start: T, P, phases and volumes.
TwoPhaseSolution PointOf(const EquilibriumResult& r) {
  TwoPhaseSolution s;
  s.settled = true;
  s.T = r.T;
  s.P = r.P;
  s.VX = r.VX;
  s.VY = r.VY;
  s.x = r.x;
  s.y = r.y;
  s.beta = r.beta;
  return s;
}

// The walk's solution judged as any run finished by Newton (TakeLocated,
// JudgeEquilibrium); nullopt unless it is shown as a solution.
std::optional<EquilibriumResult> ShownFromWalk(const EquilibriumSeeds& seeds, const TwoPhaseSolution& sol,
                                               Integer passes) {
  EquilibriumResult r;
  const PhaseEvaluation e = EvaluatePhases(seeds.n, sol.x, sol.y, sol.T, sol.P);
  TakePhases(r, sol.T, sol.P, e, UpdateDistribution(seeds.n, e.phiX, e.phiY));
  r.x = sol.x;
  r.y = sol.y;
  r.beta = seeds.beta;
  r.F = seeds.F;
  r.passes = passes;
  // Not converged as the iteration's stop rule has it: only Newton's
  // solution can be shown (JudgeEquilibrium).
  EquilibriumResult shown = Conclude(std::move(r), EquilibriumStop::Stalled, true, seeds, false, &sol);
  if (shown.verdict != EquilibriumVerdict::Solution || !(shown.VX < shown.VY)) return std::nullopt;
  return shown;
}

// A refused bubble or dew point, made again with its given value lowered
// (kFartherFirst, then three times as far, kFartherTries times), away from
// the critical point; the first of those runs that finds two phases, the
// liquid the denser, is walked back to the given value. A refused split
// likewise, its temperature lowered, walked back with its fraction free and
// the bulk volume held (the split's own definition).
std::optional<EquilibriumResult> FromFartherOut(const EquilibriumSeeds& seeds, Integer passesBefore) {
  const double given = seeds.sought == Sought::Pressure ? seeds.T : seeds.P;
  const double Vb = seeds.leverRule ? seeds.Vb : 0;
  double offset = kFartherFirst;
  for (int k = 0; k < kFartherTries; ++k, offset *= 3) {
    EquilibriumSeeds farther = seeds;
    (seeds.sought == Sought::Pressure ? farther.T : farther.P) = given * (1 - offset);
    EquilibriumResult run = RunPasses(farther, PassRule::AsSpecified);
    Integer passes = run.passes;
    if (run.verdict != EquilibriumVerdict::Solution) {
      run = RunPasses(farther, PassRule::TwoPhasesOnly);
      passes += run.passes;
    }
    if (run.verdict != EquilibriumVerdict::Solution || !(run.VX < run.VY)) continue;
    const std::optional<TwoPhaseSolution> walked =
        WalkTo(seeds.n, seeds.z, seeds.sought, seeds.beta, PointOf(run), given, kWalkSolves, Vb);
    if (!walked) continue;
    std::optional<EquilibriumResult> shown = ShownFromWalk(seeds, *walked, passesBefore + passes);
    if (shown) return shown;
  }
  return std::nullopt;
}

// A solution across the fold from the estimate: the other quantity walked
// from it to the estimate, then, where the estimate is that near a root,
// the sought value freed at the given one. Its solution is shown where it
// lies within kNearEstimate of the estimate.
std::optional<EquilibriumResult> OnTheEstimatesBranch(const EquilibriumSeeds& seeds,
                                                      const EquilibriumResult& found) {
  const double estimate = seeds.secant.current;
  const double given = seeds.sought == Sought::Pressure ? seeds.T : seeds.P;
  const Sought other = seeds.sought == Sought::Pressure ? Sought::Temperature : Sought::Pressure;
  const std::optional<TwoPhaseSolution> walked =
      WalkTo(seeds.n, seeds.z, other, seeds.beta, PointOf(found), estimate, kBranchWalkSolves);
  if (!walked) return std::nullopt;
  // Where the branch turns, the given quantity changes along it more slowly
  // than the sought one: a root within kNearEstimate of the estimate has its
  // given value within kNearEstimate of the one the estimate holds (5e-10 off
  // where the answer was typed to nine digits; 4e-5 to 4e-2 from First
  // Approach estimates, which then have no root that near).
  const double held = seeds.sought == Sought::Pressure ? walked->T : walked->P;
  if (!(std::fabs(held - given) <= kNearEstimate * given)) return std::nullopt;
  const std::optional<TwoPhaseSolution> freed =
      StepTo(seeds.n, seeds.z, seeds.sought, seeds.beta, *walked, given, 0);
  if (!freed) return std::nullopt;
  const double s = seeds.sought == Sought::Pressure ? freed->P : freed->T;
  if (!(std::fabs(s - estimate) <= kNearEstimate * estimate)) return std::nullopt;
  return ShownFromWalk(seeds, *freed, found.passes);
}

// The continuation's answer for a bubble or dew point whose runs ended
// without the answer asked for: refused, or a solution across a fold from
// the estimate (see kFartherFirst, kEstimateBranch); for a split, only
// where it was refused. nullopt leaves the run's own result.
std::optional<EquilibriumResult> Continued(const EquilibriumSeeds& seeds, const EquilibriumResult& run) {
  if (seeds.leverRule) {
    if (run.verdict == EquilibriumVerdict::Solution || run.verdict == EquilibriumVerdict::FractionOutOfRange)
      return std::nullopt;
    return FromFartherOut(seeds, run.passes);
  }
  if (run.verdict == EquilibriumVerdict::Solution) {
    // A solution on which the bulk is not the phase asked for lies on no
    // branch of bubble (dew) points to walk along.
    if (!(run.VX < run.VY)) return std::nullopt;
    const double estimate = seeds.secant.current;
    const double d = std::fabs(run.Iterate(seeds.sought) - estimate);
    if (!(d > kNearEstimate * estimate) || !(d <= kEstimateBranch * estimate)) return std::nullopt;
    return OnTheEstimatesBranch(seeds, run);
  }
  return FromFartherOut(seeds, run.passes);
}

// The runs of one set of seeds: as specified, then taken again keeping only
// two phases, then from the estimate's own phases, by continuation, and
// keeping passes on single roots apart. `metCutOff`: whether a pass of the
// runs made here met a coefficient reported as 1 beyond the cut-off.
EquilibriumResult RunsFrom(const EquilibriumSeeds& seeds, bool& metCutOff) {
  // The iteration as specified first: a run it brings to a solution is shown
  // as it finds it. Where it does not, its passes may have fallen onto one
  // root, where K = 1 and the residual vanishes at any pressure or
  // temperature; the run is taken again from the seeds keeping only passes
  // with two phases.
  EquilibriumResult first = RunPasses(seeds, PassRule::AsSpecified);
  metCutOff = first.metCutOff;
  if (first.verdict == EquilibriumVerdict::Solution || first.verdict == EquilibriumVerdict::InputError) return first;
  bool singleRootsRefused = false;
  EquilibriumResult second = RunPasses(seeds, PassRule::TwoPhasesOnly, &singleRootsRefused);
  metCutOff = metCutOff || second.metCutOff;
  // The estimate typed as the answer is taken at its word where the run
  // ends without a solution (on one state, or refused). A run that ends on
  // another root farther off keeps it: looking for the estimate's own root
  // there costs 0.6 ms against a run of 20 us next to a critical point
  // from the First Approach, whose estimate is no answer.
  if (second.verdict != EquilibriumVerdict::Solution && second.verdict != EquilibriumVerdict::FractionOutOfRange) {
    std::optional<EquilibriumResult> own = FromTheEstimate(seeds, second.passes);
    if (own) return *own;
  }
  // A bubble or dew point still refused, or shown across a fold from the
  // estimate, is tried from a solution of the same fluid nearby.
  if (std::optional<EquilibriumResult> continued = Continued(seeds, second)) return *continued;
  if (second.verdict == EquilibriumVerdict::Solution || second.verdict == EquilibriumVerdict::FractionOutOfRange)
    return second;
  // A dense split (or bubble or dew point) can have each phase on the only
  // real root of its cubic, both below 3b: the side rule refuses every pass
  // there. Where the run refused such passes with the phases apart, it is
  // taken once more keeping them; only a solution of that run is taken.
  if (singleRootsRefused) {
    EquilibriumResult third = RunPasses(seeds, PassRule::SingleRootsToo);
    metCutOff = metCutOff || third.metCutOff;
    if (third.verdict == EquilibriumVerdict::Solution) return third;
  }
  return first.verdict == EquilibriumVerdict::FractionOutOfRange ? first : second;
}

}  // namespace

EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds) {
  bool metCutOff = false;
  EquilibriumResult r = RunsFrom(seeds, metCutOff);
  // Where a pass met a coefficient cut to 1 and no solution came of it, the
  // runs are made again with such coefficients taken from their logarithms.
  // Only then: a run that finds a solution with the coefficients as
  // reported keeps it (with true coefficients its passes take another way,
  // which may end on another root of the same equations).
  if (r.verdict == EquilibriumVerdict::Solution || r.verdict == EquilibriumVerdict::InputError || !metCutOff) return r;
  EquilibriumSeeds beyond = seeds;
  beyond.coefficients = Coefficients::BeyondCutOff;
  bool again = false;
  EquilibriumResult restored = RunsFrom(beyond, again);
  return restored.verdict == EquilibriumVerdict::Solution ? restored : r;
}

EquilibriumResult HomogenizationCalculation(const HomogenizationInput& in) {
  EquilibriumResult r;  // InputError, NotStarted
  if (!(in.given > 0) || !(in.estimate > 0) || !std::isfinite(in.given) || !std::isfinite(in.estimate)) return r;

  EquilibriumSeeds seeds;
  seeds.n = in.n;
  seeds.z = Head(in.z, in.n);
  seeds.x = Head(in.x, in.n);
  seeds.y = Head(in.y, in.n);
  seeds.K.assign(Count(in.n), 1.0);
  seeds.sought = in.sought;
  seeds.beta = in.mode == HomogenizationMode::DewPoint ? 1.0 : 0.0;
  if (in.sought == Sought::Pressure) {
    seeds.T = in.given;
    seeds.secant.previous = 0.9 * in.estimate;
  } else {
    seeds.P = in.given;
    seeds.secant.previous = in.estimate - 10;
  }
  seeds.secant.current = in.estimate;
  // Placeholder residuals: the first step is half of (previous - current).
  seeds.secant.f = 0.01;
  seeds.secant.fPrevious = -0.01;
  seeds.secant.step = 0;
  return EquilibriumIteration(seeds);
}

EquilibriumResult LiquidVapourCalculation(const LiquidVapourInput& in) {
  EquilibriumResult r;  // InputError, NotStarted
  if (!(in.Vb > 0) || !(in.T > 0) || !(in.P0 > 0) || !(in.F > 0) || !(in.F < 1)) return r;
  if (!std::isfinite(in.Vb) || !std::isfinite(in.T) || !std::isfinite(in.P0)) return r;

  EquilibriumSeeds seeds;
  seeds.n = in.n;
  seeds.z = Head(in.z, in.n);
  seeds.K = Head(in.K, in.n);
  seeds.sought = Sought::Pressure;
  seeds.T = in.T;
  seeds.leverRule = true;
  seeds.Vb = in.Vb;
  seeds.F = in.F;
  seeds.beta = 1;  // the lever rule's previous split before the first pass

  // The starting split takes the typed volume fraction as its mole fraction.
  const PhaseSplit split = Redistribute(in.n, seeds.z, seeds.K, in.F);
  seeds.x = split.x;
  seeds.y = split.y;
  const bool normalised = NormaliseCompositions(split, seeds.x, seeds.y);
  const double f0 = split.Sx - split.Sy;

  seeds.secant.previous = in.P0;
  seeds.secant.current = 0.99 * in.P0;
  seeds.secant.f = f0;
  seeds.secant.fPrevious = -0.01;
  seeds.secant.step = 0;

  if (!normalised || !std::isfinite(f0) || !Finite(seeds.K)) {
    // Nothing to split: the starting compositions are no compositions.
    r.stop = EquilibriumStop::Degenerate;
    r.verdict = EquilibriumVerdict::NoSolution;
    r.T = in.T;
    r.P = seeds.secant.current;
    r.F = in.F;
    r.K = Finite(seeds.K) ? seeds.K : std::vector<double>(Count(in.n), 1.0);
    r.x.assign(Count(in.n), 0.0);
    r.y.assign(Count(in.n), 0.0);
    r.phiX.assign(Count(in.n), 1.0);
    r.phiY.assign(Count(in.n), 1.0);
    r.fugacityX.assign(Count(in.n), 0.0);
    r.fugacityY.assign(Count(in.n), 0.0);
    return r;
  }

  return EquilibriumIteration(seeds);
}

}  // namespace Globals
