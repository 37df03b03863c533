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

// Dense splits: a bulk of CO2, NH3, H2, O2 and Ar at 280.439444 K and 63.68
// cm3/mol splits at 29.10891 MPa into two phases 0.23 % apart in volume, each
// on the only real root of its cubic, both below 3b (about 0.64 of it), so
// SidesOf gives Phase Y no vapour side. A pass whose phases are each on their
// only root is kept (SingleRootsApart) only where they are apart: not where
// they fall onto one root, and not where they are nearly one state, which a
// run that creeps toward the one state cannot be told from (the answer
// itself is that close: Newton's method finishes it from a pass farther out).
// Each row: the phases a pass may evaluate at T and P, and whether it is kept.
struct PassCase {
  const char* name;
  std::vector<double> x, y;  // by component: CO2, NH3, H2, O2, Ar
  double P;                  // MPa
  bool apart;                // SingleRootsApart
  bool sides;                // HasTwoPhaseState (the side rule alone)
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

const std::vector<double> kDenseBulk = {0.06086135592995872, 0.40162875568879053, 0.26943299038969776,
                                        0.070583457265254099, 0.19749344072629887};
// The Wilson split of the bulk at the typed fraction 0.0591917331 (the
// starting split of the window's final calculation), normalised.
const std::vector<double> kWilsonX = {0.064623223970955851, 0.43047296525298845, 0.2549558002083514,
                                      0.065754629773014453, 0.18419338079468983};
const std::vector<double> kWilsonY = {0.0095894524828906719, 0.0085002589777387529, 0.46674801820924927,
                                      0.13639734925893343, 0.37876492107118792};
// The answer's phases (the sampler's 128-bit reference), to ten digits.
const std::vector<double> kAnswerX = {0.06087074361, 0.4017436264, 0.2693341465, 0.0705771426, 0.1974743408};
const std::vector<double> kAnswerY = {0.06071180307, 0.3997987791, 0.2710076471, 0.07068405464, 0.1977977162};

const std::vector<PassCase> kPassCases = {
    {"one_root", kDenseBulk, kDenseBulk, 29.1089068, false, false},
    {"nearly_one_state", kAnswerX, kAnswerY, 29.1089068, false, false},
    {"apart_below_3b", kWilsonX, kWilsonY, 40.0, true, false},
    {"apart_on_either_side_of_3b", kWilsonX, kWilsonY, 29.1, true, true},
};

class DenseSplitPass : public CoreState, public ::testing::WithParamInterface<PassCase> {};

TEST_P(DenseSplitPass, KeptOnlyWhereThePhasesAreApart) {
  const PassCase& c = GetParam();
  core_test::PublishParts(
      {{1, kDenseBulk[0]}, {4, kDenseBulk[1]}, {5, kDenseBulk[2]}, {6, kDenseBulk[3]}, {8, kDenseBulk[4]}});
  const PhaseEvaluation e = EvaluatePhases(number, c.x, c.y, 280.439444, c.P);
  ASSERT_TRUE(e.singleRootX && e.singleRootY) << "VX " << e.VX << " VY " << e.VY;
  EXPECT_EQ(SingleRootsApart(number, e, c.x, c.y), c.apart) << "VX " << e.VX << " VY " << e.VY;
  EXPECT_EQ(HasTwoPhaseState(e), c.sides) << "VX " << e.VX << " VY " << e.VY;
}

INSTANTIATE_TEST_SUITE_P(Passes, DenseSplitPass, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

}  // namespace
