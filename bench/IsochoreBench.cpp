// Benchmarks of the range tables of the isochore and isotherm windows: a
// table of 1000 temperatures with the quartz-host correction (up to 51
// fixed-point passes per row, each with a pressure and a quartz volume),
// the same without it, an isotherm over 1000 densities, and counting the
// largest range a window accepts.
//
// Run: ./build/bin/isochore_bench   (see the README)
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core.h"
#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/IsothermTable.h"
#include "procedures/isochores/RangeSteps.h"

namespace {

// Publishes a fluid by fractions per gas slot, as the fluid window does.
void Publish(const std::vector<double>& bySlot) {
  Globals::InitializeFluidState();
  Globals::Integer i = -1;
  for (std::size_t slot = 0; slot < bySlot.size(); ++slot) {
    if (bySlot[slot] > 0) {
      ++i;
      Globals::gas[static_cast<std::size_t>(i)] = static_cast<Globals::Integer>(slot);
      Globals::composition[static_cast<std::size_t>(i)] = bySlot[slot];
    }
  }
  Globals::number = i;
  Globals::CriticalValues(bySlot);
}

const std::vector<double> kCO2 = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<double> kEleven = {0.3,  0.2,  0.1,  0.05, 0.05, 0.05,
                                     0.05, 0.05, 0.05, 0.05, 0.05};

// 0 to 999 degrees Celsius by 1: 1000 rows, through the alpha-beta
// transition of quartz.
isochores::IsochoreInputs Thousand(bool corrected) {
  return {.Vm = 100, .TminK = 273.15, .TmaxK = 1272.15, .dT = 1, .corrected = corrected, .TstartK = 773.15};
}

void BM_CorrectedIsochore1000Rows(benchmark::State& state) {
  Publish(kCO2);
  const double a = Globals::aMixture(Globals::number, Globals::composition);
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  isochores::IsochoreInputs in = Thousand(true);
  in.Pstart = Globals::Pressure(a, b, in.TstartK, in.Vm);
  const double Q0 = *isochores::StartingQuartzVolume(in.TstartK, in.Pstart);
  const int rows = isochores::CountRange(in.TminK, in.TmaxK, in.dT).rows;
  for (auto _ : state) {
    auto table = isochores::ComputeIsochore(in, a, b, rows, Q0);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CorrectedIsochore1000Rows)->Unit(benchmark::kMillisecond);

void BM_PlainIsochore1000Rows(benchmark::State& state) {
  Publish(kEleven);
  const double a = Globals::aMixture(Globals::number, Globals::composition);
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  const isochores::IsochoreInputs in = Thousand(false);
  for (auto _ : state) {
    const int rows = isochores::CountRange(in.TminK, in.TmaxK, in.dT).rows;
    auto table = isochores::ComputeIsochore(in, a, b, rows, 0);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_PlainIsochore1000Rows)->Unit(benchmark::kMicrosecond);

void BM_IsothermOf1000Densities(benchmark::State& state) {
  Publish(kEleven);
  const double a = Globals::aMixture(Globals::number, Globals::composition);
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  const isochores::IsothermInputs in{.T = 400, .density = true, .lower = 0.001, .upper = 1.0, .step = 0.001};
  for (auto _ : state) {
    const int rows = isochores::CountRange(in.lower, in.upper, in.step).rows;
    auto table = isochores::ComputeIsotherm(in, a, b, rows);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_IsothermOf1000Densities)->Unit(benchmark::kMicrosecond);

void BM_CountTheLargestRange(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(isochores::CountRange(1, 100000, 1).rows);
}
BENCHMARK(BM_CountTheLargestRange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
