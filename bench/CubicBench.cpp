// The molar volumes beside the bare closed form of the same cubic. Both get
// the same states and build the cubic's coefficients the same way; the bare
// one solves it by the textbook formulas (Cardano with cube roots for one
// real root, the arc cosine for three) and checks nothing, so the ratio of
// the two is what the guarantees of Molar_Volume cost: finite results, the
// roots checked against the cubic, polished or found again when off.
// Argument 0: one state (all eleven gases at 300 K and 5 MPa);
// argument 1: a sweep over states with one and with three real roots.
#include <array>
#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

struct State {
  double a, b, T, P;
};

std::vector<State> States(benchmark::State& state) {
  std::vector<State> states;
  auto add = [&](const std::vector<double>& bySlot, const std::vector<double>& Ts, const std::vector<double>& Ps) {
    const std::vector<double> x = bench::Publish(bySlot);
    const double a = Globals::aMixture(bench::Upper(x), x);
    const double b = Globals::bMixture(bench::Upper(x), x);
    for (double T : Ts)
      for (double P : Ps) states.push_back({a, b, T, P});
  };
  if (state.range(0) == 0) {
    add(bench::kEleven, {300}, {5});
  } else {
    const std::vector<double> Ts = {250, 300, 400, 700};
    const std::vector<double> Ps = {0.01, 0.1, 1, 5, 20, 100, 500};
    add(bench::kEleven, Ts, Ps);
    add({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Ts, Ps);  // H2O
    add({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Ts, Ps);  // CO2
  }
  return states;
}

// The roots of x^3 + a1 x^2 + a2 x + a3 by the textbook closed form, laid
// out as a RootTable, without any check.
Globals::RootTable ClosedFormCubic(double a1, double a2, double a3) {
  constexpr double kTwoThirdsPi = 2.0943951023931957;
  const double shift = a1 / 3;
  const double p = a2 - a1 * shift;
  const double q = (2 * a1 * a1 * a1 - 9 * a1 * a2 + 27 * a3) / 27;
  const double discriminant = q * q / 4 + p * p * p / 27;
  Globals::RootTable t{};
  if (discriminant > 0) {
    const double r = std::sqrt(discriminant);
    const double u = std::cbrt(-q / 2 + r);
    const double v = std::cbrt(-q / 2 - r);
    t[0][0] = u + v - shift;
    t[0][1] = t[0][2] = -(u + v) / 2 - shift;
    t[1][1] = -(u - v) * std::sqrt(3.0) / 2;
    t[1][2] = -t[1][1];
  } else {
    const double m = 2 * std::sqrt(-p / 3);
    const double c = 3 * q / (p * m);
    const double angle = std::acos(c < -1 ? -1 : c > 1 ? 1 : c) / 3;
    t[0][0] = m * std::cos(angle - 2 * kTwoThirdsPi) - shift;
    t[0][1] = m * std::cos(angle - kTwoThirdsPi) - shift;
    t[0][2] = m * std::cos(angle) - shift;
  }
  return t;
}

Globals::RootTable BareVolumes(double a, double b, double T, double P) {
  return ClosedFormCubic((-8.314472 * T - P * b) / P, a / P, (-a * b) / P);
}

template <Globals::RootTable (*Solve)(double, double, double, double)>
void Volumes(benchmark::State& state) {
  const std::vector<State> states = States(state);
  std::size_t i = 0;
  for (auto _ : state) {
    const State& s = states[i];
    benchmark::DoNotOptimize(Solve(s.a, s.b, s.T, s.P));
    if (++i == states.size()) i = 0;
  }
}

void BM_Molar_Volume(benchmark::State& state) { Volumes<Globals::Molar_Volume>(state); }
ENGINE_BENCHMARK(BM_Molar_Volume, ->Arg(0)->Arg(1));

void BM_ClosedFormCubic(benchmark::State& state) { Volumes<BareVolumes>(state); }
BENCHMARK(BM_ClosedFormCubic)->Arg(0)->Arg(1);

}  // namespace
