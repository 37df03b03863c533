// The chemical-potentials window driven offscreen as the user drives it.
// Expected numbers come from mu_i = mu0_i(T) + RT ln(x_i phi_i P/P0) and the
// Gibbs energy of the mixture written out in the test
// (tests/support/VdwClosedForms.h).
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "procedures/chempot/ChemPotWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace tp_root_window;
namespace cf = vdw_closed_form;

using ChemPotWindowTest = Fixture<ChemPotWindow>;

// ---- the window as built and activated --------------------------------------------

TEST_F(ChemPotWindowTest, NewWindowShowsItsLayoutAndActivationWritesUnitsAndHeadings) {
  Globals::Vm_mix[0] = 123.0;  // building runs no handler: no field reset zeroes it
  // Get builds the window without activating it, so the three checks that follow see the
  // plain-text units and the empty heading. Open then activates it, and the end of this test finds
  // the superscript units and the column headings in the same places.
  w = fw::ImplicitInstance<ChemPotWindow>::Get();
  EXPECT_EQ(Label("Label5"), "cm3/mol");
  EXPECT_EQ(Label("Label01"), "g/cm3");
  EXPECT_EQ(w->ListBox1->Heading(0), "");
  Open();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0) << "activation leaves the shared roots";
  EXPECT_EQ(w->windowTitle(), "Chemical Potentials");
  ExpectFixedFrame(w, QSize(460, 605));
  ExpectReturnPresses(w, "calculate");
  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_FALSE(w->IsEventImplemented("Resizing"));
  EXPECT_EQ(OpenChemPotWindow(), w) << "one instance while open";

  ASSERT_EQ(w->Controls().size(), 31u);
  // The right and bottom edges of each control must stay inside the 460 by 605 frame checked
  // above, or part of it would be cut off.
  for (const fw::Control* c : w->Controls()) {
    EXPECT_GE(c->Left(), 0) << c->Name().toStdString();
    EXPECT_LE(c->Left() + c->Width(), 460) << c->Name().toStdString();
    EXPECT_LE(c->Top() + c->Height(), 605) << c->Name().toStdString();
  }
  EXPECT_TRUE(w->Canvas1->HasBackdrop()) << "the formula picture";
  EXPECT_EQ(w->Canvas1->focusPolicy(), Qt::NoFocus);

  EXPECT_EQ(Field("dataEntryP"), "");
  EXPECT_EQ(Field("dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_EQ(w->Celsius->Caption(), " " + kRing + "Celsius");
  EXPECT_EQ(w->GroupBox4->Caption(), "Molar Volume: select mathematical solution*");
  EXPECT_EQ(w->GroupBox5->Caption(), "Temp. Unit");
  EXPECT_EQ(w->Clear->Caption(), "clear");
  EXPECT_EQ(w->calculate->Caption(), "calculate");
  EXPECT_EQ(Label("ChemPot"), "Chemical Potentials:");
  EXPECT_EQ(Label("StaticText0"), "Definition:");
  // Only the beginning and the end of the long texts are pinned, here and for Label1.
  EXPECT_TRUE(Label("StaticText2").startsWith("see "));
  EXPECT_TRUE(Label("StaticText2").endsWith(" and Vortamo (2009)"));
  EXPECT_TRUE(Label("Label1").startsWith(
      "The standard state conditions are 298.15 K and 0.1 MPa. Thermodynamic data of an ideal gas mixture between "
      "298.15 K and the selected temperature at 0.1 MPa are obtained from "));
  EXPECT_TRUE(Label("Label1").endsWith("(1979)."));
  EXPECT_EQ(Label("Label3"), "* cubic equatons have three solutions, of which two may be complex numbers");
  EXPECT_EQ(Label("Label2"), "MPa");
  EXPECT_EQ(Label("Label4"), "Kelvin");
  EXPECT_EQ(Label("Temperature"), "Temperature");
  EXPECT_EQ(Label("Pressure"), "Pressure");
  EXPECT_EQ(Label("MolarVolume"), "Molar Volume");
  EXPECT_EQ(Label("Density"), "Density");
  ExpectNoRootsNoResults();

  EXPECT_EQ(Label("Label5"), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(Label("Label01"), QString::fromUtf8(" g/cm\u00B3"));
  EXPECT_EQ(w->ListBox1->ColumnCount(), 3);
  EXPECT_EQ(w->ListBox1->Heading(0), "gas");
  EXPECT_EQ(w->ListBox1->Heading(1), "J/mol");
  EXPECT_EQ(w->ListBox1->Heading(2), "J/g");
}

TEST_F(ChemPotWindowTest, TabGoesListRootsClearUnitTemperaturePressureCalculate) {
  Open();
  // The walk begins at the list and takes as many steps as there are names, so an extra control
  // that takes the focus in between shifts the rest and fails the comparison.
  const QStringList expected = {"ListBox1", "Choice0", "Choice1",    "Choice2",    "Clear",
                                "Celsius",  "Kelvin",  "dataEntryT", "dataEntryP", "calculate"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);
  // It opens with the focus in the first field of that chain, the temperature.
  EXPECT_EQ(w->focusWidget(), w->dataEntryT);
}

TEST_F(ChemPotWindowTest, AWindowClosedByTheUserComesBackInItsStartState) {
  Open();
  // Everything that could survive a closing is changed first: the unit, both entries, the chosen
  // root and the list. The row count is asserted before Reopen, so that the empty state afterwards
  // proves a reset and not a calculation that never ran.
  ClickOn("Celsius");
  Calculate("10", "100");
  Choose(0);
  ASSERT_EQ(Rows(), 1);
  Reopen();
  EXPECT_EQ(Field("dataEntryP"), "");
  EXPECT_EQ(Field("dataEntryT"), "");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_EQ(Label("Label4"), "Kelvin");
  ExpectNoRootsNoResults();
}

// ---- the potentials -------------------------------------------------------------------

struct Case {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  // P and T are text because they are typed into the entry fields; the test converts them with
  // std::stod for the closed forms.
  const char* P;
  const char* T;
  // Index of the root button, 0 to 2. It does not follow the size of the roots: for CO2 at 250 K
  // and 1 MPa, button 0 is the middle root, 1 the smallest and 2 the largest.
  int choice;
  bool smallest;  // the root chosen is the smallest of three (else the largest or the only one)
  std::vector<const char*> gases;
};

const Case kCases[] = {
    {"CO2 at 400 K and 10 MPa", {{kCO2, 1.0}}, "10", "400", 0, false, {"CO2"}},
    {"CO2-CH4 at 300 K and 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, false, {"CO2", "CH4"}},
    {"H2O-CO2-N2, a liquid at 500 K and 50 MPa", {{kH2O, 0.8}, {kCO2, 0.15}, {kN2, 0.05}}, "50", "500", 0, false,
     {"H2O", "CO2", "N2"}},
    {"CO2 at 250 K and 1 MPa, the liquid", {{kCO2, 1.0}}, "1", "250", 1, true, {"CO2"}},
    {"CO2 at 250 K and 1 MPa, the vapour", {{kCO2, 1.0}}, "1", "250", 2, false, {"CO2"}},
    {"eleven gases at 600 K and 30 MPa",
     {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
      {10, 0.05}},
     "30", "600", 0, false, {"H2O", "CO2", "N2", "H2S", "NH3", "H2", "O2", "CO", "Ar", "CH4", "C2H6"}},
};

TEST_F(ChemPotWindowTest, EveryGasItsPotentialPerMoleAndPerGramOfTheMixture) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    Open();
    Calculate(c.P, c.T);
    Choose(c.choice);
    // A negative dP/dV marks a root that the window accepts. Asserting it first makes a wrong
    // choice index fail here and not as a list of wrong numbers.
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    const double T = std::stod(c.T), P = std::stod(c.P);
    const auto g = cf::PublishedGases();
    const double a = cf::MixA(g), b = cf::MixB(g);
    const double V = c.smallest ? cf::SmallestRoot(a, b, T, P) : cf::LargestRoot(a, b, T, P);
    const double M = PublishedMolarMass();
    EXPECT_TRUE(Shows(Label("Result"), V)) << "molar volume";
    // Density is M / V, g/mol over cm3/mol: 44.0098 g/mol in 440.098 cm3/mol would be 0.1 g/cm3.
    EXPECT_TRUE(Shows(Label("DensityResult"), M / V)) << "density";
    const std::vector<double> mu = cf::ChemicalPotentials(g, T, V);
    ASSERT_EQ(Rows(), static_cast<int>(c.gases.size()));
    for (int r = 0; r < Rows(); ++r) {
      SCOPED_TRACE(c.gases[r]);
      EXPECT_EQ(Cell(r, 0), c.gases[r]);
      EXPECT_TRUE(Shows(Cell(r, 1), mu[r])) << "J/mol";
      EXPECT_TRUE(Shows(Cell(r, 2), mu[r] / M)) << "J/g, by the molar mass of the mixture";
    }
    ExpectNoNonFiniteText();
    // The next case publishes another fluid and has to begin with a newly opened window, without
    // entries or results of this one.
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ChemPotWindowTest, TheShownPotentialsAddUpToTheGibbsEnergyOfTheMixture) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  Open();
  Calculate("10", "300");
  Choose(0);
  ASSERT_EQ(Rows(), 2);
  const auto g = cf::PublishedGases();
  // Mind the order of arguments: Calculate takes pressure and then temperature, as text, while the
  // closed forms take T before P.
  const double V = cf::LargestRoot(cf::MixA(g), cf::MixB(g), 300, 10);
  const double G = cf::Mixture(g, 300, V).G;
  // The potentials are read back from the list, so they carry the rounding of the display. That is
  // why the tolerance is 1e-6 here, where the test of the unrounded results allows 1e-9.
  const double sum = 0.5 * NumberIn(Cell(0, 1)) + 0.5 * NumberIn(Cell(1, 1));
  EXPECT_NEAR(sum, G, 1e-6 * std::fabs(G)) << "sum x_i mu_i = G to the digits shown";
}

TEST_F(ChemPotWindowTest, OneGasPerGramIsDividedByItsOwnMolarMass) {
  // Nothing is published here, so the window works on the fluid the fixture provides; the check of
  // the first cell confirms that it is CO2.
  Open();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "CO2");
  // For one gas of fraction 1 the molar mass of the mixture is its own. The expected value is
  // formed from the J/mol cell beside it, so this tests the division alone.
  EXPECT_TRUE(Shows(Cell(0, 2), NumberIn(Cell(0, 1)) / 44.0098)) << "J/g";
}

