// The first approach: the estimate and both phase compositions against
// Raoult's and Dalton's laws with Wilson's coefficients evaluated here, its
// failures, the Celsius-zero rule, and the fractions edited in the lists.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "tests/procedures/homogenization/Support.h"

namespace {

using namespace homogenization_test;
using fw::testing::CellText;

// The test's own first approach: with the temperature given, the ideal
// pressure of z (Raoult at the bubble point, Dalton and Raoult at the dew
// point) from the saturation pressure of each gas; then Wilson's K at T and
// P, and the split of z (x = z at the bubble point, y = z at the dew point).
struct Expected {
  // Pressure in MPa, the scale on which pure CO2 at 270 K comes to about 3.2.
  double P;
  // Both vectors follow the order of the gases passed in, which has to be the order of the fluid,
  // because ExpectComposition compares them slot by slot with the global arrays and the list rows.
  std::vector<double> x, y;
};
// Works in two steps: settle the pressure, then split z with Wilson's K at that pressure. The
// entries of gases, z and psat at one index must belong to the same gas.
Expected Ideal(const std::vector<Critical>& gases, const std::vector<double>& z, const std::vector<double>& psat,
               double T, bool dew, double givenP = 0) {
  Expected e;
  // With a given pressure psat is never read, so a caller may pass it empty, as the pressure-given
  // test does.
  if (givenP > 0) {
    e.P = givenP;
  } else {
    double s = 0;
    // For z of one half each and saturation pressures 2 and 4, the bubble point gives 0.5*2 +
    // 0.5*4 = 3, while the dew point sums 0.25 + 0.125 = 0.375 and inverts it to about 2.67.
    for (std::size_t i = 0; i < z.size(); ++i) s += dew ? z[i] / psat[i] : z[i] * psat[i];
    e.P = dew ? 1 / s : s;
  }
  // Raw fractions z/K or K*z need not add up to 1, so each phase is divided by its own sum.
  // Neither sum is tested for 0, which is why the 1 K test writes out its expected values instead
  // of calling this function.
  double Sx = 0, Sy = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const double K = Wilson(gases[i], T, e.P);
    e.x.push_back(dew ? z[i] / K : z[i]);
    e.y.push_back(dew ? z[i] : K * z[i]);
    Sx += e.x.back();
    Sy += e.y.back();
  }
  for (double& x : e.x) x /= Sx;
  for (double& y : e.y) y /= Sy;
  return e;
}

// Compares the stored phases at nearly full precision and the displayed cells through Shows. The
// row counts are asserted first so that no missing row is read; a failed ASSERT leaves only this
// helper, and the calling test goes on.
void ExpectComposition(const BubbleDewPoint* w, const Expected& e, const std::vector<const char*>& names) {
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxPhaseX"), static_cast<int>(names.size()));
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxPhaseY"), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // The tolerance is absolute, 1e-12, for fractions up to 1 and becomes relative above that.
    EXPECT_NEAR(Globals::xgas[i], e.x[i], 1e-12 * std::max(1.0, e.x[i]));
    EXPECT_NEAR(Globals::ygas[i], e.y[i], 1e-12 * std::max(1.0, e.y[i]));
    const int row = static_cast<int>(i);
    EXPECT_EQ(CellText(w, "ListBoxPhaseX", row, 0), names[i]);
    EXPECT_EQ(CellText(w, "ListBoxPhaseY", row, 0), names[i]);
    EXPECT_TRUE(Shows(CellText(w, "ListBoxPhaseX", row, 1), e.x[i])) << "x";
    EXPECT_TRUE(Shows(CellText(w, "ListBoxPhaseY", row, 1), e.y[i])) << "y";
  }
}

// ---- the numbers ----------------------------------------------------------------

