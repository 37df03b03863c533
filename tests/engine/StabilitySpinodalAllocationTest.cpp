// The spinodal search keeps its matrices and workspaces for the whole
// search: what it allocates is fixed by the fluid and the precisions it
// works in, not by the number of secant steps (counted by
// tests/engine/AllocationCounter.h).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;
using allocation_test::AllocationsOf;

struct Probe {
  std::string name;
  Fluid fluid;
  double aboveB;  // V/b - 1
};

// Each fluid and volume from start pairs near and far from the spinodal,
// which take different numbers of steps to it: every search allocates as
// much as every other. Far from b the search stays in double; at 1e-5
// above b it goes on in long double, at 1e-7 in binary128, from every
// start pair.
TEST(SpinodalAllocation, TheSameForEveryNumberOfSteps) {
  const Fluid eleven = {{H2O, 0.3}, {CO2, 0.2}, {N2, 0.1},  {H2S, 0.05}, {NH3, 0.05}, {H2, 0.05},
                        {O2, 0.05},  {CO, 0.05},  {Ar, 0.05}, {CH4, 0.05}, {C2H6, 0.05}};
  const Fluid co2ch4 = {{CO2, 0.270525663763}, {CH4, 0.729474336237}};
  const Probe probes[] = {
      {"CO2/CH4 at 2b", co2ch4, 1.0},
      {"eleven gases at 2b", eleven, 1.0},
      {"CO2/CH4 in long double", co2ch4, 1e-5},
      {"eleven gases in long double", eleven, 1e-5},
      {"CO2/CH4 in binary128", co2ch4, 1e-7},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    const std::vector<double> x = Publish(p.fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const double V = Globals::bMixture(n, x) * (1 + p.aboveB);
    const double Tmax = HighestTc(p.fluid);
    const double truth = static_cast<double>(ClosedSpinodal(Closed(p.fluid), V));
    std::set<long> allocations;
    std::set<int> steps;
    for (const auto& start : std::vector<std::pair<double, double>>{
             {0.9 * Tmax, Tmax}, {1.0, 2000.0}, {2000.0, 1.0}, {1.001 * truth, truth}}) {
      const double T1 = start.first, T2 = start.second;  // captured below: no structured binding
      Globals::SpinodalSearchResult r;
      allocations.insert(AllocationsOf([&] { r = Globals::SpinodalSearch(n, x, T1, T2, V); }));
      ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged) << T1 << ", " << T2;
      EXPECT_LE(std::fabs(r.T - truth), Globals::HalfUnitOfSeventhDigit(truth)) << T1 << ", " << T2;
      steps.insert(r.iterations);
    }
    EXPECT_GT(steps.size(), 1u) << "the start pairs should take different numbers of steps";
    EXPECT_EQ(allocations.size(), 1u) << "from " << *allocations.begin() << " to " << *allocations.rbegin();
  }
}

}  // namespace
