// The activities window driven offscreen as the user drives it. Expected
// activities come from the van der Waals model written out in the test:
//   a_k = x_k phi_k P / (phi0_k P_ref),  gamma_k = a_k / x_k,
// phi_k from the closed form at the mixture's root, phi0_k from the closed
// form of the pure gas at its own root at T and P_ref (or 1 for the ideal
// gas, whose molar volume is R T / P_ref).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/Core.h"
#include "procedures/fugacities/ActivityResults.h"
#include "procedures/fugacities/ActivityWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"
#include "tests/procedures/fugacities/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace fugacities_test;
using fw::testing::CellText;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;

// Takes the window through its steps in the order a user must follow: pressure and temperature,
// calculate, a root, a standard state with its reference pressure, then calculate activities. Each
// step depends on the one before, and many tests go back to an earlier step to see what is
// emptied. The window also writes to the shared arrays in Globals, so some tests plant numbers
// there to see what is overwritten, kept or ignored. Loops close the window at the end of each
// pass, so that no case inherits the entries or choices of the one before.
const QString kInputWarning = "warning: put a number for temperature and pressure";
const QString kComplex = "complex number (with imaginary part). Choose a real solution";
const QString kSelectState = "warning: select standard state conditions";
const QString kCalculateAndSelect = "warning: calculate and select molar volume";
const QString kChooseReal = "warning: choose a real solution";
const QString kNoReference = "warning: reference pressure is not defined";
const QString kOutOfRange = "warning: fugacity coefficient out of computable range";
const QString kValueOutOfRange = "warning: value out of computable range";
const QString kNoFluid = "warning: no fluid composition";

// The molar volume of a pure gas at T and p that root button n picks: its
// one root, or of three the smallest for button 1 and the largest otherwise.
double PureVolume(int slot, double T, double p, int n) {
  // The roots are taken to be in ascending order, so the middle one, r[1], is not picked for any
  // button.
  const std::vector<double> r = RealRoots(PureA(slot), PureB(slot), T, p);
  if (r.size() == 1) return r[0];
  if (r.size() == 3) return n == 1 ? r[0] : r[2];
  // Another number of roots gives NaN, which carries on into the expected activity instead of
  // passing for a volume.
  return std::nan("");
}

struct Expected {
  // The volume is that of the pure gas in its standard state, not that of the mixture.
  double volume, activity, coefficient;
};

// The closed form of one gas's activity: state 0 the pure real gas at P,
// 1 the pure real gas at pref, 2 the pure ideal gas at pref.
Expected ExpectedActivity(const Mixture& mix, std::size_t k, int button, double T, double P, int state,
                          double pref) {
  // The button picks the root twice: here for the mixture at P, and below for the pure gas at its
  // own pressure. The two need not have the same number of roots.
  const double V = RootOfButton(RealRoots(mix.a(), mix.b(), T, P), button);
  // The gas's fugacity in the mixture: its coefficient times its partial pressure x P.
  const double f = mix.Phi(k, V, T, P) * mix.x[k] * P;
  const double p0 = state == 0 ? P : pref;
  // These are the ideal-gas values, and they stand for state 2; the real-gas states replace both
  // below.
  double V0 = R * T / p0, phi0 = 1;
  if (state != 2) {
    V0 = PureVolume(mix.gasSlots[k], T, p0, button);
    phi0 = std::exp(PureLnPhi(mix.gasSlots[k], V0, T, p0));
  }
  // Pure CO2 at 270 K and 3 MPa on its vapour root has a fugacity of 2.5191; against the real gas
  // at 0.1 MPa this is 2.5191 / (0.99465 x 0.1), about 25.33.
  const double a = f / (phi0 * p0);
  return {V0, a, a / mix.x[k]};
}

// Adds the standard-state steps to the fixture the root-choosing windows share. The window pointer
// w comes from there, so these helpers need a window that has been opened.
class ActivityWindowTest : public tp_root_window::Fixture<ActivityWindow> {
 public:
  fw::RadioButton* State(int s) const {
    // A number other than 0 or 1 means the third button.
    return s == 0 ? w->StandardChoice0 : s == 1 ? w->StandardChoice1 : w->StandardChoice2;
  }
  // Chooses standard state s and types its reference pressure (if any).
  void ChooseState(int s, const QString& pref = QString()) {
    // The button goes first because choosing a state empties its pressure field; a pressure typed
    // earlier would be lost.
    ClickRadio(State(s));
    if (s == 1) Type("dataEntryPref1", pref);
    if (s == 2) Type("dataEntryPref2", pref);
  }
  void CalculateActivities() { fw::testing::Click(w->PushButton1); }
  bool AnyStateOn() const {
    return w->StandardChoice0->Value() || w->StandardChoice1->Value() || w->StandardChoice2->Value();
  }

  void ExpectNoNonFiniteText() const {
    // Finds the usual spellings of a non-finite number anywhere in a text and in either case, so "
    // -inf" or "NaN" inside a sentence is caught too. The dashes the window shows for a missing
    // value pass.
    const QRegularExpression bad("nan|inf", QRegularExpression::CaseInsensitiveOption);
    for (const char* name : {"warning", "Slope", "Result", "DensityResult"})
      EXPECT_FALSE(Label(name).contains(bad)) << name << ": " << Label(name).toStdString();
    for (int r = 0; r < RowCount(w, "ListBox1"); ++r)
      for (int c = 0; c <= 3; ++c) EXPECT_FALSE(CellText(w, "ListBox1", r, c).contains(bad));
  }