TEST_F(BubbleDewPointTest, PureCO2At270KInEitherModeIsItsSaturationPressureWithBothPhasesPure) {
  // The index is the gas's position in the current fluid, here the single CO2, not a fixed number
  // for the gas: in the water and CO2 test index 0 is water.
  const double psat = Globals::SaturationPressure(0, 270);
  ASSERT_GT(psat, 3.0);  // about 3.2 MPa on the correlation
  // Both modes run in the same window, so the second pass also shows that the lists are replaced,
  // not extended: the row count must still be 1.
  for (fw::RadioButton* mode : {w->LiquidMode.get(), w->VapourMode.get()}) {
    SCOPED_TRACE(mode->Name().toStdString());
    FirstApproachAtTemperature("270", mode);
    EXPECT_EQ(Text("warning"), "");
    const Expected e = Ideal({kCriticalCO2}, {1.0}, {psat}, 270, mode == w->VapourMode);
    EXPECT_NEAR(e.P, psat, 1e-12 * psat) << "Raoult and Dalton agree for one gas";
    EXPECT_TRUE(Shows(Text("dataEntry2"), e.P)) << "estimate";
    ExpectComposition(w, e, {"CO2"});
    // Exactly 1 is expected in both modes, because a lone raw fraction, whatever K is, is divided
    // by a sum equal to itself.
    EXPECT_EQ(CellText(w, "ListBoxPhaseX", 0, 1), "1");
    EXPECT_EQ(CellText(w, "ListBoxPhaseY", 0, 1), "1");
    EXPECT_EQ(Globals::Homogenization_Temperature, 270);
    EXPECT_NEAR(Globals::K_liq_vap[0], Wilson(kCriticalCO2, 270, e.P), 1e-12);
  }
}

TEST_F(BubbleDewPointTest, WaterAndCO2HalfAndHalfAtTheTriplePointOfWater) {
  Open({{kH2O, 0.5}, {kCO2, 0.5}});
  const double T = 273.16;
  // Read after Open, since the indices refer to the fluid just opened: 0 is water and 1 is CO2,
  // matching the critical constants passed to Ideal below.
  const std::vector<double> psat{Globals::SaturationPressure(0, T), Globals::SaturationPressure(1, T)};
  for (bool dew : {false, true}) {
    SCOPED_TRACE(dew ? "dew point" : "bubble point");
    FirstApproachAtTemperature("273.16", dew ? w->VapourMode : w->LiquidMode);
    const Expected e = Ideal({kCriticalH2O, kCriticalCO2}, {0.5, 0.5}, psat, T, dew);
    EXPECT_TRUE(Shows(Text("dataEntry2"), e.P)) << "estimate";
    ExpectComposition(w, e, {"H2O", "CO2"});
    // At the bubble point the liquid is the bulk; at the dew point the vapour.
    EXPECT_DOUBLE_EQ(dew ? Globals::ygas[0] : Globals::xgas[0], 0.5);
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(Globals::K_liq_vap[static_cast<std::size_t>(i)],
                  Wilson(i == 0 ? kCriticalH2O : kCriticalCO2, T, e.P), 1e-9 * Globals::K_liq_vap[i]);
  }
}

TEST_F(BubbleDewPointTest, PressureGivenStartsAt298_15KShownInTheUnitInForce) {
  Open({{kH2O, 0.5}, {kCO2, 0.5}});
  ClickRadio(w->RadioButtonPh);
  ClickRadio(w->VapourMode);
  fw::testing::Type(w->dataEntryPh, "2.5");
  fw::testing::Click(w->FirstApproach);
  // This box shows whichever quantity was not given: a temperature here, a pressure in the tests
  // that type a temperature.
  EXPECT_EQ(Text("dataEntry2"), "298.15");
  EXPECT_EQ(Globals::Homogenization_Pressure, 2.5);
  ExpectComposition(w, Ideal({kCriticalH2O, kCriticalCO2}, {0.5, 0.5}, {}, 298.15, true, 2.5), {"H2O", "CO2"});

  // The same start temperature in the other unit: 298.15 - 273.15 = 25.
  ClickRadio(w->Celsius);
  fw::testing::Type(w->dataEntryPh, "2.5");
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(Text("dataEntry2"), "25");
  EXPECT_EQ(Text("Dimension"), kCelsiusDegree);
  EXPECT_EQ(Globals::solve, 0) << "the pressure-given first approach leaves the flag";
}

// ---- failures -----------------------------------------------------------------------

