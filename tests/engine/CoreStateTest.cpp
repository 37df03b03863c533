// Fluid state, gas table, component constants and mixing rules.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "CoreTestSupport.h"
#include "engine/Core.h"
#include "engine/Yield.h"

using namespace Globals;
using core_test::CoreState;
using core_test::kGases;

namespace {

// Pins down the global fluid state and the routines that fill and read it: launch values, array
// bounds, the gas table, van der Waals constants, mixing rules and yield counts. The fixture
// resets the state around each test, then most tests publish fractions by gas slot. Publishing
// packs the positive ones into components 0 to number and fills the constants in that order, and
// the mixing rules then read them. Because these tables are shared, a test that publishes twice
// sees what the first fluid left behind.
TEST_F(CoreState, LaunchValuesAreZeroWithFixedBounds) {
  // number is the index of the last component, not a count, so 0 stands for one component; the
  // routines take -1 for none.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(PrecisionFactor, 1000000000000);
  EXPECT_EQ(solve, 0);
  for (double v : {Homogenization_Temperature, Homogenization_Pressure, LiqVap_Tbulk, LiqVap_Vbulk,
                   TempKelvin, TempCelsius, PresMPa, MolarVol, T_pseudocrit, P_pseudocrit,
                   V_pseudocrit, D_pseudocrit, V_lower, V_upper, D_lower, D_upper})
    EXPECT_EQ(v, 0);
  for (const auto* a : {&composition, &molemass, &Ttrip, &Tcrit, &Pcrit, &Vcrit, &acrit, &Zcrit,
                        &b_waals, &Fugacity, &xgas, &ygas}) {
    EXPECT_EQ(a->size(), 11u);
    for (double v : *a) EXPECT_EQ(v, 0);
  }
  for (auto v : IntegerFraction) EXPECT_EQ(v, 0);
  for (auto v : gas) EXPECT_EQ(v, 0);
  EXPECT_EQ(K_liq_vap.size(), 11u);
  for (double v : K_liq_vap) EXPECT_EQ(v, 0);
  EXPECT_EQ(Vm_mix.size(), 4u);
  for (double v : Vm_mix) EXPECT_EQ(v, 0);
  for (const auto& row : a_waals)
    for (double v : row) EXPECT_EQ(v, 0);
  for (const auto& row : Vm_pure)
    for (double v : row) EXPECT_EQ(v, 0);
  ASSERT_EQ(exports.size(), 4u);
  for (const auto& column : exports) EXPECT_TRUE(column.empty());
}

TEST_F(CoreState, InitializeFluidStateRestoresTheLaunchValues) {
  core_test::Publish({0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5});
  K_liq_vap = std::vector<double>{2, 3};
  // Changes both the column count and the column lengths, so the reset must restore four columns
  // and also empty them.
  exports.assign(2, std::vector<double>(7, 1.0));
  TempKelvin = 300;
  solve = 1;
  InitializeFluidState();
  EXPECT_EQ(number, 0);
  // Held the CO2-CH4 cross term after publishing, so a reset that cleared only the diagonal would
  // fail here.
  EXPECT_EQ(a_waals[0][1], 0);
  EXPECT_EQ(K_liq_vap[0], 0);
  EXPECT_EQ(TempKelvin, 0);
  EXPECT_EQ(solve, 0);
  ASSERT_EQ(exports.size(), 4u);
  EXPECT_TRUE(exports[0].empty());
}

// A first approach hands over an array 0 .. number; the storage must stay
// 0 .. 10 so that a reader of any entry up to 10 stays inside it.
TEST_F(CoreState, DistributionCoefficientsKeepElevenEntriesWhateverIsAssigned) {
  struct Case {
    std::vector<double> assigned;
  };
  for (const Case& c : {Case{{}}, Case{{1.5}}, Case{{1, 2, 3}}, Case{std::vector<double>(11, 4.0)},
                        Case{std::vector<double>(15, 5.0)}}) {
    // The 9s expose stale entries: after assigning {1.5}, entry 1 must read 0, not 9. Of the
    // fifteen values in the longest case, the last four are dropped.
    K_liq_vap.fill(9);
    K_liq_vap = c.assigned;
    ASSERT_EQ(K_liq_vap.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
      const double expected = i < c.assigned.size() ? c.assigned[i] : 0.0;
      EXPECT_EQ(K_liq_vap[i], expected) << "entry " << i << " after assigning " << c.assigned.size();
      EXPECT_EQ(K_liq_vap.at(i), expected);
    }
  }
  const std::vector<double> asArgument = K_liq_vap;  // readers may take it as an array
  EXPECT_EQ(asArgument.size(), 11u);
}

// An index outside an array's bounds is an error, never a read or write
// past its end.
TEST_F(CoreState, EveryIndexIsCheckedAgainstTheBounds) {
  // The index type is signed, so -1 must be caught as such as well as 11, the first index past the
  // end.
  const Integer eleven = 11, minusOne = -1;
  EXPECT_THROW(composition[eleven] = 1, std::out_of_range);
  EXPECT_THROW(static_cast<void>(gas[minusOne]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(K_liq_vap[eleven]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(Vm_mix[4]), std::out_of_range);
  // A valid row with a bad column, then a bad row with a valid column: each dimension has to be
  // checked by itself.
  EXPECT_THROW(static_cast<void>(a_waals[10][eleven]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(a_waals[eleven][0]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(Vm_pure[0][3]), std::out_of_range);
  // The last valid corners, which show that the checks do not reject one index too early.
  EXPECT_NO_THROW(Vm_pure[10][2] = 0);
  EXPECT_NO_THROW(a_waals[10][10] = 0);
}

TEST_F(CoreState, GasNamesBySlot) {
  for (std::size_t slot = 0; slot < 11; ++slot)
    EXPECT_EQ(GasName(static_cast<Integer>(slot)), kGases[slot].name);
  // Slots just outside the table must return normally here, whereas the arrays throw for such an
  // index.
  EXPECT_EQ(GasName(-1), "");
  EXPECT_EQ(GasName(11), "");
}

// Every gas alone: its row of the table, and a and b from the two literal
// expressions, bit for bit; a and b must give back the critical point
// (Pc = a / 27 b^2, Tc = 8 a / 27 R b) and agree with the definitions.
TEST_F(CoreState, EachGasAloneGetsItsRowAndItsVanDerWaalsConstants) {
  for (std::size_t slot = 0; slot < 11; ++slot) {
    SCOPED_TRACE(kGases[slot].name);
    const auto& g = kGases[slot];
    // Publishing one gas leaves entries above 0 alone, so the zeros expected at the end of each
    // pass need a fresh state.
    InitializeFluidState();
    core_test::Publish(core_test::PureSlot(slot));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(molemass[0], g.molarMass);
    EXPECT_EQ(Ttrip[0], g.tripleT);
    EXPECT_EQ(Tcrit[0], g.criticalT);
    EXPECT_EQ(Pcrit[0], g.criticalP);
    EXPECT_EQ(Vcrit[0], g.criticalV);
    EXPECT_EQ(acrit[0], g.acentric);
    EXPECT_EQ(Zcrit[0], 0.2905 - 0.085 * g.acentric);
    // The comparison is exact, so the grouping matters: multiplying in another order can change
    // the last bit. The factors are 27 R^2/64 and R/8, which is why the comparison with the
    // definitions below allows a small tolerance.
    EXPECT_EQ(a_waals[0][0], ((29.164406331987003 * g.criticalT) * g.criticalT) / g.criticalP);
    EXPECT_EQ(b_waals[0], (1.039309 * g.criticalT) / g.criticalP);
    const double a = a_waals[0][0], b = b_waals[0];
    EXPECT_NEAR(a / (27 * b * b), g.criticalP, 1e-12 * g.criticalP);
    EXPECT_NEAR(8 * a / (27 * core_test::R * b), g.criticalT, 1e-12 * g.criticalT);
    EXPECT_NEAR(a, core_test::CriticalA(g), 1e-13 * a);
    EXPECT_NEAR(b, core_test::CriticalB(g), 1e-13 * b);
    for (std::size_t i = 1; i < 11; ++i) EXPECT_EQ(b_waals[i], 0) << "nothing written above 0";
  }
}

TEST_F(CoreState, WaterAloneWorkedValues) {
  core_test::Publish(core_test::PureSlot(0));
  EXPECT_EQ(molemass[0], 18.01528);
  EXPECT_EQ(Tcrit[0], 647.096);
  EXPECT_EQ(Pcrit[0], 22.064);
  EXPECT_EQ(Ttrip[0], 273.16);
  EXPECT_EQ(acrit[0], 0.344);
  // 0.2905 - 0.085 * 0.344 = 0.26126.
  EXPECT_NEAR(Zcrit[0], 0.26126, 1e-15);
}

TEST_F(CoreState, CrossTermsAreGeometricMeansInBothOrders) {
  core_test::Publish({0, 0.2, 0.2, 0, 0, 0.2, 0, 0, 0.2, 0.2});  // CO2 N2 H2 Ar CH4
  ASSERT_EQ(number, 4);
  // Component k of the published fluid is slots[k]: CO2 from slot 1 becomes component 0 and CH4
  // from slot 9 becomes component 4.
  const std::array<std::size_t, 5> slots{1, 2, 5, 8, 9};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(a_waals[k][k], ((29.164406331987003 * kGases[slots[k]].criticalT) * kGases[slots[k]].criticalT) /
                                  kGases[slots[k]].criticalP);
    for (std::size_t l = 0; l < 5; ++l) {
      if (k == l) continue;
      // Exact equality works in both orders because swapping the factors of a floating-point
      // product does not change its rounding.
      EXPECT_EQ(a_waals[k][l], std::sqrt(a_waals[l][l] * a_waals[k][k]));
      EXPECT_EQ(a_waals[k][l], a_waals[l][k]);
    }
  }
}

TEST_F(CoreState, SelectionSkipsFractionsAtOrBelowZeroAndNaN) {
  // A marker no real b could equal. CO2 is the only gas selected below and takes index 0, so a
  // change at index 1 means that a negative or NaN fraction was let through.
  b_waals[1] = -7;
  std::vector<double> x(11, 0.0);
  // A fraction above 1 is still selected; the test is only whether it is greater than zero.
  x[1] = 1.2;
  x[9] = -0.2;
  x[4] = std::numeric_limits<double>::quiet_NaN();
  CriticalValues(x);
  EXPECT_EQ(Tcrit[0], 304.128);
  EXPECT_EQ(b_waals[1], -7) << "CH4 must not be written";

  const auto before = b_waals;
  // With nothing selected the tables stay as they were, not cleared: CO2's b and the marker must
  // both survive.
  CriticalValues(std::vector<double>(11, 0.0));
  CriticalValues(std::vector<double>(11, -1.0));
  EXPECT_EQ(b_waals, before);
}

TEST_F(CoreState, ASmallerFluidLeavesTheEntriesAboveItsLastComponent) {
  core_test::Publish({0, 0.3, 0.3, 0, 0, 0, 0, 0, 0, 0.4});  // CO2, N2, CH4
  const double crossCO2N2 = a_waals[0][1];
  core_test::Publish(core_test::PureSlot(0));  // then pure water
  EXPECT_EQ(number, 0);
  EXPECT_EQ(gas[0], 0);
  EXPECT_EQ(Tcrit[0], 647.096);
  // Index 1 still describes N2 and index 2 CH4, although the fluid is now pure water. Readers must
  // stop at number, as nothing in the entries marks them as left over.
  EXPECT_EQ(Tcrit[1], 126.193);
  EXPECT_EQ(Tcrit[2], 190.564);
  EXPECT_EQ(molemass[2], 16.04276);
  EXPECT_EQ(gas[1], 2);
  EXPECT_EQ(composition[2], 0.4);
  // Still the CO2-N2 term, although component 0 is now water.
  EXPECT_EQ(a_waals[0][1], crossCO2N2);
}

TEST_F(CoreState, PureGasMixingRules) {
  core_test::Publish(core_test::PureSlot(1));
  // One entry is enough for n = 0, as the routines need n + 1 fractions.
  const std::vector<double> x{1};
  EXPECT_EQ(aMixture(0, x), a_waals[0][0]);
  EXPECT_EQ(bMixture(0, x), b_waals[0]);
  EXPECT_EQ(dadn_Mixture(0, x), std::vector<double>{2 * a_waals[0][0]});
  EXPECT_EQ(dbdn_Mixture(0), std::vector<double>{b_waals[0]});
  EXPECT_DOUBLE_EQ(Density(0, x, 100), 44.0098 / 100);
}

TEST_F(CoreState, EquimolarCarbonDioxideAndMethane) {
  core_test::Publish({0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5});
  ASSERT_EQ(number, 1);
  const double a00 = a_waals[0][0], a01 = a_waals[0][1], a11 = a_waals[1][1];
  // the module array goes straight into the routines
  EXPECT_NEAR(aMixture(number, composition), 0.25 * a00 + 0.5 * a01 + 0.25 * a11, 1e-12 * a00);
  EXPECT_NEAR(bMixture(number, composition), 0.5 * (b_waals[0] + b_waals[1]), 1e-14);
  const auto dadn = dadn_Mixture(number, composition);
  ASSERT_EQ(dadn.size(), 2u);
  // 2 * (0.5 * a00 + 0.5 * a01) = a00 + a01.
  EXPECT_NEAR(dadn[0], a00 + a01, 1e-12 * a00);
  EXPECT_NEAR(dadn[1], a01 + a11, 1e-12 * a00);
  // (44.0098 + 16.04276) / 2 = 30.02628.
  EXPECT_NEAR(MixtureMolarMass(number, composition), 30.02628, 1e-12);
  EXPECT_NEAR(Density(number, composition, 100), 0.3002628, 1e-14);
  // Density is molar mass over volume, so passing a density returns the volume: 30.02628 /
  // 0.3002628 = 100.
  EXPECT_NEAR(Density(number, composition, 0.3002628), 100, 1e-11);
  // fractions that do not add up to 1 are used as they are
  const std::vector<double> doubled{1, 1};
  // a is quadratic in the fractions and b is linear, so doubling them gives factors of 4 and 2.
  EXPECT_NEAR(aMixture(1, doubled), 4 * aMixture(1, composition), 1e-11 * a00);
  EXPECT_NEAR(bMixture(1, doubled), 2 * bMixture(1, composition), 1e-12);
}

// a = (sum_i x_i sqrt(a_i))^2 and b = sum_i x_i b_i, with a_i and b_i taken
// straight from each gas's critical point.
TEST_F(CoreState, FiveGasMixtureAgainstTheOneFluidClosedForm) {
  const std::vector<double> bySlot{0.1, 0.3, 0, 0.15, 0, 0, 0, 0.25, 0, 0, 0.2};
  core_test::Publish(bySlot);
  double rootSum = 0, b = 0, mass = 0;
  for (std::size_t j = 0; j < 11; ++j) {
    if (bySlot[j] <= 0) continue;
    rootSum += bySlot[j] * std::sqrt(core_test::CriticalA(kGases[j]));
    b += bySlot[j] * core_test::CriticalB(kGases[j]);
    mass += bySlot[j] * kGases[j].molarMass;
  }
  EXPECT_NEAR(aMixture(number, composition), rootSum * rootSum, 1e-12 * rootSum * rootSum);
  EXPECT_NEAR(bMixture(number, composition), b, 1e-12 * b);
  // At V = 1 the density equals the molar mass, here about 33.1333.
  EXPECT_NEAR(Density(number, composition, 1), mass, 1e-12 * mass);
  // d(N^2 a)/dN_i = 2 sqrt(a_i) sum_j x_j sqrt(a_j)
  const auto dadn = dadn_Mixture(number, composition);
  const auto dbdn = dbdn_Mixture(number);
  ASSERT_EQ(dadn.size(), 5u);
  ASSERT_EQ(dbdn.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // gas[i] leads from the packed component back to its slot; here component 2 is slot 3, H2S.
    const auto& g = kGases[static_cast<std::size_t>(gas[i])];
    EXPECT_NEAR(dadn[i], 2 * std::sqrt(core_test::CriticalA(g)) * rootSum, 1e-12 * dadn[i]);
    EXPECT_EQ(dbdn[i], b_waals[i]);
  }
}

TEST_F(CoreState, NeutralValuesOutsideTheDomain) {
  core_test::Publish({0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.5});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Returning 0 avoids a division by zero and keeps a negative or NaN volume from giving a
  // meaningless density.
  for (double V : {0.0, -1.0, nan}) EXPECT_EQ(Density(1, composition, V), 0) << V;
  EXPECT_EQ(aMixture(-1, {}), 0);
  EXPECT_EQ(bMixture(-1, {}), 0);
  EXPECT_EQ(Density(-1, {}, 10), 0);
  EXPECT_TRUE(dadn_Mixture(-1, {}).empty());
  EXPECT_TRUE(dbdn_Mixture(-1).empty());
  // an argument array shorter than n + 1 is a caller's fault, reported as
  // an out-of-bounds error, never read past its end
  EXPECT_THROW(aMixture(1, std::vector<double>{1}), std::out_of_range);
  // The argument has the twelve entries that n = 11 asks for, so the error must come from the gas
  // tables, which end at index 10.
  EXPECT_THROW(bMixture(11, std::vector<double>(12, 0.1)), std::out_of_range);
}

// The loops of these routines yield exactly once per pass; the closed forms
// never yield.
TEST_F(CoreState, CooperativeYieldOncePerLoopPass) {
  int calls = 0;
  // The hook refers to a local of this test. The fixture's teardown removes it before resetting
  // the state, so it cannot be called once that local is gone.
  SetYieldHook([&] { ++calls; });
  auto count = [&](auto&& call) {
    calls = 0;
    call();
    return calls;
  };
  // 11 passes over the slots, 3 * 3 over the component pairs and 3 over the components make 23.
  // With nothing selected, only the 11 remain.
  EXPECT_EQ(count([] { CriticalValues({0, 0.3, 0.3, 0, 0, 0, 0, 0, 0, 0.4, 0}); }), 11 + 3 * 3 + 3);
  EXPECT_EQ(count([] { CriticalValues(std::vector<double>(11, 0.0)); }), 11);
  const std::vector<double> x{0.3, 0.3, 0.4};
  EXPECT_EQ(count([&] { aMixture(2, x); }), 9 + 3);
  EXPECT_EQ(count([&] { bMixture(2, x); }), 3);
  EXPECT_EQ(count([&] { dadn_Mixture(2, x); }), 9 + 3);
  EXPECT_EQ(count([&] { dbdn_Mixture(2); }), 3);
  EXPECT_EQ(count([&] { Density(2, x, 10); }), 3);
  // A zero volume is turned away before the loop starts, so there is no yield.
  EXPECT_EQ(count([&] { Density(2, x, 0); }), 0);
  EXPECT_EQ(count([&] { Fugacity_Coefficients(2, 40, {1, 1, 1}, {1, 1, 1}, 300, 1, 2000); }), 3);
  // Zero pressure is outside the domain, yet the routine still yields once for each of its three
  // entries.
  EXPECT_EQ(count([&] { Fugacity_Coefficients(2, 40, {1, 1, 1}, {1, 1, 1}, 300, 0, 2000); }), 3);
  EXPECT_EQ(count([] {
              Pressure(1, 1, 1, 3);
              Temperature(1, 1, 1, 3);
              Molar_Volume(3.6e5, 43, 250, 1e-10);
              CubicEquation(0, 1, -2);
              High_order(1, 2, 3);
              Low_order(1, 2, 3);
            }),
            0);
}

}  // namespace
