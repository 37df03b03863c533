// The liquid-vapour window, driven as the user drives it: typing, clicking,
// reading fields, labels and lists.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <cmath>
#include <functional>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "framework/Convert.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/liquidvapour/ExplainSecond.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/procedures/liquidvapour/WindowFixture.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::CellText;
using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;

// ---- the window as built ---------------------------------------------------------

TEST_F(LiquidVapourTest, BuildingRunsNoHandler) {
  // The fixture's window goes first, so that the one opened below is really constructed here.
  fw::testing::CloseAllWindows();
  // Marker values: a handler that ran during construction and wrote module state would replace
  // them.
  Globals::xgas[0] = 0.25;
  Globals::K_liq_vap[0] = 3.5;
  Globals::solve = 1;
  w = OpenLiquidVapourEq();  // built, not yet activated
  EXPECT_EQ(w->windowTitle(), "Liquid-Vapour Equilibrium");
  EXPECT_EQ(w->Controls().size(), 53u);
  // The layout's own forms, until the first activation.
  EXPECT_EQ(LabelText(w, "StaticText1"), "cm /mol");
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Molar Volume (cm3/mol)");
  EXPECT_EQ(LabelText(w, "Density"), "Density (g/cm3)");
  EXPECT_EQ(w->cm3mol->Caption(), " cm3/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm3");
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u00B0Celsius"));
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_TRUE(w->cm3mol->Value());
  EXPECT_EQ(Globals::xgas[0], 0.25);
  EXPECT_EQ(Globals::K_liq_vap[0], 3.5);
  EXPECT_EQ(Globals::solve, 1);
  // Everything but the bar lies on the panel.
  for (const fw::Control* c : w->Controls()) {
    // The bar stays fixed while the panel moves, and the panel is not its own ancestor, so both
    // are left out.
    if (c->Name() == "ScrollBar1" || c->Name() == "Rectangle1") continue;
    EXPECT_TRUE(w->Rectangle1->isAncestorOf(const_cast<fw::Control*>(c)->Widget())) << c->Name().toStdString();
  }
  // If the bar were a child of the panel, it would scroll away with it.
  EXPECT_FALSE(w->Rectangle1->isAncestorOf(w->ScrollBar1));
}

TEST_F(LiquidVapourTest, ActivationWritesTheSuperscriptsAndKeepsTheEntries) {
  EXPECT_EQ(LabelText(w, "StaticText1"), "cm" + kSup3 + "/mol");
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Molar Volume (cm" + kSup3 + "/mol)");
  EXPECT_EQ(LabelText(w, "Density"), "Density (g/cm" + kSup3 + ")");
  EXPECT_EQ(w->cm3mol->Caption(), " cm" + kSup3 + "/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm" + kSup3);
  // With the density unit chosen, a second activation must write the superscript into the density
  // label and not fall back to the molar volume texts.
  ClickRadio(w->kgm3);
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "StaticText1"), "g/cm" + kSup3);
  EXPECT_EQ(LabelText(w, "MolarVolume1"), "Density");
}

TEST_F(LiquidVapourTest, FrameHeightRangeAndReturn) {
  EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(615, 700));
  const QWidget* content = w->Content();
  EXPECT_EQ(content->minimumSize(), QSize(615, 400));
  // 880 is the panel's full height. At the opening height of 700 the remaining 180 is reached with
  // the scroll bar.
  EXPECT_EQ(content->maximumSize(), QSize(615, 880));
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Return starts the final calculation, not the first approach.
  ExpectReturnPresses(w, "calculate");
}

TEST_F(LiquidVapourTest, TheUnitPairsAreIndependent) {
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  ExpectExclusivePair(w->cm3mol, w->kgm3);
  // Qt makes sibling radio buttons exclusive by default. Were the two pairs one group, choosing
  // g/cm3 would switch Celsius off.
  ClickRadio(w->Celsius);
  ClickRadio(w->kgm3);
  EXPECT_TRUE(w->Celsius->Value());
  EXPECT_TRUE(w->kgm3->Value());
}

