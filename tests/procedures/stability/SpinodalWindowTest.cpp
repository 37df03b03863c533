// The spinodal window, driven as the user drives it: the spinodal
// temperature and pressure checked against the van der Waals spinodal
// written out in the test, the refusals, the determinant table, the resets,
// the unit switches and the explanation window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <cmath>
#include <functional>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "procedures/stability/ExplainSpin.h"
#include "procedures/stability/SpinodalWindow.h"
#include "tests/procedures/stability/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace stability_test;
using fw::testing::CellText;
using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;

const Mixture kCO2 = {{fluid_fixture::kCO2, 1.0}};
const Mixture kCO2CH4 = {{fluid_fixture::kCO2, 0.5}, {fluid_fixture::kCH4, 0.5}};
inline constexpr double kMolarMassCO2 = 44.0098;

class SpinodalWindowTest : public WindowTest<SpinodalWindow> {
 protected:
  void SetUp() override { Open(kCO2); }

  void Calculate(const QString& entry) {
    Type(w, "dataEntry", entry);
    Click(w, "calculate");
  }
  // The spinodal temperature shown, in kelvin.
  double ShownKelvin() const { return NumberIn(Text("ResultT")); }
};

// ---- the spinodal temperature --------------------------------------------------------------

// Next to b the double determinant's entries lose their digits; the window
// shows the spinodal placed on the long double determinant, and a pressure
// only to the digits it is known to. Texts as the closed forms give them
// (T = 2/(R V) [A^2 W^2/V^2 + sum x_i g_i^2] for the geometric-mean rule,
// P = RT/W - a/V^2, in long double).
TEST_F(SpinodalWindowTest, NextToBTheSpinodalAndItsPressureAreShownToTheirDigits) {
  struct Case {
    const char* name;
    Mixture fluid;
    const char* entry;
    const char* kelvin;
    const char* pressure;
  };
  const Case cases[] = {
      // V/b - 1 = 1e-5: refused while only double judged it.
      {"CO2/CH4 next to b", {{fluid_fixture::kCO2, 0.270525663763}, {fluid_fixture::kCH4, 0.729474336237}}, "43.05235896970111", "18.0181",
       "347834.9"},
      // P = RT/(V - b) - a/V^2 of two terms of some 301 MPa: 1.066462 was
      // shown beside the right temperature.
      {"NH3-rich",
       {{fluid_fixture::kH2O, 4.0716803070783651e-06}, {fluid_fixture::kCO2, 0.018142902107435775},
        {4, 0.98182757206002969},
        {7, 2.5454152227507113e-05}},
       "37.53468708161592", "2.341926", "1.06646"},
      // V/b - 1 = 2e-12: binary128 places the temperature, but the
      // pressure, RT/(V - b) of 4e12 MPa less a/V^2, moves by 4e3 MPa per
      // unit of T's last place shown: not known to its digits, and not
      // written (a pressure not known once showed "0").
      {"H2S/NH3 at V/b - 1 = 2e-12", {{3, 0.17718198822542031}, {4, 0.82281801177457969}}, "38.443634257480689",
       "5.962721", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    ClickRadio(w->cm3mol);
    Calculate(QString::fromUtf8(c.entry));
    EXPECT_EQ(Text("ResultT"), QString::fromUtf8(c.kelvin));
    EXPECT_EQ(Text("ResultP"), QString::fromUtf8(c.pressure));
    EXPECT_EQ(Text("warning"), "");
  }
}

// Pure CO2: S = RT/(V-b)^2 - 2a/V^3 vanishes at T = 2a(V-b)^2/(R V^3), where
// P = RT/(V-b) - a/V^2. At 3b that is the critical point.
TEST_F(SpinodalWindowTest, PureCarbonDioxideMeetsTheVanDerWaalsSpinodal) {
  const double a = GasA(fluid_fixture::kCO2), b = GasB(fluid_fixture::kCO2);
  struct Case {
    const char* entry;
    bool density;
    double V;
  };
  const Case cases[] = {
      {"50", false, 50},
      {"60", false, 60},
      {"100", false, 100},
      {"128.5361", false, 128.5361},  // 3b
      {"300", false, 300},
      {"2000", false, 2000},
      {"0.5", true, kMolarMassCO2 / 0.5},
      {"0.2", true, kMolarMassCO2 / 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ClickRadio(c.density ? w->kgm3 : w->cm3mol);
    Calculate(QString::fromUtf8(c.entry));
    const double T = 2 * a * (c.V - b) * (c.V - b) / (kR * c.V * c.V * c.V);
    EXPECT_NEAR(ShownKelvin(), T, 1e-6 * T);
    EXPECT_NEAR(Globals::TempKelvin, T, 1e-7 * T);
    EXPECT_DOUBLE_EQ(Globals::TempCelsius, Globals::TempKelvin - kCelsius);
    const double P = VdwPressure(a, b, T, c.V);
    EXPECT_NEAR(NumberIn(Text("ResultP")), P, 1e-6 * std::abs(P) + 1e-9);
    EXPECT_NEAR(Globals::PresMPa, P, 1e-7 * std::abs(P) + 1e-12);
    const double iterations = NumberIn(Text("ResultIter"));
    EXPECT_EQ(iterations, std::floor(iterations));
    EXPECT_GE(iterations, 1);
    EXPECT_LE(iterations, 1000);
    EXPECT_EQ(Text("StaticText8"), "Kelvin");
    EXPECT_EQ(Text("warning"), "");
  }
  // At 3b the spinodal temperature is the critical temperature.
  ClickRadio(w->cm3mol);
  Calculate(fw::NumberToText(3 * b));
  EXPECT_NEAR(ShownKelvin(), kTc[fluid_fixture::kCO2], 1e-6 * kTc[fluid_fixture::kCO2]);
}

// CO2-CH4 0.5/0.5: the determinant of the Helmholtz-energy Hessian, written
// out in the test, vanishes at the temperature shown: it changes sign
// across 1e-6 of it, and the temperature is the root of its closed form.
TEST_F(SpinodalWindowTest, CarbonDioxideMethaneHasAVanishingDeterminantAtTheTemperatureShown) {
  Open(kCO2CH4);
  const double a = MixtureA(kCO2CH4), b = MixtureB(kCO2CH4);
  for (const double V : {70.0, 90.0, 121.3132, 150.0, 400.0}) {
    SCOPED_TRACE(V);
    Calculate(fw::NumberToText(V));
    const double T = ShownKelvin();
    ASSERT_TRUE(T > 2) << Text("ResultT").toStdString();
    EXPECT_LT(SpinodalDet(kCO2CH4, T * (1 - 1e-6), V), 0) << "below the spinodal: unstable";
    EXPECT_GT(SpinodalDet(kCO2CH4, T * (1 + 1e-6), V), 0) << "above it: stable";
    EXPECT_NEAR(T, SpinodalT(kCO2CH4, V), 1e-6 * T);
    const double P = VdwPressure(a, b, T, V);
    EXPECT_NEAR(NumberIn(Text("ResultP")), P, 1e-5 * std::abs(P) + 1e-6);
  }
}

TEST_F(SpinodalWindowTest, CelsiusShowsTheTemperatureLessItsOffsetWithTheDegreeSign) {
  ClickRadio(w->Celsius);
  Calculate("100");
  const double a = GasA(fluid_fixture::kCO2), b = GasB(fluid_fixture::kCO2);
  const double T = 2 * a * (100 - b) * (100 - b) / (kR * 1e6);
  EXPECT_NEAR(NumberIn(Text("ResultT")), T - kCelsius, 1e-6 * T);
  EXPECT_EQ(Text("StaticText8"), kDegreeCelsius) << "the calculation writes U+00B0";
}

// Below about 2 K the solver's answer counts as none: the spinodal of CO2
// falls below 2 K close to b and at very large volumes. Just above 2 K it
// is shown.
TEST_F(SpinodalWindowTest, TwoKelvinOrLessIsNoSolution) {
  const double a = GasA(fluid_fixture::kCO2), b = GasB(fluid_fixture::kCO2);
  auto spinodal = [&](double V) { return 2 * a * (V - b) * (V - b) / (kR * V * V * V); };
  // The volume just above b whose spinodal lies at 3 K.
  double lo = b, hi = 3 * b;
  for (int i = 0; i < 200; ++i) (spinodal((lo + hi) / 2) < 3 ? lo : hi) = (lo + hi) / 2;
  const double V3K = hi;
  for (const double V : {b + 0.05, 1e6, 1e9}) {
    SCOPED_TRACE(V);
    Globals::TempKelvin = 500;
    Calculate(fw::NumberToText(V));
    EXPECT_EQ(Text("ResultT"), "no soluton");
    EXPECT_EQ(Text("ResultP"), "");
    EXPECT_EQ(Text("ResultIter"), "");
    EXPECT_EQ(Globals::TempKelvin, 0) << "no rejected temperature is stored";
    EXPECT_DOUBLE_EQ(Globals::TempCelsius, -kCelsius);
  }
  Calculate(fw::NumberToText(V3K));
  EXPECT_NEAR(ShownKelvin(), 3.0, 1e-5);
}

// ---- refusals --------------------------------------------------------------------------------

TEST_F(SpinodalWindowTest, EntriesThatAreNoMolarVolumeAboveBAreRefused) {
  struct Case {
    const char* entry;
    bool density;
    const char* result;   // ResultT
    const char* warning;  // exact
  };
  const char* const belowB = "warning: molar volume must be larger than b = 42.84535 cm\u00B3/mol";
  const Case cases[] = {
      {"", false, "put a number", ""},
      {"abc", false, "put a number", ""},
      {"0", false, "put a number", ""},
      {"-5", false, "put a number", ""},
      {"1e400", false, "put a number", ""},
      {"0", true, "put a number", ""},
      {"1e-310", true, "put a number", ""},  // an infinite molar volume
      {"40", false, "", belowB},
      {"42.8", false, "", belowB},
      {"1.2", true, "", belowB},  // 36.7 cm3/mol
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ClickRadio(w->cm3mol);
    Calculate("100");
    ASSERT_NE(Text("ResultP"), "");
    const double stored = Globals::TempKelvin;
    ClickRadio(c.density ? w->kgm3 : w->cm3mol);
    Type(w, "dataEntry", QString::fromUtf8(c.entry));
    Click(w, "calculate");
    EXPECT_EQ(Text("ResultT"), QString::fromUtf8(c.result));
    EXPECT_EQ(Text("warning"), QString::fromUtf8(c.warning));
    EXPECT_EQ(Text("ResultP"), "");
    EXPECT_EQ(Text("ResultIter"), "");
    EXPECT_EQ(Globals::TempKelvin, stored) << "a refused entry stores nothing";
  }
}

TEST_F(SpinodalWindowTest, AnEmptyFluidIsRefusedByBothCalculations) {
  ClearComposition();
  Calculate("100");
  EXPECT_EQ(Text("warning"), kNoFluid);
  EXPECT_EQ(Text("ResultT"), "");
  EXPECT_EQ(Text("ResultP"), "");
  Click(w, "Analysis");
  EXPECT_EQ(Text("warning"), kNoFluid);
  EXPECT_EQ(RowCount(w, "Listbox1"), 0);
  EXPECT_EQ(RowCount(w, "ListBox2"), 0);
}

// ---- the determinant table ---------------------------------------------------------------------

// One gas: each row holds 10^4 times RT/(V-b)^2 - 2a/V^3. CO2's triple point
// (216.59 K) makes the rows 218 .. 718 K.
TEST_F(SpinodalWindowTest, CheckTabulatesTheReducedDeterminantOfOneGas) {
  const double a = GasA(fluid_fixture::kCO2), b = GasB(fluid_fixture::kCO2);
  Type(w, "dataEntry", "100");
  Click(w, "Analysis");
  ASSERT_EQ(RowCount(w, "Listbox1"), 501);
  EXPECT_EQ(w->Listbox1->Heading(0), "Temperature");
  EXPECT_EQ(w->Listbox1->Heading(1), "Spinodal Det. (red.)");
  EXPECT_EQ(CellText(w, "Listbox1", 0, 0), "218");
  EXPECT_EQ(CellText(w, "Listbox1", 500, 0), "718");
  for (const int row : {0, 17, 250, 500}) {
    const double T = 218 + row;
    const double S = 1e4 * (kR * T / ((100 - b) * (100 - b)) - 2 * a / 1e6);
    EXPECT_NEAR(NumberIn(CellText(w, "Listbox1", row, 1)), S, 1e-6 * std::abs(S)) << row;
  }
  ASSERT_EQ(RowCount(w, "ListBox2"), 1);
  EXPECT_EQ(CellText(w, "ListBox2", 0, 0), "CO2");
  EXPECT_EQ(CellText(w, "ListBox2", 0, 1), "1");
  // The result labels are not touched; a second press gives one table.
  Click(w, "Analysis");
  EXPECT_EQ(RowCount(w, "Listbox1"), 501);
  EXPECT_EQ(RowCount(w, "ListBox2"), 1);
}

// Two gases: the determinant is negative below the spinodal temperature and
// positive above it. Methane's triple point (90.69 K) is the lowest: the
// rows run from 92 K.
TEST_F(SpinodalWindowTest, CheckChangesSignAtTheSpinodalOfAMixture) {
  const Mixture waterMethane = {{fluid_fixture::kH2O, 0.3}, {fluid_fixture::kCH4, 0.7}};
  Open(waterMethane);
  Type(w, "dataEntry", "80");
  Click(w, "Analysis");
  ASSERT_EQ(RowCount(w, "Listbox1"), 501);
  EXPECT_EQ(CellText(w, "Listbox1", 0, 0), "92");
  const double Ts = SpinodalT(waterMethane, 80);
  ASSERT_GT(Ts, 94);
  ASSERT_LT(Ts, 590);
  for (int row = 0; row < 501; ++row) {
    const double T = 92 + row;
    ASSERT_EQ(NumberIn(CellText(w, "Listbox1", row, 0)), T);
    const double det = NumberIn(CellText(w, "Listbox1", row, 1));
    EXPECT_NEAR(det, static_cast<double>(SpinodalDet(waterMethane, T, 80)), 1e-6 * std::abs(det) + 1e-12) << T;
    if (T < Ts - 1) {
      EXPECT_LT(det, 0) << T;
    }
    if (T > Ts + 1) {
      EXPECT_GT(det, 0) << T;
    }
  }
  ASSERT_EQ(RowCount(w, "ListBox2"), 2);
  EXPECT_EQ(CellText(w, "ListBox2", 0, 0), "H2O");
  EXPECT_EQ(CellText(w, "ListBox2", 0, 1), "0.3");
  EXPECT_EQ(CellText(w, "ListBox2", 1, 0), "CH4");
  EXPECT_EQ(CellText(w, "ListBox2", 1, 1), "0.7");

  // Water alone: its triple point 273.16 K makes the rows 274 .. 774 K.
  Open({{fluid_fixture::kH2O, 1.0}});
  Type(w, "dataEntry", "80");
  Click(w, "Analysis");
  EXPECT_EQ(CellText(w, "Listbox1", 0, 0), "274");
  EXPECT_EQ(CellText(w, "Listbox1", 500, 0), "774");
}

TEST_F(SpinodalWindowTest, CheckWithoutAVolumeStillListsTheComponents) {
  Open(kCO2CH4);
  Click(w, "Analysis");
  EXPECT_EQ(Text("ResultT"), "put a number");
  EXPECT_EQ(RowCount(w, "Listbox1"), 0);
  EXPECT_EQ(RowCount(w, "ListBox2"), 2);
  Type(w, "dataEntry", "30");
  Click(w, "Analysis");
  EXPECT_EQ(Text("warning"), QString::fromUtf8("warning: molar volume must be larger than b = ") +
                                 fw::NumberToText(MixtureB(kCO2CH4)) + " cm" + kSup3 + "/mol");
  EXPECT_EQ(RowCount(w, "Listbox1"), 0);
  EXPECT_EQ(RowCount(w, "ListBox2"), 2);
}

// ---- entry, units and resets -------------------------------------------------------------------

TEST_F(SpinodalWindowTest, TheHintShowsTheOtherQuantity) {
  Type(w, "dataEntry", "100");
  EXPECT_EQ(Text("Label1"), "corresponding density = " + fw::NumberToText(kMolarMassCO2 / 100) + " g/cm" + kSup3);
  ClickRadio(w->kgm3);
  EXPECT_EQ(FieldText(w, "dataEntry"), "") << "the typed value is dropped, not converted";
  EXPECT_EQ(Text("MolarVolume"), "Density");
  EXPECT_EQ(Text("StaticText6"), "g/cm" + kSup3);
  EXPECT_EQ(Text("Label1"), "corresponding molar volume");
  Type(w, "dataEntry", "0.5");
  EXPECT_EQ(Text("Label1"),
            "corresponding molar volume = " + fw::NumberToText(kMolarMassCO2 / 0.5) + " cm" + kSup3 + "/mol");
  Click(w, "Clear");
  EXPECT_EQ(FieldText(w, "dataEntry"), "");
  EXPECT_TRUE(w->kgm3->Value()) << "clear keeps the unit";
  EXPECT_EQ(Text("Label1"), "corresponding molar volume");
  EXPECT_EQ(Text("MolarVolume"), "Density");
}

// What empties the results: a change of the entry, "clear", a volume-unit
// switch and an activation; a temperature-unit switch and "explain" do not.
TEST_F(SpinodalWindowTest, ResetsEmptyTheResultsAndBothLists) {
  struct Case {
    const char* what;
    std::function<void(SpinodalWindow*)> act;
    bool empties;
  };
  const Case cases[] = {
      {"entry changed", [](SpinodalWindow* t) { Type(t, "dataEntry", "101"); }, true},
      {"clear", [](SpinodalWindow* t) { Click(t, "Clear"); }, true},
      {"density unit", [](SpinodalWindow* t) { ClickRadio(t->kgm3); }, true},
      {"activation", [](SpinodalWindow* t) { t->RaiseActivate(); }, true},
      {"Celsius", [](SpinodalWindow* t) { ClickRadio(t->Celsius); }, false},
      {"explain", [](SpinodalWindow* t) { Click(t, "PushButton1"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickRadio(w->cm3mol);
    ClickRadio(w->Kelvin);
    Type(w, "dataEntry", "100");
    Click(w, "Analysis");
    Click(w, "calculate");
    ASSERT_EQ(RowCount(w, "Listbox1"), 501);
    c.act(w);
    if (c.empties) {
      EXPECT_EQ(Text("ResultT"), "");
      EXPECT_EQ(Text("ResultP"), "");
      EXPECT_EQ(Text("ResultIter"), "");
      EXPECT_EQ(RowCount(w, "Listbox1"), 0);
      EXPECT_EQ(RowCount(w, "ListBox2"), 0);
    } else {
      EXPECT_NE(Text("ResultT"), "");
      EXPECT_NE(Text("ResultP"), "");
      EXPECT_EQ(RowCount(w, "Listbox1"), 501);
    }
    w->RaiseActivate();
  }
  // The activation restores the plain heading.
  EXPECT_EQ(w->Listbox1->Heading(1), "Spinodal Det.");
}

// The switch shows the spinodal again in the other unit while it stands;
// it never shows a temperature that is no spinodal of the entry on screen.
TEST_F(SpinodalWindowTest, TheTemperatureSwitchShowsOnlyASpinodalThatStands) {
  Calculate("100");
  const QString kelvin = Text("ResultT"), pressure = Text("ResultP"), passes = Text("ResultIter");
  ClickRadio(w->Celsius);
  EXPECT_EQ(Text("StaticText8"), kRingCelsius) << "the switch writes U+02DA";
  EXPECT_NEAR(NumberIn(Text("ResultT")), NumberIn(kelvin) - kCelsius, 1e-4);
  EXPECT_EQ(Text("ResultP"), pressure);
  EXPECT_EQ(Text("ResultIter"), passes);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), kelvin);
  EXPECT_EQ(Text("StaticText8"), "Kelvin");
  // Another window writes the engine's shared temperature while the
  // spinodal stands (a click into this window need not activate it): the
  // switch still shows this window's spinodal.
  Globals::TempKelvin = 300;
  Globals::TempCelsius = 300 - kCelsius;
  ClickRadio(w->Celsius);
  EXPECT_NEAR(NumberIn(Text("ResultT")), NumberIn(kelvin) - kCelsius, 1e-4);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), kelvin);

  // Another entry: the spinodal of 100 cm3/mol is not that of 101.
  Type(w, "dataEntry", "101");
  ClickRadio(w->Celsius);
  EXPECT_EQ(Text("ResultT"), "");
  // A failed solve keeps its message; its 0 K is never shown.
  Calculate("1e9");
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), "no soluton");
  // Another window's temperature is no spinodal either.
  Type(w, "dataEntry", "100");
  Globals::TempKelvin = 300;
  Globals::TempCelsius = 300 - kCelsius;
  ClickRadio(w->Celsius);
  EXPECT_EQ(Text("ResultT"), "");
  // Without a number in the entry.
  Type(w, "dataEntry", "");
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), "put a number");
}

