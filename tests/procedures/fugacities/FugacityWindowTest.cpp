// The fugacities window driven offscreen as the user drives it: typing,
// clicking, reading labels and list rows. Expected numbers come from the
// van der Waals model written out in the test (roots of the isotherm by
// bracketing, the closed form of ln phi) and from the worked figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/Core.h"
#include "procedures/common/RootPicker.h"
#include "procedures/fugacities/FugacityResults.h"
#include "procedures/fugacities/FugacityWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"
#include "tests/procedures/fugacities/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace fugacities_test;
using fw::testing::CellText;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;

// Drives the fugacities window through its controls and compares what it shows with a van der
// Waals model computed apart from the engine. The usual path is to publish a fluid to the shared
// state, open the window, type and calculate, which puts molar volumes into Globals::Vm_mix and
// onto the root buttons, and then choose a button, which fills the slope, volume, density and
// list. That order matters, because a root button acts only on a root the window has offered. Some
// tests write Vm_mix by hand to tell a handler that resets it from one that leaves it alone. Tests
// that loop over fluids, entries or triggers close their windows after each round, so the next
// starts afresh. Two tests call ComputeFugacities without a window and reset the fluid state
// themselves.
const QString kInputWarning = "warning: put a number for temperature and pressure";
const QString kComplex = "complex number (with imaginary part). Choose a real solution";
const QString kOutOfRange = "warning: fugacity coefficient out of computable range";
// U+02DA is the ring above, not the degree sign U+00B0 that looks much like it. The caption is
// compared by code point, so the two cannot be swapped.
const QString kRing = QString::fromUtf8("\u02DA");
// A caption ending in this dot and "i" marks a button whose root is complex.
const QString kMiddleDot = QString::fromUtf8("\u00B7");

// Opening, typing, clicking and reading as the user does; the checks of no
// roots, no results and no number that is not finite.
using FugacityWindowTest = tp_root_window::Fixture<FugacityWindow>;

// ---- the window as built and activated --------------------------------------------

TEST_F(FugacityWindowTest, NewWindowShowsTheLayoutAndActivationWritesUnitsAndHeadings) {
  // Building runs no handler: a field reset would set the shared roots to 0.
  Globals::Vm_mix[0] = 123.0;
  // Get alone builds the window without activating it, so the checks up to Open see the texts of
  // the layout: plain "cm3/mol", and a list without headings.
  w = fw::ImplicitInstance<FugacityWindow>::Get();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0);
  EXPECT_EQ(w->windowTitle(), "Fugacities");
  EXPECT_EQ(Label("Label4"), "cm3/mol") << "until the first activation";
  EXPECT_EQ(Label("Label01"), "g/cm3");
  EXPECT_EQ(w->ListBox1->Heading(0), "");
  EXPECT_EQ(w->ListBox1->ColumnCount(), 3);

  Open();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0) << "activation leaves the shared roots";
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_EQ(w->Celsius->Caption(), " " + kRing + "Celsius");
  EXPECT_EQ(Label("Label1"), "Kelvin");
  EXPECT_EQ(Label("Label2"), "MPa");
  EXPECT_EQ(Label("Pressure"), "Pressure");
  EXPECT_EQ(Label("Temperature"), "Temperature");
  EXPECT_EQ(Label("MolarVolume"), "Molar Volume");
  EXPECT_EQ(Label("Density"), "Density");
  EXPECT_EQ(Label("Fugacities"), "Fugacities:");
  EXPECT_EQ(Label("Label3"), "* cubic equatons have three solutions, of which two may be complex numbers");
  EXPECT_EQ(w->GroupBox3->Caption(), "Molar Volume: select mathematical solution*");
  EXPECT_EQ(w->GroupBox4->Caption(), "Temp. Unit");
  EXPECT_EQ(w->calculate->Caption(), "calculate");
  EXPECT_EQ(w->Clear->Caption(), "clear");
  ExpectNoRootsNoResults();

  // Activation replaces the layout's plain 3 with a superscript and puts a space in front. Both
  // are part of the expected text.
  EXPECT_EQ(Label("Label4"), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(Label("Label01"), QString::fromUtf8(" g/cm\u00B3"));
  EXPECT_EQ(w->ListBox1->Heading(0), "gas");
  EXPECT_EQ(w->ListBox1->Heading(1), "fugacity (in MPa)");
  EXPECT_EQ(w->ListBox1->Heading(2), "coefficient");

  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_TRUE(w->IsEventImplemented("Layout"));
  EXPECT_TRUE(w->IsEventImplemented("CreateControls"));
  EXPECT_FALSE(w->IsEventImplemented("Close"));
  EXPECT_FALSE(w->IsEventImplemented("Resizing"));
  EXPECT_EQ(fw::ImplicitInstance<FugacityWindow>::Get(), w) << "one instance while open";
}

