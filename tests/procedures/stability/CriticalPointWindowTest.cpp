// The critical-point window, driven as the user drives it: the
// pseudo-critical point against the van der Waals critical point of the
// mixture's a and b, the search's critical point checked by the critical
// condition written out in the test, the failures, the unit switches, the
// analysis and explanation windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "procedures/stability/CriticalPointWindow.h"
#include "procedures/stability/Explain.h"
#include "procedures/stability/MathAnal.h"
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

const Mixture kCO2CH4 = {{fluid_fixture::kCO2, 0.5}, {fluid_fixture::kCH4, 0.5}};
const Mixture kH2OH2 = {{fluid_fixture::kH2O, 0.5}, {kH2, 0.5}};

class CriticalPointWindowTest : public WindowTest<CriticalPointWindow> {
 protected:
  void SetUp() override { Open(kCO2CH4); }

  double Number(const char* label) const { return NumberIn(Text(label)); }
  void Search(const QString& up, const QString& low) {
    Type(w, "dataEntry1", up);
    Type(w, "dataEntry2", low);
    Click(w, "calculate");
  }
  void ExpectNoSolution() {
    EXPECT_EQ(Text("ResultT"), "no solution");
    EXPECT_EQ(Text("ResultV"), "");
    EXPECT_EQ(Text("ResultP"), "");
    EXPECT_EQ(Text("ResultIter"), "");
    EXPECT_EQ(Globals::TempKelvin, 0) << "nothing of the last iterate is kept";
    EXPECT_EQ(Globals::MolarVol, 0);
  }
  // The point shown is critical: on the spinodal of its molar volume
  // (the determinant's closed-form root), with the critical condition
  // changing sign across it, and its pressure the equation's.
  void ExpectCriticalPointShown(const Mixture& m) {
    const double T = Number("ResultT"), V = Number("ResultV"), P = Number("ResultP");
    ASSERT_TRUE(T > 1 && V > 0) << Text("ResultT").toStdString();
    EXPECT_NEAR(T, SpinodalT(m, V), 1e-5 * T);
    const double below = CriticalCondition(m, V * (1 - 1e-5)), above = CriticalCondition(m, V * (1 + 1e-5));
    EXPECT_LT(below * above, 0) << below << " " << above;
    // Away from it the condition is far from 0.
    EXPECT_GT(std::abs(CriticalCondition(m, 1.1 * V)), 100 * std::abs(below));
    const double Pv = VdwPressure(MixtureA(m), MixtureB(m), T, V);
    EXPECT_NEAR(P, Pv, 1e-5 * std::abs(Pv));
    const double passes = Number("ResultIter");
    EXPECT_EQ(passes, std::floor(passes));
    EXPECT_GE(passes, 0);
    EXPECT_LE(passes, 1000);
  }
};

// ---- the pseudo-critical point and the brackets ----------------------------------------------

// The critical point of one van der Waals fluid with the mixture's a and b:
// V = 3b, T = 8a/(27Rb), P = a/(27b^2).
TEST_F(CriticalPointWindowTest, PseudoCriticalPointOfCarbonDioxideMethane) {
  const double a = MixtureA(kCO2CH4), b = MixtureB(kCO2CH4);
  EXPECT_NEAR(Number("ResultPseudoV"), 3 * b, 1e-6 * 3 * b);
  EXPECT_NEAR(Number("ResultPseudoT"), 8 * a / (27 * kR * b), 1e-4);
  EXPECT_NEAR(Number("ResultPseudoP"), a / (27 * b * b), 1e-6);
  EXPECT_NEAR(Number("ResultPseudoV"), 128.961, 1e-3);
  EXPECT_NEAR(Number("ResultPseudoT"), 243.949, 1e-3);
  EXPECT_NEAR(Number("ResultPseudoP"), 5.89803, 1e-5);
  // "up" holds 3b, "low" 2b.
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntry1")), 3 * b, 1e-6 * b);
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntry2")), 2 * b, 1e-6 * b);
  EXPECT_EQ(Text("ResultT"), "");
  EXPECT_EQ(Text("warning"), "");

  // Densities: "up" the density at 2b, "low" the one at 3b, which is the
  // pseudo-critical density; density times volume is the molar mass.
  ClickRadio(w->kgm3);
  const double D3b = Number("ResultPseudoV");
  EXPECT_EQ(FieldText(w, "dataEntry2"), Text("ResultPseudoV"));
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntry1")) * 2 * b, D3b * 3 * b, 1e-6 * D3b * b);
  EXPECT_EQ(Text("PseudoV"), "Density");
  EXPECT_EQ(Text("MolarVolume"), "Density");
  EXPECT_EQ(Text("firstguess"), "bracketing densities");
  for (const char* unit : {"VcmText", "VcmText1", "VcmText2", "StaticText4"}) EXPECT_EQ(Text(unit), "g/cm" + kSup3);
  ClickRadio(w->Celsius);
  EXPECT_NEAR(Number("ResultPseudoT"), 8 * a / (27 * kR * b) - kCelsius, 1e-4);
  EXPECT_EQ(Text("KelvinText"), kRingCelsius);
  EXPECT_EQ(Text("StaticText6"), kRingCelsius);
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u00B0Celsius"));
}

