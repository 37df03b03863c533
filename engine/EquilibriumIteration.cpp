// The press of a phase-equilibrium window (see the data flow in
// Equilibrium.h): the run as specified, a secant on the sought pressure or
// temperature combined with successive substitution of the phase
// compositions through K_i = phiX_i / phiY_i; then, where it does not end
// with an answer to the question asked, the one fallback; and the one
// acceptance of whatever is shown.
//
// A run can look converged without being an equilibrium: both phases on the
// same single root of the cubic (then K = 1 and the residual vanishes at any
// pressure), fugacities beyond what a double holds, a split that rounds a
// divisor to 0, the other kind of point of the same fluid (the equations of
// a bubble point with the bulk held as the liquid have roots where it is the
// lighter phase). So the iteration's own numbers never decide: what is shown
// is evaluated afresh from its T, P and compositions (CheckEquilibrium) and
// judged on that (Accepted).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/Equilibrium.h"
#include "engine/Properties.h"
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

// The natural logarithms of the smallest and largest normal doubles.
const double kLnSmallest = std::log(std::numeric_limits<double>::min());
const double kLnLargest = std::log(std::numeric_limits<double>::max());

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

PhaseEvaluation EvaluatePhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T,
                               double P) {
  PhaseEvaluation e;
  std::vector<double> dbdn, dadn;
  EvaluatePhasesInto(n, x, y, T, P, e, dbdn, dadn);
  return e;
}

void EvaluatePhasesInto(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P,
                        PhaseEvaluation& e, std::vector<double>& dbdn, std::vector<double>& dadn) {
  dbdn_MixtureInto(n, dbdn);
  const double bX = bMixture(n, x);
  const RootTable rootsX = Molar_Volume(aMixture(n, x), bX, T, P);
  e.VX = Low_order(RealRoot(rootsX, 0), RealRoot(rootsX, 1), RealRoot(rootsX, 2));
  dadn_MixtureInto(n, x, dadn);
  Fugacity_CoefficientsInto(n, bX, dadn, dbdn, T, P, e.VX, e.phiX);
  const double bY = bMixture(n, y);
  const RootTable rootsY = Molar_Volume(aMixture(n, y), bY, T, P);
  e.VY = High_order(RealRoot(rootsY, 0), RealRoot(rootsY, 1), RealRoot(rootsY, 2));
  dadn_MixtureInto(n, y, dadn);
  Fugacity_CoefficientsInto(n, bY, dadn, dbdn, T, P, e.VY, e.phiY);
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

bool OneState(double VX, double VY) {
  return !(std::fabs(VX - VY) >= kSeparatePhases * std::max(VX, VY)) || !(VX > 0) || !(VY > 0);
}

bool TwoPhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P, double VX,
               double VY) {
  return !OneState(VX, VY) && OnItsOwnRoot(n, x, T, P, VX, false) && OnItsOwnRoot(n, y, T, P, VY, true);
}

namespace {

// Whether the coefficients of a component present in both phases, of
// logarithms lx and ly, and its fugacities x phiX P and y phiY P are
// normal doubles, with an e-fold of room for their rounding: only then do
// the coefficients and the fugacities shown carry their digits.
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
  // Its root into V; false where it has none above its b.
  auto evaluate = [&](const std::vector<double>& w, bool largest, double& V, std::vector<double>& lnPhi) {
    const double a = aMixture(n, w), b = bMixture(n, w);
    const RootTable roots = Molar_Volume(a, b, T, P);
    const double r0 = RealRoot(roots, 0), r1 = RealRoot(roots, 1), r2 = RealRoot(roots, 2);
    V = largest ? High_order(r0, r1, r2) : Low_order(r0, r1, r2);
    if (!std::isfinite(V) || !(V > b) || !std::isfinite(a) || !std::isfinite(b)) return false;
    const std::vector<double> dadn = dadn_Mixture(n, w);
    lnPhi.assign(Count(n), 0.0);
    for (std::size_t i = 0; i < lnPhi.size(); ++i)
      lnPhi[i] = LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, V, RT, P * V / RT);
    return true;
  };
  const bool X = evaluate(x, false, c.VX, c.lnPhiX), Y = evaluate(y, true, c.VY, c.lnPhiY);
  c.evaluable = X && Y;
  if (!c.evaluable) return c;

  double sx = 0, sy = 0, fugacityGap = 0, massGap = 0;
  bool computable = true;
  for (std::size_t i = 0; i < Count(n); ++i) {
    sx += x.at(i);
    sy += y.at(i);
    const double zi = z.at(i);
    if (!(zi > 0)) continue;
    const double lx = c.lnPhiX[i], ly = c.lnPhiY[i];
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
    const double volume = std::fabs((1 - beta) * c.VX + beta * c.VY - Vb) / Vb;
    c.volumeGap = std::isnan(volume) ? inf : volume;
  } else {
    c.volumeGap = 0;
  }
  return c;
}

