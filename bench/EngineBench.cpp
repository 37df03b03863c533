// Benchmarks of the engine's hot routines: the fugacity coefficients that
// every phase-equilibrium step needs (the volume cubic is in CubicBench.cpp),
// the stability routines that the spinodal and critical-point windows call
// hundreds of times per handler, and the phase-equilibrium windows' presses.
//
// Each runs bare and with the program's yield hook (BenchSupport.h).
#include <cstddef>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Secant.h"
#include "engine/Stability.h"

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

// One spinodal solve from a start pair far apart (1 K and 2000 K), which
// exercises the bounds that keep the secant near the spinodal. Argument:
// number of gases.
void BM_SpinDetSolution_FarStarts(benchmark::State& state) {
  const std::vector<double> x = Publish(state.range(0) == 2 ? kBinary : kEleven);
  const Globals::Integer n = Upper(x);
  Globals::SpinodalSolution s{};
  for (auto _ : state) {
    s = Globals::SpinDetSolution(n, x, 1.0, 2000.0, 120.0);
    benchmark::DoNotOptimize(s);
  }
  state.counters["T_K"] = s[0];
  state.counters["iterations"] = s[1];
}
ENGINE_BENCHMARK(BM_SpinDetSolution_FarStarts, ->Arg(2)->Arg(11));

// One spinodal solve next to b, where the determinant is rounding noise and
// the solve ends on its first candidate without a temperature: oxygen and
// argon at V/b - 1 = 1.4e-9, and the trace-component critical volume of
// methane with 1e-6 of water, which needs the determinant's rounding level
// to be confirmed.
void BM_SpinDetSolution_Edges(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  double V = 0;
  if (state.range(0) == 0) {
    bySlot[6] = 0.0014354891916751849;
    bySlot[8] = 0.99856451080832487;
    V = 32.012955195197065;
  } else {
    bySlot[0] = 1e-6;
    bySlot[9] = 0.999999;
    V = 129.38518;
  }
  const std::vector<double> x = Publish(bySlot);
  const Globals::Integer n = Upper(x);
  double Tmax = 0;
  for (Globals::Integer i = 0; i <= n; ++i)
    if (Globals::Tcrit[static_cast<std::size_t>(i)] > Tmax) Tmax = Globals::Tcrit[static_cast<std::size_t>(i)];
  Globals::SpinodalSolution s{};
  for (auto _ : state) {
    s = Globals::SpinDetSolution(n, x, 0.9 * Tmax, Tmax, V);
    benchmark::DoNotOptimize(s);
  }
  state.counters["T_K"] = s[0];
  state.counters["iterations"] = s[1];
}
ENGINE_BENCHMARK(BM_SpinDetSolution_Edges, ->Arg(0)->Arg(1));

// One spinodal solve next to b that double cannot place and long double
// can: the search runs on the double determinant to its first candidate,
// then goes on with the long double one (with its level replayed in Quad).
// Arguments: number of gases (2: CO2 0.270525663763 / CH4; 11: all eleven),
// V/b - 1 in units of 1e-6.
void BM_SpinodalSearch_LongDouble(benchmark::State& state) {
  const std::vector<double> x =
      Publish(state.range(0) == 2 ? std::vector<double>{0, 0.270525663763, 0, 0, 0, 0, 0, 0, 0, 0.729474336237, 0}
                                  : kEleven);
  const Globals::Integer n = Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  const double V = Globals::bMixture(n, x) * (1 + 1e-6 * static_cast<double>(state.range(1)));
  Globals::SpinodalSearchResult r;
  for (auto _ : state) {
    r = Globals::SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V);
    benchmark::DoNotOptimize(r);
  }
  state.counters["T_K"] = r.T;
  state.counters["iterations"] = r.iterations;
  state.counters["converged"] = r.outcome == Globals::SecantOutcome::Converged;
}
ENGINE_BENCHMARK(BM_SpinodalSearch_LongDouble, ->Args({2, 10})->Args({11, 10}));

