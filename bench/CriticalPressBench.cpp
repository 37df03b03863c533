// One press of the critical-point window's "calculate" (CriticalPointSearch
// from the brackets in its fields) on the presses that cost most: each must
// stay well within a tenth of a second, refusals included.
//
// Run: ./build/bin/engine_bench --benchmark_filter=CriticalPress
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Core.h"
#include "engine/Stability.h"

namespace {

// A bracket as the window's field holds it: seven significant digits.
double AsShown(double V) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", V);
  return std::strtod(text, nullptr);
}

struct Press {
  std::vector<double> bySlot;
  double up, low;  // cm3/mol; 0 for the window's default brackets (3b, 2b, as shown)
  double upAboveB = 0, lowAboveB = 0;  // or V/b - 1 of each, when above 0
};

// H2S 0.99999 with 1e-6 of each of the ten other gases.
const std::vector<double> kH2SWithTraces = {1e-6, 1e-6, 1e-6, 0.99999, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6};
// The eleven gases in equal parts (3b = 112.56 cm3/mol).
const std::vector<double> kEqualParts(11, 1.0 / 11.0);
// CO2 0.92 / N2 0.02 / H2S 0.015 / CH4 0.04 / C2H6 0.005, whose critical
// point (126.7999 cm3/mol, 298.8182 K) lies between its default brackets.
const std::vector<double> kCarbonDioxideRich = {0, 0.92, 0.02, 0.015, 0, 0, 0, 0, 0, 0.04, 0.005};

// Argument: 0 H2S with traces, brackets next to b; 1 and 2 the eleven gases
// with brackets 1e-8 / 1e-9 and 1e-11 / 1e-12 of b above b; 3 the eleven
// gases between 112.56 and 40 cm3/mol, 4 between their default brackets;
// 5 the CO2-rich fluid between its default brackets.
const Press kPresses[] = {
    {kH2SWithTraces, 43.425412873009613, 43.425287300085841},
    {kEqualParts, 0, 0, 1e-8, 1e-9},
    {kEqualParts, 0, 0, 1e-11, 1e-12},
    {kEqualParts, 112.56, 40.0},
    {kEqualParts, 0, 0},
    {kCarbonDioxideRich, 0, 0},
};

void BM_CriticalPress(benchmark::State& state) {
  const Press& press = kPresses[state.range(0)];
  const std::vector<double> x = bench::Publish(press.bySlot);
  const Globals::Integer n = bench::Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  const Globals::PseudoCriticalPoint p = *Globals::PseudoCritical(n, x);
  const double b = Globals::bMixture(n, x);
  double up = press.up, low = press.low;
  if (press.upAboveB > 0) {
    up = b * (1 + press.upAboveB);
    low = b * (1 + press.lowAboveB);
  } else if (up == 0) {
    up = AsShown(p.V_lower);
    low = AsShown(p.V_upper);
  }
  Globals::CriticalSearchResult r;
  for (auto _ : state) {
    r = Globals::CriticalPointSearch(n, x, Tmax, up, low);
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(r.passes.size());
  state.counters["found"] = r.found ? 1 : 0;
  state.counters["V"] = r.V;
}
ENGINE_BENCHMARK(BM_CriticalPress, ->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.05));

}  // namespace
