// The isotherm window, driven as the user drives it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <functional>

#include "engine/Yield.h"
#include "procedures/isochores/IsothermWindow.h"
#include "tests/procedures/isochores/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace isochores_test;
using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;

// U+00B3 and U+02DA are spelled as escapes because the tests compare texts character by character.
// U+02DA is the ring above, a different character from the degree sign U+00B0, so the expected
// Celsius texts must use this one.
const QString kSup3 = QString::fromUtf8("\u00B3");
const QString kRing = QString::fromUtf8("\u02DA");

// Each test starts from a freshly published pure kCO2 fluid and a shown, activated window. The
// tests type and click by widget name, then compare two separate results of a press: the rows on
// show in ListBox1 and the columns held by Exports(). Many rules below are about one of them
// changing while the other stays.
class IsothermWindowTest : public ::testing::Test {
 protected:
  // The fluid is published before the window is fetched and activated. The activation matters for
  // the texts: before it the unit label still reads "cm3/mol", after it the superscript form.
  void SetUp() override {
    ResetState();
    Publish({{kCO2, 1.0}});
    w = fw::ImplicitInstance<IsothermWindow>::Get();
    w->Show();
    w->RaiseActivate();
  }
  // Runs even when an ASSERT has left the test early. The hook goes first, because one set by a
  // test can hold references to that test's locals and to the window, and it must not run while
  // the windows are being closed.
  void TearDown() override {
    Globals::SetYieldHook({});
    fw::testing::CloseAllWindows();
    ResetState();
  }

  // The units first (a switch empties its fields), then the temperature
  // (which empties the range), then the range.
  void Enter(bool celsius, const QString& temperature, bool density, const QString& lower, const QString& upper,
             const QString& step) {
    ClickRadio(celsius ? w->Celsius : w->Kelvin);
    ClickRadio(density ? w->kgm3 : w->cm3mol);
    Type(w, "dataEntryT", temperature);
    Type(w, "minimum", lower);
    Type(w, "maximum", upper);
    Type(w, "interval", step);
  }
  // Column 0 holds the value of the range in the chosen unit, column 1 the pressure or "no conv.".
  QString Cell(int row, int column) const { return fw::testing::CellText(w, "ListBox1", row, column); }

  IsothermWindow* w = nullptr;
};

// The inputs are text, not numbers, so that a case can type what no double can express: an empty
// field, "50 cm3", "1 000" or "1e400".
struct RangeCase {
  const char* what;
  bool celsius;
  const char* temperature;
  bool density;
  const char* lower;
  const char* upper;
  const char* step;
  int rows;             // -1: refused
  const char* warning;  // exact
  double kelvin = 0;    // the temperature of the table
  // Compared bit for bit, so it must be written as the running sum gives it, not as the rounded
  // decimal: 1 to 2 by 0.1 ends at 1.9000000000000008. Refused cases leave this and kelvin at 0,
  // and neither is read for them.
  double last = 0;      // the last value of the range, exactly
};