// A pure gas: its pseudo-critical point and its search result are the
// critical point of the gas table, Vc = 3b, whatever the brackets.
TEST_F(CriticalPointWindowTest, PureGasesGiveTheirCriticalPoint) {
  for (const int slot : {fluid_fixture::kH2O, fluid_fixture::kCO2, fluid_fixture::kN2, fluid_fixture::kCH4, kH2}) {
    SCOPED_TRACE(slot);
    Open({{slot, 1.0}});
    const double a = GasA(slot), b = GasB(slot);
    const double Vc = 3 * b, Tc = 8 * a / (27 * kR * b), Pc = a / (27 * b * b);
    EXPECT_NEAR(Tc, kTc[slot], 1e-9 * Tc);
    EXPECT_NEAR(Number("ResultPseudoV"), Vc, 1e-6 * Vc);
    EXPECT_NEAR(Number("ResultPseudoT"), Tc, 1e-6 * Tc);
    EXPECT_NEAR(Number("ResultPseudoP"), Pc, 1e-6 * Pc);
    Search("1", "abc");
    EXPECT_NEAR(Number("ResultV"), Vc, 1e-6 * Vc);
    EXPECT_NEAR(Number("ResultT"), Tc, 1e-6 * Tc);
    EXPECT_NEAR(Number("ResultP"), Pc, 1e-6 * Pc);
    EXPECT_EQ(Text("ResultIter"), "0");
  }
}

// ---- the search ------------------------------------------------------------------------------

TEST_F(CriticalPointWindowTest, CarbonDioxideMethaneFromTheDefaultBrackets) {
  Click(w, "calculate");
  ExpectCriticalPointShown(kCO2CH4);
  EXPECT_NEAR(Number("ResultT"), 251.0720, 1e-3);
  EXPECT_NEAR(Number("ResultV"), 121.3132, 1e-3);
  EXPECT_NEAR(Number("ResultP"), 6.65645, 1e-4);
  EXPECT_NEAR(Globals::TempKelvin, Number("ResultT"), 1e-3);
  EXPECT_DOUBLE_EQ(Globals::TempCelsius, Globals::TempKelvin - kCelsius);
  EXPECT_NEAR(Globals::MolarVol, Number("ResultV"), 1e-3);

  // The same point from density brackets, shown as a density.
  const double V = Number("ResultV"), pseudoV = Number("ResultPseudoV");
  ClickRadio(w->kgm3);
  const double D = Number("ResultV");
  EXPECT_NEAR(D * V, Number("ResultPseudoV") * pseudoV, 1e-5 * D * V) << "the density of the volume found";
  Click(w, "calculate");
  EXPECT_NEAR(Number("ResultV"), D, 1e-6 * D);
  EXPECT_NEAR(Number("ResultT"), 251.0720, 1e-3);
}

// Water-hydrogen: from the default brackets the search finds no critical
// point (it must not stop where the zero function is merely small); from
// 36 and 34 cm3/mol it finds the one near 541.8 K.
TEST_F(CriticalPointWindowTest, WaterHydrogen) {
  Open(kH2OH2);
  Click(w, "calculate");
  ExpectNoSolution();
  Search("36", "34");
  ExpectCriticalPointShown(kH2OH2);
  EXPECT_NEAR(Number("ResultT"), 541.789, 1e-3);
  EXPECT_NEAR(Number("ResultV"), 36.8174, 1e-4);
  EXPECT_NEAR(Number("ResultP"), 391.695, 1e-3);
}

// CO2 0.92 / N2 0.02 / H2S 0.015 / CH4 0.04 / C2H6 0.005 from the brackets
// the window fills in (128.6757 and 85.78383 cm3/mol): the zero function
// also vanishes at 93.44 cm3/mol, where the secant stops on no critical
// point; the critical point between the brackets is shown, the one that
// typed brackets around it (130 and 120) show. Its digits are those of the
// critical condition's root solved apart from the engine in binary128
// (126.79994650 cm3/mol, 298.81815542 K, 7.45944097 MPa); the point lies
// on the spinodal written out here, at the equation's pressure.
TEST_F(CriticalPointWindowTest, CarbonDioxideRichBetweenItsDefaultBrackets) {
  constexpr int kH2S = 3, kC2H6 = 10;
  const Mixture co2Rich = {{fluid_fixture::kCO2, 0.92}, {fluid_fixture::kN2, 0.02}, {kH2S, 0.015},
                           {fluid_fixture::kCH4, 0.04}, {kC2H6, 0.005}};
  Open(co2Rich);
  EXPECT_EQ(FieldText(w, "dataEntry1"), "128.6757");
  EXPECT_EQ(FieldText(w, "dataEntry2"), "85.78383");
  Click(w, "calculate");
  const double T = Number("ResultT"), V = Number("ResultV");
  EXPECT_NEAR(T, SpinodalT(co2Rich, V), 1e-5 * T);
  EXPECT_NEAR(Number("ResultP"), VdwPressure(MixtureA(co2Rich), MixtureB(co2Rich), T, V), 1e-5);
  EXPECT_EQ(Text("ResultT"), "298.8182");
  EXPECT_EQ(Text("ResultV"), "126.7999");
  EXPECT_EQ(Text("ResultP"), "7.459441");
  const QString iterations = Text("ResultIter");
  Search("130", "120");
  EXPECT_EQ(Text("ResultT"), "298.8182");
  EXPECT_EQ(Text("ResultV"), "126.7999");
  EXPECT_EQ(Text("ResultP"), "7.459441");
  EXPECT_FALSE(iterations.isEmpty());
}