  // The state after every reset of the root block.
  void ExpectNothingChosen() const {
    EXPECT_FALSE(AnyRootOn());
    EXPECT_FALSE(AnyStateOn());
    // Empty and not "---": the dashes mark a field that a chosen state does not use, and here no
    // state is chosen.
    EXPECT_EQ(FieldText(w, "dataEntryPref1"), "");
    EXPECT_EQ(FieldText(w, "dataEntryPref2"), "");
    for (const char* name : {"Slope", "Result", "DensityResult", "warning"}) EXPECT_EQ(Label(name), "") << name;
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    // Return must lead back to the first step, since there is nothing left to compute activities
    // from.
    EXPECT_EQ(w->DefaultButton(), w->calculate);
  }
};

// ---- the window as built and activated --------------------------------------------

TEST_F(ActivityWindowTest, NewWindowShowsTheLayoutAndActivationWritesUnitsAndHeadings) {
  // A planted number: if building the window ran a reset, this shared root would no longer be 123.
  Globals::Vm_mix[0] = 123.0;
  // Fetched directly and not through Open, so that the window can be seen before its first
  // activation.
  w = fw::ImplicitInstance<ActivityWindow>::Get();
  EXPECT_EQ(Globals::Vm_mix[0], 123.0) << "building runs no handler";
  // The built window has the plain "cm3"; the raised 3 is looked for only after the activation
  // below.
  EXPECT_EQ(Label("Label4"), "cm3/mol") << "until the first activation";
  EXPECT_EQ(Label("Label01"), "g/cm3");
  EXPECT_EQ(w->ListBox1->ColumnCount(), 4);

  Open();
  EXPECT_EQ(w->windowTitle(), "Activities");
  EXPECT_EQ(w->Controls().size(), 35u);
  EXPECT_EQ(w->PushButton1->Caption(), "calculate activities");
  EXPECT_EQ(w->GroupBox4->Caption(), "select standard state conditions");
  EXPECT_EQ(w->StandardChoice0->Caption(), " Pure real gases at selected T and P");
  EXPECT_EQ(w->StandardChoice1->Caption(), " Pure real gases at selected T and P(ref):");
  EXPECT_EQ(w->StandardChoice2->Caption(), " Pure ideal gases at selected T and P(ref):");
  EXPECT_EQ(Label("StaticText9"), "MPa");
  EXPECT_EQ(Label("StaticText91"), "MPa");
  EXPECT_EQ(w->GroupBox3->Caption(), "Molar Volume: select mathematical solution*");
  EXPECT_EQ(w->GroupBox6->Caption(), "Temp. Unit");
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u02DACelsius"));
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_EQ(Label("Label1"), "Kelvin");
  EXPECT_EQ(Label("Label3"), "* cubic equatons have three solutions, of which two may be complex numbers");
  EXPECT_EQ(Label("Label4"), QString::fromUtf8(" cm\u00B3/mol"));
  EXPECT_EQ(Label("Label01"), QString::fromUtf8(" g/cm\u00B3"));
  EXPECT_EQ(w->ListBox1->Heading(0), "gas");
  EXPECT_EQ(w->ListBox1->Heading(1), "Vm (pure gas)");
  EXPECT_EQ(w->ListBox1->Heading(2), "activity");
  EXPECT_EQ(w->ListBox1->Heading(3), "coefficient");
  ExpectNothingChosen();
  for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_FALSE(w->IsEventImplemented("Close"));
  // Asking again gives the same window, not a second one.
  EXPECT_EQ(fw::ImplicitInstance<ActivityWindow>::Get(), w);
}

TEST_F(ActivityWindowTest, FixedFrameControlsInPlaceTabOrderAndIndependentGroups) {
  Open();
  ExpectFixedFrame(w, QSize(460, 700));
  ExpectReturnPresses(w, "calculate");
  struct Place {
    const char* name;
    int left, top, width, height;
  };
  const Place places[] = {
      {"PushButton1", 20, 515, 200, 30},     {"GroupBox4", 20, 360, 420, 140},
      {"StandardChoice0", 35, 390, 320, 25}, {"StandardChoice1", 35, 425, 250, 25},
      {"StandardChoice2", 35, 460, 255, 25}, {"dataEntryPref1", 300, 425, 100, 25},
      {"dataEntryPref2", 300, 460, 100, 25}, {"StaticText91", 405, 460, 30, 25},
      {"ListBox1", 30, 555, 400, 120},       {"warning", 240, 515, 190, 25},
      {"Slope", 265, 175, 160, 70},          {"Result", 185, 296, 100, 25},
      {"DensityResult", 185, 326, 100, 25},  {"Rectangle1", 20, 285, 420, 2},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const fw::Control* c = w->FindControl(p.name);
    // Stops here if the control is missing, because the next lines dereference it.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), p.left);
    EXPECT_EQ(c->Top(), p.top);
    EXPECT_EQ(c->Width(), p.width);
    EXPECT_EQ(c->Height(), p.height);
  }
  // The order is not the visual one: the chain starts at the activities button, and the third
  // standard state comes before the second.
  const QStringList expected = {"PushButton1",    "StandardChoice0", "StandardChoice2", "StandardChoice1",
                                "dataEntryPref1", "dataEntryPref2",  "ListBox1",        "dataEntryP",
                                "dataEntryT",     "calculate",       "Choice0",         "Choice1",
                                "Choice2",        "Clear",           "Celsius",         "Kelvin"};
  EXPECT_EQ(TabChain(w, expected.first(), expected.size()), expected);

  // A root is chosen first, so that a click on a standard state would show if it switched the root
  // buttons off.
  Calculate("3", "270");
  Choose(2);
  ChooseState(1);
  EXPECT_TRUE(w->StandardChoice1->Value());
  EXPECT_FALSE(w->StandardChoice0->Value());
  EXPECT_FALSE(w->StandardChoice2->Value());
  EXPECT_TRUE(w->Choice2->Value()) << "the root group is a group of its own";
  EXPECT_TRUE(w->Kelvin->Value());
  ClickRadio(w->StandardChoice2);
  EXPECT_FALSE(w->StandardChoice1->Value());
  EXPECT_TRUE(w->Choice2->Value());
}

