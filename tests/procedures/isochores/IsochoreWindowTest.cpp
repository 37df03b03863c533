// The isochore window, driven as the user drives it: typing, clicking,
// reading the labels and the list; the table kept for the export is read
// from `exports`.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <functional>

#include "engine/Properties.h"
#include "engine/Yield.h"
#include "procedures/isochores/ExplainQtz.h"
#include "procedures/isochores/IsochoreWindow.h"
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

// Types into the isochore window, presses its buttons and compares the outcome with values worked
// out here from the van der Waals equation and the quartz volume. A test usually enters a unit,
// volume and range, perhaps switches the correction on, and presses calculate. It then reads the
// list, which shows seven digits, and Exports(), which holds the same rows in full precision as
// four columns: Celsius temperature, pressure, molar volume and a flag that is 1 for beta quartz.
// The order of input matters, since an input empties what was derived from it.
const QString kSup3 = QString::fromUtf8("\u00B3");
const QString kNoConv = QStringLiteral("no conv.");

// The fluid is published before the window is fetched and activated, so each test begins with pure
// CO2 and a window past its first activation. What a new window looks like before that is tested
// without this fixture.
class IsochoreWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    Publish({{kCO2, 1.0}});
    w = fw::ImplicitInstance<IsochoreWindow>::Get();
    w->Show();
    w->RaiseActivate();
  }
  void TearDown() override {
    // A hook may refer to local variables of the test that set it, so it is removed before closing
    // the windows can run any more code.
    Globals::SetYieldHook({});
    fw::testing::CloseAllWindows();
    ResetState();
  }

  // The unit first (a switch empties the entry), then the volume (which
  // empties the range), then the range.
  void Enter(bool density, const QString& volume, const QString& lower, const QString& upper, const QString& step) {
    // The button named kgm3 stands for g/cm3, as its caption says; densities are therefore typed
    // as 0.440098, not 440.098.
    ClickRadio(density ? w->kgm3 : w->cm3mol);
    Type(w, "dataEntryV", volume);
    Type(w, "minimum", lower);
    Type(w, "maximum", upper);
    Type(w, "interval", step);
  }
  // The quartz switch on " yes" and the starting temperature.
  void Correct(const QString& tstart) {
    // Call this after Enter: typing a volume empties Tstart, though it leaves the switch on "
    // yes".
    ClickRadio(w->RadioButtonYes);
    Type(w, "Tstart", tstart);
  }
  QString Cell(int row, int column) const { return fw::testing::CellText(w, "ListBox1", row, column); }

  IsochoreWindow* w = nullptr;
};

// ---- the table ----------------------------------------------------------------------------

struct RangeCase {
  // Shown by SCOPED_TRACE when a check of this case fails. The volume and range are kept as typed
  // text, because how the window reads odd spellings is part of what is tested.
  const char* what;
  bool density;
  const char* volume;
  const char* lower;
  const char* upper;
  const char* step;
  int rows;             // -1: refused
  const char* warning;  // exact
  // Left null where no row is expected, whether the press is refused or the range yields no
  // temperature.
  const char* first = nullptr;  // first row's temperature cell, with rows
  const char* last = nullptr;
};