// Every change of the entry empties the result, so a refusal or a failure
// meets a spinodal the window holds only where the entry stays as it was
// and the fluid changes under the open window, which is not activated
// again (only code does that). The result label keeps its message through
// the switch, and shows no spinodal of the former fluid.
TEST_F(SpinodalWindowTest, ARefusalOrFailureForAnUnchangedEntryLeavesTheSwitchNothing) {
  const Mixture kH2Alone = {{kH2, 1.0}};
  const struct {
    const char* what;
    Mixture before;
    Mixture after;  // empty: the fluid window's "clear"
    const char* entry;
    const char* result;  // ResultT
    QString warning;
  } cases[] = {
      {"the fluid emptied", kCO2, {}, "100", "", kNoFluid},
      {"40 cm3/mol, above b of H2, below b of CO2", kH2Alone, kCO2, "40", "",
       "warning: molar volume must be larger than b = 42.84535 cm\u00B3/mol"},
      // At 44 cm3/mol H2's spinodal lies near 21 K, CO2's near 1.4 K.
      {"44 cm3/mol: a spinodal of H2, none above 2 K of CO2", kH2Alone, kCO2, "44", "no soluton", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.before);
    ClickRadio(w->Kelvin);
    Calculate(c.entry);
    ASSERT_GT(ShownKelvin(), 2);
    if (c.after.empty()) {
      ClearComposition();
    } else {
      Publish(c.after);
    }
    Click(w, "calculate");
    EXPECT_EQ(Text("warning"), c.warning);
    EXPECT_EQ(Text("ResultT"), c.result);
    ClickRadio(w->Celsius);
    EXPECT_EQ(Text("ResultT"), c.result);
    ClickRadio(w->Kelvin);
    EXPECT_EQ(Text("ResultT"), c.result);
  }
}