// ---- the root choice: what it hands on ------------------------------------------------

TEST_F(ActivityWindowTest, RootChoiceStoresMixtureFugacitiesAndPureGasVolumesByTheButtonsRule) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> fluid;
    const char* P;
    const char* T;
    // The index of the root button, 0 to 2. It decides the mixture's root and also which pure-gas
    // volumes are stored.
    int choice;
    // Given to five digits: per gas the fugacity and the two pure volumes.
    std::vector<double> fugacity, first, second;
  };
  // At 500 K and 5 MPa pure water has three roots and pure CO2 one. Button 0 therefore stores
  // 713.39 and 46.229 for water, but 786.36 and 0 for CO2.
  const Case cases[] = {
      {"CO2 smallest root", {{kCO2, 1.0}}, "3", "270", 1, {3.2289}, {81.678}, {603.53}},
      {"CO2 largest root", {{kCO2, 1.0}}, "3", "270", 2, {2.5191}, {603.53}, {603.53}},
      {"H2O-CO2", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 0, {2.1970, 2.3734}, {713.39, 786.36}, {46.229, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    Globals::Fugacity[5] = 42.0;  // above `number`: kept
    const Mixture mix(c.fluid);
    const double T = std::atof(c.T), P = std::atof(c.P);
    Open();
    Calculate(c.P, c.T);
    Choose(c.choice);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    const double V = RootOfButton(RealRoots(mix.a(), mix.b(), T, P), c.choice);
    EXPECT_TRUE(Shows(Label("Result"), V));
    EXPECT_TRUE(Shows(Label("DensityResult"), mix.molarMass() / V));
    EXPECT_EQ(RowCount(w, "ListBox1"), 0) << "a choice lists nothing";
    for (std::size_t k = 0; k < mix.size(); ++k) {
      SCOPED_TRACE(k);
      const double f = mix.Phi(k, V, T, P) * mix.x[k] * P;
      EXPECT_NEAR(Globals::Fugacity[k], f, 1e-9 * f);
      EXPECT_NEAR(Globals::Fugacity[k], c.fugacity[k], 6e-5 * c.fugacity[k]);
      const std::vector<double> pure = RealRoots(PureA(mix.gasSlots[k]), PureB(mix.gasSlots[k]), T, P);
      // With three roots the first volume is the smallest for button 1 and the largest otherwise.
      const double first = pure.size() == 1 ? pure[0] : c.choice == 1 ? pure[0] : pure[2];
      // The second volume is 0 for a single root. With three it is the other outer root for
      // buttons 0 and 1, but for button 2 the largest again, so both entries are equal there.
      const double second = pure.size() == 1 ? 0 : c.choice == 1 ? pure[2] : c.choice == 0 ? pure[0] : pure[2];
      EXPECT_NEAR(Globals::Vm_pure[k][0], first, 1e-9 * first);
      EXPECT_NEAR(Globals::Vm_pure[k][1], second, 1e-9 * second);
      // The table gives five digits, and rounding to five digits can be off by up to 5e-5 of the
      // value; 6e-5 leaves a little room.
      EXPECT_NEAR(Globals::Vm_pure[k][0], c.first[k], 6e-5 * c.first[k]);
      EXPECT_NEAR(Globals::Vm_pure[k][1], c.second[k], 6e-5 * c.second[k]);
      EXPECT_EQ(Globals::Vm_pure[k][2], 0.0);
    }
    // The pure volumes beyond the fluid's gases are zero, whereas the fugacity planted beyond them
    // stays. The two arrays do not follow the same rule.
    for (std::size_t k = mix.size(); k <= 10; ++k) EXPECT_EQ(Globals::Vm_pure[k][0], 0.0) << k;
    EXPECT_EQ(Globals::Fugacity[5], 42.0);
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, ARefusedRootUndoesTheStandardStateAStableOneKeepsIt) {
  Open();
  Calculate("3", "270");
  Choose(2);
  ChooseState(1, "0.1");
  CalculateActivities();
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  // The old rows belong to the root left behind, so they go even though the state that produced
  // them still stands.
  Choose(1);  // stable too: state and reference pressure kept, list gone
  EXPECT_TRUE(w->StandardChoice1->Value());
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "0.1");
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "---");
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  // Between the two stable roots, the isotherm rises with volume, so this root is refused and
  // takes the standard state with it.
  Choose(0);  // the middle root: meta-stable
  EXPECT_TRUE(Label("Slope").startsWith("Positive slope dP/dV = 0.05114")) << Label("Slope").toStdString();
  EXPECT_EQ(Label("Result"), "---");
  EXPECT_EQ(Label("DensityResult"), "---");
  EXPECT_FALSE(AnyStateOn());
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "");
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "");
  // Now both the root and the state are missing, and the message names the root: that check comes
  // first.
  CalculateActivities();
  EXPECT_EQ(Label("warning"), kChooseReal);
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  Choose(2);
  EXPECT_EQ(Label("warning"), "") << "a choice empties the message";
}

// ---- activities ------------------------------------------------------------------------

struct ActivityCase {
  // One fluid, one path through the window and the standard state to compare with. The texts are
  // kept as typed, because they go into the fields as well as into the closed form.
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  const char* P;
  // A leading 'c' means the rest is typed with the Celsius button on: "c76.85" is 76.85 + 273.15 =
  // 350 K.
  const char* T;
  int choice;
  int state;
  const char* pref;  // typed into the state's field (state 1 or 2)
};

