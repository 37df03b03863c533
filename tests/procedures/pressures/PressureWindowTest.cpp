// The pressures window, driven as the user drives it: typing, clicking,
// reading the labels.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>

#include "engine/Core.h"
#include "procedures/pressures/PressureWindow.h"
#include "procedures/pressures/TemperatureWindow.h"
#include "tests/procedures/pressures/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace pressures_test;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RadioValue;
using fw::testing::Type;

// These tests check the pressures window only through what a user sees: entries are typed, radios
// and buttons clicked, and the labels and fields read back. The fixture publishes pure CO2 into
// the engine's global state and opens and activates the window, and Enter then carries one case
// through units, entries and "calculate". Expected pressures come from the van der Waals equation
// in Support.h and, for some cases, from worked figures as well. Tables of cases run through one
// open window, so a case can meet what the previous one left. The tests outside the fixture
// publish their own fluid and look at the layout and the window frame.
const QString kInput = QStringLiteral("warning: put a number for temperature and molar volume");

// The fluid is published before the window opens, and the activation matters: until then the unit
// texts still have the plain digits of the layout ("cm3/mol"), while most tests expect the raised
// ones. The fluid lives in globals that outlast a test, so TearDown resets it after closing the
// windows.
class PressureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Publish({{kCO2, 1.0}});
    w = OpenPressureWindow();
    w->Show();
    w->RaiseActivate();
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  // Enters a case: the units first (a switch empties its entry), then the
  // entries, then "calculate".
  void Enter(bool density, const QString& volume, bool celsius, const QString& temperature) {
    // Both units are clicked on every call, so a case in a table does not inherit the choice of
    // the case before it.
    ClickRadio(density ? w->kgm3 : w->cm3mol);
    ClickRadio(celsius ? w->Celsius : w->Kelvin);
    Type(w, "dataEntryV", volume);
    Type(w, "dataEntryT", temperature);
    fw::testing::Click(w, "calculate");
  }

  // Set anew for each test by SetUp. The fixture does not delete it; TearDown closes it through
  // the framework.
  PressureWindow* w = nullptr;
};

// ---- the calculation ------------------------------------------------------------

struct PressureCase {
  const char* what;
  bool density;
  const char* volume;
  bool celsius;
  const char* temperature;
  // Also decides which half of the test loop runs: above 0 the pressure is compared and the
  // warning must be empty, otherwise the result must be empty and the warning must match exactly.
  double kelvin;         // the temperature the pressure belongs to; 0: no pressure
  // For a density entry this is the molar mass divided by the density: 44.0098 / 0.440098 = 100
  // cm3/mol.
  double molarVolume;    // the molar volume it belongs to
  // A check that does not depend on VdwPressure, so a mistake in that formula would show.
  double worked;         // a worked figure to meet within 1e-4, or NaN
  const char* warning;   // exact, when there is no pressure
  const char* entryAfter;  // the temperature entry after "calculate"
};

// NaN equals nothing, itself included, so a case without a worked figure has to be recognised with
// std::isnan and not with ==.
const double kNone = std::nan("");
// b follows from the critical point: 8.314472 * 304.128 / (8 * 7.3773) = 42.84535. The text holds
// the rounded figure, so changing the gas constants means changing it too.
const char* const kBelowB = "warning: molar volume must be larger than b = 42.84535 cm\u00B3/mol";

