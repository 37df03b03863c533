// The spinodal temperature at a given molar volume: a secant iteration on
// the scaled determinant of the spinodal matrix.
//
// For the van der Waals mixture the spinodal matrix is T times a positive
// definite matrix (the ideal and repulsive parts, convex in volume and
// amounts) minus a rank-one matrix of the a-terms, so its determinant is
// T^n (alpha T - beta) with alpha, beta > 0: negative below the spinodal
// temperature beta/alpha, positive above it, and growing like T^(n+1).
// Two consequences shape the iteration below:
// - A small step is no proof of a root: from an iterate whose determinant
//   is orders of magnitude larger, a secant steps by a tiny amount wherever
//   it stands. A result must show a determinant that truly vanishes.
// - Every temperature with a negative determinant lies below the spinodal
//   and every one with a positive determinant above it. The iteration keeps
//   the closest of each and never steps past them; from below alone it
//   climbs instead of running into the root of T^n at 0 K.
// Next to b the entries' terms of order RT b_i b_j / (V - b)^2 cancel and
// the double determinant loses its digits: where a candidate's slope does
// not stand above its rounding, the same secant goes on with the long
// double determinant, whose rounding is some 2000 times smaller, and where
// that cannot place the root either, with the binary128 one (2^-60 of
// double's), each precision's rounding measured against its replay type
// (PlaceInWidening, engine/Widening.h); Unresolved is the answer only where
// even binary128 cannot. A step beyond every temperature (a trace's row
// hiding the rest in rounding) starts the secant again one precision wider.
// A caller that shows no spinodal below a floor (the window, 2 K) is told
// so before any wider search, where the closed form of the spinodal with
// its rounding bound (ClosedFormSpinodal) lies below the floor, or long
// double or binary128 sees the determinant's sign at the floor.
//
// A root is shown at the candidate T only where every temperature within
// the distance it is certified to lie from T has T's seven digits
// (ShowsItsSevenDigits); next to an edge of T's digits the secant goes on
// until it does.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "engine/StabilityFormulas.h"
#include "engine/StabilitySpinodal.h"
#include "engine/VanDerWaals.h"
#include "engine/Widening.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

using namespace spinodal;

// ---- the limits of the solve ------------------------------------------------

// The passes and the divergence limit are the solve's contract with the
// windows: a result after 1 .. 1000 iterations, 1001 when they ran out,
// 1002 when a step went beyond 1e300 K.
constexpr int kMaxIterations = 1000;
constexpr double kDivergence = 1e300;
// The limits relative to T (the tolerance, the resolution, the probe and the
// local chord) are in StabilitySpinodal.h, with the decisions on numbers
// alone that use them.

// ---- the rounding of the determinant ------------------------------------------

// Where the change over the probe exceeds this many candidate levels the
// probe's own level is not measured, and the slope is judged on the
// candidate's level alone. What that keeps: the factor-2 certainty of the
// slope (kSlopeAboveRounding) for any probe level up to 499 times the
// candidate's, and a slope of certain sign up to 999 times. Why 1000: the
// probe's level differs from the candidate's only in its elimination part
// (the entries' parts, of the same term sizes 1e-4 of T apart, agree), and
// this is the allowance the cheap bound makes for an elimination's own error
// over the first-order error of its entries (kGrowthAllowance, with
// Det_Rounding_Bound). It is an allowance, not a bound: it saves an
// elimination at most candidates.
constexpr double kProbeShortcut = kGrowthAllowance;

}  // namespace

// What a spinodal search of one fluid keeps, whatever the volume: the
// composition's part of the matrices in each type (at its first use, as
// most solves never need the wider ones), the matrices (shaped at their
// first use, written in full at every evaluation), the term sizes and the
// rounding measurement's workspaces (written before they are read). The
// determinant's reduction and its cut depend on n alone.
struct SpinodalWorkspace::Storage {
  Storage(Integer components, const std::vector<double>& fractions)
      : n(components),
        x(fractions),
        reduction(SpinodalReduction(components)),
        cut(kDeterminantCut / reduction),
        terms(formulas::TermsOf<double>(static_cast<int>(components), fractions)),
        S(static_cast<int>(components) + 1, static_cast<int>(components) + 1),
        sizes(static_cast<int>(components) + 1, static_cast<int>(components) + 1) {}