TEST_F(BubbleDewPointTest, RefusedInputsLeaveNoFirstApproachAndKeepThePhases) {
  struct Case {
    const char* name;
    // pressureGiven chooses both the radio button and the entry box typed into; celsius switches
    // the unit first.
    bool pressureGiven, celsius;
    const char* entry;
    // When false, no mode button is clicked, so an otherwise valid entry is refused for the
    // missing mode alone.
    bool mode;
  };
  // The entries cover zero and negative kelvin (-273.15 in Celsius is 0 K), text that is no
  // number, a numeral beyond the range of a double (1e400), and numbers followed by other text,
  // which must be refused whole and not read up to the first stray character. An empty entry is
  // refused in kelvin only; in Celsius it counts as zero, tested further down.
  const Case cases[] = {
      {"kelvin 0", false, false, "0", true},          {"kelvin empty", false, false, "", true},
      {"kelvin abc", false, false, "abc", true},      {"kelvin negative", false, false, "-5", true},
      {"too large", false, false, "1e400", true},     {"celsius -273.15", false, true, "-273.15", true},
      {"celsius 1e400", false, true, "1e400", true},  {"pressure 0", true, false, "0", true},
      {"pressure 1e400", true, false, "1e400", true}, {"no mode", false, false, "300", false},
      {"no mode, pressure", true, false, "3", false},
      {"kelvin thousands space", false, false, "1 000", true}, {"celsius with a unit", false, true, "25 C", true},
      {"pressure with a unit", true, false, "3 MPa", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 1.0}});
    // These marks are set after Open, so only the clicks and typing below could change them. A
    // first approach that ran on pure CO2 would leave 1 in both phases, so 0.25 and 0.75 surviving
    // shows that nothing was written.
    Globals::xgas[0] = 0.25;
    Globals::ygas[0] = 0.75;
    Globals::K_liq_vap[0] = 3;
    Globals::Homogenization_Temperature = 111;
    Globals::Homogenization_Pressure = 11;
    if (c.pressureGiven) ClickRadio(w->RadioButtonPh);
    if (c.celsius) ClickRadio(w->Celsius);
    if (c.mode) ClickRadio(w->LiquidMode);
    fw::testing::Type(c.pressureGiven ? w->dataEntryPh : w->dataEntryTh, c.entry);
    fw::testing::Click(w->FirstApproach);
    EXPECT_EQ(Text("warning"), "put a correct number, or select a mode");
    EXPECT_EQ(Text("dataEntry2"), "");
    EXPECT_EQ(Rows("ListBoxPhaseX") + Rows("ListBoxPhaseY"), 0);
    EXPECT_EQ(Globals::xgas[0], 0.25);
    EXPECT_EQ(Globals::ygas[0], 0.75);
    EXPECT_EQ(Globals::K_liq_vap[0], 3);
    // Only a valid given value without a mode is stored.
    const bool stored = !c.mode;
    // For "no mode" the temperature becomes 300 and the pressure keeps 11; for "no mode, pressure"
    // the pressure becomes 3 and the temperature keeps 111. In the other cases both marks stay.
    EXPECT_EQ(Globals::Homogenization_Temperature, stored && !c.pressureGiven ? 300 : 111);
    EXPECT_EQ(Globals::Homogenization_Pressure, stored && c.pressureGiven ? 3 : 11);
  }
}

TEST_F(BubbleDewPointTest, AnEmptyFluidHasNoFirstApproach) {
  ClickRadio(w->LiquidMode);
  fw::testing::Type(w->dataEntryTh, "270");
  // Cleared after a mode and a valid temperature are in place, so the missing fluid is the only
  // reason left to refuse, and it has its own message.
  ClearComposition();
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(Text("warning"), "warning: no fluid composition");
  EXPECT_EQ(Text("dataEntry2"), "");
  EXPECT_EQ(Rows("ListBoxPhaseX"), 0);
}