namespace {

// ---------------------------------------------------------------------------
// 1. The run as specified.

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

// How the run ended, with what the fallback and the acceptance read of it.
struct RunEnd {
  EquilibriumResult r;  // the last pass kept (the seeds before any)
  EquilibriumStop stop = EquilibriumStop::Running;
  bool anyKept = false;
  bool leverFinite = true;                 // the last pass's lever could be evaluated
  std::vector<double> xBefore, yBefore;    // a converged run: the compositions the last pass started from
  std::optional<TwoPhaseSolution> lastTwoPhases;  // the last pass whose phases were not one state
  bool endsTwoPhase = false;               // ... and that is the run's last pass
};

// A pass's point kept as Newton's start: T, P, the phases and the split
// (the volumes left 0: each phase's own root there is taken afresh). Into
// the arrays kept before: a run keeps a point without allocating again.
void KeepPoint(const EquilibriumResult& r, std::optional<TwoPhaseSolution>& kept) {
  if (!kept) kept.emplace();
  kept->T = r.T;
  kept->P = r.P;
  kept->x = r.x;
  kept->y = r.y;
  kept->beta = r.beta;
  kept->gamma = 1 - r.beta;
}

// A pass's point and its phases taken as the run's.
void TakePhases(EquilibriumResult& r, double T, double P, const PhaseEvaluation& e, const std::vector<double>& K) {
  r.T = T;
  r.P = P;
  r.VX = e.VX;
  r.VY = e.VY;
  r.phiX = e.phiX;
  r.phiY = e.phiY;
  r.K = K;
}

// The passes from the seeds until the stop rule decides or pass 10000 has
// run, every pass kept; a pass that cannot be normalised or gives a number
// that is not finite ends the run (Degenerate).
RunEnd RunAsSpecified(const EquilibriumSeeds& seeds) {
  const Integer n = seeds.n;
  const std::vector<double>& z = seeds.z;
  RunEnd end;
  EquilibriumResult& r = end.r;
  r.T = seeds.T;
  r.P = seeds.P;
  (seeds.sought == Sought::Pressure ? r.P : r.T) = seeds.secant.current;
  r.x = seeds.x;
  r.y = seeds.y;
  r.K = seeds.K;
  r.phiX.assign(Count(n), 1.0);
  r.phiY.assign(Count(n), 1.0);
  r.beta = seeds.beta;
  r.F = seeds.F;

  SecantState kept = seeds.secant;  // the secant state after the last pass
  double betaPrevious = seeds.beta;
  PassStorage storage;  // every pass's arrays, sized by its first pass
  bool twoBefore = false;
  EquilibriumStop stop = EquilibriumStop::Running;
  for (Integer pass = 0; pass <= kEquilibriumLastPass && stop == EquilibriumStop::Running; ++pass) {
    r.passes = pass;
    SecantState s = kept;
    SecantStep(s);
    if (!std::isfinite(s.current)) {
      // Only a step beyond any double gives this: divergence.
      stop = EquilibriumStop::Diverged;
      Yield();
      break;
    }
    const double T = seeds.sought == Sought::Temperature ? s.current : seeds.T;
    const double P = seeds.sought == Sought::Pressure ? s.current : seeds.P;
    const PhaseEvaluation& e = storage.e;
    EvaluatePhasesInto(n, r.x, r.y, T, P, storage.e, storage.dbdn, storage.dadn);
    const std::vector<double>& K = storage.K;
    UpdateDistributionInto(n, e.phiX, e.phiY, storage.K);
    LeverSplit lever{seeds.leverRule ? betaPrevious : seeds.beta, r.F};
    if (seeds.leverRule) lever = LeverRule(seeds.Vb, e.VX, e.VY, betaPrevious, r.F);
    const PhaseSplit& split = storage.split;
    RedistributeInto(n, z, K, lever.beta, storage.split);
    const double f = split.Sx - split.Sy;
    std::vector<double>& x = storage.x;
    std::vector<double>& y = storage.y;
    const bool normalised = NormaliseCompositionsInto(split, x, y);
    FugacitiesInto(n, e.phiX, x, P, storage.fugacityX);
    FugacitiesInto(n, e.phiY, y, P, storage.fugacityY);
    const bool finite = std::isfinite(e.VX) && std::isfinite(e.VY) && Finite(e.phiX) && Finite(e.phiY) &&
                        Finite(K) && std::isfinite(f) && Finite(storage.fugacityX) && Finite(storage.fugacityY) &&
                        std::isfinite(lever.F);
    if (!normalised || !finite) {
      // Nothing of this pass can be kept, and the next would repeat it.
      stop = EquilibriumStop::Degenerate;
      Yield();
      break;
    }
    double change = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      change = std::max({change, std::fabs(x[i] - r.x.at(i)), std::fabs(y[i] - r.y.at(i))});
    // The last pass with two phases, where this one falls onto one state.
    const bool two = !OneState(e.VX, e.VY);
    if (!two && twoBefore) KeepPoint(r, end.lastTwoPhases);
    twoBefore = two;
    TakePhases(r, T, P, e, K);
    r.beta = lever.beta;
    r.F = lever.F;
    end.leverFinite = lever.finite;
    // Swapped, not copied: the storage takes the compositions the pass
    // started from, which the next pass overwrites.
    r.x.swap(x);
    r.y.swap(y);
    r.fugacityX = storage.fugacityX;
    r.fugacityY = storage.fugacityY;
    if (seeds.leverRule) betaPrevious = lever.beta;
    s.f = f;
    kept = s;
    end.anyKept = true;
    stop = EquilibriumStopRule(s.step, f, change);
    Yield();
  }
  end.stop = stop == EquilibriumStop::Running ? EquilibriumStop::CapExhausted : stop;
  if (end.stop == EquilibriumStop::Converged) {
    end.xBefore = storage.x;
    end.yBefore = storage.y;
  }
  if (twoBefore) {
    KeepPoint(r, end.lastTwoPhases);
    end.endsTwoPhase = true;
  }
  return end;
}

// ---------------------------------------------------------------------------
// 4. The acceptance: the numbers shown, their digits, and the question asked.

// A few units of the last place of a double, relative.
constexpr double kRounding = 0x1p-51;

// The bulk's own phase at a bubble point (Phase X) or a dew point (Phase Y)
// is the bulk: its mole fractions are the published ones divided by their
// sum, as every pass splits them (x_i = z_i / sum z with the split fraction
// 0), and nothing about them is in doubt: their bounds are 0. A fraction
// typed to eight digits ending in 5 lies on the edge of its seventh digit,
// where any bound at all would refuse it.
void BulkPhaseExact(const EquilibriumSeeds& s, EquilibriumResult& r, ShownBounds& b) {
  if (s.leverRule) return;
  const bool dew = s.beta == 1;
  double sum = 0;
  for (double zi : s.z) sum = sum + zi;
  std::vector<double>& w = dew ? r.y : r.x;
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = s.z[i] / sum;
  (dew ? b.y : b.x).assign(w.size(), 0.0);
}

// The relative rounding of a fugacity as it is computed and shown,
// exp(ln phi) x P with ln phi = b_i/(V - b) - dadn_i/(RT V) - ln((V - b)/V)
// - ln(P V/(RT)) in double: each term's own rounding, and V - b's carried
// into the terms that hold it.
double FugacityRounding(double dbdn, double dadn, double b, double V, double RT, double P) {
  const double t1 = dbdn / (V - b), t2 = dadn / (RT * V), t3 = std::log((V - b) / V), t4 = std::log(P * V / RT);
  const double carried = V / (V - b);
  return 4 * kRounding * ((std::fabs(t1) + std::fabs(t3)) * (1 + carried) + std::fabs(t2) + std::fabs(t4) + 1);
}

// Each number's digits: every value within its relative bound `rel` of v
// shows v's seven digits.
bool Shows(double v, double rel) {
  return rel >= 0 && std::isfinite(rel) && ShowsItsSevenDigits(v, std::fabs(v) * std::expm1(rel));
}

// Every number the window shows, P or T (less `shownOffset`, as a Celsius
// window shows it), the volumes, the densities, a split's F and 1 - F, the
// mole fractions and the fugacities, within its bound shows its digits.
bool DigitsHold(const EquilibriumSeeds& s, const EquilibriumResult& r, const ShownBounds& b) {
  const double value = r.Iterate(s.sought);
  const double shown = value - s.shownOffset;
  if (!Shows(shown, b.sought * std::fabs(value / shown) + kRounding) || !Shows(r.VX, b.VX) || !Shows(r.VY, b.VY) ||
      !Shows(r.densityX, b.densityX) || !Shows(r.densityY, b.densityY))
    return false;
  if (s.leverRule && (!Shows(r.F, b.F) || !Shows(r.FX, b.FX))) return false;
  for (std::size_t i = 0; i < r.x.size(); ++i)
    if (!Shows(r.x[i], b.x.at(i)) || !Shows(r.y.at(i), b.y.at(i)) || !Shows(r.fugacityX.at(i), b.fugacityX.at(i)) ||
        !Shows(r.fugacityY.at(i), b.fugacityY.at(i)))
      return false;
  return true;
}

// What a point must be to be shown, its digits apart: the check passed,
// two phases, and the question asked: a bubble point's bulk (Phase X) the
// denser, a dew point's bulk (Phase Y) the lighter, so Phase X the denser
// either way, by its molar volume and by its density alike (where they
// disagree the phases are two liquids or two gases next to a critical
// point, neither of them the liquid and the vapour asked); a split's volume
// balance at the typed bulk volume with 0 < F <= 1, its Phase X the smaller
// volume where the roots allow either labelling (see LabelSplit).
bool Holds(const EquilibriumSeeds& s, const EquilibriumResult& r) {
  const bool finite = std::isfinite(r.T) && std::isfinite(r.P) && std::isfinite(r.densityX) &&
                      std::isfinite(r.densityY) && Finite(r.fugacityX) && Finite(r.fugacityY) && Finite(r.x) &&
                      Finite(r.y) && std::isfinite(r.F) && std::isfinite(r.FX);
  if (!finite || !r.check.Passed() || !TwoPhases(s.n, r.x, r.y, r.T, r.P, r.VX, r.VY)) return false;
  if (!s.leverRule) return r.VX < r.VY && r.densityX > r.densityY;
  return r.check.volumeGap <= kVolumeGapTolerance && r.F > 0 && r.F <= 1 && r.FX >= 0 &&
         (r.VX < r.VY || !TwoPhases(s.n, r.y, r.x, r.T, r.P, r.VY, r.VX));
}

// A split's phases labelled as Holds takes them: Phase X the smaller molar
// volume where either labelling puts each phase on its own root (each cubic
// with one real root there), else as the roots put them.
void LabelSplit(Integer n, TwoPhaseSolution& sol) {
  if (sol.VX <= sol.VY) return;
  if (!TwoPhases(n, sol.y, sol.x, sol.T, sol.P, sol.VY, sol.VX)) return;
  std::swap(sol.x, sol.y);
  std::swap(sol.VX, sol.VY);
  std::swap(sol.beta, sol.gamma);
}

bool Accepted(const EquilibriumSeeds& s, const EquilibriumResult& r, const ShownBounds& b) {
  return Holds(s, r) && DigitsHold(s, r, b);
}

// The numbers shown of a solution of Newton's method: its point, each
// phase's coefficients exp(ln phi) (as reported wherever they lie within
// the reporting cut-off, and beyond it too), K, fugacities, densities and a
// split's fractions; the check of that point. The bounds of the fugacities
// and densities take the rounding of their own computation.
EquilibriumResult ShownFrom(const EquilibriumSeeds& s, const TwoPhaseSolution& sol, EquilibriumPath path,
                            ShownBounds& bounds) {
  const Integer n = s.n;
  EquilibriumResult r;
  r.path = path;
  r.T = sol.T;
  r.P = sol.P;
  r.VX = sol.VX;
  r.VY = sol.VY;
  r.x = sol.x;
  r.y = sol.y;
  r.beta = sol.beta;
  bounds = sol.bounds;
  for (std::vector<double>* v : {&bounds.x, &bounds.y, &bounds.fugacityX, &bounds.fugacityY}) v->resize(Count(n));
  BulkPhaseExact(s, r, bounds);
  const double RT = GasConstant * r.T;
  const std::vector<double> dbdn = dbdn_Mixture(n);
  for (const auto& [w, V, phi, f, bound] :
       {std::tuple{&r.x, r.VX, &r.phiX, &r.fugacityX, &bounds.fugacityX},
        std::tuple{&r.y, r.VY, &r.phiY, &r.fugacityY, &bounds.fugacityY}}) {
    const double b = bMixture(n, *w);
    const std::vector<double> dadn = dadn_Mixture(n, *w);
    phi->assign(Count(n), 1.0);
    for (std::size_t i = 0; i < Count(n); ++i) {
      (*phi)[i] = std::exp(LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, V, RT, r.P * V / RT));
      bound->at(i) += FugacityRounding(dbdn[i], dadn[i], b, V, RT, r.P);
    }
    FugacitiesInto(n, *phi, *w, r.P, *f);
  }
  r.K = UpdateDistribution(n, r.phiX, r.phiY);
  r.densityX = Density(n, r.x, r.VX);
  r.densityY = Density(n, r.y, r.VY);
  const double densityRounding = (static_cast<double>(n) + 3) * kRounding;
  bounds.densityX += densityRounding;
  bounds.densityY += densityRounding;
  const double Vb = s.leverRule ? s.Vb : 0;
  if (Vb > 0) {
    r.F = sol.beta * sol.VY / Vb;
    r.FX = sol.gamma * sol.VX / Vb;
  }
  r.check = CheckEquilibrium(n, s.z, r.T, r.P, r.x, r.y, r.beta, Vb);
  return r;
}

