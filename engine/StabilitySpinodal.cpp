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
// double determinant (SpinodalResidual::Widen), whose rounding is some
// 2000 times smaller, and where that cannot place the root either, with the
// binary128 one (2^-60 of double's); Unresolved is the answer only where
// even that cannot. A step beyond every temperature (a trace's row hiding
// the rest in rounding) starts the secant again one precision wider.
//
// A root is shown at the candidate T only where every temperature within
// the distance it is certified to lie from T has T's seven digits
// (ShowsItsSevenDigits); next to an edge of T's digits the secant goes on
// until it does.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Stability.h"
#include "engine/StabilityFormulas.h"
#include "engine/StabilitySpinodal.h"
#include "engine/VanDerWaals.h"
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

// The precisions the solve works in, in the order it tries them.
enum class Precision { Double, Long, Quad };

// Relative to binary128's unit roundoff, the error of an entry of the
// binary128 spinodal matrix per unit of its term sizes, apart from that of
// V - b: amix, a sum of (n + 1)^2 positive products, carries at most
// (n + 1)^2 + 1 roundings of its value, s_i (a sum of n + 1) n + 2; a term
// of an entry at most five more (R T, b_i b_j, their product, W^2, the
// quotient), and the sum of an entry's four terms three. (n + 1)^2 + 12
// covers them all.
double QuadEntryRoundings(int n) { return static_cast<double>((n + 1) * (n + 1) + 12); }

}  // namespace

// What a spinodal search of one fluid keeps, whatever the volume: the
// composition's part of the matrices (in double at once, in the wider types
// at their first use, as most solves never need them), the matrices and
// the term sizes (shaped here, written in full at every evaluation) and the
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

  const formulas::MixtureTerms<long double>& LongTerms() {
    if (!longTerms) longTerms = formulas::TermsOf<long double>(static_cast<int>(n), x);
    return *longTerms;
  }
  const formulas::MixtureTerms<Quad>& QuadTerms() {
    if (!quadTerms) quadTerms = formulas::TermsOf<Quad>(static_cast<int>(n), x);
    return *quadTerms;
  }

  Integer n;
  const std::vector<double>& x;
  double reduction;
  double cut;
  formulas::MixtureTerms<double> terms;
  std::optional<formulas::MixtureTerms<long double>> longTerms;
  std::optional<formulas::MixtureTerms<Quad>> quadTerms;
  DoubleMatrix S, sizes;
  LongMatrix wide;
  QuadMatrix quad;
  RoundingWorkspace work;
  LongRoundingWorkspace longWork;
  LongRoundingWorkspace quadWork;
};

SpinodalWorkspace::SpinodalWorkspace(Integer n, const std::vector<double>& x)
    : storage_(std::make_unique<Storage>(n, x)) {}
SpinodalWorkspace::~SpinodalWorkspace() = default;

namespace {

// The reduced spinodal determinant at one molar volume, as the solve sees
// it, and the sizes of its rounding error. It starts in double; where
// double cannot place the root (its rounding hides the slope) the solve
// widens it: the same formulas and elimination in long double (entries,
// V - b and b included), with that computation's own rounding level, and
// where long double cannot either, in binary128, whose level is a bound
// (no wider type to measure it against).
//
// The matrices are kept in the fluid's workspace (SpinodalWorkspace::
// Storage, below), built once for the search, or for all the searches of a
// caller that keeps it, and written over at every evaluation: no
// evaluation allocates. The residual itself holds only what belongs to one
// search: the volume and the precision at work.
class SpinodalResidual {
 public:
  SpinodalResidual(SpinodalWorkspace::Storage& kept, double V) : w_(kept), V_(V) {}

  // From here on one precision wider; false when there is none.
  bool Widen() {
    if (precision_ == Precision::Quad) return false;
    precision_ = precision_ == Precision::Double ? Precision::Long : Precision::Quad;
    return true;
  }
  bool Wide() const { return precision_ != Precision::Double; }

  // The reduced determinant as computed, without the cut: the solve must
  // tell a determinant that vanishes from one that is merely small (far
  // from b the whole determinant is below the cut at every temperature).
  // The reduction is applied before the binary exponent: next to b the raw
  // determinant of eleven gases leaves the double range where the reduced
  // one does not.
  double operator()(double T) {
    const int m = static_cast<int>(w_.n);
    switch (precision_) {
      case Precision::Double:
        break;
      case Precision::Long: {
        LongAt(T);
        return static_cast<double>(Determinant<long double>(w_.wide.Data(), m + 1, m).Over(w_.reduction));
      }
      case Precision::Quad: {
        QuadAt(T);
        return static_cast<double>(Determinant<Quad>(w_.quad.Data(), m + 1, m).Over(static_cast<Quad>(w_.reduction)));
      }
    }
    DoubleAt(T);
    return Det_LU_Scaled(w_.S).Over(w_.reduction);
  }

  // The determinant routine's cut in the reduced scale.
  double Cut() const { return w_.cut; }

