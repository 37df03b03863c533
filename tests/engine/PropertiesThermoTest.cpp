// Ideal-gas heat capacity, entropy and enthalpy; the ideal mixture of pure
// van der Waals gases; chemical potentials of the mixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "tests/engine/CoreTestSupport.h"

namespace {

using namespace Globals;
using core_test::Fractions;
using core_test::PublishParts;

// Checks the thermodynamic functions against fixed numbers, independently evaluated tables and
// identities such as G = H - TS or mu_i = dA/dn_i. The functions read the fluid from shared
// globals (gas, a_waals, b_waals, number), so a test publishes its mixture, or sets gas directly,
// before it calls them. The count argument is the index of the last component: 1 for two gases, -1
// for none. The chemical potential tests mostly take a volume from the cubic's roots, or a
// pressure from a chosen volume, and pass both on, because mu is evaluated at the given volume.
constexpr double R = 8.314472;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FluidTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeFluidState(); }
  // The yield hook captures the fixture's this pointer, so it has to be removed before the fixture
  // is destroyed; otherwise a later yield would call into a dead object.
  void TearDown() override {
    SetYieldHook(nullptr);
    InitializeFluidState();
  }

  // Records, at every cooperative yield, whether `gas` still holds what it
  // held when the watch began: code that runs during a yield must never see
  // a changed composition.
  void WatchGasDuringYields() {
    // The snapshot is taken once, so call this after PublishParts: publishing again, or writing
    // gas by hand, would be counted as a change at the next yield.
    watched_ = gas;
    SetYieldHook([this] {
      ++yields_;
      if (gas != watched_) ++changedAtYield_;
    });
  }
  FixedArray<Integer, 11> watched_{};
  int yields_ = 0;
  int changedAtYield_ = 0;
};

// ---- IdealGas ---------------------------------------------------------------

const std::vector<double> kOne = {1.0};

// Overwrites only component 0 of gas and leaves it changed, so a caller that needs its published
// mixture must publish again. Type 0 gives the heat capacity, 1 the entropy and 2 the enthalpy.
double PureIdealGas(int type, int slot, double T) {
  gas[0] = slot;
  return IdealGas(type, 0, kOne, T);
}

using IdealGasTest = FluidTest;

TEST_F(IdealGasTest, WorkedValues) {
  EXPECT_NEAR(PureIdealGas(0, 0, 298.15), 33.569197, 5e-7);
  // 298.15 K is the reference temperature: both integrals of the heat capacity are zero there, so
  // entropy and enthalpy must equal the tabulated constants exactly, without a tolerance.
  EXPECT_EQ(PureIdealGas(1, 0, 298.15), 188.72);
  EXPECT_EQ(PureIdealGas(2, 0, 298.15), -241814.0);
  EXPECT_NEAR(PureIdealGas(0, 0, 1000.0), 41.240363, 5e-7);
  EXPECT_NEAR(PureIdealGas(1, 0, 1000.0), 232.600328, 5e-7);
  for (double T : {50.0, 298.15, 1000.0, 3000.0}) EXPECT_EQ(PureIdealGas(0, 8, T), 20.79) << T;
  EXPECT_NEAR(PureIdealGas(1, 8, 1000.0), 179.999197, 5e-7);
  // Argon's heat capacity is constant, so the integrals have a simple closed form: S = 154.84 +
  // 20.79 ln(1000 / 298.15) = 179.9992, and H = 20.79 * 701.85 = 14591.4615 J/mol.
  EXPECT_NEAR(PureIdealGas(1, 8, 1000.0), 154.84 + 20.79 * (std::log(1000.0) - std::log(298.15)),
              1e-9);
  EXPECT_NEAR(PureIdealGas(2, 8, 1000.0), 20.79 * 701.85, 1e-8);
  EXPECT_NEAR(PureIdealGas(0, 10, 1000.0), 122.6162, 5e-5);
  EXPECT_NEAR(PureIdealGas(1, 10, 1000.0), 332.083883, 5e-7);
}

