#include "EquilibriumRuns.h"
#include "engine/Core.h"
#include "engine/SevenDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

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

const char* PathName(const Globals::EquilibriumResult& r) {
#ifdef EQ_SAMPLER_SHOWN_FX
  static const char* names[] = {"run", "lastTwoPhases", "stability", "nearby", "none"};
  return names[static_cast<int>(r.path)];
#else
  (void)r;
  return "";
#endif
}

namespace {

bool PressureSought(Kind k) { return k == Kind::BubP || k == Kind::DewP || k == Kind::Split; }
bool Bubble(Kind k) { return k == Kind::BubP || k == Kind::BubT; }

bool Finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double e) { return std::isfinite(e); });
}

// What a printed value may lie beyond half a unit of a truth held as a
// double at an exact edge of its seventh digit (see JudgeValues).
constexpr double kEdge = 1e-8;

// |shown - reference| in half units of the reference's seventh digit, the
// shown value as the window prints it ("%.7g"): a double within half a unit
// of the reference but across an edge of its digits prints another digit.
double HalfUnits(double shown, Real reference) {
  const double unit = Globals::HalfUnitOfSeventhDigit(static_cast<double>(reference));
  if (!(unit > 0)) return std::isfinite(shown) && shown == reference ? 0 : 1e300;
  const double printed = std::strtod(Digits(shown, 7).c_str(), nullptr);
  const double d = static_cast<double>(std::fabs(static_cast<Real>(printed) - reference)) / unit;
  return std::isfinite(d) ? d : 1e300;
}

// The volume fraction of Phase X the window shows: the engine's own where it
// gives one, else 1 - F as the window of that engine computes it.
double ShownFractionX(const Globals::EquilibriumResult& r) {
#ifdef EQ_SAMPLER_SHOWN_FX
  return r.FX;
#else
  return 1 - r.F;
#endif
}

// Every number a window shows of a result, with its name.
std::vector<std::pair<std::string, double>> ShownNumbers(const Case& c, const Globals::EquilibriumResult& r,
                                                         bool withF) {
  std::vector<std::pair<std::string, double>> v = {
      {PressureSought(c.kind) ? "P" : "T", PressureSought(c.kind) ? r.P : r.T}, {"VX", r.VX}, {"VY", r.VY},
      {"dX", r.densityX}, {"dY", r.densityY}};
  if (withF) {
    v.push_back({"F", r.F});
    v.push_back({"FX", ShownFractionX(r)});
  }
  for (std::size_t k = 0; k < r.x.size(); ++k) {
    const std::string i = std::to_string(k);
    v.push_back({"x" + i, r.x[k]});
    v.push_back({"y" + i, r.y.at(k)});
    v.push_back({"fX" + i, r.fugacityX.at(k)});
    v.push_back({"fY" + i, r.fugacityY.at(k)});
  }
  return v;
}

// The same numbers of a state of the reference, in the same order.
std::vector<Real> StateNumbers(const Case& c, const eqtruth::State& s, bool withF) {
  const eqtruth::Mixture m = PublishedMixture();
  auto molarMass = [&](const std::vector<Real>& w) {
    Real M = 0;
    for (int k = 0; k < m.c; ++k) M += w[k] * Globals::molemass[static_cast<std::size_t>(k)];
    return M;
  };
  std::vector<Real> v = {PressureSought(c.kind) ? s.P : s.T, s.VL, s.VY, molarMass(s.x) / s.VL,
                         molarMass(s.y) / s.VY};
  if (withF) {
    v.push_back(s.beta * s.VY / c.Vb);
    v.push_back((1 - s.beta) * s.VL / c.Vb);
  }
  for (int k = 0; k < m.c; ++k) {
    v.push_back(s.x[k]);
    v.push_back(s.y[k]);
    v.push_back(std::exp(eqtruth::LnFugacity(m, s.x, s.T, s.VL, k)));
    v.push_back(std::exp(eqtruth::LnFugacity(m, s.y, s.T, s.VY, k)));
  }
  return v;
}

// The largest deviation of the shown numbers from a state, in half units,
// and the name of the number where it lies.
double Deviation(const Case& c, const Globals::EquilibriumResult& r, const eqtruth::State& s, bool withF,
                 std::string* worst = nullptr) {
  const auto shown = ShownNumbers(c, r, withF);
  const auto truth = StateNumbers(c, s, withF);
  double d = 0;
  for (std::size_t i = 0; i < shown.size() && i < truth.size(); ++i) {
    const double e = HalfUnits(shown[i].second, truth[i]);
    if (e > d) {
      d = e;
      if (worst != nullptr && e > 1) *worst = shown[i].first;
    }
  }
  return d;
}

