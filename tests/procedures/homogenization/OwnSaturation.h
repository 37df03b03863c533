#pragma once
// The bubble/dew-point tests' own bubble or dew point, apart from the
// engine: the long double solve of CoexistingPhases.h, finished in 113 bits
// by QuadTwoPhases.h (within a few kelvin of the top of a branch a long
// double Newton keeps too few digits to judge a seventh one), and the
// densities of its phases.
#include <cstddef>
#include <vector>

#include "engine/GasData.h"
#include "tests/support/CoexistingPhases.h"
#include "tests/support/QuadTwoPhases.h"

namespace homogenization_test {

namespace qt = quad_two_phases;

// The density of a phase of fractions w (in the order of g) on its molar
// volume V, g/cm3: sum w_i M_i / V, the molar masses from the gas table.
inline double Density(const std::vector<vdw_closed_form::Gas>& g, const std::vector<double>& w, double V) {
  qt::Quad M = 0;
  for (std::size_t i = 0; i < g.size(); ++i)
    M += qt::Quad(w[i]) * qt::Quad(Globals::kGasData[static_cast<std::size_t>(g[i].slot)].molarMass);
  return static_cast<double>(M / qt::Quad(V));
}

// The bubble (dew = false) or dew point of the gases g at the given
// temperature (K) or pressure (MPa, pressureGiven): Saturation solved where
// the sought quantity is `start` (MPa or K) and the given one `from` (0: the
// given value itself), then Newton in 113 bits from it, the given value
// stepped from `from` to `given` in 40 steps (one without `from`). A few
// kelvin below the top of a branch, substitution from Wilson's coefficients
// at the given value falls onto the bulk's own state: a start lower on the
// branch, continued, does not. Not settled where any step fails.
inline qt::Root OwnSaturation(const std::vector<vdw_closed_form::Gas>& g, bool dew, bool pressureGiven, double given,
                              double start, double from = 0) {
  const double first = from > 0 ? from : given;
  const vdw_closed_form::TwoPhaseRoot s = coexisting_phases::Saturation(
      g, pressureGiven ? start : first, pressureGiven ? first : start, !dew, !pressureGiven);
  if (!s.settled || s.OneState()) return {};
  qt::Root own{true, s.T, s.P, s.VX, s.VY, dew ? s.x : s.y};
  const int steps = from > 0 ? 40 : 1;
  for (int k = 1; k <= steps && own.settled; ++k) {
    const double value = k == steps ? given : first + (given - first) * k / steps;
    own = qt::Solve(g, dew, !pressureGiven, pressureGiven ? own.T : value, pressureGiven ? value : own.P, own.w,
                    own.VX, own.VY);
  }
  return own;
}

}  // namespace homogenization_test
