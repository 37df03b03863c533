// The pseudo-critical point and the critical-point search: a secant
// iteration in molar volume on the determinant of the critical matrix, taken
// at the spinodal temperature of each molar volume.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

// The zero function with the mixture's a and b already at hand.
CriticalRow ZeroFunction(Integer n, const std::vector<double>& x, double a, double b, double Tmax, double V) {
  CriticalRow row;
  row.V = V;
  const SpinodalSearchResult spinodal = SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V);
  row.T = spinodal.onSpinodal;
  row.solved = spinodal.outcome == SecantOutcome::Converged && row.T > 0.0;
  if (!row.solved) {
    row.T = 0.0;
    return row;
  }
  row.P = Pressure(a, b, row.T, V);
  // Without the cut: a determinant below 1e-12 is small, not zero (far from
  // the critical volume the whole function is that small).
  DoubleMatrix K = CriticalMatrix(n, x, row.T, V);
  row.zero = Det_LU_Uncut(K);
  return row;
}

// How far a point on the spinodal is from being critical: the cosine of the
// angle between the gradient of det S (the last row of the critical
// matrix) and the null vector of S (the longest row of its adjugate, from
// minors without the cut). The critical matrix's determinant is the product
// of this cosine with the null vector's component along the last amount (and
// positive factors), so it also vanishes where that component does: such a
// point is no critical point, and its cosine is far from 0.
double CriticalCosine(Integer upper, const std::vector<double>& x, double T, double V) {
  const int n = static_cast<int>(upper);
  const DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  DoubleMatrix minor(n, n);
  int longest = 0;
  double largest = -1.0;
  for (int i = 0; i <= n; ++i) {
    const double c = std::fabs(Cofactor(S, i, i, minor, false));
    if (c > largest) {
      largest = c;
      longest = i;
    }
    Yield();
  }
  const DoubleMatrix K = CriticalMatrix(n, x, T, V);
  std::vector<double> g(static_cast<std::size_t>(n + 1)), d(g.size());
  double gmax = 0.0, dmax = 0.0;
  for (int j = 0; j <= n; ++j) {
    d[static_cast<std::size_t>(j)] = Cofactor(S, longest, j, minor, false);
    g[static_cast<std::size_t>(j)] = K(n, j);
    gmax = std::max(gmax, std::fabs(g[static_cast<std::size_t>(j)]));
    dmax = std::max(dmax, std::fabs(d[static_cast<std::size_t>(j)]));
    Yield();
  }
  // Each vector is scaled by a power of two to its largest entry before the
  // products (exact, so the cosine is unchanged wherever they stayed in
  // range): with a trace component the squared norms reach 1e160 and their
  // product overflows, which made the cosine 0, "critical". A vector that is
  // not finite, or 0, has no direction: the cosine is no number.
  if (!std::isfinite(gmax) || !std::isfinite(dmax) || gmax == 0.0 || dmax == 0.0)
    return std::numeric_limits<double>::quiet_NaN();
  int ge = 0, de = 0;
  std::frexp(gmax, &ge);
  std::frexp(dmax, &de);
  double dot = 0.0, gg = 0.0, dd = 0.0;
  for (std::size_t j = 0; j < g.size(); ++j) {
    const double gj = std::ldexp(g[j], -ge), dj = std::ldexp(d[j], -de);
    dot += gj * dj;
    gg += gj * gj;
    dd += dj * dj;
  }
  return dot / std::sqrt(gg * dd);
}

}  // namespace

double SpinodalBracketTop(Integer n) {
  double top = 0.0;
  for (Integer i = 0; i <= n; ++i) {
    const double Tc = Tcrit[static_cast<std::size_t>(i)];
    if (Tc >= top) top = Tc;
    Yield();
  }
  return top;
}

bool HasComposition(Integer n, const std::vector<double>& x) {
  for (Integer i = 0; i <= n; ++i)
    if (x.at(static_cast<std::size_t>(i)) > 0.0) return true;
  return false;
}

