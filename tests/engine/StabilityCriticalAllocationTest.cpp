// The critical-point search keeps its spinodal search's storage, its
// critical matrices and its passes for the whole search: what it allocates
// is fixed by the fluid, not by the number of passes it takes (counted by
// tests/engine/AllocationCounter.h).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/StabilityTestSupport.h"

namespace {

using namespace stability_test;
using allocation_test::AllocationsOf;

// Each fluid from the default brackets (the window's, around the
// pseudo-critical point), from brackets a tenth of Vc around its critical
// point and from brackets a thousandth around it: they take different
// numbers of passes, and every search allocates as much as every other.
// Each finds the critical point of the closed forms (no engine solver), to
// the digits shown.
TEST(CriticalAllocation, TheSameForEveryNumberOfPasses) {
  struct Probe {
    std::string name;
    Fluid fluid;
  };
  const Probe probes[] = {
      {"CO2/CH4", {{CO2, 0.5}, {CH4, 0.5}}},
      {"CO2/N2/CH4", {{CO2, 0.5}, {N2, 0.2}, {CH4, 0.3}}},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    const std::vector<double> x = Publish(p.fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const double b = Globals::bMixture(n, x);
    const double Tmax = Globals::SpinodalBracketTop(n);
    const Globals::PseudoCriticalPoint pseudo = *Globals::PseudoCritical(n, x);
    const auto [Tc, Vc] = ClosedCriticalPoint(Closed(p.fluid), 1.2 * b, 6.0 * b);
    ASSERT_GT(Vc, 0.0);
    std::set<long> allocations;
    std::set<std::size_t> passes;
    for (const auto& start : std::vector<std::pair<double, double>>{
             {pseudo.V_lower, pseudo.V_upper}, {1.1 * Vc, 0.9 * Vc}, {1.001 * Vc, 0.999 * Vc}}) {
      const double up = start.first, low = start.second;  // captured below: no structured binding
      Globals::CriticalSearchResult r;
      allocations.insert(AllocationsOf([&] { r = Globals::CriticalPointSearch(n, x, Tmax, up, low); }));
      ASSERT_TRUE(r.found) << up << ", " << low;
      EXPECT_LE(std::fabs(r.V - Vc), Globals::HalfUnitOfSeventhDigit(Vc)) << up << ", " << low;
      EXPECT_LE(std::fabs(r.T - Tc), Globals::HalfUnitOfSeventhDigit(Tc)) << up << ", " << low;
      passes.insert(r.passes.size());
    }
    EXPECT_EQ(passes.size(), 3u) << "the bracket pairs should take different numbers of passes";
    EXPECT_EQ(allocations.size(), 1u) << "from " << *allocations.begin() << " to " << *allocations.rbegin();
  }
}

}  // namespace
