// The molar-volumes window driven offscreen as the user drives it: typing,
// clicking, reading labels and list rows. Expected numbers come from the
// van der Waals cubic solved independently of the program (and the partial
// molar volumes from their closed form), or from the worked figures.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "engine/Core.h"
#include "procedures/common/RootPicker.h"
#include "procedures/volumes/VolumeWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"
#include "tests/procedures/volumes/Support.h"
#include "tests/support/Testing.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace volumes_test;
using fw::testing::CellText;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;

const QString kInputWarning = "warning: put a valid number for temperature and pressure";
const QString kComplex = "complex number (with imaginary part). Choose a real solution";
const QString kMultiple = "warning: multiple solution for Vm(ideal) of pure";
const QString kRing = QString::fromUtf8("\u02DA");
const QString kMiddleDot = QString::fromUtf8("\u00B7");

// Every label whose text a handler writes.
const char* const kVolumeResultLabels[] = {"warning", "Slope",     "Result",       "ResultIdeal",
                                           "Ideals",  "ExcessVol", "DensityResult"};

class VolumeWindowTest : public tp_root_window::Fixture<VolumeWindow> {
 protected:
  void SetCelsius() { ClickRadio(w->Celsius); }

  // No label, caption or cell shows a number that is not finite.
  void ExpectNoNonFiniteText() const {
    const QRegularExpression bad("nan|inf", QRegularExpression::CaseInsensitiveOption);
    for (const char* name : kVolumeResultLabels) EXPECT_FALSE(Label(name).contains(bad)) << name << ": " << Label(name).toStdString();
    for (int n = 0; n <= 2; ++n) EXPECT_FALSE(Caption(n).contains(bad)) << Caption(n).toStdString();
    for (int r = 0; r < RowCount(w, "ListBox1"); ++r)
      for (int c = 0; c <= 2; ++c) EXPECT_FALSE(CellText(w, "ListBox1", r, c).contains(bad));
  }

  void ExpectNoRootsNoResults() const { ExpectNoRootsNoResultsBut(""); }
  // The same, but for the one label named (which may carry a message).
  void ExpectNoRootsNoResultsBut(const QString& except) const {
    for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty()) << n;
    EXPECT_FALSE(AnyRootOn());
    for (const char* name : kVolumeResultLabels) {
      if (except == name) continue;
      EXPECT_EQ(Label(name), "") << name;
    }
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  }
};

// ---- the window as built and activated --------------------------------------------

TEST_F(VolumeWindowTest, NewWindowShowsTheLayoutAndActivationWritesUnitsAndHeadings) {
  // Building runs no handler: a field reset would set the shared roots to 0.
  Globals::Vm_mix[0] = 123.0;
  Open();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0);
  EXPECT_EQ(w->windowTitle(), "Molar Volumes");
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_EQ(w->Celsius->Caption(), " " + kRing + "Celsius");
  EXPECT_EQ(Label("StaticText3"), "Kelvin");
  EXPECT_EQ(Label("StaticText1"), "* cubic equatons have three solutions, of which two may be complex numbers");
  EXPECT_EQ(w->GroupBox2->Caption(), "Molar Volume: select mathematical solution*");
  ExpectNoRootsNoResults();

  const QString cm3 = QString::fromUtf8(" cm\u00B3/mol");
  EXPECT_EQ(Label("StaticText7"), cm3);
  EXPECT_EQ(Label("StaticText10"), cm3);
  EXPECT_EQ(Label("Label2"), cm3);
  EXPECT_EQ(Label("StaticText12"), QString::fromUtf8(" g/cm\u00B3"));
  EXPECT_EQ(w->ListBox1->Heading(0), "gas");
  EXPECT_EQ(w->ListBox1->Heading(1), QString::fromUtf8("Vm (pure gas) cm\u00B3/mol"));
  EXPECT_EQ(w->ListBox1->Heading(2), QString::fromUtf8("partial Vm (dV/dn) cm\u00B3/mol"));

  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_FALSE(w->IsEventImplemented("Resizing"));
  EXPECT_EQ(OpenVolumeWindow(), w) << "one instance while open";
}