// ---------------------------------------------------------------------------
// 2. A run shown as it converged.

// Two phases are nearly one state when their molar volumes differ by less
// than this fraction of the larger and no mole fraction differs by this
// much: a run that creeps toward one state (K -> 1 and the residual -> 0 at
// any pressure or temperature) ends so, its changes contracting by nearly 1
// a pass, and its own changes bound nothing. Measured: in 50,000 random
// bubble and dew points and 20,000 splits, the runs that crept toward one
// state ended with volumes at most 1e-3 and fractions at most 5e-4 apart.
constexpr double kNearlyOneState = 0.05;

// The bounds of the numbers a run converged within kPolishAfter passes
// shows, by its own changes: every value within four times its change of
// the next pass (what is left of the error of a substitution that contracts
// by 0.79 or less a pass), plus rounding. The next pass's volumes and
// coefficients are the fresh ones of the check at the compositions shown;
// its compositions moved by less than the last pass's change; its P or T by
// less than the secant's tolerance, which moves ln f by up to
// (2 A_i/(RT V) + 2) of it; a split's next F is the lever on the fresh
// volumes. nullopt for phases nearly one state, or a lever that cannot be
// taken.
std::optional<ShownBounds> RunBounds(const EquilibriumSeeds& s, const RunEnd& run, const EquilibriumCheck& c) {
  const EquilibriumResult& r = run.r;
  const Integer n = s.n;
  bool nearly = std::fabs(c.VX - c.VY) < kNearlyOneState * std::max(c.VX, c.VY);
  for (std::size_t i = 0; i < Count(n) && nearly; ++i) nearly = std::fabs(r.x[i] - r.y[i]) < kNearlyOneState;
  if (nearly) return std::nullopt;
  ShownBounds b;
  const double value = r.Iterate(s.sought), RT = GasConstant * r.T;
  b.sought = 4 * kEquilibriumTolerance / value + kRounding;
  const double dVX = std::fabs(c.VX - r.VX) / r.VX, dVY = std::fabs(c.VY - r.VY) / r.VY;
  b.VX = 4 * dVX + kRounding;
  b.VY = 4 * dVY + kRounding;
  const double MX = MixtureMolarMass(n, r.x), MY = MixtureMolarMass(n, r.y);
  double movedX = 0, movedY = 0;
  const std::vector<double> dbdn = dbdn_Mixture(n), dadnX = dadn_Mixture(n, r.x), dadnY = dadn_Mixture(n, r.y);
  const double bX = bMixture(n, r.x), bY = bMixture(n, r.y);
  for (std::vector<double>* v : {&b.x, &b.y, &b.fugacityX, &b.fugacityY}) v->assign(Count(n), 0.0);
  for (std::size_t i = 0; i < Count(n); ++i) {
    if (!(r.x[i] > 0) || !(r.y[i] > 0)) continue;  // an absent component shows 0 as it is
    const double dx = std::fabs(r.x[i] - run.xBefore.at(i)) / r.x[i];
    const double dy = std::fabs(r.y[i] - run.yBefore.at(i)) / r.y[i];
    movedX += molemass.at(i) * r.x[i] * dx;
    movedY += molemass.at(i) * r.y[i] * dy;
    b.x[i] = 4 * dx + kRounding;
    b.y[i] = 4 * dy + kRounding;
    const bool T = s.sought == Sought::Temperature;
    const double byX = T ? std::fabs(dadnX[i]) / (RT * r.VX) + 2 : 2, byY = T ? std::fabs(dadnY[i]) / (RT * r.VY) + 2 : 2;
    b.fugacityX[i] = 4 * (std::fabs(c.lnPhiX.at(i) - std::log(r.phiX[i])) + dx + byX * b.sought) +
                     FugacityRounding(dbdn[i], dadnX[i], bX, r.VX, RT, r.P);
    b.fugacityY[i] = 4 * (std::fabs(c.lnPhiY.at(i) - std::log(r.phiY[i])) + dy + byY * b.sought) +
                     FugacityRounding(dbdn[i], dadnY[i], bY, r.VY, RT, r.P);
  }
  const double densityRounding = (static_cast<double>(n) + 3) * kRounding;
  b.densityX = 4 * (dVX + movedX / MX) + densityRounding;
  b.densityY = 4 * (dVY + movedY / MY) + densityRounding;
  if (s.leverRule) {
    const LeverSplit next = LeverRule(s.Vb, c.VX, c.VY, r.beta, r.F);
    if (!run.leverFinite || !next.finite) return std::nullopt;
    const double dF = std::fabs(next.F - r.F);
    b.F = 4 * dF / r.F + kRounding;
    b.FX = (4 * dF + kRounding) / (1 - r.F) + kRounding;
  }
  return b;
}

