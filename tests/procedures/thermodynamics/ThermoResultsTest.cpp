// The thermodynamic functions of a mixture at a chosen root, without a
// window: against the worked figures and against the van der Waals closed
// forms written out in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "procedures/thermodynamics/ThermoResults.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace thermodynamics;
using namespace fluid_fixture;
namespace cf = vdw_closed_form;

// The gas constant of the closed forms, so the expected mixing terms below use the same value as
// the figures they are compared with.
constexpr double R = cf::R;

// Each test writes the published fluid, and some write single entries of the global state
// directly. TearDown puts the state back even after a failed ASSERT, so no test sees the gases of
// the one before.
class ThermoResultsTest : public ::testing::Test {
 protected:
  void TearDown() override { Globals::InitializeFluidState(); }
};

// Relative agreement to 1e-9 (the closed forms and the program round
// differently), with an absolute floor for values near 0.
void ExpectClose(double actual, double expected, const char* what) {
  // At -394265.72 the margin is about 4e-4. Without the floor an expected 0, such as the excess of
  // a single gas, would demand bit-exact agreement.
  EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected) + 1e-7) << what;
}

// Both arrays must list the quantities in the order that indexes r.rows: U, H, S, A, G. The loop
// runs to kQuantityCount, so a new quantity needs an entry in each array. The excess is expected
// to be value minus ideal, never given separately.
void ExpectRowsAgree(const ThermoResults& r, const cf::Functions& value, const cf::Functions& ideal) {
  const double v[] = {value.U, value.H, value.S, value.A, value.G};
  const double id[] = {ideal.U, ideal.H, ideal.S, ideal.A, ideal.G};
  for (int q = 0; q < kQuantityCount; ++q) {
    SCOPED_TRACE(kQuantityNames[q].toStdString());
    const PropertyRow& row = r.rows[static_cast<std::size_t>(q)];
    ExpectClose(row.value, v[q], "value");
    ExpectClose(row.ideal, id[q], "ideal mixture");
    ExpectClose(row.excess, v[q] - id[q], "excess");
  }
}

TEST_F(ThermoResultsTest, WorkedFiguresOfPureCarbonDioxideAndItsEquimolarMixtureWithMethane) {
  Publish({{kCO2, 1.0}});
  auto g = cf::PublishedGases();
  double V = cf::LargestRoot(cf::MixA(g), cf::MixB(g), 400, 10);
  // Each margin here is half a unit of the last digit written, so a change that alters a printed
  // figure fails.
  EXPECT_NEAR(V, 256.7884, 5e-5);
  auto r = ComputeThermoResults(400, 10, V);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->rows[kInternalEnergy].value, -394265.72, 0.005);
  EXPECT_NEAR(r->rows[kEnthalpy].value, -391697.83, 0.005);
  EXPECT_NEAR(r->rows[kEntropy].value, 183.32665, 5e-6);
  EXPECT_NEAR(r->rows[kHelmholtzEnergy].value, -467596.38, 0.005);
  EXPECT_NEAR(r->rows[kGibbsEnergy].value, -465028.50, 0.005);
  EXPECT_NEAR(r->molarMass, 44.0098, 1e-9);

  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // The gases are read again because g still describes the pure fluid published before.
  g = cf::PublishedGases();
  V = cf::LargestRoot(cf::MixA(g), cf::MixB(g), 400, 10);
  r = ComputeThermoResults(400, 10, V);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->rows[kEntropy].value, 176.25541, 5e-6);
  EXPECT_NEAR(r->rows[kEntropy].ideal, 170.28609, 5e-6);
  // 176.25541 - 170.28609 = 5.96932. Of this, R ln 2 = 5.76315 is the mixing term of two equal
  // fractions; the remaining 0.206 comes from the gases not being ideal.
  EXPECT_NEAR(r->rows[kEntropy].excess, 5.96932, 5e-6);
}

// A fluid as (slot, fraction) pairs, with T in K and P in MPa. The fractions of a case add up to
// 1.
struct Case {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  double T, P;
  bool smallestRoot;  // else the largest
};