TEST_F(CriticalPointWindowTest, BracketsWithoutACriticalPointGiveNoSolution) {
  const struct {
    const char* up;
    const char* low;
  } cases[] = {
      {"120", "120"},            // equal: no secant, never a point at pass 0
      {"121.3132", "121.3132"},  // equal at the critical volume itself
      {"0", "50"},
      {"30", "128"},             // below b
      {"1e9", "1e8"},            // far beyond 3b
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.up) + " / " + c.low);
    w->RaiseActivate();  // the default brackets back
    Click(w, "calculate");  // a found point first
    ASSERT_NE(Text("ResultP"), "");
    Search(QString::fromUtf8(c.up), QString::fromUtf8(c.low));
    ExpectNoSolution();
  }
}

// Typed brackets from which the search runs off towards large volumes and
// stops on a point of the spinodal that is no critical point: 11.69658 K at
// 5196.365 cm3/mol, where the critical condition keeps its sign. The fluid's
// critical point lies below both brackets, at 206.9655 K, 106.7162 cm3/mol
// and 9.322239 MPa (a binary128 solve of the critical condition apart from
// the engine, tools/StabilityTruth.h). The window says "no solution" and
// keeps nothing of the stop.
TEST_F(CriticalPointWindowTest, ASpinodalPointFarOutIsNoCriticalPoint) {
  const Mixture m = {{fluid_fixture::kH2O, 1.3326285139554362e-07},
                     {kH2, 0.15103103147307742},
                     {7, 0.53701825763448774},    // CO
                     {10, 0.31195057762958334}};  // C2H6
  const double stop = 5196.36484;
  EXPECT_GT(CriticalCondition(m, stop * (1 - 1e-4)) * CriticalCondition(m, stop * (1 + 1e-4)), 0);
  Open(m);
  Search("131", "129");
  ExpectNoSolution();
  // From brackets around it, the critical point itself.
  Search("108", "105");
  EXPECT_EQ(Text("ResultT"), "206.9655");
  EXPECT_EQ(Text("ResultV"), "106.7162");
  EXPECT_EQ(Text("ResultP"), "9.322239");
}

// After a search without a result the switches show nothing of it and
// leave its message; after one with a result they show it in the other unit.
TEST_F(CriticalPointWindowTest, UnitSwitchesShowOnlyAFoundPoint) {
  Open(kH2OH2);
  Click(w, "calculate");
  ASSERT_EQ(Text("ResultT"), "no solution");
  ClickRadio(w->Celsius);
  EXPECT_EQ(Text("ResultT"), "no solution");
  ClickRadio(w->kgm3);
  EXPECT_EQ(Text("ResultV"), "");
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), "no solution");
  ClickRadio(w->cm3mol);
  EXPECT_EQ(Text("ResultV"), "");

  Search("36", "34");
  const QString T = Text("ResultT"), P = Text("ResultP"), passes = Text("ResultIter");
  ClickRadio(w->Celsius);
  EXPECT_NEAR(Number("ResultT"), NumberIn(T) - kCelsius, 1e-3);
  EXPECT_EQ(Text("ResultP"), P);
  EXPECT_EQ(Text("ResultIter"), passes);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), T);
  // The volume switch puts the default brackets back, not the typed ones.
  ClickRadio(w->kgm3);
  EXPECT_NE(FieldText(w, "dataEntry1"), "36");
  ClickRadio(w->cm3mol);
  EXPECT_NEAR(NumberIn(FieldText(w, "dataEntry1")), 3 * MixtureB(kH2OH2), 1e-4);
  EXPECT_NEAR(Number("ResultV"), 36.8174, 1e-4);
  EXPECT_EQ(Text("ResultT"), T);
  // Another window's temperature in the engine's shared store is no
  // critical point of this window: the switches show their own.
  Globals::TempKelvin = 300;
  Globals::TempCelsius = 300 - kCelsius;
  ClickRadio(w->Celsius);
  EXPECT_NEAR(Number("ResultT"), NumberIn(T) - kCelsius, 1e-3);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("ResultT"), T);
  // An activation empties the results; the switches then show nothing,
  // whatever is stored.
  w->RaiseActivate();
  EXPECT_EQ(Text("ResultT"), "");
  EXPECT_EQ(Globals::TempKelvin, 0);
  EXPECT_EQ(Globals::MolarVol, 0);
  Globals::TempKelvin = 300;
  Globals::TempCelsius = 300 - kCelsius;
  Globals::MolarVol = 100;
  ClickRadio(w->Celsius);
  EXPECT_EQ(Text("ResultT"), "");
  ClickRadio(w->kgm3);
  EXPECT_EQ(Text("ResultV"), "");
}