// Row counts follow repeated addition. From 1 by 0.1 the eleventh sum is 2.000000000000001, past
// the limit, so 10 rows remain; from 0.5 by 0.1 the sixth is 0.9999999999999999 and still counts.
// At 1e16 doubles lie 2 apart, so adding 1 changes nothing and the step is refused. An empty
// Celsius field counts as 0, giving 273.15 K, while 1e400 must not end up as that same 0. With
// every field empty the interval message is the one shown.
const RangeCase kRangeCases[] = {
    {"10 to 20 by 5: the upper limit is a row", false, "300", false, "10", "20", "5", 3, "", 300, 20},
    {"10 to 20 by 3", false, "300", false, "10", "20", "3", 4, "", 300, 19},
    {"a step larger than the range", false, "300", false, "10", "20", "50", 1, "", 300, 10},
    {"50 to 500 by 50 at 25 Celsius", true, "25", false, "50", "500", "50", 10, "", 298.15, 500},
    {"densities 0.1 to 0.3 by 0.1: the third sum is 0.30000000000000004", false, "300", true, "0.1", "0.3", "0.1",
     2, "", 300, 0.2},
    {"densities 0.5 to 1 by 0.1", false, "350", true, "0.5", "1", "0.1", 6, "", 350, 0.9999999999999999},
    {"molar volumes 1 to 2 by 0.1: all below b", false, "300", false, "1", "2", "0.1", 10, "", 300,
     1.9000000000000008},
    {"Celsius, empty temperature: 273.15 K", true, "", false, "100", "200", "50", 3, "", 273.15, 200},
    // (0.3 - 1e6) + 1e6 is not 0.3: a step that loses the lower limit is refused.
    {"the first sum misses the lower limit", false, "300", true, "0.3", "0.30000000001", "1000000", -1,
     "put a correct molar volume (or density) interval"},
    {"50 by 1e308: the first sum would be 0", false, "300", false, "50", "100", "1e308", -1,
     "put a correct molar volume (or density) interval"},
    {"a unit after the limit", false, "300", false, "50 cm3", "100", "10", -1, "put a valid number for lower limit"},
    {"a thousands space in the temperature", false, "1 000", false, "50", "100", "10", -1,
     "error: define temperature"},
    {"all fields empty", false, "", false, "", "", "", -1, "put a correct molar volume (or density) interval"},
    {"equal limits", false, "300", false, "50", "50", "5", -1, "put a valid number for upper limit"},
    {"a negative step", false, "300", false, "50", "60", "-5", -1,
     "put a correct molar volume (or density) interval"},
    {"-300 Celsius", true, "-300", false, "50", "60", "5", -1, "error: define temperature"},
    {"an overflowing temperature is no 0 Celsius", true, "1e400", false, "50", "60", "5", -1,
     "error: define temperature"},
    {"an overflowing upper limit", false, "300", false, "50", "1e400", "5", -1, "put a valid number for upper limit"},
    {"more than 100000 rows", false, "300", false, "50", "150", "0.0001", -1,
     "more than 100000 rows: put a larger molar volume (or density) interval"},
    {"a step too small to change the value", false, "300", false, "1e16", "2e16", "1", -1,
     "interval too small to change the molar volume (or density)"},
    {"a denormal density has no molar volume", false, "300", true, "1e-310", "2e-310", "1e-310", -1,
     "put a valid number for lower limit"},
};