// The two 250 K cases differ only in the root chosen, so they show that the volume passed in
// decides the result, not T and P alone.
const Case kCases[] = {
    {"CO2 400 K 10 MPa", {{kCO2, 1.0}}, 400, 10, false},
    {"CO2-CH4 300 K 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, 300, 10, false},
    {"H2O-CO2-N2 liquid-like, 500 K 50 MPa", {{kH2O, 0.8}, {kCO2, 0.15}, {kN2, 0.05}}, 500, 50, false},
    {"CO2 vapour of three roots, 250 K 1 MPa", {{kCO2, 1.0}}, 250, 1, false},
    {"CO2 liquid of three roots, 250 K 1 MPa", {{kCO2, 1.0}}, 250, 1, true},
    {"eleven gases, 600 K 30 MPa",
     {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
      {10, 0.05}},
     600, 30, false},
};

TEST_F(ThermoResultsTest, AgreeWithTheClosedFormsOfTheMixtureAndOfItsIdealMixture) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    const auto g = cf::PublishedGases();
    const double a = cf::MixA(g), b = cf::MixB(g);
    const double V = c.smallestRoot ? cf::SmallestRoot(a, b, c.T, c.P) : cf::LargestRoot(a, b, c.T, c.P);
    // Putting V back into the equation of state checks the test's own root first, so a bad root is
    // not mistaken for a wrong thermodynamic function.
    ASSERT_NEAR(cf::Pressure(a, b, c.T, V), c.P, 1e-9 * c.P) << "a root of the isotherm";
    if (c.smallestRoot) {
      // With a single root the smallest and the largest coincide, and the liquid case would merely
      // repeat the vapour one.
      ASSERT_LT(V, 0.5 * cf::LargestRoot(a, b, c.T, c.P)) << "three roots";
    }
    const auto r = ComputeThermoResults(c.T, c.P, V);
    ASSERT_TRUE(r);
    const cf::Functions value = cf::Mixture(g, c.T, V);
    // One gas: the ideal mixture is the value itself, at the chosen root.
    const cf::Functions ideal = g.size() == 1 ? value : cf::IdealMixture(g, c.T, c.P);
    ExpectRowsAgree(*r, value, ideal);

    // H = U + PV, G = A + PV, A = U - TS, in every column.
    const double PV = c.P * V;
    const PropertyRow& U = r->rows[kInternalEnergy];
    const PropertyRow& H = r->rows[kEnthalpy];
    const PropertyRow& S = r->rows[kEntropy];
    const PropertyRow& A = r->rows[kHelmholtzEnergy];
    const PropertyRow& G = r->rows[kGibbsEnergy];
    // MPa times cm³/mol is J/mol, so PV needs no factor: for pure CO2 at 400 K, 10 * 256.7884 =
    // 2567.88, the gap between the worked H and U.
    EXPECT_NEAR(H.value, U.value + PV, 1e-6 * std::fabs(H.value));
    EXPECT_NEAR(G.value, A.value + PV, 1e-6 * std::fabs(G.value));
    EXPECT_NEAR(A.value, U.value - c.T * S.value, 1e-9 * std::fabs(A.value));
    EXPECT_NEAR(A.ideal, U.ideal - c.T * S.ideal, 1e-9 * std::fabs(A.ideal));
    // The ideal mixture has its own volume, built from the pure gases, so PV above does not apply
    // to it. Comparing G - A with H - U cancels that unknown term.
    EXPECT_NEAR(G.ideal - A.ideal, H.ideal - U.ideal, 1e-9 * std::fabs(G.ideal));
  }
}

TEST_F(ThermoResultsTest, AnEquimolarMixtureNearTheIdealGasHasTheMixingTermAsItsWholeExcess) {
  Publish({{kN2, 0.5}, {kCH4, 0.5}});
  const auto g = cf::PublishedGases();
  const double T = 500, P = 1e-4;
  // At 1e-4 MPa the molar volume is near RT/P, about 4.2e7 cm³, so attraction and molecular size
  // hardly count.
  const auto r = ComputeThermoResults(T, P, cf::LargestRoot(cf::MixA(g), cf::MixB(g), T, P));
  ASSERT_TRUE(r);
  const double ln2 = std::log(2.0);
  EXPECT_NEAR(r->rows[kEntropy].excess, R * ln2, 1e-5);
  // -RT ln 2 is about -2881.6 J/mol here. Mixing changes S, and through -TS also A and G, but
  // leaves U and H alone, hence the zeros below.
  EXPECT_NEAR(r->rows[kHelmholtzEnergy].excess, -R * T * ln2, 5e-3);
  EXPECT_NEAR(r->rows[kGibbsEnergy].excess, -R * T * ln2, 5e-3);
  EXPECT_NEAR(r->rows[kInternalEnergy].excess, 0, 5e-3);
  EXPECT_NEAR(r->rows[kEnthalpy].excess, 0, 5e-3);
}

TEST_F(ThermoResultsTest, OneGasLeavesThePureGasVolumesAloneAMixtureRewritesThem) {
  Publish({{kCO2, 1.0}});
  // Marker values: the 3 must still be there after a one-gas calculation.
  Globals::Vm_pure[0] = {1, 2, 3};
  auto r = ComputeThermoResults(400, 10, 256.7883824);
  ASSERT_TRUE(r);
  for (const PropertyRow& row : r->rows) {
    // Exact equality is meant: for one gas the ideal column is the same number as the value, not a
    // second calculation that rounds differently.
    EXPECT_EQ(row.ideal, row.value);
    EXPECT_EQ(row.excess, 0);
  }
  EXPECT_EQ(Globals::Vm_pure[0][2], 3);

  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  const auto g = cf::PublishedGases();
  r = ComputeThermoResults(400, 10, cf::LargestRoot(cf::MixA(g), cf::MixB(g), 400, 10));
  ASSERT_TRUE(r);
  // Entry 0 of each gas is the largest root of that gas alone at the mixture's T and P, in the
  // order of the published gases.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NEAR(Globals::Vm_pure[i][0], cf::LargestRoot(g[i].a, g[i].b, 400, 10), 1e-9 * Globals::Vm_pure[i][0]);
}