  // The spinodal matrix in one type.
  template <class Real>
  struct InType {
    std::optional<formulas::MixtureTerms<Real>> terms;
    Matrix<Real> S;
  };
  // The composition's part in Real (in double made at once).
  template <class Real>
  const formulas::MixtureTerms<Real>& Terms() {
    if constexpr (std::is_same_v<Real, double>) {
      return terms;
    } else {
      auto& in = std::get<InType<Real>>(types);
      if (!in.terms) in.terms = formulas::TermsOf<Real>(static_cast<int>(n), x);
      return *in.terms;
    }
  }
  // The spinodal matrix at (T, V) in Real, written into its storage: each
  // elimination overwrites the matrix it is given, so every one starts
  // from here.
  template <class Real>
  Matrix<Real>& SpinodalAt(double T, double V) {
    Matrix<Real>& matrix = Spinodal<Real>();
    formulas::SpinodalMatrixInto<Real>(Terms<Real>(), x, static_cast<Real>(T), static_cast<Real>(V), matrix);
    return matrix;
  }
  template <class Real>
  Matrix<Real>& Spinodal() {
    if constexpr (std::is_same_v<Real, double>)
      return S;
    else
      return std::get<InType<Real>>(types).S;
  }
  // The rounding measurement's workspace of a determinant in Real.
  template <class Real>
  RoundingWorkspaceOf<Real>& Work() {
    if constexpr (std::is_same_v<Real, double>)
      return work;
    else if constexpr (std::is_same_v<Real, long double>)
      return longDoubleWork;
    else
      return binary128Work;
  }

  Integer n;
  const std::vector<double>& x;
  double reduction;
  double cut;
  formulas::MixtureTerms<double> terms;
  DoubleMatrix S, sizes;
  std::tuple<InType<long double>, InType<Quad>, InType<QuadPair>> types;
  // Default-initialised: their arrays are written before they are read.
  RoundingWorkspaceOf<double> work;
  RoundingWorkspaceOf<long double> longDoubleWork;
  RoundingWorkspaceOf<Quad> binary128Work;
};

SpinodalWorkspace::SpinodalWorkspace(Integer n, const std::vector<double>& x)
    : storage_(std::make_unique<Storage>(n, x)) {}
SpinodalWorkspace::~SpinodalWorkspace() = default;

namespace {

// The reduced spinodal determinant at one molar volume, as the solve sees
// it, and the sizes of its rounding error, in the precision the solve
// works in (double first; long double and binary128 where the solve
// widens, engine/Widening.h): the same formulas and elimination in that
// type (entries, V - b and b included), with that computation's own
// rounding level, measured against its replay type.
//
// The matrices are kept in the fluid's workspace (SpinodalWorkspace::
// Storage), built once for the search, or for all the searches of a caller
// that keeps it, and written over at every evaluation: no evaluation
// allocates. The residual itself holds only what belongs to one search:
// the volume and the precision at work.
class SpinodalResidual {
 public:
  SpinodalResidual(SpinodalWorkspace::Storage& kept, double V) : w_(kept), V_(V) {}

  void In(Precision p) { precision_ = p; }
  Precision Working() const { return precision_; }

  // The reduced determinant as computed, without the cut: the solve must
  // tell a determinant that vanishes from one that is merely small (far
  // from b the whole determinant is below the cut at every temperature).
  // The reduction is applied before the binary exponent: next to b the raw
  // determinant of eleven gases leaves the double range where the reduced
  // one does not.
  // The elimination (Det_LU_Scaled's, in the precision at work) yields
  // once per column: a solve makes up to a thousand of them, the
  // critical-point search one solve at every row, and a count at every term
  // cost a fifth of the search.
  double operator()(double T) {
    const int m = static_cast<int>(w_.n);
    return InPrecision(precision_, [&]<class Real>() {
      Matrix<Real>& S = w_.SpinodalAt<Real>(T, V_);
      return static_cast<double>(Determinant<Real, elimination::Yielding::EveryColumn>(S.Data(), m + 1, m)
                                     .Over(static_cast<Real>(w_.reduction)));
    });
  }

  // The determinant routine's cut in the reduced scale.
  double Cut() const { return w_.cut; }

  // For each entry of the matrix at T, the sum of the magnitudes of its
  // terms (in double in any precision: only their sizes count). Kept here
  // until the next call.
  const DoubleMatrix& TermSizes(double T) {
    formulas::SpinodalTermSizesInto<double>(w_.Terms<double>(), w_.x, T, V_, w_.sizes);
    return w_.sizes;
  }

  // A bound on the rounding error of the reduced determinant, for the
  // matrix whose term sizes are `sizes` (Det_Rounding_Bound), in the unit
  // of the precision at work.
  double CheapRounding(const DoubleMatrix& sizes) const {
    const double bound = Det_Rounding_Bound(sizes, w_.reduction);
    return InPrecision(precision_, [&]<class Real>() {
      return bound * (static_cast<double>(arith::Epsilon<Real>()) / std::numeric_limits<double>::epsilon());
    });
  }