TEST_F(VolumeWindowTest, AWindowClosedByTheUserComesBackFromItsLayout) {
  Open();
  Calculate("10", "400");
  SetCelsius();
  Type("dataEntryT", "20");
  VolumeWindow* first = w;
  first->Close();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fw::ImplicitInstance<VolumeWindow>::IsOpen());
  Open();
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_EQ(Label("StaticText3"), "Kelvin");
  ExpectNoRootsNoResults();
}

TEST_F(VolumeWindowTest, FixedWindowWithACloseButtonOnly) {
  Open();
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(w->isFullScreen());
  EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
  EXPECT_GE(w->Width(), 460);
  EXPECT_LE(w->Width(), 465);
}

TEST_F(VolumeWindowTest, ControlsStandAtTheirLayoutPlaces) {
  Open();
  EXPECT_EQ(w->Choice2->Left(), 35);
  EXPECT_EQ(w->Choice2->Top(), 225);
  EXPECT_EQ(w->Slope->Left(), 255);
  EXPECT_EQ(w->Kelvin->Top(), 83);
  EXPECT_EQ(w->Celsius->Top(), 103);
  EXPECT_EQ(w->ListBox1->Top(), 465);
  EXPECT_EQ(w->ListBox1->Height(), 100);
  EXPECT_EQ(w->Height(), 585);

  w->activateWindow();
  w->dataEntryP->setFocus();
  QTest::keyClick(w->dataEntryP, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->dataEntryT);
  QTest::keyClick(w->dataEntryT, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->calculate);
}