// Leaves entries, offered roots and the Celsius unit behind before closing, so that anything kept
// from the old window would show in the new one. After the close, w must not be used until Open
// has set it again.
TEST_F(FugacityWindowTest, AWindowClosedByTheUserComesBackFromItsLayout) {
  Open();
  Calculate("10", "400");
  ClickRadio(w->Celsius);
  Type("dataEntryT", "20");
  w->Close();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fw::ImplicitInstance<FugacityWindow>::IsOpen());
  Open();
  EXPECT_EQ(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_EQ(Label("Label1"), "Kelvin");
  ExpectNoRootsNoResults();
}

TEST_F(FugacityWindowTest, FixedFrameControlsInPlaceAndTabOrder) {
  Open();
  ExpectFixedFrame(w, QSize(460, 550));
  ExpectReturnPresses(w, "calculate");
  struct Place {
    const char* name;
    int left, top, width, height;
  };
  // Left, top, width and height of a selection of the controls. The count of 27 further down
  // covers the whole window, so adding or removing a control fails there even if it is not in this
  // table.
  const Place places[] = {
      {"ListBox1", 30, 390, 400, 140}, {"Fugacities", 30, 355, 140, 25}, {"dataEntryP", 125, 20, 100, 25},
      {"dataEntryT", 125, 60, 100, 25}, {"calculate", 20, 100, 105, 30}, {"Choice0", 35, 175, 200, 20},
      {"Choice2", 35, 225, 200, 20},    {"Slope", 265, 175, 160, 70},    {"Clear", 385, 20, 50, 20},
      {"Kelvin", 356, 83, 80, 17},      {"Celsius", 356, 103, 80, 17},   {"warning", 140, 100, 190, 40},
      {"Result", 185, 295, 100, 25},    {"DensityResult", 185, 325, 100, 25}, {"Rectangle1", 20, 285, 420, 2},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const fw::Control* c = w->FindControl(p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), p.left);
    EXPECT_EQ(c->Top(), p.top);
    EXPECT_EQ(c->Width(), p.width);
    EXPECT_EQ(c->Height(), p.height);
  }
  EXPECT_EQ(w->Controls().size(), 27u);
  const QStringList expected = {"ListBox1", "dataEntryP", "dataEntryT", "calculate", "Choice0",
                                "Choice1",  "Choice2",    "Clear",      "Celsius",   "Kelvin"};
  // The chain is followed from the list for as many steps as there are names. Celsius comes before
  // Kelvin in it, although Kelvin stands higher in the window (top 83 against 103).
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
  ExpectExclusivePair(w->Kelvin, w->Celsius);
}

TEST_F(FugacityWindowTest, ARootButtonTurnsOffTheOtherRootButtonsOnly) {
  Open();
  ClickRadio(w->Celsius);
  // -3.15 Celsius is 270 K, where CO2 at 3 MPa has three real roots. Buttons 1 and 2 therefore
  // both stand for real solutions, and switching between them tests the button group alone.
  Calculate("3", "-3.15");
  Choose(1);
  ASSERT_TRUE(w->Choice1->Value());
  Choose(2);
  EXPECT_TRUE(w->Choice2->Value());
  EXPECT_FALSE(w->Choice0->Value());
  EXPECT_FALSE(w->Choice1->Value());
  // The unit buttons are radio buttons in the same window but form their own pair. Choosing a root
  // must not disturb them, or the temperature typed would be read in the other unit.
  EXPECT_TRUE(w->Celsius->Value());
  EXPECT_FALSE(w->Kelvin->Value());
}

// ---- worked cases ---------------------------------------------------------------------

// Figures given to five significant digits for a case; NaN where none is
// given (the closed form is checked for every case anyway).
struct Given {
  // NaN serves as "not given" because no figure can equal it by accident, whereas 0 could be taken
  // for a real expectation. ExpectFive skips such entries.
  double slope = std::nan("");
  double density = std::nan("");
  std::vector<double> fugacity = {};
  std::vector<double> coefficient = {};
};

// One row of the table below. The field choice is the number of the root button, not the rank of
// the root by size: with three real roots button 0 holds the middle one, 1 the smallest and 2 the
// largest. The flag stable is false both for a real root with positive slope and for a complex
// one, as neither gives results.
struct WorkedCase {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  const char* P;
  const char* T;
  int choice;
  int realRoots;  // of the mixture's cubic
  bool stable;
  Given given;
};