// ---- explanation, activation, layout ---------------------------------------------------------

TEST_F(SpinodalWindowTest, ExplainOpensOneExplanationWhichTheNextActivationCloses) {
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainSpin>::IsOpen()) << "an activation never builds one";
  Click(w, "PushButton1");
  Click(w, "PushButton1");
  ExplainSpin* e = fw::ImplicitInstance<ExplainSpin>::IfOpen();
  ASSERT_NE(e, nullptr);
  int open = 0;
  for (fw::Window* x : fw::OpenWindows()) open += x->ClassName() == "ExplainSpin";
  EXPECT_EQ(open, 1);
  EXPECT_EQ(e->windowTitle(), "Spinodal calculation");
  EXPECT_EQ(QSize(e->Width(), e->Height()), QSize(490, 510));
  EXPECT_TRUE(e->Label1->Text().startsWith("The stability limit is defined by the spinodal line, i.e. the locus"));
  EXPECT_TRUE(e->Label2->Text().endsWith("i.e. volume and number of components minus 1."));
  EXPECT_EQ(e->Label3->Text(), "unary system:");
  EXPECT_EQ(e->Label4->Text(), "binary system:");
  for (fw::Canvas* c : {e->Canvas1.get(), e->Canvas2.get(), e->Canvas3.get(), e->Canvas4.get(), e->Canvas5.get()})
    EXPECT_FALSE(c->Backdrop().isNull()) << c->Name().toStdString();
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainSpin>::IsOpen());
}