// A gas whose fraction is 0 (a component left in the published list with
// nothing of it) has no finite chemical potential: "---", never -inf.
TEST_F(ChemPotWindowTest, AGasOfFractionZeroShowsNoNumber) {
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  // The fractions are changed before the window opens and calculates. CH4 stays in the list, so a
  // row for it is expected, with dashes in place of numbers.
  Globals::composition[0] = 1.0;
  Globals::composition[1] = 0.0;
  Open();
  Calculate("10", "400");
  Choose(0);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 0), "CO2");
  EXPECT_FALSE(std::isnan(NumberIn(Cell(0, 1))));
  EXPECT_EQ(Cell(1, 0), "CH4");
  EXPECT_EQ(Cell(1, 1), "---");
  EXPECT_EQ(Cell(1, 2), "---");
  ExpectNoNonFiniteText();
}

TEST_F(ChemPotWindowTest, TheMiddleOfThreeRootsIsMetaStableAndAComplexRootHasNoResults) {
  Open();
  // Three real roots exist at this point. On the middle one pressure rises with volume, which no
  // stable phase does, so the window names the slope and gives neither volume, density nor
  // potentials.
  Calculate("1", "250");
  Choose(0);
  EXPECT_TRUE(Label("Slope").startsWith("Positive slope dP/dV = ")) << Label("Slope").toStdString();
  EXPECT_TRUE(Label("Slope").endsWith(" (meta-stable). Choose another solution"));
  EXPECT_EQ(Label("Result"), "---");
  EXPECT_EQ(Label("DensityResult"), "---");
  EXPECT_EQ(Rows(), 0);
  // A refused root must not block the next choice: the largest root of the same calculation fills
  // the list.
  Choose(2);
  EXPECT_EQ(Rows(), 1);

  Calculate("10", "400");
  // At 400 K and 10 MPa the cubic has one real root, on button 0; buttons 1 and 2 hold the complex
  // pair, whose captions end in the imaginary unit.
  for (int n : {1, 2}) {
    EXPECT_TRUE(Caption(n).endsWith(kMiddleDot + "i")) << Caption(n).toStdString();
    Choose(n);
    EXPECT_EQ(Label("Slope"), kComplex);
    EXPECT_EQ(Label("Result"), "---");
    EXPECT_EQ(Label("DensityResult"), "---");
    EXPECT_EQ(Rows(), 0);
  }
  // Results are brought up first so that the second calculate, with unchanged entries, has
  // something to clear. The roots come back with their captions but none is selected.
  Choose(0);
  ASSERT_EQ(Rows(), 1);
  Click("calculate");
  EXPECT_FALSE(AnyRootOn());
  EXPECT_FALSE(Caption(0).isEmpty());
  // The labels are empty and not "---": dashes mean that a root was chosen and has no result, an
  // empty label that none is chosen yet.
  for (const char* name : {"Slope", "Result", "DensityResult"}) EXPECT_EQ(Label(name), "") << name;
  EXPECT_EQ(Rows(), 0);
}