const RangeCase kRangeCases[] = {
    {"0 to 100 by 10", false, "100", "0", "100", "10", 11, "", "0", "100"},
    {"0 to 1 by 0.1: 274.15 is passed before it is reached", false, "100", "0", "1", "0.1", 10, "", "0", "0.9"},
    {"a step larger than the range", false, "100", "0", "100", "1000", 1, "", "0", "0"},
    {"the first sum lies above the upper limit: no row, no message", false, "100", "0", "0.00000000001",
     "1000000", 0, "", nullptr, nullptr},
    {"below b: every row without a pressure", false, "40", "0", "100", "50", 3, "", "0", "100"},
    {"inside the loop: negative pressures as computed", false, "60", "-73.15", "-63.15", "10", 2, "", "-73.15",
     "-63.15"},
    {"a density entry", true, "0.440098", "0", "100", "50", 3, "", "0", "100"},
    {"equal limits", false, "100", "50", "50", "10", -1, "put a valid number for upper limit"},
    {"lower limit -273.15", false, "100", "-273.15", "100", "10", -1, "put a valid number for lower limit"},
    {"all fields empty: the last failing check speaks", false, "", "", "", "", -1,
     "put a correct temperature interval"},
    {"a density of 0", true, "0", "0", "100", "10", -1, "error: define molar volume or density"},
    // A step that loses the lower limit: (273.15 - 1e308) + 1e308 is 0 K.
    {"0 to 100 by 1e308: the first sum would be 0 K", false, "100", "0", "100", "1e308", -1,
     "put a correct temperature interval"},
    {"-273 by 1e6: the first sum misses -273", false, "100", "-273", "1000", "1000000", -1,
     "put a correct temperature interval"},
    // Not wholly one number: refused with the field's message, never read as its front.
    {"a thousands space in the upper limit", false, "100", "0", "1 000", "10", -1,
     "put a valid number for upper limit"},
    {"a unit after the volume", false, "100 cm3/mol", "0", "100", "10", -1, "error: define molar volume or density"},
    {"a second point in the interval", false, "100", "0", "100", "10.5.5", -1, "put a correct temperature interval"},
    {"a decimal comma", false, "100", "0", "100", "50,0", 3, "", "0", "100"},
    {"a negative interval", false, "100", "0", "100", "-10", -1, "put a correct temperature interval"},
    {"a denormal density has no molar volume", true, "1e-310", "0", "100", "10", -1,
     "error: define molar volume or density"},
    {"an overflowing upper limit is no 0", false, "100", "0", "1e400", "10", -1, "put a valid number for upper limit"},
    {"an overflowing lower limit is no 0 Celsius", false, "100", "1e400", "100", "10", -1,
     "put a valid number for lower limit"},
    {"an overflowing volume", false, "1e400", "0", "100", "10", -1, "error: define molar volume or density"},
    {"more than 100000 rows", false, "100", "0", "100000", "1", -1,
     "more than 100000 rows: put a larger temperature interval"},
    {"an interval too small to change the kelvin temperature", false, "100", "0", "100", "1e-14", -1,
     "temperature interval too small to change the temperature"},
};

TEST_F(IsochoreWindowTest, RowsPressuresAndMessagesOfTheRange) {
  // A table of another origin stands in `exports` until a press passes.
  Enter(false, "70", "0", "10", "5");
  // The volume 70 occurs in none of the cases, so this table cannot be mistaken for one that a
  // case has made.
  Click(w, "calculate");
  ASSERT_EQ(Exports()[0].size(), 3u);
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case: after an accepted case the table to be kept by the next refusal is
    // that case's own.
    const auto before = Exports();
    Enter(c.density, QString::fromUtf8(c.volume), QString::fromUtf8(c.lower), QString::fromUtf8(c.upper),
          QString::fromUtf8(c.step));
    Click(w, "calculate");
    EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.warning));
    EXPECT_EQ(LabelText(w, "filename1"), "");
    if (c.rows < 0) {
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
      EXPECT_EQ(Exports(), before) << "a refused press keeps the table";
      continue;
    }
    const double typed = NumberIn(QString::fromUtf8(c.volume));
    // A density is turned into a molar volume by the molar mass: 44.0098 / 0.440098 = 100.
    const double Vm = c.density ? kMolarMassCO2 / typed : typed;
    // atof stops at the first character it cannot use, so "50,0" gives 50, the same number the
    // window reads with its decimal comma. Only accepted cases get here, so the refused spellings
    // never reach it.
    const std::vector<double> T = RunningSums(std::atof(c.lower) + 273.15, std::atof(c.upper) + 273.15,
                                              std::atof(c.step));
    ASSERT_EQ(T.size(), static_cast<std::size_t>(c.rows));
    ASSERT_EQ(RowCount(w, "ListBox1"), c.rows);
    ASSERT_EQ(Exports().size(), 4u);
    ASSERT_EQ(Exports()[0].size(), T.size());
    for (std::size_t i = 0; i < T.size(); ++i) {
      const int row = static_cast<int>(i);
      // Compared exactly: the expected temperatures come from the same repeated additions in
      // kelvin. Lower limit plus i times the step would differ in the last bits.
      EXPECT_EQ(Exports()[0][i], T[i] - 273.15);
      EXPECT_NEAR(Exports()[2][i], Vm, 1e-12 * Vm);
      EXPECT_EQ(Exports()[3][i], 0.0);
      EXPECT_EQ(Cell(row, 0), Seven(T[i] - 273.15));
      // At or below b the equation gives no usable pressure. The row keeps its temperature and
      // volume, stores 0 as its pressure and shows "no conv." instead of a number.
      if (Vm <= kVdwCO2.b) {
        EXPECT_EQ(Exports()[1][i], 0.0);
        EXPECT_EQ(Cell(row, 1), kNoConv);
      } else {
        const double P = VdwPressure(kVdwCO2, T[i], Vm);
        // The tolerances are relative, and fabs keeps them positive for the case with negative
        // pressures. The stored value is held to 1e-9, the cell only to 1e-6 because it has been
        // rounded to seven digits.
        EXPECT_NEAR(Exports()[1][i], P, 1e-9 * std::fabs(P));
        EXPECT_NEAR(NumberIn(Cell(row, 1)), P, 1e-6 * std::fabs(P));
      }
    }
    if (c.rows > 0) {
      EXPECT_EQ(Cell(0, 0), QString::fromUtf8(c.first));
      EXPECT_EQ(Cell(c.rows - 1, 0), QString::fromUtf8(c.last));
    }
  }
}