// MPa times cm3 is J, so R in J/(mol K) gives MPa directly: at 300 K and 100 cm3/mol, 43.6420 -
// 36.5652 = 7.0767. The density 1.2 is refused because it means 36.67 cm3/mol, below b; the
// density 1e-310 because 44.0098 / 1e-310 overflows to infinity. At 1e308 K the product R T, about
// 8.3e308, already exceeds the largest double, about 1.8e308. Only a Celsius entry that counts as
// 0 is rewritten to "0.000", and this happens even when the volume is then refused.
const PressureCase kPressureCases[] = {
    {"300 K and 100 cm3/mol", false, "100", false, "300", 300, 100, 7.0767, "", "300"},
    {"the same state as the density 0.440098", true, "0.440098", false, "300", 300, kMolarMassCO2 / 0.440098,
     7.0767, "", "300"},
    {"200 K and 60 cm3/mol: negative, shown as computed", false, "60", false, "200", 200, 60, -4.6347, "", "200"},
    {"Celsius 0.5", false, "100", true, "0.5", 273.65, 100, kNone, "", "0.5"},
    {"Celsius, empty entry: 273.15 K and 0.000", false, "100", true, "", 273.15, 100, kNone, "", "0.000"},
    {"Celsius 0", false, "100", true, "0", 273.15, 100, kNone, "", "0.000"},
    {"Celsius 1e-14", false, "100", true, "1e-14", 273.15, 100, kNone, "", "0.000"},
    // Not wholly one number: refused, never read as 0 degrees or as its front.
    {"Celsius, no number", false, "100", true, "abc", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "abc"},
    {"a thousands space", false, "100", false, "1 000", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "1 000"},
    {"a unit after the volume", false, "100 cm3/mol", false, "300", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "300"},
    {"a second point", false, "100", true, "26.85.5", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "26.85.5"},
    {"Celsius -273.15", false, "100", true, "-273.15", 0, 0, kNone, "warning: put a number for temperature and molar volume",
     "-273.15"},
    {"Celsius -300", false, "100", true, "-300", 0, 0, kNone, "warning: put a number for temperature and molar volume",
     "-300"},
    {"Kelvin 0: not rewritten", false, "100", false, "0", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "0"},
    {"Kelvin, empty entry", false, "100", false, "", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", ""},
    {"empty volume", false, "", false, "300", 0, 0, kNone, "warning: put a number for temperature and molar volume",
     "300"},
    {"volume no number", false, "abc", false, "300", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "300"},
    {"negative density", true, "-1", false, "300", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "300"},
    {"denormal density: infinite molar volume", true, "1e-310", false, "300", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "300"},
    // Numbers were typed, but the pressure leaves the doubles.
    {"temperature beyond any pressure", false, "42.9", false, "1e308", 0, 0, kNone,
     "warning: the pressure is out of range", "1e308"},
    {"1e308 cm3/mol and 1e308 K", false, "1e308", false, "1e308", 0, 0, kNone,
     "warning: the pressure is out of range", "1e308"},
    // A numeral beyond the doubles is no 0: in Celsius it would have become
    // 273.15 K and "0.000".
    {"Celsius 1e400: refused, not rewritten", false, "100", true, "1e400", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "1e400"},
    {"Kelvin -1e400", false, "100", false, "-1e400", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "-1e400"},
    {"volume 1e400", false, "1e400", false, "300", 0, 0, kNone,
     "warning: put a number for temperature and molar volume", "300"},
    {"decimal commas", false, "100,5", true, "26,85", 300.0, 100.5, kNone, "", "26,85"},
    {"40 cm3/mol, below b", false, "40", false, "300", 0, 0, kNone, kBelowB, "300"},
    {"a density above the one of b", true, "1.2", false, "300", 0, 0, kNone, kBelowB, "300"},
    {"below b in Celsius 0: rewritten, then refused", false, "40", true, "", 0, 0, kNone, kBelowB, "0.000"},
};

TEST_F(PressureWindowTest, PressureOfPureCO2) {
  for (const PressureCase& c : kPressureCases) {
    SCOPED_TRACE(c.what);
    Enter(c.density, QString::fromUtf8(c.volume), c.celsius, QString::fromUtf8(c.temperature));
    const QString result = LabelText(w, "Result");
    if (c.kelvin > 0) {
      const double P = NumberIn(result);
      const double expected = VdwPressure(kaCO2, kbCO2, c.kelvin, c.molarVolume);
      // The tolerance is relative and needs the absolute value: at 200 K and 60 cm3/mol the
      // expected pressure is about -4.63, and a negative tolerance could never be met.
      EXPECT_NEAR(P, expected, 1e-6 * std::abs(expected)) << result.toStdString();
      if (!std::isnan(c.worked)) {
        EXPECT_NEAR(P, c.worked, 1e-4);
      }
      EXPECT_EQ(LabelText(w, "warning"), "");
    } else {
      // The window is shared by the whole table, so this also catches a pressure left standing
      // from an earlier case.
      EXPECT_EQ(result, "");
      EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.warning));
    }
    // Checked for results and refusals alike, since the temperature entry may be rewritten in
    // either.
    EXPECT_EQ(FieldText(w, "dataEntryT"), QString::fromUtf8(c.entryAfter));
  }
}