// The entries, resets, the roots a choice acts on and absurd inputs: in the
// shared suite, tests/procedures/common/TPRootWindowTest.cpp.

// ---- the picture of the window -------------------------------------------------------------

TEST_F(ChemPotWindowTest, TheLongestTextsFitTheirLabels) {
  Open();
  for (const char* name : {"StaticText2", "Label1", "Label3"}) ExpectFits(name);
  Calculate("1", "250");
  Choose(0);
  // Each text is asserted before its fit is measured, because an empty or shorter text would fit
  // as well and prove nothing.
  ASSERT_TRUE(Label("Slope").startsWith("Positive slope"));
  ExpectFits("Slope");
  Calculate("10", "400");
  Choose(1);
  ASSERT_EQ(Label("Slope"), kComplex);
  ExpectFits("Slope");
  Calculate("0", "400");
  ASSERT_EQ(Label("warning"), kInputWarning);
  ExpectFits("warning");
  // With no composition published, calculate puts the message about the missing fluid into the
  // same warning label, so its fit is measured separately.
  ClearComposition();
  Click("calculate");
  ASSERT_EQ(Label("warning"), kNoFluid);
  ExpectFits("warning");
}

TEST_F(ChemPotWindowTest, ElevenGasesGrabToAPicture) {
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
           {10, 0.05}});
  Open();
  Calculate("30", "600");
  Choose(0);
  // The picture is meant to show a full list, one row for each of the slots 0 to 10, so the rows
  // are counted before the grab.
  ASSERT_EQ(Rows(), 11);
  const QImage image = Grab(w);
  EXPECT_GE(image.height(), 605);
}

// ---- from the fluid window -------------------------------------------------------------------

TEST_F(ChemPotWindowTest, TheFluidWindowsNextOpensItWithThePublishedFluid) {
  Start2* fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.5"}, {"CH4number", "0.5"}});
  // The result goes into the fixture's w because Calculate, Choose and Cell work on that window.
  // Open is not used on this path, so the test raises Activate itself.
  w = fluid_window::Next<ChemPotWindow>(fluid, "ChemicalPotentials");
  ASSERT_NE(w, nullptr) << "next opened no chemical-potentials window";
  w->RaiseActivate();
  Calculate("10", "300");
  Choose(0);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 0), "CO2");
  EXPECT_EQ(Cell(1, 0), "CH4");
}

}  // namespace
