// Ideal-gas heat capacity, entropy and enthalpy of the eleven gases, from
// heat-capacity coefficients and the absolute standard entropy and enthalpy
// of formation at 298.15 K and 0.1 MPa.
#include <array>
#include <cmath>

#include "engine/Globals.h"

namespace Globals {
namespace {

constexpr double kT0 = 298.15;

// Cp = k0 + k1 T^-1/2 + k2 T^-1 + k3 T^-2 + k4 T^-3 + k5 T^1/2 + k6 T + k7 T^2
//      + k8 T^3 + k9 T^4 in J/(mol K); S0 in J/(mol K); H0 in J/mol.
struct IdealGasRow {
  std::array<double, 10> k;
  double S0;
  double H0;
};

//                    k0       k1       k2  k3        k4  k5  k6           k7           k8       k9
constexpr std::array<IdealGasRow, 11> kIdealGasTable = {{
    {{7.368, 361.74, 0, -223160, 0, 0, 0.027468, -4.8117e-6, 0, 0}, 188.72, -241814},       // H2O
    {{87.82, -998.86, 0, 706410, 0, 0, -0.0026442, 0, 0, 0}, 213.79, -393510},              // CO2
    {{23.941, 0, 0, 190640, 0, 0, 0.011068, -2.5518e-6, 0, 0}, 191.61, 0},                  // N2
    {{26.356, -43.559, 0, 265990, 0, 0, 0.026497, -6.0244e-6, 0, 0}, 205.8, -20627},        // H2S
    {{29.735, -143.78, 0, 292430, 0, 0, 0.039119, -8.2274e-6, 0, 0}, 192.78, -45940},       // NH3
    {{7.4424, 410.17, 0, -510410, 0, 0, 0.011707, -1.3899e-6, 0, 0}, 130.68, 0},            // H2
    {{48.318, -420.66, 0, 499230, 0, 0, -0.00069132, 0, 0, 0}, 205.15, 0},                  // O2
    {{45.73, -414.69, 0, 662700, 0, 0, -9.7115e-5, 0, 0, 0}, 197.67, -110530},              // CO
    {{20.79, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 154.84, 0},                                        // Ar
    {{78.976, -1320.2, 0, 1883600, 0, 0, 0.043186, -1.0598e-5, 0, 0}, 186.26, -74810},      // CH4
    {{6.8598, 0, 0, 0, 0, 0, 0.172602, -6.41256e-5, 7.28e-9, 0}, 229.492, -84997},          // C2H6
}};

constexpr IdealGasRow kZeroRow = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0};

const IdealGasRow& RowOfSlot(Integer slot) {
  if (slot < 0 || slot > 10) return kZeroRow;
  return kIdealGasTable[static_cast<std::size_t>(slot)];
}

// Heat capacity, entropy or enthalpy from (mixture) coefficients. Every term
// of the integrals is the antiderivative at T minus the same expression at
// T0, so each vanishes at T = T0.
double Evaluate(Integer type, const IdealGasRow& c, double T) {
  const std::array<double, 10>& K = c.k;
  switch (type) {
    case 0: {
      return K[0] + K[1] / std::sqrt(T) + K[2] / T + K[3] / (T * T) + K[4] / (T * T * T) +
             K[5] * std::sqrt(T) + K[6] * T + K[7] * (T * T) + K[8] * (T * T * T) +
             K[9] * (T * T * T * T);
    }
    case 1: {
      const double T0 = kT0;
      double s = 0.0;
      s += K[0] * (std::log(T) - std::log(T0));
      s += K[1] * (-2.0 / std::sqrt(T) + 2.0 / std::sqrt(T0));
      s += K[2] * (-1.0 / T + 1.0 / T0);
      s += K[3] * (-1.0 / (2.0 * (T * T)) + 1.0 / (2.0 * (T0 * T0)));
      s += K[4] * (-1.0 / (3.0 * (T * T * T)) + 1.0 / (3.0 * (T0 * T0 * T0)));
      s += K[5] * (2.0 * std::sqrt(T) - 2.0 * std::sqrt(T0));
      s += K[6] * (T - T0);
      s += K[7] * ((T * T) / 2.0 - (T0 * T0) / 2.0);
      s += K[8] * ((T * T * T) / 3.0 - (T0 * T0 * T0) / 3.0);
      s += K[9] * ((T * T * T * T) / 4.0 - (T0 * T0 * T0 * T0) / 4.0);
      return s + c.S0;
    }
    case 2: {
      const double T0 = kT0;
      double h = 0.0;
      h += K[0] * (T - T0);
      h += K[1] * (2.0 * std::sqrt(T) - 2.0 * std::sqrt(T0));
      h += K[2] * (std::log(T) - std::log(T0));
      h += K[3] * (-1.0 / T + 1.0 / T0);
      h += K[4] * (-1.0 / (2.0 * (T * T)) + 1.0 / (2.0 * (T0 * T0)));
      h += K[5] * ((2.0 / 3.0) * T * std::sqrt(T) - (2.0 / 3.0) * T0 * std::sqrt(T0));
      h += K[6] * ((T * T) / 2.0 - (T0 * T0) / 2.0);
      h += K[7] * ((T * T * T) / 3.0 - (T0 * T0 * T0) / 3.0);
      h += K[8] * ((T * T * T * T) / 4.0 - (T0 * T0 * T0 * T0) / 4.0);
      h += K[9] * ((T * T * T * T * T) / 5.0 - (T0 * T0 * T0 * T0 * T0) / 5.0);
      return h + c.H0;
    }
    default:
      return 0.0;
  }
}

}  // namespace

double IdealGas(Integer type, Integer n, const std::vector<double>& x, double T) {
  IdealGasRow mix = kZeroRow;
  for (Integer i = 0; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const IdealGasRow& row = RowOfSlot(gas.at(at));
    const double xi = x.at(at);
    for (std::size_t j = 0; j < 10; ++j) mix.k[j] += xi * row.k[j];
    mix.S0 += xi * row.S0;
    mix.H0 += xi * row.H0;
    Yield();
  }
  return Evaluate(type, mix, T);
}

double IdealGasOfSlot(Integer type, Integer slot, double T) {
  // The same sums as IdealGas for the one-element list (1.0): 0 + 1.0 * k.
  const IdealGasRow& row = RowOfSlot(slot);
  IdealGasRow pure = kZeroRow;
  for (std::size_t j = 0; j < 10; ++j) pure.k[j] += 1.0 * row.k[j];
  pure.S0 += 1.0 * row.S0;
  pure.H0 += 1.0 * row.H0;
  Yield();
  return Evaluate(type, pure, T);
}

}  // namespace Globals
