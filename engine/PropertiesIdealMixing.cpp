// The ideal mixture of pure van der Waals gases: each component alone at the
// mixture's T and P, weighted by its fraction.
#include <array>
#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"

namespace Globals {

double Ideal_Mixing(Integer type, Integer n, const std::vector<double>& x, double T, double P) {
  const double R = GasConstant;
  double sumV = 0.0, sumS = 0.0, sumA = 0.0, sumU = 0.0, sumH = 0.0, sumG = 0.0;
  for (Integer i = 0; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const double a = a_waals.at(at).at(at);
    const double b = b_waals.at(at);
    const RootTable roots = Molar_Volume(a, b, T, P);
    std::array<double, 3> v{};
    for (std::size_t c = 0; c < 3; ++c) {
      v[c] = roots[1][c] == 0.0 ? roots[0][c] : 0.0;
      Vm_pure.at(at)[c] = v[c];
    }
    // Of three real roots the largest, vapour-like one.
    const double V = High_order(v[0], v[1], v[2]);
    const double xi = x.at(at);
    sumV += xi * V;

    // The pure gas's ideal-gas values, looked up by its slot directly so that
    // `gas` is never changed while the yield may run other code.
    const Integer slot = gas.at(at);
    const double S0 = IdealGasOfSlot(1, slot, T);
    const double H0 = IdealGasOfSlot(2, slot, T);
    const double U0 = H0 - R * T;
    const double A0 = U0 - T * S0;

    // Ideal-gas parts referred to the standard pressure 0.1 MPa.
    const double L1 = std::log((V - b) / V);
    const double L2 = std::log(0.1 * V / (R * T));
    switch (type) {
      case 1: sumS += xi * (R * L1 + R * L2 + S0); break;
      case 2: sumA += xi * (-a / V - R * T * L1 - R * T * L2 + A0); break;
      case 3: sumU += xi * (-a / V + U0); break;
      case 4: sumH += xi * (R * T * V / (V - b) - 2.0 * a / V + U0); break;
      case 5:
        sumG += xi * (-a / V - R * T * L1 + R * T * V / (V - b) - a / V - R * T * L2 + A0);
        break;
      default: break;
    }
    Yield();
  }
  switch (type) {
    case 0: return sumV;
    case 1: return sumS;
    case 2: return sumA;
    case 3: return sumU;
    case 4: return sumH;
    case 5: return sumG;
    default: return 0.0;
  }
}

}  // namespace Globals
