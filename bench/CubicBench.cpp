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
#include "bench/ClosedFormCubic.h"
#include "engine/Core.h"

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

Globals::RootTable BareVolumes(double a, double b, double T, double P) {
  return bench::ClosedFormCubic((-8.314472 * T - P * b) / P, a / P, (-a * b) / P);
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
[[maybe_unused]] const auto* const closedFormRegistered =
    bench::WithMinimum(benchmark::RegisterBenchmark("BM_ClosedFormCubic", BM_ClosedFormCubic))->Arg(0)->Arg(1);

}  // namespace