std::optional<PseudoCriticalPoint> PseudoCritical(Integer n, const std::vector<double>& x) {
  if (!HasComposition(n, x)) return std::nullopt;
  const double b = bMixture(n, x);
  const double a = aMixture(n, x);
  PseudoCriticalPoint p;
  p.V = 3.0 * b;
  p.D = Density(n, x, p.V);
  p.T = (8.0 * a) / ((27.0 * b) * GasConstant);
  p.P = Pressure(a, b, p.T, p.V);
  p.V_lower = p.V;
  p.V_upper = b + (p.V - b) / 2.0;
  p.D_upper = p.D;
  p.D_lower = Density(n, x, p.V_upper);
  return p;
}

CriticalRow CriticalZeroFunction(Integer n, const std::vector<double>& x, double Tmax, double V) {
  return ZeroFunction(n, x, aMixture(n, x), bMixture(n, x), Tmax, V);
}

std::vector<CriticalRow> CriticalAnalysisTable(Integer n, const std::vector<double>& x, double Tmax) {
  const double b = bMixture(n, x);
  const double a = aMixture(n, x);
  std::vector<CriticalRow> rows;
  rows.reserve(300);
  double v = std::trunc(b);
  for (int i = 0; i < 300; ++i) {
    v += 2.0;
    rows.push_back(ZeroFunction(n, x, a, b, Tmax, v));
    Yield();
  }
  return rows;
}