TEST_F(VolumeWindowTest, TabVisitsTheFieldsCalculateTheRootsClearTheListAndTheUnitPair) {
  Open();
  const QStringList expected = {"dataEntryP", "dataEntryT", "calculate", "Choice0", "Choice1",
                                "Choice2",    "Clear",      "ListBox1",  "Celsius", "Kelvin"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
}

TEST_F(VolumeWindowTest, ARootButtonTurnsOffTheOtherRootButtonsOnly) {
  Open();
  Calculate("0.1", "298.15");
  Choose(1);
  ASSERT_TRUE(w->Choice1->Value());
  Choose(2);
  EXPECT_TRUE(w->Choice2->Value());
  EXPECT_FALSE(w->Choice0->Value());
  EXPECT_FALSE(w->Choice1->Value());
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
}

// ---- worked cases ---------------------------------------------------------------------

struct Row {
  const char* gas;  // "" for the extra row of a second pure-gas root
  double pure;
  double partial;   // NaN: the cell is empty
};

struct WorkedCase {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  const char* P;
  const char* T;
  // Roots by button: real part and imaginary part.
  double re[3], im[3];
  int choice;            // the button chosen
  bool stable;
  double volume, density, ideal, excess;  // when stable
  const char* ideals;                     // "" or the warning text
  std::vector<Row> rows;
};

const double kNone = std::numeric_limits<double>::quiet_NaN();

std::vector<WorkedCase> WorkedCases() {
  return {
      // Water at 298.15 K and 0.1 MPa: middle root metastable, both others stable.
      {"water middle root", {{kH2O, 1.0}}, "0.1", "298.15",
       {188.3375418, 36.42051481, 24595.32121}, {0, 0, 0}, 0, false, 0, 0, 0, 0, "", {}},
      {"water smallest root", {{kH2O, 1.0}}, "0.1", "298.15",
       {188.3375418, 36.42051481, 24595.32121}, {0, 0, 0}, 1, true,
       36.42051481, 18.01528 / 36.42051481, 36.42051481, 0, "warning: multiple solution for Vm(ideal) of pure H2O",
       {{"H2O", 36.42051481, 36.42051481}, {"", 24595.32121, kNone}}},
      {"water largest root", {{kH2O, 1.0}}, "0.1", "298.15",
       {188.3375418, 36.42051481, 24595.32121}, {0, 0, 0}, 2, true,
       24595.32121, 18.01528 / 24595.32121, 24595.32121, 0, "warning: multiple solution for Vm(ideal) of pure H2O",
       {{"H2O", 36.42051481, 24595.32121}, {"", 24595.32121, kNone}}},
      // CO2 at 400 K and 10 MPa: one real root and a complex pair.
      {"CO2 one real root", {{kCO2, 1.0}}, "10", "400",
       {256.7883824, 59.31792154, 59.31792154}, {0, -50.81657831, 50.81657831}, 0, true,
       256.7883824, 44.0098 / 256.7883824, 256.7883824, 0, "", {{"CO2", 256.7883824, 256.7883824}}},
      {"CO2 complex root", {{kCO2, 1.0}}, "10", "400",
       {256.7883824, 59.31792154, 59.31792154}, {0, -50.81657831, 50.81657831}, 2, false, 0, 0, 0, 0, "", {}},
      // CO2 at 270 K and 3 MPa: three roots, the pure-gas rows of both.
      {"CO2 three roots, middle", {{kCO2, 1.0}}, "3", "270",
       {105.9364329, 81.67781699, 603.5335757}, {0, 0, 0}, 0, false, 0, 0, 0, 0, "", {}},
      {"CO2 three roots, smallest", {{kCO2, 1.0}}, "3", "270",
       {105.9364329, 81.67781699, 603.5335757}, {0, 0, 0}, 1, true,
       81.67781699, 44.0098 / 81.67781699, 81.67781699, 0, "warning: multiple solution for Vm(ideal) of pure CO2",
       {{"CO2", 81.67781699, 81.67781699}, {"", 603.5335757, kNone}}},
      // CO2-CH4 0.5/0.5 at 300 K and 10 MPa: partial molar volumes from the
      // closed form, pure-gas roots 80.00219 and 203.1320.
      {"CO2-CH4", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300",
       {155.4891527, 68.46597499, 68.46597499}, {0, -58.71829391, 58.71829391}, 0, true,
       155.4891527, 0.1931085191, 0.5 * (80.00219199 + 203.1319625),
       155.4891527 - 0.5 * (80.00219199 + 203.1319625), "",
       {{"CO2", 80.00219199, 85.88380370}, {"CH4", 203.1319625, 225.0945016}}},
      // CO2-CH4 0.5/0.5 at 270 K and 3 MPa: one real root of the mixture, while
      // CO2 alone has three: the first button lists CO2's largest root on its
      // own row, the smallest on the extra row, and sums the largest.
      {"CO2-CH4, CO2 with three roots, first button", {{kCO2, 0.5}, {kCH4, 0.5}}, "3", "270",
       {650.4538659, 70.41777837, 70.41777837}, {0, -39.03638868, 39.03638868}, 0, true,
       650.4538659, 0.04616204403, 645.0069764, 5.446889536, "warning: multiple solution for Vm(ideal) of pure CO2",
       {{"CO2", 603.5335757, 609.7865111}, {"", 81.67781699, kNone}, {"CH4", 686.4803771, 691.1212207}}},
      // H2O-CH4 0.8/0.2 at 298.15 K and 0.1 MPa: three roots of the mixture;
      // water has three, methane one. The second button sums water's
      // smallest root, the third its largest (the extra row); both list the
      // smallest on water's own row.
      {"H2O-CH4, middle root", {{kH2O, 0.8}, {kCH4, 0.2}}, "0.1", "298.15",
       {151.4508805, 42.28332756, 24628.87456}, {0, 0, 0}, 0, false, 0, 0, 0, 0, "", {}},
      {"H2O-CH4, smallest root", {{kH2O, 0.8}, {kCH4, 0.2}}, "0.1", "298.15",
       {151.4508805, 42.28332756, 24628.87456}, {0, 0, 0}, 1, true,
       42.28332756, 0.4167310621, 4977.069799, -4934.786471, "warning: multiple solution for Vm(ideal) of pure H2O",
       {{"H2O", 36.42051481, 35.25975485}, {"", 24595.32121, kNone}, {"CH4", 24739.66694, 70.37761837}}},
      {"H2O-CH4, largest root", {{kH2O, 0.8}, {kCH4, 0.2}}, "0.1", "298.15",
       {151.4508805, 42.28332756, 24628.87456}, {0, 0, 0}, 2, true,
       24628.87456, 0.0007154519365, 24624.19035, 4.684211746,
       "warning: multiple solution for Vm(ideal) of pure H2O",
       {{"H2O", 36.42051481, 24596.50399}, {"", 24595.32121, kNone}, {"CH4", 24739.66694, 24758.35688}}},
  };
}

TEST_F(VolumeWindowTest, WorkedCases) {
  for (const WorkedCase& c : WorkedCases()) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    Open();
    Calculate(c.P, c.T);
    EXPECT_EQ(Label("warning"), "");
    for (int n = 0; n <= 2; ++n) {
      const QString caption = Caption(n);
      ASSERT_TRUE(caption.startsWith(' ')) << caption.toStdString();
      // The real part, the caption's first word.
      EXPECT_TRUE(Shows(caption.trimmed().section(' ', 0, 0), c.re[n])) << caption.toStdString();
      if (c.im[n] == 0) {
        EXPECT_FALSE(caption.contains(" and ")) << caption.toStdString();
        EXPECT_NEAR(Globals::Vm_mix[n], c.re[n], 1e-9 * c.re[n]);
      } else {
        const QRegularExpression complex("^ (\\S+) and (\\S+)" + QRegularExpression::escape(kMiddleDot) + "i$");
        const auto m = complex.match(caption);
        ASSERT_TRUE(m.hasMatch()) << caption.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), c.im[n], 2e-6 * std::fabs(c.im[n])) << caption.toStdString();
        EXPECT_EQ(Globals::Vm_mix[n], 0.0);
      }
    }
    EXPECT_FALSE(AnyRootOn());

    Choose(c.choice);
    const QString slope = Label("Slope");
    if (c.stable) {
      EXPECT_TRUE(slope.startsWith("Negative slope dP/dV = -")) << slope.toStdString();
      EXPECT_TRUE(slope.endsWith(" (stable field)")) << slope.toStdString();
      EXPECT_TRUE(Shows(Label("Result"), c.volume)) << "Result";
      EXPECT_TRUE(Shows(Label("DensityResult"), c.density)) << "DensityResult";
      EXPECT_TRUE(Shows(Label("ResultIdeal"), c.ideal)) << "ResultIdeal";
      EXPECT_TRUE(Shows(Label("ExcessVol"), c.excess)) << "ExcessVol";
      EXPECT_EQ(Label("Ideals"), c.ideals);
      ASSERT_EQ(RowCount(w, "ListBox1"), static_cast<int>(c.rows.size()));
      for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) {
        EXPECT_EQ(CellText(w, "ListBox1", r, 0), c.rows[r].gas) << r;
        EXPECT_TRUE(Shows(CellText(w, "ListBox1", r, 1), c.rows[r].pure)) << "pure row " + std::to_string(r);
        if (std::isnan(c.rows[r].partial))
          EXPECT_EQ(CellText(w, "ListBox1", r, 2), "") << r;
        else
          EXPECT_TRUE(Shows(CellText(w, "ListBox1", r, 2), c.rows[r].partial)) << "partial row " + std::to_string(r);
      }
    } else {
      if (c.im[c.choice] != 0)
        EXPECT_EQ(slope, kComplex);
      else {
        EXPECT_TRUE(slope.startsWith("Positive slope dP/dV = ")) << slope.toStdString();
        EXPECT_TRUE(slope.endsWith(" (meta-stable). Choose another solution")) << slope.toStdString();
        EXPECT_GT(NumberIn(slope.mid(QString("Positive slope dP/dV = ").size()).section(' ', 0, 0)), 0);
      }
      for (const char* name : {"Result", "DensityResult", "ResultIdeal", "ExcessVol"}) EXPECT_EQ(Label(name), "---") << name;
      EXPECT_EQ(Label("Ideals"), "");
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    }
    ExpectNoNonFiniteText();
    fw::testing::CloseAllWindows();
  }
}

