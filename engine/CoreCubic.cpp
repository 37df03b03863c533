// The roots of x^3 + a1 x^2 + a2 x + a3 = 0.
//
// The closed form by the reduced cubic y^3 + p y + q = 0 (x = y - a1/3) gives
// the roots in the column order and with the signs that every window relies
// on: for one real root Cardano's cube roots, arranged so that nothing
// cancels, on the reduced cubic scaled by a power of two so that nothing
// overflows; for three real roots the trigonometric form. It is exact in
// theory but not always in floating point: when one root is many orders of
// magnitude larger than the others (the molar volumes at low pressures) the
// small roots drown in the shift a1/3, and near the edges of its branches the
// closed form may misjudge how many roots are real.
//
// Every table is therefore checked root by root against the cubic itself,
// first cheaply: in real arithmetic on the unscaled cubic, where that cannot
// overflow or underflow. A table whose roots all meet the cubic to rounding
// is final. Otherwise the small roots are found again by dividing the
// largest root out of the cubic, and checked the same way. Only what still
// fails takes the careful way on the scaled cubic: roots that are close are
// polished by Newton steps; when a root does not satisfy the cubic to a tight
// relative residual, all of them are found again by a bracketed Newton
// iteration and laid out with the same columns and signs. If even that fails
// the table is the all-zero one, which every caller reads as no solution.
#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <utility>

#include "engine/Core.h"

namespace Globals {
namespace {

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
// The cheap check on the unscaled cubic is made only where the sum of the
// magnitudes of its terms lies in this range: then no term, and no square of
// a residual, can overflow or lose digits to underflow.
constexpr double kCheapLowest = 1e-100;
constexpr double kCheapHighest = 1e100;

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
// nearest other root; a root that already meets the cubic to rounding stays
// as it is. Three real roots keep their order: middle, smallest, largest.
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
  auto needsPolish = [&](int c) { return cubic.RelativeResidual(z[c]) > kPolishedResidual; };
  if (table[1][1] == 0 && table[1][2] == 0) {
    std::array<double, 3> roots{};
    for (int c = 0; c < 3; ++c)
      roots[c] = needsPolish(c) ? Polish(cubic, z[c], reach(c)).real() * s : table[0][c];
    std::sort(roots.begin(), roots.end());
    table[0][0] = roots[1];
    table[0][1] = roots[0];
    table[0][2] = roots[2];
    return table;
  }
  if (needsPolish(0)) table[0][0] = Polish(cubic, z[0], reach(0)).real() * s;
  if (needsPolish(2)) {
    // the pair keeps the signs of its columns and stays off the real axis
    const std::complex<double> pair = Polish(cubic, z[2], std::min(reach(2), 0.5 * std::fabs(z[2].imag())));
    table[0][1] = table[0][2] = pair.real() * s;
    table[1][2] = std::copysign(pair.imag() * s, table[1][2]);
    table[1][1] = -table[1][2];
  }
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

// The cheap check of a root: whether it meets x^3 + a1 x^2 + a2 x + a3 to
// rounding (a relative residual, see ScaledCubic::RelativeResidual, of at
// most kPolishedResidual), in real arithmetic on the unscaled cubic. False
// also where the sum of the magnitudes of the terms leaves the cheap range,
// and for NaN: the careful way then decides.
bool ExactRealRoot(double a1, double a2, double a3, double x) {
  // both in two halves, x^2 (x + a1) + (a2 x + a3): as accurate as Horner's
  // rule and half as long a chain of operations
  const double x2 = x * x;
  const double g = x2 * (x + a1) + (a2 * x + a3);
  const double r = std::fabs(x);
  const double scale = x2 * (r + std::fabs(a1)) + (std::fabs(a2) * r + std::fabs(a3));
  return scale >= kCheapLowest && scale <= kCheapHighest && std::fabs(g) <= kPolishedResidual * scale;
}

// The same for the complex root z = re + i im (its conjugate fits alike).
// The cubic is (x + a1 + 2 re)(x^2 - 2 re x + |z|^2) + u x + w, and the
// quadratic vanishes at z, so the residual is u z + w: real arithmetic, as
// accurate as Horner's rule on z. The magnitudes are compared squared:
// within the cheap range no square overflows, and one that underflows is far
// below the bound it is compared with.
bool ExactComplexRoot(double a1, double a2, double a3, double re, double im) {
  const double r2 = re * re + im * im;  // |z|^2
  const double b = a1 + 2 * re;
  const double u = (a2 - r2) + 2 * re * b;
  const double w = a3 - r2 * b;
  const double gr = u * re + w, gi = u * im;
  const double r = std::sqrt(r2);
  const double scale = r * (r2 + std::fabs(a2)) + (std::fabs(a1) * r2 + std::fabs(a3));
  const double bound = kPolishedResidual * scale;
  return scale >= kCheapLowest && scale <= kCheapHighest && gr * gr + gi * gi <= bound * bound;
}

// The cheap check of the two roots in columns 1 and 2 of a table.
bool ExactOtherRoots(double a1, double a2, double a3, const RootTable& t, bool threeReal) {
  return threeReal ? ExactRealRoot(a1, a2, a3, t[0][1]) && ExactRealRoot(a1, a2, a3, t[0][2])
                   : ExactComplexRoot(a1, a2, a3, t[0][2], t[1][2]);
}

// 2^e, for |e| <= 1022.
double PowerOfTwo(int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + e) << 52); }