TEST_F(IsochoreWindowTest, TheSecondRowOfZeroToOneIsTheRunningSum) {
  Enter(false, "100", "0", "1", "0.1");
  Click(w, "calculate");
  ASSERT_EQ(Exports()[0].size(), 10u);
  // The sum is kept in kelvin, where doubles near 273.25 are about 5.7e-14 apart. Taking 273.15
  // off again leaves 0.1 plus some 2.3e-14, which the table keeps and the seven digits of the cell
  // hide.
  EXPECT_EQ(Exports()[0][1], 0.10000000000002274);
  EXPECT_EQ(Cell(1, 0), "0.1");
}

TEST_F(IsochoreWindowTest, AMixtureUsesItsOwnAAndB) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // The mixture's a is the square of the mole-fraction mean of the square roots, while b is the
  // plain mean. Averaging a itself would give another pressure.
  const double a = std::pow(0.5 * std::sqrt(kVdwCO2.a) + 0.5 * std::sqrt(kVdwCH4.a), 2);
  const Vdw mix{a, 0.5 * kVdwCO2.b + 0.5 * kVdwCH4.b};
  // The density entry uses the mixture's molar mass.
  const double M = 0.5 * kMolarMassCO2 + 0.5 * kMolarMassCH4;
  Enter(true, "0.3", "-50", "250", "25");
  Click(w, "calculate");
  // From -50 to 250 is 300 degrees, which makes 12 steps of 25 and so 13 rows.
  ASSERT_EQ(RowCount(w, "ListBox1"), 13);
  for (int i = 0; i < 13; ++i) {
    const double P = VdwPressure(mix, -50 + 25 * i + 273.15, M / 0.3);
    EXPECT_NEAR(Exports()[1][i], P, 1e-9 * std::fabs(P)) << i;
  }
  EXPECT_EQ(LabelText(w, "Density"), "corresponding molar volume = " + Seven(M / 0.3) + " cm" + kSup3 + "/mol");
}

TEST_F(IsochoreWindowTest, AnEmptyFluidComputesNothing) {
  Enter(false, "100", "0", "100", "10");
  Click(w, "calculate");
  // Copied while the table of the first press stands. The refused press below empties the list on
  // screen, but must not touch this stored table.
  const auto before = Exports();
  ClearComposition();  // "clear" in the fluid window; this window stays open
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "warning: no fluid composition");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_EQ(Exports(), before);
  Type(w, "Tstart", "20");
  // A missing fluid leaves the label empty, unlike a missing volume, for which the window shows "0
  // MPa".
  EXPECT_EQ(LabelText(w, "Pstart"), "") << "no pressure of a fluid that is not there";
}

// ---- the quartz-host correction --------------------------------------------------------

