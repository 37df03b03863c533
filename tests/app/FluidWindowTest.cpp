// The fluid window driven as the user drives it: typing fractions, reading
// the running sum, choosing a procedure and pressing "next".
#include <QLineEdit>
#include <cmath>

#include "app/App.h"
#include "app/Procedures.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "tests/app/ProcedureWindowsExpected.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RadioValue;
using fw::testing::Type;

const char* const kFields[11] = {"H2Onumber", "CO2number", "N2number",  "H2Snumber", "NH3number", "H2number",
                                 "O2number",  "COnumber",  "Arnumber",  "CH4number", "C2H6number"};

class FluidWindow : public fluid_window::FluidWindowTest {
 protected:
  static Start2* Open() { return fw::ImplicitInstance<Start2>::Get(); }
};

// Puts a known earlier publication into the fluid state, so that a refusal
// can be seen to leave it alone.
void PublishEarlierFluid() {
  Globals::number = 1;
  Globals::gas[0] = 2;
  Globals::gas[1] = 5;
  Globals::composition[0] = 0.25;
  Globals::composition[1] = 0.75;
  Globals::CriticalValues({0, 0, 0.25, 0, 0, 0.75, 0, 0, 0, 0, 0});
}

// Critical temperatures of the gas table, by gas slot.
const double kCriticalT[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                               154.581, 132.85,  150.87,  190.564, 305.33};

struct Entry {
  const char* field;
  const char* text;
};

struct Case {
  const char* what;
  std::vector<Entry> entries;  // typed in this order
  const char* sumAfterTyping;
  bool accepted;
  std::vector<int> gas;  // published gas slots, in component order
  std::vector<double> composition;
};