  // The rounding level of the reduced determinant at T (Det_LU_Rounding):
  // the error of its entries and of its elimination together, against the
  // same computation in the replay type, and the half unit of the term
  // sizes weighted by the cofactors. The term sizes change by 1e-4 at most
  // between a candidate and its neighbours, so the candidate's serve for
  // them.
  double MeasuredRounding(double T, const DoubleMatrix& sizes) {
    return InPrecision(precision_, [&]<class Real>() {
      const Matrix<ReplayOf<Real>>& exact = w_.SpinodalAt<ReplayOf<Real>>(T, V_);
      Matrix<Real>& S = w_.SpinodalAt<Real>(T, V_);
      return Det_LU_Rounding<Real>(S, exact, sizes, w_.reduction, w_.Work<Real>()).rounding;
    });
  }

 private:
  SpinodalWorkspace::Storage& w_;
  double V_;
  Precision precision_ = Precision::Double;
};

// ---- the bounds on the spinodal -------------------------------------------------

// The highest temperature seen below the spinodal (negative determinant)
// and the lowest seen above it (positive determinant). A point outside the
// interval does not change it, so that rounding near the root can never
// turn it round.
struct SpinodalBounds {
  double low = 0.0, high = 0.0;
  double fLow = 0.0, fHigh = 0.0;  // the determinants there
  bool haveLow = false, haveHigh = false;