// One spinodal solve so close to b that long double cannot place it either:
// double, then long double, then the binary128 determinant (its level a
// first-order bound), and the pressure beside it (placed again in long
// double, then in binary128). Arguments: number of gases (as above), V/b - 1
// in units of 1e-8.
void BM_SpinodalSearch_Binary128(benchmark::State& state) {
  const std::vector<double> x =
      Publish(state.range(0) == 2 ? std::vector<double>{0, 0.270525663763, 0, 0, 0, 0, 0, 0, 0, 0.729474336237, 0}
                                  : kEleven);
  const Globals::Integer n = Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  const double V = Globals::bMixture(n, x) * (1 + 1e-8 * static_cast<double>(state.range(1)));
  Globals::SpinodalSearchResult r;
  Globals::SpinodalPressureResult p;
  for (auto _ : state) {
    r = Globals::SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V);
    p = Globals::SpinodalPressure(n, x, r.T, V);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(p);
  }
  state.counters["T_K"] = r.T;
  state.counters["iterations"] = r.iterations;
  state.counters["converged"] = r.outcome == Globals::SecantOutcome::Converged;
  state.counters["told"] = p.told;
}
ENGINE_BENCHMARK(BM_SpinodalSearch_Binary128, ->Args({2, 10})->Args({11, 10}));

// The spinodal pressure to its digits: the converged temperature placed
// again on the long double determinant (two secants, four levels) and the
// pressure there. Arguments as BM_SpinDetSolution.
void BM_SpinodalPressure(benchmark::State& state) {
  const std::vector<double> x = Publish(state.range(0) == 2 ? kBinary : kEleven);
  const Globals::Integer n = Upper(x);
  const double V = static_cast<double>(state.range(1));
  const double Tmax = Globals::SpinodalBracketTop(n);
  const double T = Globals::SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V).T;
  Globals::SpinodalPressureResult p;
  for (auto _ : state) {
    p = Globals::SpinodalPressure(n, x, T, V);
    benchmark::DoNotOptimize(p);
  }
  state.counters["P_MPa"] = p.P;
  state.counters["told"] = p.told;
}
ENGINE_BENCHMARK(BM_SpinodalPressure, ->Args({2, 100})->Args({11, 100}));

// One critical-point search from the default brackets (3b and 2b), as the
// critical-point window's "calculate" runs it. Argument: number of gases
// (2: CO2 + CH4; 3: CO2, N2, CH4, which also checks the point found).
void BM_CriticalPointSearch(benchmark::State& state) {
  const std::vector<double> three = {0, 0.5, 0.2, 0, 0, 0, 0, 0, 0, 0.3, 0};
  const std::vector<double> x = Publish(state.range(0) == 2 ? kBinary : three);
  const Globals::Integer n = Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  const Globals::PseudoCriticalPoint p = *Globals::PseudoCritical(n, x);
  Globals::CriticalSearchResult r;
  for (auto _ : state) {
    r = Globals::CriticalPointSearch(n, x, Tmax, p.V_lower, p.V_upper);
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(r.passes.size());
  state.counters["found"] = r.found ? 1 : 0;
}
ENGINE_BENCHMARK(BM_CriticalPointSearch, ->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond));

