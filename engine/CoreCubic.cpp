// The roots of x^3 + a1 x^2 + a2 x + a3 = 0.
//
// The closed form by the reduced cubic y^3 + p y + q = 0 (x = y - a1/3) gives
// the roots in the column order and with the signs that every window relies
// on. It is exact in theory but not always in floating point: when one root
// is many orders of magnitude larger than the others (the molar volumes at
// very low pressures) the small roots drown in the shift a1/3, and near the
// edges of its branches intermediate values overflow. Every table the closed
// form gives is therefore checked root by root against the cubic itself; when
// a root does not satisfy the cubic to a tight relative residual, the roots
// are found again by a bracketed Newton iteration on the scaled cubic, and the
// table is laid out with the same columns and signs. If even that fails the
// table is the all-zero one, which every caller reads as no solution.
#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/Core.h"

namespace Globals {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kFourPi = 12.566370614359172;
constexpr double kThird = 0.3333333333333333;

// A closed-form table is kept (and polished) when the cubic's residual at
// each of its roots is below this fraction of the sum of the magnitudes of
// the cubic's terms there; otherwise it has lost a root or misjudged how
// many roots are real, and the roots are found again by iteration, which
// must meet the second bound.
constexpr double kClosedFormTolerance = 1e-10;
constexpr double kIteratedTolerance = 1e-10;
// A root with a larger residual than this is polished by Newton steps.
constexpr double kPolishedResidual = 1e-15;
// Below this magnitude the terms of the scaled cubic may have lost digits to
// underflow (the smallest normal double is about 2.2e-308).
constexpr double kSmallestTrusted = 1e-290;

bool AllFinite(const RootTable& table) {
  for (const auto& row : table)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// The cubic divided by s^3 in the variable z = x / s, with s chosen so that
// every coefficient is at most 1 in magnitude and every root lies within
// |z| < 2: nothing overflows, whatever the size of the original roots.
struct ScaledCubic {
  double s = 0;
  double c1 = 0, c2 = 0, c3 = 0;
  bool usable = false;
  // c2 or c3 is so small that products with it may have underflowed.
  bool lossy = false;

  ScaledCubic(double a1, double a2, double a3) {
    s = std::max({std::fabs(a1), std::sqrt(std::fabs(a2)), std::cbrt(std::fabs(a3))});
    if (!(s > 0) || !std::isfinite(s)) return;
    c1 = a1 / s;
    c2 = (a2 / s) / s;
    c3 = ((a3 / s) / s) / s;
    usable = true;
    lossy = (a2 != 0 && std::fabs(c2) < kSmallestTrusted) || (a3 != 0 && std::fabs(c3) < kSmallestTrusted);
  }

  double Value(double z) const { return ((z + c1) * z + c2) * z + c3; }
  double Slope(double z) const { return (3 * z + 2 * c1) * z + c2; }

  // |g(z)| relative to the sum of the magnitudes of its terms: the backward
  // error of z as a root. 0 for an exact root (also z = 0 when c3 = 0).
  // Where the terms themselves are near underflow nothing can be trusted.
  double RelativeResidual(std::complex<double> z) const {
    const std::complex<double> g = ((z + c1) * z + c2) * z + c3;
    const double r = std::abs(z);
    const double scale = ((r + std::fabs(c1)) * r + std::fabs(c2)) * r + std::fabs(c3);
    const double residual = std::abs(g);
    if (!(scale >= kSmallestTrusted)) return residual == 0 && !lossy ? 0 : INFINITY;
    return residual / scale;
  }

  // A root in [lo, hi], where the cubic changes sign (or vanishes at an
  // end): Newton steps, with a bisection whenever a step would leave the
  // bracket or shrink it too slowly.
  double RootInBracket(double lo, double hi) const {
    double glo = Value(lo);
    const double ghi = Value(hi);
    if (glo == 0) return lo;
    if (ghi == 0) return hi;
    const bool risingFromLo = glo < 0;
    double x = 0.5 * (lo + hi);
    double lastStep = hi - lo;
    for (int iteration = 0; iteration < 2000; ++iteration) {
      const double gx = Value(x);
      if (gx == 0) return x;
      if ((gx < 0) == risingFromLo) {
        lo = x;
        glo = gx;
      } else {
        hi = x;
      }
      const double mid = 0.5 * (lo + hi);
      if (mid == lo || mid == hi) return std::fabs(gx) <= std::fabs(glo) ? x : lo;
      const double newton = x - gx / Slope(x);
      const double a = std::min(lo, hi), b = std::max(lo, hi);
      double next;
      if (newton > a && newton < b && std::fabs(newton - x) < 0.5 * std::fabs(lastStep)) {
        next = newton;
      } else {
        next = mid;
      }
      lastStep = next - x;
      if (next == x) return x;
      x = next;
    }
    return x;
  }
};

// The imaginary parts of the complex pair, in the columns the closed form
// gives them: for p > 0 and for p < 0 with q < 0 column 1 is negative, for
// p < 0 with q > 0 column 1 is positive.
void PlacePair(RootTable& table, double re, double im, double p, double q) {
  im = std::fabs(im);
  const bool column1Positive = !(p > 0) && q > 0;
  table[0][1] = re;
  table[0][2] = re;
  table[1][1] = column1Positive ? im : -im;
  table[1][2] = column1Positive ? -im : im;
}

bool Accepted(const ScaledCubic& cubic, const RootTable& table, double tolerance) {
  if (!AllFinite(table)) return false;
  for (int c = 0; c < 3; ++c) {
    const std::complex<double> z(table[0][c] / cubic.s, table[1][c] / cubic.s);
    if (!(cubic.RelativeResidual(z) <= tolerance)) return false;
  }
  return true;
}

// Newton steps on the scaled cubic from z, kept only while they lower the
// residual and stay within maxStep of the start, so that a root never wanders
// to a neighbour; a root that already satisfies the cubic to rounding is left
// alone.
std::complex<double> Polish(const ScaledCubic& cubic, std::complex<double> z, double maxStep) {
  const std::complex<double> start = z;
  double residual = cubic.RelativeResidual(z);
  for (int step = 0; step < 8 && residual > kPolishedResidual; ++step) {
    const std::complex<double> g = ((z + cubic.c1) * z + cubic.c2) * z + cubic.c3;
    const std::complex<double> slope = (3.0 * z + 2 * cubic.c1) * z + cubic.c2;
    if (slope == 0.0) break;
    const std::complex<double> next = z - g / slope;
    const double nextResidual = cubic.RelativeResidual(next);
    if (!(nextResidual < residual) || !(std::abs(next - start) <= maxStep)) break;
    z = next;
    residual = nextResidual;
  }
  return z;
}

// The closed-form roots brought to the accuracy the data allow: the small
// roots of a cubic with one much larger root come out of the closed form
// with an absolute error of the order of the largest root times the rounding
// unit. Each root moves by less than a quarter of its distance to the
// nearest other root; three real roots keep their order: middle, smallest,
// largest.
RootTable Polished(const ScaledCubic& cubic, RootTable table) {
  const double s = cubic.s;
  std::array<std::complex<double>, 3> z;
  for (int c = 0; c < 3; ++c) z[c] = {table[0][c] / s, table[1][c] / s};
  auto reach = [&](int c) {
    double nearest = INFINITY;
    for (int o = 0; o < 3; ++o)
      if (o != c) nearest = std::min(nearest, std::abs(z[c] - z[o]));
    return 0.25 * nearest;
  };
  if (table[1][1] == 0 && table[1][2] == 0) {
    std::array<double, 3> roots{};
    for (int c = 0; c < 3; ++c) roots[c] = Polish(cubic, z[c], reach(c)).real() * s;
    std::sort(roots.begin(), roots.end());
    table[0][0] = roots[1];
    table[0][1] = roots[0];
    table[0][2] = roots[2];
    return table;
  }
  table[0][0] = Polish(cubic, z[0], reach(0)).real() * s;
  // the pair keeps the signs of its columns and stays off the real axis
  const std::complex<double> pair = Polish(cubic, z[2], std::min(reach(2), 0.5 * std::fabs(z[2].imag())));
  table[0][1] = table[0][2] = pair.real() * s;
  table[1][2] = std::copysign(pair.imag() * s, table[1][2]);
  table[1][1] = -table[1][2];
  return table;
}

// The roots found again on the scaled cubic, laid out as the closed form
// lays them out; the all-zero table when they cannot be found reliably.
RootTable IteratedRoots(const ScaledCubic& cubic, double p, double q) {
  if (!cubic.usable) return RootTable{};
  const double bound = 3;  // every root of the scaled cubic lies within |z| < 2
  std::array<double, 3> real{};
  int realCount = 0;

  const double d = cubic.c1 * cubic.c1 - 3 * cubic.c2;  // discriminant of the slope
  if (d > 0) {
    const double root = std::sqrt(d);
    const double far = cubic.c1 <= 0 ? (-cubic.c1 + root) / 3 : (-cubic.c1 - root) / 3;
    const double near = cubic.c2 / (3 * far);  // the product of the two is c2 / 3
    const double zmax = std::min(far, near);   // local maximum of the cubic
    const double zmin = std::max(far, near);   // local minimum
    const double gmax = cubic.Value(zmax);
    const double gmin = cubic.Value(zmin);
    if (gmax >= 0 && gmin <= 0) {
      real[0] = cubic.RootInBracket(-bound, zmax);
      real[1] = cubic.RootInBracket(zmax, zmin);
      real[2] = cubic.RootInBracket(zmin, bound);
      realCount = 3;
    } else if (gmin > 0) {
      real[0] = cubic.RootInBracket(-bound, zmax);
      realCount = 1;
    } else {
      real[0] = cubic.RootInBracket(zmin, bound);
      realCount = 1;
    }
  } else {
    real[0] = cubic.RootInBracket(-bound, bound);
    realCount = 1;
  }

  RootTable table{};
  if (realCount == 1) {
    // Divide out the real root r: x^2 + d1 x + d0. From the constant term
    // when r is the largest root in magnitude (|r|^3 >= |c3|), else from the
    // leading terms; either way without cancellation.
    const double r = real[0];
    double d1, d0;
    if (r != 0 && std::fabs(r) * std::fabs(r) * std::fabs(r) >= std::fabs(cubic.c3)) {
      d0 = -cubic.c3 / r;
      d1 = (d0 - cubic.c2) / r;
    } else {
      d1 = cubic.c1 + r;
      d0 = cubic.c2 + r * d1;
    }
    const double re = -0.5 * d1;
    const double square = d0 - re * re;
    if (square > 0) {
      // Polish the complex root on the cubic itself, off the real axis.
      const double im = std::sqrt(square);
      const std::complex<double> z = Polish(cubic, {re, im}, 0.5 * im);
      table[0][0] = r * cubic.s;
      PlacePair(table, z.real() * cubic.s, z.imag() * cubic.s, p, q);
      return table;
    }
    // The pair is a (numerically) real double root.
    const double half = std::sqrt(std::max(0.0, -square));
    real[1] = re - half;
    real[2] = re + half;
    realCount = 3;
  }
  std::sort(real.begin(), real.end());
  table[0][0] = real[1] * cubic.s;
  table[0][1] = real[0] * cubic.s;
  table[0][2] = real[2] * cubic.s;
  return table;
}

// The roots by the closed form, checked and if need be found again. A
// reduced cubic with p = 0 or q = 0 (a triple root, x^3 + c, three roots
// symmetric about their mean), also through underflow, has the all-zero
// table, unless solveDegenerate asks for its roots by iteration.
RootTable SolveCubic(double a1, double a2, double a3, bool solveDegenerate) {
  RootTable table{};
  if (!std::isfinite(a1) || !std::isfinite(a2) || !std::isfinite(a3)) return table;

  const double p = (3 * a2 - a1 * a1) / 3;
  const double q = (((2 * a1) * a1) * a1 - (9 * a1) * a2 + 27 * a3) / 27;
  const ScaledCubic cubic(a1, a2, a3);
  if (p == 0 || q == 0 || (std::isfinite(p) && std::isfinite(q) && p * q == 0)) {
    if (!solveDegenerate) return table;
    const RootTable iterated = IteratedRoots(cubic, p, q);
    return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
  }
  // p or q overflowed although the coefficients are finite: only the scaled
  // cubic can give the roots.
  if (!std::isfinite(p) || !std::isfinite(q)) {
    const double cp = cubic.c2 - cubic.c1 * cubic.c1 / 3;
    const double cq = (2 * cubic.c1 * cubic.c1 * cubic.c1 - 9 * cubic.c1 * cubic.c2 + 27 * cubic.c3) / 27;
    const RootTable iterated = IteratedRoots(cubic, cp, cq);
    return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
  }

  const double sqrt3 = std::sqrt(3.0);
  if (p > 0) {
    // One real root, hyperbolic-sine form. The branch is odd in t, so it is
    // evaluated at |t| (t + sqrt(t t + 1) cancels for negative t) and the
    // real parts take the sign back.
    const double s = std::sqrt(p / 3);
    const double m = 2 * s;
    const double t = 3 * q / (p * m);
    const double at = std::fabs(t);
    const double u = at + std::sqrt(at * at + 1);
    const double A = std::pow(u, kThird);
    const double B = std::pow(u, -kThird);
    const double C = (A + B) * sqrt3 / 4;
    table[1][0] = 0;
    table[1][1] = -C * m;
    table[1][2] = C * m;
    double D = -(A - B) / 4;
    if (t < 0) D = -D;
    table[0][0] = 2 * D * m;
    table[0][1] = -D * m;
    table[0][2] = -D * m;
  } else {
    const double k = std::sqrt(-p / 3);
    const double m = 2 * k;
    const double t = 3 * q / (2 * p * k);
    if (t > 1 || t < -1) {
      // One real root, hyperbolic-cosine form.
      if (t < -1) {
        const double u = -t + std::sqrt(t * t - 1);
        const double A = std::pow(u, kThird);
        const double B = std::pow(u, -kThird);
        table[0][2] = ((A + B) / 4) * m;
        table[1][2] = -((A - B) * sqrt3 / 4) * m;
      } else {
        const double u = t + std::sqrt(t * t - 1);
        const double A = std::pow(u, kThird);
        const double B = std::pow(u, -kThird);
        table[0][2] = -((A + B) / 4) * m;
        table[1][2] = ((A - B) * sqrt3 / 4) * m;
      }
      table[0][1] = table[0][2];
      table[1][1] = -table[1][2];
      table[0][0] = -2 * table[0][2];
      table[1][0] = 0;
    } else {
      // Three real roots, trigonometric form; h is the arc cosine of t.
      double h;
      if (t == 1) {
        h = 0;
      } else if (t == -1) {
        h = kPi;
      } else {
        h = kHalfPi - std::atan(t / std::sqrt(1 - t * t));
      }
      if (h < 0) h = -h;
      if (h > kPi) h = kTwoPi - h;
      table[0][0] = m * std::cos((kFourPi + h) / 3);
      table[0][1] = m * std::cos((kTwoPi + h) / 3);
      table[0][2] = m * std::cos(h / 3);
    }
  }
  for (int c = 0; c < 3; ++c) table[0][c] -= a1 / 3;

  if (cubic.usable && Accepted(cubic, table, kClosedFormTolerance)) return Polished(cubic, table);
  // Some root does not satisfy the cubic: find all of them again.
  const RootTable iterated = IteratedRoots(cubic, p, q);
  return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
}

}  // namespace

RootTable CubicEquation(double a1, double a2, double a3) { return SolveCubic(a1, a2, a3, false); }

RootTable Molar_Volume(double a, double b, double T, double P) {
  if (P == 0 || std::isnan(P)) return RootTable{};
  const double a1 = (-8.314472 * T - P * b) / P;
  const double a2 = a / P;
  const double a3 = (-a * b) / P;
  // A volume cubic always has a root when it has finite coefficients; one
  // whose reduced form has p or q exactly 0 (the critical point of a pure
  // gas, where the three roots meet) is solved, not reported as no solution.
  return SolveCubic(a1, a2, a3, true);
}

}  // namespace Globals