TEST_F(VolumeWindowTest, PartialMolarVolumesAddUpToTheMolarVolume) {
  // Euler: the fraction-weighted sum of the partial molar volumes is V.
  Publish({{kCO2, 0.2}, {kN2, 0.3}, {kCH4, 0.5}});
  Open();
  Calculate("20", "350");
  Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope"));
  const double V = Number("Result");
  ASSERT_EQ(RowCount(w, "ListBox1"), 3);
  const double x[] = {0.2, 0.3, 0.5};
  double sum = 0;
  for (int r = 0; r < 3; ++r) sum += x[r] * NumberIn(CellText(w, "ListBox1", r, 2));
  EXPECT_NEAR(sum, V, 1e-5 * V);
  EXPECT_EQ(CellText(w, "ListBox1", 0, 0), "CO2");
  EXPECT_EQ(CellText(w, "ListBox1", 1, 0), "N2");
  EXPECT_EQ(CellText(w, "ListBox1", 2, 0), "CH4");
  EXPECT_EQ(Label("Ideals"), "");
}

TEST_F(VolumeWindowTest, TwoThreeRootGasesAreNamedInComponentOrderWithTheirExtraRows) {
  Publish({{kH2O, 0.5}, {kCO2, 0.5}});
  Open();
  Calculate("1", "250");
  // Whatever the mixture's roots, the pure-gas rows follow the choice; take
  // the largest root, which is stable.
  Choose(2);
  if (!Label("Slope").startsWith("Negative")) Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
  EXPECT_EQ(Label("Ideals"), kMultiple + " H2O CO2");
  ASSERT_EQ(RowCount(w, "ListBox1"), 4);
  EXPECT_EQ(CellText(w, "ListBox1", 0, 0), "H2O");
  EXPECT_EQ(CellText(w, "ListBox1", 1, 0), "");
  EXPECT_EQ(CellText(w, "ListBox1", 2, 0), "CO2");
  EXPECT_EQ(CellText(w, "ListBox1", 3, 0), "");
}