// The order of the gases in fluid is free, since Mixture sorts them by slot, but the fugacity and
// coefficient lists follow the sorted components. The figures of a row agree with each other: for
// the smallest CO2 root 1.0763 * 3 MPa = 3.2289 MPa, and for the largest 0.83971 * 3 = 2.5191.
std::vector<WorkedCase> WorkedCases() {
  return {
      {"CO2 270 K 3 MPa, middle root", {{kCO2, 1.0}}, "3", "270", 0, 3, false, {.slope = 0.051145}},
      {"CO2 270 K 3 MPa, smallest root", {{kCO2, 1.0}}, "3", "270", 1, 3, true,
       {.slope = -0.14660, .density = 0.53882, .fugacity = {3.2289}, .coefficient = {1.0763}}},
      {"CO2 270 K 3 MPa, largest root", {{kCO2, 1.0}}, "3", "270", 2, 3, true,
       {.slope = -0.0038144, .density = 0.072920, .fugacity = {2.5191}, .coefficient = {0.83971}}},
      {"H2O-CO2 500 K 5 MPa, the real root", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 0, 1, true,
       {.slope = -0.0059680, .density = 0.041172, .fugacity = {2.1970, 2.3734}}},
      {"H2O-CO2 500 K 5 MPa, a complex root", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 1, 1, false, {}},
      {"CO2 300 K 5 MPa", {{kCO2, 1.0}}, "5", "300", 0, 1, true, {.coefficient = {0.792425}}},
      {"CO2-CH4 300 K 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, 1, true, {}},
      {"CO2-CH4 300 K 10 MPa, a complex root", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 2, 1, false, {}},
      {"N2-CO2-CH4 350 K 20 MPa", {{kCO2, 0.2}, {kN2, 0.3}, {kCH4, 0.5}}, "20", "350", 0, 1, true, {}},
      {"H2O-CH4 298.15 K 0.1 MPa, liquid", {{kH2O, 0.8}, {kCH4, 0.2}}, "0.1", "298.15", 1, 3, true, {}},
      // A liquid at 10 K, 0.15 cm3/mol above b: ln phi of 105 and 144 (below
      // the cut-off), fugacities of 8e47 and 9e64 MPa, the van der Waals
      // values and no overflow.
      {"CO2-CH4 10 K 400 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "400", "10", 0, 1, true, {}},
      // A vapour of about 2.5e12 cm3/mol, where vm +- 0.0001 tells nothing
      // about the slope.
      {"CO2 300 K 1e-9 MPa", {{kCO2, 1.0}}, "1e-9", "300", 0, 1, true, {}},
  };
}

// Five significant digits.
void ExpectFive(const QString& text, double given, const char* what) {
  // A comparison with NaN is false, so without this return a figure that is not given would fail
  // the test.
  if (std::isnan(given)) return;
  // Rounding to five significant digits is off by at most half a unit of the fifth, which is 5e-5
  // of the value when the digits start at 1.0000 and less otherwise. The factor 6e-5 leaves a
  // little room above that: for 1.0763 the tolerance is 6.5e-5 and the rounding at most 5e-5.
  EXPECT_NEAR(NumberIn(text), given, 6e-5 * std::fabs(given)) << what << ": " << text.toStdString();
}

TEST_F(FugacityWindowTest, WorkedCasesAgainstTheClosedForm) {
  for (const WorkedCase& c : WorkedCases()) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    const Mixture mix(c.fluid);
    // Read from the same strings that are typed into the fields, so the model and the window start
    // from the same numbers.
    const double T = std::atof(c.T), P = std::atof(c.P);
    const std::vector<double> roots = RealRoots(mix.a(), mix.b(), T, P);
    // RootOfButton knows only one or three roots and answers NaN for any other count. Stopping
    // here keeps a failed root search from passing as a row of complex roots.
    ASSERT_EQ(static_cast<int>(roots.size()), c.realRoots);

    Open();
    Calculate(c.P, c.T);
    EXPECT_EQ(Label("warning"), "");
    EXPECT_FALSE(AnyRootOn());
    for (int n = 0; n <= 2; ++n) {
      // With a single real root, buttons 1 and 2 get NaN and must show a complex number, while
      // their shared entries are 0. A reader of Vm_mix can thus tell that there is no real volume
      // there.
      const double root = RootOfButton(roots, n);
      if (std::isnan(root)) {
        EXPECT_TRUE(Caption(n).endsWith(kMiddleDot + "i")) << Caption(n).toStdString();
        EXPECT_EQ(Globals::Vm_mix[n], 0.0);
      } else {
        EXPECT_TRUE(Caption(n).startsWith(' ')) << Caption(n).toStdString();
        EXPECT_TRUE(Shows(Caption(n), root));
        // The caption is rounded for display, so the unrounded root is checked in the shared
        // array, to a relative 1e-9.
        EXPECT_NEAR(Globals::Vm_mix[n], root, 1e-9 * root);
      }
    }

    Choose(c.choice);
    const double V = RootOfButton(roots, c.choice);
    const QString slope = Label("Slope");
    if (std::isnan(V)) {
      EXPECT_EQ(slope, kComplex);
    } else {
      const double expected = Slope(mix.a(), mix.b(), T, V);
      const QString head = c.stable ? "Negative slope dP/dV = " : "Positive slope dP/dV = ";
      const QString tail = c.stable ? " (stable field)" : " (meta-stable). Choose another solution";
      ASSERT_TRUE(slope.startsWith(head) && slope.endsWith(tail)) << slope.toStdString();
      // Cuts out the number between the fixed head and tail. The assertion above has made sure
      // that both are there, so the lengths subtracted fit the text.
      const QString number = slope.mid(head.size(), slope.size() - head.size() - tail.size());
      EXPECT_NEAR(number.toDouble(), expected, 1e-5 * std::fabs(expected)) << slope.toStdString();
      ExpectFive(number, c.given.slope, "slope");
    }
    // Covers the meta-stable and the complex choice together: the slope label tells them apart,
    // but both leave dashes for volume and density and an empty list.
    if (!c.stable) {
      EXPECT_EQ(Label("Result"), "---");
      EXPECT_EQ(Label("DensityResult"), "---");
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    } else {
      EXPECT_TRUE(Shows(Label("Result"), V));
      // Molar mass over molar volume, g/mol over cm3/mol, gives g/cm3 without a factor. For CO2 at
      // 270 K and 3 MPa, 44.0098 / 0.53882 puts the smallest root near 81.68 cm3/mol.
      EXPECT_TRUE(Shows(Label("DensityResult"), mix.molarMass() / V));
      ExpectFive(Label("DensityResult"), c.given.density, "density");
      EXPECT_EQ(Label("warning"), "");
      ASSERT_EQ(RowCount(w, "ListBox1"), static_cast<int>(mix.size()));
      for (std::size_t k = 0; k < mix.size(); ++k) {
        SCOPED_TRACE(k);
        const int row = static_cast<int>(k);
        // Rows are matched to components by position, so this name check also proves that the list
        // keeps ascending gas slots. Without it, the numbers below could be compared with those of
        // another gas.
        EXPECT_EQ(CellText(w, "ListBox1", row, 0), QString::fromStdString(Globals::GasName(mix.gasSlots[k])));
        const double phi = mix.Phi(k, V, T, P);
        EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 2), phi));
        // The fugacity of a component is its coefficient times its partial pressure, x times P.
        // For a pure gas x is 1 and the partial pressure is P itself.
        EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 1), phi * mix.x[k] * P));
        if (k < c.given.coefficient.size()) ExpectFive(CellText(w, "ListBox1", row, 2), c.given.coefficient[k], "phi");
        if (k < c.given.fugacity.size()) ExpectFive(CellText(w, "ListBox1", row, 1), c.given.fugacity[k], "f");
      }
    }
    ExpectNoNonFiniteText();
    fw::testing::CloseAllWindows();
  }
}