TEST_F(IsochoreWindowTest, ACorrectedTableStartsAtTheTypedVolumeAndTurnsToBetaQuartz) {
  Enter(false, "100", "500", "700", "10");
  Correct("500");
  const double Ps = VdwPressure(kVdwCO2, 773.15, 100);
  // The label holds the starting pressure rounded to seven digits, and the correction starts from
  // this rounded value.
  ASSERT_EQ(LabelText(w, "Pstart"), Seven(Ps) + " MPa");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "warning"), "");
  const std::vector<double> T = RunningSums(773.15, 973.15, 10);
  ASSERT_EQ(RowCount(w, "ListBox1"), 21);
  ASSERT_EQ(Exports().size(), 4u);
  ASSERT_EQ(Exports()[0].size(), 21u);
  // At the starting temperature the fluid keeps the typed volume, but for
  // the digits the displayed starting pressure lost.
  EXPECT_NEAR(Exports()[2][0], 100, 1e-7);
  // The quartz volume at the start, taken at the rounded pressure as the window does. Each row's
  // fluid volume is 100 times the ratio of its own quartz volume to this one, so the full Ps would
  // shift every row slightly.
  const double Q0 = Globals::QuartzVolume(773.15, NumberIn(Seven(Ps)))[0];
  int betaRows = 0;
  for (std::size_t i = 0; i < T.size(); ++i) {
    SCOPED_TRACE(T[i]);
    const double P = Exports()[1][i], V = Exports()[2][i], flag = Exports()[3][i];
    EXPECT_EQ(Exports()[0][i], T[i] - 273.15);
    // Both equations hold at the row: the fluid's and the host's.
    EXPECT_NEAR(P, VdwPressure(kVdwCO2, T[i], V), 1e-7 * P);
    // Pressure and volume depend on each other: the pressure sets the quartz volume, which sets
    // the fluid volume, which sets the pressure. Checking both equations at the stored pair shows
    // that the row is a solution, without repeating the steps that led to it.
    EXPECT_NEAR(V, Globals::QuartzVolume(T[i], P)[0] / Q0 * 100, 1e-8 * V);
    // Beta quartz exactly where the row lies above the transition line.
    EXPECT_EQ(flag, T[i] > QuartzTransition(P) ? 1.0 : 0.0);
    EXPECT_EQ(Cell(static_cast<int>(i), 1), Seven(P));
    // The temperature rises from row to row, so once beta quartz has appeared no alpha row may
    // follow.
    if (flag == 1) ++betaRows;
    else EXPECT_EQ(betaRows, 0) << "alpha after beta";
  }
  // The range has to cross the transition; with a single phase in all 21 rows the checks of the
  // flag would prove little.
  EXPECT_GT(betaRows, 0);
  EXPECT_LT(betaRows, 21);
}

TEST_F(IsochoreWindowTest, RowsWhoseCorrectionDoesNotConvergeAreMarked) {
  // Two cm3/mol above b the passes overshoot more and more where the
  // pressure is steep; each row is checked by the same passes done here.
  const double Vm = 44.85;
  Enter(false, "44.85", "0", "300", "100");
  Correct("20");
  Click(w, "calculate");
  ASSERT_EQ(RowCount(w, "ListBox1"), 4);
  const double Ps = NumberIn(LabelText(w, "Pstart").remove(" MPa"));
  // 293.15 K is the typed start of 20 Celsius. The pressure is read back from the label, so both
  // sides start from the same rounded number.
  const double Q0 = Globals::QuartzVolume(293.15, Ps)[0];
  int marked = 0;
  for (int i = 0; i < 4; ++i) {
    const double T = 273.15 + 100 * i;
    double V = Vm;
    bool converged = false;
    // One pass takes the pressure at the old volume, the quartz volume at that pressure, and from
    // it a new fluid volume. It ends when the volume changes by less than one part in 1e9. The
    // limit of 51 passes decides which rows count as not converged, so it has to agree with the
    // window's own.
    for (int pass = 1; pass <= 51 && !converged; ++pass) {
      const double Vold = V;
      V = Globals::QuartzVolume(T, VdwPressure(kVdwCO2, T, Vold))[0] / Q0 * Vm;
      converged = std::fabs((V - Vold) / Vold) < 1e-9;
    }
    SCOPED_TRACE(T);
    if (converged) {
      // V is the volume of the last pass. The margin is wider than for a plain isochore since,
      // this close to b, a tiny difference in volume moves the pressure a good deal.
      EXPECT_NEAR(NumberIn(Cell(i, 1)), VdwPressure(kVdwCO2, T, V), 1e-5 * VdwPressure(kVdwCO2, T, V));
    } else {
      ++marked;
      EXPECT_EQ(Cell(i, 1), kNoConv);
      EXPECT_EQ(Exports()[1][i], 0.0);
    }
  }
  // Both outcomes must occur among the four rows, or one branch above would never have been
  // tested.
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, 4);
}

