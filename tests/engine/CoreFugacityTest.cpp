// Fugacity coefficients of van der Waals mixtures.
#include <cmath>
#include <cctype>
#include <limits>
#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "engine/Core.h"

using namespace Globals;
using core_test::CoreState;
using core_test::kGases;

namespace {

// Checks the fugacity coefficients against values obtained by other routes: neutral results
// outside the domain, a worked pure gas, constructed limits, and closed forms for mixtures. The
// mixture tests publish a composition into the shared fluid state, derive a and b from it, solve
// for the molar volumes, and pass each usable root with the composition derivatives to the
// coefficient routine. Publishing has to come first, because the mixing rules read the tables it
// fills.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CoreFugacity, NeutralCoefficientsOutsideTheDomain) {
  const std::vector<double> dadn{7e5, 8e5, 9e5}, dbdn{30, 40, 50};
  struct Case {
    double bmix, T, P, V;
  };
  // V = 40 equals bmix and V = 39 lies below it, so V - b is zero or negative and has no usable
  // logarithm. Each case still has to return n + 1 = 3 entries.
  for (const Case& c : {Case{40, 300, 0, 500}, Case{40, 0, 5, 500}, Case{40, -10, 5, 500}, Case{40, 300, 5, 40},
                        Case{40, 300, 5, 39}, Case{40, 300, -5, 500}, Case{40, kNaN, 5, 500},
                        Case{40, 300, kNaN, 500}, Case{40, 300, 5, kNaN}, Case{kNaN, 300, 5, 500}}) {
    const auto phi = Fugacity_Coefficients(2, c.bmix, dadn, dbdn, c.T, c.P, c.V);
    ASSERT_EQ(phi.size(), 3u);
    for (double v : phi) EXPECT_EQ(v, 1) << c.bmix << " " << c.T << " " << c.P << " " << c.V;
  }
  EXPECT_TRUE(Fugacity_Coefficients(-1, 40, {}, {}, 300, 5, 500).empty());
}

TEST(CoreFugacity, PureCarbonDioxideWorkedValue) {
  const auto& g = kGases[1];
  const double a = ((29.164406331987003 * g.criticalT) * g.criticalT) / g.criticalP;
  const double b = (1.039309 * g.criticalT) / g.criticalP;
  const RootTable t = Molar_Volume(a, b, 300, 5);
  // Row 0 of the table holds the roots, and a zero in row 1 marks a column usable as a volume. At
  // 300 K and 5 MPa only the first two columns are checked, and the second must not be usable.
  ASSERT_EQ(t[1][0], 0);
  ASSERT_NE(t[1][1], 0);
  EXPECT_NEAR(t[0][0], 364.784, 5e-4);
  // For one component the derivative of N^2 a is 2a and that of N b is b. With V = 364.784 and b
  // near 42.845, ln phi is about 0.1331 + 0.4380 - 0.8037 = -0.2327, which gives 0.7924.
  const auto phi = Fugacity_Coefficients(0, b, {2 * a}, {b}, 300, 5, t[0][0]);
  ASSERT_EQ(phi.size(), 1u);
  EXPECT_NEAR(phi[0], 0.792425, 5e-7);
}

TEST(CoreFugacity, IdealGasLimitAndTheReportingBound) {
  const double T = 300, RT = 8.314472 * T, V = 1.0;
  // no a, no b, P V = R T: every coefficient is 1
  const auto ideal = Fugacity_Coefficients(1, 0, {0, 0}, {0, 0}, T, RT / 2000, 2000);
  for (double v : ideal) EXPECT_NEAR(v, 1, 1e-15);
  // with P = R T and V = 1 every logarithm but the first term is exactly 0,
  // so ln phi_i = dbdn_i: the bound of 227 applies to it exactly
  const auto phi = Fugacity_Coefficients(4, 0, {0, 0, 0, 0, 0}, {227, -227, 226.9, -226.9, 1}, T, RT, V);
  ASSERT_EQ(phi.size(), 5u);
  EXPECT_EQ(phi[0], 1);
  EXPECT_EQ(phi[1], 1);
  EXPECT_DOUBLE_EQ(phi[2], std::exp(226.9));
  EXPECT_DOUBLE_EQ(phi[3], std::exp(-226.9));
  EXPECT_DOUBLE_EQ(phi[4], std::exp(1.0));
}