// The fluids are chosen so that single roots, liquid and vapour roots, and one to three gases each
// meet the standard states that matter for them.
std::vector<ActivityCase> ActivityCases() {
  return {
      // A pure gas against itself at T and P: activity 1.
      {"CO2 vapour against itself", {{kCO2, 1.0}}, "3", "270", 2, 0, ""},
      {"CO2 liquid against itself", {{kCO2, 1.0}}, "3", "270", 1, 0, ""},
      // The pure gas at 0.1 MPa: V0 about 22328, phi0 about 0.99465.
      {"CO2 vapour against the real gas at 0.1 MPa", {{kCO2, 1.0}}, "3", "270", 2, 1, "0.1"},
      {"CO2 liquid against the real gas at 0.1 MPa", {{kCO2, 1.0}}, "3", "270", 1, 1, "0.1"},
      // At 4 MPa the pure gas has three roots: the liquid one for the
      // liquid root of the mixture, the vapour one for the vapour root.
      {"CO2 liquid against the real gas at 4 MPa", {{kCO2, 1.0}}, "3", "270", 1, 1, "4"},
      {"CO2 vapour against the real gas at 4 MPa", {{kCO2, 1.0}}, "3", "270", 2, 1, "4"},
      {"CO2 vapour against the ideal gas at 0.1 MPa", {{kCO2, 1.0}}, "3", "270", 2, 2, "0.1"},
      {"H2O-CO2 against the real gases at P", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 0, 0, ""},
      {"H2O-CO2 against the real gases at 1 MPa", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 0, 1, "1"},
      {"H2O-CO2 against the ideal gases at 1 MPa", {{kH2O, 0.5}, {kCO2, 0.5}}, "5", "500", 0, 2, "1"},
      {"CO2-CH4 against the real gases at P", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, 0, ""},
      {"CO2-CH4 against the real gases at 0.1 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, 1, "0.1"},
      {"CO2-CH4 against the ideal gases at 10 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, "10", "300", 0, 2, "10"},
      {"N2-CO2-CH4, Celsius 76.85", {{kCO2, 0.2}, {kN2, 0.3}, {kCH4, 0.5}}, "20", "c76.85", 0, 1, "2.5"},
  };
}

TEST_F(ActivityWindowTest, ActivitiesAgainstTheClosedForm) {
  for (const ActivityCase& c : ActivityCases()) {
    SCOPED_TRACE(c.name);
    Publish(c.fluid);
    const Mixture mix(c.fluid);
    const bool celsius = c.T[0] == 'c';
    const double T = celsius ? std::atof(c.T + 1) + 273.15 : std::atof(c.T), P = std::atof(c.P);
    Open();
    // The unit comes before the entries, because switching it empties the temperature field.
    if (celsius) ClickRadio(w->Celsius);
    Calculate(c.P, celsius ? c.T + 1 : c.T);
    Choose(c.choice);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    ChooseState(c.state, c.pref);
    // A field whose state is not chosen holds dashes; with state 0 that is both of them.
    EXPECT_EQ(FieldText(w, "dataEntryPref1"), c.state == 1 ? c.pref : "---");
    EXPECT_EQ(FieldText(w, "dataEntryPref2"), c.state == 2 ? c.pref : "---");
    CalculateActivities();
    EXPECT_EQ(Label("warning"), "");
    ASSERT_EQ(RowCount(w, "ListBox1"), static_cast<int>(mix.size()));
    // State 0 has no typed pressure, so the reference is P itself; its empty text is not
    // converted.
    const double pref = c.state == 0 ? P : std::atof(c.pref);
    for (std::size_t k = 0; k < mix.size(); ++k) {
      SCOPED_TRACE(k);
      const int row = static_cast<int>(k);
      const Expected e = ExpectedActivity(mix, k, c.choice, T, P, c.state, pref);
      EXPECT_EQ(CellText(w, "ListBox1", row, 0), QString::fromStdString(Globals::GasName(mix.gasSlots[k])));
      EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 1), e.volume));
      EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 2), e.activity));
      EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 3), e.coefficient));
      if (mix.size() == 1) {
        // For a pure gas x is 1, so activity and coefficient are the same number and must read the
        // same.
        EXPECT_EQ(CellText(w, "ListBox1", row, 2), CellText(w, "ListBox1", row, 3));
      }
    }
    ExpectNoNonFiniteText();
    // Pressed again: the same list.
    const QString first = CellText(w, "ListBox1", 0, 2);
    // A second press must replace the rows, not add to them.
    CalculateActivities();
    EXPECT_EQ(RowCount(w, "ListBox1"), static_cast<int>(mix.size()));
    EXPECT_EQ(CellText(w, "ListBox1", 0, 2), first);
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, TheWorkedReferencePressureCase) {
  // Pure CO2 at 270 K and 3 MPa, vapour root; the pure gas at 0.1 MPa has
  // V0 = 22328 cm3/mol and phi0 = 0.99465, so a = 2.5191 / (0.99465 x 0.1).
  Open();
  Calculate("3", "270");
  Choose(2);
  ChooseState(1, "0.1");
  CalculateActivities();
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", 0, 1)), 22328, 0.5);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", 0, 2)), 2.5191 / (0.99465 * 0.1), 2e-3);
  // The reference pressure matters: at 0.2 MPa the activity is about half.
  Type("dataEntryPref1", "0.2");
  // The rows no longer match the pressure in the field, so they must not stay beside it.
  EXPECT_EQ(RowCount(w, "ListBox1"), 0) << "a new reference pressure empties the list";
  CalculateActivities();
  const Expected e = ExpectedActivity(Mixture({{kCO2, 1.0}}), 0, 2, 270, 3, 1, 0.2);
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), e.activity));
  // Doubling the reference pressure would halve the activity exactly if phi0 stayed the same. It
  // falls slightly with pressure, so the result lies a little above 12.66, within the 0.1 allowed.
  EXPECT_NEAR(e.activity, 2.5191 / (0.99465 * 0.1) / 2, 0.1);
}