// The two stable roots have clearly different coefficients, 1.0763 and 0.83971, so a list that was
// not refilled is noticed. The row count stays at 1, which shows that the second choice replaces
// rows and does not append them.
TEST_F(FugacityWindowTest, ASecondChoiceReplacesTheList) {
  Open();
  Calculate("3", "270");
  Choose(1);
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  const QString liquid = CellText(w, "ListBox1", 0, 2);
  Choose(2);
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  EXPECT_NE(CellText(w, "ListBox1", 0, 2), liquid);
  Choose(0);  // meta-stable: the list goes
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
}

TEST_F(FugacityWindowTest, CoexistingRootsOfAPureGasAtItsSaturationPressureHaveEqualFugacities) {
  // At the vapour pressure of the model (found here by bisection on the
  // closed form) the liquid and vapour roots have the same fugacity.
  const int gas = kCO2;
  const double T = 270;
  // Difference of ln phi between the smallest root (liquid) and the largest (vapour). Both are at
  // the same P, so equal ln phi means equal fugacity. Where the isotherm lacks three roots the
  // result is NaN, which makes the sign check on the starting bracket fail.
  auto gap = [&](double P) {
    const std::vector<double> r = RealRoots(PureA(gas), PureB(gas), T, P);
    if (r.size() != 3) return std::nan("");
    return PureLnPhi(gas, r[0], T, P) - PureLnPhi(gas, r[2], T, P);
  };
  double lo = 4.0, hi = 5.0;  // three roots throughout, the gap changes sign
  ASSERT_LT(gap(lo) * gap(hi), 0);
  // The end whose gap has the sign of the midpoint's moves there, so the sign change stays inside
  // the bracket. Sixty halvings of a 1 MPa interval go below the spacing of doubles near 4.5, so
  // the bracket is as narrow as it can get.
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((gap(lo) < 0) == (gap(mid) < 0) ? lo : hi) = mid;
  }
  // Typed with 15 significant digits, so that rounding the pressure adds next to nothing to the
  // 1e-6 allowed between the two fugacities. Away from saturation they part.
  const QString P = QString::number(0.5 * (lo + hi), 'g', 15);
  Open();
  Calculate(P, "270");
  Choose(1);
  const double liquid = NumberIn(CellText(w, "ListBox1", 0, 1));
  Choose(2);
  const double vapour = NumberIn(CellText(w, "ListBox1", 0, 1));
  EXPECT_NEAR(liquid, vapour, 1e-6 * vapour);
}

