#include "engine/StabilitySpinodalResults.h"

#include <cmath>
#include <cstddef>

#include "engine/Secant.h"
#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {

SpinodalResult SpinodalAt(Integer n, const std::vector<double>& x, double V) {
  const double Tmax = SpinodalBracketTop(n);
  // SpinDetSolution's search, told that a spinodal at or below 2 K is none
  // to show: where double cannot place the root, it asks the next
  // precision first whether the root lies below 2 K.
  const SpinodalSearchResult s =
      SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V, {0.0, kLowestSpinodalTemperature});
  SpinodalResult r;
  if (!(s.outcome == SecantOutcome::Converged && s.T > kLowestSpinodalTemperature)) return r;
  r.found = true;
  r.T = s.T;
  const SpinodalPressureResult p = SpinodalPressure(n, x, r.T, V);
  r.pressureTold = p.told;
  r.P = p.P;
  r.iterations = s.iterations;
  return r;
}

double CheckStartTemperature(Integer n) {
  double m = 1000.0;
  for (Integer i = 0; i <= n; ++i) {
    const double Tt = Ttrip[static_cast<std::size_t>(i)];
    if (m >= Tt) m = Tt;
    Yield();
  }
  return std::round(m);
}

std::vector<DeterminantRow> SpinodalCheckTable(Integer n, const std::vector<double>& x, double V) {
  std::vector<DeterminantRow> rows;
  rows.reserve(kCheckRows);
  double T = CheckStartTemperature(n);
  for (int i = 0; i < kCheckRows; ++i) {
    T += 1.0;
    // The table keeps the determinant routine's cut: a value of at most
    // 1e-12 (before the reduction) reads 0.
    rows.push_back({T, SpinodalDeterminant(n, x, T, V)});
    Yield();
  }
  return rows;
}

}  // namespace Globals
