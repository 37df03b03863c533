// The temperatures window, driven as the user drives it: typing, clicking,
// reading the labels; and the temperature its unit toggles show again.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "procedures/pressures/TemperatureWindow.h"
#include "tests/procedures/pressures/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace pressures_test;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RadioValue;
using fw::testing::Type;

const QString kVolumeWarning = QStringLiteral("warning: put a number for molar volume");
const QString kRemark = QStringLiteral("Negative pressures are not excluded. ");
const char* const kBelowB = "warning: molar volume must be larger than b = 42.84535 cm\u00B3/mol";

class TemperatureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Publish({{kCO2, 1.0}});
    w = OpenTemperatureWindow();
    w->Show();
    w->RaiseActivate();
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  void Enter(bool density, const QString& volume, const QString& pressure) {
    ClickRadio(density ? w->kgm3 : w->cm3mol);
    Type(w, "dataEntryV", volume);
    Type(w, "dataEntryP", pressure);
    fw::testing::Click(w, "calculate");
  }

  TemperatureWindow* w = nullptr;
};

// ---- the calculation ------------------------------------------------------------

struct TemperatureCase {
  const char* what;
  bool density;
  const char* volume;
  const char* pressure;
  double P;               // the pressure the temperature belongs to
  double V;               // the molar volume; 0: refused, nothing stored
  double worked;          // a worked kelvin figure to meet within 1e-3, or NaN
  const char* warning;    // exact
  bool shown;             // a temperature in ResultT
  const char* entryAfter;  // the pressure entry after "calculate"
};

const double kNone = std::nan("");

const TemperatureCase kTemperatureCases[] = {
    {"5 MPa and 100 cm3/mol", false, "100", "5", 5, 100, 285.724, "", true, "5"},
    {"the same state as the density 0.440098", true, "0.440098", "5", 5, kMolarMassCO2 / 0.440098, 285.724, "",
     true, "5"},
    {"empty pressure: 0 MPa, no remark", false, "100", "", 0, 100, 251.354, "", true, "0.000"},
    {"pressure 0", false, "100", "0", 0, 100, 251.354, "", true, "0.000"},
    // Not wholly one number: refused, never read as 0 MPa or as its front.
    {"pressure no number", false, "100", "abc", 0, 0, kNone, "warning: put a number for pressure", false, "abc"},
    {"a unit after the pressure", false, "100", "5 MPa", 0, 0, kNone, "warning: put a number for pressure", false,
     "5 MPa"},
    {"a thousands space in the volume", false, "1 000", "5", 5, 0, kNone, "warning: put a number for molar volume",
     false, "5"},
    {"-2 MPa: accepted with a remark", false, "100", "-2", -2, 100, 237.606,
     "Negative pressures are not excluded. ", true, "-2"},
    // At or below b the volume is refused as in the pressures window: no
    // temperature of 0 K or below is computed, nothing is stored.
    {"10 MPa and 40 cm3/mol, below b", false, "40", "10", 10, 0, kNone, kBelowB, false, "10"},
    {"-2 MPa and 40 cm3/mol", false, "40", "-2", -2, 0, kNone, kBelowB, false, "-2"},
    {"just below b", false, "42.845", "10", 10, 0, kNone, kBelowB, false, "10"},
    {"a density above the one of b", true, "1.2", "5", 5, 0, kNone, kBelowB, false, "5"},
    {"below b, empty pressure: not rewritten", false, "40", "", 0, 0, kNone, kBelowB, false, ""},
    // Above b a pressure below -a/V^2 still gives no temperature.
    {"-100 MPa and 100 cm3/mol", false, "100", "-100", -100, 100, kNone,
     "Negative pressures are not excluded. Warning: temperature = -436.0579 K", false, "-100"},
    {"empty volume", false, "", "5", 5, 0, kNone, "warning: put a number for molar volume", false, "5"},
    {"negative density", true, "-0.5", "5", 5, 0, kNone, "warning: put a number for molar volume", false, "5"},
    {"empty volume, empty pressure: not rewritten", false, "", "", 0, 0, kNone,
     "warning: put a number for molar volume", false, ""},
    // Numbers were typed, but the temperature leaves the doubles.
    {"a molar volume beyond any temperature", false, "1e160", "5", 5, 0, kNone,
     "warning: the temperature is out of range", false, "5"},
    {"1e308 cm3/mol and 1e308 MPa", false, "1e308", "1e308", 1e308, 0, kNone,
     "warning: the temperature is out of range", false, "1e308"},
    // A numeral beyond the doubles is no 0: as a pressure it would have
    // become "0.000" and been used.
    {"pressure 1e400: refused, not rewritten", false, "100", "1e400", 0, 0, kNone,
     "warning: put a number for pressure", false, "1e400"},
    {"volume 1e400", false, "1e400", "5", 5, 0, kNone, "warning: put a number for molar volume", false, "5"},
    {"decimal commas", false, "100,5", "5,5", 5.5, 100.5, kNone, "", true, "5,5"},
    {"denormal density: infinite molar volume", true, "1e-310", "5", 5, 0, kNone,
     "warning: put a number for molar volume", false, "5"},
};