TEST_F(PressureWindowTest, PressingAgainGivesTheSameOutcome) {
  Enter(false, "100", false, "300");
  const QString first = LabelText(w, "Result");
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Result"), first);
  // Only the volume changes; the 300 K typed before still stands, so the refusal is due to the
  // volume alone.
  Type(w, "dataEntryV", "40");
  fw::testing::Click(w, "calculate");
  // Pressed twice on purpose: the exact comparison below fails if the second press appends its
  // message to the first.
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(kBelowB)) << "the message stands once";
}

TEST_F(PressureWindowTest, ReturnPressesCalculate) {
  // Typed without Enter, which would click "calculate" itself; here only Return can start the
  // calculation.
  Type(w, "dataEntryV", "100");
  Type(w, "dataEntryT", "300");
  fw::testing::PressReturn(w);
  EXPECT_NEAR(NumberIn(LabelText(w, "Result")), 7.0767, 1e-4);
  EXPECT_EQ(FieldText(w, "dataEntryV"), "100") << "Return is not \"clear\"";
}

TEST_F(PressureWindowTest, AMixtureUsesItsOwnAAndB) {
  // CO2-CH4 0.5/0.5 at 300 K and 100 cm3/mol, a and b by the one-fluid rules
  // from the two critical points.
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // The mixture replaces the CO2 of SetUp while the window is open, and the window is not
  // activated again, so the calculation has to work with the fluid published last.
  const double aCH4 = 27.0 * kR * kR * 190.564 * 190.564 / (64.0 * 4.5922);
  const double bCH4 = kR * 190.564 / (8.0 * 4.5922);
  // The square roots of a are averaged by mole fraction and the mean is squared, while b is
  // averaged directly. This gives a of about 294270 MPa cm6/mol2 and b of about 42.987 cm3/mol,
  // hence about 14.32 MPa, well away from the 7.08 MPa of pure CO2.
  const double a = std::pow(0.5 * std::sqrt(kaCO2) + 0.5 * std::sqrt(aCH4), 2);
  const double b = 0.5 * kbCO2 + 0.5 * bCH4;
  Enter(false, "100", false, "300");
  EXPECT_NEAR(NumberIn(LabelText(w, "Result")), VdwPressure(a, b, 300, 100), 1e-6 * VdwPressure(a, b, 300, 100));
  // The density entry uses the mixture's molar mass (30.02628 g/mol).
  Enter(true, "0.3002628", false, "300");
  // 30.02628 / 0.3002628 is 100 cm3/mol, the state calculated above. With the molar mass of CO2
  // the volume would come out as 146.6 cm3/mol and the pressure would differ.
  EXPECT_NEAR(NumberIn(LabelText(w, "Result")), VdwPressure(a, b, 300, 100), 1e-6 * VdwPressure(a, b, 300, 100));
}