TEST_F(LiquidVapourTest, TabOrder) {
  // The chain starts at the calculate button and reaches the volume and temperature fields late,
  // so it does not follow the order in which a user fills in the window.
  const QStringList expected{"calculate",      "dataEntryP",     "ListBoxPhaseX",  "ListBoxPhaseY", "dataEntryF",
                             "ListBoxVmX",     "ListBoxVmY",     "ListBoxPhaseX1", "ListBoxPhaseY1",
                             "ListBoxPhaseX2", "ListBoxPhaseY2", "dataEntryV",     "dataEntryT",    "ListBoxFracX",
                             "ListBoxFracY",   "CalFirstApproach", "ListBoxDX",    "ListBoxDY",     "Clear",
                             "PushButton1",    "Celsius",        "Kelvin",         "kgm3",          "cm3mol",
                             "ScrollBar1"};
  // Walks the focus chain from the first name for as many steps as there are names, so an extra
  // control in between shifts the rest and fails.
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
}

// ---- first approach --------------------------------------------------------------

TEST_F(LiquidVapourTest, FirstApproachOfPureCO2) {
  // The arguments are the volume and then the temperature, as text. Without the two flags they
  // mean cm3/mol and Kelvin.
  FirstApproach("200", "270");
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntryP")), 3.20391, 5e-6);
  EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
  ASSERT_EQ(RowCount(w, "ListBoxPhaseX"), 1);
  ASSERT_EQ(RowCount(w, "ListBoxPhaseY"), 1);
  EXPECT_EQ(CellText(w, "ListBoxPhaseX", 0, 0), "CO2");
  EXPECT_EQ(CellText(w, "ListBoxPhaseX", 0, 1), "1");
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 0, 0), "CO2");
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 0, 1), "1");
  EXPECT_EQ(Globals::LiqVap_Tbulk, 270);
  EXPECT_EQ(Globals::LiqVap_Vbulk, 200);
  const double P = NumberIn(FieldText(w, "dataEntryP"));
  // P is read back from the field's text, hence a relative tolerance of 1e-6 instead of the 1e-12
  // used where P is computed in full precision.
  EXPECT_NEAR(Globals::K_liq_vap[0], Wilson(kCO2Gas, 270, P), 1e-6 * Globals::K_liq_vap[0]);
  // The array has room for more gases than the fluid holds; entries past the last component must
  // be 0.
  EXPECT_EQ(Globals::K_liq_vap[1], 0) << "as long as the composition";
  EXPECT_EQ(Globals::solve, 0);
  EXPECT_EQ(LabelText(w, "warning"), "");
  // Results of a final calculation belong to the estimate they started from, so a new first
  // approach must leave none on show.
  ExpectResultsCleared();
}

TEST_F(LiquidVapourTest, FirstApproachOfAMixture) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  FirstApproach("100", "250");
  const std::vector<double> z{0.7, 0.3};
  // Indices 0 and 1 are positions in the published fluid: CO2, then CH4.
  const std::vector<double> psat{Globals::SaturationPressure(0, 250), Globals::SaturationPressure(1, 250)};
  const double P = IdealMidPressure(z, psat);
  // Compared as text, so the window's pressure and the reference must agree in each digit that
  // NumberToText writes.
  EXPECT_EQ(FieldText(w, "dataEntryP"), fw::NumberToText(P));
  const double K[] = {Wilson(kCO2Gas, 250, P), Wilson(kCH4Gas, 250, P)};
  double x[2], y[2], sx = 0, sy = 0;
  for (int i = 0; i < 2; ++i) {
    // The same split at 0.5 as the estimate: x = z / (1 + 0.5 (K - 1)) and y = K x, normalised by
    // their sums below.
    x[i] = z[i] / (1 + 0.5 * (K[i] - 1));
    y[i] = K[i] * x[i];
    sx += x[i];
    sy += y[i];
  }
  const char* names[] = {"CO2", "CH4"};
  ASSERT_EQ(RowCount(w, "ListBoxPhaseX"), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    // Globals keeps the unrounded values, so they are held to tight tolerances; the list cells
    // further down are rounded text and get 1e-6.
    EXPECT_NEAR(Globals::K_liq_vap[i], K[i], 1e-12 * K[i]);
    EXPECT_NEAR(Globals::xgas[i], x[i] / sx, 1e-13);
    EXPECT_NEAR(Globals::ygas[i], y[i] / sy, 1e-13);
    EXPECT_EQ(CellText(w, "ListBoxPhaseX", i, 0), names[i]);
    EXPECT_EQ(CellText(w, "ListBoxPhaseY", i, 0), names[i]);
    EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseX", i, 1)), x[i] / sx, 1e-6 * x[i] / sx);
    EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseY", i, 1)), y[i] / sy, 1e-6 * y[i] / sy);
  }
  // The liquid holds more CO2, the vapour more CH4.
  EXPECT_GT(Globals::xgas[0], Globals::ygas[0]);

  // Two runs with the same entries give the same texts.
  const QString p = FieldText(w, "dataEntryP"), cell = CellText(w, "ListBoxPhaseY", 1, 1);
  // Nothing was changed in between, so the second run must not start from the first one's phase
  // fractions or coefficients.
  Click(w, "CalFirstApproach");
  EXPECT_EQ(FieldText(w, "dataEntryP"), p);
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 1, 1), cell);
}

