// The split fraction F of a split that converged in a few dozen passes. The
// run takes F from the lever on the volumes of the pass before, whose
// compositions are not the ones shown; on these fluids that lever was off by
// one to six units of F's seventh digit although P and both volumes were
// right. Each row is a bulk state with its exact inputs as the window hands
// them (the true pressure and fraction typed, to nine digits, or the First
// Approach's) and the truth found apart from the engine by a phase-envelope
// trace in 128-bit arithmetic. Every row is shown, and shown right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "tests/procedures/ShownDigits.h"

using namespace Globals;
using core_test::CoreState;

namespace {

using shown_digits::SevenDigits;

struct SplitCase {
  const char* name;
  std::vector<std::pair<int, double>> parts;  // gas slot, mole fraction
  double T, Vb, P0, F0;
  std::vector<double> K;  // the distribution coefficients handed to the run
  double truthP, truthVX, truthVY, truthF;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SplitCase> kCases = {
    {"CO2_CH4_C2H6_typed",
     {{1, 0.87805875906399999}, {9, 0.067077553376999999}, {10, 0.054863687559}},
     296.605752, 124.50046399999999, 7.1210396300000003, 0.079319025000000001,
     {0.93685191560288683, 4.7776818059538861, 0.61460428547288726},
     7.1210396310365613, 123.35041991088217, 139.60887097493, 0.079319024959759024},
    {"CO2_CH4_C2H6_first_approach",
     {{1, 0.87805875906399999}, {9, 0.067077553376999999}, {10, 0.054863687559}},
     296.605752, 124.50046399999999, 6.6639530000000002, 0.5,
     {0.93685191560288683, 4.7776818059538861, 0.61460428547288726},
     7.1210396310365613, 123.35041991088217, 139.60887097493, 0.079319024959759024},
    {"CO2_H2S_CH4_typed",
     {{1, 0.93452792596400003}, {3, 0.012409945166999999}, {9, 0.053062128868999997}},
     299.65761600000002, 128.03525300000001, 7.3700943199999998, 0.55316128600000003,
     {0.9521067892495475, 0.29642553037682962, 4.6964762827886881},
     7.3700943179808318, 121.30178482553465, 134.0459427288088, 0.55316128566387479},
    {"CH4_C2H6_first_approach",
     {{9, 0.97568632091100005}, {10, 0.024313679089}},
     194.45124999999999, 125.603655, 4.0122179999999998, 0.5,
     {1.275432400990588, 0.042008356221014398},
     4.7166820692250875, 120.80120503073464, 139.09249208932729, 0.29075018163841232},
    // Quick runs (12 to 21 passes) whose lever, taken once more, moved F by
    // less than its half unit, but whose F lay within that move of an edge
    // of its digits: shown as converged, F's last digit was one off.
    {"N2_CH4_quick",
     {{2, 0.095743917796}, {9, 0.904256082204}},
     184.08349200000001, 110.92182, 4.5118627399999998, 0.053000785699999997,
     {4.5634530654399903, 0.87928944900526917},
     4.5118627430417861, 109.346855910607, 149.36037605883467, 0.053000785706960214},
    {"CO2_CH4_C2H6_quick",
     {{1, 0.98460486193899999}, {9, 0.0060227629230000003}, {10, 0.0093723751380000008}},
     302.70206999999999, 124.85729499999999, 7.2701516899999996, 0.33084105000000003,
     {0.99815230749363404, 4.7659458326800648, 0.6459677098757457},
     7.2701516931460386, 117.5612957344854, 142.77972340246279, 0.33084105009583858},
    {"Ar_with_traces_quick",
     {{1, 0.00060287349900000004}, {4, 3.018631e-06}, {6, 0.00083493477999999999}, {8, 0.99855917308999997}},
     150.875901, 95.327224099999995, 4.8891810700000002, 0.44739114899999999,
     {0.0037622890979478523, 5.4813336838387313e-05, 1.7999065585831837, 2.0006812568009513},
     4.8891810747289881, 90.439153553706589, 102.14644370631852, 0.44739114850591022},
    {"CO2_C2H6_quick",
     {{1, 0.88898120301200001}, {10, 0.111018796988}},
     302.26098000000002, 133.90422799999999, 6.8992227000000002, 0.41561284799999998,
     {1.0529030022891799, 0.68205910779083323},
     6.8992227024285357, 123.72336122562729, 151.42450192198189, 0.41561284845350216},
};

class SplitFraction : public CoreState, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitFraction, ShownToItsSeventhDigit) {
  const SplitCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const EquilibriumResult r = LiquidVapourCalculation({number, z, c.K, c.T, c.Vb, c.P0, c.F0});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution) << "stop " << static_cast<int>(r.stop);
  using shown_digits::HalfUnitOfSeventhDigit;
  EXPECT_NEAR(r.P, c.truthP, HalfUnitOfSeventhDigit(c.truthP));
  EXPECT_NEAR(r.VX, c.truthVX, HalfUnitOfSeventhDigit(c.truthVX));
  EXPECT_NEAR(r.VY, c.truthVY, HalfUnitOfSeventhDigit(c.truthVY));
  EXPECT_NEAR(r.F, c.truthF, HalfUnitOfSeventhDigit(c.truthF));
  EXPECT_EQ(SevenDigits(r.F), SevenDigits(c.truthF));
}

INSTANTIATE_TEST_SUITE_P(Splits, SplitFraction, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

}  // namespace