  void See(double T, double f) {
    if (!(T > 0.0)) return;
    if (f < 0.0 && (!haveLow || T > low) && (!haveHigh || T < high)) {
      low = T;
      fLow = f;
      haveLow = true;
    } else if (f > 0.0 && (!haveHigh || T < high) && (!haveLow || T > low)) {
      high = T;
      fHigh = f;
      haveHigh = true;
    }
  }
  bool Any() const { return haveLow || haveHigh; }
  bool Allows(double T) const { return (!haveLow || T > low) && (!haveHigh || T < high); }
  // Where to go instead of a temperature outside the bounds: the middle of a
  // closed interval, twice the lower bound when only that is known, half the
  // upper bound when only that is known.
  double Instead() const {
    if (haveLow && haveHigh) return low + (high - low) / 2.0;
    return haveLow ? 2.0 * low : high / 2.0;
  }
  SecantPoint Low() const { return {low, fLow}; }
  SecantPoint High() const { return {high, fHigh}; }
  bool Enclose(double T, double tolerance) const {
    return haveLow && haveHigh && high - low < tolerance * T && low <= T && T <= high;
  }
};

// ---- the confirmation of a candidate --------------------------------------------

// What the confirmation of a candidate found: the solve ends (converged on
// a root between `a` and `b`, or Unresolved or NotFinite: no temperature can
// be told), or it goes on, with the probe as a point off the root.
struct Judgement {
  std::optional<SecantOutcome> end;
  SecantPoint a, b;
  SecantPoint probe;
  bool probed = false;  // the probe was evaluated
  // For a root: a bound on its distance from the candidate, and the part of
  // it that the rounding alone leaves (0 where a sign change encloses it:
  // the secant, going on, narrows that).
  double certified = 0;
  double located = 0;
};

Judgement RootBetween(const SecantPoint& a, const SecantPoint& b, double T) {
  return {SecantOutcome::Converged, a, b, {}, false, std::fmax(std::fabs(a.x - T), std::fabs(b.x - T)), 0.0};
}
// A root confirmed by the probe: the root of the tangent lies |f| over the
// slope from the candidate, and the rounding moves it by its own part
// (LocatedWithin's measure of both).
Judgement RootByProbe(const SecantPoint& probe, const SecantPoint& cur, double rounding) {
  const double perResidual = (probe.x - cur.x) / std::fabs(probe.f - cur.f);
  return {SecantOutcome::Converged, probe, cur, probe, true, (std::fabs(cur.f) + rounding) * perResidual,
          rounding * perResidual};
}
Judgement NoRootToTell(SecantOutcome why) { return {why, {}, {}, {}, false, 0.0, 0.0}; }
Judgement NotARoot(const SecantPoint& probe) { return {std::nullopt, {}, {}, probe, true, 0.0, 0.0}; }

// Whether a candidate is the root, is not, or cannot be told, in order of
// cost:
// 1. signs that stand above the cheap bound on both sides of the small step
//    (or a local chord that places the root despite it), or on both bounds
//    that enclose the candidate;
// 2. the probe: the determinant is negligible on its own scale when, over a
//    probe interval wide enough to stand above the rounding and narrow
//    enough for the tangent to hold, the root of the tangent lies within
//    the tolerance of the candidate and the slope places it within the
//    resolution despite the rounding (ConfirmByProbe), judged on the cheap
//    bound at both ends;
// 3. where the cheap bound leaves the slope unresolved, or judged a sign
//    change no root, the measured rounding. The measured level of one point
//    can be small by chance, where the noise of its elimination happens to
//    cancel: a sign change is judged against the larger level of its two
//    ends (SignChangeAboveLevels), and the slope against the probe's level
//    as well as the candidate's.
//
// A root is taken only where every temperature within its certified
// distance shows the candidate's digits (`allowance`, the distance to the
// nearer edge of T's digits; infinite for a rough search, which shows none).
// Where it is not, the judgement goes on to the next, finer stage; a root
// still too far from the candidate at the end is not yet one (the secant
// goes on towards it), or, where the rounding alone leaves it farther than
// half the allowance, cannot be told in this precision.
Judgement JudgeCandidate(SpinodalResidual& f, const Candidate& c, const SpinodalBounds& bounds, double resolution,
                         double quickAllowance, bool rough) {
  const SecantPoint& prev = c.prev;
  const SecantPoint& cur = c.cur;
  std::optional<double> exactAllowance;
  auto allowance = [&] {
    if (rough) return std::numeric_limits<double>::infinity();
    if (!exactAllowance) exactAllowance = std::fmax(quickAllowance, SeventhDigitAllowance(cur.x));
    return *exactAllowance;
  };
  auto shown = [&](const Judgement& j) { return rough || j.certified <= quickAllowance || j.certified <= allowance(); };
  const DoubleMatrix& sizes = f.TermSizes(cur.x);
  const double cheap = f.CheapRounding(sizes);
  const Judgement acrossStep = RootBetween(prev, cur, cur.x);
  const Judgement acrossBounds = RootBetween(bounds.Low(), bounds.High(), cur.x);
  if (c.smallStep && shown(acrossStep) && SignChangeBeyond(prev.f, cur.f, cheap)) return acrossStep;
  if (c.smallStep && shown(acrossStep) && LocalChordLocates(c, cheap, resolution)) return acrossStep;
  if (c.enclosed && shown(acrossBounds) && SignChangeBeyond(bounds.fLow, bounds.fHigh, cheap)) return acrossBounds;

  const double width = kProbe * cur.x;
  const SecantPoint probe{cur.x + width, f(cur.x + width)};
  auto confirm = [&](double rounding, std::optional<double> probeRounding) {
    return ConfirmByProbe(cur.f, rounding, probe.f, probeRounding, width, kTolerance * cur.x, resolution);
  };
  Confirmation verdict = confirm(cheap, cheap);
  const bool signChange = (c.smallStep && OppositeSigns(prev.f, cur.f)) || c.enclosed;
  if (verdict == Confirmation::Root) {
    const Judgement byCheap = RootByProbe(probe, cur, cheap);
    if (shown(byCheap)) return byCheap;
    verdict = Confirmation::Unresolved;  // the measured level may place it closer
  }
  if (verdict == Confirmation::NotRoot && !signChange) return NotARoot(probe);

  const double rounding = f.MeasuredRounding(cur.x, sizes);
  auto levelAt = [&](double T) { return f.MeasuredRounding(T, sizes); };
  if (c.smallStep && shown(acrossStep) && SignChangeAboveLevels(cur.x, rounding, prev, cur, levelAt))
    return acrossStep;
  if (c.enclosed && shown(acrossBounds) && SignChangeAboveLevels(cur.x, rounding, bounds.Low(), bounds.High(), levelAt))
    return acrossBounds;
  if (verdict == Confirmation::NotRoot) return NotARoot(probe);
  // A probe beyond the reduced range (or no number) tells nothing of the
  // slope.
  if (!std::isfinite(probe.f)) return NoRootToTell(SecantOutcome::NotFinite);

  // The cheap bound holds at the probe as well: where the change stands
  // above it the probe's own level need not be measured; nor where the
  // change stands kProbeShortcut times above the candidate's level.
  verdict = confirm(rounding, cheap);
  const double change = std::fabs(probe.f - cur.f);
  if (verdict == Confirmation::Unresolved && LocatedWithin(rounding, change, width, resolution)) {
    verdict = change > kProbeShortcut * rounding ? confirm(rounding, std::nullopt)
                                                 : confirm(rounding, f.MeasuredRounding(probe.x, sizes));
  }
  switch (verdict) {
    case Confirmation::Root: {
      const Judgement byLevel = RootByProbe(probe, cur, rounding);
      if (shown(byLevel)) return byLevel;
      if (2.0 * byLevel.located > allowance()) return NoRootToTell(SecantOutcome::Unresolved);
      break;
    }
    case Confirmation::Unresolved:
      // Here the determinant is rounding noise: no temperature can be told
      // from it, and its sign changes are no roots.
      return NoRootToTell(SecantOutcome::Unresolved);
    case Confirmation::NotRoot:
      break;
  }
  return NotARoot(probe);
}

}  // namespace

double SpinodalReduction(Integer n) { return std::pow(10.0, static_cast<double>(4 * n - 4)); }

double SpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V) {
  DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  // The cut on the raw determinant, which may lie beyond the double range
  // where the reduced one does not.
  const ScaledDeterminant d = Det_LU_Scaled(S);
  if (std::fabs(d.Value()) <= kDeterminantCut) return 0.0;
  return d.Over(SpinodalReduction(n));
}

// The closed form and its bound. With g = (A/V, r_i - A (b_i + W)/V ...)
// after the congruence C (volume row 0 grown by b_i + W for each amount i,
// det C = 1), the repulsive part becomes R (1/W^2 (+) M'), M' = diag(1/x_i)
// - 1 1^T over the amounts 1 .. n, whose inverse is diag x + x x^T/x_0'
// (Sherman-Morrison, x_0' = 1 - sum_{i>=1} x_i: exact for the fractions as
// published, whatever their sum), and the a-terms (2/V) g g^T plus E, the
// rounding of a_ij = sqrt(a_i a_j) against r_i r_j: at most 4u of each
// product (the square root and product of a_ij, the two roots r_i, r_j),
// so |E| <= 4u (2/V) w w^T entry by entry, w = |C|^T (A/V, r_1 .. r_n). The
// largest root of det(T P - Q) is the largest eigenvalue of the pencil; the
// rank-one part's is T* exactly, and by Weyl's inequality E moves it by at
// most ||E|| / lambda_min(P) <= 4u (2/V) |w|^2 / (R min(1/W^2, 1/t)), t =
// trace(M'^-1) = sum x_i + sum x_i^2/x_0'. A trace as component 0 makes t
// large and the bound loose: the caller then learns nothing from it.
// The rounding of the closed form itself, to first order in u: A and b
// (c = n + 1 products summed) within (c + 1) u, W within (c + 2) u V, each
// g_i within (2c + 8) u m_i, m_i = r_i + A (b_i + V)/V the size of its
// terms; the sums of x_i g_i and x_i g_i^2 and the rest as written below.
// Both bounds are doubled, for the terms of second order and for the
// rounding of the bounds themselves.
std::optional<BoundedSpinodal> ClosedFormSpinodal(Integer n, const std::vector<double>& x, double V) {
  constexpr double u = std::numeric_limits<double>::epsilon() / 2;
  if (n < 0 || n > 10 || !(V > 0) || !std::isfinite(V)) return std::nullopt;
  const double c = static_cast<double>(n + 1);
  std::array<double, 11> r{};
  double A = 0, b = 0;
  for (Integer i = 0; i <= n; ++i) {
    r[static_cast<std::size_t>(i)] = std::sqrt(vdw::Aij<double>(i, i));
    A += vdw::Xi<double>(x, i) * r[static_cast<std::size_t>(i)];
    b += vdw::Xi<double>(x, i) * vdw::Bi<double>(i);
  }
  const double W = V - b;
  const double dW = (c + 2) * u * V;
  double rest = 0;  // sum of x_i over the amounts 1 .. n
  for (Integer i = 1; i <= n; ++i) rest += vdw::Xi<double>(x, i);
  const double x0 = 1.0 - rest;
  if (!(W > 8 * dW) || !(x0 > 8 * (c + 1) * u)) return std::nullopt;

  double S1 = 0, S2 = 0, dS1 = 0, dS2 = 0, t = rest, w2 = (A / V) * (A / V), m2 = 0;
  for (Integer i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double xi = vdw::Xi<double>(x, i), bi = vdw::Bi<double>(i);
    const double g = r[k] - A * (bi + W) / V;
    const double m = r[k] + A * (bi + V) / V, e = (2 * c + 8) * u * m;
    S1 += xi * g;
    S2 += xi * g * g;
    dS1 += xi * (e + (c + 1) * u * std::fabs(g));
    dS2 += xi * (2 * std::fabs(g) * e + e * e + (c + 2) * u * g * g);
    t += xi * xi / x0;
    w2 += (r[k] + (bi + W + dW) * A / V) * (r[k] + (bi + W + dW) * A / V);
    m2 = std::max(m2, m * m);
  }
  const double wall = A * A * W * W / (V * V);
  const double lever = S1 * S1 / x0;
  const double Z = wall + S2 + lever;
  const double scale = 2 / (GasConstant * V);
  const double T = scale * Z;
  const double dWall = (2 * c + 10) * u * wall + 2 * (c + 2) * u * A * A * W / V;
  const double dLever = (2 * std::fabs(S1) * dS1 + dS1 * dS1) / x0 + lever * ((c + 1) * u / x0 + 4 * u);
  const double closed = 2 * (scale * (dWall + dS2 + dLever + 3 * u * Z) + 3 * u * T);
  const double lambda = GasConstant * std::min(1 / ((W + dW) * (W + dW)), 1 / t);
  const double rankOne = 2 * (4 * u * (2 / V) * w2 / lambda);
  if (!std::isfinite(T) || !std::isfinite(closed + rankOne)) return std::nullopt;
  return BoundedSpinodal{T, closed + rankOne};
}