// Searches whose stop the double zero function cannot place, so that the
// long double replay places it (and refines its temperature on the
// replay's det S): its cost beside the double search above. Argument: 0
// NH3 0.376 / H2 0.624 between 32 and 30.7 cm3/mol (7e-3 of b above b);
// 1 H2O 0.59 / N2 0.41 between 40 and 35 (the secant loses the sign change
// and the search runs again within it); 2 H2O 0.80062834012838147 / CH4
// 0.19937165987161856 from brackets next to b (rough spinodals); 3 C2H6
// with 2.6e-10 H2S, whose criticality cosine has no zero of its own at the
// point, so that the null vector's last component is taken at the stop and
// beside it; 4 and 5 ten and eight gases whose pressure lies 5.7e-11 and
// 5.6e-6 MPa from the edge of its last digit, so that the stop is placed
// once more in binary128.
void BM_CriticalPointSearch_LongDouble(benchmark::State& state) {
  struct Case {
    std::vector<double> bySlot;
    double up, low;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0.376, 0.624, 0, 0, 0, 0, 0}, 32.0, 30.7},
      {{0.59, 0, 0.41, 0, 0, 0, 0, 0, 0, 0, 0}, 40.0, 35.0},
      {{0.80062834012838147, 0, 0, 0, 0, 0, 0, 0, 0, 0.19937165987161856, 0}, 33.003589290382692,
       33.261644145221375},
      {{0, 0, 0, 2.5820800770286837e-10, 0, 0, 0, 0, 0, 0, 0.9999999997417921}, 195.4096, 130.2731},
      {{0.16908535676673253, 0.28757204180453749, 2.8869817319635921e-07, 0.068881261698914217,
        0.14706367052178485, 2.4858810941129749e-07, 3.7376931534004588e-11, 0.13597423376057513, 0,
        0.19142289812330596, 4.90361473849469e-13},
       72.302242800070516, 41.158269427754675},
      {{0, 0.18126294432661919, 0.11394723530911346, 0, 0.041541554811107974, 0.23247525961100995,
        0.13275062545155725, 0.054714448613877274, 0, 0.24330793187667735, 3.7378161213980152e-14},
       47.613575270847015, 38.790729178014459},
  };
  const Case& c = cases[state.range(0)];
  const std::vector<double> x = Publish(c.bySlot);
  const Globals::Integer n = Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  Globals::CriticalSearchResult r;
  for (auto _ : state) {
    r = Globals::CriticalPointSearch(n, x, Tmax, c.up, c.low);
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(r.passes.size());
  // Found with its pressure: 2 (the same counters as the double search's,
  // so that both report in one table).
  state.counters["found"] = r.found ? (r.pressureShown ? 2 : 1) : 0;
}
ENGINE_BENCHMARK(BM_CriticalPointSearch_LongDouble,
                 ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond));

// The analysis table: 300 spinodal solves and critical determinants.
void BM_CriticalAnalysisTable(benchmark::State& state) {
  const std::vector<double> x = Publish(kBinary);
  const Globals::Integer n = Upper(x);
  const double Tmax = Globals::SpinodalBracketTop(n);
  for (auto _ : state) benchmark::DoNotOptimize(Globals::CriticalAnalysisTable(n, x, Tmax));
}
ENGINE_BENCHMARK(BM_CriticalAnalysisTable, ->Unit(benchmark::kMillisecond));

}  // namespace