// Newton's method of the reference solver from the shown point: the true
// equilibrium of the question asked it settles on within half a unit of
// every number shown, if any.
std::optional<eqtruth::State> ConfirmedElsewhere(const Case& c, const Globals::EquilibriumResult& r, bool withF) {
  const eqtruth::Mixture m = PublishedMixture();
  std::vector<Real> u(eqtruth::Unknowns(m));
  for (int k = 0; k < m.c; ++k) {
    if (!(r.x.at(k) > 0) || !(r.y.at(k) > 0)) return std::nullopt;
    u[k] = std::log(static_cast<Real>(r.y[k]) / r.x[k]);
  }
  if (!(r.VX > 0) || !(r.VY > 0) || !(r.T > 0) || !(r.P > 0)) return std::nullopt;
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
  // Two phases each on the only root of its cubic may split either way
  // round; a bubble or dew point's liquid is the denser.
  o.liquidDenser = c.kind != Kind::Split;
  const auto s = eqtruth::Solve(p, u, o);
  if (!s || Deviation(c, r, *s, withF) > 1 + kEdge) return std::nullopt;
  return s;
}

// `start` FA: a bubble or dew point confirmed elsewhere that is nearer the
// estimate than the truth, with its bulk stable, is the root the First
// Approach asks for (a crossing the trace went past).
Judgement JudgeValues(const Case& c, Start start, const RunInputs& in, const Globals::EquilibriumResult& r,
                      bool withF, double& halfUnits, std::string& reason) {
  halfUnits = Deviation(c, r, c.truth.state, withF, &reason);
  // At an exact edge of a seventh digit (a bulk fraction typed with eight
  // digits ending in 5) either printed text lies half a unit off; a truth
  // held as a double is off that edge by up to 2e-9 of the half unit.
  if (halfUnits <= 1 + kEdge) {
    reason.clear();
    return Judgement::Right;
  }
  if (const std::optional<eqtruth::State> s = ConfirmedElsewhere(c, r, withF)) {
    reason.clear();
    if (start == Start::FirstApproach && c.kind != Kind::Split) {
      const bool p = PressureSought(c.kind);
      auto distance = [&](Real v) { return std::fabs(std::log(v / in.estimate)); };
      if (distance(p ? s->P : s->T) < distance(c.truth.value) && eqtruth::BulkStable(PublishedMixture(), *s)) {
        halfUnits = Deviation(c, r, *s, withF);
        return Judgement::Right;
      }
    }
    return Judgement::Other;
  }
  return Judgement::Wrong;
}

// The numbers shown beside P or T, the volumes and F, as texts.
std::string RestTexts(const Case& c, const Globals::EquilibriumResult& r, bool withF) {
  std::string t;
  for (const auto& [name, value] : ShownNumbers(c, r, withF))
    if (name != "P" && name != "T" && name != "VX" && name != "VY" && name != "F")
      t.append(t.empty() ? "" : ";").append(Digits(value, 7));
  return t;
}

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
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

Case AskedBy(const Case& c, Start start, const RunInputs& in) {
  Case asked = c;
  if (c.kind == Kind::Split || !(in.estimate > 0)) return asked;
  // A typed answer is its own nearest, when its bulk is stable.
  if (start == Start::Typed && eqtruth::BulkStable(PublishedMixture(), c.truth.state)) return asked;
  if (const std::optional<Truth> t = TruthNear(c.kind, c.given, 0, in.estimate, FluidsOf(c))) {
    asked.truth = *t;
    std::tie(asked.truth.Tref, asked.truth.delta) = std::tie(c.truth.Tref, c.truth.delta);
  }
  return asked;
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
    const double before = CpuMilliseconds();
    run.r = Globals::LiquidVapourCalculation(li);
    run.cpuMs = CpuMilliseconds() - before;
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
    const double before = CpuMilliseconds();
    run.r = Globals::HomogenizationCalculation(hi);
    run.cpuMs = CpuMilliseconds() - before;
  }
  run.ran = true;
  const Globals::EquilibriumResult& r = run.r;
  const bool shown = r.verdict == EquilibriumVerdict::Solution;
  run.fractionError = c.kind == Kind::Split && r.verdict == EquilibriumVerdict::FractionOutOfRange;
  if (!shown && !run.fractionError) return run;
  run.value = Digits(PressureSought(c.kind) ? r.P : r.T, 7);
  run.VX = Digits(r.VX, 7);
  run.VY = Digits(r.VY, 7);
  const bool withF = c.kind == Kind::Split && shown;
  if (c.kind == Kind::Split) run.F = shown ? Digits(r.F, 7) : "error";
  run.rest = RestTexts(c, r, withF);
  // A bubble or dew point whose bulk is on the other side answers another
  // question: the other kind of point of the same fluid. Phase X (the
  // bubble point's bulk, the dew point's other phase) must be the denser,
  // by its molar volume and by its density.
  if (shown && c.kind != Kind::Split && !(r.VX < r.VY && r.densityX > r.densityY)) {
    run.judgement = Judgement::Wrong;
    run.reason = "side";
    run.halfUnits = Deviation(c, r, c.truth.state, false);
    return run;
  }
  std::string reason;
  const Judgement values = JudgeValues(c, start, in, r, withF, run.halfUnits, reason);
  if (shown) {
    run.judgement = values;
    run.reason = reason;
  } else {
    run.fractionValues = values;
  }
  return run;
}

}  // namespace eqsample