namespace {

// ---- the secant ---------------------------------------------------------------

// The secant's state: the iterate cur, the two before it, and the bounds
// its determinants have shown. older, with prev, gives the slope over the
// last ordinary step, when the step to cur was too small to show one.
struct SecantState {
  SecantPoint older, prev, cur;
  SpinodalBounds bounds;
};

// The secant started (again) from the temperatures `from` and `to` (the
// newer one), with the bounds of their determinants alone. False where a
// determinant there is beyond even the reduced range (or no number): it
// says nothing about the sign the solve steers by.
bool StartAt(SpinodalResidual& f, double from, double to, SecantState& s) {
  s.prev = {from, f(from)};
  s.cur = {to, f(to)};
  if (!std::isfinite(s.prev.f) || !std::isfinite(s.cur.f)) return false;
  s.older = s.prev;
  s.bounds = SpinodalBounds{};
  s.bounds.See(s.prev.x, s.prev.f);
  s.bounds.See(s.cur.x, s.cur.f);
  return true;
}

// Where the secant goes from cur by `step`: half cur where the step
// reaches 0 K or below. A step past a bound (or not a number) moves away
// from the spinodal and goes where the bounds say instead. Steps within the
// tolerance are left alone: there the sign of the determinant is as much
// rounding as substance. Without any bound (determinants of exactly 0 so
// far) nothing is redirected.
double NextTemperature(const SecantState& s, double step) {
  const double T = s.cur.x;
  double Tnext = T + step;
  if (Tnext <= 0.0) Tnext = T / 2.0;
  if (s.bounds.Any() && !(std::fabs(Tnext - T) < kTolerance * T) && !s.bounds.Allows(Tnext))
    Tnext = s.bounds.Instead();
  return Tnext;
}

// A root confirmed at the iterate T between the points a and b: T, and the
// root of the secant through a and b when it lies between them.
SpinodalSearchResult ConvergedAt(double T, const SecantPoint& a, const SecantPoint& b, int i) {
  SpinodalSearchResult r{SecantOutcome::Converged, T, i, T};
  const double t = b.x + SecantStep(a, b);
  if (std::fabs(t - b.x) <= std::fabs(a.x - b.x)) r.onSpinodal = t;
  return r;
}

// Where the secant goes on in the next precision, and the iteration it
// goes on at.
struct Restart {
  double from = 0, to = 0;
  int at = 1;
};

// The secant iteration in the residual's precision, from iteration
// `restart.at`: a step, kept within the bounds; a candidate where the step
// or the bounds are within the tolerance or the determinant below the cut;
// the candidate judged (JudgeCandidate). Where the precision cannot tell
// the root (the candidate's determinant is rounding noise, or a step goes
// beyond every temperature, as where a trace's row RT/x_i hides the rest
// of the determinant in rounding), the attempt asks for a wider one and
// says where it starts: from the candidate and the probe's distance above
// it (a baseline wide enough for a slope), or from the two starts. The
// bounds come from signs of the narrower determinant, which are noise
// there: they start again.
Attempt<SpinodalSearchResult> SecantIn(SpinodalResidual& f, double T1, double T2, SpinodalResolution resolution,
                                       Restart& restart) {
  auto ended = [](SecantOutcome outcome, int i, bool widen = false) {
    return Attempt<SpinodalSearchResult>{{outcome, 0.0, i, 0.0}, false, widen};
  };
  SecantState s;
  if (!StartAt(f, restart.from, restart.to, s)) return ended(SecantOutcome::NotFinite, restart.at - 1);

  for (int i = restart.at; i <= kMaxIterations; ++i) {
    // Equal determinants give no secant: move on by half the last distance.
    double step = s.cur.f == s.prev.f && s.cur.f != 0.0 ? (s.cur.x - s.prev.x) / 2.0 : SecantStep(s.prev, s.cur);
    if (std::fabs(step) > kDivergence) {
      restart = {T1, T2, i + 1};
      return ended(SecantOutcome::Diverged, i, true);
    }
    const double Tnext = NextTemperature(s, step);
    step = Tnext - s.cur.x;
    s.older = s.prev;
    s.prev = s.cur;
    s.cur = {Tnext, f(Tnext)};
    if (!std::isfinite(s.cur.f)) return ended(SecantOutcome::NotFinite, i);
    s.bounds.See(s.cur.x, s.cur.f);

    // Bounds narrower than the tolerance around the iterate, a step below
    // the tolerance, or a determinant that the determinant routine would
    // report as 0 only make the iterate a candidate.
    const SecantPoint& cur = s.cur;
    const Candidate candidate{s.older, s.prev, cur, std::fabs(step / cur.x) < kTolerance,
                              s.bounds.Enclose(cur.x, kTolerance)};
    if (candidate.enclosed || candidate.smallStep || std::fabs(cur.f) <= f.Cut()) {
      // A rough search shows no digit: any distance passes there.
      const SeventhDigit digit = SeventhDigitAt(cur.x);
      const Judgement judged = JudgeCandidate(
          f, candidate, s.bounds, std::fmax(resolution.relative * cur.x - kTolerance * cur.x, digit.resolution),
          digit.quickAllowance, resolution.relative > 0.0);
      if (judged.end == SecantOutcome::Converged)
        return {ConvergedAt(cur.x, judged.a, judged.b, i), true, false};
      if (judged.end == SecantOutcome::Unresolved) {
        restart = {cur.x + kProbe * cur.x, cur.x, i + 1};
        return ended(SecantOutcome::Unresolved, i, true);
      }
      if (judged.end) return ended(*judged.end, i);
      // Not a root, or not yet shown. A small step goes on with the local
      // secant through the probe, which also frees the iteration from a
      // step too small to change the iterate; a large one keeps its own
      // secant.
      if (judged.probed) {
        s.bounds.See(judged.probe.x, judged.probe.f);
        if (candidate.smallStep) s.prev = judged.probe;
      }
    }
    Yield();
  }
  return ended(SecantOutcome::Exhausted, kMaxIterations);
}

// Whether the spinodal lies below `floor` (K): by the closed form with its
// bound, where that tells (a few sums; next to b the only way to tell it
// without a binary128 determinant); else in long double, then binary128
// (PlaceInWidening) without an elimination replayed: the determinant at
// the floor is positive (above the spinodal, det S = T^n (alpha T - beta)
// with alpha > 0) and stands above the cheap bound on its rounding. Asked
// once, where double could not place the root, before any wider search: a
// spinodal that the caller shows no result for is not placed at a
// binary128 search's cost. The residual is left in the precision it had.
bool BelowFloor(SpinodalResidual& f, const SpinodalWorkspace::Storage& fluid, double V, double floor) {
  const std::optional<BoundedSpinodal> closed = ClosedFormSpinodal(fluid.n, fluid.x, V);
  if (closed && closed->T + closed->bound < floor) return true;
  const Precision was = f.Working();
  const DoubleMatrix& sizes = f.TermSizes(floor);
  const bool below = PlaceInWidening<bool>(Precision::LongDouble, [&](Precision p) {
    f.In(p);
    const double value = f(floor);
    const bool told = value > 0.0 && value > f.CheapRounding(sizes);
    return Attempt<bool>{told, told, true};
  });
  f.In(was);
  return below;
}

// The secant iteration in double, then, where double cannot tell the root,
// in long double and in binary128 (PlaceInWidening).
SpinodalSearchResult Search(SpinodalWorkspace::Storage& kept, double T1, double T2, double V,
                            SpinodalResolution resolution) {
  SpinodalResidual f(kept, V);
  Restart restart{T1, T2, 1};
  return PlaceInWidening<SpinodalSearchResult>(Precision::Double, [&](Precision p) {
    f.In(p);
    if (p != Precision::Double) Yield();
    if (p == Precision::LongDouble && resolution.floor > 0.0 && BelowFloor(f, kept, V, resolution.floor))
      return Attempt<SpinodalSearchResult>{{SecantOutcome::BelowFloor, 0.0, restart.at - 1, 0.0}, false, false};
    return SecantIn(f, T1, T2, resolution, restart);
  });
}

}  // namespace