// A run that converged after one pass or more and within kPolishAfter
// passes (a split: kSplitShownAsConverged) shown as it converged, where the
// acceptance takes it with the bounds of its own changes.
std::optional<EquilibriumResult> AsConverged(const EquilibriumSeeds& s, const RunEnd& run) {
  const Integer passes = run.r.passes;
  if (run.stop != EquilibriumStop::Converged || passes < 1 || passes > kPolishAfter) return std::nullopt;
  if (s.leverRule && passes > kSplitShownAsConverged) return std::nullopt;
  EquilibriumResult r = run.r;
  r.path = EquilibriumPath::Run;
  r.densityX = Density(s.n, r.x, r.VX);
  r.densityY = Density(s.n, r.y, r.VY);
  if (s.leverRule) r.FX = 1 - r.F;
  r.check = CheckEquilibrium(s.n, s.z, r.T, r.P, r.x, r.y, r.beta, s.leverRule ? s.Vb : 0);
  if (!Holds(s, r)) return std::nullopt;
  std::optional<ShownBounds> bounds = RunBounds(s, run, r.check);
  if (!bounds) return std::nullopt;
  const std::vector<double> x = r.x, y = r.y;
  BulkPhaseExact(s, r, *bounds);
  // The pass's own split is that of the bulk: nothing moved.
  if (r.x != x || r.y != y || !DigitsHold(s, r, *bounds)) return std::nullopt;
  return r;
}