TEST_F(TemperatureWindowTest, TemperatureOfPureCO2) {
  for (const TemperatureCase& c : kTemperatureCases) {
    SCOPED_TRACE(c.what);
    Globals::TempKelvin = 999;  // a stored temperature of an earlier calculation
    Globals::TempCelsius = 999 - 273.15;
    Enter(c.density, QString::fromUtf8(c.volume), QString::fromUtf8(c.pressure));
    EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.warning));
    EXPECT_EQ(FieldText(w, "dataEntryP"), QString::fromUtf8(c.entryAfter));
    const QString result = LabelText(w, "ResultT");
    if (c.V > 0) {
      const double expected = VdwTemperature(kaCO2, kbCO2, c.P, c.V);
      EXPECT_NEAR(Globals::TempKelvin, expected, 1e-9 * std::abs(expected)) << "stored whatever its sign";
      EXPECT_DOUBLE_EQ(Globals::TempCelsius, Globals::TempKelvin - 273.15);
      if (!std::isnan(c.worked)) {
        EXPECT_NEAR(Globals::TempKelvin, c.worked, 1e-3);
      }
    } else {
      EXPECT_EQ(Globals::TempKelvin, 999) << "a refused calculation stores nothing";
    }
    if (c.shown) {
      EXPECT_NEAR(NumberIn(result), Globals::TempKelvin, 1e-6 * Globals::TempKelvin) << result.toStdString();
    } else {
      EXPECT_EQ(result, "");
    }
  }
}

TEST_F(TemperatureWindowTest, ACelsiusResultIsShownInCelsius) {
  ClickRadio(w->Celsius);
  Enter(false, "100", "5");
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 12.574, 1e-3);
  EXPECT_NEAR(Globals::TempKelvin, 285.724, 1e-3) << "stored in kelvin all the same";
}

TEST_F(TemperatureWindowTest, TheTogglesShowTheWindowsOwnTemperatureAgain) {
  Enter(false, "100", "5");
  ClickRadio(w->Celsius);
  EXPECT_EQ(LabelText(w, "Label1"), QString::fromUtf8("\u02DACelsius"));
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 12.574, 1e-3);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 285.724, 1e-3);
  EXPECT_EQ(FieldText(w, "dataEntryV"), "100") << "nothing recalculated, nothing emptied";
  EXPECT_EQ(FieldText(w, "dataEntryP"), "5");

  // A refused calculation shows no temperature, and the toggles then show
  // none either: not the earlier one, which the engine still stores.
  Type(w, "dataEntryV", "");
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), kVolumeWarning);
  ClickRadio(w->Celsius);
  EXPECT_EQ(LabelText(w, "ResultT"), "");
  EXPECT_EQ(LabelText(w, "warning"), kVolumeWarning) << "a toggle leaves the message";
  EXPECT_NEAR(Globals::TempKelvin, 285.724, 1e-3);
}

TEST_F(TemperatureWindowTest, ATemperatureNotAbove0IsNeverShown) {
  Enter(false, "100", "-100");
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), kRemark + "Warning: temperature = -436.0579 K") << "the message stands once";
  ClickRadio(w->Celsius);
  EXPECT_EQ(LabelText(w, "ResultT"), "");
  ClickRadio(w->Kelvin);
  EXPECT_EQ(LabelText(w, "ResultT"), "");
}