// A search of its own keeps its storage on the stack: as many allocations
// as the storage's set-up, as with a workspace kept by the caller.
SpinodalSearchResult SpinodalSearch(Integer n, const std::vector<double>& x, double T1, double T2, double V,
                                    SpinodalResolution resolution) {
  SpinodalWorkspace::Storage kept(n, x);
  return Search(kept, T1, T2, V, resolution);
}

SpinodalSearchResult SpinodalSearch(SpinodalWorkspace& work, double T1, double T2, double V,
                                    SpinodalResolution resolution) {
  return Search(work.Kept(), T1, T2, V, resolution);
}

namespace {

// The spinodal temperature placed again from T on the residual's
// determinant in its precision (two secant passes, RootBySlope), and the
// bound dT on its distance from the true root; nothing where the slope is
// not real.
using PlacedTemperature = PlacedSpinodal;
std::optional<PlacedTemperature> PlaceAgain(SpinodalResidual& f, double T, int m) {
  // Relative to T: the secant's width. Above the search's own placement
  // (at most 5e-7 of T), so that the first pass's step stays inside it, and
  // narrow enough that T^n (alpha T - beta) bends by at most (n + 1) 1e-6
  // of its slope across it.
  constexpr double kWidth = 1e-6;
  constexpr int kPasses = 2;
  const DoubleMatrix& sizes = f.TermSizes(T);
  PlacedTemperature placed{T, std::numeric_limits<double>::infinity()};
  for (int pass = 0; pass < kPasses; ++pass) {
    const double t = static_cast<double>(placed.T), h = kWidth * t;
    const Rounded f0{f(t), f.MeasuredRounding(t, sizes)}, f1{f(t + h), f.MeasuredRounding(t + h, sizes)};
    const std::optional<SlopeRoot> root = RootBySlope(t, f0, static_cast<Quad>(t) + static_cast<Quad>(h), f1);
    if (!root) return std::nullopt;
    // The bend of T^n (alpha T - beta) across the step and the width adds
    // (n + 1) / t (|step| + h) |step| at most.
    const double step = static_cast<double>(arith::Abs(root->x - static_cast<Quad>(t)));
    placed = {root->x, root->fromSecant + static_cast<double>(m + 2) * (step + h) * step / t};
  }
  return placed;
}

// P = RT/(V - b) - a/V^2 at the placed temperature, in Real (a and b
// summed in Real too, with the rounding bound of the pressure formula),
// with the temperature's uncertainty carried (dP/dT dT). Told only where
// every pressure within that uncertainty shows the digits of the one shown.
template <class Real>
SpinodalPressureResult PressureAt(int m, const std::vector<double>& x, const PlacedTemperature& placed, double V) {
  const Real a = vdw::MixtureA<Real>(m, x), b = vdw::MixtureB<Real>(m, x);
  const Real T = static_cast<Real>(placed.T), Vr = static_cast<Real>(V);
  // T in Real: half a unit in its last place more.
  const double dT = placed.distance + static_cast<double>(arith::Epsilon<Real>()) * std::fabs(static_cast<double>(T));
  const Rounded P = vdw::PressureInDouble(a, b, T, Vr, m + 1);
  const double told = static_cast<double>(vdw::PressureSlopeT(b, Vr) * static_cast<Real>(dT)) + P.rounding;
  if (!std::isfinite(P.value) || !std::isfinite(told) || !ShowsItsSevenDigits(P.value, told)) return {};
  return {true, P.value, told};
}

}  // namespace