// A refusal or a failure after a found point: the result label shows the
// message or nothing, the volume label nothing, and neither switch brings
// back the point found before. Editing a bracket keeps a result, so the
// brackets lead there directly; the fluid emptied under the open window,
// which is not activated again, only code does.
TEST_F(CriticalPointWindowTest, ARefusalOrFailureLeavesTheSwitchesNothing) {
  const struct {
    const char* what;
    const char* up;  // null: the fluid emptied, the default brackets kept
    const char* low;
    const char* result;  // ResultT
    QString warning;
  } cases[] = {
      {"the fluid emptied", nullptr, nullptr, "", kNoFluid},
      {"an empty bracket", "", "120", "", "warning: put a number for bracketing molar volumes"},
      {"brackets below b", "30", "128", "no solution", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kCO2CH4);
    ClickRadio(w->Kelvin);
    ClickRadio(w->cm3mol);
    Click(w, "calculate");
    ExpectCriticalPointShown(kCO2CH4);
    if (c.up == nullptr) {
      ClearComposition();
      Click(w, "calculate");
    } else {
      Search(QString::fromUtf8(c.up), QString::fromUtf8(c.low));
    }
    EXPECT_EQ(Text("warning"), c.warning);
    ClickRadio(w->Celsius);
    ClickRadio(w->kgm3);
    EXPECT_EQ(Text("ResultT"), c.result);
    EXPECT_EQ(Text("ResultV"), "");
    ClickRadio(w->Kelvin);
    ClickRadio(w->cm3mol);
    EXPECT_EQ(Text("ResultT"), c.result);
    EXPECT_EQ(Text("ResultV"), "");
  }
}

// ---- refused brackets ------------------------------------------------------------------------

const Mixture kCO2CH4Rich = {{fluid_fixture::kCO2, 0.9}, {fluid_fixture::kCH4, 0.1}};

// A bracket that is empty or not wholly one number is a typing slip, not a
// fluid without a critical point: it is refused with the window's input
// message, no search runs, nothing is stored, and nothing found before
// stays on screen or comes back by a unit switch. Every number goes into
// the search (see BracketsWithoutACriticalPointGiveNoSolution).
TEST_F(CriticalPointWindowTest, ABracketThatIsNotOneNumberIsRefused) {
  const QString kVolumes = "warning: put a number for bracketing molar volumes";
  const QString kDensities = "warning: put a number for bracketing densities";
  struct Case {
    const char* up;   // null: the default bracket stays
    const char* low;
    bool density;
    const QString& warning;
  };
  const Case cases[] = {
      {"140 cm3", nullptr, false, kVolumes},
      {"1 40", nullptr, false, kVolumes},
      {nullptr, "140 cm3", false, kVolumes},
      {nullptr, "1 40", false, kVolumes},
      {"140", "abc", false, kVolumes},
      {"1e400", nullptr, false, kVolumes},
      {"0.31 g/cm3", nullptr, true, kDensities},
      {nullptr, "0,3,1", true, kDensities},
      {"", nullptr, false, kVolumes},
      {nullptr, "", false, kVolumes},
      {"", "", false, kVolumes},
      {"  ", nullptr, false, kVolumes},
      {nullptr, "", true, kDensities},
      {"", "", true, kDensities},
  };
  Open(kCO2CH4Rich);
  int yields = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.up ? c.up : "default") + " / " + (c.low ? c.low : "default"));
    w->RaiseActivate();
    ClickRadio(w->cm3mol);
    ClickRadio(w->Kelvin);
    // The number the slips stand for finds the critical point.
    Type(w, "dataEntry1", "140");
    Click(w, "calculate");
    ExpectCriticalPointShown(kCO2CH4Rich);
    EXPECT_NEAR(Number("ResultT"), 294.1942, 2e-4);
    const double storedT = Globals::TempKelvin, storedV = Globals::MolarVol;
    if (c.density) ClickRadio(w->kgm3);  // the default density brackets
    if (c.up) Type(w, "dataEntry1", QString::fromUtf8(c.up));
    if (c.low) Type(w, "dataEntry2", QString::fromUtf8(c.low));
    Globals::SetYieldHook([&] { ++yields; });
    Click(w, "calculate");
    Globals::SetYieldHook(nullptr);
    EXPECT_EQ(yields, 0) << "no search ran";
    EXPECT_EQ(Text("warning"), c.warning);
    for (const char* result : {"ResultT", "ResultV", "ResultP", "ResultIter"}) EXPECT_EQ(Text(result), "") << result;
    EXPECT_EQ(Globals::TempKelvin, storedT) << "nothing stored";
    EXPECT_EQ(Globals::MolarVol, storedV);
    if (c.up) {
      EXPECT_EQ(FieldText(w, "dataEntry1"), QString::fromUtf8(c.up)) << "left as typed";
    }
    if (c.low) {
      EXPECT_EQ(FieldText(w, "dataEntry2"), QString::fromUtf8(c.low));
    }
    ClickRadio(w->Celsius);
    EXPECT_EQ(Text("ResultT"), "");
    ClickRadio(c.density ? w->cm3mol : w->kgm3);
    EXPECT_EQ(Text("ResultV"), "");
    EXPECT_EQ(Text("warning"), c.warning) << "the switches leave the message";
  }
  // The same texts in a one-gas fluid: its brackets are not read, its
  // critical point is that of the gas whatever they hold.
  Open({{fluid_fixture::kCO2, 1.0}});
  ClickRadio(w->Kelvin);
  for (const auto& [up, low] : {std::pair{"1 40", "140 cm3"}, std::pair{"", ""}}) {
    SCOPED_TRACE(std::string("one gas: ") + up + " / " + low);
    Search(QString::fromUtf8(up), QString::fromUtf8(low));
    EXPECT_EQ(Text("warning"), "");
    EXPECT_NEAR(Number("ResultT"), kTc[fluid_fixture::kCO2], 1e-6 * kTc[fluid_fixture::kCO2]);
  }
}