// ---- Phase equilibria --------------------------------------------------------
// One final calculation of each phase-equilibrium window, started from its
// first approach, as a press of "final calculation" runs it.
namespace {

// Publishes a fluid as the fluid window does (gas slots, fractions, number,
// constants) and returns the fractions by component index.
std::vector<double> PublishFluid(const std::vector<double>& bySlot) {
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
  return std::vector<double>(Globals::composition.begin(), Globals::composition.begin() + (i + 1));
}

const std::vector<double> kCarbonDioxide = {0, 1};
const std::vector<double> kFourGases = {0, 0.7, 0.05, 0, 0, 0, 0, 0, 0, 0.15, 0.1};  // CO2 N2 CH4 C2H6

// The bubble/dew-point window's input from its own First Approach, with the
// First Approach's estimate (its P or T) unless another is typed.
Globals::HomogenizationInput FromFirstApproach(const std::vector<double>& z, Globals::HomogenizationMode mode,
                                               Globals::Sought sought, double given, double typed = 0) {
  const Globals::FirstApproach fa = Globals::HomogenizationFirstApproach(Globals::number, z, mode, sought, given);
  const double estimate = typed > 0 ? typed : sought == Globals::Sought::Pressure ? fa.P : fa.T;
  return {Globals::number, z, fa.x, fa.y, mode, sought, given, estimate};
}

// Times an equilibrium calculation; its last result, with its passes
// counted and whether the run as specified gave it (asSpecified 1: a cost
// the fallback must not change) or the fallback (0).
template <class Calculate>
Globals::EquilibriumResult TimeEquilibrium(benchmark::State& state, Calculate&& calculate) {
  Globals::EquilibriumResult r;
  for (auto _ : state) {
    r = calculate();
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(r.passes);
  state.counters["asSpecified"] = r.path == Globals::EquilibriumPath::Run ? 1 : 0;
  return r;
}

// Whether a result is shown as a solution, as a counter.
double SolutionCounter(const Globals::EquilibriumResult& r) {
  return r.verdict == Globals::EquilibriumVerdict::Solution ? 1 : 0;
}

// Bubble point at a given temperature. Argument: 1 (pure CO2, 270 K) or 4
// (four gases, 240 K).
void BM_HomogenizationCalculation(benchmark::State& state) {
  const bool pure = state.range(0) == 1;
  const std::vector<double> z = PublishFluid(pure ? kCarbonDioxide : kFourGases);
  const Globals::HomogenizationInput in = FromFirstApproach(
      z, Globals::HomogenizationMode::BubblePoint, Globals::Sought::Pressure, pure ? 270.0 : 240.0);
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["P_MPa"] = r.P;
}
ENGINE_BENCHMARK(BM_HomogenizationCalculation, ->Arg(1)->Arg(4));

// A CO2-rich inclusion that homogenizes 9 K below CO2's critical point: CO2
// with 2e-5 N2, bubble pressure at 295.00416 K (1 - T/Tc = 0.03) from the
// window's first approach, whose first point has no two phases.
void BM_HomogenizationNearCritical(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  bySlot[1] = 0.99998;
  bySlot[2] = 0.00002;
  const std::vector<double> z = PublishFluid(bySlot);
  const Globals::HomogenizationInput in =
      FromFirstApproach(z, Globals::HomogenizationMode::BubblePoint, Globals::Sought::Pressure, 295.00416);
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["P_MPa"] = r.P;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_HomogenizationNearCritical);

// Runs that end only by the ways on that the strict retake has where its
// outward points miss. Argument 0: CO with traces of H2 and O2, dew pressure
// at 132.85373 K (1 - T/T_ref below 1e-3) from the First Approach, where
// both phases fall onto one side of the loop at every outward point and the
// run bisects for the sliver of two phases (3.496174 MPa). Argument 1: a
// lopsided split of five gases (99.8 % of the volume vapour) with the true
// pressure and fraction typed, which the lever rule swings away from and
// Newton finishes from the run's steadiest pass (5.452552 MPa).
void BM_EquilibriumNoOutwardPoint(benchmark::State& state) {
  const bool split = state.range(0) == 1;
  std::vector<double> bySlot(11, 0.0);
  if (split) {
    bySlot[0] = 0.018670376706;
    bySlot[2] = 0.19208596933;
    bySlot[3] = 0.135111010036;
    bySlot[7] = 0.193132342389;
    bySlot[8] = 0.461000301539;
  } else {
    bySlot[5] = 0.000296036504;
    bySlot[6] = 0.000999312323;
    bySlot[7] = 0.998704651173;
  }
  const std::vector<double> z = PublishFluid(bySlot);
  Globals::EquilibriumResult r;
  if (split) {
    const double T = 225.883138, Vb = 279.775094;
    const Globals::FirstApproach fa = Globals::LiquidVapourFirstApproach(Globals::number, z, T);
    const Globals::LiquidVapourInput in{Globals::number, z, fa.K, T, Vb, 5.45255175, 0.998461123};
    r = TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  } else {
    const Globals::HomogenizationInput in =
        FromFirstApproach(z, Globals::HomogenizationMode::DewPoint, Globals::Sought::Pressure, 132.85373);
    r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  }
  state.counters["P_MPa"] = r.P;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumNoOutwardPoint, ->Arg(0)->Arg(1));

// Dew temperatures typed as the answer that the runs end on one state with,
// solved again from the estimate's own two phases (the whole calculation
// timed, both runs before it included). The First Approach's liquid is
// nearly pure H2, which has no liquid root there. Argument 0: H2 with
// 2.4e-4 H2S at 8.04494119 MPa (88.17978 K). Argument 1: H2 with traces of
// H2S, NH3 and Ar at 1.2563907 MPa (97.47179 K).
void BM_EquilibriumFromTheEstimate(benchmark::State& state) {
  const bool traces = state.range(0) == 1;
  std::vector<double> bySlot(11, 0.0);
  double P = 0, estimate = 0;
  if (traces) {
    bySlot[3] = 0.000008241975;
    bySlot[4] = 0.000250082842;
    bySlot[5] = 0.999277671294;
    bySlot[8] = 0.000464003889;
    P = 1.2563907;
    estimate = 97.4717919;
  } else {
    bySlot[3] = 0.000238421132;
    bySlot[5] = 0.999761578868;
    P = 8.04494119;
    estimate = 88.1797789;
  }
  const std::vector<double> z = PublishFluid(bySlot);
  const Globals::HomogenizationInput in =
      FromFirstApproach(z, Globals::HomogenizationMode::DewPoint, Globals::Sought::Temperature, P, estimate);
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["T_K"] = r.T;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumFromTheEstimate, ->Arg(0)->Arg(1));

// A bubble pressure at 1.69 K (H2S 0.42, H2 0.50, CO 0.08) whose liquid H2S
// lies 677 e-folds below its vapour's: the runs with the coefficients as
// reported (cut to 1 beyond exp(+-227)) find nothing, and the runs made
// again with true coefficients find 1.148018e-3 MPa. The whole calculation
// timed, from the First Approach with the answer typed.
void BM_EquilibriumBeyondCutOff(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  bySlot[3] = 0.420115878799;
  bySlot[5] = 0.496235450828;
  bySlot[7] = 0.083648670373;
  const std::vector<double> z = PublishFluid(bySlot);
  const Globals::HomogenizationInput in = FromFirstApproach(z, Globals::HomogenizationMode::BubblePoint,
                                                            Globals::Sought::Pressure, 1.69450224, 0.00114801846);
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["P_MPa"] = r.P;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumBeyondCutOff);

// Bubble points reached by continuation from a solution of the same fluid
// nearby. Argument: 0 (CO2 0.938 / N2 0.055 / C2H6 0.006, bubble pressure
// 2e-4 below the top of its branch from the First Approach's 7.671929 MPa:
// the runs creep and stall, the run 0.3 % lower converges and is walked up,
// 7.573715 MPa), 1 (CO2 0.912 / N2 0.033 / CH4 0.056, bubble temperature at
// 7.47899196 MPa typed as 294.552009 K: the run settles across the fold at
// 294.4871 K, and the pressure walked to the estimate brings 294.5520 K).
void BM_EquilibriumContinuation(benchmark::State& state) {
  const bool fold = state.range(0) == 1;
  std::vector<double> bySlot(11, 0.0);
  Globals::HomogenizationInput in;
  if (fold) {
    bySlot[1] = 0.9116538071367174;
    bySlot[2] = 0.032784592757077867;
    bySlot[9] = 0.055561600106204749;
    const std::vector<double> z = PublishFluid(bySlot);
    in = FromFirstApproach(z, Globals::HomogenizationMode::BubblePoint, Globals::Sought::Temperature, 7.47899196,
                           294.552009);
  } else {
    bySlot[1] = 0.93826676622300109;
    bySlot[2] = 0.055371511375942449;
    bySlot[10] = 0.0063617224010564764;
    const std::vector<double> z = PublishFluid(bySlot);
    in = FromFirstApproach(z, Globals::HomogenizationMode::BubblePoint, Globals::Sought::Pressure, 297.256657,
                           7.671929);
  }
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["value"] = fold ? r.T : r.P;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumContinuation, ->Arg(0)->Arg(1));

// A dense split reached by continuation from its First Approach: H2O 0.374,
// NH3 0.230, H2 0.355, C2H6 0.040 at 445.248036 K and 52.3251984 cm3/mol,
// phases 0.2 % apart next to the split's critical point. The runs at the
// given temperature drift to 29 MPa; the split 0.3 % cooler is walked back,
// 86.00592 MPa. The whole calculation timed.
void BM_EquilibriumSplitContinuation(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  bySlot[0] = 0.3743650786927768;
  bySlot[4] = 0.23015976502391677;
  bySlot[5] = 0.35498894075369508;
  bySlot[10] = 0.040486215529611284;
  const std::vector<double> z = PublishFluid(bySlot);
  const double T = 445.248036, Vb = 52.3251984;
  const Globals::FirstApproach fa = Globals::LiquidVapourFirstApproach(Globals::number, z, T);
  const Globals::LiquidVapourInput in{Globals::number, z, fa.K, T, Vb, fa.P, 0.5};
  const Globals::EquilibriumResult r =
      TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  state.counters["P_MPa"] = r.P;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumSplitContinuation);

// Lever-rule split of a bulk fluid. Argument: 1 (pure CO2, 270 K, 200
// cm3/mol) or 4 (four gases, 240 K, 100 cm3/mol).
void BM_LiquidVapourCalculation(benchmark::State& state) {
  const bool pure = state.range(0) == 1;
  const std::vector<double> z = PublishFluid(pure ? kCarbonDioxide : kFourGases);
  const double T = pure ? 270.0 : 240.0, Vb = pure ? 200.0 : 100.0;
  const Globals::FirstApproach fa = Globals::LiquidVapourFirstApproach(Globals::number, z, T);
  const Globals::LiquidVapourInput in{Globals::number, z, fa.K, T, Vb, fa.P, Globals::kFirstApproachFraction};
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  state.counters["P_MPa"] = r.P;
}
ENGINE_BENCHMARK(BM_LiquidVapourCalculation, ->Arg(1)->Arg(4));

// A dense split: CO2, NH3, H2, O2 and Ar at 280.439444 K and 63.6822125
// cm3/mol, the true pressure and fraction typed, splits into two phases each
// on the only real root of its cubic, both below 3b and 0.23 % apart in
// volume (29.10891 MPa). The whole calculation is timed: the run as
// specified, the run that keeps only passes on their own sides of the loop
// (none here) and the run that keeps single roots apart too.
void BM_EquilibriumDenseSplit(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  bySlot[1] = 0.06086135592995872;
  bySlot[4] = 0.40162875568879053;
  bySlot[5] = 0.26943299038969776;
  bySlot[6] = 0.070583457265254099;
  bySlot[8] = 0.19749344072629887;
  const std::vector<double> z = PublishFluid(bySlot);
  // The Wilson coefficients of the window's First Approach at 280.439444 K.
  const std::vector<double> K = {0.17304911248474331, 0.023027694599956083, 2.1349208147771166, 2.419044061680089,
                                 2.3980592906922622};
  const Globals::LiquidVapourInput in{Globals::number, z, K, 280.439444, 63.6822125, 29.1089068, 0.0591917331};
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  state.counters["P_MPa"] = r.P;
  state.counters["F"] = r.F;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumDenseSplit, ->Unit(benchmark::kMillisecond));

// The two eleven-gas presses of issue 54, each refused (no two phases
// exist at 4 K or 6 K) after the run as specified and the fallback, within
// the fallback's work budget. The fractions are normalised to sum 1 as the
// fluid window does. Argument 0: the split of a bulk at 1.01 b and 4 K from
// its First Approach; 1: the dew pressure at 6 K from its First Approach.
std::vector<double> Normalised(std::vector<double> bySlot) {
  double sum = 0;
  for (double v : bySlot) sum += v;
  for (double& v : bySlot) v /= sum;
  return bySlot;
}

void BM_EquilibriumElevenGasRefusal(benchmark::State& state) {
  Globals::EquilibriumResult r;
  if (state.range(0) == 0) {
    const std::vector<double> z =
        PublishFluid(Normalised({0.0727896, 0.0456758, 0.137615, 0.203883, 0.032311, 0.17241, 0.00931241, 0.0462482,
                                 0.0533957, 0.152521, 0.073839}));
    const double T = 4, Vb = 1.01 * Globals::bMixture(Globals::number, z);
    const Globals::FirstApproach fa = Globals::LiquidVapourFirstApproach(Globals::number, z, T);
    const Globals::LiquidVapourInput in{Globals::number, z, fa.K, T, Vb, fa.P, Globals::kFirstApproachFraction};
    r = TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  } else {
    const std::vector<double> z =
        PublishFluid(Normalised({0.0817903, 0.0783783, 0.10728, 0.0419377, 0.00489794, 0.139745, 0.0589942, 0.126202,
                                 0.0133798, 0.202053, 0.145342}));
    const Globals::HomogenizationInput in =
        FromFirstApproach(z, Globals::HomogenizationMode::DewPoint, Globals::Sought::Pressure, 6);
    r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  }
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumElevenGasRefusal, ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond));

// Answers the fallback finds only where its starts reach them. Argument 0:
// H2 with traces at 33.07 K, its dew pressure 1.302301368 MPa typed, phases
// 0.9 % apart; the bulk is unstable there to a CO2-rich liquid, and the
// start that reaches the answer is the trial next to the bulk. Argument 1:
// water with traces of CH4 and C2H6, its bubble temperature at 19.62 MPa from
// the First Approach's 298.15 K: 628.5501 K, beyond a second liquid's
// boundary at 107 K that lies nearer in kelvin.
void BM_EquilibriumFarStarts(benchmark::State& state) {
  std::vector<double> bySlot(11, 0.0);
  Globals::HomogenizationInput in;
  if (state.range(0) == 0) {
    bySlot[1] = 8.1558372171242027e-06;
    bySlot[2] = 0.00043826322203862754;
    bySlot[5] = 0.99955241323313426;
    bySlot[9] = 1.1677076098956715e-06;
    const std::vector<double> z = PublishFluid(bySlot);
    in = {Globals::number, z,
          {8.8129968967401873e-08, 0.021245734292380119, 1.8428825655785011e-05, 0.97873574875199509},
          {9.9685073547455463e-26, 0.00043826679647133478, 0.99956056548639349, 1.167717135257882e-06},
          Globals::HomogenizationMode::DewPoint, Globals::Sought::Pressure, 33.066583199999997, 1.3023013699999999};
  } else {
    bySlot[0] = 0.999987703132;
    bySlot[9] = 0.000001823813;
    bySlot[10] = 0.000010473055;
    const std::vector<double> z = PublishFluid(bySlot);
    in = FromFirstApproach(z, Globals::HomogenizationMode::BubblePoint, Globals::Sought::Temperature, 19.6218755);
  }
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["value"] = state.range(0) == 0 ? r.P : r.T;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumFarStarts, ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond));