// The binary exponent of a finite x, about log2 |x| (-1023 for 0 and below
// the normal range).
int Exponent(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff) - 1023; }

int CeilDiv(int n, int d) { return n >= 0 ? (n + d - 1) / d : -(-n / d); }

// The roots of y^3 + 3 P y + 2 Q = 0 with one real root (P > 0, or P < 0
// with Q^2 + P^3 > 0), times the scale `up`, laid out as the closed form lays
// them out: the real root in column 0; the pair in columns 1 and 2, column 2
// with a positive imaginary part when P > 0 or Q < 0. With R = sqrt(Q^2 + P^3),
// C = cbrt(|Q| + R) and D = cbrt(|Q| - R) = -P / C, the real root is
// -sign(Q) (C + D) and the pair -(real root) / 2 +- i sqrt(3) / 2 (C - D).
// Whichever of C + D and C - D would cancel is taken from C^3 + D^3 = 2 |Q|,
// respectively C^3 - D^3 = 2 R, with C D = -P:
//   P > 0:  C + D = 2 |Q| C^2 / K,  C - D = (C^2 + P) / C,
//   P < 0:  C + D = (C^2 - P) / C,  C - D = 2 R C^2 / K,
// where K = C^4 + |P| C^2 + P^2. The roots are odd in Q: Q enters through
// |Q| and its sign only.
void OneRealRoot(double P, double Q, double discriminant, double up, RootTable& table) {
  const double R = std::sqrt(discriminant);
  const double aQ = std::fabs(Q);
  const double C = std::cbrt(aQ + R);
  const double C2 = C * C;
  const double K = (C2 + std::fabs(P)) * C2 + P * P;
  double sum, difference;  // C + D, C - D
  if (P > 0) {
    sum = 2 * aQ * C2 / K;
    difference = (C2 + P) / C;
  } else {
    sum = (C2 - P) / C;
    difference = 2 * R * C2 / K;
  }
  const double halfSqrt3 = std::sqrt(3.0) / 2;
  const double real = std::copysign(sum, -Q) * up;
  const double im = halfSqrt3 * difference * up;
  table[0][0] = real;
  table[1][0] = 0;
  table[0][1] = table[0][2] = -0.5 * real;
  table[1][2] = P > 0 || Q < 0 ? im : -im;
  table[1][1] = -table[1][2];
}

// Three real roots in the order middle, smallest, largest (the closed form
// gives that order, but for rounding where two roots meet).
void PutInOrder(std::array<double, 3>& roots) {
  std::array<double, 3> sorted = roots;
  std::sort(sorted.begin(), sorted.end());
  roots = {sorted[1], sorted[0], sorted[2]};
}

