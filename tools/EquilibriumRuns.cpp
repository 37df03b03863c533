#include "tools/EquilibriumRuns.h"

#include <algorithm>
#include <cmath>

namespace eqsample {

using eqtruth::Real;
using Globals::EquilibriumStop;
using Globals::EquilibriumVerdict;

const char* StartName(Start s) { return s == Start::FirstApproach ? "fa" : "typed"; }

const char* JudgementName(Judgement j) {
  switch (j) {
    case Judgement::Right: return "right";
    case Judgement::Other: return "other";
    case Judgement::Wrong: return "wrong";
    case Judgement::Refused: return "refused";
  }
  return "";
}

const char* VerdictName(EquilibriumVerdict v) {
  switch (v) {
    case EquilibriumVerdict::Solution: return "Solution";
    case EquilibriumVerdict::TrivialSolution: return "Trivial";
    case EquilibriumVerdict::NoSolution: return "NoSolution";
    case EquilibriumVerdict::InputError: return "InputError";
    case EquilibriumVerdict::FractionOutOfRange: return "FractionOutOfRange";
  }
  return "";
}

const char* StopName(EquilibriumStop s) {
  switch (s) {
    case EquilibriumStop::Running: return "Running";
    case EquilibriumStop::NotStarted: return "NotStarted";
    case EquilibriumStop::Converged: return "Converged";
    case EquilibriumStop::Diverged: return "Diverged";
    case EquilibriumStop::CapExhausted: return "Cap";
    case EquilibriumStop::Stalled: return "Stalled";
    case EquilibriumStop::Degenerate: return "Degenerate";
    default: break;  // a stop this sampler does not name (engines differ)
  }
  return "Other";
}

namespace {

bool PressureSought(Kind k) { return k == Kind::BubP || k == Kind::DewP || k == Kind::Split; }
bool Bubble(Kind k) { return k == Kind::BubP || k == Kind::BubT; }

bool Finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double e) { return std::isfinite(e); });
}

// |shown - reference| in half units of the reference's seventh digit.
double HalfUnits(double shown, Real reference) {
  const double unit = Globals::HalfUnitOfSeventhDigit(static_cast<double>(reference));
  if (!(unit > 0)) return std::isfinite(shown) && shown == reference ? 0 : 1e300;
  const double d = static_cast<double>(std::fabs(static_cast<Real>(shown) - reference)) / unit;
  return std::isfinite(d) ? d : 1e300;
}

// The largest deviation of the result from a state, in half units.
// The vapour fraction counts where it is shown (not beside the warning).
double Deviation(const Case& c, const Globals::EquilibriumResult& r, Real value, Real VL, Real VY, Real F,
                 bool withF) {
  const double v = PressureSought(c.kind) ? r.P : r.T;
  double d = std::max({HalfUnits(v, value), HalfUnits(r.VX, VL), HalfUnits(r.VY, VY)});
  if (withF) d = std::max(d, HalfUnits(r.F, F));
  return d;
}

// Newton's method of the reference solver from the shown point: does it
// settle on a true equilibrium within half a unit of what is shown?
bool ConfirmedElsewhere(const Case& c, const Globals::EquilibriumResult& r, bool withF) {
  const eqtruth::Mixture m = PublishedMixture();
  std::vector<Real> u(eqtruth::Unknowns(m));
  for (int k = 0; k < m.c; ++k) {
    if (!(r.x.at(k) > 0) || !(r.y.at(k) > 0)) return false;
    u[k] = std::log(static_cast<Real>(r.y[k]) / r.x[k]);
  }
  if (!(r.VX > 0) || !(r.VY > 0) || !(r.T > 0) || !(r.P > 0)) return false;
  u[eqtruth::LnVL(m)] = std::log(static_cast<Real>(r.VX));
  u[eqtruth::LnVY(m)] = std::log(static_cast<Real>(r.VY));
  u[eqtruth::LnT(m)] = std::log(static_cast<Real>(r.T));
  u[eqtruth::LnP(m)] = std::log(static_cast<Real>(r.P));
  eqtruth::Problem p{m, {}, {}};
  const Real given = std::log(static_cast<Real>(c.given));
  if (c.kind == Kind::Split) {
    u[eqtruth::Beta(m)] = r.beta;
    p.s1 = {eqtruth::LnT(m), given};
    p.s2 = eqtruth::VolumeBalance(c.Vb);
  } else {
    const Real beta = Bubble(c.kind) ? 0 : 1;
    u[eqtruth::Beta(m)] = beta;
    p.s1 = {eqtruth::Beta(m), beta};
    p.s2 = {PressureSought(c.kind) ? eqtruth::LnT(m) : eqtruth::LnP(m), given};
  }
  eqtruth::NewtonOptions o;
  o.liquidDenser = false;
  const auto s = eqtruth::Solve(p, u, o);
  if (!s) return false;
  const Real value = PressureSought(c.kind) ? s->P : s->T;
  const Real F = c.kind == Kind::Split ? s->beta * s->VY / c.Vb : 0;
  // Within half a unit of the shown digits: the settled values against the
  // shown ones, measured on the settled values' seventh digit.
  return Deviation(c, r, value, s->VL, s->VY, F, withF) <= 1;
}

