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
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

// The determinant grows roughly by 10^4 with every further component; the
// reduction keeps the secant arithmetic and the displayed values in range.
double Reduction(Integer n) { return std::pow(10.0, static_cast<double>(4 * n - 4)); }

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
  bool Enclose(double T, double tolerance) const {
    return haveLow && haveHigh && high - low < tolerance * T && low <= T && T <= high;
  }
};

}  // namespace

double SpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V) {
  DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  // The 1e-12 cut on the raw determinant, which may lie beyond the double
  // range where the reduced one does not.
  const ScaledDeterminant d = Det_LU_Scaled(S);
  if (std::fabs(d.Value()) <= 1e-12) return 0.0;
  return d.Over(Reduction(n));
}

SpinodalSearchResult SpinodalSearch(Integer n, const std::vector<double>& x, double T1, double T2, double V) {
  constexpr int kMaxIterations = 1000;
  constexpr double kTolerance = 1e-8;   // relative, on the temperature
  constexpr double kProbe = 1e-4;       // relative width of the probe interval
  constexpr double kResolution = 1e-6;  // relative: how well a root must be located
  constexpr double kDivergence = 1e300;
  constexpr double kLocalChord = 1e-2;  // relative: the longest step whose chord stands for the slope
  // The reduced determinant as computed, without the 1e-12 cut: the solver
  // must tell a determinant that vanishes from one that is merely small (far
  // from b the whole determinant is below 1e-12 at every temperature). The
  // reduction is taken once per solve, and applied before the binary
  // exponent: next to b the raw determinant of eleven gases leaves the
  // double range where the reduced one does not.
  const double reduction = Reduction(n);
  auto f = [&](double T) {
    DoubleMatrix S = SpinodalMatrix(n, x, T, V);
    return Det_LU_Scaled(S).Over(reduction);
  };
  // The size of the rounding error of the reduced determinant, taken only
  // for a candidate. A cheap worst-case bound comes first: u (n + 1) times the product
  // of the rows of term sizes (Hadamard's bound on the cofactors) times a
  // margin of 1000 for the growth of the elimination. Values beyond it have
  // their signs whatever the rounding; only where they do not is the
  // actual rounding measured (Det_LU_Rounding).
  auto cheapRounding = [&](const DoubleMatrix& sizes) {
    double product = 1e3 * static_cast<double>(n + 1) * std::numeric_limits<double>::epsilon() / 2.0;
    for (int i = 0; i <= static_cast<int>(n); ++i) {
      double row = 0.0;
      for (int j = 0; j <= static_cast<int>(n); ++j) {
        row += sizes(i, j);
        Yield();
      }
      product *= row;
      Yield();
    }
    return product / reduction;
  };
  auto rounded = [&](double T, const DoubleMatrix& sizes) {
    DoubleMatrix S = SpinodalMatrix(n, x, T, V);
    return Det_LU_Rounding(S, sizes, reduction);
  };
  // The determinant routine's cut, 1e-12 on the raw determinant, in the
  // reduced scale.
  const double smallDeterminant = 1e-12 / reduction;
  auto done = [](SecantOutcome outcome, double T, int i) { return SpinodalSearchResult{outcome, T, i, T}; };

  // A determinant beyond even the reduced range (or no number) says nothing
  // about the sign the solve steers by: the solve ends there.
  auto evaluated = [](const SecantPoint& p) { return std::isfinite(p.f); };
  SecantPoint prev{T1, f(T1)};
  SecantPoint cur{T2, f(T2)};
  if (!evaluated(prev) || !evaluated(cur)) return done(SecantOutcome::Failed, 0.0, 0);
  // The iterate before prev: with prev it gives the slope over the last
  // ordinary step, when the step to cur was too small to show one.
  SecantPoint older = prev;
  // A root confirmed between two points: the iterate, and the root of the
  // secant through the pair when it lies between them.
  auto between = [&](const SecantPoint& a, const SecantPoint& c, int i) {
    SpinodalSearchResult r = done(SecantOutcome::Converged, cur.x, i);
    const double t = c.x + SecantStep(a, c);
    if (std::fabs(t - c.x) <= std::fabs(a.x - c.x)) r.onSpinodal = t;
    return r;
  };
  double step = (T2 - T1) / 2.0;
  SpinodalBounds bounds;
  bounds.See(prev.x, prev.f);
  bounds.See(cur.x, cur.f);

  for (int i = 1; i <= kMaxIterations; ++i) {
    // Equal determinants give no secant: move on by half the last distance.
    step = cur.f == prev.f && cur.f != 0.0 ? (cur.x - prev.x) / 2.0 : SecantStep(prev, cur);
    if (std::fabs(step) > kDivergence) return done(SecantOutcome::Diverged, 0.0, i);
    double Tnext = cur.x + step;
    if (Tnext <= 0.0) Tnext = cur.x / 2.0;  // half the previous temperature
    // A step past a bound (or not a number) moves away from the spinodal.
    // Steps within the tolerance are left alone: there the sign of the
    // determinant is as much rounding as substance.
    // Without any bound (determinants of exactly 0 so far) nothing is
    // redirected.
    if (bounds.Any() && !(std::fabs(Tnext - cur.x) < kTolerance * cur.x) && !bounds.Allows(Tnext))
      Tnext = bounds.Instead();
    step = Tnext - cur.x;
    older = prev;
    prev = cur;
    cur = {Tnext, f(Tnext)};
    if (!evaluated(cur)) return done(SecantOutcome::Failed, 0.0, i);
    bounds.See(cur.x, cur.f);

    // Bounds narrower than the tolerance around the iterate, a step below
    // the tolerance, or a determinant that the determinant routine would
    // report as 0 only make the iterate a candidate.
    const bool enclosed = bounds.Enclose(cur.x, kTolerance);
    const bool smallStep = std::fabs(step / cur.x) < kTolerance;
    if (enclosed || smallStep || std::fabs(cur.f) <= smallDeterminant) {
      DoubleMatrix sizes = SpinodalTermSizes(n, x, cur.x, V);
      const double cheap = cheapRounding(sizes);
      if (smallStep && SignChangeBeyond(prev.f, cur.f, cheap)) return between(prev, cur, i);
      // A sign change across a small step also locates the root when the
      // slope over the step before stands above the bound and places the
      // root within the resolution despite it. That slope must be local:
      // a chord from far away (a jump from 128 K to 1e-12 K, where the
      // determinant of T^n (alpha T - beta) flattens out) says nothing of
      // the slope at the iterate.
      const double rise = std::fabs(prev.f - older.f);
      if (smallStep && ((prev.f < 0.0 && cur.f > 0.0) || (prev.f > 0.0 && cur.f < 0.0)) && rise > 2.0 * cheap &&
          std::fabs(prev.x - older.x) <= kLocalChord * cur.x &&
          cheap * std::fabs(prev.x - older.x) <= kResolution * cur.x * rise)
        return between(prev, cur, i);
      if (enclosed && SignChangeBeyond(bounds.fLow, bounds.fHigh, cheap))
        return between({bounds.low, bounds.fLow}, {bounds.high, bounds.fHigh}, i);
      // Otherwise the determinant must be negligible on its own scale: over
      // a probe interval wide enough to stand above the rounding and narrow
      // enough for the tangent to hold, the root of the tangent lies within
      // the tolerance of the iterate, and the slope places it within the
      // resolution despite the rounding. The cheap bound decides where it
      // can; only where it leaves the slope unresolved is the rounding
      // measured.
      const double Tprobe = cur.x + kProbe * cur.x;
      const double fprobe = f(Tprobe);
      auto confirm = [&](double value, double rounding, double probeRounding) {
        return ConfirmByProbe(value, rounding, fprobe, probeRounding, kProbe * cur.x, kTolerance * cur.x,
                              kResolution * cur.x);
      };
      Confirmation verdict = confirm(cur.f, cheap, cheap);
      double value = cur.f;
      const bool signChange = (smallStep && ((prev.f < 0.0 && cur.f > 0.0) || (prev.f > 0.0 && cur.f < 0.0))) ||
                              (enclosed && bounds.haveLow && bounds.haveHigh);
      if (verdict == Confirmation::Unresolved || (verdict == Confirmation::NotRoot && signChange)) {
        // The measured rounding of one point can be small by chance, where
        // the noise of its elimination happens to cancel: a sign change is
        // judged against the larger level of its two ends (the candidate's
        // first; the other end's is measured only where that one passes).
        const Rounded here = rounded(cur.x, sizes);
        // The term sizes change by 1e-4 at most between the candidate and
        // its neighbours: the candidate's serve for their levels.
        auto at = [&](double T) { return rounded(T, sizes).rounding; };
        // Signs that stand above the measured rounding, on both sides of a
        // small step or of the enclosing bounds, enclose the root.
        if (smallStep && SignChangeBeyond(prev.f, cur.f, here.rounding) &&
            SignChangeBeyond(prev.f, cur.f, at(prev.x)))
          return between(prev, cur, i);
        if (enclosed && SignChangeBeyond(bounds.fLow, bounds.fHigh, here.rounding) &&
            SignChangeBeyond(bounds.fLow, bounds.fHigh, std::max(at(bounds.low), at(bounds.high))))
          return between({bounds.low, bounds.fLow}, {bounds.high, bounds.fHigh}, i);
        if (verdict == Confirmation::Unresolved) {
          value = here.value;
          // The cheap bound holds at the probe as well, 1e-4 away: where the
          // change stands above it the probe's own level need not be measured.
          verdict = confirm(here.value, here.rounding, cheap);
          // A change a thousand times the candidate's level is real: the
          // level 1e-4 away has been seen at most some 40 times the
          // candidate's, where that one was small by chance.
          if (verdict == Confirmation::Unresolved &&
              LocatedWithin(here.value, here.rounding, fprobe, kProbe * cur.x, kResolution * cur.x))
            verdict = confirm(here.value, here.rounding,
                              std::fabs(fprobe - here.value) > 1e3 * here.rounding ? 0.0 : at(Tprobe));
        }
      }
      switch (verdict) {
        case Confirmation::Root:
          return between({Tprobe, fprobe}, {cur.x, value}, i);
        case Confirmation::Unresolved:
          // Here the determinant is rounding noise: no temperature can be
          // told from it, and its sign changes are no roots.
          return done(SecantOutcome::Unresolved, 0.0, i);
        case Confirmation::NotRoot:
          break;
      }
      // Not a root. A small step goes on with the local secant through the
      // probe, which also frees the iteration from a step too small to
      // change the iterate; a large one keeps its own secant.
      bounds.See(Tprobe, fprobe);
      if (smallStep) prev = {Tprobe, fprobe};
    }
    Yield();
  }
  return done(SecantOutcome::Exhausted, 0.0, kMaxIterations);
}

SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V) {
  const SpinodalSearchResult r = SpinodalSearch(n, x, T1, T2, V);
  switch (r.outcome) {
    case SecantOutcome::Converged:
      return {r.T, static_cast<double>(r.iterations)};
    case SecantOutcome::Diverged:
      return {0.0, 1002.0};
    default:
      // Not converged within the cap, or no temperature to be told: no
      // solution after the full count.
      return {0.0, 1001.0};
  }
}

}  // namespace Globals