TEST_F(FluidWindow, NextPublishesOnlyCompositionsThatAddUpToExactlyOne) {
  const std::vector<Case> cases = {
      {"two halves", {{"H2Onumber", "0.5"}, {"CO2number", "0.5"}}, "1", true, {0, 1}, {0.5, 0.5}},
      {"pure CH4", {{"CH4number", "1"}}, "1", true, {9}, {1.0}},
      {"packing follows gas order, not typing order",
       {{"CH4number", "0.2"}, {"H2Onumber", "0.8"}}, "1", true, {0, 9}, {0.8, 0.2}},
      {"0.0021 rounds to its exact slot", {{"H2Onumber", "0.0021"}, {"CO2number", "0.9979"}}, "1", true,
       {0, 1}, {0.0021, 0.9979}},
      {"0.0157", {{"N2number", "0.0157"}, {"C2H6number", "0.9843"}}, "1", true, {2, 10}, {0.0157, 0.9843}},
      {"three decimals", {{"H2Onumber", "0.333"}, {"CO2number", "0.667"}}, "1", true, {0, 1}, {0.333, 0.667}},
      {"seven tenths and three tenths", {{"H2Onumber", "0.7"}, {"CO2number", "0.3"}}, "1", true, {0, 1},
       {0.7, 0.3}},
      {"twelve decimals", {{"Arnumber", "0.999999999999"}, {"O2number", "0.000000000001"}}, "1", true,
       {6, 8}, {1e-12, 0.999999999999}},
      {"decimal commas", {{"H2Onumber", "0,25"}, {"CO2number", "0,75"}}, "1", true, {0, 1}, {0.25, 0.75}},
      {"decimal comma and blanks", {{"H2Snumber", " 0,4 "}, {"NH3number", ".6"}}, "1", true, {3, 4},
       {0.4, 0.6}},
      {"all eleven gases",
       {{"H2Onumber", "0.1"}, {"CO2number", "0.1"}, {"N2number", "0.1"}, {"H2Snumber", "0.1"},
        {"NH3number", "0.1"}, {"H2number", "0.1"}, {"O2number", "0.1"}, {"COnumber", "0.1"},
        {"Arnumber", "0.1"}, {"CH4number", "0.05"}, {"C2H6number", "0.05"}},
       "1", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.05, 0.05}},
      // Refusals: the sum label says what to do, nothing is published.
      {"sum below one", {{"H2Onumber", "0.3"}, {"CO2number", "0.3"}}, "0.6", false, {}, {}},
      {"one unit short reads as such", {{"H2Onumber", "0.999999999999"}}, "0.999999999999", false, {}, {}},
      {"one unit over", {{"H2Onumber", "0.5"}, {"CO2number", "0.500000000001"}}, "1.000000000001", false, {},
       {}},
      {"negative fraction, though the sum is one", {{"H2Onumber", "1.2"}, {"CO2number", "-0.2"}}, "1", false,
       {}, {}},
      {"numeral beyond the double range", {{"H2Onumber", "1e400"}, {"CO2number", "1"}}, "adjust fractions!",
       false, {}, {}},
      // Not wholly one number: no fraction at all, never 0 or its front.
      {"text that is no number", {{"H2Onumber", "abc"}, {"COnumber", "1"}}, "adjust fractions!", false, {}, {}},
      {"a unit after the fraction", {{"H2Snumber", "0.4 mol"}, {"NH3number", "0.6"}}, "adjust fractions!", false,
       {}, {}},
      {"a thousands space", {{"H2Onumber", "0.5"}, {"CO2number", "0.5 00"}}, "adjust fractions!", false, {}, {}},
      {"entry beyond the scale", {{"H2Onumber", "1e7"}, {"CO2number", "-1e7"}, {"N2number", "1"}},
       "adjust fractions!", false, {}, {}},
      {"nothing typed", {}, "0", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PublishEarlierFluid();
    Start2* w = Open();
    for (const Entry& e : c.entries) Type(w, e.field, e.text);
    EXPECT_EQ(LabelText(w, "Sum"), c.sumAfterTyping);

    Click(w, "Continue1");
    if (c.accepted) {
      EXPECT_EQ(LabelText(w, "Sum"), c.sumAfterTyping);  // not written on success
      EXPECT_EQ(LabelText(w, "Warning2"), "Warning: select procedure!");
      ASSERT_EQ(Globals::number, static_cast<Globals::Integer>(c.gas.size()) - 1);
      for (std::size_t i = 0; i < c.gas.size(); ++i) {
        EXPECT_EQ(Globals::gas[i], c.gas[i]) << i;
        EXPECT_DOUBLE_EQ(Globals::composition[i], c.composition[i]) << i;
      }
      // CriticalValues has run for the same components.
      for (std::size_t i = 0; i < c.gas.size(); ++i)
        EXPECT_DOUBLE_EQ(Globals::Tcrit[i], kCriticalT[c.gas[i]]) << i;
    } else {
      EXPECT_EQ(LabelText(w, "Sum"), "adjust fractions!");
      EXPECT_EQ(LabelText(w, "Warning2"), "");  // a refusal is no selection warning
      EXPECT_EQ(Globals::number, 1);
      EXPECT_EQ(Globals::gas[0], 2);
      EXPECT_EQ(Globals::gas[1], 5);
      EXPECT_EQ(Globals::composition[0], 0.25);
      EXPECT_EQ(Globals::composition[1], 0.75);
      EXPECT_DOUBLE_EQ(Globals::Tcrit[0], 126.193);  // N2 still
      EXPECT_DOUBLE_EQ(Globals::Tcrit[1], 32.98);    // H2 still
    }
    w->Close();
    fw::testing::CloseAllWindows();
  }
}

TEST_F(FluidWindow, PublishedConstantsBelongToThePublishedGases) {
  Start2* w = Open();
  Type(w, "CH4number", "0.5");
  Type(w, "CO2number", "0.5");
  Click(w, "Continue1");
  ASSERT_EQ(Globals::number, 1);
  EXPECT_DOUBLE_EQ(Globals::Tcrit[0], 304.128);  // CO2
  EXPECT_DOUBLE_EQ(Globals::Tcrit[1], 190.564);  // CH4
  EXPECT_DOUBLE_EQ(Globals::molemass[1], 16.04276);
  EXPECT_DOUBLE_EQ(Globals::a_waals[0][1], std::sqrt(Globals::a_waals[0][0] * Globals::a_waals[1][1]));
  EXPECT_EQ(LabelText(w, "Warning2"), "Warning: select procedure!");
}

