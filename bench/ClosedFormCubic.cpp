// The yardstick of the molar-volume benchmark: Cardano's formula with two
// cube roots for one real root, the arc cosine and three cosines for three.
#include "bench/ClosedFormCubic.h"

#include <cmath>

namespace bench {

Globals::RootTable ClosedFormCubic(double a1, double a2, double a3) {
  constexpr double kTwoThirdsPi = 2.0943951023931957;
  const double shift = a1 / 3;
  const double p = a2 - a1 * shift;
  const double q = (2 * a1 * a1 * a1 - 9 * a1 * a2 + 27 * a3) / 27;
  const double discriminant = q * q / 4 + p * p * p / 27;
  Globals::RootTable t{};
  if (discriminant > 0) {
    const double r = std::sqrt(discriminant);
    const double u = std::cbrt(-q / 2 + r);
    const double v = std::cbrt(-q / 2 - r);
    t[0][0] = u + v - shift;
    t[0][1] = t[0][2] = -(u + v) / 2 - shift;
    t[1][1] = -(u - v) * std::sqrt(3.0) / 2;
    t[1][2] = -t[1][1];
  } else {
    const double m = 2 * std::sqrt(-p / 3);
    const double c = 3 * q / (p * m);
    const double angle = std::acos(c < -1 ? -1 : c > 1 ? 1 : c) / 3;
    t[0][0] = m * std::cos(angle - 2 * kTwoThirdsPi) - shift;
    t[0][1] = m * std::cos(angle - kTwoThirdsPi) - shift;
    t[0][2] = m * std::cos(angle) - shift;
  }
  return t;
}

}  // namespace bench