TEST_F(TemperatureWindowTest, ARefusedTemperatureLeavesNoEarlierOneBesideItsMessage) {
  Enter(false, "100", "5");
  // A volume below b (nothing stored), then a temperature below 0 K.
  const std::pair<const char*, const char*> refused[] = {{"40", "10"}, {"100", "-100"}};
  for (auto [volume, pressure] : refused) {
    SCOPED_TRACE(volume);
    Type(w, "dataEntryV", volume);
    Type(w, "dataEntryP", pressure);
    // The toggles show no temperature of the earlier entries beside the
    // new ones, although the engine still stores it.
    ClickRadio(w->Celsius);
    ClickRadio(w->Kelvin);
    EXPECT_EQ(LabelText(w, "ResultT"), "");
    fw::testing::Click(w, "calculate");
    EXPECT_NE(LabelText(w, "warning"), "");
    EXPECT_EQ(LabelText(w, "ResultT"), "");
  }
}

// Every change of an entry empties the result, so a refusal or a failure
// meets a temperature the window holds only where the entries stay as they
// were and the fluid changes under the open window, which is not activated
// again (only code does that). The message stands alone, and the toggles
// show no temperature of the former fluid.
TEST_F(TemperatureWindowTest, ARefusalOrFailureForUnchangedEntriesLeavesTheTogglesNothing) {
  constexpr int kH2 = 5;
  const struct {
    const char* what;
    std::vector<std::pair<int, double>> before;
    std::vector<std::pair<int, double>> after;  // empty: the fluid window's "clear"
    const char* volume;
    const char* pressure;
    QString warning;  // how the message begins
  } cases[] = {
      {"the fluid emptied", {{kCO2, 1.0}}, {}, "100", "5", "warning: no fluid composition"},
      {"40 cm3/mol, above b of H2, below b of CO2", {{kH2, 1.0}}, {{kCO2, 1.0}}, "40", "10",
       QString::fromUtf8(kBelowB)},
      {"-50 MPa at 50 cm3/mol: above 0 K for CO2, below for H2", {{kCO2, 1.0}}, {{kH2, 1.0}}, "50", "-50",
       kRemark + "Warning: temperature = -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Publish(c.before);
    w->RaiseActivate();
    ClickRadio(w->Kelvin);
    Enter(false, c.volume, c.pressure);
    ASSERT_GT(NumberIn(LabelText(w, "ResultT")), 0);
    if (c.after.empty()) {
      ClearComposition();
    } else {
      Publish(c.after);
    }
    fw::testing::Click(w, "calculate");
    EXPECT_TRUE(LabelText(w, "warning").startsWith(c.warning)) << LabelText(w, "warning").toStdString();
    EXPECT_EQ(LabelText(w, "ResultT"), "");
    ClickRadio(w->Celsius);
    EXPECT_EQ(LabelText(w, "ResultT"), "");
    ClickRadio(w->Kelvin);
    EXPECT_EQ(LabelText(w, "ResultT"), "");
  }
}

// The engine's TempKelvin is also written by the spinodal and critical-point
// windows (the cross-window road is in the app tests): the toggles never
// show it, only what this window computed.
TEST_F(TemperatureWindowTest, TheTogglesNeverShowWhatAnotherWindowStored) {
  const double stored[] = {0, 300, -5, std::numeric_limits<double>::infinity()};
  for (const double T : stored) {
    SCOPED_TRACE(T);
    Globals::TempKelvin = T;  // as another window stores its temperature
    Globals::TempCelsius = T - 273.15;
    ClickRadio(w->Celsius);
    EXPECT_EQ(LabelText(w, "ResultT"), "");
    ClickRadio(w->Kelvin);
    EXPECT_EQ(LabelText(w, "ResultT"), "");
  }
  Enter(false, "100", "5");
  Globals::TempKelvin = 300;
  Globals::TempCelsius = 300 - 273.15;
  ClickRadio(w->Celsius);
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 12.574, 1e-3);
  ClickRadio(w->Kelvin);
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 285.724, 1e-3);
}

TEST_F(TemperatureWindowTest, AnEmptyFluidHasNoTemperature) {
  Enter(false, "100", "5");
  const double stored = Globals::TempKelvin;
  ClearComposition();  // "clear" in the fluid window, this window stays open
  for (bool density : {false, true}) {
    Enter(density, "100", "5");
    EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
    EXPECT_EQ(LabelText(w, "ResultT"), "");
  }
  Enter(false, "100", "");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(Globals::TempKelvin, stored);
}