// ln phi_i = b_i/(V - b) - ln(P (V - b)/RT) - 2 sum_j x_j a_ij/(RT V), with
// a_ij = sqrt(a_i a_j) and a_i, b_i from the critical points; and the
// composition-weighted sum of ln phi_i is the ln phi of the mixture as one
// fluid, Z - 1 - ln(Z (1 - b/V)) - a/(RT V).
struct MixtureCase {
  const char* name;
  std::vector<double> bySlot;
  double T, P;
};

void PrintTo(const MixtureCase& c, std::ostream* os) { *os << c.name; }

// CoreState already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CoreFugacityMixtures : public CoreState, public ::testing::WithParamInterface<MixtureCase> {};

TEST_P(CoreFugacityMixtures, AgreeWithTheClosedFormAndWithTheMixtureAsOneFluid) {
  const MixtureCase& mc = GetParam();
  core_test::Publish(mc.bySlot);
  std::vector<double> x, sqrtA, bi;
  for (std::size_t j = 0; j < 11; ++j) {
    const double fraction = j < mc.bySlot.size() ? mc.bySlot[j] : 0.0;
    // Repeats the packing of the published state: positive fractions in ascending slot order. The
    // five-gas case uses slots 0, 1, 3, 7 and 10, so count is 5 and number must be 4.
    if (!(fraction > 0)) continue;
    x.push_back(fraction);
    sqrtA.push_back(std::sqrt(core_test::CriticalA(kGases[j])));
    bi.push_back(core_test::CriticalB(kGases[j]));
  }
  const std::size_t count = x.size();
  ASSERT_EQ(static_cast<std::size_t>(number + 1), count);
  double rootSum = 0, b = 0;
  for (std::size_t i = 0; i < count; ++i) {
    rootSum += x[i] * sqrtA[i];
    b += x[i] * bi[i];
  }
  const double a = rootSum * rootSum;
  const double bmix = bMixture(number, composition);
  const RootTable roots = Molar_Volume(aMixture(number, composition), bmix, mc.T, mc.P);
  const double RT = core_test::R * mc.T;
  int checkedRoots = 0;
  for (int c = 0; c < 3; ++c) {
    if (roots[1][c] != 0) continue;
    const double V = roots[0][c];
    SCOPED_TRACE(::testing::Message() << mc.name << " V=" << V);
    ++checkedRoots;
    const auto phi = Fugacity_Coefficients(number, bmix, dadn_Mixture(number, composition), dbdn_Mixture(number),
                                           mc.T, mc.P, V);
    ASSERT_EQ(phi.size(), count);
    double weighted = 0;
    for (std::size_t i = 0; i < count; ++i) {
      double sum = 0;
      for (std::size_t j = 0; j < count; ++j) sum += x[j] * sqrtA[i] * sqrtA[j];
      const double expected = bi[i] / (V - b) - std::log(mc.P * (V - b) / RT) - 2 * sum / (RT * V);
      EXPECT_NEAR(std::log(phi[i]), expected, 1e-9 * (1 + std::fabs(expected))) << "component " << i;
      weighted += x[i] * std::log(phi[i]);
    }
    const double Z = mc.P * V / RT;
    // Equal to the weighted sum only if the fractions add up to 1 and V solves the equation of
    // state, since Z = V/(V - b) - a/(RT V) turns b/(V - b) - 2a/(RT V) into Z - 1 - a/(RT V). A
    // wrong root would therefore fail here too.
    const double mixture = Z - 1 - std::log(Z * (1 - b / V)) - a / (RT * V);
    EXPECT_NEAR(weighted, mixture, 1e-9 * (1 + std::fabs(mixture)));
  }
  // Without this, a case whose columns were all skipped would pass unchecked.
  EXPECT_GT(checkedRoots, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Mixtures, CoreFugacityMixtures,
    ::testing::Values(
        MixtureCase{"CO2-CH4 gas", {0, 0.6, 0, 0, 0, 0, 0, 0, 0, 0.4}, 320, 8},
        MixtureCase{"H2O-CO2 three roots", {0.9, 0.1}, 450, 0.5},
        MixtureCase{"H2O-CO2 dense", {0.5, 0.5}, 700, 200},
        MixtureCase{"five gases", {0.1, 0.3, 0, 0.15, 0, 0, 0, 0.25, 0, 0, 0.2}, 350, 12},
        MixtureCase{"five gases, liquid-like", {0.1, 0.3, 0, 0.15, 0, 0, 0, 0.25, 0, 0, 0.2}, 230, 2}),
    [](const ::testing::TestParamInfo<MixtureCase>& info) {
      std::string name;
      // GoogleTest accepts no spaces or punctuation in these names, so "CO2-CH4 gas" becomes
      // "CO2CH4gas". What remains must still be unique within the suite.
      for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

}  // namespace
