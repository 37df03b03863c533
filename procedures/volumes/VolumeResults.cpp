#include "procedures/volumes/VolumeResults.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "procedures/common/Mixture.h"

namespace volumes {

namespace {

// How far a root V of P = RT/(V - b) - a/V^2 lies from the ideal-gas volume
// RT/P. At a low pressure every vapour-like root is about RT/P, and their
// differences (the excess molar volume) drown in the rounding of numbers of
// that size: at 1e-20 MPa and 300 K, 2.5e23 cm3/mol. A root satisfies
// V - b = RT/(P + a/V^2), so V - RT/P = b - (RT/P) u with
// u = (a/V^2)/(P + a/V^2), which for a vapour-like root (u small) holds all
// its digits; for a liquid-like one (u near 1) V - RT/P itself does.
double IdealGasDeparture(double V, double a, double b, double T, double P) {
  const double ideal = Globals::GasConstant * T / P;
  const double q = a / (V * V);
  const double u = q / (P + q);
  if (std::isfinite(u) && std::fabs(u) < 0.5) return b - ideal * u;
  return V - ideal;
}

}  // namespace

MolarVolumeResults ComputeMolarVolumeResults(double vm, int N, double T, double P) {
  using namespace Globals;
  MolarVolumeResults out;

  for (auto& row : Vm_pure) {
    row = {};
    Yield();
  }

  // Pure-gas roots, each gas with its own a and b.
  const Integer last = number;
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const RootTable roots = Molar_Volume(a_waals[i][i], b_waals[i], T, P);
    double r[3] = {0, 0, 0};
    int realCount = 0;
    bool finite = true;
    for (int c = 0; c <= 2; ++c) {
      if (!std::isfinite(roots[0][c]) || !std::isfinite(roots[1][c])) finite = false;
      if (roots[1][c] == 0) {
        r[c] = roots[0][c];
        ++realCount;
      }
    }
    if (!finite) realCount = 0;  // no solution: the row stays 0
    if (realCount == 1) {
      Vm_pure[i][0] = r[0];
      Vm_pure[i][1] = 0;
    } else if (realCount == 3) {
      out.multipleRoots = true;
      const double high = High_order(r[0], r[1], r[2]);
      const double low = Low_order(r[0], r[1], r[2]);
      Vm_pure[i][0] = N == 0 ? high : low;
      Vm_pure[i][1] = N == 0 ? low : high;
    }
    Yield();
  }

  // Ideal mixture: the largest root of a three-root gas for the first and
  // third buttons, the smallest for the second.
  double departures = 0;
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    double summed = Vm_pure[i][0];
    if (N == 2 && Vm_pure[i][1] > 0) summed = Vm_pure[i][1];
    out.ideal += composition[i] * summed;
    departures += composition[i] * IdealGasDeparture(summed, a_waals[i][i], b_waals[i], T, P);
    Yield();
  }

  if (out.multipleRoots) {
    out.idealsWarning = kMultipleRootsWarning;
    for (Integer k = 0; k <= last; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (Vm_pure[i][1] > 0) out.idealsWarning += QStringLiteral(" ") + QString::fromStdString(GasName(gas[i]));
      Yield();
    }
  }
  // vm - ideal, with the fractions' sum of 1 taken as exact: the
  // departures from RT/P, not the volumes, are subtracted.
  const proc::MixtureConstants mixture = proc::PublishedMixture();
  out.excess = IdealGasDeparture(vm, mixture.a, mixture.b, T, P) - departures;

  const std::vector<double> dv = dVdn(static_cast<int>(last), composition, T, P, vm, N);
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.lines.push_back({QString::fromStdString(GasName(gas[i])), Vm_pure[i][0], Vm_pure[i][1],
                         i < dv.size() ? dv[i] : std::nan("")});
    Yield();
  }
  return out;
}

}  // namespace volumes