TEST_F(PressureWindowTest, AnEmptyFluidHasNoPressure) {
  Enter(false, "100", false, "300");
  // Makes sure the window does calculate while it has a fluid, so that the empty results below are
  // due to the cleared composition.
  ASSERT_NE(LabelText(w, "Result"), "");
  ClearComposition();  // "clear" in the fluid window, this window stays open
  for (bool density : {false, true}) {
    Enter(density, "100", false, "300");
    EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
    EXPECT_EQ(LabelText(w, "Result"), "");
  }
  // The loop ended with the density unit chosen, so 0.5 is a density here. Turning it into a molar
  // volume takes a molar mass, which an empty fluid does not have, and the hint stays without a
  // number.
  Type(w, "dataEntryV", "0.5");
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding molar volume") << "no volume of an empty fluid";
}

// ---- the resets ---------------------------------------------------------------------

struct ResetCase {
  const char* what;
  // Takes the window as a parameter because the table stands outside the fixture and is built
  // before any window is open.
  std::function<void(PressureWindow*)> trigger;
  const char* volume;       // entries afterwards (volume null: as typed)
  const char* temperature;
  // With "=" only the beginning of the text is compared, because the number depends on the volume
  // typed.
  const char* hint;         // DensityResult afterwards ("=": a number is shown)
  const char* caption;      // MolarVolume
  const char* volumeUnit;   // Label2
  const char* tempUnit;     // Label1
};

// Each case starts from cm3/mol and Kelvin with both entries filled. Choosing a unit empties only
// the entry it belongs to: g/cm3 drops the volume and keeps "300", Celsius drops the temperature
// and keeps the volume. "clear" empties both entries, and activation neither.
const ResetCase kResetCases[] = {
    {"typing in the volume", [](PressureWindow* w) { Type(w, "dataEntryV", "101"); }, "101", "300", "=",
     "Molar Volume", "cm\u00B3/mol", "Kelvin"},
    {"typing in the temperature", [](PressureWindow* w) { Type(w, "dataEntryT", "301"); }, nullptr, "301", "=",
     "Molar Volume", "cm\u00B3/mol", "Kelvin"},
    {"choosing g/cm3", [](PressureWindow* w) { ClickRadio(w->kgm3); }, "", "300", "corresponding molar volume",
     "Density", "g/cm\u00B3", "Kelvin"},
    {"choosing Celsius", [](PressureWindow* w) { ClickRadio(w->Celsius); }, nullptr, "", "=", "Molar Volume",
     "cm\u00B3/mol", "\u02DACelsius"},
    {"clear", [](PressureWindow* w) { fw::testing::Click(w, "Clear"); }, "", "", "corresponding density",
     "Molar Volume", "cm\u00B3/mol", "Kelvin"},
    {"activation", [](PressureWindow* w) { w->RaiseActivate(); }, nullptr, "300", "=", "Molar Volume",
     "cm\u00B3/mol", "Kelvin"},
};

TEST_F(PressureWindowTest, EveryInputChangeEmptiesTheResultAndTheMessage) {
  // From a result and from a refusal alike.
  for (const char* volume : {"100", "40"}) {
    for (const ResetCase& c : kResetCases) {
      SCOPED_TRACE(std::string(c.what) + " after V = " + volume);
      fw::testing::Click(w, "Clear");
      // "Clear" keeps the unit choices, so the units are set back by hand; otherwise the case
      // after "choosing g/cm3" would start with a density. They come before the typing because a
      // switch empties its entry.
      ClickRadio(w->cm3mol);
      ClickRadio(w->Kelvin);
      Type(w, "dataEntryV", volume);
      Type(w, "dataEntryT", "300");
      fw::testing::Click(w, "calculate");
      // A volume of 100 leaves a result and 40 leaves a warning, so the two texts are joined: one
      // of them must be there for the trigger to remove.
      ASSERT_NE(LabelText(w, "Result") + LabelText(w, "warning"), "");
      c.trigger(w);
      EXPECT_EQ(LabelText(w, "Result"), "");
      EXPECT_EQ(LabelText(w, "warning"), "");
      EXPECT_EQ(FieldText(w, "dataEntryV"), c.volume ? c.volume : volume);
      EXPECT_EQ(FieldText(w, "dataEntryT"), c.temperature);
      const QString hint = LabelText(w, "DensityResult");
      if (QString(c.hint) == "=") {
        // This holds for 40 cm3/mol as well: the hint still gives a density for a volume that is
        // refused as below b.
        EXPECT_TRUE(hint.startsWith("corresponding density = ")) << hint.toStdString();
      } else {
        EXPECT_EQ(hint, QString::fromUtf8(c.hint));
      }
      EXPECT_EQ(LabelText(w, "MolarVolume"), QString::fromUtf8(c.caption));
      EXPECT_EQ(LabelText(w, "Label2"), QString::fromUtf8(c.volumeUnit));
      EXPECT_EQ(LabelText(w, "Label1"), QString::fromUtf8(c.tempUnit));
    }
  }
}

