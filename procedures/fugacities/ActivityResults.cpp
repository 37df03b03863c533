/*
 * Computes activities of the gases in a mixture in two stages. ChooseStableRoot takes the engine's
 * published fluid and a molar volume and records each gas's constants, fugacity and pure-gas
 * volume, also filling the engine's Fugacity and Vm_pure. ComputeActivities then works from that
 * record alone, so it can be repeated for another standard state without choosing the root again.
 * PickPureGasRoots serves both stages, and validity flags travel beside the numbers.
 */
#include "procedures/fugacities/ActivityResults.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "procedures/common/CheckedFugacity.h"

namespace activities {

PureGasVolumes PickPureGasRoots(double a, double b, double T, double P, int N) {
  const Globals::RootTable roots = Globals::Molar_Volume(a, b, T, P);
  double r[3] = {0, 0, 0};
  int realCount = 0;
  for (int c = 0; c <= 2; ++c) {
    if (!std::isfinite(roots[0][c]) || !std::isfinite(roots[1][c])) return {};
    // Row 0 holds real parts and row 1 imaginary parts; only an imaginary part of exactly 0 marks
    // a real root.
    if (roots[1][c] == 0) {
      r[c] = roots[0][c];
      ++realCount;
    }
  }
  // Relies on a lone real root standing in column 0; the other entries of r stay 0.
  if (realCount == 1) return {r[0], 0};
  if (realCount != 3) return {};
  const double high = Globals::High_order(r[0], r[1], r[2]);
  const double low = Globals::Low_order(r[0], r[1], r[2]);
  switch (N) {
    case 0: return {high, low};
    case 1: return {low, high};
    default: return {high > 0 ? high : low, high};
  }
}

ChosenRoot ChooseStableRoot(double vm, int N, double T, double P) {
  using namespace Globals;
  // The highest gas index, not the count: with 1 the loops below run over two gases.
  const Integer last = number;
  const double b = bMixture(last, composition);
  const proc::CheckedFugacityCoefficients phi = proc::CheckedFugacityCoefficientsOf(
      last, b, dadn_Mixture(last, composition), dbdn_Mixture(last), T, P, vm);

  ChosenRoot out{.button = N, .T = T, .P = P, .gases = {}};
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    ChosenRoot::Gas g;
    g.name = QString::fromStdString(GasName(gas[i]));
    g.fraction = composition[i];
    g.a = a_waals[i][i];
    g.b = b_waals[i];
    g.fugacity = phi.phi.at(i) * composition[i] * P;
    g.fugacityValid = phi.valid.at(i) && std::isfinite(g.fugacity);
    // Stored even when the value is invalid; only the flag in the returned record tells them
    // apart.
    Fugacity[i] = g.fugacity;
    out.gases.push_back(g);
    Yield();
  }

  // The whole table is zeroed first, so rows beyond the present mixture keep nothing from an
  // earlier, larger one.
  for (auto& row : Vm_pure) {
    for (double& v : row) {
      v = 0;
      Yield();
    }
    Yield();
  }
  for (Integer k = 0; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    ChosenRoot::Gas& g = out.gases[i];
    const PureGasVolumes pure = PickPureGasRoots(g.a, g.b, T, P, N);
    Vm_pure[i][0] = pure.first;
    Vm_pure[i][1] = pure.second;
    g.pureVolume = pure.first;
    Yield();
  }
  return out;
}

ActivityResults ComputeActivities(const ChosenRoot& root, StandardState state, double reference) {
  ActivityResults out;
  const double T = root.T;
  const double Pref = state == StandardState::RealAtP ? root.P : reference;
  for (const ChosenRoot::Gas& g : root.gases) {
    ActivityLine line;
    line.gas = g.name;
    double phi0 = 1;
    bool phi0Valid = true;
    switch (state) {
      case StandardState::IdealAtReference:
        line.volume = Globals::GasConstant * T / Pref;
        break;
      case StandardState::RealAtP:
        line.volume = g.pureVolume;
        break;
      case StandardState::RealAtReference:
        // The pure gas at its own pressure: its root at T and P_ref, not the
        // one at the mixture's pressure.
        line.volume = PickPureGasRoots(g.a, g.b, T, Pref, root.button).first;
        break;
    }
    if (state != StandardState::IdealAtReference) {
      const proc::CheckedCoefficient c = proc::PureGasFugacityCoefficient(g.a, g.b, T, Pref, line.volume);
      phi0 = c.phi;
      phi0Valid = c.valid;
    }
    line.volumeShown = std::isfinite(line.volume) && line.volume > 0;
    // With fugacity 4.5, phi0 0.9 and Pref 10 the activity is 4.5 / 9 = 0.5; at fraction 0.5 the
    // coefficient is then 1.
    line.activity = g.fugacity / (phi0 * Pref);
    line.activityShown = g.fugacityValid && phi0Valid && std::isfinite(line.activity);
    line.coefficient = g.fraction > 0 ? line.activity / g.fraction : 0;
    line.coefficientShown = line.activityShown && g.fraction > 0 && std::isfinite(line.coefficient);

    // An invalid phi0 counts as a cut-off only if the volume is usable; otherwise the missing
    // volume is the cause and sets otherOutOfRange below.
    if (!g.fugacityValid || (line.volumeShown && !phi0Valid)) out.coefficientCutOff = true;
    if (!line.volumeShown || (g.fugacityValid && phi0Valid && !line.activityShown) ||
        (line.activityShown && g.fraction > 0 && !line.coefficientShown))
      out.otherOutOfRange = true;
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace activities