TEST_F(LiquidVapourTest, ADensityIsConvertedWithTheMolarMass) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  FirstApproach("0.5", "250", true);
  // The molar mass is the mole-fraction mean, here about 35.6 g/mol, so 0.5 g/cm3 becomes about
  // 71.2 cm3/mol.
  const double M = 0.7 * kCO2Gas.M + 0.3 * kCH4Gas.M;
  EXPECT_NEAR(Globals::LiqVap_Vbulk, M / 0.5, 1e-12 * M / 0.5);
  EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
}

// One row types a volume and a temperature in the chosen units, then states what the window and
// Globals must hold after the first approach.
struct EntryCase {
  const char* what;
  const char* volume;
  const char* temperature;
  bool density;
  bool celsius;
  // In Kelvin whatever the unit typed: -3.15 Celsius gives 270. A temperature that cannot be read
  // gives 0.
  double Tbulk;          // stored afterwards
  // In cm3/mol even when a density was typed: 0.5 g/cm3 of CO2 gives 44.0098 / 0.5 = 88.0196. An
  // unusable volume gives 0.
  double Vbulk;
  // Also selects the branch of the test: an empty message means that the estimate was accepted.
  const char* message;   // warning afterwards
  // An accepted Celsius entry that is blank or "0" reads back as "0.0", while a refused one keeps
  // the typed text.
  const char* entryAfter;  // the temperature field afterwards
  // Set to 1 in the two rows that end at 0 Celsius and 0 in the others.
  int solve;
};

// A blank temperature is refused in Kelvin, where it means 0 K, but accepted in Celsius, where it
// means 273.15 K. The density 1e-310 is itself positive, yet 44.0098 / 1e-310 exceeds the largest
// double, about 1.8e308, so the volume is refused. At 2 K both entries are valid and stored; the
// estimate fails later, when the coefficients underflow, and so gives a different message.
const EntryCase kEntryCases[] = {
    {"Kelvin 0", "200", "0", false, false, 0, 200, "put a correct number for temperature and density", "0", 0},
    {"Kelvin, empty", "200", "", false, false, 0, 200, "put a correct number for temperature and density", "", 0},
    {"Celsius, empty: 273.15 K", "200", "", false, true, 273.15, 200, "", "0.0", 1},
    {"Celsius 0: 273.15 K", "200", "0", false, true, 273.15, 200, "", "0.0", 1},
    {"Celsius -3.15", "200", "-3.15", false, true, 270, 200, "", "-3.15", 0},
    {"Celsius -273.15: not rewritten", "200", "-273.15", false, true, 0, 200,
     "put a correct number for temperature and density", "-273.15", 0},
    {"volume empty", "", "270", false, false, 270, 0, "put a correct number for temperature and density", "270", 0},
    {"volume negative", "-5", "270", false, false, 270, 0, "put a correct number for temperature and density", "270",
     0},
    {"density 0.5", "0.5", "270", true, false, 270, 44.0098 / 0.5, "", "270", 0},
    {"denormal density: infinite molar volume", "1e-310", "270", true, false, 270, 0,
     "put a correct number for temperature and density", "270", 0},
    {"temperature too large for a double", "200", "1e400", false, false, 0, 200,
     "put a correct number for temperature and density", "1e400", 0},
    {"Celsius too large for a double: not rewritten", "200", "1e400", false, true, 0, 200,
     "put a correct number for temperature and density", "1e400", 0},
    {"volume too large for a double", "1e400", "270", false, false, 270, 0,
     "put a correct number for temperature and density", "270", 0},
    {"Celsius with a unit: not rewritten", "200", "25 C", false, true, 0, 200,
     "put a correct number for temperature and density", "25 C", 0},
    {"volume with a thousands space", "1 000", "270", false, false, 270, 0,
     "put a correct number for temperature and density", "270", 0},
    {"coefficients underflow at 2 K", "200", "2", false, false, 2, 200,
     "warning: no first approach at this temperature", "2", 0},
};