// Both wordings of the message are drawn whole, at the label's own size.
TEST_F(CriticalPointWindowTest, TheBracketMessageFitsItsLabel) {
  const int recordedPixels = w->warning->font().pixelSize();
  for (fw::RadioButton* unit : {w->kgm3, w->cm3mol}) {
    ClickRadio(unit);
    Type(w, "dataEntry1", "1 40");
    Click(w, "calculate");
    ASSERT_TRUE(Text("warning").startsWith("warning: put a number for bracketing "));
    EXPECT_TRUE(w->warning->TextFits()) << Text("warning").toStdString();
    EXPECT_EQ(w->warning->font().pixelSize(), recordedPixels) << Text("warning").toStdString();
  }
  Grab(w);
}

TEST_F(CriticalPointWindowTest, EditingABracketKeepsTheResult) {
  Click(w, "calculate");
  const QString T = Text("ResultT");
  Type(w, "dataEntry1", "200");
  EXPECT_EQ(Text("ResultT"), T);
  EXPECT_NE(Text("ResultP"), "");
}

// ---- an empty fluid --------------------------------------------------------------------------

TEST_F(CriticalPointWindowTest, AnEmptyFluidHasNoPseudoCriticalPoint) {
  ClearComposition();
  w->RaiseActivate();
  EXPECT_EQ(Text("warning"), kNoFluid);
  for (const char* label : {"ResultPseudoV", "ResultPseudoT", "ResultPseudoP"}) EXPECT_EQ(Text(label), "") << label;
  EXPECT_EQ(FieldText(w, "dataEntry1"), "");
  EXPECT_EQ(FieldText(w, "dataEntry2"), "");
  ClickRadio(w->Celsius);
  ClickRadio(w->kgm3);
  EXPECT_EQ(Text("ResultPseudoT"), "");
  EXPECT_EQ(Text("ResultPseudoV"), "");
  Search("100", "90");
  EXPECT_EQ(Text("warning"), kNoFluid);
  EXPECT_EQ(Text("ResultT"), "");
  EXPECT_EQ(Text("ResultV"), "");
  // A fluid published again comes with the next activation.
  Publish(kCO2CH4);
  w->RaiseActivate();
  EXPECT_EQ(Text("warning"), "");
  EXPECT_NE(Text("ResultPseudoT"), "");
}

// ---- child windows and activation --------------------------------------------------------------

TEST_F(CriticalPointWindowTest, AnActivationClosesTheChildWindowsOnlyIfOpen) {
  const std::size_t before = fw::OpenWindows().size();
  w->RaiseActivate();
  EXPECT_EQ(fw::OpenWindows().size(), before) << "closing builds nothing";
  Click(w, "pseudo");
  Click(w, "pseudo");
  Click(w, "Analysis");
  Click(w, "Analysis");
  EXPECT_EQ(fw::OpenWindows().size(), before + 2) << "one of each";
  ASSERT_TRUE(fw::ImplicitInstance<Explain>::IsOpen());
  ASSERT_TRUE(fw::ImplicitInstance<MathAnal>::IsOpen());
  Type(w, "dataEntry1", "99");
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<Explain>::IsOpen());
  EXPECT_FALSE(fw::ImplicitInstance<MathAnal>::IsOpen());
  EXPECT_NE(FieldText(w, "dataEntry1"), "99") << "the typed bracket goes";
}

TEST_F(CriticalPointWindowTest, ResultsStayWhenTheUserComesBackWhileTheSearchRuns) {
  bool sent = false;
  Globals::SetYieldHook([&] {
    if (sent) return;
    sent = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
  });
  Click(w, "calculate");
  Globals::SetYieldHook(nullptr);
  ASSERT_TRUE(sent);
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  EXPECT_NEAR(Number("ResultT"), 251.0720, 1e-3);
  EXPECT_NEAR(Globals::TempKelvin, 251.0720, 1e-3);
  w->RaiseActivate();
  EXPECT_EQ(Text("ResultT"), "");
}