// ---- the engine's cut-off ----------------------------------------------------------------

TEST_F(FugacityWindowTest, ACoefficientBeyondTheEnginesCutOffIsNotShownAsAResult) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> fluid;
    const char* P;
    std::vector<bool> shown;  // per component: a number, or "---"
  };
  // ln phi of CO2 is about 340 at 20000 MPa (the engine reports 1); that of
  // H2 in the mixture about 212, still a result.
  const Case cases[] = {
      {"CO2 alone", {{kCO2, 1.0}}, "20000", {false}},
      {"CO2-H2", {{kCO2, 0.5}, {kH2, 0.5}}, "20000", {false, true}},
      {"CO2 alone below the cut-off", {{kCO2, 1.0}}, "10000", {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    // The entries of shown are indexed by sorted component, so in the CO2-H2 case the first one
    // belongs to CO2 and the second to H2.
    const Mixture mix(c.fluid);
    const double T = 300, P = std::atof(c.P);
    Open();
    Calculate(c.P, "300");
    Choose(0);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    // The first root is what button 0 offers only while there is a single real one. With three,
    // that button would hold the middle root and index 0 the smallest.
    const double V = RealRoots(mix.a(), mix.b(), T, P).at(0);
    EXPECT_TRUE(Shows(Label("Result"), V));
    ASSERT_EQ(RowCount(w, "ListBox1"), static_cast<int>(mix.size()));
    bool allShown = true;
    for (std::size_t k = 0; k < mix.size(); ++k) {
      const int row = static_cast<int>(k);
      const double lnPhi = mix.LnPhi(k, V, T, P);
      if (c.shown[k]) {
        EXPECT_LT(std::fabs(lnPhi), 227);
        // Compared as logarithms, since a coefficient with ln phi near 212 is of the order of 1e92
        // and a tiny error in the exponent changes it by a large factor. The tolerance there is
        // about 0.002 in ln phi.
        EXPECT_NEAR(std::log(NumberIn(CellText(w, "ListBox1", row, 2))), lnPhi, 1e-5 * std::fabs(lnPhi)) << k;
      } else {
        allShown = false;
        EXPECT_GE(std::fabs(lnPhi), 227);
        EXPECT_EQ(CellText(w, "ListBox1", row, 1), "---") << k;
        EXPECT_EQ(CellText(w, "ListBox1", row, 2), "---") << k;
      }
    }
    // One component beyond the cut-off is enough for the message, and the others keep their
    // numbers: in the CO2-H2 case CO2 shows dashes while H2 is still listed with its values.
    EXPECT_EQ(Label("warning"), allShown ? QString() : kOutOfRange);
    ExpectNoNonFiniteText();
    fw::testing::CloseAllWindows();
  }
}

TEST_F(FugacityWindowTest, TheCutOffMessageGoesWithTheNextChoice) {
  Publish({{kCO2, 1.0}});
  Open();
  Calculate("20000", "300");
  Choose(0);
  ASSERT_EQ(Label("warning"), kOutOfRange);
  Choose(1);  // complex
  EXPECT_EQ(Label("Slope"), kComplex);
  EXPECT_EQ(Label("warning"), "");
}

// ---- the temperature unit and the Celsius-zero rule ------------------------------------------

TEST_F(FugacityWindowTest, EntryCases) {
  struct Case {
    const char* P;
    const char* entry;
    bool celsius;
    const char* fieldAfter;  // the temperature field after "calculate"
    bool computed;           // roots offered (else the input warning)
    double kelvin;           // when computed
  };
  // In Celsius an empty field, or a value as small as 1e-14, counts as zero and is rewritten as
  // "0.000", while 1e-13 is kept as typed. A decimal comma and outer spaces are accepted, but an
  // inner space or a unit after the number is not. -273.15 Celsius is refused because it comes to
  // 0 K. With the pressure also empty, the empty temperature stays empty.
  const Case cases[] = {
      {"10", "", true, "0.000", true, 273.15},        {"10", "0", true, "0.000", true, 273.15},
      {"10", "abc", true, "abc", false, 0},           {"10", "1e-14", true, "0.000", true, 273.15},
      {"10", "1 000", false, "1 000", false, 0},      {"10", "26.85 C", true, "26.85 C", false, 0},
      {"10 MPa", "300", false, "300", false, 0},      {"1,0e1", " 300,5 ", false, " 300,5 ", true, 300.5},
      {"10", "1e-13", true, "1e-13", true, 273.15 + 1e-13},
      {"10", "26.85", true, "26.85", true, 300.0},    {"10", "-273.15", true, "-273.15", false, 0},
      {"10", "273.15", false, "273.15", true, 273.15}, {"10", "0", false, "0", false, 0},
      {"10", "abc", false, "abc", false, 0},          {"", "", true, "", false, 0},
      {"0", "300", false, "300", false, 0},           {"-1", "300", false, "300", false, 0},
      // A numeral beyond the double range is no 0 degrees, nor any pressure.
      {"10", "1e400", true, "1e400", false, 0},       {"10", "-1e400", true, "-1e400", false, 0},
      {"1e400", "300", false, "300", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.P) + " MPa, " + c.entry + (c.celsius ? " Celsius" : " Kelvin"));
    Open();
    if (c.celsius) ClickRadio(w->Celsius);
    ASSERT_EQ(w->Celsius->Value(), c.celsius);
    Calculate(c.P, c.entry);
    EXPECT_EQ(FieldText(w, "dataEntryT"), c.fieldAfter);
    if (c.computed) {
      EXPECT_EQ(Label("warning"), "");
      const Mixture mix({{kCO2, 1.0}});
      // The pressure can be written as 10 because each computed row types that value, "1,0e1"
      // included. It lies above the critical pressure of CO2, 7.3773 MPa, so the isotherm has one
      // real root and index 0 is the root of button 0. No fluid is published in this test, so the
      // shared one has to be pure CO2.
      const double root = RealRoots(mix.a(), mix.b(), c.kelvin, 10).at(0);
      EXPECT_TRUE(Shows(Caption(0), root));
    } else {
      EXPECT_EQ(Label("warning"), kInputWarning);
      for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
      EXPECT_EQ(Globals::Vm_mix[0], 0.0);
    }
    fw::testing::CloseAllWindows();
  }
}