TEST_F(SpinodalWindowTest, TheActivationWritesTheSuperscriptUnitsAndHeadings) {
  EXPECT_EQ(Text("StaticText6"), "cm" + kSup3 + "/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm" + kSup3 + "/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm" + kSup3);
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u00B0Celsius"));
  EXPECT_EQ(w->Listbox1->Heading(0), "Temperature");
  EXPECT_EQ(w->Listbox1->Heading(1), "Spinodal Det.");
  EXPECT_EQ(Text("StaticText1"), "Spinodal\rdefinition");
}

TEST_F(SpinodalWindowTest, FrameTabOrderAndReturn) {
  ExpectFixedFrame(w, QSize(470, 560));
  EXPECT_EQ(w->windowTitle(), "Spinodal");
  ExpectReturnPresses(w, "calculate");
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  ExpectExclusivePair(w->cm3mol, w->kgm3);
  const QStringList expected = {"dataEntry", "calculate", "Clear",    "PushButton1", "Celsius", "Kelvin",
                                "kgm3",      "cm3mol",    "Analysis", "Listbox1",    "ListBox2"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
  EXPECT_FALSE(w->Canvas1->Backdrop().isNull());
}

// ---- coming back while it runs -----------------------------------------------------------------

// The user leaves the window and comes back while the solver or the table
// runs: the activation after the run leaves this visit's results.
TEST_F(SpinodalWindowTest, ResultsStayWhenTheUserComesBackWhileTheyAreComputed) {
  for (const char* button : {"calculate", "Analysis"}) {
    SCOPED_TRACE(button);
    Type(w, "dataEntry", "100");
    bool sent = false;
    Globals::SetYieldHook([&] {
      if (sent) return;
      sent = true;
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(w, &activate);
    });
    Click(w, button);
    Globals::SetYieldHook(nullptr);
    ASSERT_TRUE(sent);
    QTest::qWait(20);
    fw::testing::ProcessEvents();
    if (QString(button) == "calculate")
      EXPECT_NE(Text("ResultP"), "");
    else
      EXPECT_EQ(RowCount(w, "Listbox1"), 501);
    // A later activation empties them as always.
    w->RaiseActivate();
    EXPECT_EQ(Text("ResultT"), "");
    EXPECT_EQ(RowCount(w, "Listbox1"), 0);
  }
}

// ---- the crowded window -----------------------------------------------------------------------

TEST_F(SpinodalWindowTest, ElevenGases) {
  Open({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
        {10, 0.05}});
  Type(w, "dataEntry", "100");
  Click(w, "Analysis");
  Click(w, "calculate");
  EXPECT_EQ(RowCount(w, "Listbox1"), 501);
  EXPECT_EQ(RowCount(w, "ListBox2"), 11);
  EXPECT_GT(ShownKelvin(), 2);
  EXPECT_EQ(CellText(w, "Listbox1", 0, 0), "15") << "H2's triple point, 13.8 K";
  Grab(w);
  Click(w, "PushButton1");
  Grab(fw::ImplicitInstance<ExplainSpin>::Get());
}

}  // namespace