TEST_F(IdealGasTest, MixtureIsTheFractionWeightedSumWithoutMixingTerm) {
  PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  EXPECT_NEAR(IdealGas(0, 1, x, 500.0), 39.918551, 5e-7);
  // Half of water's 206.421784 plus half of CO2's 234.865798 gives 220.643791. An ideal mixing
  // term, -R sum x ln x, would add 8.314472 * ln 2 = 5.763 and fail here.
  EXPECT_NEAR(IdealGas(1, 1, x, 500.0), 220.643791, 5e-7);
  const double h = IdealGas(2, 1, x, 500.0);
  EXPECT_NEAR(h, 0.5 * IdealGasOfSlot(2, 0, 500.0) + 0.5 * IdealGasOfSlot(2, 1, 500.0), 1e-8);
  // The sum runs over several slots, yet the published composition must be the same afterwards.
  EXPECT_EQ(gas[0], 0);
  EXPECT_EQ(gas[1], 1);
}

// One row per gas pins the transcription of its coefficients: heat
// capacities against tabulated ideal-gas values, standard entropy and
// enthalpy of formation at 298.15 K exactly as the data give them.
TEST_F(IdealGasTest, EveryGasAgainstTabulatedData) {
  struct Row {
    int slot;
    double cp298;   // J/(mol K), tabulated
    double cp1000;  // J/(mol K), tabulated; 0 where not checked
    double S0;
    double H0;
  };
  const Row rows[] = {
      {0, 33.58, 41.27, 188.72, -241814}, {1, 37.12, 54.31, 213.79, -393510},
      {2, 29.12, 32.70, 191.61, 0},       {3, 34.19, 0, 205.8, -20627},
      {4, 35.06, 56.49, 192.78, -45940},  {5, 28.84, 30.20, 130.68, 0},
      {6, 29.38, 34.87, 205.15, 0},       {7, 29.14, 33.18, 197.67, -110530},
      {8, 20.79, 20.79, 154.84, 0},       {9, 35.69, 71.80, 186.26, -74810},
      {10, 52.49, 0, 229.492, -84997},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(GasName(r.slot));
    EXPECT_NEAR(IdealGasOfSlot(0, r.slot, 298.15), r.cp298, 0.02 * r.cp298);
    // A zero marks a value that is not checked. Without this guard the tolerance would be zero
    // too, and the comparison would fail.
    if (r.cp1000 > 0) {
      EXPECT_NEAR(IdealGasOfSlot(0, r.slot, 1000.0), r.cp1000, 0.02 * r.cp1000);
    }
    EXPECT_EQ(IdealGasOfSlot(1, r.slot, 298.15), r.S0);
    EXPECT_EQ(IdealGasOfSlot(2, r.slot, 298.15), r.H0);
  }
}

// Every row of the coefficient table at two temperatures, the heat capacity
// and its integrals evaluated independently in 40-digit arithmetic: a wrong
// digit in any coefficient, standard entropy or enthalpy shows.
TEST_F(IdealGasTest, EveryGasAgainstItsCoefficientsEvaluatedIndependently) {
  struct Row {
    int slot;
    double T, Cp, S, H;
  };
  const Row rows[] = {
      {0, 500.0, 35.1839396036, 206.421784491, -234889.111642},
      {0, 1500.0, 46.9845794155, 250.450766877, -193720.577999},
      {1, 500.0, 44.6531627999, 234.865797832, -385215.746087},
      {1, 1500.0, 58.3772056987, 292.197723225, -331799.05179},
      {2, 500.0, 29.59961, 206.707304744, 5898.40328297},
      {2, 1500.0, 34.8861788889, 241.864297103, 38397.1399496},
      {3, 500.0, 37.2143422994, 224.104318469, -13454.009434},
      {3, 1500.0, 51.5401292339, 272.358156747, 31801.1626351},
      {4, 500.0, 41.9773329239, 212.653095805, -38125.7269224},
      {4, 1500.0, 66.3194352521, 271.296500886, 17498.0492433},
      {5, 500.0, 29.2501450466, 145.75115733, 5887.08124591},
      {5, 1500.0, 32.2393199719, 178.842806243, 36278.4811149},
      {6, 500.0, 31.1567728917, 220.701854995, 6087.86847823},
      {6, 1500.0, 36.6415055039, 258.078618335, 40608.4920982},
      {7, 500.0, 29.7867419082, 212.753820255, -104634.494798},
      {7, 1500.0, 35.1716110744, 248.397876883, -71694.2584825},
      {8, 500.0, 20.79, 165.58866665, 4196.4615},
      {8, 1500.0, 20.79, 188.428816131, 24986.4615},
      {9, 500.0, 46.4127611221, 206.948884167, -66636.7474732},
      {9, 1500.0, 86.6592381311, 279.742067592, 3334.43913145},
      {10, 500.0, 78.0394, 262.951798405, -71714.7031458},
      {10, 1500.0, 146.0502, 386.851125649, 47377.6968542},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(GasName(r.slot)) + " at " + std::to_string(r.T));
    EXPECT_NEAR(PureIdealGas(0, r.slot, r.T), r.Cp, 1e-10 * r.Cp);
    EXPECT_NEAR(PureIdealGas(1, r.slot, r.T), r.S, 1e-10 * r.S);
    // Formation enthalpies can be negative, so the tolerance needs the absolute value: for water
    // at 500 K it is 1e-10 * 234889, about 2.3e-5 J/mol.
    EXPECT_NEAR(PureIdealGas(2, r.slot, r.T), r.H, 1e-10 * std::fabs(r.H));
  }
}

