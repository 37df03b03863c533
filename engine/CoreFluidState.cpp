/*
 * Resets the shared calculation state to its starting values and lets a vector of any length be
 * assigned to a fixed-size distribution array.
 */
#include "engine/Core.h"

#include <algorithm>

namespace Globals {

DistributionArray& DistributionArray::operator=(const std::vector<double>& values) {
  const std::size_t kept = std::min(values.size(), size());
  std::copy_n(values.begin(), kept, begin());
  // Clears the tail so that a shorter list leaves no old values behind; a longer one is cut at
  // size().
  std::fill(begin() + static_cast<std::ptrdiff_t>(kept), end(), 0.0);
  return *this;
}

void InitializeFluidState() {
  IntegerFraction.fill(0);
  PrecisionFactor = 1000000000000;
  composition.fill(0);
  gas.fill(0);
  number = 0;

  molemass.fill(0);
  Ttrip.fill(0);
  Tcrit.fill(0);
  Pcrit.fill(0);
  Vcrit.fill(0);
  acrit.fill(0);
  Zcrit.fill(0);
  for (auto& row : a_waals) row.fill(0);
  b_waals.fill(0);

  Vm_mix.fill(0);
  for (auto& row : Vm_pure) row.fill(0);
  Fugacity.fill(0);
  xgas.fill(0);
  ygas.fill(0);
  K_liq_vap.fill(0);
  solve = 0;
  Homogenization_Temperature = 0;
  Homogenization_Pressure = 0;
  LiqVap_Tbulk = 0;
  LiqVap_Vbulk = 0;
  // Drops old contents and leaves four empty lists, so indexes 0 to 3 exist before anything is
  // appended.
  exports.assign(4, std::vector<double>());
  TempKelvin = 0;
  TempCelsius = 0;
  PresMPa = 0;
  MolarVol = 0;
  T_pseudocrit = 0;
  P_pseudocrit = 0;
  V_pseudocrit = 0;
  D_pseudocrit = 0;
  V_lower = 0;
  V_upper = 0;
  D_lower = 0;
  D_upper = 0;
}

}  // namespace Globals