// A bubble/dew-point press from the window's own First Approach, its fluid
// given by gas slot; its answer (P or T) and whether it was a solution are
// the benchmark's counters.
struct FirstApproachPress {
  std::vector<std::pair<std::size_t, double>> parts;  // gas slot, mole fraction
  Globals::HomogenizationMode mode;
  Globals::Sought sought;
  double given;
};

void TimePress(benchmark::State& state, const FirstApproachPress& p) {
  std::vector<double> bySlot(11, 0.0);
  for (const auto& [slot, fraction] : p.parts) bySlot[slot] = fraction;
  const Globals::HomogenizationInput in = FromFirstApproach(PublishFluid(bySlot), p.mode, p.sought, p.given);
  const Globals::EquilibriumResult r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  state.counters["value"] = p.sought == Globals::Sought::Pressure ? r.P : r.T;
  state.counters["solution"] = SolutionCounter(r);
}

constexpr auto kBubble = Globals::HomogenizationMode::BubblePoint;
constexpr auto kDew = Globals::HomogenizationMode::DewPoint;
constexpr auto kPressure = Globals::Sought::Pressure;
constexpr auto kTemperature = Globals::Sought::Temperature;

// Presses whose search reaches a root beyond a turn of the bulk first, the
// turn between it and the estimate then bisected. Argument 0: CO2, NH3, CO,
// Ar and C2H6, bubble temperature at 10.64 MPa: 313.0483 K (Newton from the
// run's last pass reaches 314.3443 K). Argument 1: CO with traces of NH3, O2
// and CH4, dew pressure at 104.42 K: 1.165294 MPa (the search reaches the
// metastable 1.273226 MPa).
void BM_EquilibriumNearerTwin(benchmark::State& state) {
  static const FirstApproachPress kPresses[] = {
      {{{1, 0.293779545066}, {4, 0.402347217415}, {7, 0.109668751053}, {8, 0.156244656221}, {10, 0.037959830245}},
       kBubble, kTemperature, 10.6416954},
      {{{4, 0.000884217453}, {6, 3.283806e-06}, {7, 0.99851534236}, {9, 0.000597156381}}, kDew, kPressure,
       104.420369},
  };
  TimePress(state, kPresses[state.range(0)]);
}
ENGINE_BENCHMARK(BM_EquilibriumNearerTwin, ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond));