// ---- texts, frame, tab order -----------------------------------------------------------------

TEST_F(CriticalPointWindowTest, TextsFrameTabOrderAndReturn) {
  ExpectFixedFrame(w, QSize(450, 645));
  EXPECT_EQ(w->windowTitle(), "Critical Point");
  ExpectReturnPresses(w, "calculate");
  EXPECT_EQ(w->GroupBox2->Caption(), "numerical approximation (sectant method)");
  EXPECT_EQ(Text("Label1"),
            "check in the \"Mathematical Analysis\" the possibility of multiple solution if pressure is negative. "
            "Adjust \"bracketing\" conditions to obtain different solutions.");
  EXPECT_EQ(Text("Homogen11"), "up");
  EXPECT_EQ(Text("Homogen1"), "low");
  EXPECT_EQ(Text("firstguess"), "bracketing molar volumes");
  for (const char* unit : {"VcmText", "VcmText1", "VcmText2", "StaticText4"})
    EXPECT_EQ(Text(unit), "cm" + kSup3 + "/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm" + kSup3 + "/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm" + kSup3);
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  ExpectExclusivePair(w->cm3mol, w->kgm3);
  const QStringList expected = {"dataEntry1", "dataEntry2", "calculate", "Analysis", "pseudo",
                                "kgm3",       "cm3mol",     "Celsius",   "Kelvin"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
}

TEST_F(CriticalPointWindowTest, ExplainShowsThePseudoCriticalConditions) {
  Click(w, "pseudo");
  Explain* e = fw::ImplicitInstance<Explain>::IfOpen();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), "pseudo-critical point");
  EXPECT_EQ(QSize(e->Width(), e->Height()), QSize(430, 385));
  EXPECT_EQ(e->StaticText1->Text(), "Pseudo-critical conditions");
  EXPECT_EQ(e->StaticText3->Text(), "The solution of these two equations:");
  EXPECT_EQ(e->StaticText4->Text(), "a and b values for pure gases are obtained from critical properties:");
  EXPECT_EQ(e->StaticText5->Text(), "and:");
  for (fw::Canvas* c : {e->Canvas1.get(), e->Canvas2.get(), e->Canvas3.get(), e->Canvas4.get(), e->Canvas5.get(),
                        e->Canvas6.get(), e->Canvas7.get()})
    EXPECT_FALSE(c->Backdrop().isNull()) << c->Name().toStdString();
}

// ---- the analysis window ---------------------------------------------------------------------

class MathAnalTest : public CriticalPointWindowTest {
 protected:
  MathAnal* OpenAnalysis() {
    Click(w, "Analysis");
    fw::testing::ProcessEvents();
    MathAnal* m = fw::ImplicitInstance<MathAnal>::IfOpen();
    if (m) m->RaiseActivate();
    return m;
  }
};

// 300 rows two cm3/mol apart from the whole part of b plus 2; each solved
// row holds the spinodal temperature of its volume, the pressure there and
// the zero function, which changes sign at the critical volume.
TEST_F(MathAnalTest, RowsOfCarbonDioxideMethane) {
  MathAnal* m = OpenAnalysis();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->windowTitle(), "Mathematical Analysis Critical Point");
  EXPECT_EQ(RowCount(m, "ListBox1"), 0);
  const QString headings[] = {"Molar Volume", "Temp. Spinodal (K)", "Pressure (MPa)", "Zero Funktion"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(m->ListBox1->Heading(c), headings[c]);
  Click(m, "calculate");
  ASSERT_EQ(RowCount(m, "ListBox1"), 300);
  const double a = MixtureA(kCO2CH4), b = MixtureB(kCO2CH4);
  const int first = static_cast<int>(b) + 2;
  EXPECT_EQ(CellText(m, "ListBox1", 0, 0), QString::number(first));
  EXPECT_EQ(CellText(m, "ListBox1", 299, 0), QString::number(first + 598));
  // The zero function changes sign where the critical condition written
  // out here does: at 121.31 cm3/mol, and at a second critical point close
  // to b (near 24 K and a negative pressure).
  int signChanges = 0;
  double previous = 0, previousCondition = 0;
  bool criticalVolumeBracketed = false;
  for (int row = 0; row < 300; ++row) {
    const double V = first + 2 * row;
    ASSERT_EQ(NumberIn(CellText(m, "ListBox1", row, 0)), V);
    const QString cell = CellText(m, "ListBox1", row, 1);
    ASSERT_NE(cell, "-") << "every volume of this fluid has a spinodal, at " << V;
    const double T = NumberIn(cell);
    EXPECT_NEAR(T, SpinodalT(kCO2CH4, V), 1e-6 * T) << V;
    // The pressure shown belongs to the temperature as computed, not as
    // shown to 7 digits: dP/dT = R/(V - b).
    const double P = VdwPressure(a, b, T, V);
    EXPECT_NEAR(NumberIn(CellText(m, "ListBox1", row, 2)), P, 1e-6 * (std::abs(P) + kR * T / (V - b))) << V;
    const double zero = NumberIn(CellText(m, "ListBox1", row, 3));
    ASSERT_FALSE(std::isnan(zero)) << V;
    EXPECT_NE(zero, 0) << "a merely small zero function is not shown as 0, at " << V;
    const double condition = CriticalCondition(kCO2CH4, V);
    if (row > 0) {
      EXPECT_EQ(previous * zero < 0, previousCondition * condition < 0) << V;
      if (previous * zero < 0) ++signChanges;
      if (V == 122) criticalVolumeBracketed = previous * zero < 0;
    }
    previous = zero;
    previousCondition = condition;
  }
  EXPECT_EQ(signChanges, 2);
  EXPECT_TRUE(criticalVolumeBracketed);
  // A second press appends; an activation empties.
  Click(m, "calculate");
  EXPECT_EQ(RowCount(m, "ListBox1"), 600);
  m->RaiseActivate();
  EXPECT_EQ(RowCount(m, "ListBox1"), 0);
}

