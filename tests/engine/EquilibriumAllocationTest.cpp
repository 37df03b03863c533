// The equilibrium iteration keeps the arrays its passes write for the whole
// run: what a split whose run converged allocates is fixed by the fluid,
// never by the number of passes it takes (counted by
// tests/engine/AllocationCounter.h). Where the passes fall onto one root,
// the fallback's Newton's method finishes from the run's last two-phase
// pass, and a bubble point away from its estimate is followed by the search
// for a nearer root: what either allocates follows its own steps, and the
// test holds only its answer, the same from every start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace Globals;
using allocation_test::AllocationsOf;

// Runs of one fluid that end the same way from starting pressures that take
// different numbers of passes.
struct AllocationCase {
  std::string name;
  std::vector<std::pair<int, double>> parts;
  double T;                       // K
  double Vb;                      // cm3/mol: a split of this bulk volume; 0: the bubble point
  std::vector<double> estimates;  // MPa: the bubble point's estimate, or the split's starting pressure
  bool solvedHere;                // its pressure is the bubble pressure of the test's own solve
  bool counted = true;            // no search beyond the run's root: its allocations counted
};

const std::vector<std::pair<int, double>> kCO2{{1, 1.0}};
const std::vector<std::pair<int, double>> kFourGases{{1, 0.7}, {2, 0.05}, {9, 0.15}, {10, 0.1}};

class EquilibriumAllocation : public core_test::CoreState {};

TEST_F(EquilibriumAllocation, TheSameForEveryNumberOfPasses) {
  const std::vector<AllocationCase> cases = {
      // The specified passes converge, 5 to 13 of them. A bubble point away
      // from its estimate is followed by the search for a nearer root, whose
      // probes depend on the estimate.
      {"CO2 bubble point at 270 K", kCO2, 270, 0, {3.2, 3.6, 4.2, 4.6}, true, false},
      {"four gases' bubble point at 240 K", kFourGases, 240, 0, {2.5, 3.0, 3.5, 4.5}, true, false},
      {"CO2 split at 270 K", kCO2, 270, 200, {3.2, 3.6, 4.4, 5.0}, true},
      {"four gases' split at 240 K", kFourGases, 240, 100, {2.5, 3.0, 4.0}, false},
      // From above the bubble pressure the specified passes fall onto one
      // root; Newton's method finishes from the last pass with two phases.
      {"CO2 bubble point at 270 K from above", kCO2, 270, 0, {5.0, 6.0}, true, false},
      {"four gases' bubble point at 240 K from above", kFourGases, 240, 0, {5.0, 5.5, 6.0, 7.0}, true, false},
      {"four gases' split at 240 K from above", kFourGases, 240, 100, {4.5, 5.0, 6.0, 7.0}, false, false},
  };
  for (const AllocationCase& c : cases) {
    SCOPED_TRACE(c.name);
    core_test::PublishParts(c.parts);
    const std::vector<double> z = core_test::Fractions();
    // The test's own equal-fugacity solve: the bubble points, and the pure
    // gas's split, which lies at its saturation pressure whatever its bulk
    // volume between the phases'. The four gases' split is held to the
    // same pressure from every start.
    const double truth =
        c.solvedHere ? vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), c.T, true, 4.0).P : 0;
    std::set<long> allocations;
    std::set<Integer> passes;
    std::vector<double> pressures;
    // Every run counted the second time: the program's first run that looks
    // outward from its estimate builds the table of outward points, once.
    for (const bool counted : {false, true}) {
      for (double estimate : c.estimates) {
        EquilibriumResult r;
        if (c.Vb > 0) {
          const FirstApproach fa = LiquidVapourFirstApproach(number, z, c.T);
          const LiquidVapourInput in{number, z, fa.K, c.T, c.Vb, estimate, kFirstApproachFraction};
          const long made = AllocationsOf([&] { r = LiquidVapourCalculation(in); });
          if (counted) allocations.insert(made);
        } else {
          const FirstApproach fa =
              HomogenizationFirstApproach(number, z, HomogenizationMode::BubblePoint, Sought::Pressure, c.T);
          const HomogenizationInput in{number, z, fa.x, fa.y, HomogenizationMode::BubblePoint, Sought::Pressure,
                                       c.T, estimate};
          const long made = AllocationsOf([&] { r = HomogenizationCalculation(in); });
          if (counted) allocations.insert(made);
        }
        ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution) << estimate;
        if (truth > 0) {
          EXPECT_NEAR(r.P, truth, 1e-9 * truth) << estimate;
        }
        passes.insert(r.passes);
        pressures.push_back(r.P);
      }
    }
    for (double P : pressures) EXPECT_NEAR(P, pressures.front(), 1e-9 * pressures.front());
    EXPECT_GT(passes.size(), 1u) << "the estimates should take different numbers of passes";
    if (c.counted) {
      EXPECT_EQ(allocations.size(), 1u) << "from " << *allocations.begin() << " to " << *allocations.rbegin();
    }
  }
}

}  // namespace