// ---------------------------------------------------------------------------
// 3. The fallback.

// What the fallback may spend on one press, counted across all its
// searches in estimated microseconds of this machine's kind (deterministic:
// a count, not a clock): a Newton step of N unknowns 1 + N^3 / 400 (3 us
// for two gases, 40 us for eleven, measured), a stability test 50 (the
// longest measured). Past kFallbackWork the searches find nothing more: a
// refused split of eleven gases at 4 K otherwise made 64 Newton solves of
// up to 120 steps, 0.13 s.
struct Work {
  double spent = 0;
};
struct Search : EquilibriumSeeds {
  Work* work = nullptr;
  bool Spent() const { return work->spent > kFallbackWork; }
};

// Newton's method within the budget: not settled once it is spent.
TwoPhaseSolution SolveWithin(const Search& s, Sought free, const TwoPhaseSolution& start, double Vb) {
  if (s.Spent()) return {};
  TwoPhaseSolution sol = SolveTwoPhases(s.n, s.z, free, start, Vb);
  const double N = 2 * static_cast<double>(s.n + 1) + 4;
  s.work->spent += sol.steps * (1 + N * N * N / 400);
  return sol;
}

// Newton's method from `start`, its solution shown where the acceptance
// takes it, every number shown bounded from the residual at its doubles in
// binary128 (RefineTwoPhases), which carries what the inputs' own last bits
// leave open through the equations (next to a critical point that is more
// than four times Newton's last step).
std::optional<EquilibriumResult> NewtonFrom(const Search& s, TwoPhaseSolution start,
                                            EquilibriumPath path) {
  if (!(start.VX > 0) || !(start.VY > 0)) {
    const PhaseEvaluation e = EvaluatePhases(s.n, start.x, start.y, start.T, start.P);
    start.VX = e.VX;
    start.VY = e.VY;
  }
  // Phases on one root: Newton's Jacobian is singular there.
  if (!(start.VX > 0) || !(start.VY > 0) || start.VX == start.VY) return std::nullopt;
  const double Vb = s.leverRule ? s.Vb : 0;
  TwoPhaseSolution sol = SolveWithin(s, s.sought, start, Vb);
  if (!sol.settled || !TwoPhases(s.n, sol.x, sol.y, sol.T, sol.P, sol.VX, sol.VY)) return std::nullopt;
  if (s.leverRule) LabelSplit(s.n, sol);
  ShownBounds bounds;
  if (!Holds(s, ShownFrom(s, sol, path, bounds))) return std::nullopt;
  const TwoPhaseSolution refined = RefineTwoPhases(s.n, s.z, s.sought, sol, Vb);
  if (!refined.settled || !TwoPhases(s.n, refined.x, refined.y, refined.T, refined.P, refined.VX, refined.VY))
    return std::nullopt;
  EquilibriumResult r = ShownFrom(s, refined, path, bounds);
  if (Accepted(s, r, bounds)) return r;
  return std::nullopt;
}

// The given value of the seeds, and their T and P with the sought one at
// the estimate.
double GivenOf(const Search& s) { return s.sought == Sought::Pressure ? s.T : s.P; }

// A solution on the branch asked: two phases, the bulk on its side (a
// bubble or dew point) or the split fraction in (0, 1] (a split).
bool OnTheBranch(const Search& s, const TwoPhaseSolution& sol) {
  if (!sol.settled || !TwoPhases(s.n, sol.x, sol.y, sol.T, sol.P, sol.VX, sol.VY)) return false;
  return s.leverRule ? sol.beta > 0 && sol.beta <= 1
                     : sol.VX < sol.VY && Density(s.n, sol.x, sol.VX) > Density(s.n, sol.y, sol.VY);
}

// Whether the bulk has a root on the side of the van der Waals loop its role
// asks for (a bubble point's liquid, a dew point's vapour): three real
// roots, or one on that side of 3b (the critical volume of a van der Waals
// fluid, which its saturated liquid and vapour lie on either side of).
bool BulkHasItsSide(const Search& s, double at) {
  const double T = s.sought == Sought::Temperature ? at : s.T, P = s.sought == Sought::Pressure ? at : s.P;
  const double b = bMixture(s.n, s.z);
  const RootTable roots = Molar_Volume(aMixture(s.n, s.z), b, T, P);
  if (roots[1][0] == 0 && roots[1][1] == 0 && roots[1][2] == 0)
    return roots[0][0] != 0 || roots[0][1] != 0 || roots[0][2] != 0;
  return s.beta == 1 ? roots[0][0] > 3 * b : roots[0][0] < 3 * b;
}

