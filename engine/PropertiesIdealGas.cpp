// Ideal-gas heat capacity, entropy and enthalpy of the eleven gases, from
// heat-capacity coefficients and the absolute standard entropy and enthalpy
// of formation at 298.15 K and 0.1 MPa.
#include <array>
#include <cmath>

#include "engine/Core.h"
#include "engine/GasData.h"
#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

constexpr double kT0 = 298.15;

// Heat-capacity coefficients k (the Cp form of GasData), S0 and H0: one
// gas's row, or their mole-fraction weighted sums for a mixture.
struct IdealGasRow {
  std::array<double, 10> k;
  double S0;
  double H0;
};

constexpr IdealGasRow kZeroRow = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0};

IdealGasRow RowOfSlot(Integer slot) {
  if (slot < 0 || slot > 10) return kZeroRow;
  const GasData& g = kGasData[static_cast<std::size_t>(slot)];
  return {g.cp, g.S0, g.H0};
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
    const IdealGasRow row = RowOfSlot(gas.at(at));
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
  const IdealGasRow row = RowOfSlot(slot);
  IdealGasRow pure = kZeroRow;
  for (std::size_t j = 0; j < 10; ++j) pure.k[j] += 1.0 * row.k[j];
  pure.S0 += 1.0 * row.S0;
  pure.H0 += 1.0 * row.H0;
  Yield();
  return Evaluate(type, pure, T);
}

}  // namespace Globals