// The root choice needs the temperature again for slope and coefficients. This checks that it too
// takes the rewritten "0.000" as 273.15 K, and not only the calculation before it.
TEST_F(FugacityWindowTest, ChoiceWithCelsiusZeroComputesAt27315Kelvin) {
  Open();
  ClickRadio(w->Celsius);
  Calculate("10", "");
  ASSERT_EQ(FieldText(w, "dataEntryT"), "0.000");
  Choose(0);
  const Mixture mix({{kCO2, 1.0}});
  const double V = RealRoots(mix.a(), mix.b(), 273.15, 10).at(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope"));
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), mix.Phi(0, V, 273.15, 10)));
}

// ---- resets ------------------------------------------------------------------------------

TEST_F(FugacityWindowTest, ResetTriggers) {
  // One way of leaving a calculated state, with what must remain afterwards. The shared roots and
  // the offered captions are separate expectations because activation keeps the first and drops
  // the second.
  struct Trigger {
    const char* name;
    std::function<void(FugacityWindowTest&)> act;
    const char* pAfter;
    const char* tAfter;
    bool sharedRootsKept;  // Vm_mix after the trigger
    bool rootsOffered;     // captions after the trigger
  };
  // Each row starts from 10 MPa and 400 K with root 0 chosen. A typed "5" turns "10" into "105",
  // Backspace turns "400" into "40", and the unit switch empties the temperature but keeps the
  // pressure.
  const Trigger triggers[] = {
      {"typing in the pressure", [](FugacityWindowTest& t) { QTest::keyClicks(t.w->dataEntryP, "5"); }, "105",
       "400", false, false},
      {"typing in the temperature",
       [](FugacityWindowTest& t) { QTest::keyClick(t.w->dataEntryT, Qt::Key_Backspace); }, "10", "40", false, false},
      {"unit switch", [](FugacityWindowTest& t) { ClickRadio(t.w->Celsius); }, "10", "", false, false},
      {"clear", [](FugacityWindowTest& t) { fw::testing::Click(t.w->Clear); }, "", "", false, false},
      {"activation", [](FugacityWindowTest& t) { t.w->RaiseActivate(); }, "10", "400", true, false},
      {"calculate again", [](FugacityWindowTest& t) { fw::testing::Click(t.w->calculate); }, "10", "400", true,
       true},
  };
  for (const Trigger& trigger : triggers) {
    SCOPED_TRACE(trigger.name);
    Open();
    Calculate("10", "400");
    const QString caption = Caption(0);
    Choose(0);
    ASSERT_EQ(RowCount(w, "ListBox1"), 1);
    const double root = Globals::Vm_mix[0];
    ASSERT_GT(root, 0);
    // Keys act at the cursor, so it is put at the end of both texts. Elsewhere the same keys would
    // give other texts than the expected "105" and "40".
    w->dataEntryP->setCursorPosition(w->dataEntryP->text().size());
    w->dataEntryT->setCursorPosition(w->dataEntryT->text().size());

    trigger.act(*this);

    EXPECT_FALSE(AnyRootOn());
    for (const char* name : kResultLabels) EXPECT_EQ(Label(name), "") << name;
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    EXPECT_EQ(Caption(0), trigger.rootsOffered ? caption : QString());
    EXPECT_EQ(FieldText(w, "dataEntryP"), trigger.pAfter);
    EXPECT_EQ(FieldText(w, "dataEntryT"), trigger.tAfter);
    EXPECT_EQ(Globals::Vm_mix[0], trigger.sharedRootsKept ? root : 0.0);
    EXPECT_EQ(w->ListBox1->Heading(1), "fugacity (in MPa)") << "headings stay";
    // A root button chosen now acts only on a root this window offered.
    Choose(0);
    // Activation is the telling row: Vm_mix[0] still holds a positive root, yet the button must do
    // nothing, because its caption is gone. A choice that looked only at the shared array would
    // fill the list here.
    if (trigger.rootsOffered) {
      EXPECT_TRUE(Label("Slope").startsWith("Negative slope"));
      EXPECT_EQ(RowCount(w, "ListBox1"), 1);
    } else {
      EXPECT_EQ(Label("Slope"), "");
      EXPECT_EQ(Label("Result"), "");
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    }
    fw::testing::CloseAllWindows();
  }
}