struct StartCase {
  const char* what;
  const char* volume;
  const char* tstart;  // null: nothing typed after " yes"
  const char* warning;
};

// The volume 40 is below b, so the fluid has no pressure to start from, and -300 lies below
// -273.15. With 1e60 the temperature itself is a valid number and a pressure exists; the refusal
// comes one step later, at the quartz volume.
const StartCase kStartCases[] = {
    {"no starting temperature", "100", nullptr, "correction: put a valid starting temperature"},
    {"a starting temperature that is no number", "100", "abc", "correction: put a valid starting temperature"},
    {"an overflowing starting temperature", "100", "1e400", "correction: put a valid starting temperature"},
    {"a comma before any digit reads no number", "100", ",5", "correction: put a valid starting temperature"},
    {"below absolute zero", "100", "-300", "correction: put a valid starting temperature"},
    {"a volume below b has no starting pressure", "40", "20",
     "correction: no starting pressure at this temperature and molar volume"},
    {"so hot that quartz has no volume", "100", "1e60",
     "correction: no quartz volume at the starting temperature and pressure"},
};

TEST_F(IsochoreWindowTest, ACorrectionWithoutAStartingStateIsRefused) {
  Enter(false, "70", "0", "10", "5");
  Click(w, "calculate");
  const auto before = Exports();
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.what);
    // This range is valid in every case, and even the volume 40 would give a table without the
    // correction, so a refusal comes from the starting state alone.
    Enter(false, QString::fromUtf8(c.volume), "0", "100", "10");
    // Choosing " no" empties Tstart, and " yes" does not fill it again. The case with a null
    // tstart therefore presses calculate with an empty field.
    ClickRadio(w->RadioButtonNo);
    ClickRadio(w->RadioButtonYes);
    if (c.tstart) Type(w, "Tstart", QString::fromUtf8(c.tstart));
    Click(w, "calculate");
    EXPECT_EQ(LabelText(w, "warning"), QString::fromUtf8(c.warning));
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    EXPECT_EQ(Exports(), before);
  }
}

// ---- starting pressure, hint and resets -------------------------------------------------

TEST_F(IsochoreWindowTest, TheStartingPressureIsThatOfTheTypedVolume) {
  // Before any volume: no volume above b, a pressure of 0.
  Type(w, "Tstart", "31");
  EXPECT_EQ(LabelText(w, "Pstart"), "0 MPa");
  // A density of 0.8 is the molar volume 44.0098 / 0.8 (about 55.012).
  ClickRadio(w->kgm3);
  Type(w, "dataEntryV", "0.8");
  EXPECT_EQ(LabelText(w, "Density"), "corresponding molar volume = 55.01225 cm" + kSup3 + "/mol");
  // Typed again because the new volume has emptied it. The expected pressure uses the full
  // quotient 44.0098 / 0.8, not the seven digits shown in the hint.
  Type(w, "Tstart", "31");
  const double P = VdwPressure(kVdwCO2, 304.15, kMolarMassCO2 / 0.8);
  // A fixed figure beside the helper's result: were the helper wrong in the same way as the
  // window, comparing only the two would not show it.
  EXPECT_NEAR(P, 87.02, 0.01);
  EXPECT_EQ(LabelText(w, "Pstart"), Seven(P) + " MPa");
  ClickRadio(w->cm3mol);
  // The hint now goes the other way: 44.0098 / 100 = 0.440098 g/cm3.
  Type(w, "dataEntryV", "100");
  EXPECT_EQ(LabelText(w, "Density"), "corresponding density = 0.440098 g/cm" + kSup3);
}

// The state after each event, from a window that shows a corrected table
// and its file labels.
struct ResetCase {
  const char* what;
  std::function<void(IsochoreWindow*)> event;
  const char* volume;  // texts afterwards; null: as before
  // "=" means that a computed density must still be shown; anything else is the exact text of the
  // label, which is then back to its bare wording.
  const char* hint;
  const char* range;   // minimum afterwards
  const char* tstart;
  bool pstartEmpty;
  bool yes;            // quartz switch afterwards
  // Red, green and blue of the field's background, without alpha: white while the correction is
  // on, grey once it has been switched off.
  std::uint32_t tstartColour;
  // Stands for the list and both file labels, which are emptied or kept together.
  bool listEmpty;
};

