/*
 * Computes a starting split of a bulk fluid into two phases, and separately remembers which
 * published fluid the last estimate belonged to. The calculation works from its arguments and
 * touches no recorded state, so the caller has to record the fluid itself.
 */
#include "procedures/homogenization/FirstApproachResults.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Globals.h"

namespace homogenization {

namespace {

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

struct Fluid {
  Globals::Integer number;
  std::vector<Globals::Integer> gas;
  std::vector<double> composition;
  bool operator==(const Fluid&) const = default;
};

Fluid PublishedFluid() {
  Fluid f{Globals::number, {}, {}};
  // The bound is inclusive because `number` is the last index: 1 means two components. Entries
  // beyond it stay out of the comparison.
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    f.gas.push_back(Globals::gas[static_cast<std::size_t>(i)]);
    f.composition.push_back(Globals::composition[static_cast<std::size_t>(i)]);
  }
  return f;
}

std::optional<Fluid>& Recorded() {
  static std::optional<Fluid> fluid;
  return fluid;
}

}  // namespace

FirstApproachValues ComputeFirstApproach(Globals::Integer n, const std::vector<double>& z, Mode mode, Given given,
                                         double value) {
  FirstApproachValues fa;
  const auto m = static_cast<Globals::Integer>(mode);
  if (given == Given::Temperature) {
    fa.T = value;
    fa.P = Globals::Raoult_Pressure(n, z, fa.T, m);
  } else {
    fa.T = kFirstTemperature;
    fa.P = value;
  }
  // T and P must both be settled before this call, whichever of them was given.
  fa.K = Globals::WilsonDistribution(n, fa.T, fa.P);

  const double beta = static_cast<double>(m);
  double Sx = 0, Sy = 0;
  for (Globals::Integer i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double d = (fa.K[k] - 1) * beta + 1;
    // With z = 0.5 and K = 4, the dew point gives d = 4, x = 0.125, y = 0.5; the bubble point
    // gives d = 1, x = 0.5, y = 2. K = 0 at the dew point makes d = 0, and z is used undivided.
    const double x = d > 0 ? z.at(k) / d : z.at(k);
    fa.x.push_back(x);
    fa.y.push_back(fa.K[k] * x);
    Sx += x;
    Sy += fa.y.back();
    Globals::Yield();
  }
  fa.normalised = Sx > 0 && Sy > 0;
  if (Sx > 0)
    for (double& x : fa.x) x /= Sx;
  if (Sy > 0)
    for (double& y : fa.y) y /= Sy;
  fa.finite = std::isfinite(fa.T) && std::isfinite(fa.P) && AllFinite(fa.K) && AllFinite(fa.x) && AllFinite(fa.y);
  return fa;
}

void RecordFirstApproachFluid() { Recorded() = PublishedFluid(); }

bool FirstApproachFitsPublishedFluid() { return Recorded() && *Recorded() == PublishedFluid(); }

}  // namespace homogenization
