// The chemical potentials of the gases of a mixture at a chosen root,
// without a window: against mu_i = mu0_i(T) + RT ln(x_i phi_i P/P0) written
// out in the test, and the Gibbs-Duhem sum against the Gibbs energy of the
// mixture.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "procedures/chempot/ChemPotResults.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace chempot;
using namespace fluid_fixture;
namespace cf = vdw_closed_form;

// Publish and the direct writes to Globals::composition change global state that outlives a test,
// so every test ends by resetting it. Without this a later test could start from a leftover fluid.
class ChemPotResultsTest : public ::testing::Test {
 protected:
  void TearDown() override { Globals::InitializeFluidState(); }
};

// Mean molar mass, the sum of x_i M_i. Globals::number is the index of the last gas and not a
// count, hence the <=: for a single gas it is 0 and the loop runs once.
double MolarMass() {
  double M = 0;
  for (Globals::Integer i = 0; i <= Globals::number; ++i)
    M += Globals::composition[static_cast<std::size_t>(i)] * Globals::molemass[static_cast<std::size_t>(i)];
  return M;
}

struct Case {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  double T, P;
  bool smallestRoot;
  // In the order of the published gases, because the test pairs these names with the result lines
  // and with mu by index.
  std::vector<const char*> gases;
};

const Case kCases[] = {
    {"CO2 400 K 10 MPa", {{kCO2, 1.0}}, 400, 10, false, {"CO2"}},
    {"CO2-CH4 300 K 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, 300, 10, false, {"CO2", "CH4"}},
    {"H2O-CO2-N2 500 K 50 MPa", {{kH2O, 0.8}, {kCO2, 0.15}, {kN2, 0.05}}, 500, 50, false, {"H2O", "CO2", "N2"}},
    {"CO2 liquid 250 K 1 MPa", {{kCO2, 1.0}}, 250, 1, true, {"CO2"}},
    {"eleven gases 600 K 30 MPa",
     {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
      {10, 0.05}},
     600, 30, false, {"H2O", "CO2", "N2", "H2S", "NH3", "H2", "O2", "CO", "Ar", "CH4", "C2H6"}},
};

TEST_F(ChemPotResultsTest, AgreeWithTheStandardPotentialPlusRTLnOfTheFugacity) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    const auto g = cf::PublishedGases();
    const double a = cf::MixA(g), b = cf::MixB(g);
    // The volume comes from the bisection in the closed forms, so the function is checked at a
    // root that was found without the engine.
    const double V = c.smallestRoot ? cf::SmallestRoot(a, b, c.T, c.P) : cf::LargestRoot(a, b, c.T, c.P);
    const auto r = ComputeChemicalPotentials(c.T, c.P, V);
    ASSERT_TRUE(r);
    const std::vector<double> mu = cf::ChemicalPotentials(g, c.T, V);
    const double M = MolarMass();
    EXPECT_NEAR(r->molarMass, M, 1e-12 * M);
    ASSERT_EQ(r->lines.size(), c.gases.size());
    for (std::size_t i = 0; i < mu.size(); ++i) {
      SCOPED_TRACE(c.gases[i]);
      EXPECT_EQ(r->lines[i].gas, c.gases[i]);
      ASSERT_TRUE(r->lines[i].perMole && r->lines[i].perGram);
      // Relative tolerance; fabs keeps it positive when a potential is negative.
      EXPECT_NEAR(*r->lines[i].perMole, mu[i], 1e-9 * std::fabs(mu[i]));
      // The divisor is the molar mass of the mixture, the same M for every gas, and not the molar
      // mass of the gas in that line.
      EXPECT_NEAR(*r->lines[i].perGram, mu[i] / M, 1e-9 * std::fabs(mu[i] / M));
    }
  }
}