// The cases share one window, so each also starts from what the previous one left behind. The good
// table made first (60, 70, 80) gives Exports() its three columns, so that a refused case has
// something real to leave unchanged.
TEST_F(IsothermWindowTest, RowsPressuresAndMessagesOfTheRangeInBothUnits) {
  Enter(false, "300", false, "60", "80", "10");
  Click(w, "calculate");
  ASSERT_EQ(Exports().size(), 3u);
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.what);
    // With auto this is a copy even if Exports() returns a reference, so the later comparison is
    // against the old contents.
    const auto before = Exports();
    Enter(c.celsius, QString::fromUtf8(c.temperature), c.density, QString::fromUtf8(c.lower),
          QString::fromUtf8(c.upper), QString::fromUtf8(c.step));
    Click(w, "calculate");
    EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.warning));
    EXPECT_EQ(FieldText(w, "dataEntryT"), QString::fromUtf8(c.temperature)) << "never rewritten";
    // A refusal empties the list but leaves the last exported table as it was. There are no rows
    // to check after that, hence the continue.
    if (c.rows < 0) {
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
      EXPECT_EQ(Exports(), before);
      continue;
    }
    // The expected values are summed step by step, as the table's are. Computing lower + j * step
    // would differ in the last digits: 1 + 9 * 0.1 is 1.9, not 1.9000000000000008.
    const std::vector<double> x = RunningSums(std::atof(c.lower), std::atof(c.upper), std::atof(c.step));
    // The row count written in the case also checks the helper's sums. These are ASSERTs because
    // the loop below indexes the list and the columns by x; a failure ends the whole test, not
    // just this case.
    ASSERT_EQ(x.size(), static_cast<std::size_t>(c.rows));
    ASSERT_EQ(RowCount(w, "ListBox1"), c.rows);
    ASSERT_EQ(Exports().size(), 3u);
    ASSERT_EQ(Exports()[0].size(), x.size());
    if (c.rows > 0) {
      EXPECT_EQ(x.back(), c.last);
      EXPECT_EQ(NumberIn(Cell(0, 0)), NumberIn(Seven(x.front())));
      EXPECT_EQ(Cell(c.rows - 1, 0), Seven(c.last));
    }
    for (std::size_t j = 0; j < x.size(); ++j) {
      const int row = static_cast<int>(j);
      // g/mol divided by g/cm3 gives cm3/mol, and the same division turns a volume into a density.
      // The exports are compared exactly, so the expected value has to come from the same single
      // division.
      const double V = c.density ? kMolarMassCO2 / x[j] : x[j];
      const double D = c.density ? x[j] : kMolarMassCO2 / x[j];
      EXPECT_EQ(Exports()[0][j], V);
      EXPECT_EQ(Exports()[1][j], D);
      EXPECT_EQ(Cell(row, 0), Seven(x[j]));
      // The van der Waals term R T / (V - b) has a pole at V = b and turns negative below it, so
      // such a row has no pressure. The export marks that with 0, the list with "no conv.". The
      // range from 1 to 2 consists of such rows.
      if (V <= kVdwCO2.b) {
        EXPECT_EQ(Exports()[2][j], 0.0);
        EXPECT_EQ(Cell(row, 1), "no conv.");
      } else {
        const double P = VdwPressure(kVdwCO2, c.kelvin, V);
        // The tolerances are relative. The cell is parsed back from displayed text, which has
        // fewer digits than the export, hence 1e-6 against 1e-9. The fabs keeps the bound
        // positive, since a van der Waals pressure can be negative.
        EXPECT_NEAR(Exports()[2][j], P, 1e-9 * std::fabs(P));
        EXPECT_NEAR(NumberIn(Cell(row, 1)), P, 1e-6 * std::fabs(P));
      }
    }
  }
}

TEST_F(IsothermWindowTest, AMixtureUsesItsOwnAAndBAndMolarMass) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // The mixing rule: a is the square of the fraction-weighted sum of the square roots, which
  // brings in a cross term of 2 * 0.5 * 0.5 * sqrt(a1 * a2). The volume b and the molar mass are
  // plain weighted means.
  const double a = std::pow(0.5 * std::sqrt(kVdwCO2.a) + 0.5 * std::sqrt(kVdwCH4.a), 2);
  const Vdw mix{a, 0.5 * kVdwCO2.b + 0.5 * kVdwCH4.b};
  const double M = 0.5 * kMolarMassCO2 + 0.5 * kMolarMassCH4;
  Enter(false, "250", true, "0.05", "0.5", "0.05");
  Click(w, "calculate");
  const std::vector<double> d = RunningSums(0.05, 0.5, 0.05);
  ASSERT_EQ(RowCount(w, "ListBox1"), static_cast<int>(d.size()));
  for (std::size_t j = 0; j < d.size(); ++j) {
    // Not compared exactly, because the mean molar mass may be summed in another order and differ
    // in its last bits.
    EXPECT_NEAR(Exports()[0][j], M / d[j], 1e-12 * M / d[j]);
    const double P = VdwPressure(mix, 250, M / d[j]);
    EXPECT_NEAR(Exports()[2][j], P, 1e-9 * std::fabs(P)) << j;
  }
}

// The first press proves the fields valid and fills the table. The composition is then cleared
// with the window still open, so the second press can fail only because of the fluid, which must
// therefore be looked up at each press.
TEST_F(IsothermWindowTest, AnEmptyFluidComputesNothing) {
  Enter(false, "300", false, "50", "100", "10");
  Click(w, "calculate");
  const auto before = Exports();
  ClearComposition();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_EQ(Exports(), before);
}