// The further up the chain an input stands, the more it empties. A volume or unit takes the range
// and the starting state with it, a range field or Tstart only the results. " no" and an
// activation empty the starting state but keep the range, and opening the explanation changes
// nothing. The activation empties the list here because the table is a corrected one.
const ResetCase kResetCases[] = {
    {"volume typed", [](IsochoreWindow* w) { Type(w, "dataEntryV", "101"); }, "101", "=", "", "", true, true,
     0xFFFFFF, true},
    {"unit switched", [](IsochoreWindow* w) { ClickRadio(w->kgm3); }, "", "corresponding molar volume", "", "", true,
     true, 0xFFFFFF, true},
    {"range typed", [](IsochoreWindow* w) { Type(w, "minimum", "1"); }, "100", "=", "1", "500", false, true,
     0xFFFFFF, true},
    {"Tstart typed", [](IsochoreWindow* w) { Type(w, "Tstart", "600"); }, "100", "=", "500", "600", false, true,
     0xFFFFFF, true},
    {"no chosen", [](IsochoreWindow* w) { ClickRadio(w->RadioButtonNo); }, "100", "=", "500", "", true, false,
     0xAAAAAA, true},
    {"explanation", [](IsochoreWindow* w) { Click(w, "ExplanationV"); }, "100", "=", "500", "500", false, true,
     0xFFFFFF, false},
    {"clear", [](IsochoreWindow* w) { Click(w, "Clear"); }, "", "corresponding density", "", "", true, false,
     0xAAAAAA, true},
    {"activation", [](IsochoreWindow* w) { w->RaiseActivate(); }, "100", "=", "500", "", true, false, 0xAAAAAA,
     true},
};

TEST_F(IsochoreWindowTest, EveryInputChangeEmptiesWhatCameFromIt) {
  // The Export presses below write real files; they go to a temporary folder.
  WorkingDirectory dir;
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(c.what);
    Enter(false, "100", "500", "700", "100");
    Correct("500");
    Click(w, "calculate");
    Click(w, "Export");
    // Rows and file labels must be there before the event, otherwise finding them empty afterwards
    // would say nothing.
    ASSERT_EQ(RowCount(w, "ListBox1"), 3);
    ASSERT_EQ(LabelText(w, "filename1"), "data available in:");
    const auto table = Exports();
    c.event(w);
    EXPECT_EQ(FieldText(w, "dataEntryV"), QString::fromUtf8(c.volume));
    if (QString::fromUtf8(c.hint) == "=")
      EXPECT_TRUE(LabelText(w, "Density").startsWith("corresponding density = "));
    else
      EXPECT_EQ(LabelText(w, "Density"), QString::fromUtf8(c.hint));
    EXPECT_EQ(FieldText(w, "minimum"), QString::fromUtf8(c.range));
    EXPECT_EQ(FieldText(w, "Tstart"), QString::fromUtf8(c.tstart));
    EXPECT_EQ(LabelText(w, "Pstart").isEmpty(), c.pstartEmpty);
    EXPECT_EQ(w->RadioButtonYes->Value(), c.yes);
    EXPECT_EQ(w->RadioButtonNo->Value(), !c.yes);
    // rgb() sets the alpha byte to FF; the mask removes it so that the plain colour can be
    // compared.
    EXPECT_EQ(w->Tstart->palette().color(QPalette::Base).rgb() & 0xFFFFFF, c.tstartColour);
    EXPECT_EQ(RowCount(w, "ListBox1") == 0, c.listEmpty);
    EXPECT_EQ(LabelText(w, "filename1").isEmpty(), c.listEmpty);
    EXPECT_EQ(LabelText(w, "filename2").isEmpty(), c.listEmpty);
    EXPECT_EQ(Exports(), table) << "no reset touches the kept table";
    // Only the explanation case leaves this window open. The activation after it puts the switch
    // back on " no", so the next case starts from the same state whatever the event was.
    fw::ImplicitInstance<ExplainQtz>::CloseIfOpen();
    w->RaiseActivate();
  }
}