TEST_F(MathAnalTest, WaterAloneRunsFrom32To630) {
  Open({{fluid_fixture::kH2O, 1.0}});
  MathAnal* m = OpenAnalysis();
  ASSERT_NE(m, nullptr);
  Click(m, "calculate");
  ASSERT_EQ(RowCount(m, "ListBox1"), 300);
  EXPECT_EQ(CellText(m, "ListBox1", 0, 0), "32");
  EXPECT_EQ(CellText(m, "ListBox1", 299, 0), "630");
  const double a = GasA(fluid_fixture::kH2O), b = GasB(fluid_fixture::kH2O);
  for (const int row : {0, 10, 299}) {
    const double V = 32 + 2 * row;
    const double T = 2 * a * (V - b) * (V - b) / (kR * V * V * V);
    EXPECT_NEAR(NumberIn(CellText(m, "ListBox1", row, 1)), T, 1e-6 * T) << V;
  }
}

TEST_F(MathAnalTest, AnEmptyFluidHasNoTable) {
  MathAnal* m = OpenAnalysis();
  ASSERT_NE(m, nullptr);
  ClearComposition();
  Click(m, "calculate");
  EXPECT_EQ(RowCount(m, "ListBox1"), 0);
  EXPECT_EQ(LabelText(m, "warning"), kNoFluid);
}

TEST_F(MathAnalTest, RowsStayWhenTheUserComesBackWhileTheyAreComputed) {
  MathAnal* m = OpenAnalysis();
  ASSERT_NE(m, nullptr);
  bool sent = false;
  Globals::SetYieldHook([&] {
    if (sent) return;
    sent = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m, &activate);
  });
  Click(m, "calculate");
  Globals::SetYieldHook(nullptr);
  ASSERT_TRUE(sent);
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  EXPECT_EQ(RowCount(m, "ListBox1"), 300);
}

// ---- the crowded windows --------------------------------------------------------------------

TEST_F(MathAnalTest, ElevenGases) {
  Open({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
        {10, 0.05}});
  ClickRadio(w->Celsius);
  Click(w, "calculate");
  EXPECT_NE(Text("ResultT"), "");
  Grab(w);
  MathAnal* m = OpenAnalysis();
  ASSERT_NE(m, nullptr);
  Click(m, "calculate");
  EXPECT_EQ(RowCount(m, "ListBox1"), 300);
  Grab(m);
  Click(w, "pseudo");
  Grab(fw::ImplicitInstance<Explain>::Get());
}

}  // namespace