TEST_F(BubbleDewPointTest, APhaseWhoseFractionsAddUpToZeroIsShownUnnormalisedAndSaid) {
  // At 1 K Wilson's coefficient of CO2 underflows to 0: the vapour of the
  // bubble point has no CO2 at all, and 0 / 0 is never formed.
  FirstApproachAtTemperature("1", w->LiquidMode);
  // Wilson's exponent for CO2 at 1 K is near -2000, far below what a double can hold, so K is
  // exactly 0. The pressure passed here is the floor value that the estimate box is expected to
  // show.
  ASSERT_EQ(Wilson(kCriticalCO2, 1, 1e-6), 0.0);
  EXPECT_EQ(Text("warning"), "warning: a phase's fractions add up to 0, not normalised");
  EXPECT_EQ(Globals::xgas[0], 1.0);
  EXPECT_EQ(Globals::ygas[0], 0.0);
  EXPECT_EQ(CellText(w, "ListBoxPhaseX", 0, 1), "1");
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 0, 1), "0");
  EXPECT_EQ(Text("dataEntry2"), "1e-06") << "the floor of the saturation pressure";
}

TEST_F(BubbleDewPointTest, AnAbsurdTemperatureShowsNoInfinity) {
  // Unlike 1e400, this numeral fits in a double, so parsing alone does not rule it out. Either a
  // refusal or a result with finite numbers passes.
  FirstApproachAtTemperature("1e308", w->LiquidMode);
  const QString estimate = Text("dataEntry2");
  if (estimate.isEmpty()) {
    EXPECT_EQ(Text("warning"), "put a correct number, or select a mode");
  } else {
    EXPECT_TRUE(std::isfinite(NumberIn(estimate))) << estimate.toStdString();
    for (const char* list : {"ListBoxPhaseX", "ListBoxPhaseY"})
      for (int r = 0; r < Rows(list); ++r) EXPECT_TRUE(std::isfinite(NumberIn(CellText(w, list, r, 1))));
  }
}

// ---- the Celsius-zero rule --------------------------------------------------------------

TEST_F(BubbleDewPointTest, AnEmptyCelsiusEntryIsZeroDegreesAndTheEstimateGoesWithTheNextEdit) {
  // The unit is switched before the empty entry is submitted, because in kelvin an empty entry is
  // refused.
  ClickRadio(w->Celsius);
  FirstApproachAtTemperature("", w->LiquidMode);
  const double psat = Globals::SaturationPressure(0, 273.15);
  EXPECT_TRUE(Shows(Text("dataEntry2"), psat)) << "estimate at 273.15 K";
  EXPECT_EQ(Text("dataEntryTh"), "0.0");
  // The flag goes with what the next edit does to the estimate: at 1, typing 5 empties it; at 0,
  // after the second approach, typing 6 leaves it. The phase lists are emptied both times.
  EXPECT_EQ(Globals::solve, 1);
  EXPECT_EQ(Rows("ListBoxPhaseX"), 1) << "the lists are filled after the rewrite";
  EXPECT_EQ(Globals::Homogenization_Temperature, 273.15);
  fw::testing::Type(w->dataEntryTh, "5");
  EXPECT_EQ(Text("dataEntry2"), "");
  EXPECT_EQ(Rows("ListBoxPhaseX"), 0);

  FirstApproachAtTemperature("5", w->LiquidMode);
  EXPECT_EQ(Globals::solve, 0);
  EXPECT_EQ(Text("dataEntryTh"), "5");
  const QString estimate = Text("dataEntry2");
  EXPECT_TRUE(Shows(estimate, Globals::SaturationPressure(0, 278.15))) << "estimate at 278.15 K";
  fw::testing::Type(w->dataEntryTh, "6");
  EXPECT_EQ(Text("dataEntry2"), estimate) << "a typed temperature keeps the estimate";
  EXPECT_EQ(Rows("ListBoxPhaseX"), 0);
}

// ---- the lists ----------------------------------------------------------------------------