CriticalSearchResult CriticalPointSearch(Integer n, const std::vector<double>& x, double Tmax, double Vup,
                                         double Vlow) {
  constexpr int kLastPass = 1000;
  constexpr double kTolerance = 1e-10;  // cm3/mol, on the step
  constexpr double kDivergence = 1e9;   // cm3/mol, on the step
  constexpr double kProbe = 1e-6;       // relative width of the probe interval
  constexpr double kSmallDeterminant = 1e-12;  // the determinant routine's cut
  // Relative to V: how close to the iterate the cosine's own zero must lie.
  constexpr double kCriticalResolution = 1e-8;
  constexpr double kCriticalCosine = 1e-8;

  CriticalSearchResult r;
  if (!HasComposition(n, x)) return r;  // NoComposition

  const double b = bMixture(n, x);
  const double a = aMixture(n, x);
  // `beside`: a row at V + 1e-6 V already evaluated, if any.
  auto finish = [&](CriticalOutcome outcome, double T, double V, int iterations,
                    const CriticalRow* beside = nullptr) {
    // A zero of the critical matrix's determinant is a critical point only
    // where the gradient of det S is normal to the null vector of S.
    // The cosine carries the rounding of its determinants and of the
    // spinodal temperature, which with a trace component is far above any
    // fixed bound; it is judged on its own scale instead: its tangent,
    // measured over the probe interval, must vanish within 1e-8 of V. At a
    // zero that is no critical point the cosine stays far from 0 and turns
    // slowly.
    // A cosine of at most 1e-8 is critical on any scale (a zero that is no
    // critical point leaves it above 1e-5), and spares the second cosine.
    const double cosine = outcome == CriticalOutcome::Converged ? CriticalCosine(n, x, T, V) : 0.0;
    if (outcome == CriticalOutcome::Converged && !(std::fabs(cosine) <= kCriticalCosine)) {
      const double width = kProbe * V;
      double Tbeside = beside != nullptr && beside->solved && beside->V == V + width ? beside->T : 0.0;
      if (Tbeside == 0.0) {
        const SpinodalSearchResult s = SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V + width);
        if (s.outcome == SecantOutcome::Converged) Tbeside = s.onSpinodal;
      }
      if (Tbeside == 0.0 ||
          ConfirmByProbe(cosine, 0.0, CriticalCosine(n, x, Tbeside, V + width), 0.0, width,
                         kCriticalResolution * V, kCriticalResolution * V) != Confirmation::Root)
        outcome = CriticalOutcome::NotCritical;
    }
    r.outcome = outcome;
    if (outcome == CriticalOutcome::NotCritical) return r;
    r.found = T > 1.0 && V > 0.0;
    if (r.found) {
      r.T = T;
      r.V = V;
      r.P = Pressure(a, b, T, V);
      r.iterations = iterations;
    }
    return r;
  };

  if (n == 0) {
    // One gas: its critical point is the pseudo-critical point, Vc = 3b and
    // Tc = 8a/(27Rb), whatever the brackets.
    const PseudoCriticalPoint p = *PseudoCritical(n, x);
    return finish(CriticalOutcome::OneGas, p.T, p.V, 0);
  }

  // A critical volume lies above b; far beyond the pseudo-critical 3b the
  // zero function is merely small, and a search that wanders there has lost
  // the critical point.
  const double Vfar = 100.0 * 3.0 * b;
  auto outside = [&](double V) { return !(V > b && V <= Vfar); };
  auto fail = [&](CriticalOutcome outcome) {
    r.outcome = outcome;
    return r;
  };
  auto zero = [&](double V) { return ZeroFunction(n, x, a, b, Tmax, V); };

  r.up.V = Vup;
  r.low.V = Vlow;
  if (outside(Vup) || outside(Vlow)) return fail(CriticalOutcome::RanOff);
  r.up = zero(Vup);
  r.low = zero(Vlow);
  if (!r.up.solved || !r.low.solved) return fail(CriticalOutcome::SpinodalFailed);
  // A zero function that overflowed (cofactors of huge minors) has no sign
  // and no size to step by.
  auto overflowed = [](const CriticalRow& row) { return !std::isfinite(row.zero); };
  if (overflowed(r.up) || overflowed(r.low)) return fail(CriticalOutcome::Diverged);

  // The bracket with the larger |zero| is the current iterate.
  const bool upFirst = std::fabs(r.up.zero) >= std::fabs(r.low.zero);
  CriticalRow cur = upFirst ? r.up : r.low;
  CriticalRow prev = upFirst ? r.low : r.up;

  for (int k = 0; k <= kLastPass; ++k) {
    const double denominator = cur.zero - prev.zero;
    // Equal values (equal brackets, for one) give no secant: a step of 0
    // would stop the search where it started.
    if (denominator == 0.0) return fail(CriticalOutcome::NoSecant);
    const double t = CapStep(SecantStep({prev.V, prev.zero}, {cur.V, cur.zero}), cur.V / 10.0);
    const double Vnext = cur.V + t;

    CriticalPass pass;
    pass.pass = k;
    pass.step = t;
    pass.row.V = Vnext;
    if (Diverges(t, kDivergence) || std::fabs(t) == kDivergence || Vnext == 0.0) {
      r.passes.push_back(pass);
      return fail(CriticalOutcome::Diverged);
    }
    if (outside(Vnext)) {
      r.passes.push_back(pass);
      return fail(CriticalOutcome::RanOff);
    }
    pass.row = zero(Vnext);
    r.passes.push_back(pass);
    prev = cur;
    cur = pass.row;
    if (!cur.solved) return fail(CriticalOutcome::SpinodalFailed);
    if (overflowed(cur)) return fail(CriticalOutcome::Diverged);

    // A small step, or a value that the determinant routine would report as
    // 0, only makes the iterate a candidate.
    const bool smallStep = std::fabs(t) < kTolerance;
    if (smallStep || std::fabs(cur.zero) <= kSmallDeterminant) {
      // A sign change across a small step encloses the zero within it.
      if (smallStep && SignChangeBeyond(prev.zero, cur.zero, 0.0))
        return finish(CriticalOutcome::Converged, cur.T, cur.V, k);
      // Otherwise the root of the tangent, over a probe interval far above
      // the rounding of the zero function, must lie within the tolerance:
      // after a far previous iterate with a huge value the secant step is
      // tiny wherever it stands.
      // The zero function carries no rounding estimate of its own: the
      // spinodal solve under it has already refused temperatures that its
      // determinant cannot resolve.
      const CriticalRow probe = zero(cur.V + kProbe * cur.V);
      if (probe.solved && !overflowed(probe) && ConfirmByProbe(cur.zero, 0.0, probe.zero, 0.0, probe.V - cur.V, kTolerance, kTolerance) ==
                              Confirmation::Root)
        return finish(CriticalOutcome::Converged, cur.T, cur.V, k, &probe);
      // Not a zero: a small step goes on with the local secant through the
      // probe.
      if (smallStep && probe.solved && !overflowed(probe)) prev = probe;
    }
    Yield();
  }
  return fail(CriticalOutcome::Exhausted);
}

}  // namespace Globals
