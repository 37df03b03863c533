// The press of a phase-equilibrium window (see the data flow in Equilibrium.h). A run can look converged without being
// an equilibrium (both phases on one root, fugacities beyond a double, the other kind of point): what is shown is
// evaluated afresh and judged on that.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/Equilibrium.h"
#include "engine/Properties.h"
#include "engine/SevenDigits.h"
#include "engine/TangentPlane.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

std::size_t Count(Integer n) { return n >= 0 ? static_cast<std::size_t>(n) + 1 : 0; }

double RealRoot(const RootTable& roots, int c) { return roots[1][c] == 0 ? roots[0][c] : 0.0; }

std::vector<double> Head(const std::vector<double>& v, Integer n) {
  std::vector<double> head(Count(n));
  for (std::size_t i = 0; i < head.size(); ++i) head[i] = v.at(i);
  return head;
}

bool Finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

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

// ln phi (lx, ly) and the fugacities normal doubles with an e-fold of room.
bool ShownFugacities(double x, double y, double lx, double ly, double P) {
  const double lo = kLnSmallest + 1, hi = kLnLargest - 1;
  auto normal = [&](double v) { return v > lo && v < hi; };
  if (!normal(lx) || !normal(ly)) return false;
  if (!(x > 0) || !(y > 0)) return true;  // no fugacity to show: the gap fails
  return normal(std::log(x) + lx + std::log(P)) && normal(std::log(y) + ly + std::log(P));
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
  if (stop == EquilibriumStop::Converged) return SecantOutcome::Converged;
  if (stop == EquilibriumStop::Diverged) return SecantOutcome::Diverged;
  return stop == EquilibriumStop::CapExhausted ? SecantOutcome::Exhausted : SecantOutcome::Failed;
}

EquilibriumStop EquilibriumStopRule(double step, double f, double compositionChange) {
  if (Diverges(step, kEquilibriumDivergence)) return EquilibriumStop::Diverged;
  const bool still = compositionChange < kCompositionTolerance;
  if ((std::fabs(step) < kEquilibriumTolerance || f == 0) && still && std::fabs(f) < kResidualTolerance)
    return EquilibriumStop::Converged;
  // A step of exactly 0 leaves previous = current, and every later secant step is 0 as well: with the compositions at
  // rest too, nothing can change.
  if (step == 0 && still) return EquilibriumStop::Stalled;
  return EquilibriumStop::Running;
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
  // Sized on every path, so that a caller may read them whatever the result.
  x.resize(split.x.size());
  y.resize(split.y.size());
  // A sum of 0 (no bulk) or one not finite cannot be divided by.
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
  x = std::move(nx), y = std::move(ny);
  return true;
}

