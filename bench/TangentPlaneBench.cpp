// The tangent-plane stability test at one state (all trials, every stationary point), which the phase-equilibrium
// presses ask at many points of one press. Rows: 2 gases (CO2/CH4, 200 K, 3 MPa: a vapour that splits off a liquid),
// 4 gases (H2O/CO2/N2/CH4, 350 K, 10 MPa: a water-rich liquid and a vapour), all 11 gases (300 K, 10 MPa: the same two)
// and a water/CO split's bulk at 5.555 K, where Wilson's K of water underflows a double (argument 5).
//
// Each runs bare and with the program's yield hook (BenchSupport.h).
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Core.h"
#include "engine/TangentPlane.h"

namespace {

using bench::Publish;
using bench::Upper;

struct TangentState {
  std::vector<double> bySlot;
  double T = 0, P = 0;  // K, MPa; P 0: the pressure of the bulk at Vb
  double Vb = 0;        // cm3/mol
};

TangentState StateFor(long gases) {
  switch (gases) {
    case 2:
      return {{0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5, 0}, 200, 3, 0};
    case 4:
      return {{0.4, 0.3, 0.1, 0, 0, 0, 0, 0, 0, 0.2, 0}, 350, 10, 0};
    case 11:
      return {bench::kEleven, 300, 10, 0};
    default:
      return {{0.9247143255797432, 0, 0, 0, 0, 0, 0, 0.075285674420256812, 0, 0, 0}, 5.5553191491501135, 0,
              1036569.4223701323};
  }
}

void BM_TestTangentPlane(benchmark::State& state) {
  const TangentState s = StateFor(state.range(0));
  const std::vector<double> z = Publish(s.bySlot);
  const Globals::Integer n = Upper(z);
  const double P = s.P > 0 ? s.P : Globals::Pressure(Globals::aMixture(n, z), Globals::bMixture(n, z), s.T, s.Vb);
  Globals::TangentPlaneTest t;
  for (auto _ : state) {
    t = Globals::TestTangentPlane(n, z, s.T, P, true);
    benchmark::DoNotOptimize(t);
  }
  state.counters["steps"] = t.steps;
  state.counters["points"] = static_cast<double>(t.points.size());
  state.counters["unstable"] = t.Unstable() ? 1 : 0;
}
ENGINE_BENCHMARK(BM_TestTangentPlane, ->Arg(2)->Arg(4)->Arg(11)->Arg(5));

}  // namespace
