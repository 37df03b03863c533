// The spinodal window's determinant check: 501 reduced spinodal
// determinants, one kelvin apart, as one press of "check" computes them.
//
// Run: ./build/bin/stability_bench   (see the README)
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Globals.h"
#include "procedures/stability/SpinodalResults.h"

namespace {

// Argument: 2 (CO2 + CH4) or 11 (all eleven gases); molar volume 100 cm3/mol.
void BM_SpinodalCheckTable(benchmark::State& state) {
  const std::vector<double> bySlot = state.range(0) == 2
                                         ? std::vector<double>{0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5, 0}
                                         : std::vector<double>{0.3, 0.2, 0.1, 0.05, 0.05, 0.05,
                                                               0.05, 0.05, 0.05, 0.05, 0.05};
  Globals::CriticalValues(bySlot);
  std::vector<double> x;
  for (double f : bySlot)
    if (f > 0) x.push_back(f);
  const auto n = static_cast<Globals::Integer>(x.size()) - 1;
  for (auto _ : state) benchmark::DoNotOptimize(stability::SpinodalCheckTable(n, x, 100.0));
}
BENCHMARK(BM_SpinodalCheckTable)->Arg(2)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