TEST_F(IsothermWindowTest, AFailedPressEmptiesTheListButKeepsTheTable) {
  Enter(false, "300", false, "50", "100", "10");
  Click(w, "calculate");
  const auto table = Exports();
  // 50, 60, 70, 80, 90 and 100: the upper limit is a row.
  ASSERT_EQ(table[0].size(), 6u);
  Type(w, "interval", "-1");
  Click(w, "calculate");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_EQ(Exports(), table);
  Type(w, "interval", "10");
  EXPECT_EQ(LabelText(w, "warning"), "") << "typing into a range field removes the message";
}

// ---- resets and texts -----------------------------------------------------------------------

struct ResetCase {
  const char* what;
  // Takes the window as an argument because the case table is built before any test has created
  // one.
  std::function<void(IsothermWindow*)> event;
  const char* temperature;  // afterwards
  const char* unit;         // Label1
  bool density;             // the volume unit afterwards
  // Checked on minimum and interval only, since one of the cases types into maximum itself.
  bool rangeEmpty;
};

// How much an event clears depends on the input: a new temperature or volume unit empties the
// range, a new temperature unit or "clear" empties the temperature as well, and typing into a
// range field leaves the other fields alone.
const ResetCase kResetCases[] = {
    {"temperature typed", [](IsothermWindow* w) { Type(w, "dataEntryT", "310"); }, "310", "Kelvin", false, true},
    {"Celsius chosen: nothing converted", [](IsothermWindow* w) { ClickRadio(w->Celsius); }, "",
     "\u02DACelsius", false, true},
    {"g/cm3 chosen", [](IsothermWindow* w) { ClickRadio(w->kgm3); }, "300", "Kelvin", true, true},
    {"a range field typed", [](IsothermWindow* w) { Type(w, "maximum", "90"); }, "300", "Kelvin", false, false},
    {"clear", [](IsothermWindow* w) { Click(w, "Clear"); }, "", "Kelvin", false, true},
    {"activation", [](IsothermWindow* w) { w->RaiseActivate(); }, "300", "Kelvin", false, true},
};

// Enter sets both units again at the start of each round, which undoes the Celsius or g/cm3 choice
// of the case before.
TEST_F(IsothermWindowTest, EveryInputChangeEmptiesTheTableShown) {
  WorkingDirectory dir;
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(c.what);
    Enter(false, "300", false, "50", "100", "10");
    Click(w, "calculate");
    Click(w, "Export");
    ASSERT_EQ(RowCount(w, "ListBox1"), 6);
    // The name is built from the temperature in kelvin; 25 Celsius gives "298.15.txt" further
    // down.
    ASSERT_EQ(LabelText(w, "filename2"), "300.txt");
    const auto table = Exports();
    c.event(w);
    EXPECT_EQ(FieldText(w, "dataEntryT"), QString::fromUtf8(c.temperature));
    EXPECT_EQ(LabelText(w, "Label1"), QString::fromUtf8(c.unit));
    EXPECT_EQ(w->kgm3->Value(), c.density);
    EXPECT_EQ(FieldText(w, "minimum").isEmpty(), c.rangeEmpty);
    EXPECT_EQ(FieldText(w, "interval").isEmpty(), c.rangeEmpty);
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    for (const char* l : {"warning", "filename1", "filename2"}) EXPECT_EQ(LabelText(w, l), "") << l;
    // The events clear what is shown, but the table of the last calculation stays in Exports().
    EXPECT_EQ(Exports(), table);
  }
}

