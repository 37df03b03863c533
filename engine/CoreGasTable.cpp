#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

struct GasRow {
  const char* name;
  double molarMass;    // g/mol
  double tripleT;      // K
  double criticalT;    // K
  double criticalP;    // MPa
  double criticalV;    // cm3/mol
  double acentric;
};

// One row per GasSlot.
constexpr std::array<GasRow, 11> kGasTable{{
    {"H2O", 18.01528, 273.16, 647.096, 22.064, 56, 0.344},
    {"CO2", 44.0098, 216.592, 304.128, 7.3773, 94.118905, 0.225},
    {"N2", 28.01348, 63.148, 126.193, 3.3978, 89.46944618, 0.04},
    {"H2S", 34.08188, 187.6, 373.539, 8.94, 97.6998, 0.1},
    {"NH3", 17.03056, 195.4, 405.6, 11.28, 72.5, 0.25},
    {"H2", 2.01588, 13.8, 32.98, 1.293, 65.029, -0.22},
    {"O2", 31.9988, 54.361, 154.581, 5.043, 73.36757153, 0.021},
    {"CO", 28.0104, 68.127, 132.85, 3.4935, 92.16589862, 0.049},
    {"Ar", 39.9484, 83.3, 150.87, 4.898, 74.29496, 0},
    {"CH4", 16.04276, 90.6941, 190.564, 4.5922, 98.628, 0.008},
    {"C2H6", 30.06964, 90.352, 305.33, 4.8718, 145.5604076, 0.098},
}};

}  // namespace

std::string GasName(Integer slot) {
  if (slot < 0 || slot > 10) return std::string();
  return kGasTable[static_cast<std::size_t>(slot)].name;
}

void CriticalValues(const std::vector<double>& x) {
  Integer i = -1;
  for (std::size_t j = 0; j <= 10; ++j) {
    const double fraction = j < x.size() ? x[j] : 0.0;
    if (fraction > 0) {  // NaN fails
      ++i;
      const GasRow& row = kGasTable[j];
      const auto k = static_cast<std::size_t>(i);
      molemass.at(k) = row.molarMass;
      acrit.at(k) = row.acentric;
      Zcrit.at(k) = 0.2905 - 0.085 * row.acentric;
      Pcrit.at(k) = row.criticalP;
      Tcrit.at(k) = row.criticalT;
      Vcrit.at(k) = row.criticalV;
      Ttrip.at(k) = row.tripleT;
      // 27 R^2 / 64 and R / 8 with R = GasConstant, folded at compile time.
      a_waals.at(k).at(k) = (((27.0 * GasConstant * GasConstant / 64.0) * row.criticalT) * row.criticalT) / row.criticalP;
      b_waals.at(k) = ((GasConstant / 8.0) * row.criticalT) / row.criticalP;
    }
    Yield();
  }
  // Cross terms: the geometric mean of the two pure-gas values, no
  // interaction parameter.
  for (Integer k = 0; k <= i; ++k) {
    for (Integer l = 0; l <= i; ++l) {
      if (k != l) {
        const auto kk = static_cast<std::size_t>(k);
        const auto ll = static_cast<std::size_t>(l);
        a_waals.at(kk).at(ll) = std::sqrt(a_waals.at(ll).at(ll) * a_waals.at(kk).at(kk));
      }
      Yield();
    }
    Yield();
  }
}

}  // namespace Globals