TEST_F(FugacityWindowTest, RefusedCalculateEmptiesEverythingAndShowsTheMessage) {
  Open();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  Globals::Vm_mix[0] = 77.0;
  fw::testing::Click(w->Clear);
  // Clear has just set the shared roots to 0. Without a new value the zero expected below would
  // hold even if the refused calculation had left them alone.
  Globals::Vm_mix[0] = 77.0;  // another window's roots
  fw::testing::Click(w->calculate);  // both fields empty
  EXPECT_EQ(Label("warning"), kInputWarning);
  EXPECT_EQ(Globals::Vm_mix[0], 0.0);
  for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
  for (const char* name : {"Slope", "Result", "DensityResult"}) EXPECT_EQ(Label(name), "") << name;
  Type("dataEntryP", "1");
  EXPECT_EQ(Label("warning"), "") << "an entry change empties the message";
}

// ---- the results without a window ---------------------------------------------------------

TEST(FugacityResults, APureGasHasFugacityEqualToCoefficientTimesPressure) {
  // ComputeFugacities is given only V, T and P, so the composition has to be in the shared state
  // before the call. The Mixture built next must describe the same fluid, because its root is
  // passed in as V.
  Publish({{kCH4, 1.0}});
  const Mixture mix({{kCH4, 1.0}});
  const double V = RealRoots(mix.a(), mix.b(), 250, 8).at(0);
  const fugacities::FugacityResults r = fugacities::ComputeFugacities(V, 250, 8);
  ASSERT_EQ(r.gases.size(), 1u);
  EXPECT_EQ(r.gases[0].gas, "CH4");
  EXPECT_TRUE(r.gases[0].valid);
  EXPECT_NEAR(r.gases[0].coefficient, std::exp(PureLnPhi(kCH4, V, 250, 8)), 1e-9);
  // With a single gas the mole fraction is 1, so the product has just one rounding, and the tight
  // comparison of a few units in the last place can hold.
  EXPECT_DOUBLE_EQ(r.gases[0].fugacity, r.gases[0].coefficient * 8);
  // A plain TEST has no fixture to tidy up, so the published fluid is taken back here for the
  // tests that follow.
  Globals::InitializeFluidState();
}