// The start of a bubble or dew point from the tangent-plane stability test
// at the given value and the sought value `at`: a bubble point's bulk on its
// smallest root (the liquid) with an incipient phase of a larger volume, a
// dew point's on its largest with one of a smaller; nullopt where the bulk
// shows no phase separating on that side.
std::optional<TwoPhaseSolution> StabilityStart(const Search& s, double at, double* tm = nullptr) {
  if (s.Spent()) return std::nullopt;
  s.work->spent += 50;
  const bool dew = s.beta == 1;
  TwoPhaseSolution start;
  start.T = s.sought == Sought::Temperature ? at : s.T;
  start.P = s.sought == Sought::Pressure ? at : s.P;
  const std::optional<IncipientPhase> ph = StabilityTest(s.n, s.z, start.T, start.P, dew, !dew);
  if (!ph || (ph->Vw < ph->Vz) != dew) return std::nullopt;
  if (tm != nullptr) *tm = ph->tm;
  start.beta = s.beta;
  start.gamma = 1 - s.beta;
  start.x = dew ? ph->w : s.z;
  start.y = dew ? s.z : ph->w;
  start.VX = dew ? ph->Vw : ph->Vz;
  start.VY = dew ? ph->Vz : ph->Vw;
  return start;
}

// How the bulk stands at a sought value, for the stability starts: unstable,
// a phase on the other side separating from it (Unstable, with the start
// that gives); else stable on its own side of the loop, or without a root
// there (NoSide: beyond the edge of its spinodal).
enum class Bulk { NoSide, Stable, Unstable };
struct Probe {
  Bulk bulk = Bulk::NoSide;
  std::optional<TwoPhaseSolution> start;
};
Probe ProbeAt(const Search& s, double at) {
  Probe p;
  double tm = 0;
  p.start = StabilityStart(s, at, &tm);
  if (p.start && tm < 0) p.bulk = Bulk::Unstable;
  else if (BulkHasItsSide(s, at)) p.bulk = Bulk::Stable;
  return p;
}

// The stability starts of a bubble or dew point, each tried by `use` (with
// its distance from the estimate, relative) until it returns true. The
// bubble or dew point is where the bulk turns from stable to unstable on
// its own side of the loop (a bubble point's liquid, a dew point's vapour);
// which way depends on the branch (a retrograde dew point's vapour turns
// unstable toward lower pressures). The start at the estimate first (a
// stationary phase on the other side, stable or not); then
// outward points alternately below and above it, kSearchFirst of the
// estimate, each pair twice as far, up to kSearchLast, each unstable one a
// start; on each side, where the bulk is stable at one point and not at the
// next, the two are bisected kEdgeBisections times toward the turn, every
// unstable point on the way a start. Near a critical point the bulk is
// unstable only in a sliver between its stable range and the edge of its
// spinodal, narrower than any outward step; next to that edge its incipient
// phase is still so like the bulk that Newton's method is drawn to the one
// state, and next to the turn it is the answer's.
template <class Use>
void StabilityStarts(const Search& s, Use&& use) {
  auto offset = [&](double at) { return std::fabs(at / s.estimate - 1); };
  // The stable end and the other of a bracket, bisected toward the turn;
  // true where a start was taken. At most kBisectionTries starts each: a
  // bulk unstable to a second liquid (H2O/N2/NH3/CO from 2 to 30 K at 0.644
  // MPa, Newton drawn onto one state from each) would otherwise spend the
  // press's work before the outward points reach its bubble point (91.70 K).
  auto bisect = [&](double stable, double other) {
    int tried = 0;
    for (int k = 0; k < kEdgeBisections; ++k) {
      const double mid = std::sqrt(stable * other);
      if (mid == stable || mid == other) return false;
      const Probe p = ProbeAt(s, mid);
      if (p.bulk == Bulk::Unstable && (use(*p.start, offset(mid)) || ++tried == kBisectionTries))
        return tried < kBisectionTries;
      (p.bulk == Bulk::Stable ? stable : other) = mid;
    }
    return false;
  };
  // At the estimate, any phase separating on the other side is a start: a
  // typed answer holds the bulk at the turn itself, where tm = 0.
  int tried = 0;
  const Probe atEstimate = ProbeAt(s, s.estimate);
  if (atEstimate.start && (++tried, use(*atEstimate.start, 0.0))) return;
  double last[2] = {s.estimate, s.estimate};
  Bulk lastBulk[2] = {atEstimate.bulk, atEstimate.bulk};
  bool bisected[2] = {false, false}, windowed[2] = {false, false};
  for (double d = kSearchFirst; d <= kSearchLast; d *= 2) {
    for (int side = 0; side < 2; ++side) {
      const double at = s.estimate * std::exp(side == 0 ? -d : d);
      const Probe p = ProbeAt(s, at);
      if (p.bulk == Bulk::Unstable && (use(*p.start, offset(at)) || ++tried == kStartTries)) return;
      // Between a point without the bulk's side and an unstable one, a
      // stable range narrower than the step may lie (CO2/N2 with 5 % H2O at
      // 3.9 MPa: stable from about 100 to 133.8 K, its bubble point, without
      // a liquid above 157 K and unstable to a second liquid below 100 K):
      // a stable point inside (at a half, a quarter or three quarters of the
      // step) turns the bracket into one of the turn next to the first; an
      // unstable one is a start (H2O/N2/CO at 3.7 MPa, unstable to a second
      // liquid up to its bubble point, 135.4 K, and to a vapour above it).
      const double from = last[side];
      if (!windowed[side] && p.bulk != lastBulk[side] && p.bulk != Bulk::Stable &&
          lastBulk[side] != Bulk::Stable) {
        windowed[side] = true;
        const double noSide = p.bulk == Bulk::NoSide ? at : from;
        for (const double f : {0.5, 0.25, 0.75}) {
          const double inside = noSide * std::pow((noSide == at ? from : at) / noSide, f);
          const Probe q = ProbeAt(s, inside);
          if (q.bulk == Bulk::Unstable && use(*q.start, offset(inside))) return;
          if (q.bulk != Bulk::Stable) continue;
          if (bisect(inside, noSide)) return;
          break;
        }
      }
      const bool turn = (p.bulk == Bulk::Stable) != (lastBulk[side] == Bulk::Stable);
      if (turn && !bisected[side]) {
        bisected[side] = true;
        const bool atStable = p.bulk == Bulk::Stable;
        if (bisect(atStable ? at : from, atStable ? from : at)) return;
      }
      last[side] = at;
      lastBulk[side] = p.bulk;
    }
  }
}

