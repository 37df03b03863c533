// The thermodynamic-properties window driven offscreen as the user drives
// it. Expected numbers come from the van der Waals closed forms written out
// in the test (tests/support/VdwClosedForms.h) or from the worked figures.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "procedures/thermodynamics/ThermodynamicWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace tp_root_window;
namespace cf = vdw_closed_form;

// The three arrays run parallel, indexed by list row, and ExpectRows fills its value arrays in the
// same order. Reordering one means reordering them all. Row 2, the entropy, is the one whose unit
// also carries a kelvin.
const QString kNames[] = {"Internal Energy", "Enthalpy", "Entropy", "Helmholtz Energy", "Gibbs Energy"};
const QString kPerMole[] = {"J/mol", "J/mol", QString::fromUtf8("J/mol\u00B7K"), "J/mol", "J/mol"};
const QString kPerGram[] = {"J/g", "J/g", QString::fromUtf8("J/g\u00B7K"), "J/g", "J/g"};

// Adds two ways of checking the result list to the shared window fixture: Table takes the shown
// texts, for comparing two states of the window digit by digit, and ExpectRows compares the
// numbers with independently computed ones.
class ThermodynamicWindowTest : public Fixture<ThermodynamicWindow> {
 protected:
  // Cells 1 to 4 of the five rows.
  std::vector<QStringList> Table() const {
    // Column 0 is left out because the quantity names do not depend on the energy unit. Texts are
    // kept rather than numbers, so two equal tables agree to the last digit shown.
    std::vector<QStringList> out;
    for (int r = 0; r < Rows(); ++r) out.push_back({Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4)});
    return out;
  }

  // The five rows agree with the closed forms at T and V (per mole, or per
  // gram with the molar mass M).
  void ExpectRows(const std::vector<cf::Gas>& g, double T, double P, double V, double perGramDivisor = 1) {
    // The caller passes the volume of the chosen root, since one T and P can have two stable
    // roots. The pressure is needed just for the ideal mixture of several gases.
    const cf::Functions value = cf::Mixture(g, T, V);
    // A single gas is its own ideal mixture, so the same numbers are expected in both columns and
    // the excess must vanish.
    const cf::Functions ideal = g.size() == 1 ? value : cf::IdealMixture(g, T, P);
    const double v[] = {value.U, value.H, value.S, value.A, value.G};
    const double id[] = {ideal.U, ideal.H, ideal.S, ideal.A, ideal.G};
    // A fatal failure here leaves this helper before it reads cells of missing rows, but the
    // calling test goes on.
    ASSERT_EQ(Rows(), 5);
    for (int r = 0; r < 5; ++r) {
      SCOPED_TRACE(kNames[r].toStdString());
      EXPECT_EQ(Cell(r, 0), kNames[r]);
      EXPECT_TRUE(Shows(Cell(r, 1), v[r] / perGramDivisor)) << "value";
      EXPECT_TRUE(Shows(Cell(r, 3), id[r] / perGramDivisor)) << "ideal mix";
      // For one gas the cell must read exactly "0", so a tiny rounding remainder from a
      // subtraction would fail.
      if (g.size() == 1)
        EXPECT_EQ(Cell(r, 2), "0");
      else
        EXPECT_TRUE(Shows(Cell(r, 2), (v[r] - id[r]) / perGramDivisor)) << "excess";
      // The divisor doubles as the unit switch: 1 means the list is expected in J/mol, and another
      // value means J/g.
      EXPECT_EQ(Cell(r, 4), perGramDivisor == 1 ? kPerMole[r] : kPerGram[r]);
    }
  }
};

// ---- the window as built and activated --------------------------------------------