TEST(FugacityResults, GibbsDuhemHoldsAcrossTheComposition) {
  // At fixed T and P, sum_k x_k d ln phi_k = 0 along a change of
  // composition (central differences on x_CO2).
  const double T = 320, P = 12, h = 1e-5, x = 0.4;
  // Publishes the composition and solves its volume anew on each call, so that T and P stay fixed
  // while x changes. Keeping one V for both sides would let the pressure drift, and the sum would
  // no longer have to vanish.
  auto lnPhis = [&](double xCO2) {
    Publish({{kCO2, xCO2}, {kCH4, 1 - xCO2}});
    const Mixture mix({{kCO2, xCO2}, {kCH4, 1 - xCO2}});
    const double V = RealRoots(mix.a(), mix.b(), T, P).at(0);
    const fugacities::FugacityResults r = fugacities::ComputeFugacities(V, T, P);
    return std::pair{std::log(r.gases[0].coefficient), std::log(r.gases[1].coefficient)};
  };
  const auto up = lnPhis(x + h), down = lnPhis(x - h);
  // The weights are the fractions at the centre, 0.4 and 0.6, and the steps go to either side of
  // it. The error of such a difference falls with the square of h, about 1e-10 here, far below the
  // 1e-6 allowed.
  const double sum = x * (up.first - down.first) + (1 - x) * (up.second - down.second);
  EXPECT_NEAR(sum / (2 * h), 0, 1e-6);
  Globals::InitializeFluidState();
}

// ---- the picture of the window -------------------------------------------------------------

TEST_F(FugacityWindowTest, TheLongestTextsFitTheirLabels) {
  // Lays the text out with word wrap in the label's width and 1000 pixels of height, so that text
  // too long for the label comes out taller than it. The width is checked as well, because a
  // single word wider than the label cannot be wrapped.
  auto fits = [this](const char* name) {
    const fw::Label* label = w->Find<fw::Label>(name);
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000), Qt::TextWordWrap,
                                                           label->Text());
    EXPECT_LE(needed.height(), label->Height()) << name << ": " << label->Text().toStdString();
    EXPECT_LE(needed.width(), label->Width()) << name << ": " << label->Text().toStdString();
  };
  Open();
  Calculate("3", "270");
  Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Positive slope"));
  fits("Slope");
  Choose(1);
  fits("Slope");
  // The same window is used on with new entries, as each step needs only its own text in the
  // label. CO2 at 400 K and 10 MPa has one real root, so button 1 brings up the complex-number
  // text.
  Calculate("10", "400");
  Choose(1);
  ASSERT_EQ(Label("Slope"), kComplex);
  fits("Slope");
  Calculate("0", "400");
  ASSERT_EQ(Label("warning"), kInputWarning);
  fits("warning");
  Calculate("20000", "300");
  Choose(0);
  ASSERT_EQ(Label("warning"), kOutOfRange);
  fits("warning");
  // The fields still hold 20000 and 300, a valid entry, so the message that follows can come only
  // from the empty composition.
  ClearComposition();
  fw::testing::Click(w->calculate);
  ASSERT_EQ(Label("warning"), "warning: no fluid composition");
  fits("warning");
}

TEST_F(FugacityWindowTest, ElevenGasesGrabToAPicture) {
  std::vector<std::pair<int, double>> fluid;
  // Ten fractions of 0.09 and one of 0.1 add up to 1, with each of the slots 0 to 10 in use. This
  // gives the longest list these tests show, 11 rows.
  for (int slot = 0; slot <= 10; ++slot) fluid.push_back({slot, slot == 10 ? 0.1 : 0.09});
  Publish(fluid);
  Open();
  Calculate("10", "500");
  Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
  ASSERT_EQ(RowCount(w, "ListBox1"), 11);
  const QImage image = Grab(w);
  EXPECT_GE(image.height(), 550);
}

}  // namespace