TEST_F(ActivityWindowTest, AtVeryLowPressureEveryActivityIsItsFraction) {
  const std::vector<std::pair<int, double>> fluid = {{kCO2, 0.2}, {kN2, 0.3}, {kCH4, 0.5}};
  for (int state = 0; state <= 2; ++state) {
    SCOPED_TRACE(state);
    Publish(fluid);
    const Mixture mix(fluid);
    Open();
    Calculate("1e-6", "300");
    Choose(0);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope"));
    // The reference pressure equals P. With all coefficients close to 1, a = x P / P = x whichever
    // state is chosen, so N2 must show about 0.3 and a coefficient of 1.
    ChooseState(state, "1e-6");
    CalculateActivities();
    ASSERT_EQ(RowCount(w, "ListBox1"), 3);
    for (int row = 0; row < 3; ++row) {
      EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", row, 2)), mix.x[row], 1e-6) << row;
      EXPECT_NEAR(NumberIn(CellText(w, "ListBox1", row, 3)), 1.0, 1e-6) << row;
    }
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, AgainstTheIdealGasAtPTheCoefficientIsTheMixturesFugacityCoefficient) {
  const std::vector<std::pair<int, double>> fluid = {{kH2O, 0.5}, {kCO2, 0.5}};
  Publish(fluid);
  const Mixture mix(fluid);
  Open();
  Calculate("5", "500");
  Choose(0);
  // With phi0 = 1 and the reference at P, a / x = phi x P / (P x), which leaves phi alone. The
  // column can then be compared with the mixture's coefficient directly.
  ChooseState(2, "5");
  CalculateActivities();
  const double V = RealRoots(mix.a(), mix.b(), 500, 5).at(0);
  ASSERT_EQ(RowCount(w, "ListBox1"), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 3), mix.Phi(row, V, 500, 5))) << row;
    // An ideal gas's volume does not depend on which gas it is: 8.314472 x 500 / 5 = 831.4472 for
    // both rows.
    EXPECT_TRUE(Shows(CellText(w, "ListBox1", row, 1), R * 500 / 5)) << "the same for every gas";
  }
}

// ---- refusals ----------------------------------------------------------------------------

TEST_F(ActivityWindowTest, CalculateActivitiesSaysWhatIsMissing) {
  struct Case {
    const char* name;
    // Brings a freshly opened window to the state in question; the press on the button follows for
    // all cases alike.
    std::function<void(ActivityWindowTest&)> prepare;
    QString message;
  };
  // The root is asked for before the standard state: a fresh window lacks both and names the root.
  // A refused root counts as no root, even when a state had been chosen before it.
  const Case cases[] = {
      {"a fresh window", [](ActivityWindowTest&) {}, kChooseReal},
      {"roots offered, none chosen, a state chosen",
       [](ActivityWindowTest& t) {
         t.Calculate("3", "270");
         t.ChooseState(0);
       },
       kChooseReal},
      {"a stable root, no standard state",
       [](ActivityWindowTest& t) {
         t.Calculate("3", "270");
         t.Choose(2);
       },
       kSelectState},
      {"a refused root after a standard state",
       [](ActivityWindowTest& t) {
         t.Calculate("3", "270");
         t.Choose(2);
         t.ChooseState(0);
         t.Choose(0);
       },
       kChooseReal},
      {"a complex root",
       [](ActivityWindowTest& t) {
         // At 400 K and 10 MPa CO2 has one real root, so button 1 stands for a complex one.
         t.Calculate("10", "400");
         t.Choose(1);
       },
       kChooseReal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    c.prepare(*this);
    CalculateActivities();
    EXPECT_EQ(Label("warning"), c.message);
    EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    fw::testing::CloseAllWindows();
  }
  // Of the checks, "calculate and select molar volume" is the one for a
  // root not chosen while a stable one stands; a reset leaves neither.
  EXPECT_NE(kCalculateAndSelect, kChooseReal);
}

TEST_F(ActivityWindowTest, AReferencePressureThatIsNoPositiveNumberIsRefused) {
  // These are empty, zero, negative, not a number or, as 1e400, beyond the range of a double.
  // "0e5" is a well-formed number but still zero, and "---" is the text the window itself writes
  // into an unused field.
  const char* entries[] = {"", "0", "-1", "-0.5", "abc", "---", "1e400", "0e5"};
  for (int state = 1; state <= 2; ++state) {
    for (const char* entry : entries) {
      SCOPED_TRACE(std::to_string(state) + " \"" + entry + "\"");
      Open();
      Calculate("3", "270");
      Choose(2);
      ChooseState(state, entry);
      CalculateActivities();
      EXPECT_EQ(Label("warning"), kNoReference);
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
      // Typed into the other state's field: ignored.
      Type(state == 1 ? "dataEntryPref2" : "dataEntryPref1", "0.1");
      EXPECT_EQ(Label("warning"), "") << "typing empties the message";
      // The good pressure sits in the field of the state that is not chosen, so the refusal must
      // come again.
      CalculateActivities();
      EXPECT_EQ(Label("warning"), kNoReference);
      // A good one passes and empties the message before the rows.
      Type(state == 1 ? "dataEntryPref1" : "dataEntryPref2", "0.1");
      CalculateActivities();
      EXPECT_EQ(Label("warning"), "");
      EXPECT_EQ(RowCount(w, "ListBox1"), 1);
      fw::testing::CloseAllWindows();
    }
  }
}

TEST_F(ActivityWindowTest, StandardStateFieldsFollowTheChoice) {
  Open();
  Calculate("3", "270");
  Choose(2);
  // Typed while no state is on, to show that the click on the state clears it.
  Type("dataEntryPref1", "0.5");
  ClickRadio(w->StandardChoice1);
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "") << "a pressure typed before the choice is lost";
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "---");
  ClickRadio(w->StandardChoice2);
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "---");
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "");
  ClickRadio(w->StandardChoice0);
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "---");
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "---");
  // With the state at P, a number in either field is ignored.
  CalculateActivities();
  ASSERT_EQ(RowCount(w, "ListBox1"), 1);
  // Kept for comparison: with state 0 a number typed into a pressure field must not change this
  // text.
  const QString atP = CellText(w, "ListBox1", 0, 2);
  Type("dataEntryPref1", "0.1");
  // Typing empties the list even where the field has no say in the result; the next press brings
  // the same activity back.
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  CalculateActivities();
  EXPECT_EQ(CellText(w, "ListBox1", 0, 2), atP);
  // Another state empties the list and the message; the root stays.
  ClickRadio(w->StandardChoice2);
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  // Changing the state undoes only what depends on it; the root and its texts belong to an earlier
  // step.
  EXPECT_TRUE(w->Choice2->Value());
  EXPECT_FALSE(Label("Result").isEmpty());
  EXPECT_FALSE(Label("Slope").isEmpty());
}