namespace {

// ---- next to b -------------------------------------------------------------------------------

// So close to b that the spinodal determinant is rounding noise, its sign
// changes are no spinodal: the window says so instead of showing one (33
// to 70 K used to be shown). The true spinodals, 0.000312 K and 0.000448 K,
// lie below the window's 2 K.
TEST_F(SpinodalWindowTest, NextToBRoundingNoiseIsNoSpinodal) {
  struct Case {
    const char* name;
    Mixture fluid;
    const char* entry;
  };
  const Case cases[] = {
      {"oxygen and argon, V/b - 1 = 1.4e-9", {{6, 0.0014354891916751849}, {8, 0.99856451080832487}},
       "32.012955195197065"},
      // V/b - 1 = 7.5e-9 with eight traces: 5.807468e+27 K used to be shown,
      // where the determinant had overflowed (the true spinodal is 0.000448 K).
      {"ethane with eight traces, V/b - 1 = 7.5e-9",
       {{1, 1e-6}, {2, 1e-6}, {3, 1e-6}, {4, 1e-6}, {kH2, 1e-6}, {6, 1e-6}, {8, 1e-6}, {9, 1e-6}, {10, 0.999992}},
       "65.136319537900633"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    Globals::TempKelvin = 500;
    Calculate(QString::fromUtf8(c.entry));
    EXPECT_EQ(Text("ResultT"), "no soluton");
    EXPECT_EQ(Text("ResultP"), "");
    EXPECT_EQ(Text("ResultIter"), "");
    EXPECT_EQ(Globals::TempKelvin, 0);
    // The temperature switch has nothing to show either.
    Click(w, "Celsius");
    EXPECT_EQ(Text("ResultT"), "no soluton");
    Click(w, "Kelvin");
  }
}

// Four gases at V/b - 1 = 2.7e-7, where the double determinant is rounding
// noise (412.5244 K used to be shown from its sign changes) and the same
// secant in binary128 places the spinodal: the true one, 411.505517 K and
// 314542271.2 MPa by the stability sampler's binary128 closed form, to its
// digits.
TEST_F(SpinodalWindowTest, NextToBTheWideDeterminantPlacesTheSpinodal) {
  Open({{fluid_fixture::kH2O, 0.50877936037356686}, {4, 1e-6}, {7, 0.28422336973877071}, {10, 0.20699626988766251}});
  Globals::TempKelvin = 500;
  Calculate("40.224417994160753");
  EXPECT_EQ(Text("ResultT"), "411.5055");
  EXPECT_EQ(Text("ResultP"), "3.145423e+08");
  EXPECT_NE(Text("ResultIter"), "");
}

// Where the determinant still resolves the spinodal next to b, the window
// shows it: water and ethane at V/b - 1 = 3e-4, against the Hessian's own
// spinodal.
TEST_F(SpinodalWindowTest, NextToBAResolvedSpinodalIsShown) {
  const Mixture m = {{fluid_fixture::kH2O, 0.11720480202753743}, {10, 0.88279519797246253}};
  Open(m);
  Calculate("61.093070132950608");
  const double T = ShownKelvin();
  ASSERT_TRUE(T > 2) << Text("ResultT").toStdString();
  EXPECT_NEAR(T, SpinodalT(m, 61.093070132950608), 1e-5 * T);
}

// Ten gases at V/b - 1 = 0.004: the determinant resolves the spinodal
// (54.98743 K), which a worst-case bound on its rounding used to refuse as
// "no soluton".
TEST_F(SpinodalWindowTest, TenGasesNextToBTheResolvedSpinodalIsShown) {
  const Mixture m = {{fluid_fixture::kH2O, 0.000001}, {fluid_fixture::kCO2, 0.08994070858},
                     {3, 0.051675755048},             {4, 0.122540874938},
                     {kH2, 0.100427963107},           {6, 0.160095727678},
                     {7, 0.000001},                   {8, 0.049130959952},
                     {fluid_fixture::kCH4, 0.151387237422}, {10, 0.274798773275}};
  Open(m);
  Calculate("44.625231689656509");
  const double T = ShownKelvin();
  ASSERT_TRUE(T > 2) << Text("ResultT").toStdString();
  EXPECT_NEAR(T, SpinodalT(m, 44.625231689656509), 1e-6 * T);
  EXPECT_EQ(Text("ResultT"), "54.98743");
  Grab(w);
}

}  // namespace