// ---- the resets ---------------------------------------------------------------------

struct ResetCase {
  const char* what;
  std::function<void(TemperatureWindow*)> trigger;
  const char* volume;    // entries afterwards (null: as typed)
  const char* pressure;
  const char* hint;      // "=": a number is shown
  const char* caption;   // MolarVolume
  const char* unit;      // StaticText2
};

const ResetCase kResetCases[] = {
    {"typing in the volume", [](TemperatureWindow* w) { Type(w, "dataEntryV", "101"); }, "101", nullptr, "=",
     "Molar Volume", "cm\u00B3/mol"},
    {"typing in the pressure", [](TemperatureWindow* w) { Type(w, "dataEntryP", "6"); }, nullptr, "6", "=",
     "Molar Volume", "cm\u00B3/mol"},
    {"choosing g/cm3", [](TemperatureWindow* w) { ClickRadio(w->kgm3); }, "", nullptr,
     "corresponding molar volume", "Density", "g/cm\u00B3"},
    {"clear", [](TemperatureWindow* w) { fw::testing::Click(w, "Clear"); }, "", "", "corresponding density",
     "Molar Volume", "cm\u00B3/mol"},
    {"activation", [](TemperatureWindow* w) { w->RaiseActivate(); }, nullptr, nullptr, "=", "Molar Volume",
     "cm\u00B3/mol"},
};

// The engine's stored temperature stays, but the window's result is gone:
// the toggles then show nothing.
TEST_F(TemperatureWindowTest, EveryInputChangeEmptiesTheResultButKeepsTheStoredTemperature) {
  // From a result, from a remark with a result, and from a refusal.
  struct Start {
    const char* volume;
    const char* pressure;
  };
  for (Start start : {Start{"100", "5"}, Start{"100", "-2"}, Start{"40", "10"}}) {
    for (const ResetCase& c : kResetCases) {
      SCOPED_TRACE(std::string(c.what) + " after " + start.volume + ", " + start.pressure);
      fw::testing::Click(w, "Clear");
      ClickRadio(w->cm3mol);
      Enter(false, start.volume, start.pressure);
      ASSERT_NE(LabelText(w, "ResultT") + LabelText(w, "warning"), "");
      const double stored = Globals::TempKelvin;
      c.trigger(w);
      EXPECT_EQ(LabelText(w, "ResultT"), "");
      EXPECT_EQ(LabelText(w, "warning"), "");
      EXPECT_EQ(FieldText(w, "dataEntryV"), c.volume ? c.volume : start.volume);
      EXPECT_EQ(FieldText(w, "dataEntryP"), c.pressure ? c.pressure : start.pressure);
      const QString hint = LabelText(w, "DensityResult");
      if (QString(c.hint) == "=") {
        EXPECT_TRUE(hint.startsWith("corresponding density = ")) << hint.toStdString();
      } else {
        EXPECT_EQ(hint, QString::fromUtf8(c.hint));
      }
      EXPECT_EQ(LabelText(w, "MolarVolume"), QString::fromUtf8(c.caption));
      EXPECT_EQ(LabelText(w, "StaticText2"), QString::fromUtf8(c.unit));
      EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
      EXPECT_EQ(Globals::TempKelvin, stored);
      ClickRadio(w->Celsius);
      EXPECT_EQ(LabelText(w, "ResultT"), "");
      ClickRadio(w->Kelvin);
      EXPECT_EQ(LabelText(w, "ResultT"), "");
    }
  }
}

TEST_F(TemperatureWindowTest, ClearAndActivationKeepTheUnitChoices) {
  ClickRadio(w->kgm3);
  ClickRadio(w->Celsius);
  fw::testing::Click(w, "Clear");
  w->RaiseActivate();
  EXPECT_TRUE(RadioValue(w, "kgm3"));
  EXPECT_TRUE(RadioValue(w, "Celsius"));
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding molar volume");
  EXPECT_EQ(LabelText(w, "MolarVolume"), "Density");
  EXPECT_EQ(LabelText(w, "StaticText2"), QString::fromUtf8("g/cm\u00B3"));
  EXPECT_EQ(LabelText(w, "Label1"), QString::fromUtf8("\u02DACelsius"));
}