// ---- the engine's cut-off and absurd values --------------------------------------------------

TEST_F(ActivityWindowTest, ValuesTheEngineCannotGiveReadDashesWithAMessage) {
  struct Case {
    const char* name;
    const char* P;
    int state;
    const char* pref;
    QString message;
    // The volume and the activity are judged apart: a pure gas can have a volume to show although
    // its fugacity coefficient is out of range.
    bool volumeShown, activityShown;
  };
  // CO2 at 300 K and 20000 MPa: ln phi about 340, beyond the cut-off, in the
  // mixture and for the pure gas at P.
  const Case cases[] = {
      {"mixture and pure gas cut off", "20000", 0, "", kOutOfRange, true, false},
      {"mixture cut off, ideal state", "20000", 2, "0.1", kOutOfRange, true, false},
      {"reference pressure too small for a double volume", "3", 2, "1e-320", kValueOutOfRange, false, false},
      {"reference pressure cut off for the pure gas", "3", 1, "20000", kOutOfRange, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Calculate(c.P, "300");
    Choose(0);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    ChooseState(c.state, c.pref);
    CalculateActivities();
    // The gas keeps its row; only the values that cannot be given turn into dashes.
    ASSERT_EQ(RowCount(w, "ListBox1"), 1);
    // Dashes must stand exactly where no value is expected, so a number shown in excess fails as
    // much as a missing one.
    EXPECT_EQ(CellText(w, "ListBox1", 0, 1) == "---", !c.volumeShown) << CellText(w, "ListBox1", 0, 1).toStdString();
    EXPECT_EQ(CellText(w, "ListBox1", 0, 2) == "---", !c.activityShown);
    EXPECT_EQ(CellText(w, "ListBox1", 0, 3) == "---", !c.activityShown);
    EXPECT_EQ(Label("warning"), c.message);
    ExpectNoNonFiniteText();
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, AbsurdInputsNeverShowANonFiniteNumber) {
  // Far too small, far too large and two values in between, so that quotients can overflow or
  // vanish without any single entry being refused as text.
  const char* prefs[] = {"1e-300", "1e300", "1e-9", "1e6"};
  const std::pair<const char*, const char*> inputs[] = {{"1e-9", "300"}, {"1e300", "300"}, {"10", "1e300"},
                                                        {"1e-12", "1e-6"}, {"1e6", "300"}};
  for (auto [P, T] : inputs) {
    Open();
    Calculate(P, T);
    for (int n = 0; n <= 2; ++n) {
      Choose(n);
      // Only a stable root leads on to activities. An input that offers none is passed over, since
      // the test asks only that nothing non-finite is shown.
      if (!Label("Slope").startsWith("Negative")) continue;
      for (int state = 0; state <= 2; ++state) {
        for (const char* pref : prefs) {
          SCOPED_TRACE(std::string(P) + " MPa " + T + " K, root " + std::to_string(n) + ", state " +
                       std::to_string(state) + " at " + pref);
          // State 0 ignores the pressure, so its four passes repeat one another. One stable root
          // gives 3 x 4 = 12 presses.
          ChooseState(state, pref);
          CalculateActivities();
          ExpectNoNonFiniteText();
        }
      }
    }
    fw::testing::CloseAllWindows();
  }
}

// ---- resets ------------------------------------------------------------------------------

TEST_F(ActivityWindowTest, ResetTriggers) {
  // One way to undo a choice and what it leaves behind: the two entries, the shared root and the
  // captions of the root buttons.
  struct Trigger {
    const char* name;
    std::function<void(ActivityWindowTest&)> act;
    const char* pAfter;
    const char* tAfter;
    // Kept apart from the captions because activation splits them: the shared roots stay, but this
    // window no longer offers them.
    bool sharedRootsKept;
    bool rootsOffered;
  };
  // The entries start as "3" and "270"; typing a digit gives "35" and deleting one gives "27". The
  // unit switch empties the temperature only, and clear empties both entries.
  const Trigger triggers[] = {
      {"typing in the pressure", [](ActivityWindowTest& t) { QTest::keyClicks(t.w->dataEntryP, "5"); }, "35", "270",
       false, false},
      {"typing in the temperature",
       [](ActivityWindowTest& t) { QTest::keyClick(t.w->dataEntryT, Qt::Key_Backspace); }, "3", "27", false, false},
      {"unit switch", [](ActivityWindowTest& t) { ClickRadio(t.w->Celsius); }, "3", "", false, false},
      {"clear", [](ActivityWindowTest& t) { fw::testing::Click(t.w->Clear); }, "", "", false, false},
      {"activation", [](ActivityWindowTest& t) { t.w->RaiseActivate(); }, "3", "270", true, false},
      {"calculate again", [](ActivityWindowTest& t) { fw::testing::Click(t.w->calculate); }, "3", "270", true, true},
  };
  for (const Trigger& trigger : triggers) {
    SCOPED_TRACE(trigger.name);
    Open();
    Calculate("3", "270");
    const QString caption = Caption(2);
    Choose(2);
    ChooseState(1, "0.1");
    CalculateActivities();
    ASSERT_EQ(RowCount(w, "ListBox1"), 1);
    ASSERT_EQ(w->DefaultButton(), w->PushButton1) << "Return now calculates activities";
    // Read before the trigger, to compare the shared array with it afterwards.
    const double root = Globals::Vm_mix[2];
    // The cursor goes to the end of both texts, so the typed 5 follows the 3 and Backspace removes
    // the 0 of 270.
    w->dataEntryP->setCursorPosition(w->dataEntryP->text().size());
    w->dataEntryT->setCursorPosition(w->dataEntryT->text().size());

    trigger.act(*this);

    ExpectNothingChosen();
    EXPECT_EQ(Caption(2), trigger.rootsOffered ? caption : QString());
    EXPECT_EQ(FieldText(w, "dataEntryP"), trigger.pAfter);
    EXPECT_EQ(FieldText(w, "dataEntryT"), trigger.tAfter);
    EXPECT_EQ(Globals::Vm_mix[2], trigger.sharedRootsKept ? root : 0.0);
    EXPECT_EQ(w->ListBox1->Heading(2), "activity");
    // Nothing of the earlier choice can be listed now.
    Choose(2);
    ChooseState(1, "0.1");
    CalculateActivities();
    if (trigger.rootsOffered) {
      EXPECT_EQ(RowCount(w, "ListBox1"), 1);
    } else {
      EXPECT_EQ(Label("Result"), "");
      EXPECT_EQ(Label("warning"), kChooseReal);
      EXPECT_EQ(RowCount(w, "ListBox1"), 0);
    }
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, ARejectedCalculateKeepsItsMessageAfterUndoingTheStandardState) {
  Open();
  Calculate("3", "270");
  Choose(2);
  ChooseState(0);
  // An empty pressure makes the next calculate fail, and changing the entry has already undone the
  // standard state.
  Type("dataEntryP", "");
  ChooseState(0);  // nothing chosen after the entry change: choose it again
  fw::testing::Click(w->calculate);
  // Undoing a state also empties the message line, so the message has to be written after that
  // step to be read here.
  EXPECT_EQ(Label("warning"), kInputWarning);
  EXPECT_FALSE(AnyStateOn());
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "");
  EXPECT_EQ(FieldText(w, "dataEntryPref2"), "");
}

TEST_F(ActivityWindowTest, EntryRulesAreThoseOfTheFugacitiesWindow) {
  struct Case {
    const char* P;
    const char* entry;
    bool celsius;
    // A refused entry stays as typed, so the user can correct it; only the empty Celsius entry is
    // filled in.
    const char* fieldAfter;
    bool computed;
  };
  // An empty Celsius field means zero degrees and is computed as 273.15 K. "abc" would convert to
  // the same zero but is refused, as is -273.15 Celsius, which is 0 K. A number followed by a unit
  // or split by a space is not accepted either.
  const Case cases[] = {
      {"10", "", true, "0.000", true},        {"10", "abc", true, "abc", false},
      {"10", "1 000", false, "1 000", false}, {"10 MPa", "300", false, "300", false},
      {"10", "-273.15", true, "-273.15", false}, {"10", "1e400", true, "1e400", false},
      {"10", "", false, "", false},           {"0", "300", false, "300", false},
      {"1e400", "300", false, "300", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.P) + " MPa, " + c.entry + (c.celsius ? " Celsius" : " Kelvin"));
    Open();
    if (c.celsius) ClickRadio(w->Celsius);
    Calculate(c.P, c.entry);
    EXPECT_EQ(FieldText(w, "dataEntryT"), c.fieldAfter);
    EXPECT_EQ(Label("warning"), c.computed ? QString() : kInputWarning);
    // The captions are the second sign of a calculation: filled when it ran, empty when the
    // entries were refused.
    EXPECT_EQ(Caption(0).isEmpty(), !c.computed);
    fw::testing::CloseAllWindows();
  }
}

TEST_F(ActivityWindowTest, OtherWindowsWritingTheSharedPureVolumesChangeNothingHere) {
  Open();
  Calculate("3", "270");
  Choose(2);
  ChooseState(0);
  CalculateActivities();
  const QString before = CellText(w, "ListBox1", 0, 1);
  // Overwrites the shared values after the choice. The list must come from what the window kept
  // for itself.
  Globals::Vm_pure[0][0] = 50.0;  // the molar-volumes window chose another root
  Globals::Fugacity[0] = 7.0;
  CalculateActivities();
  EXPECT_EQ(CellText(w, "ListBox1", 0, 1), before);
  // Pure CO2 against itself at P is exactly 1. Had the planted fugacity of 7 been used, the
  // activity would be about 7 / 2.5191 = 2.78.
  EXPECT_TRUE(Shows(CellText(w, "ListBox1", 0, 2), 1.0));
}

TEST_F(ActivityWindowTest, EmptyFluidSaysSo) {
  Open();
  Calculate("3", "270");
  Choose(2);
  ChooseState(0);
  // No activation follows, so the window still shows its root and state and has to notice the
  // empty fluid when the button is pressed.
  ClearComposition();  // "clear" in the fluid window, without leaving this one
  CalculateActivities();
  EXPECT_EQ(Label("warning"), kNoFluid);
  EXPECT_EQ(RowCount(w, "ListBox1"), 0);
  Choose(1);
  EXPECT_EQ(Label("warning"), kNoFluid);
  EXPECT_EQ(Label("Result"), "---");
  // With the activation the window starts afresh, and calculate itself must now report the missing
  // fluid and offer no roots.
  w->RaiseActivate();
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Label("warning"), kNoFluid);
  for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty());
}