constexpr double kLeverInside = 1e-12;

// The starts of a split, each tried by `use` as above: the bulk's own
// bubble and dew points at its temperature (where its moles are all in one
// phase: the split's ends), each settled by Newton's method from the
// stability starts of that point and taken as it is found (a bulk may have
// two dew points, and the split lies next to one of them), the split
// fraction freed from the lever of the typed bulk volume on their volumes.
// The bubble points' starts and the dew points' are two sequences: where
// `use` ends the first, the second is still tried.
template <class Use>
void SplitStarts(const Search& s, Use&& use) {
  for (const bool dew : {false, true}) {
    Search h = s;
    h.leverRule = false;
    h.Vb = 0;
    h.beta = dew ? 1 : 0;
    double lastFound = 0;
    StabilityStarts(h, [&](const TwoPhaseSolution& from, double) {
      TwoPhaseSolution start = SolveWithin(h, h.sought, from, 0);
      // Each saturation once: the starts of one search often reach the same.
      // Any two phases, each on its own root, on either side: a start, not
      // an answer (the liquid of H2O/H2S/H2/O2 at 252.6 K and 307.4 MPa is
      // the lighter; the split at 41.27 cm3/mol lies at 98.69 MPa).
      if (!start.settled || !TwoPhases(h.n, start.x, start.y, start.T, start.P, start.VX, start.VY) ||
          start.P == lastFound)
        return false;
      lastFound = start.P;
      // The lever of the bulk volume on the saturated phases' volumes, kept
      // inside (0, 1) by kLeverInside (a split next to its dew point has
      // 1 - beta of 1e-5 and less).
      const double lever = (s.Vb - start.VX) / (start.VY - start.VX);
      start.beta = std::clamp(lever, kLeverInside, 1 - kLeverInside);
      start.gamma = std::clamp(1 - lever, kLeverInside, 1 - kLeverInside);
      // Offset 0: a saturation's distance from the estimate bounds nothing
      // of its split's (a dew point 4.0 % from the estimate led to the split
      // at it, the bubble point's side to one at 3.9 %).
      return use(start, 0.0);
    });
  }
}

template <class Use>
void Starts(const Search& s, Use&& use) {
  if (s.leverRule) SplitStarts(s, use);
  else StabilityStarts(s, use);
}

// The least step of a walk, relative to its target: a walk that halves its
// steps below it has run into the end of its branch.
constexpr double kWalkFinest = 1e-9;

// The solution `from` walked to `target` of the given value by Newton's
// method, each solution the next step's start: a step that does not stay on
// the branch asked is halved, one that does doubles the next; nullopt after
// kWalkSolves solves, or where the step has come below kWalkFinest of the
// target.
std::optional<TwoPhaseSolution> WalkTo(const Search& s, TwoPhaseSolution from, double target) {
  auto given = [&](const TwoPhaseSolution& p) { return s.sought == Sought::Pressure ? p.T : p.P; };
  double step = target - given(from);
  for (int solves = 0; given(from) != target; ++solves) {
    const bool last = std::fabs(target - given(from)) <= std::fabs(step);
    if (solves == kWalkSolves || (!last && !(std::fabs(step) >= kWalkFinest * std::fabs(target))))
      return std::nullopt;
    TwoPhaseSolution start = from;
    (s.sought == Sought::Pressure ? start.T : start.P) = last ? target : given(from) + step;
    TwoPhaseSolution reached = SolveWithin(s, s.sought, start, s.leverRule ? s.Vb : 0);
    if (!OnTheBranch(s, reached)) {
      step = (last ? target - given(from) : step) / 2;
      continue;
    }
    from = std::move(reached);
    step *= 2;
  }
  return from;
}

// c. The starts at a given value lowered by kFartherFirst, 3 and 9 times
// that: the first root on the branch asked found there, walked back to
// the given value and shown where the acceptance takes it.
std::optional<EquilibriumResult> FromNearbyValue(const Search& s) {
  const double given = GivenOf(s);
  double offset = kFartherFirst;
  for (int k = 0; k < kFartherTries; ++k, offset *= 3) {
    Search farther = s;
    (s.sought == Sought::Pressure ? farther.T : farther.P) = given * (1 - offset);
    std::optional<TwoPhaseSolution> there;
    Starts(farther, [&](const TwoPhaseSolution& start, double) {
      TwoPhaseSolution sol = SolveWithin(s, s.sought, start, s.leverRule ? s.Vb : 0);
      if (OnTheBranch(farther, sol)) there = std::move(sol);
      return there.has_value();
    });
    if (!there) continue;
    const std::optional<TwoPhaseSolution> walked = WalkTo(s, *there, given);
    if (!walked) continue;
    if (std::optional<EquilibriumResult> shown = NewtonFrom(s, *walked, EquilibriumPath::NearbyValue)) return shown;
  }
  return std::nullopt;
}

// The distance of a root from the estimate, relative.
double FromEstimate(const Search& s, const EquilibriumResult& r) {
  return std::fabs(r.Iterate(s.sought) / s.estimate - 1);
}

// The estimate's own root of a bubble or dew point from a start at the
// estimate: the equations solved with the estimate held and the given value
// free, which finds the branch through the estimate, and that point walked
// to the given value with the sought one free. Next to the fold of a
// bubble or dew curve (where the sought value has two roots at the given
// one, its extreme between them) Newton's method with the sought value
// free slides onto the root across the fold; with the other one free there
// is no fold to slide across.
std::optional<EquilibriumResult> OnTheEstimatesBranch(const Search& s, const TwoPhaseSolution& start) {
  if (s.leverRule) return std::nullopt;
  const Sought free = s.sought == Sought::Pressure ? Sought::Temperature : Sought::Pressure;
  const TwoPhaseSolution there = SolveWithin(s, free, start, 0);
  if (!OnTheBranch(s, there)) return std::nullopt;
  const std::optional<TwoPhaseSolution> walked = WalkTo(s, there, GivenOf(s));
  if (!walked) return std::nullopt;
  return NewtonFrom(s, *walked, EquilibriumPath::StabilityTest);
}