namespace {

// ---- at the edges ----------------------------------------------------------------------------

// A trace of water in methane: the search's point used to be refused as not
// critical below about 1e-4 of water ("no solution"); it is the critical
// point (190.56444 K, 129.38518 cm3/mol, 4.592 MPa).
TEST_F(CriticalPointWindowTest, ATraceComponentKeepsTheCriticalPoint) {
  struct Case {
    double trace;
  };
  for (const Case c : {Case{1e-4}, Case{1e-6}, Case{1e-8}}) {
    SCOPED_TRACE(c.trace);
    const Mixture m = {{fluid_fixture::kH2O, c.trace}, {fluid_fixture::kCH4, 1 - c.trace}};
    Open(m);
    Click(w, "calculate");
    const double T = Number("ResultT"), V = Number("ResultV"), P = Number("ResultP");
    ASSERT_TRUE(T > 1 && V > 0) << Text("ResultT").toStdString();
    EXPECT_NEAR(T, SpinodalT(m, V), 1e-6 * T);
    EXPECT_NEAR(P, VdwPressure(MixtureA(m), MixtureB(m), T, V), 1e-6 * P);
  }
  Open({{fluid_fixture::kH2O, 0.000001}, {fluid_fixture::kCH4, 0.999999}});
  Click(w, "calculate");
  EXPECT_EQ(Text("ResultT"), "190.5644");
  EXPECT_EQ(Text("ResultV"), "129.3852");
  EXPECT_NEAR(Number("ResultP"), 4.592, 5e-4);
}

// Brackets typed next to b (V/b - 1 of 1.5e-5 and 6e-5): the spinodal there
// is rounding noise and no critical point follows from it (47.744 K at
// 1.6e5 MPa used to be shown). From the default brackets the window finds
// the fluid's only critical point, 185.2003 K at 83.2599 cm3/mol, where the
// third derivative of the Helmholtz energy along the null vector changes
// sign (computed in the engine tests from its closed form).
TEST_F(CriticalPointWindowTest, BracketsNextToBGiveNoSolution) {
  const Mixture m = {{fluid_fixture::kN2, 0.010572503573537289},
                     {kH2, 0.42195552458775337},
                     {fluid_fixture::kCH4, 0.41909788844562434},
                     {10, 0.148374083393085}};
  Open(m);
  Search("39.333995615472666", "39.335857821743389");
  ExpectNoSolution();
  w->RaiseActivate();  // the default brackets again
  Click(w, "calculate");
  EXPECT_NEAR(Number("ResultT"), 185.2003, 2e-4);
  EXPECT_NEAR(Number("ResultV"), 83.2599, 2e-4);
  EXPECT_NEAR(Number("ResultT"), SpinodalT(m, Number("ResultV")), 1e-5 * 185.2);
}

// Brackets a new user types around a binary's critical point, from which
// the secant once stepped out of the sign change it had seen and ran off
// beyond 300 b ("no solution"). The critical points are the test's own
// (the engine tests' closed form): H2O 0.59 / N2 0.41 at 420.8683924 K,
// 36.40352515 cm3/mol, 1085.896976 MPa; NH3 0.376 / H2 0.624, 7e-3 of b
// above b, at 257.1412844 K, 30.81581011 cm3/mol, 9480.598504 MPa. There
// the pressure changes by 43 MPa per 1e-3 cm3/mol and lies 4e-6 MPa from
// the border between the last digits 8 and 9 (9480.598399 MPa was once
// computed, which shows 9480.598).
TEST_F(CriticalPointWindowTest, BracketsAroundTheCriticalPointFindIt) {
  const Mixture waterNitrogen = {{fluid_fixture::kH2O, 0.59}, {fluid_fixture::kN2, 0.41}};
  const Mixture ammoniaHydrogen = {{4, 0.376}, {kH2, 0.624}};  // slot 4: NH3
  const Mixture waterMethane = {{fluid_fixture::kH2O, 0.80062834012838147},
                                {fluid_fixture::kCH4, 0.19937165987161856}};
  const struct Case {
    const Mixture* m;
    const char* up;
    const char* low;
    const char* T;
    const char* V;
    const char* P;
  } cases[] = {
      {&waterNitrogen, "40", "35", "420.8684", "36.40353", "1085.897"},
      {&waterNitrogen, "38", "35.5", "420.8684", "36.40353", "1085.897"},
      {&waterNitrogen, "37", "36", "420.8684", "36.40353", "1085.897"},
      {&ammoniaHydrogen, "32", "30.7", "257.1413", "30.81581", "9480.599"},
      // Brackets next to b (V/b - 1 = 3e-5 and 8e-3), where no spinodal is
      // placed to its seventh digit ("no solution" once); the critical
      // point lies far from them: 562.4073279 K, 79.65473233 cm3/mol,
      // 24.89494937 MPa.
      {&waterMethane, "33.003589290382692", "33.261644145221375", "562.4073", "79.65473", "24.89495"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.up) + " / " + c.low);
    Open(*c.m);
    Search(QString::fromUtf8(c.up), QString::fromUtf8(c.low));
    EXPECT_EQ(Text("ResultT"), c.T);
    EXPECT_EQ(Text("ResultV"), c.V);
    EXPECT_EQ(Text("ResultP"), c.P);
    // On the spinodal, with the critical condition changing sign there.
    const double T = Number("ResultT"), V = Number("ResultV");
    EXPECT_NEAR(T, SpinodalT(*c.m, V), 1e-6 * T);
    EXPECT_LT(CriticalCondition(*c.m, V * (1 - 1e-6)) * CriticalCondition(*c.m, V * (1 + 1e-6)), 0);
  }
}

// Water with ten traces of 1e-6: the squared norms of the criticality
// cosine (2.7e151 and 2.4e162) overflowed in their product, the cosine came
// out 0 and a point at 15.82327 K and 8352.712 cm3/mol, where the third
// derivative along the null vector is far from 0, was shown. The fluid's
// critical point is 647.0928 K at 91.4425 cm3/mol (the engine tests' closed
// form); the search from these brackets does not reach it.
TEST_F(CriticalPointWindowTest, AnOverflowingCosineIsNoCriticalPoint) {
  Mixture m = {{fluid_fixture::kH2O, 0.99999}};
  for (int slot = 1; slot <= 10; ++slot) m.push_back({slot, 0.000001});
  Open(m);
  Search("150", "118.79");
  const QString shown = Text("ResultT");
  if (shown == "no solution") {
    ExpectNoSolution();
  } else {
    EXPECT_NEAR(Number("ResultT"), 647.0928, 1e-3) << shown.toStdString();
    EXPECT_NEAR(Number("ResultV"), 91.4425, 1e-3);
  }
  Grab(w);
}

}  // namespace