TEST_F(ActivityWindowTest, ReturnPressesTheNextStep) {
  Open();
  Type("dataEntryP", "3");
  Type("dataEntryT", "270");
  fw::testing::PressReturn(w);
  ASSERT_FALSE(Caption(2).isEmpty()) << "Return pressed calculate";
  Choose(2);
  ChooseState(1, "0.1");
  // The focus is in a text field, so Return must reach the default button from there without
  // changing the typed pressure.
  w->dataEntryPref1->setFocus();
  fw::testing::PressReturn(w);
  EXPECT_EQ(RowCount(w, "ListBox1"), 1) << "Return pressed calculate activities";
  EXPECT_EQ(FieldText(w, "dataEntryPref1"), "0.1");
  ExpectReturnPresses(w, "PushButton1");
}

// ---- the numbers without a window ---------------------------------------------------------

TEST(ActivityResults, AGasOfFractionZeroHasNoCoefficientAndNoNaN) {
  // The root is filled in by hand, so the calculation runs on values that no window entry has to
  // produce.
  activities::ChosenRoot root;
  root.button = 0;
  root.T = 300;
  root.P = 1;
  const double a = PureA(kCO2), b = PureB(kCO2);
  root.gases.push_back({"CO2", 1.0, a, b, 0.99, true, RealRoots(a, b, 300, 1).at(0)});
  // N2 is listed with fraction 0, so its coefficient would be 0 / 0.
  root.gases.push_back({"N2", 0.0, PureA(kN2), PureB(kN2), 0.0, true, RealRoots(PureA(kN2), PureB(kN2), 300, 1).at(0)});
  for (auto state : {activities::StandardState::RealAtP, activities::StandardState::RealAtReference,
                     activities::StandardState::IdealAtReference}) {
    const activities::ActivityResults r = activities::ComputeActivities(root, state, 0.5);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.lines[1].activityShown);
    // An activity of 0 is a true result and is shown. The coefficient has no value, so it is
    // marked as not shown, and neither out-of-range flag is raised for it.
    EXPECT_EQ(r.lines[1].activity, 0.0);
    EXPECT_FALSE(r.lines[1].coefficientShown);
    EXPECT_TRUE(r.lines[0].coefficientShown);
    EXPECT_FALSE(r.coefficientCutOff);
    EXPECT_FALSE(r.otherOutOfRange);
  }
}