// dH/dT = Cp and T dS/dT = Cp: checks every antiderivative against the
// heat capacity it integrates.
TEST_F(IdealGasTest, EntropyAndEnthalpyIntegrateTheHeatCapacity) {
  for (int slot = 0; slot <= 10; ++slot) {
    SCOPED_TRACE(GasName(slot));
    // 298.15 K is among the points so that the central difference straddles the reference
    // temperature, where the integrals change sign.
    for (double T : {120.0, 298.15, 650.0, 1500.0}) {
      const double h = 1e-3;
      const double cp = IdealGasOfSlot(0, slot, T);
      const double dH = (IdealGasOfSlot(2, slot, T + h) - IdealGasOfSlot(2, slot, T - h)) / (2 * h);
      const double dS = (IdealGasOfSlot(1, slot, T + h) - IdealGasOfSlot(1, slot, T - h)) / (2 * h);
      // Enthalpies reach hundreds of thousands of J/mol, and subtracting two close ones loses
      // digits, hence the absolute part of the tolerance on top of the relative one.
      EXPECT_NEAR(dH, cp, 1e-5 * cp + 1e-4) << T;
      EXPECT_NEAR(T * dS, cp, 1e-5 * cp) << T;
    }
  }
}

TEST_F(IdealGasTest, OneSlotEqualsTheOneElementListWithoutTouchingGas) {
  for (int slot = 0; slot <= 10; ++slot) {
    for (int type = 0; type <= 2; ++type) {
      const double direct = IdealGasOfSlot(type, slot, 612.5);
      // Equality is exact because a single fraction of 1.0 multiplies without rounding. The direct
      // value is computed first, before PureIdealGas sets gas[0] to the same slot.
      EXPECT_EQ(direct, PureIdealGas(type, slot, 612.5)) << slot << " " << type;
    }
  }
  gas[0] = 4;
  // Asks for slot 9 while component 0 is slot 4: an implementation that borrowed gas[0] to pass
  // the slot on would have to put the 4 back.
  IdealGasOfSlot(1, 9, 400.0);
  EXPECT_EQ(gas[0], 4);
}