TEST_F(ThermodynamicWindowTest, NewWindowShowsItsLayoutAndActivationWritesUnitsAndHeadings) {
  Globals::Vm_mix[0] = 123.0;  // building runs no handler: no field reset zeroes it
  // The instance is fetched directly, before Open, so that the layout's own texts can be read
  // first. The unit labels still say "cm3/mol" and "g/cm3" and the headings are empty until
  // activation writes them.
  w = fw::ImplicitInstance<ThermodynamicWindow>::Get();
  EXPECT_EQ(Label("Label4"), "cm3/mol");
  EXPECT_EQ(Label("Label01"), "g/cm3");
  EXPECT_EQ(w->ListBox1->Heading(0), "");
  Open();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0) << "activation leaves the shared roots";
  EXPECT_EQ(w->windowTitle(), "Thermodynamic Properties");
  ExpectFixedFrame(w, QSize(465, 700));
  ExpectReturnPresses(w, "calculate");
  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_FALSE(w->IsEventImplemented("Resizing"));
  EXPECT_EQ(OpenThermodynamicWindow(), w) << "one instance while open";

  // The count pins the layout, so a control added to or removed from the window has to be
  // reflected here.
  ASSERT_EQ(w->Controls().size(), 32u);
  // Tops grow downwards, so the lowest edge is the largest Top plus Height. At 680 it leaves 20
  // pixels to the bottom of the 700 pixel window.
  int lowest = 0;
  for (const fw::Control* c : w->Controls()) {
    EXPECT_GE(c->Left(), 0) << c->Name().toStdString();
    EXPECT_LE(c->Left() + c->Width(), 465) << c->Name().toStdString();
    EXPECT_LE(c->Top() + c->Height(), 700) << c->Name().toStdString();
    lowest = std::max(lowest, c->Top() + c->Height());
  }
  EXPECT_EQ(lowest, 680) << "the Energy Units box";

  EXPECT_EQ(Field("dataEntryP"), "");
  EXPECT_EQ(Field("dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_TRUE(w->Jmol->Value());
  EXPECT_FALSE(w->kJkg->Value());
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_EQ(w->Celsius->Caption(), " " + kRing + "Celsius");
  EXPECT_EQ(w->Jmol->Caption(), " in J/mol");
  EXPECT_EQ(w->kJkg->Caption(), " in J/g");
  EXPECT_EQ(w->GroupBox4->Caption(), "Molar Volume: select mathematical solution*");
  EXPECT_EQ(w->GroupBox5->Caption(), "Temp. Unit");
  EXPECT_EQ(w->GroupBox3->Caption(), "Energy Units");
  EXPECT_EQ(w->Clear->Caption(), "clear");
  EXPECT_EQ(w->calculate->Caption(), "calculate");
  EXPECT_EQ(Label("Label3"), "* cubic equatons have three solutions, of which two may be complex numbers");
  EXPECT_EQ(Label("StaticText15"),
            "* based on the highest Vm value of pure gases in case of multiple solutions for gas mixtures");
  EXPECT_EQ(Label("StaticText2"),
            "Note: enthalpy and entropy of vaporization or condensation are not included in the calculations.");
  EXPECT_TRUE(Label("StaticText1").contains("The standard state conditions are 298.15 K and 0.1 MPa."));
  EXPECT_TRUE(Label("StaticText1").startsWith(
      "Internal Energy (U), Enthalpy (H), Entropy (S), Helmholtz Energy (A), and Gibbs Energy (G)"));
  EXPECT_TRUE(Label("StaticText1").contains("Vortamo (2009)"));
  EXPECT_EQ(Label("Label1"), "Kelvin");
  EXPECT_EQ(Label("Label2"), "MPa");
  EXPECT_EQ(Label("Temperature"), "Temperature");
  EXPECT_EQ(Label("Pressure"), "Pressure");
  EXPECT_EQ(Label("MolarVolume"), "Molar Volume");
  EXPECT_EQ(Label("Density1"), "Density");
  ExpectNoRootsNoResults();

  // After activation the same two labels carry a leading space and a superscript three, unlike the
  // plain texts read before Open.
  EXPECT_EQ(Label("Label4"), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(Label("Label01"), QString::fromUtf8(" g/cm\u00B3"));
  const char* headings[] = {"quantity", "value", "excess", "ideal mix*", "unit"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(w->ListBox1->Heading(c), headings[c]);
  EXPECT_EQ(w->ListBox1->ColumnCount(), 5);
}

TEST_F(ThermodynamicWindowTest, TabGoesListRootsClearTemperatureUnitCalculateFieldsEnergyUnit) {
  Open();
  const QStringList expected = {"ListBox1", "Choice0",   "Choice1",    "Choice2",    "Clear", "Celsius",
                                "Kelvin",   "calculate", "dataEntryT", "dataEntryP", "Jmol",  "kJkg"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
  // It opens with the focus in the first field of that chain, the temperature.
  EXPECT_EQ(w->focusWidget(), w->dataEntryT);
}

TEST_F(ThermodynamicWindowTest, TheThreeRadioGroupsAreIndependent) {
  Open();
  // At 1 MPa and 250 K carbon dioxide has three real roots, so buttons 1 and 2 both stand for a
  // real choice.
  Calculate("1", "250");
  Choose(1);
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  EXPECT_TRUE(w->Jmol->Value());
  ExpectExclusivePair(w->Jmol, w->kJkg);
  EXPECT_TRUE(w->Kelvin->Value());
  // With roots offered afresh, choosing 1 and then 2 must leave just the last button on and both
  // unit pairs untouched.
  Calculate("1", "250");
  Choose(1);
  Choose(2);
  EXPECT_TRUE(w->Choice2->Value());
  EXPECT_FALSE(w->Choice0->Value() || w->Choice1->Value());
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_TRUE(w->Jmol->Value());
}

TEST_F(ThermodynamicWindowTest, AWindowClosedByTheUserComesBackInItsStartState) {
  Open();
  // Both units, both fields, the choice and the list are moved away from their start state first,
  // so that each check after Reopen has something to detect.
  ClickOn("Celsius");
  ClickOn("kJkg");
  Calculate("10", "100");
  Choose(0);
  // Without rows at this point, the later check for an empty list would prove nothing.
  ASSERT_EQ(Rows(), 5);
  Reopen();
  EXPECT_EQ(Field("dataEntryP"), "");
  EXPECT_EQ(Field("dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_TRUE(w->Jmol->Value());
  EXPECT_EQ(Label("Label1"), "Kelvin");
  ExpectNoRootsNoResults();
}

// ---- worked cases -------------------------------------------------------------------

TEST_F(ThermodynamicWindowTest, WorkedFiguresOfPureCarbonDioxide) {
  Open();
  Calculate("10", "400");
  EXPECT_EQ(Caption(0), " 256.7884");
  Choose(0);
  EXPECT_TRUE(Label("Slope").startsWith("Negative slope dP/dV = -")) << Label("Slope").toStdString();
  EXPECT_TRUE(Label("Slope").endsWith(" (stable field)"));
  // The label shows the same digits as the button's caption, but without the caption's leading
  // space.
  EXPECT_EQ(Label("Result"), "256.7884");
  // Density is molar mass over molar volume: 44.0098 / 256.7883824 gives about 0.17139 g/cm3.
  EXPECT_TRUE(Shows(Label("DensityResult"), 44.0098 / 256.7883824)) << "density";
  ASSERT_EQ(Rows(), 5);
  // The figures hang together: enthalpy less internal energy is 2567.9, which is 10 MPa times
  // 256.79 cm3/mol, since 1 MPa cm3 is 1 J. Gibbs less Helmholtz energy gives the same 2567.9.
  const char* values[] = {"-394265.7", "-391697.8", "183.3267", "-467596.4", "-465028.5"};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(Cell(r, 0), kNames[r]);
    EXPECT_EQ(Cell(r, 1), values[r]) << "one gas: the value";
    EXPECT_EQ(Cell(r, 2), "0") << "no excess";
    EXPECT_EQ(Cell(r, 3), values[r]) << "the ideal mixture is the value";
    EXPECT_EQ(Cell(r, 4), kPerMole[r]);
  }
}

TEST_F(ThermodynamicWindowTest, WorkedEntropyOfTheEquimolarMixtureWithMethane) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  Open();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 5);
  // The three cells of the entropy row must fit each other: 176.2554 - 170.2861 = 5.9693, the
  // excess.
  EXPECT_EQ(Cell(2, 1), "176.2554");
  EXPECT_EQ(Cell(2, 2), "5.96932");
  EXPECT_EQ(Cell(2, 3), "170.2861");
}

// One worked state. P and T are kept as the texts typed into the fields and are parsed again for
// the closed forms, so both sides start from the same numeral.
struct Case {
  const char* name;
  // Pairs of component slot and mole fraction; the fractions of each case add up to 1.
  std::vector<std::pair<int, double>> fluid;
  const char* P;
  const char* T;
  // Index of the root button. With three real roots, button 0 holds the middle one, 1 the smallest
  // and 2 the largest; with one real root, button 0 holds it.
  int choice;
  bool smallest;  // the root chosen is the smallest of three (else the largest or the only one)
};

// Each case picks a stable root, because the other choices leave the list empty. Carbon dioxide at
// 250 K and 1 MPa appears twice, once for each of its stable roots.
const Case kCases[] = {
    {"CO2-CH4 at 300 K and 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, false},
    {"H2O-CO2-N2, a liquid at 500 K and 50 MPa", {{kH2O, 0.8}, {kCO2, 0.15}, {kN2, 0.05}}, "50", "500", 0, false},
    {"CO2 at 250 K and 1 MPa, the liquid", {{kCO2, 1.0}}, "1", "250", 1, true},
    {"CO2 at 250 K and 1 MPa, the vapour", {{kCO2, 1.0}}, "1", "250", 2, false},
    {"H2O-CH4 at 298.15 K and 0.1 MPa, the vapour", {{kH2O, 0.8}, {kCH4, 0.2}}, "0.1", "298.15", 2, false},
    {"eleven gases at 600 K and 30 MPa",
     {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
      {10, 0.05}},
     "30", "600", 0, false},
};

TEST_F(ThermodynamicWindowTest, RowsAgreeWithTheClosedFormsAndTheirIdentities) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    Open();
    Calculate(c.P, c.T);
    Choose(c.choice);
    // A meta-stable or complex root would give no rows to compare, so a wrong choice in the table
    // stops the test here.
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    const double T = std::stod(c.T), P = std::stod(c.P);
    // The gases are read back from what was published, while the mixture's a and b and the root
    // are worked out by the test's own closed forms rather than taken from the window.
    const auto g = cf::PublishedGases();
    const double a = cf::MixA(g), b = cf::MixB(g);
    const double V = c.smallest ? cf::SmallestRoot(a, b, T, P) : cf::LargestRoot(a, b, T, P);
    EXPECT_TRUE(Shows(Label("Result"), V)) << "molar volume";
    EXPECT_TRUE(Shows(Label("DensityResult"), PublishedMolarMass() / V)) << "density";
    ExpectRows(g, T, P, V);

    // H = U + PV, G = A + PV, A = U - TS, on the numbers shown.
    auto shown = [this](int r, int c) { return NumberIn(Cell(r, c)); };
    // Columns 1 and 3 hold full values. The excess in column 2 is skipped, since its identities
    // would need an excess volume instead of V.
    for (int col = 1; col <= 3; col += 2) {
      const double U = shown(0, col), H = shown(1, col), S = shown(2, col), A = shown(3, col), G = shown(4, col);
      // The shown texts are rounded, so the tolerance scales with the two large energies. For
      // values near -394266 and -467596 it is about 0.86 J/mol.
      const double digits = 1e-6 * (std::fabs(U) + std::fabs(A));
      // V is the volume of the real mixture, so the two PV identities are checked on the value
      // column alone; the ideal mixture has a volume of its own. MPa times cm3 is already J, so no
      // factor is needed.
      if (col == 1) {
        EXPECT_NEAR(H - U, P * V, digits);
        EXPECT_NEAR(G - A, P * V, digits);
      }
      // The rounding of the shown entropy is multiplied by T in this identity, hence the second
      // term of the tolerance.
      EXPECT_NEAR(A, U - T * S, digits + 1e-6 * T * std::fabs(S));
    }
    ExpectNoNonFiniteText();
    // Closing the window makes the next case start from a newly built one, with no texts or units
    // carried over.
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ThermodynamicWindowTest, TheMiddleOfThreeRootsIsMetaStableAndAComplexRootHasNoResults) {
  Open();
  Calculate("1", "250");
  // The word "and" joins the real and imaginary parts in a complex caption, so its absence shows
  // that all three roots are real.
  for (int n = 0; n <= 2; ++n) EXPECT_FALSE(Caption(n).contains(" and ")) << Caption(n).toStdString();
  EXPECT_GT(NumberIn(Caption(0)), NumberIn(Caption(1)));
  EXPECT_LT(NumberIn(Caption(0)), NumberIn(Caption(2)));
  Choose(0);
  EXPECT_TRUE(Label("Slope").startsWith("Positive slope dP/dV = ")) << Label("Slope").toStdString();
  EXPECT_TRUE(Label("Slope").endsWith(" (meta-stable). Choose another solution"));
  // Cuts out the number between the fixed prefix and the next space, to check its sign as well as
  // the wording.
  EXPECT_GT(NumberIn(Label("Slope").mid(QString("Positive slope dP/dV = ").size()).section(' ', 0, 0)), 0);
  EXPECT_EQ(Label("Result"), "---");
  EXPECT_EQ(Label("DensityResult"), "---");
  EXPECT_EQ(Rows(), 0);
  Choose(1);
  EXPECT_EQ(Rows(), 5);
  Choose(0);
  EXPECT_EQ(Rows(), 0) << "the meta-stable choice empties the list of the last one";

  // One real root: the other two buttons show the complex pair.
  Calculate("10", "400");
  // The first group captures the real part and the second the signed imaginary part, as in 59.318
  // and -50.817 for this state. The two captions must be conjugates: equal real parts and opposite
  // imaginary ones.
  const QRegularExpression complex("^ (\\S+) and (\\S+)" + QRegularExpression::escape(kMiddleDot) + "i$");
  const auto m1 = complex.match(Caption(1));
  const auto m2 = complex.match(Caption(2));
  ASSERT_TRUE(m1.hasMatch() && m2.hasMatch()) << Caption(1).toStdString() << " / " << Caption(2).toStdString();
  EXPECT_EQ(m1.captured(1), m2.captured(1));
  EXPECT_EQ(m1.captured(2).toDouble(), -m2.captured(2).toDouble());
  // A complex root is stored as 0 in the shared table, so 0 stands there for "no real volume".
  EXPECT_EQ(Globals::Vm_mix[1], 0.0);
  EXPECT_EQ(Globals::Vm_mix[2], 0.0);
  for (int n : {1, 2}) {
    Choose(n);
    EXPECT_EQ(Label("Slope"), kComplex);
    EXPECT_EQ(Label("Result"), "---");
    EXPECT_EQ(Label("DensityResult"), "---");
    EXPECT_EQ(Rows(), 0);
  }
}

TEST_F(ThermodynamicWindowTest, EveryChoiceReplacesTheRows) {
  Open();
  Calculate("1", "250");
  Choose(1);
  Choose(2);
  EXPECT_EQ(Rows(), 5) << "five rows, never ten";
  // The button is pressed with the fields left as they are, so calculating by itself must drop the
  // choice and its results while the captions are offered again.
  fw::testing::Click(w->calculate);
  EXPECT_FALSE(AnyRootOn());
  EXPECT_FALSE(Caption(2).isEmpty());
  for (const char* name : {"Slope", "Result", "DensityResult"}) EXPECT_EQ(Label(name), "") << name;
  EXPECT_EQ(Rows(), 0);
}

TEST_F(ThermodynamicWindowTest, AVapourRootOfAVastVolumeIsJudgedByTheAnalyticSlope) {
  // At 1e-9 MPa the root is about 3e12 cm3/mol, where V +- 0.0001 is no
  // difference at all.
  Open();
  Calculate("1e-9", "400");
  // Near 3.3e12 neighbouring doubles are about 0.0005 apart, so adding or subtracting 0.0001 gives
  // back the same number and a difference quotient would be 0. The assertion makes sure the root
  // really lies in that range.
  ASSERT_GT(Globals::Vm_mix[0], 1e12);
  Choose(0);
  EXPECT_TRUE(Label("Slope").startsWith("Negative slope dP/dV = -")) << Label("Slope").toStdString();
  const auto g = cf::PublishedGases();
  ExpectRows(g, 400, 1e-9, cf::LargestRoot(cf::MixA(g), cf::MixB(g), 400, 1e-9));
}

// ---- energy unit --------------------------------------------------------------------------

TEST_F(ThermodynamicWindowTest, TheEnergyUnitConvertsTheResultsAndBackToTheSameDigits) {
  // A mixture is needed here: with one gas the excess column is 0 in either unit and would not
  // show whether it is converted.
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  Open();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 5);
  const auto perMole = Table();
  const QString result = Label("Result"), density = Label("DensityResult"), slope = Label("Slope");
  const QString caption = Caption(0);

  // Mean molar mass weighted by mole fraction. Dividing J/mol by it in g/mol gives J/g.
  const double M = 0.5 * Globals::molemass[0] + 0.5 * Globals::molemass[1];
  const auto g = cf::PublishedGases();
  const double V = cf::LargestRoot(cf::MixA(g), cf::MixB(g), 400, 10);
  ClickOn("kJkg");
  ExpectRows(g, 400, 10, V, M);
  const auto perGram = Table();
  // Only the four columns change.
  EXPECT_EQ(Label("Result"), result);
  EXPECT_EQ(Label("DensityResult"), density);
  EXPECT_EQ(Label("Slope"), slope);
  EXPECT_EQ(Caption(0), caption);
  EXPECT_TRUE(w->Choice0->Value());
  EXPECT_EQ(Field("dataEntryP"), "10");
  EXPECT_EQ(Field("dataEntryT"), "400");
  EXPECT_EQ(Label("warning"), "");

  // Back and forth, any number of times: the same texts each way.
  for (int k = 0; k < 5; ++k) {
    // Converting the rounded texts back and forth could drift in the last digit, so the tables are
    // compared as text over five rounds.
    ClickOn("Jmol");
    EXPECT_EQ(Table(), perMole) << k;
    ClickOn("kJkg");
    EXPECT_EQ(Table(), perGram) << k;
  }
  // The same texts as a fresh choice made in J/g.
  fw::testing::Click(w->calculate);
  // Calculating has emptied the list, so the root must be chosen again before there are J/g rows
  // to compare.
  Choose(0);
  EXPECT_EQ(Table(), perGram);
  ClickOn("Jmol");
  EXPECT_EQ(Table(), perMole);
}

TEST_F(ThermodynamicWindowTest, PerGramValuesOfPureCarbonDioxideAreDividedBy44_0098) {
  Open();
  ClickOn("kJkg");
  EXPECT_EQ(Rows(), 0) << "an empty list stays empty";
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 5);
  // These carry more digits than the list shows, so that the quotient is right to the last shown
  // digit: -394265.7184 / 44.0098 is about -8958.589.
  const double perMole[] = {-394265.7184, -391697.8346, 183.326654, -467596.38, -465028.4962};
  for (int r = 0; r < 5; ++r) {
    EXPECT_TRUE(Shows(Cell(r, 1), perMole[r] / 44.0098)) << kNames[r].toStdString();
    EXPECT_TRUE(Shows(Cell(r, 3), perMole[r] / 44.0098)) << kNames[r].toStdString();
    EXPECT_EQ(Cell(r, 4), kPerGram[r]);
  }
  EXPECT_EQ(Cell(2, 4), QString::fromUtf8("J/g\u00B7K"));

  // The unit stays through the resets, until the window is closed.
  w->RaiseActivate();
  // Activation, "clear" and a change of temperature unit are tried in turn, and each must leave
  // J/g selected. Closing the window is what brings J/mol back.
  EXPECT_TRUE(w->kJkg->Value());
  EXPECT_EQ(Rows(), 0);
  fw::testing::Click(w->Clear);
  ClickOn("Celsius");
  EXPECT_TRUE(w->kJkg->Value());
  Reopen();
  EXPECT_TRUE(w->Jmol->Value());
}

// ---- absurd inputs and the energy unit ---------------------------------------------------
// (The entries, resets and the roots a choice acts on: in the shared suite,
// tests/procedures/common/TPRootWindowTest.cpp.)

TEST_F(ThermodynamicWindowTest, AbsurdInputsNeverShowANonFiniteNumber) {
  // The pairs push intermediate terms past the range of a double. At 1e-300 MPa and 1e300 K, for
  // instance, RT/P would be near 8e600, while the largest double is about 1.8e308.
  const std::pair<const char*, const char*> inputs[] = {{"1e-300", "300"}, {"1e300", "300"}, {"10", "1e300"},
                                                        {"1e-300", "1e300"}, {"1e308", "1e-300"}, {"10", "1e-300"}};
  for (auto [P, T] : inputs) {
    SCOPED_TRACE(std::string(P) + " MPa, " + T + " K");
    Publish({{kH2O, 0.5}, {kCO2, 0.5}});
    Open();
    Calculate(P, T);
    ExpectNoNonFiniteText();
    // All three buttons are tried whatever roots were offered, and each in both energy units,
    // because the conversion to J/g is a further place where a bad number could appear.
    for (int n = 0; n <= 2; ++n) {
      Choose(n);
      ExpectNoNonFiniteText();
      ClickOn("kJkg");
      ExpectNoNonFiniteText();
      ClickOn("Jmol");
    }
    fw::testing::CloseAllWindows();
  }
}

// ---- the picture of the window -------------------------------------------------------------

TEST_F(ThermodynamicWindowTest, TheLongestTextsFitTheirLabels) {
  const auto fits = [this](const char* name) { ExpectFits(name); };
  Open();
  for (const char* name : {"StaticText1", "StaticText15", "StaticText2", "Label3"}) fits(name);
  Calculate("1", "250");
  Choose(0);
  // The assertions before each measurement confirm that the label holds the long text in question;
  // a short or empty one would fit trivially.
  ASSERT_TRUE(Label("Slope").startsWith("Positive slope"));
  fits("Slope");
  Calculate("10", "400");
  Choose(1);
  ASSERT_EQ(Label("Slope"), kComplex);
  fits("Slope");
  // A pressure of 0 is refused, which brings up the input warning to be measured.
  Calculate("0", "400");
  ASSERT_EQ(Label("warning"), kInputWarning);
  fits("warning");
}

TEST_F(ThermodynamicWindowTest, ElevenGasesPerGramGrabToAPicture) {
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
           {10, 0.05}});
  Open();
  Calculate("30", "600");
  Choose(0);
  ClickOn("kJkg");
  ASSERT_EQ(Rows(), 5);
  const QImage image = Grab(w);
  EXPECT_GE(image.height(), 700);
}

