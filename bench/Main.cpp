// The benchmark program: a QCoreApplication (the window layer's yield needs
// one to process events), the hooked variants, and at the end of the run the
// ratios that tell what the program pays on top of the bare engine:
//   hooked / bare        for every engine benchmark (BM_Name/hooked/args)
//   ours / closed form   for the molar volumes (BM_Molar_Volume against
//                        BM_ClosedFormCubic with the same arguments)
// Times are CPU times. With --benchmark_repetitions the fastest repetitions
// are compared (other processes only ever add time; the minimum is the
// steadiest figure on a busy machine), e.g.
//   ./build/bin/engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Run: ./build/bin/engine_bench   (see the README)
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/Yield.h"
#include "framework/Yield.h"

namespace bench {

benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

int RegisterHookedAndBare(const char* name, void (*body)(benchmark::State&), Configure configure) {
  configure(WithMinimum(benchmark::RegisterBenchmark(name, body)));
  configure(WithMinimum(
      benchmark::RegisterBenchmark((std::string(name) + "/hooked").c_str(), [body](benchmark::State& state) {
        Globals::SetYieldHook(&fw::Yield);
        body(state);
        Globals::SetYieldHook(nullptr);
      })));
  return 0;
}

namespace {

// The console output, then the ratios of the pairs named above.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
      if (run.run_type == Run::RT_Aggregate) sawMinimum_ = true;
      (run.run_type == Run::RT_Aggregate ? minima_ : singles_)[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::map<std::string, double>& times = sawMinimum_ ? minima_ : singles_;
    std::printf("\n%-52s %8s\n", "ratio", "");
    for (const auto& [name, time] : times) {
      const std::string::size_type hooked = name.find("/hooked");
      if (hooked != std::string::npos) {
        Print(name.substr(0, hooked) + name.substr(hooked + 7), name, times, "hooked/bare");
      }
      const std::string ours = "BM_Molar_Volume/";
      if (name.rfind(ours, 0) == 0 && hooked == std::string::npos) {
        Print("BM_ClosedFormCubic/" + name.substr(ours.size()), name, times, "ours/closed form");
      }
    }
  }

 private:
  static void Print(const std::string& base, const std::string& name, const std::map<std::string, double>& times,
                    const char* what) {
    const auto found = times.find(base);
    if (found == times.end() || !(found->second > 0)) return;
    std::printf("%-52s %8.2f  %s\n", name.c_str(), times.at(name) / found->second, what);
  }

  std::map<std::string, double> singles_, minima_;
  bool sawMinimum_ = false;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
