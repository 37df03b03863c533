// Saturation (vapour) pressures of the eleven pure gases, each valid from its
// triple point to its critical point, and the dispatcher that extends them by
// straight lines so that every temperature gives a positive pressure.
#include <cmath>

#include "engine/Globals.h"

namespace Globals {
namespace {

bool InRange(double T, double lower, double upper) { return T >= lower && T <= upper; }

struct Term {
  double c;
  double e;
};

// P = Pc exp((Tc/T) sum c tau^e), tau = 1 - T/Tc.
template <std::size_t N>
double ReducedExponentForm(double T, double Tc, double Pc, const Term (&terms)[N]) {
  const double tau = 1.0 - T / Tc;
  double sum = 0.0;
  for (const Term& t : terms) sum += t.c * std::pow(tau, t.e);
  return Pc * std::exp((Tc / T) * sum);
}

// P = Pc exp(c1 tau + c2 tau^2 + c3 tau^3 + c4 tau^4), tau = 1 - T/Tc.
double PolynomialExponentForm(double T, double Tc, double Pc, double c1, double c2, double c3,
                              double c4) {
  const double tau = 1.0 - T / Tc;
  return Pc * std::exp(c1 * tau + c2 * std::pow(tau, 2.0) + c3 * std::pow(tau, 3.0) +
                       c4 * std::pow(tau, 4.0));
}

}  // namespace

double Psat_H2O(double T) {
  if (!InRange(T, 273.16, 647.096)) return 0.0;
  static const Term terms[] = {{-7.85951783, 1.0}, {1.84408259, 1.5}, {-11.7866497, 3.0},
                               {22.6807411, 3.5},  {-15.9618719, 4.0}, {1.80122502, 7.5}};
  return ReducedExponentForm(T, 647.096, 22.064, terms);
}

double Psat_CO2(double T) {
  if (!InRange(T, 216.592, 304.128)) return 0.0;
  static const Term terms[] = {{-7.057346, 1.0}, {1.932188, 1.5}, {-1.636312, 2.0}, {-3.31247, 4.0}};
  return ReducedExponentForm(T, 304.128, 7.3773, terms);
}

double Psat_N2(double T) {
  if (!InRange(T, 63.148, 126.193)) return 0.0;
  const double theta = 126.193 / T - 1.0;
  return 3.3978 * (T / 126.193) *
         (1.0 - 5.072183802 * theta + 13.67990776 * std::pow(theta, 1.9) -
          11.94002133 * std::pow(theta, 2.4) + 2.641788411 * std::pow(theta, 3.5) -
          0.3781265428 * std::pow(theta, 5.5) + 0.07593697713 * std::pow(theta, 7.0));
}

double Psat_H2S(double T) {
  if (!InRange(T, 187.6, 373.539)) return 0.0;
  return PolynomialExponentForm(T, 373.539, 8.94, -5.7856, -9.4242, 16.381, -48.551);
}

double Psat_NH3(double T) {
  if (!InRange(T, 195.4, 405.6)) return 0.0;
  return PolynomialExponentForm(T, 405.6, 11.28, -6.6722, -9.6203, 16.201, -55.553);
}

double Psat_H2(double T) {
  if (!InRange(T, 13.8, 32.98)) return 0.0;
  return std::exp(4.9017 - 167.65 / T + 441.17 / (T * T));
}

double Psat_O2(double T) {
  if (!InRange(T, 54.361, 154.581)) return 0.0;
  static const Term terms[] = {{-6.043938, 1.0}, {1.175627, 1.5}, {-0.994086, 3.0},
                               {-3.456781, 7.0}, {3.361499, 9.0}};
  return ReducedExponentForm(T, 154.581, 5.043, terms);
}

double Psat_CO(double T) {
  if (!InRange(T, 68.127, 132.85)) return 0.0;
  const double Tr = T / 132.85;
  // The correlation gives bar; one MPa is ten bar.
  return std::exp(-7.461267899 / Tr + 16.516128685 - 12.217914523 * Tr + 9.048182735 * Tr * Tr -
                  2.331639377 * Tr * Tr * Tr + 0.892713142 * std::pow(1.0 - Tr, 1.25)) /
         10.0;
}

double Psat_Ar(double T) {
  if (!InRange(T, 83.3, 150.87)) return 0.0;
  static const Term terms[] = {{-5.904188529, 1.0}, {1.125495907, 1.5}, {-0.7632579126, 3.0},
                               {-1.697334376, 6.0}};
  return ReducedExponentForm(T, 150.87, 4.898, terms);
}

double Psat_CH4(double T) {
  if (!InRange(T, 90.6941, 190.564)) return 0.0;
  static const Term terms[] = {{-6.036219, 1.0}, {1.409353, 1.5}, {-0.4945199, 2.0}, {-1.443048, 4.5}};
  return ReducedExponentForm(T, 190.564, 4.5922, terms);
}

double Psat_C2H6(double T) {
  if (!InRange(T, 90.352, 305.33)) return 0.0;
  const double tau = 1.0 - T / 305.33;
  return 4.8718 * std::exp(-7.955315 * tau / (1.0 - tau) + 1.532027 * tau +
                           14.78068 * std::pow(tau, 1.9) - 13.43179 * std::pow(tau, 2.0) +
                           4.704891 * std::pow(tau, 3.0));
}

namespace {

// The correlation of a gas slot; a slot outside 0 .. 10 stands for 0.1 MPa.
double SlotCorrelation(Integer slot, double T) {
  switch (slot) {
    case 0: return Psat_H2O(T);
    case 1: return Psat_CO2(T);
    case 2: return Psat_N2(T);
    case 3: return Psat_H2S(T);
    case 4: return Psat_NH3(T);
    case 5: return Psat_H2(T);
    case 6: return Psat_O2(T);
    case 7: return Psat_CO(T);
    case 8: return Psat_Ar(T);
    case 9: return Psat_CH4(T);
    case 10: return Psat_C2H6(T);
    default: return 0.1;
  }
}

}  // namespace

double SaturationPressure(Integer i, double T) {
  const double Tt = Ttrip.at(static_cast<std::size_t>(i));
  const double Tc = Tcrit.at(static_cast<std::size_t>(i));
  const double Pc = Pcrit.at(static_cast<std::size_t>(i));
  const Integer slot = gas.at(static_cast<std::size_t>(i));

  double P;
  if (Tt <= T && T <= Tc) {
    P = SlotCorrelation(slot, T);
  } else if (T > Tc) {
    // Straight line through the critical point and the correlation 0.1 K below it.
    const double Pn = SlotCorrelation(slot, Tc - 0.1);
    const double m = (Pc - Pn) / 0.1;
    P = m * T + (Pc - m * Tc);
  } else if (T < Tt) {
    // Straight line through the correlation at the triple point and 0.1 K above it.
    const double P0 = SlotCorrelation(slot, Tt);
    const double P1 = SlotCorrelation(slot, Tt + 0.1);
    const double m = (P1 - P0) / 0.1;
    P = m * T + (P0 - m * Tt);
  } else {
    P = 0.1;  // T is not a number
  }
  if (P <= 0.0) return 1e-6;
  return P;
}

}  // namespace Globals
