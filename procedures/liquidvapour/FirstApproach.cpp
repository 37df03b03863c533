/*
 * Makes a starting split from the published fluid: a mean pressure gives Wilson coefficients,
 * these split the bulk, and each phase is then normalised. Separately it keeps a stamp of the
 * fluid an estimate was stored for. Estimating does not set that stamp; whoever stores the
 * estimate has to, or the later check against the published fluid fails.
 */
#include "procedures/liquidvapour/FirstApproach.h"

#include <cmath>

#include "engine/Globals.h"

namespace liquidvapour {

CompositionStamp PublishedComposition() {
  CompositionStamp s;
  s.number = Globals::number;
  // `number` is the last index, not the count: with 2, slots 0, 1 and 2 are copied.
  for (Globals::Integer i = 0; i <= Globals::number; ++i) {
    const auto at = static_cast<std::size_t>(i);
    s.gas.push_back(Globals::gas[at]);
    s.composition.push_back(Globals::composition[at]);
  }
  return s;
}

std::optional<CompositionStamp>& FirstApproachRecord() {
  static std::optional<CompositionStamp> record;
  return record;
}

bool FirstApproachFitsPublishedFluid() {
  const auto& record = FirstApproachRecord();
  // Mole fractions are compared exactly, so even a last-bit change makes the record stale.
  return record.has_value() && *record == PublishedComposition();
}

Split SplitBulk(const std::vector<double>& z, const std::vector<double>& K, double beta) {
  Split s;
  s.x.resize(z.size());
  s.y.resize(z.size());
  for (std::size_t i = 0; i < z.size(); ++i) {
    // With z = 0.4, K = 3 and beta = 0.5, d is 2, so x = 0.2 and y = 0.6. The checked at() throws
    // if K is shorter than z, which also covers the plain K[i] below.
    const double d = (K.at(i) - 1.0) * beta + 1.0;
    s.x[i] = d <= 0 ? z[i] : z[i] / d;
    s.y[i] = K[i] * s.x[i];
    s.sumX += s.x[i];
    s.sumY += s.y[i];
  }
  return s;
}

FirstApproachEstimate EstimateFirstApproach(double T) {
  FirstApproachEstimate e;
  const Globals::Integer n = Globals::number;
  std::vector<double> z(static_cast<std::size_t>(n) + 1);
  for (std::size_t i = 0; i < z.size(); ++i) z[i] = Globals::composition[i];

  const double bubble = Globals::Raoult_Pressure(n, z, T, 0);
  const double dew = Globals::Raoult_Pressure(n, z, T, 1);
  e.pressure = (bubble + dew) / 2.0;
  // This and the later early returns leave `valid` false but keep what was computed so far, so
  // `valid` must be tested before any other field is used.
  if (!std::isfinite(e.pressure) || !(e.pressure > 0)) return e;

  e.K = Globals::WilsonDistribution(n, T, e.pressure);
  for (double k : e.K)
    if (!std::isfinite(k)) return e;

  const Split s = SplitBulk(z, e.K, kFirstApproachFraction);
  // Coefficients that underflow to 0 leave the vapour without a sum: a
  // division would give 0/0.
  if (!(s.sumX > 0) || !(s.sumY > 0) || !std::isfinite(s.sumX) || !std::isfinite(s.sumY)) return e;
  e.x = s.x;
  e.y = s.y;
  if (s.sumX != 1.0)
    for (double& v : e.x) v /= s.sumX;
  if (s.sumY != 1.0)
    for (double& v : e.y) v /= s.sumY;
  e.valid = true;
  return e;
}

}  // namespace liquidvapour