Judgement JudgeValues(const Case& c, const Globals::EquilibriumResult& r, bool withF, double& halfUnits) {
  const Truth& t = c.truth;
  halfUnits = Deviation(c, r, t.value, t.state.VL, t.state.VY, t.F, withF);
  if (halfUnits <= 1) return Judgement::Right;
  return ConfirmedElsewhere(c, r, withF) ? Judgement::Other : Judgement::Wrong;
}

}  // namespace

RunInputs InputsFor(const Case& c, Start start) {
  RunInputs in;
  const Globals::Integer n = Globals::number;
  const std::vector<double> z = Globals::composition;
  if (c.kind == Kind::Split) {
    std::vector<double> bulk(z.begin(), z.begin() + n + 1);
    const Globals::FirstApproach e = Globals::LiquidVapourFirstApproach(n, bulk, c.given);
    if (!e.usable) {
      in.firstApproachShown = false;
      return in;
    }
    in.K = e.K;
    in.x = e.x;
    in.y = e.y;
    if (start == Start::FirstApproach) {
      in.estimate = Parse(Digits(e.P, 7));
      in.F0 = Parse(Digits(Globals::kFirstApproachFraction, 7));
    } else {
      in.estimate = Parse(Digits(static_cast<double>(c.truth.value), 9));
      in.F0 = Parse(Digits(static_cast<double>(c.truth.F), 9));
    }
    return in;
  }
  const auto mode = Bubble(c.kind) ? Globals::HomogenizationMode::BubblePoint : Globals::HomogenizationMode::DewPoint;
  const bool pressureSought = PressureSought(c.kind);
  const Globals::FirstApproach fa = Globals::HomogenizationFirstApproach(
      n, z, mode, pressureSought ? Globals::Sought::Pressure : Globals::Sought::Temperature, c.given);
  // The window refuses a First Approach it cannot show.
  if (!std::isfinite(fa.T) || !std::isfinite(fa.P) || !Finite(fa.K) || !Finite(fa.x) || !Finite(fa.y) ||
      fa.x.empty()) {
    in.firstApproachShown = false;
    return in;
  }
  in.x = fa.x;
  in.y = fa.y;
  in.K = fa.K;
  if (start == Start::FirstApproach)
    in.estimate = Parse(Digits(pressureSought ? fa.P : Globals::kFirstApproachTemperature, 7));
  else
    in.estimate = Parse(Digits(static_cast<double>(c.truth.value), 9));
  return in;
}

Run Execute(const Case& c, Start start, const RunInputs& in) {
  Run run;
  run.start = start;
  run.in = in;
  if (!in.firstApproachShown) return run;
  const Globals::Integer n = Globals::number;
  if (c.kind == Kind::Split) {
    // The window's own refusals of the estimate fields.
    if (!(in.estimate > 0) || !(in.F0 > 0) || !(in.F0 < 1)) return run;
    Globals::LiquidVapourInput li;
    li.n = n;
    const std::vector<double> z = Globals::composition;
    li.z.assign(z.begin(), z.begin() + n + 1);
    li.K = in.K;
    li.T = c.given;
    li.Vb = c.Vb;
    li.P0 = in.estimate;
    li.F = in.F0;
    run.r = Globals::LiquidVapourCalculation(li);
  } else {
    if (!(in.estimate > 0) || !std::isfinite(in.estimate)) return run;
    Globals::HomogenizationInput hi;
    hi.n = n;
    hi.z = Globals::composition;
    hi.x = in.x;
    hi.y = in.y;
    hi.mode = Bubble(c.kind) ? Globals::HomogenizationMode::BubblePoint : Globals::HomogenizationMode::DewPoint;
    hi.sought = PressureSought(c.kind) ? Globals::Sought::Pressure : Globals::Sought::Temperature;
    hi.given = c.given;
    hi.estimate = in.estimate;
    run.r = Globals::HomogenizationCalculation(hi);
  }
  run.ran = true;
  const Globals::EquilibriumResult& r = run.r;
  const bool shown = r.verdict == EquilibriumVerdict::Solution;
  run.fractionError = c.kind == Kind::Split && r.verdict == EquilibriumVerdict::FractionOutOfRange;
  if (!shown && !run.fractionError) return run;
  run.value = Digits(PressureSought(c.kind) ? r.P : r.T, 7);
  run.VX = Digits(r.VX, 7);
  run.VY = Digits(r.VY, 7);
  if (c.kind == Kind::Split) run.F = shown ? Digits(r.F, 7) : "error";
  const Judgement values = JudgeValues(c, r, c.kind == Kind::Split && shown, run.halfUnits);
  if (shown)
    run.judgement = values;
  else
    run.fractionValues = values;
  return run;
}

}  // namespace eqsample
