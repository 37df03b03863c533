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
#include <cmath>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

// The determinant grows roughly by 10^4 with every further component; the
// reduction keeps the secant arithmetic and the displayed values in range.
double Reduction(Integer n) { return std::pow(10.0, static_cast<double>(4 * n - 4)); }

// The reduced determinant as computed, without the 1e-12 cut: the solver must
// tell a determinant that vanishes from one that is merely small (far from b
// the whole determinant is below 1e-12 at every temperature).
double UncutSpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V) {
  DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  return Det_LU_Uncut(S) / Reduction(n);
}

// The highest temperature seen below the spinodal (negative determinant)
// and the lowest seen above it (positive determinant). A point outside the
// interval does not change it, so that rounding near the root can never
// turn it round.
struct SpinodalBounds {
  double low = 0.0, high = 0.0;
  bool haveLow = false, haveHigh = false;

  void See(double T, double f) {
    if (!(T > 0.0)) return;
    if (f < 0.0 && (!haveLow || T > low) && (!haveHigh || T < high)) {
      low = T;
      haveLow = true;
    } else if (f > 0.0 && (!haveHigh || T < high) && (!haveLow || T > low)) {
      high = T;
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
  // The 1e-12 cut has already been applied to the raw determinant.
  return Det_LU_Decomposition(S) / Reduction(n);
}

SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V) {
  constexpr int kMaxIterations = 1000;
  constexpr double kTolerance = 1e-8;  // relative, on the temperature
  constexpr double kProbe = 1e-4;      // relative width of the probe interval
  auto f = [&](double T) { return UncutSpinodalDeterminant(n, x, T, V); };
  // The determinant routine's cut, 1e-12 on the raw determinant, in the
  // reduced scale.
  const double smallDeterminant = 1e-12 / Reduction(n);

  double Tprev = T1;
  double fprev = f(T1);
  double Tcur = T2;
  double fcur = f(T2);
  double step = (T2 - T1) / 2.0;
  SpinodalBounds bounds;
  bounds.See(Tprev, fprev);
  bounds.See(Tcur, fcur);

  for (int i = 1; i <= kMaxIterations; ++i) {
    if (fcur == fprev && fcur != 0.0) {
      // Equal determinants give no secant: move on by half the last distance.
      step = (Tcur - Tprev) / 2.0;
    } else {
      step = (Tprev - Tcur) * fcur / (fcur - fprev);
    }
    if (std::fabs(step) > 1e300) return {0.0, 1002.0};
    double Tnext = Tcur + step;
    if (Tnext <= 0.0) Tnext = Tcur / 2.0;  // half the previous temperature
    // A step past a bound (or not a number) moves away from the spinodal.
    // Steps within the tolerance are left alone: there the sign of the
    // determinant is as much rounding as substance.
    // Without any bound (a determinant that is no number from the start)
    // nothing is redirected and the iteration runs out.
    if (bounds.Any() && !(std::fabs(Tnext - Tcur) < kTolerance * Tcur) && !bounds.Allows(Tnext))
      Tnext = bounds.Instead();
    step = Tnext - Tcur;
    Tprev = Tcur;
    fprev = fcur;
    Tcur = Tnext;
    fcur = f(Tcur);
    bounds.See(Tcur, fcur);

    // The spinodal lies between the bounds: an interval narrower than the
    // tolerance around Tcur has found it.
    if (bounds.Enclose(Tcur, kTolerance)) return {Tcur, static_cast<double>(i)};

    // A step below the tolerance, or a determinant that the determinant
    // routine would report as 0, only makes Tcur a candidate.
    const bool smallStep = std::fabs(step / Tcur) < kTolerance;
    if (smallStep || std::fabs(fcur) <= smallDeterminant) {
      // A sign change across a small step encloses the root within it.
      if (smallStep && ((fcur < 0.0 && fprev > 0.0) || (fcur > 0.0 && fprev < 0.0)))
        return {Tcur, static_cast<double>(i)};
      // Otherwise the determinant must be negligible on its own scale: the
      // root of its tangent, measured over a probe interval wide enough to
      // stand above the rounding of the determinant and narrow enough for
      // the tangent to hold, lies within the tolerance of Tcur.
      const double Tprobe = Tcur + kProbe * Tcur;
      const double fprobe = f(Tprobe);
      // (A determinant that does not change at all is no root either.)
      if (std::fabs(fcur) * kProbe <= kTolerance * std::fabs(fprobe - fcur) && fprobe != fcur)
        return {Tcur, static_cast<double>(i)};
      // Not a root. A small step goes on with the local secant through the
      // probe, which also frees the iteration from a step too small to
      // change Tcur; a large one keeps its own secant.
      bounds.See(Tprobe, fprobe);
      if (smallStep) {
        Tprev = Tprobe;
        fprev = fprobe;
      }
    }
    Yield();
  }
  return {0.0, 1001.0};
}

}  // namespace Globals