TEST(ActivityResults, PureGasRootsByButton) {
  // CO2 at 270 K and 3 MPa has three roots; at 0.1 MPa one.
  const double a = PureA(kCO2), b = PureB(kCO2);
  const std::vector<double> r = RealRoots(a, b, 270, 3);
  ASSERT_EQ(r.size(), 3u);
  struct Case {
    int button;
    double first, second;
  };
  // Button 0 gives largest and smallest, button 1 smallest and largest, button 2 the largest
  // twice.
  const Case cases[] = {{0, r[2], r[0]}, {1, r[0], r[2]}, {2, r[2], r[2]}};
  for (const Case& c : cases) {
    const activities::PureGasVolumes v = activities::PickPureGasRoots(a, b, 270, 3, c.button);
    EXPECT_NEAR(v.first, c.first, 1e-9 * c.first) << c.button;
    EXPECT_NEAR(v.second, c.second, 1e-9 * c.second) << c.button;
  }
  const double single = RealRoots(a, b, 270, 0.1).at(0);
  for (int n = 0; n <= 2; ++n) {
    const activities::PureGasVolumes v = activities::PickPureGasRoots(a, b, 270, 0.1, n);
    EXPECT_NEAR(v.first, single, 1e-9 * single);
    // A single root leaves no second volume, whichever button is on, and 0 stands for that.
    EXPECT_EQ(v.second, 0.0);
  }
}

// ---- the picture of the window -------------------------------------------------------------

TEST_F(ActivityWindowTest, TheLongestTextsFitTheirLabels) {
  auto fits = [this](const char* name) {
    const fw::Label* label = w->Find<fw::Label>(name);
    // The text is wrapped at the label's width in a space 1000 high, so the height it needs can
    // come out larger than the label and be noticed. The width check catches a single word too
    // long to wrap.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000), Qt::TextWordWrap,
                                                           label->Text());
    EXPECT_LE(needed.height(), label->Height()) << name << ": " << label->Text().toStdString();
    EXPECT_LE(needed.width(), label->Width()) << name << ": " << label->Text().toStdString();
  };
  Open();
  for (const QString& message : {kInputWarning, kComplex, kSelectState, kCalculateAndSelect, kChooseReal,
                                 kNoReference, kOutOfRange, kValueOutOfRange, kNoFluid}) {
    // Written straight into the label, so each message can be measured without bringing about its
    // cause.
    w->warning->SetText(message);
    fits("warning");
  }
  Calculate("3", "270");
  // The middle root gives the longer "Positive slope" text; the smallest root below gives the
  // "Negative slope" one.
  Choose(0);
  fits("Slope");
  Choose(1);
  fits("Slope");
}

TEST_F(ActivityWindowTest, ElevenGasesGrabToAPicture) {
  std::vector<std::pair<int, double>> fluid;
  // Ten fractions of 0.09 and one of 0.1 add up to 1, with each of the slots 0 to 10 in use.
  for (int slot = 0; slot <= 10; ++slot) fluid.push_back({slot, slot == 10 ? 0.1 : 0.09});
  Publish(fluid);
  Open();
  Calculate("10", "500");
  Choose(0);
  ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
  ChooseState(1, "0.1");
  CalculateActivities();
  // Each gas must have its row, even though the list is only 120 high.
  ASSERT_EQ(RowCount(w, "ListBox1"), 11);
  const QImage image = Grab(w);
  EXPECT_GE(image.height(), 700);
}

}  // namespace