// The nearer of two roots to the estimate.
void KeepNearer(const Search& s, std::optional<EquilibriumResult>& kept,
                std::optional<EquilibriumResult> found) {
  if (found && (!kept || FromEstimate(s, *found) < FromEstimate(s, *kept))) kept = std::move(found);
}

// The fallback: Newton from the run's last two-phase pass; from the
// stability starts, the accepted root nearest the estimate; else from a
// nearby given value. Where a root lies farther than kOwnRoot from the
// estimate, the estimate's own root (OnTheEstimatesBranch) is looked for
// from the stability start at the estimate, and the nearer is taken.
std::optional<EquilibriumResult> Fallback(const Search& s, const RunEnd& run) {
  if (run.lastTwoPhases) {
    const EquilibriumPath path = run.endsTwoPhase ? EquilibriumPath::Run : EquilibriumPath::LastTwoPhases;
    std::optional<EquilibriumResult> r = NewtonFrom(s, *run.lastTwoPhases, path);
    if (r && FromEstimate(s, *r) > kOwnRoot && !s.leverRule) {
      if (const std::optional<TwoPhaseSolution> start = StabilityStart(s, s.estimate)) {
        KeepNearer(s, r, NewtonFrom(s, *start, EquilibriumPath::StabilityTest));
        if (FromEstimate(s, *r) > kOwnRoot) KeepNearer(s, r, OnTheEstimatesBranch(s, *start));
      }
    }
    if (r) return r;
  }
  // The starts are tried until they lie farther from the estimate than the
  // nearest root found.
  std::optional<EquilibriumResult> nearest;
  Starts(s, [&](const TwoPhaseSolution& start, double offset) {
    if (nearest && offset > FromEstimate(s, *nearest)) return true;
    KeepNearer(s, nearest, NewtonFrom(s, start, EquilibriumPath::StabilityTest));
    if (offset == 0 && (!nearest || FromEstimate(s, *nearest) > kOwnRoot))
      KeepNearer(s, nearest, OnTheEstimatesBranch(s, start));
    return nearest && FromEstimate(s, *nearest) <= kOwnRoot;
  });
  // A root far from the estimate, or none: the branch from a nearby given
  // value may reach one nearer (next to a critical point the stability
  // starts miss the sliver where the bulk turns unstable, and may find
  // another root of the same equations far off).
  if (!nearest || FromEstimate(s, *nearest) > kFarRoot) KeepNearer(s, nearest, FromNearbyValue(s));
  return nearest;
}

// ---------------------------------------------------------------------------
// 5. The verdict of a press that shows nothing.

// The bulk at its typed volume is one stable phase: its pressure there is
// above 0, its volume is the smallest or the largest root of its cubic at
// that pressure (not the middle one, which is mechanically unstable), and
// the stability test from a vapour-like and from a liquid-like trial finds
// no phase that separates from it (each trial falls onto the bulk, or
// settles at a tangent-plane distance not below 0).
bool BulkIsStable(const EquilibriumSeeds& s) {
  const Integer n = s.n;
  const double P = Pressure(aMixture(n, s.z), bMixture(n, s.z), s.T, s.Vb);
  if (!(P > 0) || !std::isfinite(P)) return false;
  const bool largest = OnItsOwnRoot(n, s.z, s.T, P, s.Vb, true);
  if (!largest && !OnItsOwnRoot(n, s.z, s.T, P, s.Vb, false)) return false;
  for (const bool trialLargest : {true, false}) {
    const std::optional<IncipientPhase> ph = StabilityTest(n, s.z, s.T, P, largest, trialLargest);
    if (ph && (!ph->settled || ph->tm < 0)) return false;
  }
  return true;
}

EquilibriumVerdict Refused(const EquilibriumSeeds& s, const RunEnd& run) {
  if (s.leverRule && BulkIsStable(s)) return EquilibriumVerdict::FractionOutOfRange;
  if (s.n > 0 && run.stop == EquilibriumStop::Converged && run.r.VX > 0 && run.r.VY > 0 &&
      OneState(run.r.VX, run.r.VY))
    return EquilibriumVerdict::TrivialSolution;
  return EquilibriumVerdict::NoSolution;
}

}  // namespace

EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds) {
  const RunEnd run = RunAsSpecified(seeds);
  std::optional<EquilibriumResult> shown = AsConverged(seeds, run);
  Work work;
  Search search{seeds, &work};
  if (!shown) shown = Fallback(search, run);
  if (shown) {
    shown->verdict = EquilibriumVerdict::Solution;
    shown->stop = run.stop;
    shown->passes = run.r.passes;
    return *shown;
  }
  // Nothing is shown: the run's last pass stays for the next press to start
  // from, every number of it finite.
  EquilibriumResult r = run.r;
  r.verdict = Refused(seeds, run);
  r.stop = run.stop;
  r.path = EquilibriumPath::None;
  const Integer n = seeds.n;
  FugacitiesInto(n, r.phiX, r.x, r.P, r.fugacityX);
  FugacitiesInto(n, r.phiY, r.y, r.P, r.fugacityY);
  r.densityX = Density(n, r.x, r.VX);
  r.densityY = Density(n, r.y, r.VY);
  r.FX = 1 - r.F;
  for (double* v : {&r.densityX, &r.densityY, &r.T, &r.P, &r.F, &r.FX})
    if (!std::isfinite(*v)) *v = 0;
  for (std::vector<double>* list : {&r.fugacityX, &r.fugacityY, &r.x, &r.y, &r.K, &r.phiX, &r.phiY})
    for (double& v : *list)
      if (!std::isfinite(v)) v = 0;
  return r;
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
  seeds.estimate = in.estimate;
  seeds.shownOffset = in.shownOffset;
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
  seeds.estimate = in.P0;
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
    r.FX = 1 - in.F;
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
