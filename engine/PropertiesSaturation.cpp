// Saturation (vapour) pressures of the eleven pure gases, each valid from its
// triple point to its critical point, and the dispatcher that extends them by
// straight lines so that every temperature gives a positive pressure. The
// forms of the correlations, their constants and their sources are with the
// gas rows in GasData.h.
#include <cmath>

#include "engine/Core.h"
#include "engine/GasData.h"
#include "engine/Properties.h"

namespace Globals {
namespace {

// The correlation of one gas, evaluated in its form (GasData.h) from its own
// row; 0 outside the triple-point to critical-point range or for a T that is
// not a number. Every sum runs over the terms in the row's order.
double Correlation(const GasData& g, double T) {
  if (!(T >= g.tripleT && T <= g.criticalT)) return 0.0;
  const double Tc = g.criticalT;
  const double Pc = g.criticalP;
  const SaturationTerm* term = g.saturation.data();
  const std::size_t n = g.saturationTerms;
  switch (g.saturationForm) {
    case SaturationForm::ReducedExponent:
    case SaturationForm::TauPolynomial: {
      const double tau = 1.0 - T / Tc;
      double sum = 0.0;
      for (std::size_t k = 0; k < n; ++k) sum += term[k].c * std::pow(tau, term[k].e);
      if (g.saturationForm == SaturationForm::TauPolynomial) return Pc * std::exp(sum);
      return Pc * std::exp((Tc / T) * sum);
    }
    case SaturationForm::TauOverOneMinusTau: {
      const double tau = 1.0 - T / Tc;
      double sum = term[0].c * tau / (1.0 - tau);
      for (std::size_t k = 1; k < n; ++k) sum += term[k].c * std::pow(tau, term[k].e);
      return Pc * std::exp(sum);
    }
    case SaturationForm::ThetaSeries: {
      const double theta = Tc / T - 1.0;
      double series = 1.0;
      for (std::size_t k = 0; k < n; ++k) series += term[k].c * std::pow(theta, term[k].e);
      return Pc * (T / Tc) * series;
    }
    case SaturationForm::InverseT:
      return std::exp(term[0].c + term[1].c / T + term[2].c / (T * T));
    case SaturationForm::ReducedTemperatureBar: {
      const double Tr = T / Tc;
      return std::exp(term[0].c / Tr + term[1].c + term[2].c * Tr + term[3].c * Tr * Tr +
                      term[4].c * Tr * Tr * Tr + term[5].c * std::pow(1.0 - Tr, term[5].e)) /
             10.0;
    }
  }
  return 0.0;
}

}  // namespace

double Psat_H2O(double T) { return Correlation(kGasData[0], T); }
double Psat_CO2(double T) { return Correlation(kGasData[1], T); }
double Psat_N2(double T) { return Correlation(kGasData[2], T); }
double Psat_H2S(double T) { return Correlation(kGasData[3], T); }
double Psat_NH3(double T) { return Correlation(kGasData[4], T); }
double Psat_H2(double T) { return Correlation(kGasData[5], T); }
double Psat_O2(double T) { return Correlation(kGasData[6], T); }
double Psat_CO(double T) { return Correlation(kGasData[7], T); }
double Psat_Ar(double T) { return Correlation(kGasData[8], T); }
double Psat_CH4(double T) { return Correlation(kGasData[9], T); }
double Psat_C2H6(double T) { return Correlation(kGasData[10], T); }

namespace {

// The correlation of a gas slot; a slot outside 0 .. 10 stands for 0.1 MPa.
double SlotCorrelation(Integer slot, double T) {
  if (slot < 0 || slot >= static_cast<Integer>(kGasCount)) return 0.1;
  return Correlation(kGasData[static_cast<std::size_t>(slot)], T);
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