TEST_F(LiquidVapourTest, EntriesOfTheFirstApproach) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.what);
    // A good estimate first: a refused one must leave its module state.
    FirstApproach("200", "270");
    // Kept for the refused rows, which must leave the previous coefficients in place.
    const double K0 = Globals::K_liq_vap[0];
    const double x0 = Globals::xgas[0];
    Globals::xgas[0] = 0.75;  // marks the state a refusal keeps

    FirstApproach(c.volume, c.temperature, c.density, c.celsius);
    // Temperature and volume are stored even when the estimate is refused, so both are checked
    // before the branch.
    EXPECT_NEAR(Globals::LiqVap_Tbulk, c.Tbulk, 1e-12);
    // For an expected volume of 0 the tolerance is 0 too, so a refused volume must be stored as
    // exactly 0.
    EXPECT_NEAR(Globals::LiqVap_Vbulk, c.Vbulk, 1e-12 * c.Vbulk);
    EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.message));
    EXPECT_EQ(FieldText(w, "dataEntryT"), QString::fromUtf8(c.entryAfter));
    EXPECT_EQ(Globals::solve, c.solve);
    ExpectResultsCleared();
    if (*c.message) {
      // The screen is emptied although Globals keeps the older estimate, so the user does not see
      // numbers that do not belong to the entries.
      EXPECT_EQ(FieldText(w, "dataEntryP"), "");
      EXPECT_EQ(FieldText(w, "dataEntryF"), "");
      EXPECT_EQ(RowCount(w, "ListBoxPhaseX"), 0);
      EXPECT_EQ(RowCount(w, "ListBoxPhaseY"), 0);
      EXPECT_EQ(Globals::K_liq_vap[0], K0);
      EXPECT_EQ(Globals::xgas[0], 0.75);
    } else {
      const double P = NumberIn(FieldText(w, "dataEntryP"));
      // The fluid is pure CO2, so the estimated pressure is the saturation pressure at the stored
      // temperature.
      EXPECT_NEAR(P, Globals::SaturationPressure(0, c.Tbulk), 1e-6 * P);
      EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
      // An accepted estimate must have overwritten the 0.75 marker with the value of the first
      // run.
      EXPECT_EQ(Globals::xgas[0], x0);
    }
  }
}

TEST_F(LiquidVapourTest, AnEmptyFluidHasNoFirstApproach) {
  FirstApproach("200", "270");
  ClearComposition();  // "clear" in the fluid window, this window stays open
  // The entries are still in their fields, so the missing composition is the one reason for a
  // refusal.
  Click(w, "CalFirstApproach");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(RowCount(w, "ListBoxPhaseX"), 0);
  // The fluid published again: a valid first approach empties the message.
  Publish({{kCO2, 1.0}});
  // Works without typing again, which also shows that the refusal left volume and temperature
  // alone.
  Click(w, "CalFirstApproach");
  EXPECT_EQ(LabelText(w, "warning"), "");
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntryP")), 3.20391, 5e-6);
}

// ---- what every change discards -----------------------------------------------------

struct ResetCase {
  const char* what;
  // Takes the window as an argument because the table is built before a test has opened one.
  std::function<void(LiquidVapourEq*)> trigger;
  bool estimateKept;      // dataEntryP, dataEntryF and both lists
  bool warningKept;
  // Null and "" differ: null means that the typed text stays, "" that the action empties the
  // field.
  const char* volume;     // entries afterwards (null: as typed, "200" / "270")
  const char* temperature;
  const char* volumeUnit;  // StaticText1
  const char* volumeCaption;  // MolarVolume1
  const char* tempUnit;    // StaticText3
};