TEST_F(VolumeWindowTest, CalculateAgainAfterAChoiceOffersNewRootsAndKeepsTheIdealMixture) {
  Publish({{kH2O, 1.0}});
  Open();
  Calculate("0.1", "298.15");
  Choose(1);
  ASSERT_FALSE(Label("ResultIdeal").isEmpty());
  const QString ideal = Label("ResultIdeal");
  const QString ideals = Label("Ideals");
  fw::testing::Click(w->calculate);
  EXPECT_FALSE(AnyRootOn());
  EXPECT_FALSE(Caption(1).isEmpty());
  for (const char* name : {"Slope", "Result", "ExcessVol", "DensityResult"}) EXPECT_EQ(Label(name), "") << name;
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  EXPECT_EQ(Label("ResultIdeal"), ideal);
  EXPECT_EQ(Label("Ideals"), ideals);
}

// ---- temperature unit and the Celsius-zero rule ------------------------------------------

TEST_F(VolumeWindowTest, CelsiusZeroCases) {
  struct Case {
    const char* entry;
    bool celsius;
    const char* fieldAfter;  // the field after "calculate"
    bool computed;           // roots offered (else the input warning)
    double kelvin;           // when computed
  };
  const Case cases[] = {
      {"", true, "0.000", true, 273.15},       {"0", true, "0.000", true, 273.15},
      {"-0", true, "0.000", true, 273.15},     {"1e-14", true, "0.000", true, 273.15},
      {"0.000", true, "0.000", true, 273.15},  {"273,15", false, "273,15", true, 273.15},
      // Not wholly one number: refused, never read as 0 degrees or as its front.
      {"abc", true, "abc", false, 0},          {"1 000", false, "1 000", false, 0},
      {"300 K", false, "300 K", false, 0},     {"26.85.5", true, "26.85.5", false, 0},
      {"nan", true, "nan", false, 0},          {"0x10", false, "0x10", false, 0},
      {"0.5", true, "0.5", true, 273.65},      {"1e-13", true, "1e-13", true, 273.15 + 1e-13},
      {"26.85", true, "26.85", true, 300.0},   {"-273.15", true, "-273.15", false, 0},
      {"0", false, "0", false, 0},             {"", false, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + (c.celsius ? " Celsius" : " Kelvin"));
    Open();
    if (c.celsius) SetCelsius();
    ASSERT_EQ(w->Celsius->Value(), c.celsius);
    Calculate("10", c.entry);
    EXPECT_EQ(FieldText(w, "dataEntryT"), c.fieldAfter);
    if (c.computed) {
      EXPECT_EQ(Label("warning"), "");
      // The offered root is the one at the expected temperature.
      const double a = Globals::aMixture(Globals::number, Globals::composition);
      const double b = Globals::bMixture(Globals::number, Globals::composition);
      const Globals::RootTable expected = Globals::Molar_Volume(a, b, c.kelvin, 10);
      EXPECT_EQ(Caption(0), proc::RootCaption(expected[0][0], expected[1][0]));
      EXPECT_EQ(Globals::Vm_mix[0], expected[0][0]);
    } else {
      EXPECT_EQ(Label("warning"), kInputWarning);
      for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
      EXPECT_EQ(Globals::Vm_mix[0], 0.0);
    }
    fw::testing::CloseAllWindows();
  }
}