// The two roots other than the real root r, found by dividing r out of the
// cubic: x^3 + a1 x^2 + a2 x + a3 = (x - r)(x^2 + d1 x + d0), with d1 and
// d0 taken from the constant term when r is the largest root in magnitude
// (|r|^3 >= |a3|), else from the leading terms, either way without
// cancellation. Written into columns 1 and 2 of the table: a real pair when
// threeReal, else the complex pair with the closed form's signs. False when
// the quadratic disagrees with the closed form on how many roots are real.
// The new roots are checked by the caller like those of the closed form.
bool DivideOut(double a1, double a2, double a3, double r, bool threeReal, double p, double q, RootTable& table) {
  double d1, d0;
  if (r != 0 && std::fabs(r) * std::fabs(r) * std::fabs(r) >= std::fabs(a3)) {
    d0 = -a3 / r;
    d1 = -(a3 + a2 * r) / (r * r);  // (d0 - a2) / r, the two divisions side by side
  } else {
    d1 = a1 + r;
    d0 = a2 + r * d1;
  }
  if (!threeReal) {
    const double re = -0.5 * d1;
    const double square = d0 - re * re;
    if (!(square > 0)) return false;
    PlacePair(table, re, std::sqrt(square), p, q);
    return true;
  }
  const double discriminant = d1 * d1 - 4 * d0;
  if (!(discriminant >= 0)) return false;
  // the root of larger magnitude by the formula, the other from the product
  const double larger = -0.5 * (d1 + std::copysign(std::sqrt(discriminant), d1));
  table[0][1] = larger;
  table[0][2] = larger != 0 ? d0 / larger : 0.0;
  table[1][1] = table[1][2] = 0;
  return true;
}

// The careful way: the table checked on the scaled cubic and polished, or
// the roots found again by iteration.
RootTable Verified(const ScaledCubic& cubic, const RootTable& table, double p, double q) {
  if (cubic.usable && Accepted(cubic, table, kClosedFormTolerance)) return Polished(cubic, table);
  // Some root does not satisfy the cubic: find all of them again.
  const RootTable iterated = IteratedRoots(cubic, p, q);
  return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
}

