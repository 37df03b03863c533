/*
 * Looks up gas names and loads the constants of the gases present into the shared component
 * arrays. Gases with a positive fraction are packed from index 0 in table order, with their van
 * der Waals a and b derived from the critical point. The off-diagonal a values follow in a second
 * pass because they need the finished diagonal.
 */
#include <cmath>

#include "engine/Core.h"
#include "engine/GasData.h"
#include "engine/Yield.h"

namespace Globals {
std::string GasName(Integer slot) {
  if (slot < 0 || slot > 10) return std::string();
  return kGasData[static_cast<std::size_t>(slot)].name;
}

void CriticalValues(const std::vector<double>& x) {
  Integer i = -1;
  for (std::size_t j = 0; j <= 10; ++j) {
    const double fraction = j < x.size() ? x[j] : 0.0;
    if (fraction > 0) {  // NaN fails
      // Packs without gaps: fractions 0, 0.5, 0, 0.5 put table row 1 at index 0 and row 3 at index
      // 1. Entries past the last index keep their earlier values.
      ++i;
      const GasData& row = kGasData[j];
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