// Presses only a nearby given value's starts answer, both bubble
// temperatures. Argument 0: NH3, O2 and C2H6 at 10.01 MPa, 320.0741 K (the
// start a stable probe's stationary phase). Argument 1: CO2, NH3, H2, CO and
// C2H6 at 62.88 MPa, 176.787 K (phases 0.07 % apart; the turn bisected
// through points whose phase lies on the bulk's side).
void BM_EquilibriumNearbyValue(benchmark::State& state) {
  static const FirstApproachPress kPresses[] = {
      {{{4, 0.49527862258}, {6, 0.282396028782}, {10, 0.222325348638}}, kBubble, kTemperature, 10.0092754},
      {{{1, 0.158408001376}, {4, 0.34795943849}, {5, 0.266655141402}, {7, 0.132615289258}, {10, 0.094362129474}},
       kBubble, kTemperature, 62.8813096},
  };
  TimePress(state, kPresses[state.range(0)]);
}
ENGINE_BENCHMARK(BM_EquilibriumNearbyValue, ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond));

// Presses whose run as specified converges, from the window's own First Approach: what every ordinary press pays
// for the acceptance's proof and the search for a nearer root. Argument 0: the dew pressure of four gases (CO2, N2,
// CH4, C2H6) at 240 K; 1: the dew pressure of eleven gases at 180 K; 2: their dew temperature at 1 MPa; 3: their
// split at 220 K and 200 cm3/mol.
const std::vector<double> kElevenConverging = {0.02, 0.5, 0.08, 0.02, 0.01, 0.01, 0.01, 0.03, 0.02, 0.2, 0.1};