// The roots by the closed form, checked and if need be found again. A
// reduced cubic with p = 0 or q = 0 (a triple root, x^3 + c, three roots
// symmetric about their mean), also through underflow, has the all-zero
// table, unless solveDegenerate asks for its roots by iteration.
RootTable SolveCubic(double a1, double a2, double a3, bool solveDegenerate) {
  RootTable table{};
  if (!std::isfinite(a1) || !std::isfinite(a2) || !std::isfinite(a3)) return table;

  const double pTimes3 = 3 * a2 - a1 * a1;
  const double qTimes27 = ((2 * a1) * a1) * a1 - (9 * a1) * a2 + 27 * a3;
  const double p = pTimes3 / 3;
  const double q = qTimes27 / 27;
  if (p == 0 || q == 0 || (std::isfinite(p) && std::isfinite(q) && p * q == 0)) {
    if (!solveDegenerate) return table;
    const ScaledCubic cubic(a1, a2, a3);
    const RootTable iterated = IteratedRoots(cubic, p, q);
    return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
  }
  // p or q overflowed although the coefficients are finite: only the scaled
  // cubic can give the roots.
  if (!std::isfinite(p) || !std::isfinite(q)) {
    const ScaledCubic cubic(a1, a2, a3);
    const double cp = cubic.c2 - cubic.c1 * cubic.c1 / 3;
    const double cq = (2 * cubic.c1 * cubic.c1 * cubic.c1 - 9 * cubic.c1 * cubic.c2 + 27 * cubic.c3) / 27;
    const RootTable iterated = IteratedRoots(cubic, cp, cq);
    return cubic.usable && Accepted(cubic, iterated, kIteratedTolerance) ? iterated : RootTable{};
  }

  // The reduced cubic y^3 + 3 P y + 2 Q = 0, scaled by a power of two so
  // that P and Q are of order 1: the scaling is exact, and no square or cube
  // below overflows or underflows. (P and Q straight from the numerators of
  // p and q, which are finite here, as p and q are.)
  const int e = std::max(CeilDiv(Exponent(pTimes3), 2), CeilDiv(Exponent(qTimes27), 3));
  const double down = PowerOfTwo(-e);
  const double P = ((pTimes3 / 9) * down) * down;
  const double Q = (((qTimes27 / 54) * down) * down) * down;
  const double discriminant = Q * Q + P * P * P;
  bool threeReal = false;
  if (p > 0 || discriminant > 0) {
    OneRealRoot(P, Q, discriminant, PowerOfTwo(e), table);
  } else {
    // Three real roots, trigonometric form: with h the arc cosine of
    // t = Q / (P sqrt(-P)) and m = 2 sqrt(-P), the roots m cos((h + 4 pi) / 3),
    // m cos((h + 2 pi) / 3) and m cos(h / 3), in this order middle, smallest,
    // largest. The first two are the third turned by 240 and 120 degrees:
    // from c = cos(h / 3) and s = sin(h / 3), -c/2 +- sqrt(3)/2 s.
    const double k = std::sqrt(-P);
    const double t = std::clamp(Q / (P * k), -1.0, 1.0);
    const double third = std::acos(t) / 3;
    const double c = std::cos(third), s = std::sin(third);
    const double m = 2 * k * PowerOfTwo(e);
    const double turned = std::sqrt(3.0) / 2 * s;
    table[0][0] = m * (-0.5 * c + turned);
    table[0][1] = m * (-0.5 * c - turned);
    table[0][2] = m * c;
    threeReal = true;
  }
  const double shift = a1 / 3;
  for (int c = 0; c < 3; ++c) table[0][c] -= shift;
  // Checked cheaply, the table is final when every root meets the cubic to
  // rounding (of the complex pair, which is conjugate, one root tells).
  // The small roots of a cubic with one much larger root lose digits in the
  // closed form, drowned in the shift; the largest root keeps them. Divided
  // out of the cubic by it, the others come out as exact as the data allow.
  // Where the others are over 16 times smaller they are taken that way at
  // once: the closed form's would rarely pass the check.
  int big = 0;
  if (threeReal) {
    for (int c = 1; c < 3; ++c)
      if (std::fabs(table[0][c]) > std::fabs(table[0][big])) big = c;
    std::swap(table[0][0], table[0][big]);  // the order is restored below
  }
  const double bigSquared = table[0][0] * table[0][0];
  const double otherSquared = threeReal ? std::max(table[0][1] * table[0][1], table[0][2] * table[0][2])
                                        : table[0][2] * table[0][2] + table[1][2] * table[1][2];
  const bool farApart = bigSquared > 256 * otherSquared;
  if (ExactRealRoot(a1, a2, a3, table[0][0])) {
    if (!farApart && ExactOtherRoots(a1, a2, a3, table, threeReal)) {
      if (threeReal) PutInOrder(table[0]);
      return table;
    }
    RootTable divided = table;
    if (DivideOut(a1, a2, a3, table[0][0], threeReal, p, q, divided) &&
        ExactOtherRoots(a1, a2, a3, divided, threeReal)) {
      if (threeReal) PutInOrder(divided[0]);
      return divided;
    }
  }
  return Verified(ScaledCubic(a1, a2, a3), table, p, q);
}

}  // namespace

RootTable CubicEquation(double a1, double a2, double a3) { return SolveCubic(a1, a2, a3, false); }

RootTable Molar_Volume(double a, double b, double T, double P) {
  if (P == 0 || std::isnan(P)) return RootTable{};
  const double a1 = (-GasConstant * T - P * b) / P;
  const double a2 = a / P;
  const double a3 = (-a * b) / P;
  // A volume cubic always has a root when it has finite coefficients; one
  // whose reduced form has p or q exactly 0 (the critical point of a pure
  // gas, where the three roots meet) is solved, not reported as no solution.
  return SolveCubic(a1, a2, a3, true);
}

}  // namespace Globals