TEST_F(PressureWindowTest, ActivationKeepsTheEntriesSoTheSamePressureComesAgain) {
  Enter(false, "100", false, "300");
  const QString first = LabelText(w, "Result");
  w->RaiseActivate();
  // Shows that activation removed the pressure, so the one compared below was calculated anew from
  // the entries that were kept.
  EXPECT_EQ(LabelText(w, "Result"), "");
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Result"), first);
}

TEST_F(PressureWindowTest, ClearAndActivationKeepTheUnitChoices) {
  ClickRadio(w->kgm3);
  ClickRadio(w->Celsius);
  fw::testing::Click(w, "Clear");
  w->RaiseActivate();
  EXPECT_TRUE(RadioValue(w, "kgm3"));
  EXPECT_TRUE(RadioValue(w, "Celsius"));
  // The hint names the counterpart of the entry: with a density to be typed it speaks of the molar
  // volume. All four texts must follow the radios that stayed chosen, not the defaults of the
  // layout.
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding molar volume");
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Density");
  EXPECT_EQ(LabelText(w, "Label2"), QString::fromUtf8("g/cm\u00B3"));
  EXPECT_EQ(LabelText(w, "Label1"), QString::fromUtf8("\u02DACelsius"));
}

TEST_F(PressureWindowTest, SwitchingBackRestoresTheMolarVolumeTexts) {
  Type(w, "dataEntryV", "100");
  ClickRadio(w->kgm3);
  ClickRadio(w->cm3mol);
  EXPECT_EQ(FieldText(w, "dataEntryV"), "") << "the typed value is dropped, not converted";
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Molar Volume");
  EXPECT_EQ(LabelText(w, "Label2"), QString::fromUtf8("cm\u00B3/mol"));
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding density");
  ClickRadio(w->Celsius);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
}

// ---- the window ------------------------------------------------------------------------