TEST_F(IsochoreWindowTest, TheMessageGoesWithTheRangeButStaysWithTstart) {
  Enter(false, "100", "50", "50", "10");
  // Equal limits are refused, which puts a message on screen for the two inputs below to keep or
  // remove.
  Click(w, "calculate");
  ASSERT_EQ(LabelText(w, "warning"), "put a valid number for upper limit");
  Type(w, "Tstart", "20");
  EXPECT_EQ(LabelText(w, "warning"), "put a valid number for upper limit");
  Type(w, "maximum", "60");
  EXPECT_EQ(LabelText(w, "warning"), "");
}

TEST_F(IsochoreWindowTest, ComingBackWhileTheTableIsMadeKeepsIt) {
  // Whatever activation the window system still owes the new window first.
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  Enter(false, "100", "500", "700", "10");
  Correct("500");
  // The user leaves and comes back while the table is made: that
  // activation runs after the calculation and must not empty it.
  bool sent = false;
  // The hook runs whenever the calculation yields, which can be many times; the flag lets only the
  // first call send the activation.
  Globals::SetYieldHook([&] {
    if (sent) return;
    sent = true;
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once and does not take ownership, so an event on the stack will do; a
    // posted one would have to live on the heap.
    QCoreApplication::sendEvent(w, &activate);
  });
  Click(w, "calculate");
  Globals::SetYieldHook({});
  ASSERT_TRUE(sent);
  // Gives the activation time to be dealt with after the calculation. Treated as an ordinary one,
  // it would empty the corrected table and set the switch to " no", as the last lines of this test
  // show.
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  EXPECT_EQ(RowCount(w, "ListBox1"), 21);
  EXPECT_TRUE(w->RadioButtonYes->Value());
  EXPECT_EQ(FieldText(w, "Tstart"), "500");
  // The next activation is an ordinary one.
  w->RaiseActivate();
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_TRUE(w->RadioButtonNo->Value());
}

// ---- the window itself ----------------------------------------------------------------------