// What an action discards depends on what it invalidates. Pressure, vapour fraction and phase
// fractions are starting values of the final calculation, so editing them drops the results but
// keeps the estimate. Volume, temperature and units feed the estimate, so changing them drops that
// too, and a new unit also empties its own entry. Activation drops the estimate but keeps the
// message.
const ResetCase kResetCases[] = {
    {"typing in the pressure", [](LiquidVapourEq* w) { Type(w, "dataEntryP", "3.3"); }, true, true, nullptr,
     nullptr, "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"typing in the fraction", [](LiquidVapourEq* w) { Type(w, "dataEntryF", "0.4"); }, true, true, nullptr,
     nullptr, "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"typing in the volume", [](LiquidVapourEq* w) { Type(w, "dataEntryV", "201"); }, false, false, "201",
     nullptr, "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"typing in the temperature", [](LiquidVapourEq* w) { Type(w, "dataEntryT", "271"); }, false, false,
     nullptr, "271", "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"editing a phase fraction",
     [](LiquidVapourEq* w) {
       // The cell has to be opened by a click before it accepts text; column 1 holds the fraction.
       fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
       fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "0.9");
     },
     true, true, nullptr, nullptr, "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"clear", [](LiquidVapourEq* w) { Click(w, "Clear"); }, false, false, "", "", "cm\u00B3/mol",
     "Molar Volume", "Kelvin"},
    {"choosing Celsius (300 K is not converted)", [](LiquidVapourEq* w) { ClickRadio(w->Celsius); }, false,
     false, nullptr, "", "cm\u00B3/mol", "Molar Volume", "\u00B0Celsius"},
    {"choosing g/cm3", [](LiquidVapourEq* w) { ClickRadio(w->kgm3); }, false, false, "", nullptr,
     "g/cm\u00B3", "Density", "Kelvin"},
    {"activation", [](LiquidVapourEq* w) { w->RaiseActivate(); }, false, true, nullptr, nullptr,
     "cm\u00B3/mol", "Molar Volume", "Kelvin"},
    {"a click on the unit already on", [](LiquidVapourEq* w) { ClickRadio(w->Kelvin); }, true, true, nullptr,
     nullptr, "cm\u00B3/mol", "Molar Volume", "Kelvin"},
};

TEST_F(LiquidVapourTest, EveryChangeDiscardsWhatNoLongerFits) {
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(c.what);
    // Also undoes the previous row: it types fresh entries and returns the units to Kelvin and
    // cm3/mol, which the expected labels rely on.
    FirstApproach("200", "270");
    ShowResults();
    // A successful estimate leaves the warning empty, so without a text here a kept and a cleared
    // warning would look alike.
    w->warning->SetText("a message");
    // K is watched and not xgas, because editing a phase fraction writes xgas on purpose.
    const double T = Globals::LiqVap_Tbulk, V = Globals::LiqVap_Vbulk, K = Globals::K_liq_vap[0];
    const auto solve = Globals::solve;

    c.trigger(w);

    // Recognised by the start of the row's description, so rewording that row changes what is
    // expected of it.
    const bool unitAlreadyOn = QString(c.what).startsWith("a click");
    if (unitAlreadyOn) {
      EXPECT_TRUE(ResultsShown()) << "nothing changes";
    } else {
      ExpectResultsCleared();
    }
    EXPECT_EQ(LabelText(w, "warning"), c.warningKept ? "a message" : "");
    if (c.estimateKept) {
      // Tested for being non-empty, since two of the rows replace the pressure or the fraction by
      // typing.
      EXPECT_NE(FieldText(w, "dataEntryP"), "");
      EXPECT_NE(FieldText(w, "dataEntryF"), "");
      EXPECT_EQ(RowCount(w, "ListBoxPhaseX"), 1);
      EXPECT_EQ(RowCount(w, "ListBoxPhaseY"), 1);
    } else {
      EXPECT_EQ(FieldText(w, "dataEntryP"), "");
      EXPECT_EQ(FieldText(w, "dataEntryF"), "");
      EXPECT_EQ(RowCount(w, "ListBoxPhaseX"), 0);
      EXPECT_EQ(RowCount(w, "ListBoxPhaseY"), 0);
    }
    EXPECT_EQ(FieldText(w, "dataEntryV"), c.volume ? QString::fromUtf8(c.volume) : "200");
    EXPECT_EQ(FieldText(w, "dataEntryT"), c.temperature ? QString::fromUtf8(c.temperature) : "270");
    EXPECT_EQ(LabelText(w, "StaticText1"), QString::fromUtf8(c.volumeUnit));
    EXPECT_EQ(LabelText(w, "MolarVolume1"), QString::fromUtf8(c.volumeCaption));
    EXPECT_EQ(LabelText(w, "StaticText3"), QString::fromUtf8(c.tempUnit));
    // No reset writes the stored first approach.
    EXPECT_EQ(Globals::LiqVap_Tbulk, T);
    EXPECT_EQ(Globals::LiqVap_Vbulk, V);
    EXPECT_EQ(Globals::K_liq_vap[0], K);
    EXPECT_EQ(Globals::solve, solve);
  }
}