TEST_F(PressureWindowTest, TabFollowsTheTabIndicesOfTheLayout) {
  // Window level: the temperature pair (19), clear (20), the volume entry
  // (25), the temperature entry (26), the volume pair (27), the result box.
  const QStringList expected = {"Celsius",    "Kelvin", "Clear", "dataEntryV",
                                "dataEntryT", "kgm3",   "cm3mol", "calculate"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
}


TEST_F(PressureWindowTest, GrabsToAPictureAfterACalculation) {
  // The longest message of the window: on one line of its label.
  Enter(false, "40", false, "300");
  ASSERT_EQ(LabelText(w, "warning"), QString::fromUtf8(kBelowB));
  // Measured with the label's own font, so a longer text or a larger font that would no longer fit
  // on the line fails here.
  EXPECT_LE(w->warning->fontMetrics().horizontalAdvance(LabelText(w, "warning")), w->warning->Width());
  // 26.85 degrees Celsius is 300 K and 0.440098 g/cm3 is 100 cm3/mol, so this is the 7.0767 MPa
  // state entered in the other two units.
  Enter(true, "0.440098", true, "26.85");
  ASSERT_NE(LabelText(w, "Result"), "");
  const QImage image = w->grab().toImage();
  // A lower bound and not an exact height, because on a scaled display the grabbed picture has
  // more pixels than the window has units.
  EXPECT_GE(image.height(), 280);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  // The picture is written only when the environment variable names a directory; an ordinary run
  // leaves no file behind.
  if (!where.isEmpty()) image.save(QString::fromLocal8Bit(where) + "/PressureWindow.png");
}

TEST(PressuresWindowFrames, BothWindowsAreFixedWithACloseButtonOnly) {
  Publish({{kCO2, 1.0}});
  const std::pair<fw::Window*, QSize> windows[] = {{OpenPressureWindow(), QSize(485, 280)},
                                                   {OpenTemperatureWindow(), QSize(495, 280)}};
  for (const auto& [w, size] : windows) {
    SCOPED_TRACE(w->ClassName().toStdString());
    // The temperatures window is built hidden, so it has to be shown here; for the pressures
    // window, which is built visible, the call changes nothing.
    w->Show();
    fw::testing::ProcessEvents();
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_EQ(QSize(w->Width(), w->Height()), size);
    // Equal minimum and maximum sizes are how Qt fixes the size of a window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
  }
  // There is no fixture here, so the windows and the global fluid state are cleaned up by hand.
  fw::testing::CloseAllWindows();
  Globals::InitializeFluidState();
}

TEST(PressureWindowBuild, BuildsFromItsLayoutWithoutRunningAHandler) {
  Publish({{kCO2, 1.0}});
  PressureWindow* w = OpenPressureWindow();
  EXPECT_TRUE(w->isVisible()) << "built visible";
  EXPECT_EQ(w->windowTitle(), "Pressures");
  EXPECT_EQ(w->Width(), 485);
  EXPECT_EQ(w->Height(), 280);
  // Adding a control to the layout or removing one means changing this count.
  EXPECT_EQ(w->Controls().size(), 20u);
  // Layout values, before the first activation: no hint computed, units in
  // plain digits.
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding density");
  // The plain digit is the evidence that no handler has run: the activation further down turns it
  // into the raised one.
  EXPECT_EQ(LabelText(w, "Label2"), "cm3/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm3/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm3");
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u02DACelsius"));
  EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Molar Volume");
  EXPECT_TRUE(RadioValue(w, "cm3mol"));
  EXPECT_TRUE(RadioValue(w, "Kelvin"));
  EXPECT_FALSE(RadioValue(w, "kgm3"));
  EXPECT_FALSE(RadioValue(w, "Celsius"));
  EXPECT_EQ(LabelText(w, "Result"), "");
  EXPECT_EQ(LabelText(w, "warning"), "");
  // The controls inside the result box stand at their window coordinates.
  EXPECT_EQ(w->calculate->Left(), 30);
  EXPECT_EQ(w->calculate->Top(), 185);
  EXPECT_EQ(w->Kelvin->Left(), 376);
  EXPECT_EQ(w->Kelvin->Top(), 119);

  // The first activation. Only now do the unit label and the radio captions get their raised
  // digits.
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "Label2"), QString::fromUtf8("cm\u00B3/mol"));
  EXPECT_EQ(w->cm3mol->Caption(), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(w->kgm3->Caption(), QString::fromUtf8(" g/cm\u00B3"));

  EXPECT_EQ(OpenPressureWindow(), w) << "one window";
  // Leaves a typed value and a unit other than the default, so that a window reopened with its old
  // state could be told from a new one.
  Type(w, "dataEntryV", "100");
  ClickRadio(w->Celsius);
  w->Close();
  fw::testing::ProcessEvents();
  PressureWindow* again = OpenPressureWindow();
  // The state is compared and not the pointer, since a new window could be given the address of
  // the old one.
  EXPECT_EQ(FieldText(again, "dataEntryV"), "");
  EXPECT_TRUE(RadioValue(again, "Kelvin")) << "a new window starts in kelvin";
  fw::testing::CloseAllWindows();
}

}  // namespace