TEST_F(IsothermWindowTest, TheVolumeUnitRelabelsTheRangeAndClearKeepsTheUnits) {
  ClickRadio(w->Celsius);
  ClickRadio(w->kgm3);
  EXPECT_TRUE(w->Celsius->Value()) << "the pairs are independent";
  EXPECT_EQ(LabelText(w, "LowerV"), "lower density");
  EXPECT_EQ(LabelText(w, "HigherV"), "upper density");
  EXPECT_EQ(LabelText(w, "IntervalV"), "density interval");
  for (const char* l : {"StaticText13", "StaticText14", "StaticText15"}) EXPECT_EQ(LabelText(w, l), "g/cm" + kSup3);
  EXPECT_EQ(w->ListBox1->Heading(0), "Density (g/cm" + kSup3 + ")");
  EXPECT_EQ(w->ListBox1->Heading(1), "Pressure (MPa)");
  // A failed press leaves its message; "clear" empties fields and results
  // but keeps both units and their texts.
  Type(w, "dataEntryT", "25");
  // Only the temperature is filled in, so the empty range makes this press fail.
  Click(w, "calculate");
  ASSERT_NE(LabelText(w, "warning"), "");
  Type(w, "minimum", "0.1");
  Click(w, "Clear");
  for (const char* f : {"dataEntryT", "minimum", "maximum", "interval"}) EXPECT_EQ(FieldText(w, f), "") << f;
  EXPECT_EQ(LabelText(w, "warning"), "");
  EXPECT_TRUE(w->Celsius->Value());
  EXPECT_TRUE(w->kgm3->Value());
  EXPECT_EQ(LabelText(w, "Label1"), kRing + "Celsius");
  EXPECT_EQ(LabelText(w, "LowerV"), "lower density");
  // Coming back with g/cm3 on shows the density texts.
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "IntervalV"), "density interval");
  EXPECT_EQ(w->ListBox1->Heading(0), "Density (g/cm" + kSup3 + ")");
  ClickRadio(w->cm3mol);
  EXPECT_EQ(LabelText(w, "LowerV"), "lower molar volume");
  EXPECT_EQ(LabelText(w, "HigherV"), "upper molar volume");
  EXPECT_EQ(LabelText(w, "IntervalV"), "molar volume interval");
  for (const char* l : {"StaticText13", "StaticText14", "StaticText15"}) EXPECT_EQ(LabelText(w, l), "cm" + kSup3 + "/mol");
  EXPECT_EQ(w->ListBox1->Heading(0), "Molar Volume (cm" + kSup3 + "/mol)");
}

TEST_F(IsothermWindowTest, ComingBackWhileTheTableIsMadeKeepsIt) {
  // Whatever activation the window system still owes the new window first.
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  Enter(false, "300", false, "50", "100", "10");
  // The user leaves and comes back while the table is made: that
  // activation runs after the calculation and must not empty it.
  bool sent = false;
  // The hook runs while the calculation yields. It may be called many times, so the flag limits it
  // to one activation, and the ASSERT below uses the same flag to prove that the calculation
  // yielded at all.
  Globals::SetYieldHook([&] {
    if (sent) return;
    sent = true;
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so the activation reaches the window in the middle of the
    // calculation. It does not take ownership, which is why the event can live on the stack.
    QCoreApplication::sendEvent(w, &activate);
  });
  Click(w, "calculate");
  // Removed before the event loop runs again, as the lambda refers to locals of this test.
  Globals::SetYieldHook({});
  ASSERT_TRUE(sent);
  // Gives a postponed activation time to run. Without this wait the checks would come too early to
  // notice that it had emptied the list or the range.
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  EXPECT_EQ(RowCount(w, "ListBox1"), 6);
  EXPECT_EQ(FieldText(w, "minimum"), "50");
}

// ---- the window itself ----------------------------------------------------------------------

TEST(IsothermWindowBuild, ANewWindowHoldsItsLayout) {
  // This test does not use the fixture, whose SetUp would already have shown and activated the
  // window. The state before the first activation is what is checked here, so it does its own
  // setup.
  ResetState();
  Publish({{kCO2, 1.0}});
  IsothermWindow* w = fw::ImplicitInstance<IsothermWindow>::Get();
  EXPECT_EQ(w->windowTitle(), "Isotherm");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_TRUE(w->cm3mol->Value());
  EXPECT_FALSE(w->kgm3->Value());
  EXPECT_EQ(LabelText(w, "Label1"), "Kelvin");
  for (const char* f : {"dataEntryT", "minimum", "maximum", "interval"}) EXPECT_EQ(FieldText(w, f), "");
  for (const char* l : {"warning", "filename1", "filename2"}) EXPECT_EQ(LabelText(w, l), "");
  EXPECT_EQ(LabelText(w, "StaticText13"), "cm3/mol");
  EXPECT_EQ(w->Celsius->Caption(), " " + kRing + "Celsius");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  // One pixel of slack, as an odd total width cannot be split evenly.
  EXPECT_NEAR(w->ListBox1->columnWidth(0), w->ListBox1->columnWidth(1), 1);
  // The mask drops the vertical flags, so only the horizontal alignment is compared.
  EXPECT_EQ(w->filename1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The first activation replaces the plain "cm3" texts with the superscript ones; the checks on
  // either side of this line pin down both states.
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "StaticText13"), "cm" + kSup3 + "/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm" + kSup3 + "/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm" + kSup3);
  EXPECT_EQ(w->ListBox1->Heading(0), "Molar Volume (cm" + kSup3 + "/mol)");
  // There is no TearDown to do this. The checks above are all EXPECTs, so the cleanup is reached
  // even when one fails; an ASSERT would skip it.
  fw::testing::CloseAllWindows();
  ResetState();
}