TEST(IsochoreWindowBuild, ANewWindowHoldsItsLayout) {
  // Set up by hand instead of with the fixture, whose SetUp activates the window: the texts and
  // colours below are those before the first activation.
  ResetState();
  Publish({{kCO2, 1.0}});
  IsochoreWindow* w = fw::ImplicitInstance<IsochoreWindow>::Get();
  EXPECT_EQ(w->windowTitle(), "Isochore");
  EXPECT_TRUE(w->RadioButtonNo->Value());
  EXPECT_FALSE(w->RadioButtonYes->Value());
  EXPECT_TRUE(w->cm3mol->Value());
  for (const char* f : {"dataEntryV", "minimum", "maximum", "interval", "Tstart"}) EXPECT_EQ(FieldText(w, f), "");
  // The grey of the layout differs from the 0xAAAAAA that choosing " no" later gives the field, so
  // the two states can be told apart.
  EXPECT_EQ(w->Tstart->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(w->ListBox1->ColumnCount(), 2);
  // One pixel of difference is allowed because an odd width cannot be halved evenly.
  EXPECT_NEAR(w->ListBox1->columnWidth(0), w->ListBox1->columnWidth(1), 1);
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_EQ(LabelText(w, "Density"), "corresponding density");
  EXPECT_EQ(LabelText(w, "Label1"), "cm3/mol");
  for (const char* l : {"warning", "Pstart", "filename1", "filename2"}) EXPECT_EQ(LabelText(w, l), "");
  EXPECT_EQ(LabelText(w, "correction"),
            "density correction for fluids\rentrapped in inclusons in quartz\r(expansivity and compressibility)");
  EXPECT_EQ(LabelText(w, "StaticText18"), QString::fromUtf8("\u02DAC"));
  EXPECT_EQ(w->GroupBox2->Caption(), "Fluid Inclusions: Isochore Correction");
  EXPECT_EQ(w->Export->Caption(), "export file");
  // The first activation writes the units with a superscript three and the
  // headings, and leaves Tstart as laid out (" no" was on already).
  w->RaiseActivate();
  EXPECT_EQ(LabelText(w, "Label1"), "cm" + kSup3 + "/mol");
  EXPECT_EQ(w->cm3mol->Caption(), " cm" + kSup3 + "/mol");
  EXPECT_EQ(w->kgm3->Caption(), " g/cm" + kSup3);
  EXPECT_EQ(w->ListBox1->Heading(0), QString::fromUtf8("Temperature (\u02DAC)"));
  EXPECT_EQ(w->ListBox1->Heading(1), "Pressure (MPa)");
  EXPECT_EQ(w->Tstart->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xC0C0C0u);
  fw::testing::CloseAllWindows();
  ResetState();
}

TEST_F(IsochoreWindowTest, FrameKeysAndPairs) {
  ExpectFixedFrame(w, QSize(450, 655));
  ExpectReturnPresses(w, "calculate");
  ExpectExclusivePair(w->RadioButtonNo, w->RadioButtonYes);
  ExpectExclusivePair(w->cm3mol, w->kgm3);
  ClickRadio(w->RadioButtonYes);
  EXPECT_TRUE(w->cm3mol->Value()) << "the two pairs are independent";
  ClickRadio(w->RadioButtonNo);
  // Return calculates and does not clear.
  Enter(false, "100", "0", "100", "10");
  fw::testing::PressReturn(w);
  EXPECT_EQ(RowCount(w, "ListBox1"), 11);
  EXPECT_EQ(FieldText(w, "dataEntryV"), "100");
}

TEST_F(IsochoreWindowTest, TabVisitsTheRectangleTheGroupsAndTheRangeFromTheStepUp) {
  // The full chain also holds buttons and radio buttons. The six fields are picked out and
  // compared as an exact sequence, while for the others only their place before a certain field is
  // checked.
  const QStringList order = TabChain(w, "Export", 14);
  QStringList fields;
  for (const QString& name : order)
    if (name == "ListBox1" || name == "Tstart" || name == "dataEntryV" || name == "interval" ||
        name == "maximum" || name == "minimum")
      fields << name;
  EXPECT_EQ(fields, QStringList({"ListBox1", "Tstart", "dataEntryV", "interval", "maximum", "minimum"}));
  EXPECT_LT(order.indexOf("calculate"), order.indexOf("RadioButtonYes"));
  EXPECT_LT(order.indexOf("ExplanationV"), order.indexOf("Tstart"));
  EXPECT_LT(order.indexOf("cm3mol"), order.indexOf("dataEntryV"));
  EXPECT_LT(order.indexOf("Clear"), order.indexOf("interval"));
}

TEST_F(IsochoreWindowTest, GrabsToAPictureWithElevenGasesAndItsLongestMessages) {
  WorkingDirectory dir;
  // Nine gases at 0.1 and two at 0.05 add up to 1.
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
           {10, 0.05}});
  for (const QString& m : {isochores::kStartQuartzWarning, isochores::kStartPressureWarning,
                           isochores::kTooManyTemperatures, isochores::kTemperatureIntervalTooSmall,
                           QStringLiteral("file not written: 123.4567.txt (Filename refers to a directory)")}) {
    // The messages are measured directly, without bringing about each failure: wrapped at the
    // label's width, none may need more height than the label has.
    const QRect r = w->warning->fontMetrics().boundingRect(QRect(0, 0, w->warning->Width(), 1000),
                                                           Qt::TextWordWrap, m);
    EXPECT_LE(r.height(), w->warning->Height()) << m.toStdString();
  }
  ClickRadio(w->kgm3);
  // Entries of seven digits make the computed texts long: the hint with its molar volume, and the
  // file name, which is built from that volume.
  Type(w, "dataEntryV", "0.3456789");
  Type(w, "minimum", "-12.34567");
  Type(w, "maximum", "612.3456");
  Type(w, "interval", "12.34567");
  Correct("-12.34567");
  Click(w, "calculate");
  Click(w, "Export");
  ASSERT_EQ(LabelText(w, "filename1"), "data available in:");
  const QImage image = Grab(w);
  EXPECT_EQ(image.isNull(), false);
  // These two are measured as a single unwrapped line, so the width is what limits them, not the
  // height as for the warning.
  EXPECT_LE(w->filename2->fontMetrics().horizontalAdvance(LabelText(w, "filename2")), w->filename2->Width());
  EXPECT_LE(w->Density->fontMetrics().horizontalAdvance(LabelText(w, "Density")), w->Density->Width());
}

}  // namespace