TEST_F(BubbleDewPointTest, AClickAnywhereInARowOpensItsFractionNeverTheGasName) {
  Open({{kH2O, 0.5}, {kCO2, 0.5}});
  FirstApproachAtTemperature("300", w->LiquidMode);
  for (fw::Listbox* list : {w->ListBoxPhaseX.get(), w->ListBoxPhaseY.get()}) {
    for (int column : {0, 1}) {
      SCOPED_TRACE(list->Name().toStdString() + " column " + std::to_string(column));
      // Column 0 holds the gas name; a click there must still move the current cell to column 1,
      // the fraction.
      fw::testing::ClickCell(list, 1, column);
      EXPECT_EQ(list->currentRow(), 1);
      EXPECT_EQ(list->currentColumn(), 1);
      EXPECT_NE(list->findChild<QLineEdit*>(), nullptr) << "the fraction is open for editing";
      EXPECT_TRUE(list->CellEditable(1, 1));
      EXPECT_FALSE(list->CellEditable(1, 0));
      EXPECT_FALSE(list->CellEditable(0, 0));
      // Without closing the editor and processing the events, the next pass could find the old
      // editor and succeed without its own click opening one.
      list->setFocus();  // closes the editor
      fw::testing::ProcessEvents();
    }
  }
}

TEST_F(BubbleDewPointTest, EachKeystrokeInAFractionReachesThePhaseAndEmptiesTheResults) {
  Open({{kH2O, 0.5}, {kCO2, 0.5}});
  FirstApproachAtTemperature("300", w->LiquidMode);
  // Taken after the first approach, as the baseline showing that editing one fraction changes no
  // other.
  const double x0 = Globals::xgas[0], x1 = Globals::xgas[1], y0 = Globals::ygas[0];
  fw::testing::ClickCell(w->ListBoxPhaseY, 1, 0);
  // The pointer is fetched once and used for every key below, so the cell has to stay open while
  // its keystrokes are handled.
  auto* editor = w->ListBoxPhaseY->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_EQ(Globals::ygas[1], 0.0) << "an empty cell reads 0";
  const struct {
    char key;
    double y;
  } keys[] = {{'0', 0.0}, {'.', 0.0}, {'3', 0.3}, {'5', 0.35}};
  for (const auto& k : keys) {
    // Refilled before each key, so every single keystroke has to empty it, not just the first.
    // Typing 0.35 passes through 0, 0., 0.3 and 0.35, and each step must be stored at once.
    w->Answer->SetText("1");  // a result of earlier inputs
    QTest::keyClick(editor, k.key);
    EXPECT_EQ(Globals::ygas[1], k.y) << "after " << k.key;
    EXPECT_EQ(Text("Answer"), "") << "after " << k.key;
  }
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 1, 1), "0.35");
  EXPECT_EQ(Globals::ygas[0], y0) << "the other rows are not adjusted";
  EXPECT_EQ(Globals::xgas[0], x0);
  EXPECT_EQ(Globals::xgas[1], x1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "x");
  EXPECT_EQ(Globals::ygas[1], 0.0) << "text that is no number stores 0";
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "-2");
  EXPECT_EQ(Globals::ygas[1], -2.0) << "stored as typed, without a range test";
  // The text grows through 1e4 and 1e40 to 1e400; the last overflows a double, so the value of the
  // step before, 1e40, stays.
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "1e400");
  EXPECT_EQ(Globals::ygas[1], 1e40) << "the last keystroke's numeral is too large: not taken for 0";

  // The water row of the liquid, typed the same way.
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "0.9");
  EXPECT_EQ(Globals::xgas[0], 0.9);
  EXPECT_EQ(Text("dataEntry2").isEmpty(), false) << "the estimate stays";
  EXPECT_EQ(Text("warning"), "");
}

TEST_F(BubbleDewPointTest, ThePhaseArraysKeepElevenSlotsWhateverTheFluid) {
  // One gas fills slot 0 only; the array must still have its full length, with zeros in the unused
  // slots.
  FirstApproachAtTemperature("270", w->LiquidMode);
  EXPECT_EQ(Globals::K_liq_vap.size(), 11u);
  for (std::size_t i = 1; i < 11; ++i) EXPECT_EQ(Globals::K_liq_vap[i], 0.0);
  // A richer fluid published afterwards still finds every slot to write.
  Open({{kH2O, 0.2}, {kCO2, 0.2}, {kN2, 0.2}, {kCH4, 0.4}});
  FirstApproachAtTemperature("250", w->VapourMode);
  EXPECT_EQ(Rows("ListBoxPhaseX"), 4);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(Globals::K_liq_vap[i], 0.0);
}

}  // namespace
