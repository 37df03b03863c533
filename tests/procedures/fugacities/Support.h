#pragma once
// What the fugacity and activity tests share: the van der Waals model of a
// mixture written out from the critical constants, independent of the
// engine (a and b from their definitions, the real roots of the isotherm
// by bracketing, the closed forms of the fugacity coefficient and the
// slope), and reading numbers out of texts.
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"

namespace fugacities_test {

using namespace fluid_fixture;

inline constexpr double R = 8.314472;
inline constexpr int kH2 = 5;

// Molar mass (g/mol) and critical point (K, MPa) of the gases the tests use,
// by GasSlot.
struct GasConstants {
  int slot;
  double molarMass, Tc, Pc;
};
inline constexpr GasConstants kGasConstants[] = {
    {0, 18.01528, 647.096, 22.064}, {1, 44.0098, 304.128, 7.3773}, {2, 28.01348, 126.193, 3.3978},
    {3, 34.08188, 373.539, 8.94},   {4, 17.03056, 405.6, 11.28},   {5, 2.01588, 32.98, 1.293},
    {6, 31.9988, 154.581, 5.043},   {7, 28.0104, 132.85, 3.4935},  {8, 39.9484, 150.87, 4.898},
    {9, 16.04276, 190.564, 4.5922}, {10, 30.06964, 305.33, 4.8718},
};

inline const GasConstants& ConstantsOf(int slot) {
  for (const GasConstants& g : kGasConstants)
    if (g.slot == slot) return g;
  return kGasConstants[0];
}

// a = 27 R^2 Tc^2/(64 Pc), b = R Tc/(8 Pc).
inline double PureA(int slot) {
  const GasConstants& g = ConstantsOf(slot);
  return 27 * R * R * g.Tc * g.Tc / (64 * g.Pc);
}
inline double PureB(int slot) {
  const GasConstants& g = ConstantsOf(slot);
  return R * g.Tc / (8 * g.Pc);
}

// A mixture in component order (ascending gas slot, as the fluid window
// packs it).
struct Mixture {
  std::vector<int> gasSlots;
  std::vector<double> x;

  explicit Mixture(std::vector<std::pair<int, double>> fluid) {
    std::sort(fluid.begin(), fluid.end());
    for (auto [slot, fraction] : fluid) {
      gasSlots.push_back(slot);
      x.push_back(fraction);
    }
  }
  std::size_t size() const { return gasSlots.size(); }
  double a() const {
    double sum = 0;
    for (std::size_t i = 0; i < size(); ++i)
      for (std::size_t j = 0; j < size(); ++j) sum += x[i] * x[j] * std::sqrt(PureA(gasSlots[i]) * PureA(gasSlots[j]));
    return sum;
  }
  double b() const {
    double sum = 0;
    for (std::size_t i = 0; i < size(); ++i) sum += x[i] * PureB(gasSlots[i]);
    return sum;
  }
  double molarMass() const {
    double sum = 0;
    for (std::size_t i = 0; i < size(); ++i) sum += x[i] * ConstantsOf(gasSlots[i]).molarMass;
    return sum;
  }
  // ln phi_k = b_k/(V - b) - ln((V - b) P/(R T)) - 2 sum_j x_j sqrt(a_k a_j)/(R T V)
  double LnPhi(std::size_t k, double V, double T, double P) const {
    double attraction = 0;
    for (std::size_t j = 0; j < size(); ++j) attraction += x[j] * std::sqrt(PureA(gasSlots[k]) * PureA(gasSlots[j]));
    const double w = V - b();
    return PureB(gasSlots[k]) / w - std::log(w * P / (R * T)) - 2 * attraction / (R * T * V);
  }
  double Phi(std::size_t k, double V, double T, double P) const { return std::exp(LnPhi(k, V, T, P)); }
};

// ln phi of a pure gas at T, P and its molar volume V.
inline double PureLnPhi(int slot, double V, double T, double P) {
  const double a = PureA(slot), b = PureB(slot);
  return b / (V - b) - std::log((V - b) * P / (R * T)) - 2 * a / (R * T * V);
}

// dP/dV = -R T/(V - b)^2 + 2 a/V^3.
inline double Slope(double a, double b, double T, double V) {
  return -R * T / ((V - b) * (V - b)) + 2 * a / (V * V * V);
}

// The real roots above b of R T/(V - b) - a/V^2 = P, ascending: a scan over
// V (geometric in V - b near b) for sign changes, each bracket bisected.
inline std::vector<double> RealRoots(double a, double b, double T, double P) {
  auto f = [&](double V) { return R * T / (V - b) - a / (V * V) - P; };
  std::vector<double> roots;
  double v0 = b + b * 1e-12;
  while (v0 < 1e14) {
    const double v1 = v0 < 2 * b ? b + (v0 - b) * 1.01 : v0 * 1.0005;
    if ((f(v0) < 0) != (f(v1) < 0)) {
      double lo = v0, hi = v1;
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(lo) < 0) == (f(mid) < 0))
          lo = mid;
        else
          hi = mid;
      }
      roots.push_back(0.5 * (lo + hi));
    }
    v0 = v1;
  }
  return roots;
}

// The root that root button n offers: one real root on button 0; of three,
// the middle on button 0, the smallest on 1, the largest on 2. NaN for a
// complex root.
inline double RootOfButton(const std::vector<double>& roots, int n) {
  if (roots.size() == 1) return n == 0 ? roots[0] : std::numeric_limits<double>::quiet_NaN();
  if (roots.size() == 3) return n == 0 ? roots[1] : n == 1 ? roots[0] : roots[2];
  return std::numeric_limits<double>::quiet_NaN();
}

using shown_digits::NumberIn;
using shown_digits::Shows;

}  // namespace fugacities_test
