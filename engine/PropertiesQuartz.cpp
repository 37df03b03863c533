// Molar volume of quartz (alpha and beta) at temperature T in K and pressure
// P in MPa, for the quartz-host correction of isochores. The formulation is
// the equation of state of quartz of Hosieni, Howald and Scanlon (1985, Am.
// Mineral. 70, 782-793), the source the quartz explanation window names:
//
//   V(T, P) = V0 (1 + sum_p sum_t X(p,t) P^p (T - 1000)^t)   in cm3/mol,
//
// the double sum without its (0, 0) term and V0 = X(0,0), the volume at
// 1000 K and P = 0; alpha quartz to P^6, beta quartz to P^4, both to
// (T - 1000)^4. The alpha-beta (lambda) transition lies at
// Tl(P) = 846 + 0.265 P - 1.130229e-5 P^2 - 2.4632558e-9 P^3 K; in the 60 K
// below it the volume is the beta volume lowered by a square-root term in
// Tl - T, scaled by the slope of the transition line.
#include <array>
#include <cmath>

#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

// Rows: power p of P (MPa); columns: power t of (T - 1000) (T in K). Entry
// (0, 0) is a molar volume in cm3/mol, every other entry is relative to it.
constexpr std::array<std::array<double, 5>, 7> kAlphaQuartz = {{
    {24.340296, 0.0003238095, 7.85545e-7, 1.018418e-9, 5.083011e-13},
    {-0.0001218243, -5.371956e-7, -1.357596e-9, -1.73248e-12, -8.66629e-16},
    {1.170823e-7, 5.474543e-10, 1.376992e-12, 1.886086e-15, 9.986443e-19},
    {-7.9976e-11, -3.38035e-13, -8.22533e-16, -1.14072e-18, -6.00664e-22},
    {3.031544e-14, 1.203374e-16, 2.743039e-19, 3.586603e-22, 1.754802e-25},
    {-5.78773e-18, -2.23346e-20, -4.71042e-23, -5.49837e-26, -2.30557e-29},
    {4.329322e-22, 1.658714e-24, 3.241953e-27, 3.236415e-30, 1.010065e-33},
}};

constexpr std::array<std::array<double, 5>, 5> kBetaQuartz = {{
    {23.701266, -1.058728e-6, 8.54633e-9, -1.88601e-11, 1.440728e-14},
    {-1.520712e-5, 2.042034e-8, -5.19449e-11, 9.74922e-14, -7.14101e-17},
    {2.441776e-9, -8.06657e-12, 1.837775e-14, -4.90703e-17, 4.9283e-20},
    {-1.1629e-12, 3.979281e-15, -3.68804e-18, 9.17195e-21, -1.27623e-23},
    {2.140223e-16, -8.0183e-19, 5.96339e-22, -7.01148e-25, 1.175194e-27},
}};

// X(0,0) (1 + s), s = sum_p P^p sum_t X(p,t) (T - 1000)^t without the (0, 0) term.
template <std::size_t Rows>
double PolynomialVolume(const std::array<std::array<double, 5>, Rows>& X, double T, double P) {
  const double dT = T - 1000.0;
  double s = 0.0;
  for (std::size_t p = 0; p < Rows; ++p) {
    double inner = 0.0;
    for (std::size_t t = 0; t < 5; ++t) {
      if (p != 0 || t != 0) inner += X[p][t] * std::pow(dT, static_cast<double>(t));
      Yield();
    }
    s += std::pow(P, static_cast<double>(p)) * inner;
    Yield();
  }
  return X[0][0] * (1.0 + s);
}

}  // namespace

std::array<double, 2> QuartzVolume(double T, double P) {
  const double VA = PolynomialVolume(kAlphaQuartz, T, P);
  const double VB = PolynomialVolume(kBetaQuartz, T, P);

  // Alpha-beta transition temperature and its slope dTl/dP.
  const double Tl = 846.0 + 0.265 * P - 1.130229e-5 * (P * P) - 2.4632558e-9 * (P * P * P);
  const double f = 0.265 - 2.260458e-5 * P - 7.3897674e-9 * (P * P);

  if (T <= Tl - 60.0) return {VA, 0.0};
  if (T <= Tl) {
    // 0 <= dT < 60 here, where the root's argument is not negative.
    const double dT = Tl - T;
    const double r = std::sqrt(0.00351508 * dT - 1.58514e-5 * (dT * dT) - 7.3366e-8 * (dT * dT) -
                               1.16609e-10 * (dT * dT * dT * dT));
    return {VB - (f / 0.265) * r, 0.0};
  }
  return {VB, 1.0};
}

}  // namespace Globals