TEST_F(IsothermWindowTest, FrameKeysAndPairs) {
  ExpectFixedFrame(w, QSize(475, 495));
  ExpectReturnPresses(w, "calculate");
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  ExpectExclusivePair(w->cm3mol, w->kgm3);
  // Enter chooses both units itself, so the result does not depend on which radio buttons the pair
  // checks left on.
  Enter(false, "300", false, "50", "100", "10");
  fw::testing::PressReturn(w);
  EXPECT_EQ(RowCount(w, "ListBox1"), 6);
  EXPECT_EQ(FieldText(w, "dataEntryT"), "300");
}

TEST_F(IsothermWindowTest, TabGoesFromTheTemperatureToTheRangeFromTheStepUp) {
  const QStringList order = TabChain(w, "Celsius", 12);
  QStringList fields;
  // Keeps just the entry fields and the list, so the exact order below ignores the buttons and
  // radio buttons between them; a few of those are compared by position afterwards.
  for (const QString& name : order)
    if (name == "dataEntryT" || name == "interval" || name == "maximum" || name == "minimum" || name == "ListBox1")
      fields << name;
  EXPECT_EQ(fields, QStringList({"dataEntryT", "interval", "maximum", "minimum", "ListBox1"}));
  EXPECT_LT(order.indexOf("Clear"), order.indexOf("interval"));
  EXPECT_LT(order.indexOf("Export"), order.indexOf("calculate"));
  EXPECT_LT(order.indexOf("ListBox1"), order.indexOf("kgm3"));
}

TEST_F(IsothermWindowTest, GrabsToAPictureWithElevenGasesAndItsLongestMessages) {
  WorkingDirectory dir;
  // Nine fractions of 0.1 and two of 0.05 add up to 1.
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
           {10, 0.05}});
  for (const QString& m : {isochores::kTooManyVolumes, isochores::kVolumeIntervalTooSmall,
                           QStringLiteral("put a correct molar volume (or density) interval"),
                           QStringLiteral("file not written: 298.15.txt (Filename refers to a directory)")}) {
    // Measures the message wrapped at the label's own width. The height of 1000 merely gives the
    // text room to grow; the height that comes back is what must fit the label.
    const QRect r = w->warning->fontMetrics().boundingRect(QRect(0, 0, w->warning->Width(), 1000),
                                                           Qt::TextWordWrap, m);
    EXPECT_LE(r.height(), w->warning->Height()) << m.toStdString();
  }
  // Seven-digit inputs make for wide cells and many rows: the eightieth sum is about 0.987648,
  // just under the upper limit.
  Enter(true, "25", true, "0.0123456", "0.9876543", "0.0123456");
  Click(w, "calculate");
  Click(w, "Export");
  ASSERT_EQ(LabelText(w, "filename2"), "298.15.txt");
  EXPECT_LE(w->filename1->fontMetrics().horizontalAdvance(LabelText(w, "filename1")), w->filename1->Width());
  // The window shows the density texts at this point, so the longer molar volume wording is
  // measured from the string itself.
  EXPECT_LE(w->LowerV->fontMetrics().horizontalAdvance("molar volume interval"), w->LowerV->Width());
  EXPECT_FALSE(Grab(w).isNull());
}

}  // namespace