// Gibbs-Duhem at constant T and P: the fraction-weighted sum of the
// potentials is the Gibbs energy of the mixture.
TEST_F(ChemPotResultsTest, TheirFractionWeightedSumIsTheGibbsEnergyOfTheMixture) {
  const std::vector<std::pair<int, double>> fluids[] = {
      {{kCO2, 0.5}, {kCH4, 0.5}},
      {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
       {10, 0.05}}};
  for (const auto& fluid : fluids) {
    Publish(fluid);
    const auto g = cf::PublishedGases();
    const double T = 300, P = 10;
    const double V = cf::LargestRoot(cf::MixA(g), cf::MixB(g), T, P);
    const auto r = ComputeChemicalPotentials(T, P, V);
    ASSERT_TRUE(r);
    double sum = 0;
    for (std::size_t i = 0; i < g.size(); ++i) sum += g[i].x * *r->lines[i].perMole;
    // G is taken at the same V as the potentials. At another root of the same T and P the two
    // sides would describe different phases.
    const double G = cf::Mixture(g, T, V).G;
    EXPECT_NEAR(sum, G, 1e-9 * std::fabs(G)) << g.size() << " gases";
  }
}

TEST_F(ChemPotResultsTest, PerGramOfOneGasIsDividedByItsOwnMolarMass) {
  Publish({{kCO2, 1.0}});
  const auto r = ComputeChemicalPotentials(400, 10, 256.7883824);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->molarMass, 44.0098, 1e-12);
  // Only the ratio of the two returned numbers is tested, so the check does not depend on how
  // exactly the volume above solves the cubic.
  EXPECT_NEAR(*r->lines[0].perGram, *r->lines[0].perMole / 44.0098, 1e-9);
}

// A gas whose fraction is 0 has no finite potential (RT ln x_i): no number
// for it, while the others keep theirs.
TEST_F(ChemPotResultsTest, AGasOfFractionZeroHasNoPotential) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // Overwriting the fractions after Publish keeps CH4 in the list with Globals::number unchanged,
  // so the result still has two lines, one of them for a gas with nothing in it.
  Globals::composition[0] = 1.0;
  Globals::composition[1] = 0.0;
  const auto r = ComputeChemicalPotentials(400, 10, 256.7883824);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->lines.size(), 2u);
  EXPECT_EQ(r->lines[1].gas, "CH4");
  EXPECT_FALSE(r->lines[1].perMole);
  EXPECT_FALSE(r->lines[1].perGram);
  // With fractions 1 and 0 the mixing rules collapse to pure CO2: the terms with x = 0 vanish and
  // a = sqrt(a1 a1) = a1, b = b1. The CO2 potential must therefore equal that of the pure gas at
  // the same T, P and V.
  Publish({{kCO2, 1.0}});
  const auto pure = ComputeChemicalPotentials(400, 10, 256.7883824);
  ASSERT_TRUE(r->lines[0].perMole && pure);
  EXPECT_NEAR(*r->lines[0].perMole, *pure->lines[0].perMole, 1e-9 * std::fabs(*pure->lines[0].perMole));
}

TEST_F(ChemPotResultsTest, NoPotentialsWhereTheFormulaHasNone) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  const double b = cf::MixB(cf::PublishedGases());
  EXPECT_FALSE(ComputeChemicalPotentials(300, 0, 300)) << "the engine's zeros are no potentials";
  EXPECT_FALSE(ComputeChemicalPotentials(300, -1, 300));
  EXPECT_FALSE(ComputeChemicalPotentials(0, 10, 300));
  // At V = b the free volume V - b is 0, so b_i/(V - b) and ln((V - b)/V) have no finite value.
  EXPECT_FALSE(ComputeChemicalPotentials(300, 10, b));
  // The counterpart to the refusals above: with valid T, P and V the same fluid gives a result, so
  // each refusal is due to the one argument that was changed.
  EXPECT_TRUE(ComputeChemicalPotentials(300, 10, 300));
  ClearComposition();
  // Same arguments as the accepted call; only the composition is gone.
  EXPECT_FALSE(ComputeChemicalPotentials(300, 10, 300));
}

}  // namespace
