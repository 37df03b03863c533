// The spinodal window's determinant check: 501 reduced spinodal
// determinants, one kelvin apart, as one press of "check" computes them;
// and its "calculate" where it shows no spinodal.
//
// Run: ./build/bin/stability_bench   (see the README)
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core.h"
#include "engine/StabilitySpinodalResults.h"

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
  for (auto _ : state) benchmark::DoNotOptimize(Globals::SpinodalCheckTable(n, x, 100.0));
}
BENCHMARK(BM_SpinodalCheckTable)->Arg(2)->Arg(11)->Unit(benchmark::kMillisecond);

// "calculate" where the window shows no spinodal: O2 0.0014354891916751849
// / Ar at V/b - 1 = 1.4e-9, whose spinodal lies at 3.1e-4 K, below the 2 K
// the window shows, and which double's rounding hides (argument 0); the
// same fluid at V/b - 1 = 1e-14, where binary128's rounding hides it as
// well (argument 1).
void BM_SpinodalWindowShowsNone(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  bySlot[6] = 0.0014354891916751849;
  bySlot[8] = 0.99856451080832487;
  Globals::CriticalValues(bySlot);
  const std::vector<double> x = {bySlot[6], bySlot[8]};
  const double b = Globals::bMixture(1, x);
  const double V = state.range(0) == 0 ? 32.012955195197065 : b * (1 + 1e-14);
  Globals::SpinodalResult r;
  for (auto _ : state) {
    r = Globals::SpinodalAt(1, x, V);
    benchmark::DoNotOptimize(r);
  }
  state.counters["found"] = r.found;
}
BENCHMARK(BM_SpinodalWindowShowsNone)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