TEST_F(IdealGasTest, NeutralValues) {
  PublishParts({{0, 0.5}, {1, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  for (int type : {3, -1, 99}) EXPECT_EQ(IdealGas(type, 1, x, 500.0), 0.0) << type;
  for (int type = 0; type <= 2; ++type) {
    EXPECT_EQ(IdealGas(type, -1, x, 500.0), 0.0);
    EXPECT_EQ(IdealGasOfSlot(type, 11, 500.0), 0.0);
    EXPECT_EQ(IdealGasOfSlot(type, -1, 500.0), 0.0);
  }
  // A component that is no gas slot adds nothing.
  gas[1] = 11;
  // The remaining fraction is not rescaled to 1: the result is half of water's heat capacity,
  // about 17.59 J/(mol K), not the full 35.18.
  EXPECT_EQ(IdealGas(0, 1, x, 500.0), 0.5 * IdealGasOfSlot(0, 0, 500.0));
  // With no gas slot at all there is nothing to add.
  gas[0] = -1;
  for (int type = 0; type <= 2; ++type) EXPECT_EQ(IdealGas(type, 1, x, 500.0), 0.0) << type;
}

// ---- Ideal_Mixing -------------------------------------------------------------

using IdealMixingTest = FluidTest;

TEST_F(IdealMixingTest, PureWaterWithThreeRoots) {
  PublishParts({{0, 1.0}});
  // Vm_pure is filled by this call, so the root checks below must follow it. Column 1 holds the
  // smallest root, column 2 the largest and column 0 the one between.
  const double V = Ideal_Mixing(0, 0, kOne, 298.15, 0.1);
  EXPECT_NEAR(Vm_pure[0][0], 188.3375, 5e-5);
  EXPECT_NEAR(Vm_pure[0][1], 36.42051, 5e-6);
  EXPECT_GT(Vm_pure[0][2], 100 * Vm_pure[0][0]);
  // The vapour-like root is the one used here; it lies close to the ideal-gas volume RT/P =
  // 8.314472 * 298.15 / 0.1, about 24790 cm3/mol.
  EXPECT_EQ(V, Vm_pure[0][2]);
  EXPECT_NEAR(Ideal_Mixing(1, 0, kOne, 298.15, 0.1), 188.6443, 5e-5);
}

TEST_F(IdealMixingTest, PureCarbonDioxideWithOneRoot) {
  PublishParts({{1, 1.0}});
  EXPECT_NEAR(Ideal_Mixing(0, 0, kOne, 400.0, 10.0), 256.7884, 5e-5);
  EXPECT_NEAR(Vm_pure[0][0], 256.7884, 5e-5);
  // With a single real root the volume stands in column 0 and the other two columns are set to
  // zero, so a zero there means no root.
  EXPECT_EQ(Vm_pure[0][1], 0.0);
  EXPECT_EQ(Vm_pure[0][2], 0.0);
  EXPECT_NEAR(Ideal_Mixing(1, 0, kOne, 400.0, 10.0), 183.3267, 5e-5);
}

// H = U + PV, G = A + PV, A = U - TS and G = H - TS, with P the given
// pressure, for single gases and mixtures, one and three roots.
TEST_F(IdealMixingTest, PropertiesAreThermodynamicallyConsistent) {
  struct Case {
    std::vector<std::pair<int, double>> fluid;
    double T, P;
  };
  const Case cases[] = {
      {{{1, 1.0}}, 400.0, 10.0},
      {{{0, 1.0}}, 298.15, 0.1},
      {{{1, 0.5}, {9, 0.5}}, 400.0, 10.0},
      {{{0, 0.2}, {2, 0.1}, {3, 0.3}, {5, 0.15}, {10, 0.25}}, 350.0, 4.0},
  };
  for (const Case& c : cases) {
    PublishParts(c.fluid);
    // The fractions are read back after publishing, so their order and length match the components
    // that number and the van der Waals tables describe.
    const std::vector<double> x = Fractions();
    const double V = Ideal_Mixing(0, number, x, c.T, c.P);
    const double S = Ideal_Mixing(1, number, x, c.T, c.P);
    const double A = Ideal_Mixing(2, number, x, c.T, c.P);
    const double U = Ideal_Mixing(3, number, x, c.T, c.P);
    const double H = Ideal_Mixing(4, number, x, c.T, c.P);
    const double G = Ideal_Mixing(5, number, x, c.T, c.P);
    // The relative part follows the size of H; the fixed 1e-6 keeps the tolerance usable if H
    // comes out near zero.
    const double tol = 1e-9 * std::fabs(H) + 1e-6;
    SCOPED_TRACE(std::to_string(number) + " at " + std::to_string(c.T));
    // MPa times cm3/mol is J/mol, so P V needs no conversion factor: for CO2 at 400 K, 10 *
    // 256.7884 = 2567.884 J/mol.
    EXPECT_NEAR(H, U + c.P * V, tol);
    EXPECT_NEAR(G, A + c.P * V, tol);
    EXPECT_NEAR(A, U - c.T * S, tol);
    EXPECT_NEAR(G, H - c.T * S, tol);
  }
}

TEST_F(IdealMixingTest, MixtureIsTheMeanOfItsPureGases) {
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  std::vector<double> mixture;
  // All six properties are collected before the pure gases are published below, since publishing
  // replaces the mixture these calls read.
  for (int type = 0; type <= 5; ++type) mixture.push_back(Ideal_Mixing(type, 1, x, 400.0, 10.0));
  EXPECT_NEAR(Vm_pure[1][0], 312.0072, 5e-5);
  // The mean of the two pure volumes: (256.7884 + 312.0072) / 2 = 284.3978 cm3/mol.
  EXPECT_NEAR(mixture[0], 284.3978, 5e-5);
  EXPECT_NEAR(mixture[1], 170.2861, 5e-5);

  // Each gas alone, published as a pure fluid.
  std::vector<double> co2, ch4;
  PublishParts({{1, 1.0}});
  for (int type = 0; type <= 5; ++type) co2.push_back(Ideal_Mixing(type, 0, kOne, 400.0, 10.0));
  PublishParts({{9, 1.0}});
  for (int type = 0; type <= 5; ++type) ch4.push_back(Ideal_Mixing(type, 0, kOne, 400.0, 10.0));
  for (std::size_t type = 0; type <= 5; ++type)
    EXPECT_NEAR(mixture[type], 0.5 * co2[type] + 0.5 * ch4[type], 1e-9 * std::fabs(mixture[type]))
        << type;
}

TEST_F(IdealMixingTest, PureGasAtItsCriticalPointUsesTheTripleRoot) {
  for (int slot = 0; slot <= 10; ++slot) {
    SCOPED_TRACE(GasName(slot));
    PublishParts({{slot, 1.0}});
    const double V = Ideal_Mixing(0, 0, kOne, Tcrit[0], Pcrit[0]);
    // A van der Waals gas at its own critical point has the triple root V = 3b. Near a triple root
    // an error grows like its cube root, so rounding of about 1e-16 can move V by some 1e-5 of
    // itself; a much tighter tolerance would fail on rounding alone.
    EXPECT_NEAR(V, 3 * b_waals[0], 1e-4 * V);
    for (int type = 1; type <= 5; ++type)
      EXPECT_TRUE(std::isfinite(Ideal_Mixing(type, 0, kOne, Tcrit[0], Pcrit[0]))) << type;
  }
}

TEST_F(IdealMixingTest, WritesOnlyItsRowsOfVmPureAndLeavesGasAlone) {
  PublishParts({{1, 0.5}, {9, 0.5}});
  // No volume is negative, so -7 tells an untouched row from one that was written, including one
  // written with zeros.
  for (auto& row : Vm_pure) row = {-7.0, -7.0, -7.0};
  const std::vector<double> x = {0.5, 0.5};
  WatchGasDuringYields();
  for (int type : {6, -1}) EXPECT_EQ(Ideal_Mixing(type, 1, x, 400.0, 10.0), 0.0);
  EXPECT_NEAR(Vm_pure[0][0], 256.7884, 5e-5);  // rewritten also for an unknown type
  EXPECT_NEAR(Vm_pure[1][0], 312.0072, 5e-5);
  // Two components own rows 0 and 1; the other nine rows must keep the marker.
  for (std::size_t row = 2; row < 11; ++row) EXPECT_EQ(Vm_pure[row][0], -7.0) << row;
  Ideal_Mixing(5, 1, x, 400.0, 10.0);
  // Without at least one yield the hook would never have compared anything, and the zero count
  // below would prove nothing.
  EXPECT_GT(yields_, 0);
  EXPECT_EQ(changedAtYield_, 0);
  EXPECT_EQ(gas, watched_);
}

// ---- ChemicalPotential ----------------------------------------------------------

using ChemicalPotentialTest = FluidTest;

TEST_F(ChemicalPotentialTest, PureGasEqualsItsGibbsEnergy) {
  PublishParts({{1, 1.0}});
  const double G = Ideal_Mixing(5, 0, kOne, 400.0, 10.0);
  // Under these conditions CO2 has one real root, so column 0 of the first row is the volume that
  // Ideal_Mixing used as well.
  const double V = Molar_Volume(a_waals[0][0], b_waals[0], 400.0, 10.0)[0][0];
  EXPECT_NEAR(ChemicalPotential(0, kOne, 400.0, 10.0, V)[0], G, 1e-9 * std::fabs(G));
  // The volume rounded to four decimals no longer matches 10 MPa exactly, so the result shifts
  // slightly and the tolerance is a hundred times wider.
  EXPECT_NEAR(ChemicalPotential(0, kOne, 400.0, 10.0, 256.7884)[0], G, 1e-7 * std::fabs(G));
}

TEST_F(ChemicalPotentialTest, PressureEntersOnlyTheGuard) {
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> x = {0.5, 0.5};
  const std::vector<double> mu = ChemicalPotential(1, x, 400.0, 10.0, 300.0);
  ASSERT_EQ(mu.size(), 2u);
  // The volume alone fixes the state, so even a negative pressure gives identical results; only a
  // pressure of zero or NaN triggers the neutral answer.
  for (double P : {-3.0, 1e-9, 500.0}) EXPECT_EQ(ChemicalPotential(1, x, 400.0, P, 300.0), mu) << P;
  const std::vector<double> zeros = {0.0, 0.0};
  const double bmix = bMixture(1, x);
  EXPECT_EQ(ChemicalPotential(1, x, 400.0, 0.0, 300.0), zeros);
  // The repulsion term contains ln(V - b), which has no finite value at V = b, so the volume must
  // lie strictly above the mixture's b.
  EXPECT_EQ(ChemicalPotential(1, x, 400.0, 10.0, bmix), zeros);
  EXPECT_EQ(ChemicalPotential(1, x, 0.0, 10.0, 300.0), zeros);
  EXPECT_EQ(ChemicalPotential(1, x, -5.0, 10.0, 300.0), zeros);
  EXPECT_EQ(ChemicalPotential(1, x, kNaN, 10.0, 300.0), zeros);
  EXPECT_EQ(ChemicalPotential(1, x, 400.0, kNaN, 300.0), zeros);
  EXPECT_EQ(ChemicalPotential(1, x, 400.0, 10.0, kNaN), zeros);
  EXPECT_TRUE(ChemicalPotential(-1, x, 400.0, 10.0, 300.0).empty());
}

// The Helmholtz energy of N moles in the volume Vt, built from the ideal
// gases at 0.1 MPa and the van der Waals terms; its derivatives with respect
// to the amounts are the chemical potentials.
double HelmholtzTotal(const std::vector<double>& moles, double T, double Vt) {
  const double RT = R * T;
  double N = 0, B = 0, Aatt = 0, ideal = 0;
  for (std::size_t i = 0; i < moles.size(); ++i) {
    const double n = moles[i];
    N += n;
    B += n * b_waals[i];
    // Runs over ordered pairs, so each unlike pair counts twice, as in the mixing rule; the sum is
    // N squared times the mixture's a.
    for (std::size_t j = 0; j < moles.size(); ++j) Aatt += n * moles[j] * a_waals[i][j];
    const double G0 = IdealGasOfSlot(2, gas[i], T) - T * IdealGasOfSlot(1, gas[i], T);
    // G0 holds at 0.1 MPa. Subtracting RT turns G into A for an ideal gas, and the logarithm
    // compares the partial pressure n RT / Vt with 0.1 MPa, so it carries the mixing entropy too.
    ideal += n * (G0 - RT + RT * std::log(n * RT / (0.1 * Vt)));
  }
  return ideal - N * RT * std::log((Vt - B) / Vt) - Aatt / Vt;
}

TEST_F(ChemicalPotentialTest, DerivativeOfTheHelmholtzEnergyAndEulerSum) {
  PublishParts({{1, 0.35}, {2, 0.15}, {4, 0.2}, {9, 0.3}});
  const std::vector<double> x = Fractions();
  const double T = 420.0, V = 180.0;
  const double a = aMixture(number, x), b = bMixture(number, x);
  // The pressure is derived from the chosen volume so that both describe the same state; the Euler
  // sum below needs that, since it adds P V.
  const double P = Pressure(a, b, T, V);
  const std::vector<double> mu = ChemicalPotential(number, x, T, P, V);

  // mu_i = dA/dn_i at constant T and total volume.
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double h = 1e-5;
    std::vector<double> up = x, down = x;
    // The amounts are deliberately not normalised: the derivative is taken at fixed total volume,
    // so the total may become 1.00001 while the other amounts stay put.
    up[i] += h;
    down[i] -= h;
    const double dA = (HelmholtzTotal(up, T, V) - HelmholtzTotal(down, T, V)) / (2 * h);
    EXPECT_NEAR(mu[i], dA, 1e-3) << i;
  }
  // Euler: sum x_i mu_i is the molar Gibbs energy A + P V.
  double sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += x[i] * mu[i];
  const double G = HelmholtzTotal(x, T, V) + P * V;
  EXPECT_NEAR(sum, G, 1e-9 * std::fabs(G));
}

TEST_F(ChemicalPotentialTest, GibbsDuhemAtConstantTemperatureAndPressure) {
  PublishParts({{1, 0.4}, {2, 0.3}, {9, 0.3}});
  const double T = 300.0, P = 10.0;
  const std::vector<double> x = Fractions();
  // The components sum to zero, so moving along this direction keeps the fractions adding up to 1:
  // at t = 1e-5 they are 0.40001, 0.299995 and 0.299995.
  const std::vector<double> direction = {1.0, -0.5, -0.5};
  auto muAt = [&](double t) {
    std::vector<double> y = x;
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += t * direction[i];
    // The volume is solved again for each composition, because the Gibbs-Duhem relation holds at
    // constant pressure; keeping the old volume would let the pressure drift.
    const RootTable roots = Molar_Volume(aMixture(number, y), bMixture(number, y), T, P);
    EXPECT_NE(roots[1][1], 0.0);  // a single real root
    return ChemicalPotential(number, y, T, P, roots[0][0]);
  };
  const double h = 1e-5;
  const std::vector<double> up = muAt(h), down = muAt(-h);
  double duhem = 0, scale = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dmu = (up[i] - down[i]) / (2 * h);
    duhem += x[i] * dmu;
    scale = std::max(scale, std::fabs(x[i] * dmu));
  }
  // The single terms must be large, so that a sum near zero shows real cancellation and not just
  // potentials that barely react to composition.
  EXPECT_GT(scale, 1e3);
  EXPECT_NEAR(duhem, 0.0, 1e-6 * scale);
}

TEST_F(ChemicalPotentialTest, LeavesGasAloneAlsoDuringYields) {
  PublishParts({{0, 0.2}, {1, 0.3}, {9, 0.5}});
  const std::vector<double> x = Fractions();
  WatchGasDuringYields();
  const std::vector<double> mu = ChemicalPotential(number, x, 500.0, 10.0, 400.0);
  EXPECT_GT(yields_, 0);
  EXPECT_EQ(changedAtYield_, 0);
  // Has to come before gas is edited below: the hook stays installed, and from then on it would
  // compare against an outdated snapshot.
  EXPECT_EQ(gas, watched_);
  // Each component carries its own gas's ideal-gas data, not component 0's.
  std::vector<double> swapped = {0.5, 0.3, 0.2};
  // Renumbers the same mixture by exchanging components 0 and 2. The slots, both the rows and the
  // columns of a_waals, and b_waals must all move together, or the second call would describe a
  // different fluid.
  gas[0] = 9;
  gas[2] = 0;
  std::swap(a_waals[0], a_waals[2]);
  for (auto& row : a_waals) std::swap(row[0], row[2]);
  std::swap(b_waals[0], b_waals[2]);
  const std::vector<double> mu2 = ChemicalPotential(number, swapped, 500.0, 10.0, 400.0);
  // Potentials follow their gas to its new index: methane is entry 2 before and entry 0 after,
  // while CO2 stays in the middle.
  EXPECT_NEAR(mu2[0], mu[2], 1e-9 * std::fabs(mu[2]));
  EXPECT_NEAR(mu2[2], mu[0], 1e-9 * std::fabs(mu[0]));
  EXPECT_NEAR(mu2[1], mu[1], 1e-9 * std::fabs(mu[1]));
}

TEST_F(ChemicalPotentialTest, AbsentComponentIsMinusInfinity) {
  // The window passes only fractions above 0; a zero fraction has no finite
  // chemical potential, and the window must not show it.
  PublishParts({{1, 0.5}, {9, 0.5}});
  const std::vector<double> x = {1.0, 0.0};
  const std::vector<double> mu = ChemicalPotential(1, x, 400.0, 10.0, 300.0);
  EXPECT_TRUE(std::isfinite(mu[0]));
  // The logarithm of a zero fraction gives minus infinity, not NaN, and it must not spread to the
  // component that is present.
  EXPECT_EQ(mu[1], -std::numeric_limits<double>::infinity());
}

}  // namespace