void BM_EquilibriumConverged(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::vector<double> z = PublishFluid(which == 0 ? kFourGases : kElevenConverging);
  Globals::EquilibriumResult r;
  if (which == 3) {
    const Globals::FirstApproach fa = Globals::LiquidVapourFirstApproach(Globals::number, z, 220);
    const Globals::LiquidVapourInput in{Globals::number, z, fa.K, 220, 200, fa.P, Globals::kFirstApproachFraction};
    r = TimeEquilibrium(state, [&] { return Globals::LiquidVapourCalculation(in); });
  } else {
    const Globals::Sought sought = which == 2 ? Globals::Sought::Temperature : Globals::Sought::Pressure;
    const double given = which == 0 ? 240 : which == 1 ? 180 : 1;
    const Globals::HomogenizationInput in = FromFirstApproach(z, Globals::HomogenizationMode::DewPoint, sought, given);
    r = TimeEquilibrium(state, [&] { return Globals::HomogenizationCalculation(in); });
  }
  state.counters["converged"] = r.stop == Globals::EquilibriumStop::Converged ? 1 : 0;
  state.counters["solution"] = SolutionCounter(r);
}
ENGINE_BENCHMARK(BM_EquilibriumConverged, ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond));

// A bubble temperature whose bulk is unstable at every outward point below
// 157 K and whose start lies between two of them (H2O, N2, O2 and CO at
// 2.705 MPa: 124.1855 K).
void BM_EquilibriumBetweenUnstable(benchmark::State& state) {
  TimePress(state, {{{0, 0.113469787885}, {2, 0.385661702226}, {6, 0.308370120163}, {7, 0.192498389726}}, kBubble,
                    kTemperature, 2.70523352});
}
ENGINE_BENCHMARK(BM_EquilibriumBetweenUnstable, ->Unit(benchmark::kMillisecond));

}  // namespace
