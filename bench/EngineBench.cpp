// Benchmarks of the engine's hot routines: the fugacity coefficients that
// every phase-equilibrium step needs (the volume cubic is in CubicBench.cpp),
// and
// the stability routines that the spinodal and critical-point windows call
// hundreds of times per handler.
//
// Each runs bare and with the program's yield hook (BenchSupport.h).
#include <vector>

#include "bench/BenchSupport.h"

namespace {

using bench::kBinary;
using bench::kEleven;
using bench::Publish;
using bench::Upper;
using Globals::DoubleMatrix;

void BM_Fugacity_Coefficients(benchmark::State& state) {
  const std::vector<double> x = Publish(kEleven);
  const Globals::Integer n = Upper(x);
  const double a = Globals::aMixture(n, x);
  const double b = Globals::bMixture(n, x);
  const double T = 400.0, P = 20.0;
  const Globals::RootTable roots = Globals::Molar_Volume(a, b, T, P);
  const double V = Globals::High_order(roots[0][0], roots[1][1] == 0 ? roots[0][1] : 0,
                                       roots[1][2] == 0 ? roots[0][2] : 0);
  const std::vector<double> dadn = Globals::dadn_Mixture(n, x);
  const std::vector<double> dbdn = Globals::dbdn_Mixture(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Globals::Fugacity_Coefficients(n, b, dadn, dbdn, T, P, V));
  }
}
ENGINE_BENCHMARK(BM_Fugacity_Coefficients);

// The determinant overwrites its argument: every pass copies a fresh
// 12 x 12 matrix (the copy is part of the measured time, as it is for every
// caller, which builds a new matrix for each determinant).
void BM_Det_LU_Decomposition_12x12(benchmark::State& state) {
  DoubleMatrix source(12, 12);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      source(i, j) = (i == j ? 20.0 : 0.0) + static_cast<double>((7 * i + 3 * j) % 11) - 5.0;
  for (auto _ : state) {
    DoubleMatrix m = source;
    benchmark::DoNotOptimize(Globals::Det_LU_Decomposition(m));
  }
}
ENGINE_BENCHMARK(BM_Det_LU_Decomposition_12x12);

// One row of the spinodal window's determinant table: the spinodal matrix
// at one temperature and its scaled determinant. Argument: 2 or 11 gases.
void BM_SpinodalMatrix_Det(benchmark::State& state) {
  const std::vector<double> x = Publish(state.range(0) == 2 ? kBinary : kEleven);
  const Globals::Integer n = Upper(x);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Globals::SpinodalDeterminant(n, x, 250.0, 100.0));
  }
}
ENGINE_BENCHMARK(BM_SpinodalMatrix_Det, ->Arg(2)->Arg(11));

// One spinodal solve from the windows' starting pair (0.9 and 1 times the
// highest critical temperature). Arguments: number of gases, molar volume.
void BM_SpinDetSolution(benchmark::State& state) {
  const std::vector<double> x = Publish(state.range(0) == 2 ? kBinary : kEleven);
  const Globals::Integer n = Upper(x);
  double Tmax = 0;
  for (Globals::Integer i = 0; i <= n; ++i)
    if (Globals::Tcrit[static_cast<std::size_t>(i)] > Tmax) Tmax = Globals::Tcrit[static_cast<std::size_t>(i)];
  const double V = static_cast<double>(state.range(1));
  Globals::SpinodalSolution s{};
  for (auto _ : state) {
    s = Globals::SpinDetSolution(n, x, 0.9 * Tmax, Tmax, V);
    benchmark::DoNotOptimize(s);
  }
  state.counters["T_K"] = s[0];
  state.counters["iterations"] = s[1];
}
ENGINE_BENCHMARK(BM_SpinDetSolution, ->Args({2, 100})->Args({11, 100}));

// One evaluation of the critical-point search function: the critical matrix
// of all eleven gases and its determinant.
void BM_CriticalMatrix_Det(benchmark::State& state) {
  const std::vector<double> x = Publish(kEleven);
  const Globals::Integer n = Upper(x);
  for (auto _ : state) {
    DoubleMatrix K = Globals::CriticalMatrix(n, x, 400.0, 100.0);
    benchmark::DoNotOptimize(Globals::Det_LU_Decomposition(K));
  }
}
ENGINE_BENCHMARK(BM_CriticalMatrix_Det);

}  // namespace