TEST_F(FluidWindow, EveryKeystrokeUpdatesTheSlotAndTheRunningSum) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.5");
  EXPECT_EQ(Globals::IntegerFraction[0], 500000000000);
  for (int s = 1; s < 11; ++s) EXPECT_EQ(Globals::IntegerFraction[s], 0) << s;
  EXPECT_EQ(LabelText(w, "Sum"), "0.5");
  Type(w, "CO2number", "0.5");
  EXPECT_EQ(Globals::IntegerFraction[1], 500000000000);
  EXPECT_EQ(LabelText(w, "Sum"), "1");
  Type(w, "H2Onumber", "");
  EXPECT_EQ(Globals::IntegerFraction[0], 0);
  EXPECT_EQ(LabelText(w, "Sum"), "0.5");

  // The field on screen and the slot it writes: the tenth field from the
  // top is CH4 (slot 9), the seventh O2 (slot 6).
  Type(w, "CH4number", "0.25");
  EXPECT_EQ(Globals::IntegerFraction[9], 250000000000);
  Type(w, "O2number", "0.125");
  EXPECT_EQ(Globals::IntegerFraction[6], 125000000000);
  EXPECT_EQ(LabelText(w, "Sum"), "0.875");

  // A refusal stays in the label only until the next edit.
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Sum"), "adjust fractions!");
  Type(w, "N2number", "0.125");
  EXPECT_EQ(LabelText(w, "Sum"), "1");
}

TEST_F(FluidWindow, ClearEmptiesTheFieldsAndWithdrawsTheComposition) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.7");
  Type(w, "CO2number", "0.3");
  Click(w, "Spinodal");
  Click(w, "Continue1");
  ASSERT_EQ(Globals::number, 1);

  Click(w, "Clear");
  for (const char* f : kFields) EXPECT_EQ(FieldText(w, f), "") << f;
  for (int s = 0; s < 11; ++s) EXPECT_EQ(Globals::IntegerFraction[s], 0) << s;
  EXPECT_EQ(LabelText(w, "Sum"), "0");
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(Globals::composition[i], 0) << i;
  // The gases, their constants and the chosen procedure stay.
  EXPECT_EQ(Globals::number, 1);
  EXPECT_EQ(Globals::gas[1], 1);
  EXPECT_DOUBLE_EQ(Globals::Tcrit[0], 647.096);
  EXPECT_TRUE(RadioValue(w, "Spinodal"));
}

TEST_F(FluidWindow, SelectionWarningComesAndGoes) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.7");
  Type(w, "CO2number", "0.3");
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Warning2"), "Warning: select procedure!");
  EXPECT_EQ(Globals::number, 1);  // published all the same
  Click(w, "Isotherms");
  EXPECT_EQ(LabelText(w, "Warning2"), "");
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Warning2"), "");
}

// The radio button of every procedure, found by name; a missing one fails
// the test that asks for it.
fw::RadioButton* RadioOf(const Start2* w, const char* radio) {
  return dynamic_cast<fw::RadioButton*>(w->FindControl(QString::fromLatin1(radio)));
}

TEST_F(FluidWindow, RadioButtonsFormOneGroup) {
  Start2* w = Open();
  for (const ExpectedWindow& e : kExpectedWindows) {
    ASSERT_NE(RadioOf(w, e.radio), nullptr) << e.radio;
    EXPECT_FALSE(RadioValue(w, e.radio)) << e.radio;
  }
  Click(w, "Pressures");
  Click(w, "Spinodal");
  Click(w, "Spinodal");
  for (const ExpectedWindow& e : kExpectedWindows)
    EXPECT_EQ(RadioValue(w, e.radio), QLatin1String(e.radio) == QLatin1String("Spinodal")) << e.radio;
}