TEST_F(VolumeWindowTest, CelsiusZeroRewriteEmptiesTheIdealMixtureOfAnEarlierChoice) {
  Open();
  SetCelsius();
  Calculate("3", "0");
  ASSERT_EQ(FieldText(w, "dataEntryT"), "0.000");
  Choose(0);
  ASSERT_FALSE(Label("ResultIdeal").isEmpty());
  fw::testing::Click(w->calculate);  // the field already reads "0.000": rewritten, reset runs
  EXPECT_EQ(Label("ResultIdeal"), "");
  EXPECT_EQ(Label("Ideals"), "");
  EXPECT_FALSE(Caption(0).isEmpty());
}

// ---- resets ------------------------------------------------------------------------------

TEST_F(VolumeWindowTest, InvalidInputShowsTheWarningAndOffersNothing) {
  Open();
  Calculate("10", "400");
  ASSERT_FALSE(Caption(0).isEmpty());
  Calculate("0", "400");
  EXPECT_EQ(Label("warning"), kInputWarning);
  for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
  EXPECT_EQ(Globals::Vm_mix[0], 0.0);
  Calculate("abc", "400");
  EXPECT_EQ(Label("warning"), kInputWarning);
  Calculate("10", "400");
  EXPECT_EQ(Label("warning"), "");

  // Kelvin with an empty field: the warning, which "clear" empties again.
  Calculate("10", "");
  EXPECT_EQ(Label("warning"), kInputWarning);
  fw::testing::Click(w->Clear);
  EXPECT_EQ(Label("warning"), "");
}

// A numeral beyond the double range is refused like any invalid entry; read
// as 0, an empty Celsius field would have made it 273.15 K and "0.000".
TEST_F(VolumeWindowTest, ANumeralBeyondTheDoublesIsRefused) {
  Open();
  Calculate("1e400", "300");
  EXPECT_EQ(Label("warning"), kInputWarning);
  ExpectNoRootsNoResultsBut("warning");
  SetCelsius();
  Calculate("10", "1e400");
  EXPECT_EQ(Label("warning"), kInputWarning);
  EXPECT_EQ(FieldText(w, "dataEntryT"), "1e400") << "not rewritten as 0.000";
  ExpectNoRootsNoResultsBut("warning");
  // A decimal comma is a decimal point: 10.5 MPa at 26.85 ˚C.
  Calculate("10,5", "26,85");
  EXPECT_EQ(Label("warning"), "");
  const double kaCO2 = 27.0 * 8.314472 * 8.314472 * 304.128 * 304.128 / (64.0 * 7.3773);
  const double kbCO2 = 8.314472 * 304.128 / (8.0 * 7.3773);
  const Globals::RootTable table = Globals::Molar_Volume(kaCO2, kbCO2, 300.0, 10.5);
  EXPECT_EQ(Caption(0), proc::RootCaption(table[0][0], table[1][0]));
}

// At 10 MPa and 1e-10 K two roots are complex, with a real part of rounding
// size: a caption as wide as " 3.910294e-11 and -171.5426·i", which, cut
// at the button's edge, would lose "·i" and read as a real root.
TEST_F(VolumeWindowTest, AComplexRootCaptionIsShownWhole) {
  Open();
  Calculate("10", "1e-10");
  bool complexSeen = false;
  for (fw::RadioButton* choice : {w->Choice0, w->Choice1, w->Choice2}) {
    const QString caption = choice->Caption();
    SCOPED_TRACE(caption.toStdString());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(choice->text(), caption) << "drawn whole";
    EXPECT_TRUE(choice->CaptionFits());
    if (caption.endsWith(kMiddleDot + "i")) {
      complexSeen = true;
      EXPECT_EQ(choice->toolTip().isEmpty(), choice->font().pixelSize() == 14);
    }
  }
  EXPECT_TRUE(complexSeen);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty()) w->grab().save(QString::fromLocal8Bit(where) + "/VolumeWindowComplexRoots.png");
}