TEST_F(LiquidVapourTest, SwitchingBackRelabels) {
  // Each pair is switched away and back, because the labels must be rewritten in both directions
  // and not just when the second unit is chosen.
  ClickRadio(w->kgm3);
  ClickRadio(w->cm3mol);
  EXPECT_EQ(LabelText(w, "StaticText1"), "cm" + kSup3 + "/mol");
  EXPECT_EQ(LabelText(w, "MolarVolume1"), "Molar Volume");
  ClickRadio(w->Celsius);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(LabelText(w, "StaticText3"), "Kelvin");
}

// ---- editing the estimated phase compositions -----------------------------------------

TEST_F(LiquidVapourTest, AnEditedFractionReachesItsPhaseAndGas) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  FirstApproach("100", "250");
  // The three fractions that the first edit must not touch.
  const double x1 = Globals::xgas[1], y0 = Globals::ygas[0], y1 = Globals::ygas[1];

  // A click on the gas name opens the fraction of that row.
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 0);
  // The name column stays read-only even when it is the cell clicked.
  EXPECT_TRUE(w->ListBoxPhaseX->CellEditable(0, 1));
  EXPECT_FALSE(w->ListBoxPhaseX->CellEditable(0, 0));
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "0.3");
  // The value arrives with the typing: Return has not been pressed yet, so nothing waits for the
  // edit to be finished.
  EXPECT_EQ(Globals::xgas[0], 0.3);
  EXPECT_EQ(Globals::xgas[1], x1);
  EXPECT_EQ(Globals::ygas[0], y0);
  EXPECT_EQ(Globals::ygas[1], y1);

  // The list's inline editor is a QLineEdit inside its viewport; the Return key goes to it and not
  // to the window.
  QTest::keyClick(w->ListBoxPhaseX->viewport()->findChild<QLineEdit*>(), Qt::Key_Return);  // the edit ends
  // Lets Qt finish closing the editor before another row is clicked.
  fw::testing::ProcessEvents();
  fw::testing::ClickCell(w->ListBoxPhaseX, 1, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "0.7");
  EXPECT_EQ(Globals::xgas[1], 0.7);

  // The vapour list is entered through its name column, so the redirection to the fraction is
  // checked there as well.
  fw::testing::ClickCell(w->ListBoxPhaseY, 1, 0);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "0.55");
  EXPECT_EQ(Globals::ygas[1], 0.55);
  EXPECT_EQ(Globals::ygas[0], y0);
  EXPECT_EQ(Globals::xgas[1], 0.7);

  // Typed key by key, after the old text is deleted (an empty cell stores
  // 0): a keystroke that leaves a text not wholly one number stores nothing,
  // so the fraction stays at the last number the cell held, never 0 for the
  // text (the final calculation refuses the cell).
  const std::pair<const char*, double> typed[] = {
      {"0.55x", 0.55}, {"0.5.5", 0.5}, {"0.3 mol", 0.3}, {"2e-3e", 2e-3}, {"abc", 0.0}, {"0,5", 0.5}};
  // "0.55x" passes through 0, 0.5 and 0.55 before the x is rejected, so 0.55 stays. "2e-3e" skips
  // the incomplete "2e" and "2e-" and keeps 0.002. "abc" never forms a number and keeps the 0 of
  // the emptied cell. "0,5" gives 0.5, so a comma counts as the decimal sign.
  for (const auto& [text, stored] : typed) {
    fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, text);
    EXPECT_EQ(Globals::ygas[1], stored) << text;
  }
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "");
  EXPECT_EQ(Globals::ygas[1], 0.0);
  // The estimate in the fields stays.
  EXPECT_NE(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
}

// ---- the scrolling panel ---------------------------------------------------------------