// The temperature placed again and the pressure there, in long double and,
// where long double cannot tell the pressure to the digits shown, in
// binary128 (PlaceInWidening).
SpinodalPressureResult SpinodalPressure(Integer n, const std::vector<double>& x, double T, double V) {
  if (!(T > 0.0) || !std::isfinite(T) || !(V > 0.0)) return {};
  SpinodalWorkspace::Storage kept(n, x);
  SpinodalResidual f(kept, V);
  const int m = static_cast<int>(n);
  return PlaceInWidening<SpinodalPressureResult>(Precision::LongDouble, [&](Precision p) {
    f.In(p);
    const std::optional<PlacedTemperature> placed = PlaceAgain(f, T, m);
    Attempt<SpinodalPressureResult> a;
    if (placed) a.result = InPrecision(p, [&]<class Real>() { return PressureAt<Real>(m, x, *placed, V); });
    a.proven = a.result.told;
    return a;
  });
}

Rounded SpinodalDeterminantIn(Precision precision, SpinodalWorkspace& work, double T, double V) {
  SpinodalResidual f(work.Kept(), V);
  f.In(precision);
  const DoubleMatrix& sizes = f.TermSizes(T);
  const double rounding = f.MeasuredRounding(T, sizes);
  return {f(T), rounding};
}

std::optional<PlacedSpinodal> PlaceSpinodalIn(Precision precision, SpinodalWorkspace& work, double T0, double V) {
  SpinodalResidual f(work.Kept(), V);
  f.In(precision);
  return PlaceAgain(f, T0, static_cast<int>(work.Kept().n));
}

SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V) {
  const SpinodalSearchResult r = SpinodalSearch(n, x, T1, T2, V);
  switch (r.outcome) {
    case SecantOutcome::Converged:
      return {r.T, static_cast<double>(r.iterations)};
    case SecantOutcome::Diverged:
      return {0.0, 1002.0};
    case SecantOutcome::Exhausted:
    case SecantOutcome::Unresolved:
    case SecantOutcome::NotFinite:
    case SecantOutcome::Failed:
    case SecantOutcome::BelowFloor:
      break;
  }
  // Not converged within the cap, no temperature to be told, or a
  // determinant that is no number: no solution after the full count.
  return {0.0, 1001.0};
}

}  // namespace Globals