// The registration list holds the thirteen procedures, each once, in the
// order in which "next" tests their radio buttons (Molar Volumes first,
// though Pressures and Temperatures stand above it on screen).
TEST_F(FluidWindow, TheThirteenProceduresAreRegisteredInTheOrderNextTestsThem) {
  ASSERT_EQ(kProcedureTestOrder.size(), std::size(kExpectedWindows));
  for (std::size_t i = 0; i < std::size(kExpectedWindows); ++i) {
    EXPECT_STREQ(kProcedureTestOrder[i].radio, kExpectedWindows[i].radio) << i;
    const ProcedureChoice* registered = RegisteredProcedure(kExpectedWindows[i].radio);
    ASSERT_NE(registered, nullptr) << kExpectedWindows[i].radio << " is not registered";
    EXPECT_EQ(static_cast<std::size_t>(registered->procedure), i) << kExpectedWindows[i].radio;
  }
}

// Each procedure's radio button leads to its own window, once; the
// composition is published before it opens.
TEST_F(FluidWindow, NextOpensTheChosenProcedureWindowOnce) {
  for (const ExpectedWindow& e : kExpectedWindows) {
    SCOPED_TRACE(e.radio);
    Start2* w = Open();
    ASSERT_NE(RadioOf(w, e.radio), nullptr);
    Type(w, "CO2number", "1");
    Click(w, e.radio);
    const std::size_t before = fw::OpenWindows().size();
    Click(w, "Continue1");
    EXPECT_EQ(fw::HandlerFailureCount(), 0) << fw::LastHandlerFailure().toStdString();
    EXPECT_EQ(LabelText(w, "Warning2"), "");
    EXPECT_EQ(Globals::number, 0);
    EXPECT_EQ(Globals::gas[0], 1);
    EXPECT_EQ(fw::OpenWindows().size(), before + 1);
    Click(w, "Continue1");  // the same window again, not a second one
    EXPECT_EQ(fw::OpenWindows().size(), before + 1);
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }
}

// The window each radio button leads to, by class and title, with the
// caption the user clicks.
TEST_F(FluidWindow, EachProcedureOpensItsOwnWindow) {
  for (const ExpectedWindow& e : kExpectedWindows) {
    SCOPED_TRACE(e.windowClass);
    Start2* w = Open();
    const fw::RadioButton* radio = RadioOf(w, e.radio);
    ASSERT_NE(radio, nullptr) << "no radio button " << e.radio;
    EXPECT_EQ(radio->Caption(), QString::fromUtf8(e.caption));
    Type(w, "H2Onumber", "0.5");
    Type(w, "CO2number", "0.5");
    Click(w, e.radio);
    Click(w, "Continue1");
    std::vector<fw::Window*> others;
    for (fw::Window* open : fw::OpenWindows())
      if (open != w) others.push_back(open);
    ASSERT_EQ(others.size(), 1u) << e.radio << " opens no window, or more than one";
    EXPECT_EQ(others[0]->ClassName(), QLatin1String(e.windowClass));
    EXPECT_EQ(others[0]->windowTitle(), QString::fromUtf8(e.title));
    EXPECT_TRUE(others[0]->isVisible());
    EXPECT_EQ(LabelText(w, "Warning2"), "");
    ASSERT_EQ(Globals::number, 1);
    EXPECT_EQ(Globals::gas[0], 0);
    EXPECT_EQ(Globals::gas[1], 1);
    EXPECT_EQ(Globals::composition[0], 0.5);
    EXPECT_EQ(Globals::composition[1], 0.5);
    EXPECT_DOUBLE_EQ(Globals::Tcrit[0], 647.096);
    EXPECT_DOUBLE_EQ(Globals::Tcrit[1], 304.128);
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }
}