TEST_F(LiquidVapourTest, TheBarMovesThePanel) {
  EXPECT_EQ(w->Rectangle1->Top(), 0);
  // The range is the hidden part of the panel: 880 - 700 = 180.
  EXPECT_EQ(w->ScrollBar1->Maximum(), 180);
  // The bar ends 15 above the window's lower edge (700 - 15) and starts 15 left of its right edge
  // (615 - 15 = 600).
  EXPECT_EQ(w->ScrollBar1->Height(), 685);
  EXPECT_EQ(w->ScrollBar1->Left(), 600);
  // One page is the visible height, so a page step moves the panel by a full window.
  EXPECT_EQ(w->ScrollBar1->pageStep(), 700);
  EXPECT_EQ(w->ScrollBar1->singleStep(), 1);
  EXPECT_FALSE(w->ScrollBar1->hasTracking()) << "the panel follows when the thumb is released";

  w->ScrollBar1->SetValue(180);
  // The panel's top is the negated bar value.
  EXPECT_EQ(w->Rectangle1->Top(), -180);
  // Positions count from the window's top: the line lies 840 down the panel and moves to 840 - 180
  // = 660, so its lower edge at 680 is inside the 700 visible.
  EXPECT_EQ(w->Iterations->Top(), 660) << "the comment line comes into view";
  EXPECT_EQ(w->Iterations->Top() + w->Iterations->Height(), 680);
  EXPECT_EQ(w->ScrollBar1->Top(), 0) << "the bar stays";

  // "clear", a first approach and an activation leave the scroll position.
  Click(w, "Clear");
  w->RaiseActivate();
  EXPECT_EQ(w->ScrollBar1->Value(), 180);
  EXPECT_EQ(w->Rectangle1->Top(), -180);

  w->ScrollBar1->SetValue(0);
  EXPECT_EQ(w->Rectangle1->Top(), 0);
  // Back at its unscrolled place, so moving there and back leaves no offset behind.
  EXPECT_EQ(w->dataEntryV->Top(), 85);
}

TEST_F(LiquidVapourTest, TheBarFollowsTheHeight) {
  // resize() sets the outer height, while Height() is the inner one that the layout works with;
  // the difference is added to each resize below.
  const int frame = w->height() - w->Height();  // the menu bar, if any
  struct Case {
    int height, barHeight, maximum;
  };
  // The bar is 15 shorter than the window and its maximum is 880 minus the height: 400 gives 385
  // and 480, while 880 gives 865 and nothing to scroll.
  for (const Case c : {Case{400, 385, 480}, Case{880, 865, 0}, Case{700, 685, 180}}) {
    SCOPED_TRACE(c.height);
    // Starting at the end of the range tests the clamping: growing from 400 to 880 cuts the value
    // from 480 to 0, and the panel must move back with it.
    w->ScrollBar1->SetValue(w->ScrollBar1->Maximum());
    w->resize(615, c.height + frame);
    fw::testing::ProcessEvents();
    // Stops here if the window did not take the size, since the numbers below would then say
    // nothing about the bar.
    ASSERT_EQ(w->Height(), c.height);
    EXPECT_EQ(w->ScrollBar1->Height(), c.barHeight);
    EXPECT_EQ(w->ScrollBar1->Maximum(), c.maximum);
    EXPECT_EQ(w->Rectangle1->Top(), -w->ScrollBar1->Value()) << "the panel keeps to the bar";
  }
  // Neither wider nor taller than the panel.
  w->resize(900, 1200 + frame);
  // The request exceeds the content's maximum size, so the window stops at 615 by 880, where the
  // whole panel is visible.
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->Width(), 615);
  EXPECT_EQ(w->Height(), 880);
  EXPECT_EQ(w->Rectangle1->Top(), 0);
}

// ---- the explanation window -------------------------------------------------------------

TEST_F(LiquidVapourTest, TheMethodWindowOpensOnceAndClosesAtActivation) {
  Click(w, "PushButton1");
  Click(w, "PushButton1");
  // Counted over all open windows, because asking for the shared instance would not reveal a
  // second one.
  int open = 0;
  for (fw::Window* o : fw::OpenWindows())
    if (dynamic_cast<ExplainSecond*>(o)) ++open;
  EXPECT_EQ(open, 1);
  // IfOpen returns the existing window or null and builds none, so the query cannot create what it
  // looks for.
  ExplainSecond* e = fw::ImplicitInstance<ExplainSecond>::IfOpen();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), "Liquid - Vapour Calculation Method");
  EXPECT_EQ(QSize(e->Width(), e->Height()), QSize(440, 685));
  // Equal minimum and maximum sizes make the window fixed.
  EXPECT_EQ(e->Content()->minimumSize(), e->Content()->maximumSize());
  EXPECT_EQ(LabelText(e, "Label7"), "zero function to be solved by the sectant method:");
  EXPECT_EQ(LabelText(e, "Label5"), "fugacity coefficient:");
  EXPECT_TRUE(LabelText(e, "Label3").startsWith(
      "Phase equilibrium between liquid and vapour is calculated with the method of "));
  EXPECT_TRUE(LabelText(e, "Label3").endsWith(", chapter 7, 110-129."));
  for (const char* canvas : {"Canvas1", "Canvas2", "Canvas3", "Canvas4", "Canvas5", "Canvas6", "Canvas7", "Canvas8"})
    EXPECT_TRUE(e->Find<fw::Canvas>(canvas)->HasBackdrop()) << canvas;
  EXPECT_FALSE(e->IsEventImplemented("Activate"));
  // Draws the window once with its pictures; the returned image is not compared.
  Grab(e);

  // Back in the liquid-vapour window: the explanation closes, and the
  // estimate goes with the activation.
  FirstApproach("200", "270");
  Click(w, "PushButton1");
  // One activation has two effects: it closes the explanation and discards the estimate, while the
  // typed volume stays.
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainSecond>::IsOpen());
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryV"), "200");
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainSecond>::IsOpen()) << "none is built to be closed";
}