  // For each entry of the matrix at T, the sum of the magnitudes of its
  // terms (in double in any precision: only their sizes count). Kept here
  // until the next call.
  const DoubleMatrix& TermSizes(double T) {
    formulas::SpinodalTermSizesInto<double>(w_.terms, w_.x, T, V_, w_.sizes);
    return w_.sizes;
  }

  // A bound on the rounding error of the reduced determinant, for the
  // matrix whose term sizes are `sizes` (Det_Rounding_Bound), in the unit
  // of the precision at work.
  double CheapRounding(const DoubleMatrix& sizes) const {
    const double bound = Det_Rounding_Bound(sizes, w_.reduction);
    switch (precision_) {
      case Precision::Double:
        break;
      case Precision::Long:
        return bound * kLongUnitInDoubleUnits;
      case Precision::Quad:
        return bound * kQuadUnitInDoubleUnits;
    }
    return bound;
  }

  // The rounding level of the reduced determinant at T. In double and long
  // double it is measured (Det_LU_Rounding): the error of its entries and
  // of its elimination together, against the same computation in the next
  // wider type, and the half unit of the term sizes weighted by the
  // cofactors. In binary128 it is the first-order bound
  // (Det_LU_RoundingBound), with the entries' error of their own roundings
  // and of V - b's. The term sizes change by 1e-4 at most between a
  // candidate and its neighbours, so the candidate's serve for them.
  double MeasuredRounding(double T, const DoubleMatrix& sizes) {
    if (precision_ == Precision::Quad) {
      QuadAt(T);
      return Det_LU_RoundingBound(w_.quad, sizes, w_.reduction, QuadEntryError(), w_.quadWork).rounding;
    }
    LongAt(T);
    if (precision_ == Precision::Long) {
      QuadAt(T);
      return Det_LU_Rounding(w_.wide, w_.quad, sizes, w_.reduction, w_.longWork).rounding;
    }
    DoubleAt(T);
    return Det_LU_Rounding(w_.S, w_.wide, sizes, w_.reduction, w_.work).rounding;
  }

 private:
  // The unit roundoff of long double and of binary128 over that of double
  // (2^-11 for the x87 format, 2^-60 for binary128).
  static constexpr double kLongUnitInDoubleUnits =
      static_cast<double>(std::numeric_limits<long double>::epsilon()) / std::numeric_limits<double>::epsilon();
  static constexpr double kQuadUnitInDoubleUnits =
      static_cast<double>(arith::Epsilon<Quad>()) / std::numeric_limits<double>::epsilon();

  // The relative error of an entry of the binary128 matrix per unit of its
  // term sizes: its own roundings (QuadEntryRoundings), and twice the
  // relative error of W = V - b for the terms in 1/W^2. b, a sum of n + 1
  // positive products, is off by at most (n + 2) u b, and the difference
  // adds u W.
  double QuadEntryError() const {
    const int n = static_cast<int>(w_.n);
    const Quad& b = w_.QuadTerms().bmix;
    const Quad W = static_cast<Quad>(V_) - b;
    const double u = static_cast<double>(arith::Epsilon<Quad>()) / 2.0;
    const double wError = static_cast<double>(n + 2) * u * static_cast<double>(b / W) + u;
    return QuadEntryRoundings(n) * u + 2.0 * wError;
  }