TEST_F(VolumeWindowTest, VeryLargeVapourVolumeIsJudgedStable) {
  // At 1e-9 MPa the vapour root is about 2.5e12 cm3/mol, where vm +- 0.0001
  // is useless as a difference.
  Open();
  Calculate("1e-9", "300");
  ASSERT_FALSE(Caption(0).isEmpty());
  const double vm = Globals::Vm_mix[0];
  ASSERT_GT(vm, 1e12);
  Choose(0);
  EXPECT_TRUE(Label("Slope").startsWith("Negative slope dP/dV = -")) << Label("Slope").toStdString();
  EXPECT_NEAR(Number("Result"), vm, 1e-6 * vm);
}

// ---- the picture of the window -------------------------------------------------------------

TEST_F(VolumeWindowTest, TheLongestTextsFitTheirLabels) {
  auto fits = [this](const char* name) {
    const fw::Label* label = w->Find<fw::Label>(name);
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000), Qt::TextWordWrap,
                                                           label->Text());
    EXPECT_LE(needed.height(), label->Height()) << name << ": " << label->Text().toStdString();
  };
  Publish({{kH2O, 1.0}});
  Open();
  Calculate("0.1", "298.15");
  Choose(0);  // the meta-stable verdict
  ASSERT_TRUE(Label("Slope").startsWith("Positive slope"));
  fits("Slope");
  Choose(2);
  fits("Slope");
  fits("Ideals");
  Calculate("10", "400");
  Choose(1);
  ASSERT_EQ(Label("Slope"), kComplex);
  fits("Slope");
  Calculate("0", "400");
  ASSERT_EQ(Label("warning"), kInputWarning);
  fits("warning");
}

// Water with a trace of nitrogen: the excess molar volume is small and
// negative, wider than its label at the recorded size; drawn cut at the
// label's left edge it would lose its sign and read as positive.
TEST_F(VolumeWindowTest, ASmallNegativeExcessVolumeIsShownWithItsSign) {
  Publish({{kH2O, 0.999999}, {kN2, 0.000001}});
  Open();
  Calculate("5", "250");
  Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
  const fw::Label* excess = w->Find<fw::Label>("ExcessVol");
  const QString text = excess->Text();
  ASSERT_TRUE(text.startsWith('-')) << text.toStdString();
  // The molar volume less that of the ideal mixture, from the two shown.
  EXPECT_NEAR(NumberIn(text), NumberIn(Label("Result")) - NumberIn(Label("ResultIdeal")), 2e-5);
  EXPECT_EQ(excess->text(), text) << "drawn whole";
  EXPECT_LE(excess->fontMetrics().horizontalAdvance(excess->text()), excess->contentsRect().width());
}

// At a low pressure every vapour root is RT/P + b - a/RT + O(P), so the
// excess molar volume of the gas mixture tends to
// (b - sum x_i b_i) - (a - sum x_i a_i)/RT: finite, whatever small P is,
// while the volumes themselves are of the size of RT/P.
TEST_F(VolumeWindowTest, TheExcessVolumeAtLowPressureTendsToItsClosedForm) {
  std::vector<std::pair<int, double>> eleven;
  for (int slot = 0; slot < 11; ++slot) eleven.push_back({slot, slot == 0 ? 0.1 : 0.09});
  Publish(eleven);
  const auto gases = vdw_closed_form::PublishedGases();
  double xa = 0, xb = 0;
  for (const auto& g : gases) {
    xa += g.x * g.a;
    xb += g.x * g.b;
  }
  const double T = 300;
  const double limit = (vdw_closed_form::MixB(gases) - xb) - (vdw_closed_form::MixA(gases) - xa) / (vdw_closed_form::R * T);
  ASSERT_GT(limit, 13) << "the gases attract each other less than the pure gases do";
  Open();
  for (const char* pressure : {"1e-6", "1e-10", "1e-20", "1e-50", "1e-100"}) {
    SCOPED_TRACE(pressure);
    Calculate(pressure, "300");
    Choose(0);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    EXPECT_NEAR(NumberIn(Label("ExcessVol")), limit, 1e-5 * limit);
  }
}

TEST_F(VolumeWindowTest, GrabsToAPicture) {
  Publish({{kH2O, 0.5}, {kCO2, 0.5}});
  Open();
  Calculate("1", "250");
  Choose(2);
  const QImage image = w->grab().toImage();
  EXPECT_EQ(image.height() >= 585, true);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty()) image.save(QString::fromLocal8Bit(where) + "/VolumeWindow.png");
}

}  // namespace