TEST_F(LiquidVapourTest, ClosingTheWindowLeavesTheExplanationAndTheModuleState) {
  FirstApproach("200", "270");
  Click(w, "PushButton1");
  const double K = Globals::K_liq_vap[0];
  w->Close();
  // Lets the pending close events run before the explanation is looked up.
  fw::testing::ProcessEvents();
  EXPECT_TRUE(fw::ImplicitInstance<ExplainSecond>::IsOpen());
  // The fixture's pointer has to follow the new window, because the closed one is no longer to be
  // used.
  w = OpenLiquidVapourEq();
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainSecond>::IsOpen());
  // Entries, units and scroll position belong to the window and start afresh, while temperature
  // and coefficients live in Globals and outlast it.
  EXPECT_EQ(FieldText(w, "dataEntryV"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_EQ(w->ScrollBar1->Value(), 0);
  EXPECT_EQ(Globals::LiqVap_Tbulk, 270);
  EXPECT_EQ(Globals::K_liq_vap[0], K);
}

// ---- a picture of the most crowded state ------------------------------------------------

TEST_F(LiquidVapourTest, GrabsElevenGases) {
  // All eleven slots are filled, and the fractions add up to 0.2 + 0.72 + 0.08 = 1.
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.09}, {3, 0.09}, {4, 0.09}, {5, 0.09}, {6, 0.09}, {7, 0.09}, {8, 0.09},
           {9, 0.09}, {10, 0.08}});
  ClickRadio(w->Celsius);
  // Density and Celsius with long decimals give wide texts; the temperature is 273.15 - 23.456 =
  // 249.694 K.
  FirstApproach("0.61234", "-23.456", true, true);
  ASSERT_EQ(RowCount(w, "ListBoxPhaseX"), 11);
  const QImage top = Grab(w);
  EXPECT_EQ(top.width(), w->width());
  w->ScrollBar1->SetValue(180);
  // The lower picture is saved when this variable names a directory; otherwise it exists in memory
  // for the comparison alone.
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  const QImage bottom = w->grab().toImage();
  if (!where.isEmpty()) bottom.save(QString::fromLocal8Bit(where) + "/LiquidVapourEq-bottom.png");
  // Identical pictures would mean that the panel did not move on screen, whatever its Top()
  // reports.
  EXPECT_NE(top, bottom);
}

TEST_F(LiquidVapourTest, TheLongestMessagesFitTheirLabels) {
  for (const QString& message : {kInput, liquidvapour::kNoSplitWarning, proc::kNoFluidComposition}) {
    w->warning->SetText(message);
    // The text is wrapped at the label's own width in a rectangle with height to spare, so the
    // result is the height it needs in the label's font.
    const QRect needed = w->warning->fontMetrics().boundingRect(QRect(0, 0, w->warning->Width(), 1000),
                                                                Qt::TextWordWrap, message);
    EXPECT_LE(needed.height(), w->warning->Height()) << message.toStdString();
  }
  for (const QString& message :
       {QStringLiteral("Comment to result: warning: the fractions must have a number between 0 and 1"),
        QStringLiteral("Comments to result: possible trivial solution, optional: adjust First Approach and try again"),
        liquidvapour::kStaleFirstApproach}) {
    // The comment line is checked in the same way with its own font and width. A longer message,
    // or a translated one, has to pass here or its last line would be cut off.
    const QRect needed = w->Iterations->fontMetrics().boundingRect(QRect(0, 0, w->Iterations->Width(), 1000),
                                                                   Qt::TextWordWrap, message);
    EXPECT_LE(needed.height(), w->Iterations->Height()) << message.toStdString();
  }
}

}  // namespace