// No procedure chosen: published all the same, then the warning; choosing
// one empties it and the next "next" opens that procedure's window. A later
// refusal leaves the warning and the published fluid as they were.
TEST_F(FluidWindow, AFirstNextWithoutProcedurePublishesThenWarns) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.7");
  Type(w, "CO2number", "0.3");
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Warning2"), "Warning: select procedure!");
  ASSERT_EQ(Globals::number, 1);
  EXPECT_EQ(Globals::composition[0], 0.7);
  EXPECT_DOUBLE_EQ(Globals::Tcrit[1], 304.128);
  EXPECT_EQ(fw::OpenWindows().size(), 1u);

  Type(w, "CO2number", "0.2");
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Sum"), "adjust fractions!");
  EXPECT_EQ(LabelText(w, "Warning2"), "Warning: select procedure!");
  EXPECT_EQ(Globals::composition[1], 0.3);

  // Choosing from the keyboard counts as a click.
  auto* radio = w->Find<fw::RadioButton>("MolarVolumes");
  radio->setFocus();
  QTest::keyClick(radio, Qt::Key_Space);
  ASSERT_TRUE(radio->Value());
  EXPECT_EQ(LabelText(w, "Warning2"), "");
  Type(w, "CO2number", "0.3");
  Click(w, "Continue1");
  EXPECT_EQ(LabelText(w, "Warning2"), "");
  EXPECT_EQ(fw::OpenWindows().size(), 2u);
}

// Return with the focus on "clear" still presses "next".
TEST_F(FluidWindow, ReturnOnTheClearButtonPressesNext) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.5");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* clear = w->Find<fw::PushButton>("Clear");
  clear->setFocus();
  QTest::keyClick(clear, Qt::Key_Return);
  EXPECT_EQ(FieldText(w, "H2Onumber"), "0.5");
  EXPECT_EQ(LabelText(w, "Sum"), "adjust fractions!");
}

TEST_F(FluidWindow, ReturnPressesNextNeverClear) {
  Start2* w = Open();
  Type(w, "H2Onumber", "0.5");
  w->Find<fw::TextField>("H2Onumber")->setFocus();
  fw::testing::PressReturn(w);
  EXPECT_EQ(FieldText(w, "H2Onumber"), "0.5");
  EXPECT_EQ(LabelText(w, "Sum"), "adjust fractions!");
}

TEST_F(FluidWindow, ANewWindowStartsEmptyAndBuildingRaisesNoHandler) {
  Globals::IntegerFraction[3] = 400000000000;  // left behind by a closed window
  Start2* w = Open();
  EXPECT_EQ(w->windowTitle(), "Fluid");
  EXPECT_EQ(w->Width(), 560);
  EXPECT_EQ(w->Height(), 550);
  EXPECT_TRUE(w->isVisible());
  for (const char* f : kFields) EXPECT_EQ(FieldText(w, f), "") << f;
  EXPECT_EQ(LabelText(w, "Sum"), "0");
  EXPECT_EQ(LabelText(w, "Warning2"), "");
  EXPECT_FALSE(w->IsEventImplemented("Activate"));
  EXPECT_TRUE(w->IsEventImplemented("CreateControls"));
  // No hidden entry counts in the sum.
  Type(w, "CO2number", "0.6");
  EXPECT_EQ(LabelText(w, "Sum"), "0.6");
}

TEST_F(FluidWindow, TabVisitsTheFieldsInTheirKeyboardOrder) {
  Start2* w = Open();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* first = w->Find<fw::TextField>("H2Onumber");
  first->setFocus();
  const char* const order[] = {"CO2number", "CH4number", "N2number",  "C2H6number", "H2Snumber",
                               "NH3number", "H2number",  "O2number", "COnumber"};
  for (const char* expected : order) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Find<fw::TextField>(expected)->Widget()) << expected;
  }
  // Then "clear" where buttons take the focus, then Ar.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  if (QApplication::focusWidget() == w->Find<fw::PushButton>("Clear")->Widget())
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->Find<fw::TextField>("Arnumber")->Widget());
}

}  // namespace
