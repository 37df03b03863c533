#pragma once
// What the benchmarks share: the published fluids and the registration of an
// engine benchmark in two variants, as the bare engine runs it (tests, a
// build without windows) and with the program's yield hook installed, as it
// runs inside the program. The two are named
//   BM_Name/args   and   BM_Name/hooked/args
// and the run ends with the ratio of each pair (see Main.cpp).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core.h"

namespace bench {

// Publishes a fluid given by fractions per gas slot and returns the
// fractions by component index.
inline std::vector<double> Publish(const std::vector<double>& bySlot) {
  Globals::CriticalValues(bySlot);
  std::vector<double> x;
  for (double f : bySlot)
    if (f > 0) x.push_back(f);
  return x;
}

inline const std::vector<double> kBinary = {0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5, 0};  // CO2 + CH4
inline const std::vector<double> kEleven = {0.3,  0.2,  0.1,  0.05, 0.05, 0.05,
                                            0.05, 0.05, 0.05, 0.05, 0.05};  // all eleven gases

inline Globals::Integer Upper(const std::vector<double>& x) { return static_cast<Globals::Integer>(x.size()) - 1; }

// Adds the fastest repetition to the statistics of a benchmark.
benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b);

using Configure = void (*)(benchmark::internal::Benchmark*);
int RegisterHookedAndBare(const char* name, void (*body)(benchmark::State&), Configure configure);

}  // namespace bench

// ENGINE_BENCHMARK(BM_Name) or ENGINE_BENCHMARK(BM_Name, ->Arg(2)->Arg(11)):
// both variants, with the same arguments.
#define ENGINE_BENCHMARK(body, ...)                                                                   \
  [[maybe_unused]] const int body##_registered = ::bench::RegisterHookedAndBare(                      \
      #body, body, [](::benchmark::internal::Benchmark* b) { static_cast<void>(b __VA_ARGS__); })