// No result rather than a number that is not finite: the ideal mixture
// needs a positive pressure, the logarithms a volume above b, the per-gram
// values a molar mass.
TEST_F(ThermoResultsTest, NoResultsWhereTheFormulasHaveNone) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  const auto g = cf::PublishedGases();
  const double b = cf::MixB(g);
  // Each call spoils one argument and keeps the others usable.
  EXPECT_FALSE(ComputeThermoResults(400, 0, 300));
  EXPECT_FALSE(ComputeThermoResults(400, -1, 300));
  EXPECT_FALSE(ComputeThermoResults(0, 10, 300));
  // A volume equal to b already fails, since ln(V - b) would be ln 0.
  EXPECT_FALSE(ComputeThermoResults(400, 10, b));
  EXPECT_FALSE(ComputeThermoResults(400, 10, 0));
  // The control: the same fluid and volume give a result once T and P are positive.
  EXPECT_TRUE(ComputeThermoResults(400, 10, 300));

  ClearComposition();  // the fluid window's "clear": no mixture, no molar mass
  // These arguments succeeded just above, so only the cleared composition can cause the refusal.
  EXPECT_FALSE(ComputeThermoResults(400, 10, 300));
}

// A component whose fraction is 0 adds no mixing term (x ln x tends to 0),
// so the values are those of the other gases alone.
TEST_F(ThermoResultsTest, AComponentOfFractionZeroAddsNothing) {
  Publish({{kCO2, 1.0}});
  const auto pure = ComputeThermoResults(400, 10, 256.7883824);
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // Overwriting the fractions after publishing keeps methane as a second component, so the mixture
  // path runs. Publishing CO2 alone would take the one-gas path instead.
  Globals::composition[0] = 1.0;
  Globals::composition[1] = 0.0;
  const auto r = ComputeThermoResults(400, 10, 256.7883824);
  ASSERT_TRUE(pure && r);
  for (int q = 0; q < kQuantityCount; ++q) {
    const auto k = static_cast<std::size_t>(q);
    EXPECT_NEAR(r->rows[k].value, pure->rows[k].value, 1e-9 * std::fabs(pure->rows[k].value));
    // With all the weight on CO2, the ideal mixture is CO2 at its own root, the volume passed in,
    // so it must match the pure value.
    EXPECT_NEAR(r->rows[k].ideal, pure->rows[k].value, 1e-9 * std::fabs(pure->rows[k].value));
    // The excess is the difference of two nearly equal numbers and may be rounding noise, so it is
    // only required to be finite; 0 * ln 0 computed directly would give NaN.
    EXPECT_TRUE(std::isfinite(r->rows[k].excess));
  }
}

TEST_F(ThermoResultsTest, UnitsAndCellTexts) {
  const QString mol = "J/mol", g = "J/g";
  for (int q = 0; q < kQuantityCount; ++q) {
    const auto row = static_cast<Quantity>(q);
    // The flag selects per mole (true) or per gram (false); entropy alone is also per kelvin.
    EXPECT_EQ(UnitText(row, true), q == kEntropy ? QString::fromUtf8("J/mol\u00B7K") : mol);
    EXPECT_EQ(UnitText(row, false), q == kEntropy ? QString::fromUtf8("J/g\u00B7K") : g);
  }
  // These names also pin the row order that ExpectRowsAgree relies on.
  EXPECT_EQ(kQuantityNames[0], "Internal Energy");
  EXPECT_EQ(kQuantityNames[1], "Enthalpy");
  EXPECT_EQ(kQuantityNames[2], "Entropy");
  EXPECT_EQ(kQuantityNames[3], "Helmholtz Energy");
  EXPECT_EQ(kQuantityNames[4], "Gibbs Energy");
  // Both texts carry seven significant digits, so the number of decimals depends on the size: one
  // here, three for the per-gram value.
  EXPECT_EQ(ValueText(-394265.7184, 44.0098, true), "-394265.7");
  EXPECT_EQ(ValueText(-394265.7184, 44.0098, false), "-8958.589");  // -394265.7184 / 44.0098 = -8958.5892
  EXPECT_EQ(ValueText(std::nan(""), 44.0098, true), "---");
  // Per gram divides by the molar mass, so a mass of 0 shows dashes like a value that is not a
  // number.
  EXPECT_EQ(ValueText(1.0, 0.0, false), "---");
}

}  // namespace