TEST_F(TemperatureWindowTest, ReturnPressesCalculate) {
  Type(w, "dataEntryV", "100");
  Type(w, "dataEntryP", "5");
  fw::testing::PressReturn(w);
  EXPECT_NEAR(NumberIn(LabelText(w, "ResultT")), 285.724, 1e-3);
  EXPECT_EQ(FieldText(w, "dataEntryP"), "5") << "Return is not \"clear\"";
}

// ---- the window ------------------------------------------------------------------------

TEST_F(TemperatureWindowTest, TabGoesFromThePressureToTheVolumeUnitsTheVolumeAndTheResultBox) {
  // The pressure entry comes first although it stands below the volume
  // entry; calculate comes before the result's unit pair.
  const QStringList expected = {"dataEntryP", "kgm3",    "cm3mol", "dataEntryV",
                                "calculate",  "Celsius", "Kelvin", "Clear"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
}


TEST_F(TemperatureWindowTest, GrabsToAPictureAfterACalculation) {
  // The longest messages of the window fit its two lines.
  for (const char* volume : {"100", "40"}) {
    Enter(false, volume, "-100");
    const QString message = LabelText(w, "warning");
    ASSERT_TRUE(message.startsWith(kRemark + "Warning: temperature = ") || message == QString::fromUtf8(kBelowB))
        << message.toStdString();
    const QRect needed = w->warning->fontMetrics().boundingRect(QRect(0, 0, w->warning->Width(), 1000),
                                                                 Qt::TextWordWrap, message);
    EXPECT_LE(needed.height(), w->warning->Height()) << message.toStdString();
  }
  Enter(false, "100", "-2");
  ASSERT_NE(LabelText(w, "ResultT"), "");
  const QImage image = w->grab().toImage();
  EXPECT_GE(image.height(), 280);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty()) image.save(QString::fromLocal8Bit(where) + "/TemperatureWindow.png");
}

TEST(TemperatureWindowBuild, BuildsHiddenFromItsLayoutWithoutRunningAHandler) {
  Publish({{kCO2, 1.0}});
  TemperatureWindow* w = OpenTemperatureWindow();
  EXPECT_FALSE(w->isVisible()) << "built hidden; the caller shows it";
  EXPECT_EQ(w->windowTitle(), "Temperatures");
  EXPECT_EQ(w->Width(), 495);
  EXPECT_EQ(w->Height(), 280);
  EXPECT_EQ(w->Controls().size(), 20u);
  EXPECT_EQ(LabelText(w, "DensityResult"), "corresponding density");
  EXPECT_EQ(LabelText(w, "StaticText2"), "cm3/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm3/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm3");
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u02DACelsius"));
  EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
  EXPECT_TRUE(RadioValue(w, "cm3mol"));
  EXPECT_TRUE(RadioValue(w, "Kelvin"));
  EXPECT_EQ(LabelText(w, "ResultT"), "");
  EXPECT_EQ(LabelText(w, "warning"), "");
  // The temperature pair stands in the result box, at window coordinates.
  EXPECT_EQ(w->Celsius->Left(), 376);
  EXPECT_EQ(w->Celsius->Top(), 224);
  EXPECT_EQ(w->ResultT->Left(), 180);
  EXPECT_EQ(w->ResultT->Top(), 180);

  EXPECT_EQ(OpenTemperatureWindow(), w) << "one window";
  w->Show();
  EXPECT_TRUE(w->isVisible());
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "StaticText2"), QString::fromUtf8("cm\u00B3/mol"));
  EXPECT_EQ(w->cm3mol->Caption(), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(w->kgm3->Caption(), QString::fromUtf8(" g/cm\u00B3"));

  Type(w, "dataEntryP", "5");
  ClickRadio(w->kgm3);
  w->Close();
  fw::testing::ProcessEvents();
  TemperatureWindow* again = OpenTemperatureWindow();
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(FieldText(again, "dataEntryP"), "");
  EXPECT_TRUE(RadioValue(again, "cm3mol")) << "a new window starts with cm3/mol";
  fw::testing::CloseAllWindows();
  Globals::InitializeFluidState();
}

}  // namespace