// ---- from the fluid window -------------------------------------------------------------------

TEST_F(ThermodynamicWindowTest, TheFluidWindowsNextOpensItWithThePublishedFluid) {
  Start2* fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.5"}, {"CH4number", "0.5"}});
  w = fluid_window::Next<ThermodynamicWindow>(fluid, "Thermodynamics");
  ASSERT_NE(w, nullptr) << "next opened no thermodynamic-properties window";
  w->RaiseActivate();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 5);
  // The same digits as when the test publishes this mixture itself, so the road through the fluid
  // window yields the same fluid.
  EXPECT_EQ(Cell(2, 1), "176.2554");
}

}  // namespace

// The list shows its five rows whole at the window's fixed size, in either
// energy unit, without a scroll bar: no row is cut and none needs scrolling.
TEST_F(ThermodynamicWindowTest, TheListShowsItsFiveRowsWhole) {
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
           {10, 0.05}});
  Open();
  Calculate("30", "600");
  Choose(0);
  for (const char* unit : {"kJkg", "Jmol"}) {
    SCOPED_TRACE(unit);
    ClickOn(unit);
    // Pending layout and paint events are handled first, so that the geometry read below is the
    // one the user would see.
    fw::testing::ProcessEvents();
    ASSERT_EQ(Rows(), 5);
    const fw::Listbox* list = w->ListBox1;
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    // Cell rectangles from visualRect are in viewport coordinates, so the two can be compared
    // directly. Containing the whole rectangle also rules out a row cut at the lower edge.
    const QRect viewport = list->viewport()->rect();
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        const QRect cell = list->visualRect(list->model()->index(r, c));
        EXPECT_TRUE(viewport.contains(cell)) << "row " << r << " column " << c << ": cell (" << cell.top() << ", "
                                             << cell.bottom() << ") in viewport (" << viewport.top() << ", "
                                             << viewport.bottom() << ")";
      }
    }
    // The list lies inside the window and above the note below it.
    EXPECT_LE(list->geometry().bottom(), w->StaticText15->geometry().top());
  }
}