  // The spinodal matrix at T written into its storage: each elimination
  // overwrites the matrix it is given, so every one starts from these.
  void DoubleAt(double T) { formulas::SpinodalMatrixInto<double>(w_.terms, w_.x, T, V_, w_.S); }
  void LongAt(double T) { formulas::SpinodalMatrixInto<long double>(w_.LongTerms(), w_.x, T, V_, w_.wide); }
  void QuadAt(double T) { formulas::SpinodalMatrixInto<Quad>(w_.QuadTerms(), w_.x, T, V_, w_.quad); }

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

// The secant iteration: a step, kept within the bounds; a candidate where
// the step or the bounds are within the tolerance or the determinant below
// the cut; the candidate judged (JudgeCandidate).
SpinodalSearchResult Search(SpinodalWorkspace::Storage& kept, double T1, double T2, double V,
                            SpinodalResolution resolution) {
  SpinodalResidual f(kept, V);
  auto ended = [](SecantOutcome outcome, int i) { return SpinodalSearchResult{outcome, 0.0, i, 0.0}; };
  SecantState s;
  if (!StartAt(f, T1, T2, s)) return ended(SecantOutcome::NotFinite, 0);

  for (int i = 1; i <= kMaxIterations; ++i) {
    // Equal determinants give no secant: move on by half the last distance.
    double step = s.cur.f == s.prev.f && s.cur.f != 0.0 ? (s.cur.x - s.prev.x) / 2.0 : SecantStep(s.prev, s.cur);
    if (std::fabs(step) > kDivergence) {
      // A step beyond every temperature: where a trace's row (RT/x_i) hides
      // the rest of the determinant in rounding, its values steer nowhere.
      // The same secant starts again from the two starts one precision
      // wider; with none left the search has diverged.
      if (!f.Widen()) return ended(SecantOutcome::Diverged, i);
      if (!StartAt(f, T1, T2, s)) return ended(SecantOutcome::NotFinite, i);
      Yield();
      continue;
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
      if (judged.end == SecantOutcome::Converged) return ConvergedAt(cur.x, judged.a, judged.b, i);
      if (judged.end == SecantOutcome::Unresolved && f.Widen()) {
        // The rounding hides the root here: the same secant goes on one
        // precision wider (long double after double, binary128 after long
        // double), from the candidate and the probe's distance above it (a
        // baseline wide enough for a slope). The bounds came from signs of
        // the narrower determinant, which are noise here: they start again.
        if (!StartAt(f, cur.x + kProbe * cur.x, cur.x, s)) return ended(SecantOutcome::NotFinite, i);
        Yield();
        continue;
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
// determinant (two secant passes), and the bound dT on its distance from
// the true root; nothing where the slope is not real.
struct PlacedTemperature {
  double t = 0;
  double dT = 0;
};
std::optional<PlacedTemperature> PlaceAgain(SpinodalResidual& f, double T, int m) {
  // Relative to T: the secant's width. Above the search's own placement
  // (at most 5e-7 of T), so that the first pass's step stays inside it, and
  // narrow enough that T^n (alpha T - beta) bends by at most (n + 1) 1e-6
  // of its slope across it.
  constexpr double kWidth = 1e-6;
  constexpr int kPasses = 2;
  const DoubleMatrix& sizes = f.TermSizes(T);
  double t = T;
  double dT = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < kPasses; ++pass) {
    const double h = kWidth * t;
    const double f0 = f(t), f1 = f(t + h);
    const double l0 = f.MeasuredRounding(t, sizes), l1 = f.MeasuredRounding(t + h, sizes);
    const double change = std::fabs(f1 - f0);
    // The slope must be real: the change above the rounding of both ends
    // (kSlopeAboveRounding), all of it finite.
    if (!std::isfinite(f0) || !std::isfinite(f1) || !std::isfinite(l0) || !std::isfinite(l1) ||
        !(change > kSlopeAboveRounding * (l0 + l1)))
      return std::nullopt;
    const double step = -f0 * h / (f1 - f0);
    // The root of the true line lies within (|f0| + l0) over the slope
    // lessened by both levels; the secant's root is off from it by at most
    // that plus the step's own part of the levels; the bend adds
    // (n + 1) / t (|step| + h) |step| at most.
    const double slope = (change - l0 - l1) / h;
    dT = (l0 + (l0 + l1) * std::fabs(step) / h) / slope +
         static_cast<double>(m + 2) * (std::fabs(step) + h) * std::fabs(step) / t;
    t += step;
  }
  // t itself is a double: half a unit in its last place more.
  dT += std::nextafter(t, INFINITY) - t;
  return PlacedTemperature{t, dT};
}

// P = RT/(V - b) - a/V^2 at the placed temperature, in Real (a and b
// summed in Real too, with the rounding bound of the pressure formula),
// with the temperature's uncertainty carried (dP/dT dT). Told only where
// every pressure within that uncertainty shows the digits of the one shown.
template <class Real>
SpinodalPressureResult PressureAt(int m, const std::vector<double>& x, const PlacedTemperature& placed, double V) {
  const Real a = vdw::MixtureA<Real>(m, x), b = vdw::MixtureB<Real>(m, x);
  const Real T = static_cast<Real>(placed.t), Vr = static_cast<Real>(V);
  const Rounded P = vdw::PressureInDouble(a, b, T, Vr, m + 1);
  const double told =
      static_cast<double>(vdw::PressureSlopeT(b, Vr) * static_cast<Real>(placed.dT)) + P.rounding;
  if (!std::isfinite(P.value) || !std::isfinite(told) || !ShowsItsSevenDigits(P.value, told)) return {};
  return {true, P.value, told};
}

}  // namespace

// The pressure in long double; where long double cannot place the
// temperature or the pressure to the digits shown, the same in binary128.
SpinodalPressureResult SpinodalPressure(Integer n, const std::vector<double>& x, double T, double V) {
  if (!(T > 0.0) || !std::isfinite(T) || !(V > 0.0)) return {};
  SpinodalWorkspace::Storage kept(n, x);
  SpinodalResidual f(kept, V);
  const int m = static_cast<int>(n);
  f.Widen();
  if (const auto placed = PlaceAgain(f, T, m)) {
    const SpinodalPressureResult p = PressureAt<long double>(m, x, *placed, V);
    if (p.told) return p;
  }
  f.Widen();
  if (const auto placed = PlaceAgain(f, T, m)) return PressureAt<Quad>(m, x, *placed, V);
  return {};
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
      break;
  }
  // Not converged within the cap, no temperature to be told, or a
  // determinant that is no number: no solution after the full count.
  return {0.0, 1001.0};
}

}  // namespace Globals