LeverSplit LeverRule(double Vb, double VmX, double VmY, double betaPrevious, double F) {
  if (VmX == VmY) return {0.5, F};
  // A phase without a root (volume 0) or a bulk without a volume: no lever.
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
  thread_local std::vector<double> dbdn, dadn;  // kept between calls: every press checks one point or more
  dbdn_MixtureInto(n, dbdn);
  // One phase on the root its role asks for (false: none above its b).
  auto evaluate = [&](const std::vector<double>& w, bool largest, double& V, std::vector<double>& lnPhi) {
    const double a = aMixture(n, w), b = bMixture(n, w);
    const RootTable roots = Molar_Volume(a, b, T, P);
    const double r0 = RealRoot(roots, 0), r1 = RealRoot(roots, 1), r2 = RealRoot(roots, 2);
    V = largest ? High_order(r0, r1, r2) : Low_order(r0, r1, r2);
    if (!std::isfinite(V) || !(V > b) || !std::isfinite(a) || !std::isfinite(b)) return false;
    dadn_MixtureInto(n, w, dadn);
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
  auto orInf = [&](double v) { return std::isnan(v) ? inf : v; };
  c.computable = computable;
  c.fugacityGap = fugacityGap;
  c.massGap = massGap;
  c.sumGap = orInf(std::max(std::fabs(sx - 1), std::fabs(sy - 1)));
  c.volumeGap = Vb > 0 ? orInf(std::fabs((1 - beta) * c.VX + beta * c.VY - Vb) / Vb) : 0;
  return c;
}

namespace {

// ---- 1. The run as specified.

// The arrays a pass writes, sized by the first: a pass allocates nothing.
struct PassStorage {
  PhaseEvaluation e;
  std::vector<double> dbdn, dadn;  // EvaluatePhasesInto's scratch
  std::vector<double> K;
  PhaseSplit split;
  std::vector<double> x, y;  // the normalised compositions of the pass
  std::vector<double> fugacityX, fugacityY;
  LeverSplit lever;
  double f = 0;
};

// How the run ended, with what the fallback and the acceptance read of it.
struct RunEnd {
  EquilibriumResult r;  // the last pass kept (the seeds before any)
  EquilibriumStop stop = EquilibriumStop::Running;
  std::optional<TwoPhaseSolution> lastTwoPhases;  // the last pass whose phases were not one state
  bool endsTwoPhase = false;                      // ... and that is the run's last pass
};

// T and P where the sought quantity takes `value`.
std::pair<double, double> StateAt(const EquilibriumSeeds& s, double value) {
  return s.sought == Sought::Temperature ? std::pair(value, s.P) : std::pair(s.T, value);
}

// A pass's point kept as Newton's start (volumes 0: taken afresh).
void KeepPoint(const EquilibriumResult& r, std::optional<TwoPhaseSolution>& kept) {
  if (!kept) kept.emplace();
  std::tie(kept->T, kept->P, kept->x, kept->y, kept->beta) = std::tie(r.T, r.P, r.x, r.y, r.beta);
  kept->gamma = 1 - r.beta;
}

// The pass at T and P from r's compositions; false where it cannot be kept.
bool EvaluatePass(const EquilibriumSeeds& seeds, const EquilibriumResult& r, double T, double P, double betaPrevious,
                  PassStorage& st) {
  const Integer n = seeds.n;
  const PhaseEvaluation& e = st.e;
  EvaluatePhasesInto(n, r.x, r.y, T, P, st.e, st.dbdn, st.dadn);
  UpdateDistributionInto(n, e.phiX, e.phiY, st.K);
  st.lever = {seeds.leverRule ? betaPrevious : seeds.beta, r.F};
  if (seeds.leverRule) st.lever = LeverRule(seeds.Vb, e.VX, e.VY, betaPrevious, r.F);
  RedistributeInto(n, seeds.z, st.K, st.lever.beta, st.split);
  st.f = st.split.Sx - st.split.Sy;
  const bool normalised = NormaliseCompositionsInto(st.split, st.x, st.y);
  FugacitiesInto(n, e.phiX, st.x, P, st.fugacityX);
  FugacitiesInto(n, e.phiY, st.y, P, st.fugacityY);
  return normalised && std::isfinite(e.VX) && std::isfinite(e.VY) && Finite(e.phiX) && Finite(e.phiY) &&
         Finite(st.K) && std::isfinite(st.f) && Finite(st.fugacityX) && Finite(st.fugacityY) &&
         std::isfinite(st.lever.F);
}

// The pass taken as the run's, its arrays swapped with the storage's (the next pass writes each whole before it reads
// it).
void TakePass(EquilibriumResult& r, double T, double P, PassStorage& st) {
  std::tie(r.T, r.P, r.VX, r.VY, r.beta, r.F) = std::tie(T, P, st.e.VX, st.e.VY, st.lever.beta, st.lever.F);
  r.phiX.swap(st.e.phiX), r.phiY.swap(st.e.phiY), r.K.swap(st.K), r.x.swap(st.x), r.y.swap(st.y);
  r.fugacityX.swap(st.fugacityX), r.fugacityY.swap(st.fugacityY);
}

// A run before its first pass: the seeds.
RunEnd StartOf(const EquilibriumSeeds& seeds) {
  RunEnd end;
  EquilibriumResult& r = end.r;
  std::tie(r.T, r.P) = StateAt(seeds, seeds.secant.current);
  std::tie(r.x, r.y, r.K, r.beta, r.F) = std::tie(seeds.x, seeds.y, seeds.K, seeds.beta, seeds.F);
  r.phiX.assign(Count(seeds.n), 1.0);
  r.phiY.assign(Count(seeds.n), 1.0);
  return end;
}

// The passes until the stop rule decides, pass 10000 has run, or a pass cannot be kept (Degenerate).
RunEnd RunAsSpecified(const EquilibriumSeeds& seeds) {
  RunEnd end = StartOf(seeds);
  EquilibriumResult& r = end.r;
  SecantState kept = seeds.secant;  // the secant state after the last pass
  double betaPrevious = seeds.beta;
  PassStorage st;
  bool twoBefore = false;
  EquilibriumStop stop = EquilibriumStop::Running;
  for (Integer pass = 0; pass <= kEquilibriumLastPass && stop == EquilibriumStop::Running; ++pass) {
    r.passes = pass;
    SecantState s = kept;
    SecantStep(s);
    const auto [T, P] = StateAt(seeds, s.current);
    // A step beyond any double diverges; a pass not kept would be repeated.
    if (!std::isfinite(s.current) || !EvaluatePass(seeds, r, T, P, betaPrevious, st)) {
      stop = std::isfinite(s.current) ? EquilibriumStop::Degenerate : EquilibriumStop::Diverged;
      Yield();
      break;
    }
    double change = 0;
    for (std::size_t i = 0; i < st.x.size(); ++i)
      change = std::max({change, std::fabs(st.x[i] - r.x.at(i)), std::fabs(st.y[i] - r.y.at(i))});
    // The last pass with two phases, where this one falls onto one state.
    const bool two = !OneState(st.e.VX, st.e.VY);
    if (!two && twoBefore) KeepPoint(r, end.lastTwoPhases);
    twoBefore = two;
    TakePass(r, T, P, st);
    if (seeds.leverRule) betaPrevious = st.lever.beta;
    s.f = st.f;
    kept = s;
    stop = EquilibriumStopRule(s.step, st.f, change);
    Yield();
  }
  end.stop = stop == EquilibriumStop::Running ? EquilibriumStop::CapExhausted : stop;
  if (twoBefore) {
    KeepPoint(r, end.lastTwoPhases);
    end.endsTwoPhase = true;
  }
  return end;
}

// ---- 3. The acceptance: the numbers shown, their digits, and the question asked.

// A bubble or dew point's bulk phase is the fluid's own, bounds 0: z itself where its sum is 1 to its rounding, else
// z / sum z (a fraction typed to eight digits ending in 5 lies on the edge of its seventh digit, and z / sum z with a
// sum one unit below 1 would print it on the other side).
void BulkPhaseExact(const EquilibriumSeeds& s, EquilibriumResult& r, ShownBounds& b) {
  if (s.leverRule) return;
  const bool dew = s.beta == 1;
  double sum = 0;
  for (double zi : s.z) sum += zi;
  const double by = std::fabs(sum - 1) <= 4 * std::numeric_limits<double>::epsilon() ? 1 : sum;
  std::vector<double>& w = dew ? r.y : r.x;
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = s.z[i] / by;
  (dew ? b.y : b.x).assign(w.size(), 0.0);
}

// The relative rounding of a phase's fugacities as computed, V - b's carried, by component: the terms of ln phi all
// share are taken once.
auto FugacityRounding(double b, double V, double RT, double P) {
  const double carried = 1 + V / (V - b);
  const double shared = std::fabs(std::log((V - b) / V)) * carried + std::fabs(std::log(P * V / RT)) + 1;
  return [=](double dbdn, double dadn) {
    return 4 * kDoubleRounding * (std::fabs(dbdn / (V - b)) * carried + std::fabs(dadn / (RT * V)) + shared);
  };
}

// Every number shown (P or T less `shownOffset`) proven by its bound.
bool DigitsHold(const EquilibriumSeeds& s, const EquilibriumResult& r, const ShownBounds& b) {
  const auto shows = ShowsWithinRelative;
  const double value = r.Iterate(s.sought), shown = value - s.shownOffset;
  if (!shows(shown, b.sought * std::fabs(value / shown) + kDoubleRounding) || !shows(r.VX, b.VX) ||
      !shows(r.VY, b.VY) || !shows(r.densityX, b.densityX) || !shows(r.densityY, b.densityY))
    return false;
  if (s.leverRule && (!shows(r.F, b.F) || !shows(r.FX, b.FX))) return false;
  for (std::size_t i = 0; i < r.x.size(); ++i)
    if (!shows(r.x[i], b.x.at(i)) || !shows(r.y.at(i), b.y.at(i)) || !shows(r.fugacityX.at(i), b.fugacityX.at(i)) ||
        !shows(r.fugacityY.at(i), b.fugacityY.at(i)))
      return false;
  return true;
}

// The acceptance, its digits apart: the check, two phases, the question asked (where molar volume and density disagree
// on the denser phase, the phases are two liquids or two gases, not the liquid and vapour asked).
bool Holds(const EquilibriumSeeds& s, const EquilibriumResult& r) {
  const bool finite = std::isfinite(r.T) && std::isfinite(r.P) && std::isfinite(r.densityX) &&
                      std::isfinite(r.densityY) && Finite(r.fugacityX) && Finite(r.fugacityY) && Finite(r.x) &&
                      Finite(r.y) && std::isfinite(r.F) && std::isfinite(r.FX);
  if (!finite || !r.check.Passed() || !TwoPhases(s.n, r.x, r.y, r.T, r.P, r.VX, r.VY)) return false;
  if (!s.leverRule) return r.VX < r.VY && r.densityX > r.densityY;
  return r.check.volumeGap <= kVolumeGapTolerance && r.F > 0 && r.F <= 1 && r.FX >= 0 &&
         (r.VX < r.VY || !TwoPhases(s.n, r.y, r.x, r.T, r.P, r.VY, r.VX));
}

// Phase X the smaller volume where either labelling is on its own roots.
void LabelSplit(Integer n, TwoPhaseSolution& sol) {
  if (sol.VX <= sol.VY || !TwoPhases(n, sol.y, sol.x, sol.T, sol.P, sol.VY, sol.VX)) return;
  std::swap(sol.x, sol.y);
  std::swap(sol.VX, sol.VY);
  std::swap(sol.beta, sol.gamma);
}

// The numbers shown of a Newton solution, its check, and its bounds.
EquilibriumResult ShownFrom(const EquilibriumSeeds& s, const TwoPhaseSolution& sol, EquilibriumPath path,
                            ShownBounds& bounds) {
  const Integer n = s.n;
  EquilibriumResult r;
  r.path = path;
  std::tie(r.T, r.P, r.VX, r.VY, r.x, r.y, r.beta) = std::tie(sol.T, sol.P, sol.VX, sol.VY, sol.x, sol.y, sol.beta);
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
    const auto rounding = FugacityRounding(b, V, RT, r.P);
    phi->assign(Count(n), 1.0);
    for (std::size_t i = 0; i < Count(n); ++i) {
      (*phi)[i] = std::exp(LnFugacityCoefficient(dbdn.at(i), dadn.at(i), b, V, RT, r.P * V / RT));
      bound->at(i) += rounding(dbdn[i], dadn[i]);
    }
    FugacitiesInto(n, *phi, *w, r.P, *f);
  }
  UpdateDistributionInto(n, r.phiX, r.phiY, r.K);
  r.densityX = Density(n, r.x, r.VX);
  r.densityY = Density(n, r.y, r.VY);
  for (double* b : {&bounds.densityX, &bounds.densityY}) *b += (static_cast<double>(n) + 3) * kDoubleRounding;
  const double Vb = s.leverRule ? s.Vb : 0;
  if (Vb > 0) std::tie(r.F, r.FX) = std::pair(sol.beta * sol.VY / Vb, sol.gamma * sol.VX / Vb);
  r.check = CheckEquilibrium(n, s.z, r.T, r.P, r.x, r.y, r.beta, Vb);
  return r;
}

// Phases this close in volume count as one for a stability start's tm: next to the top of a branch the first phase to
// split off may lie a hair on either side of the bulk (5 %: the widest such gap seen, CO2/NH3/H2/CO/C2H6 at 62.88 MPa,
// is 0.07 %, and a second liquid of another composition lies tens of per cent away).
constexpr double kNearlyOneState = 0.05;

// ---- 2. The fallback.

// The fallback's spending, in estimated microseconds (a count, not a clock): a Newton step of N unknowns 1 + N^3 / 400
// (measured), a stability test 50.
struct Search : EquilibriumSeeds {
  double* spent = nullptr;
  // A stable probe's stationary phase a start too (FromNearbyValue: there the bulk may be stable to every trial).
  bool stableStarts = false;
  // Two unstable points whose starts reach no root bisected (H2O/N2/O2/CO, 2.7 MPa: from 157 K, its liquid next to its
  // spinodal, Newton does not settle; from 126-150 K it reaches 124.1855 K); not at a split's ends (3 times the work).
  bool bisectUnstable = true;
  bool Spent() const { return *spent > kFallbackWork; }
};

// Newton's method within the budget: not settled once it is spent.
TwoPhaseSolution SolveWithin(const Search& s, Sought free, const TwoPhaseSolution& start, double Vb) {
  if (s.Spent()) return {};
  TwoPhaseSolution sol = SolveTwoPhases(s.n, s.z, free, start, Vb);
  const double N = 2 * static_cast<double>(s.n + 1) + 4;
  *s.spent += sol.steps * (1 + N * N * N / 400);
  return sol;
}

// Newton's solution from `start`, shown where accepted.
std::optional<EquilibriumResult> NewtonFrom(const Search& s, TwoPhaseSolution start,
                                            EquilibriumPath path) {
  if (!(start.VX > 0) || !(start.VY > 0)) {
    PhaseEvaluation e;
    std::vector<double> dbdn, dadn;
    EvaluatePhasesInto(s.n, start.x, start.y, start.T, start.P, e, dbdn, dadn);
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
  if (Holds(s, r) && DigitsHold(s, r, bounds)) return r;  // Accepted
  return std::nullopt;
}

double GivenOf(const Search& s) { return s.sought == Sought::Pressure ? s.T : s.P; }

// Two phases, the bulk on its side (as Holds) or a split's beta in (0, 1].
bool OnTheBranch(const Search& s, const TwoPhaseSolution& sol) {
  if (!sol.settled || !TwoPhases(s.n, sol.x, sol.y, sol.T, sol.P, sol.VX, sol.VY)) return false;
  return s.leverRule ? sol.beta > 0 && sol.beta <= 1
                     : sol.VX < sol.VY && Density(s.n, sol.x, sol.VX) > Density(s.n, sol.y, sol.VY);
}

// Whether the bulk has a root on its side of the loop (a bubble point's liquid, a dew point's vapour): three real
// roots, or one on that side of 3b.
bool BulkHasItsSide(const Search& s, double at) {
  const auto [T, P] = StateAt(s, at);
  const double b = bMixture(s.n, s.z);
  const RootTable roots = Molar_Volume(aMixture(s.n, s.z), b, T, P);
  if (roots[1][0] == 0 && roots[1][1] == 0 && roots[1][2] == 0)
    return roots[0][0] != 0 || roots[0][1] != 0 || roots[0][2] != 0;
  return s.beta == 1 ? roots[0][0] > 3 * b : roots[0][0] < 3 * b;
}

// The stability start at `at`: the bulk on its own side's root and an incipient phase on the other side by volume;
// nullopt where none. `tm` also for a phase on the bulk's own side within kNearlyOneState of its volume (next to the
// top of a branch the first phase to split off may lie a hair on either side): unstable there, though no start.
std::optional<TwoPhaseSolution> StabilityStart(const Search& s, double at, double* tm = nullptr, double spread = 1) {
  if (s.Spent()) return std::nullopt;
  *s.spent += 50;
  const bool dew = s.beta == 1;
  TwoPhaseSolution start;
  std::tie(start.T, start.P) = StateAt(s, at);
  const std::optional<IncipientPhase> ph = StabilityTest(s.n, s.z, start.T, start.P, dew, !dew, spread);
  if (!ph) return std::nullopt;
  const bool otherSide = (ph->Vw < ph->Vz) == dew;
  if (tm != nullptr && (otherSide || std::fabs(ph->Vw - ph->Vz) < kNearlyOneState * std::max(ph->Vw, ph->Vz)))
    *tm = ph->tm;
  if (!otherSide) return std::nullopt;
  start.beta = s.beta;
  start.gamma = 1 - s.beta;
  start.x = dew ? ph->w : s.z;
  start.y = dew ? s.z : ph->w;
  start.VX = dew ? ph->Vw : ph->Vz;
  start.VY = dew ? ph->Vz : ph->Vw;
  return start;
}

// The bulk at a sought value: Unstable (a start where its phase is across), Stable on its side, NoSide (no root there).
enum class Bulk { NoSide, Stable, Unstable };
struct Probe {
  Bulk bulk = Bulk::NoSide;
  std::optional<TwoPhaseSolution> start;
};
Probe ProbeAt(const Search& s, double at, double spread = 1) {
  Probe p;
  double tm = 0;
  p.start = StabilityStart(s, at, &tm, spread);
  if (tm < 0) p.bulk = Bulk::Unstable;
  else if (BulkHasItsSide(s, at)) p.bulk = Bulk::Stable;
  return p;
}

double Offset(const Search& s, double at) { return std::fabs(std::log(at / s.estimate)); }

// A bracket bisected toward its stable end's turn, each unstable point a start; true where `use` took one.
// kBisectionTries: a bulk unstable to a second liquid from 2 to 30 K would spend the work before the outward points
// reach 91.70 K.
template <class Use>
bool BisectTurn(const Search& s, double stable, double other, Use&& use, double spread = 1) {
  int tried = 0;
  for (int k = 0; k < kEdgeBisections; ++k) {
    const double mid = std::sqrt(stable * other);
    if (mid == stable || mid == other) return false;
    const Probe p = ProbeAt(s, mid, spread);
    if (p.bulk == Bulk::Unstable && p.start && (use(*p.start, Offset(s, mid)) || ++tried == kBisectionTries))
      return tried < kBisectionTries;
    (p.bulk == Bulk::Stable ? stable : other) = mid;
  }
  return false;
}

// The stability starts of a bubble or dew point, each tried by `use` (with its distance from the estimate in ln) until
// it returns true: the point is where the bulk turns from stable to unstable on its own side of the loop, either way.
// The estimate, then outward points alternately below and above, and on each side the first turn bisected (next to a
// critical point the bulk is unstable only in a sliver there), every unstable point a start.
template <class Use>
void StabilityStarts(const Search& s, Use&& use) {
  auto bisect = [&](double stable, double other) { return BisectTurn(s, stable, other, use); };
  // A typed answer holds the bulk at the turn itself (tm = 0).
  int tried = 0;
  const Probe atEstimate = ProbeAt(s, s.estimate);
  if (atEstimate.start && (++tried, use(*atEstimate.start, 0.0))) return;
  double last[2] = {s.estimate, s.estimate};
  Bulk lastBulk[2] = {atEstimate.bulk, atEstimate.bulk};
  bool bisected[2] = {}, windowed[2] = {}, between[2] = {}, lastTried[2] = {};
  for (double d = kSearchFirst; d <= kSearchLast; d *= 2) {
    for (int side = 0; side < 2; ++side) {
      const double at = s.estimate * std::exp(side == 0 ? -d : d);
      const Probe p = ProbeAt(s, at);
      const bool start = p.start && (p.bulk == Bulk::Unstable || s.stableStarts);
      if (start && (use(*p.start, Offset(s, at)) || ++tried == kStartTries)) return;
      const double from = last[side];
      if (s.bisectUnstable && !between[side] && start && lastTried[side] && p.bulk == Bulk::Unstable &&
          lastBulk[side] == Bulk::Unstable) {
        between[side] = true;
        if (bisect(from, at)) return;
      }
      // A stable range narrower than the step may lie between a point without the bulk's side and an unstable one
      // (CO2/N2/5 % H2O at 3.9 MPa, 100 to 133.8 K): a stable point inside brackets its turn.
      if (!windowed[side] && p.bulk != lastBulk[side] && p.bulk != Bulk::Stable &&
          lastBulk[side] != Bulk::Stable) {
        windowed[side] = true;
        const double noSide = p.bulk == Bulk::NoSide ? at : from;
        for (const double f : {0.5, 0.25, 0.75}) {
          const double inside = noSide * std::pow((noSide == at ? from : at) / noSide, f);
          const Probe q = ProbeAt(s, inside);
          if (q.bulk == Bulk::Unstable && q.start && use(*q.start, Offset(s, inside))) return;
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
      lastTried[side] = start;
    }
  }
}

constexpr double kLeverInside = 1e-12;

// A split's starts: each bubble and dew point of its bulk (the split's ends; a bulk may have two dew points) from their
// stability starts, at the lever of the typed volume; the dew points tried where `use` ended the bubble's.
template <class Use>
void SplitStarts(const Search& s, Use&& use) {
  for (const bool dew : {false, true}) {
    Search h = s;
    h.leverRule = false;
    h.bisectUnstable = false;
    h.Vb = 0;
    h.beta = dew ? 1 : 0;
    double lastFound = 0;
    StabilityStarts(h, [&](const TwoPhaseSolution& from, double) {
      TwoPhaseSolution start = SolveWithin(h, h.sought, from, 0);
      // Each once, on either side: a start, not an answer.
      if (!start.settled || !TwoPhases(h.n, start.x, start.y, start.T, start.P, start.VX, start.VY) ||
          start.P == lastFound)
        return false;
      lastFound = start.P;
      // Kept inside (0, 1): next to its dew point a split's 1 - beta is 1e-5.
      const double lever = (s.Vb - start.VX) / (start.VY - start.VX);
      start.beta = std::clamp(lever, kLeverInside, 1 - kLeverInside);
      start.gamma = std::clamp(1 - lever, kLeverInside, 1 - kLeverInside);
      // Offset 0: a saturation's distance bounds nothing of its split's.
      return use(start, 0.0);
    });
  }
}

template <class Use>
void Starts(const Search& s, Use&& use) { s.leverRule ? SplitStarts(s, use) : StabilityStarts(s, use); }

// A walk's least step, relative: below it the walk met its branch's end.
constexpr double kWalkFinest = 1e-9;

// `from` walked to the given value `target`: a step off the branch halved, one on it doubled; nullopt after kWalkSolves
// solves or below kWalkFinest.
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

// The first root on the branch found at a given value lowered by kFartherFirst (3 and 9 times that), walked back to the
// given value.
std::optional<EquilibriumResult> FromNearbyValue(const Search& s) {
  const double given = GivenOf(s);
  double offset = kFartherFirst;
  for (int k = 0; k < kFartherTries; ++k, offset *= 3) {
    Search farther = s;
    farther.stableStarts = true;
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

double FromEstimate(const Search& s, const EquilibriumResult& r) { return Offset(s, r.Iterate(s.sought)); }

// The estimate's own root: the branch through the estimate (the given value free), walked to the given value (Newton
// slides across a fold).
std::optional<EquilibriumResult> OnTheEstimatesBranch(const Search& s, const TwoPhaseSolution& start) {
  if (s.leverRule) return std::nullopt;
  const Sought free = s.sought == Sought::Pressure ? Sought::Temperature : Sought::Pressure;
  const TwoPhaseSolution there = SolveWithin(s, free, start, 0);
  if (!OnTheBranch(s, there)) return std::nullopt;
  const std::optional<TwoPhaseSolution> walked = WalkTo(s, there, GivenOf(s));
  if (!walked) return std::nullopt;
  return NewtonFrom(s, *walked, EquilibriumPath::StabilityTest);
}

void KeepNearer(const Search& s, std::optional<EquilibriumResult>& kept,
                std::optional<EquilibriumResult> found) {
  if (found && (!kept || FromEstimate(s, *found) < FromEstimate(s, *kept))) kept = std::move(found);
}

// A root nearer the estimate than r, beyond a turn of the bulk: next to the top of a branch two or three roots lie a
// sliver apart, and where a liquid of the main gas appears first (N2 with traces, 3.9 MPa: an NH3-rich liquid's dew
// point at 76.94 K, an N2-rich one's at 78.39 K) the root farther out is metastable. Points from r toward the estimate,
// each three times as far, up to half way, with the ideal trial and the one next to the bulk; at the first where the
// bulk is unstable, the turn from the estimate's side bisected with that trial.
void NearerTwin(const Search& s, std::optional<EquilibriumResult>& r) {
  if (s.leverRule || !r || FromEstimate(s, *r) <= kOwnRoot) return;
  const double v = r->Iterate(s.sought), toward = v < s.estimate ? 1 : -1;
  for (double f = kTwinInside; f < FromEstimate(s, *r) / 2; f *= 3) {
    const double inside = v * std::exp(toward * f);
    for (const double spread : {1.0, kNearBulkSpread}) {
      if (ProbeAt(s, inside, spread).bulk != Bulk::Unstable) continue;
      if (ProbeAt(s, s.estimate, spread).bulk != Bulk::Stable) return;
      BisectTurn(s, s.estimate, inside, [&](const TwoPhaseSolution& start, double) {
        std::optional<EquilibriumResult> twin = NewtonFrom(s, start, r->path);
        const bool nearer = twin && FromEstimate(s, *twin) < FromEstimate(s, *r);
        if (nearer) r = std::move(twin);
        return nearer;
      }, spread);
      return;
    }
  }
}

// The fallback (see the data flow): the root nearest the estimate.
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
    NearerTwin(s, r);
    if (r) return r;
  }
  // The starts up to twice the nearest root's distance (in ln, as the outward points step); one beyond that root passed
  // over, as a turn bisected there may lie nearer (H2O-rich, 298.15 K: 107 K; 628.55 K).
  std::optional<EquilibriumResult> nearest;
  Starts(s, [&](const TwoPhaseSolution& start, double offset) {
    if (nearest && offset > 2 * FromEstimate(s, *nearest)) return true;
    if (nearest && offset > FromEstimate(s, *nearest)) return false;
    KeepNearer(s, nearest, NewtonFrom(s, start, EquilibriumPath::StabilityTest));
    if (offset == 0 && (!nearest || FromEstimate(s, *nearest) > kOwnRoot))
      KeepNearer(s, nearest, OnTheEstimatesBranch(s, start));
    if (offset == 0 && !s.leverRule && (!nearest || FromEstimate(s, *nearest) > kOwnRoot))
      if (const std::optional<TwoPhaseSolution> near = StabilityStart(s, s.estimate, nullptr, kNearBulkSpread))
        KeepNearer(s, nearest, NewtonFrom(s, *near, EquilibriumPath::StabilityTest));
    return nearest && FromEstimate(s, *nearest) <= kOwnRoot;
  });
  // None, or far: next to a critical point the starts may miss the sliver.
  if (!nearest || FromEstimate(s, *nearest) > kFarRoot) KeepNearer(s, nearest, FromNearbyValue(s));
  NearerTwin(s, nearest);
  return nearest;
}

// ---- 4. The verdict of a press that shows nothing.

// The bulk at its volume is one stable phase: P above 0, on its cubic's smallest or largest root, and stable to the
// tangent-plane test with the full set of trials (every trial settled, none splitting off).
bool BulkIsStable(const EquilibriumSeeds& s) {
  const Integer n = s.n;
  const double P = Pressure(aMixture(n, s.z), bMixture(n, s.z), s.T, s.Vb);
  if (!(P > 0) || !std::isfinite(P)) return false;
  const bool largest = OnItsOwnRoot(n, s.z, s.T, P, s.Vb, true);
  if (!largest && !OnItsOwnRoot(n, s.z, s.T, P, s.Vb, false)) return false;
  return TestTangentPlane(n, s.z, s.T, P, largest).Stable();
}

EquilibriumVerdict Refused(const EquilibriumSeeds& s, const RunEnd& run) {
  if (s.leverRule && BulkIsStable(s)) return EquilibriumVerdict::FractionOutOfRange;
  if (s.n > 0 && run.stop == EquilibriumStop::Converged && run.r.VX > 0 && run.r.VY > 0 &&
      OneState(run.r.VX, run.r.VY))
    return EquilibriumVerdict::TrivialSolution;
  return EquilibriumVerdict::NoSolution;
}

// Nothing shown: the run's last pass, finite, for the next press.
EquilibriumResult Unshown(const EquilibriumSeeds& seeds, const RunEnd& run, EquilibriumVerdict verdict) {
  EquilibriumResult r = run.r;
  r.verdict = verdict;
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

}  // namespace

EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds) {
  RunEnd run = RunAsSpecified(seeds);
  const Integer passes = run.r.passes;
  double spent = 0;
  Search search{seeds, &spent};
  std::optional<EquilibriumResult> shown = Fallback(search, run);
  if (shown) {
    shown->verdict = EquilibriumVerdict::Solution;
    shown->stop = run.stop;
    shown->passes = passes;
    return std::move(*shown);
  }
  return Unshown(seeds, run, Refused(seeds, run));
}

EquilibriumResult HomogenizationCalculation(const HomogenizationInput& in) {
  if (!(in.given > 0) || !(in.estimate > 0) || !std::isfinite(in.given) || !std::isfinite(in.estimate))
    return {};  // InputError, NotStarted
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
  return EquilibriumIteration(seeds);
}

EquilibriumResult LiquidVapourCalculation(const LiquidVapourInput& in) {
  if (!(in.Vb > 0) || !(in.T > 0) || !(in.P0 > 0) || !(in.F > 0) || !(in.F < 1) || !std::isfinite(in.Vb) ||
      !std::isfinite(in.T) || !std::isfinite(in.P0))
    return {};  // InputError, NotStarted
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
  seeds.secant = {in.P0, 0.99 * in.P0, f0, -0.01, 0};
  if (!normalised || !std::isfinite(f0) || !Finite(seeds.K)) {
    // Nothing to split: no pass runs.
    seeds.x.assign(Count(in.n), 0.0);
    seeds.y = seeds.x;
    if (!Finite(seeds.K)) seeds.K.assign(Count(in.n), 1.0);
    RunEnd none = StartOf(seeds);
    none.stop = EquilibriumStop::Degenerate;
    none.r.beta = 0;
    return Unshown(seeds, none, EquilibriumVerdict::NoSolution);
  }
  return EquilibriumIteration(seeds);
}

}  // namespace Globals
