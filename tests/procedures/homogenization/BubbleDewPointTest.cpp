// The bubble/dew-point window as built and as the user meets it: its
// controls, the scrolling panel, the parameter, unit and mode choices and
// what each input change, "clear" and activation empty, and "explain".
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "engine/Core.h"
#include "procedures/homogenization/BubbleDewPointLayout.h"
#include "procedures/homogenization/ExplainFirst.h"
#include "tests/procedures/homogenization/Support.h"

namespace {

using namespace homogenization_test;
using fw::testing::CellText;

// Checks the window's visible state against expected texts, positions and row counts, with Globals
// read for the few values kept outside it. The build test makes a window by hand and never
// activates it; the others work on the fixture's already activated `w`, clicking and typing as a
// user would. What an event empties is tested from a table: every row gets a fresh fluid and First
// Approach, then filler results, then one event, and the state afterwards is compared with a
// snapshot taken just before. The eight result lists named here serve both the filling and the
// checking, so the two cannot drift apart.
const char* const kResultLists[] = {"ListBoxVmX",     "ListBoxDX",      "ListBoxPhaseX1", "ListBoxPhaseX2",
                                    "ListBoxVmY",     "ListBoxDY",      "ListBoxPhaseY1", "ListBoxPhaseY2"};

// ---- as built ------------------------------------------------------------------------

TEST(BubbleDewPointBuild, ControlsAndStateBeforeTheFirstActivation) {
  // The fluid is published before the window exists, so the empty lists and entries below show
  // that building alone displays nothing of it.
  Publish({{kCO2, 1.0}});
  auto* w = new BubbleDewPoint();
  w->Build();
  EXPECT_EQ(w->windowTitle(), "Bubble-Dew point");
  EXPECT_EQ(w->Controls().size(), 52u);
  EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(635, 700));
  // The panel is 940 high at most while the window opens at 700. The difference, 240, is the
  // scroll range expected further down.
  EXPECT_EQ(w->Content()->minimumSize(), QSize(635, 400));
  EXPECT_EQ(w->Content()->maximumSize(), QSize(635, 940));
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  ExpectReturnPresses(w, "calculate");
  // Building runs no handler: the placeholder comes with the first activation.
  EXPECT_EQ(w->dataEntryTh->Text(), "");
  EXPECT_EQ(w->dataEntryPh->Text(), "");
  EXPECT_TRUE(w->RadioButtonTh->Value());
  EXPECT_FALSE(w->RadioButtonPh->Value());
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_FALSE(w->Celsius->Value());
  // No mode is preselected, unlike the parameter and unit pairs, and so neither sketch is visible
  // yet.
  EXPECT_FALSE(w->VapourMode->Value() || w->LiquidMode->Value());
  EXPECT_FALSE(w->CanvasVapour->Visible() || w->CanvasLiquid->Visible());
  EXPECT_TRUE(w->CanvasVapour->HasBackdrop());
  EXPECT_TRUE(w->CanvasLiquid->HasBackdrop());
  // Both sketches have the same top left corner, so one would cover the other if the two were
  // visible together. The size is a fixed literal on both sides; the comparison is about position.
  EXPECT_EQ(QRect(w->CanvasVapour->Left(), w->CanvasVapour->Top(), 118, 43),
            QRect(w->CanvasLiquid->Left(), w->CanvasLiquid->Top(), 118, 43));
  // Still the plain "cm3" here: the superscript form comes with the activation, as the next test
  // checks.
  EXPECT_EQ(w->MolarVolume->Text(), "Molar Volume (cm3/mol)");
  EXPECT_EQ(w->Celsius->Caption(), QString::fromUtf8(" \u00B0Celsius"));
  EXPECT_EQ(w->RadioButtonTh->Caption(), " Temperature");
  EXPECT_EQ(w->RadioButtonPh->Caption(), " Pressure");
  EXPECT_EQ(w->Kelvin->Caption(), " Kelvin");
  EXPECT_EQ(w->VapourMode->Caption(), " Vapour");
  EXPECT_EQ(w->LiquidMode->Caption(), " Liquid");
  for (fw::Control* c : w->Controls())
    if (auto* list = dynamic_cast<fw::Listbox*>(c)) {
      EXPECT_EQ(list->RowCount(), 0) << c->Name().toStdString();
    }
  EXPECT_EQ(w->ScrollBar1->Value(), 0);
  // Panel height less visible height: 940 - 700 = 240. The page step is the visible height itself.
  EXPECT_EQ(w->ScrollBar1->Maximum(), 240);
  EXPECT_EQ(w->ScrollBar1->pageStep(), 700);
  EXPECT_EQ(w->ScrollBar1->singleStep(), 1);
  EXPECT_FALSE(w->ScrollBar1->hasTracking()) << "the panel follows the thumb only when it is released";
  EXPECT_EQ(w->StaticText1->Text(), "* the values in \"First Approach\" can be manually changed");
  EXPECT_EQ(w->Label2->Text(), "Comments to result:");
  // Every control but the bar stands on the panel.
  for (fw::Control* c : w->Controls()) {
    // The panel is skipped as well as the bar, because Qt does not count a widget as its own
    // ancestor.
    if (c == w->ScrollBar1.get() || c == w->Rectangle1.get()) continue;
    EXPECT_TRUE(w->Rectangle1->isAncestorOf(c->Widget())) << c->Name().toStdString();
  }
  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_TRUE(w->IsEventImplemented("Resizing"));
  // No handler for closing fits the explanation test near the end, where an open explanation
  // outlives this window.
  EXPECT_FALSE(w->IsEventImplemented("Close"));
  EXPECT_FALSE(w->IsEventImplemented("Paint"));
  // Without a fixture, the test has to delete its window and reset the shared fluid state itself,
  // or the published CO2 would remain for whatever runs next in the process.
  delete w;
  Globals::InitializeFluidState();
}

TEST_F(BubbleDewPointTest, TheFirstActivationSetsThePlaceholderAndTheSuperscripts) {
  // Temperature is the given quantity after building, so the placeholder marks the pressure entry
  // and the temperature entry stays blank for input.
  EXPECT_EQ(Text("dataEntryPh"), "---");
  EXPECT_EQ(Text("dataEntryTh"), "");
  EXPECT_EQ(Text("MolarVolume"), QString::fromUtf8("Molar Volume (cm\u00B3/mol)"));
  EXPECT_EQ(Text("Density"), QString::fromUtf8("Density (g/cm\u00B3)"));
  EXPECT_EQ(w->GroupBox5->Caption(), "First Approach");
  EXPECT_EQ(Text("Homogen"), "Homogenization Pressure");
  EXPECT_EQ(Text("Dimension2"), "MPa");
  EXPECT_EQ(Globals::solve, 0);
}

TEST_F(BubbleDewPointTest, NextTwiceGivesOneWindowAndAClosedOneComesBackAsBuilt) {
  fw::testing::Type(w->dataEntryTh, "300");
  // Asking for the instance again must return the open window with its typed text, not a second
  // one.
  EXPECT_EQ(fw::ImplicitInstance<BubbleDewPoint>::Get(), w);
  EXPECT_EQ(Text("dataEntryTh"), "300");
  w->Close();
  // Pending events are handled before the next Get, so that the close has taken effect and a new
  // window is built.
  fw::testing::ProcessEvents();
  // Set by hand in place of a calculation, to show that building a new window leaves the stored
  // value alone.
  Globals::Homogenization_Temperature = 300;
  w = fw::ImplicitInstance<BubbleDewPoint>::Get();
  // The blank entry is the evidence of a new window. Comparing pointers would prove nothing, since
  // a new object may be given the old one's address.
  EXPECT_EQ(w->dataEntryTh->Text(), "");
  EXPECT_EQ(Globals::Homogenization_Temperature, 300) << "the module keeps what a run stored";
}

// ---- the scrolling panel ------------------------------------------------------------------

TEST_F(BubbleDewPointTest, TheBarMovesThePanelAndTheHeightSetsTheBar) {
  w->ScrollBar1->SetValue(240);
  EXPECT_EQ(w->Rectangle1->Top(), -240);
  // The line stands at 890 on the panel, below the 700 visible at first; scrolled by 240 it lies
  // at 650.
  EXPECT_EQ(w->Iterations->Top(), 650) << "the comment line comes into view";
  EXPECT_EQ(w->ListBoxPhaseY2->Top(), 796 - 240);
  struct Case {
    int height, bar, maximum;
  };
  // The bar is 15 shorter than the window, and its maximum is 940 less the height: 400 gives 385
  // and 540, 940 gives 925 and 0. The order matters: ending at 700 restores a range of 240, so the
  // value 100 set after the loop is reachable, which it would not be after 940.
  for (const Case c : {Case{400, 385, 540}, Case{940, 925, 0}, Case{700, 685, 240}}) {
    SCOPED_TRACE(c.height);
    // Resizing acts on the widget's own height, while the cases give Height(). Adding the
    // difference between the two makes Height() come out as the case asks, which the ASSERT
    // confirms.
    w->resize(w->width(), w->height() - w->Height() + c.height);
    fw::testing::ProcessEvents();
    ASSERT_EQ(w->Height(), c.height);
    EXPECT_EQ(w->Width(), 635);
    EXPECT_EQ(w->ScrollBar1->Height(), c.bar);
    EXPECT_EQ(w->ScrollBar1->Maximum(), c.maximum);
    // Compared with the bar's current value rather than a constant, because a shrinking range can
    // force the value down: at height 940 only 0 is left.
    EXPECT_EQ(w->Rectangle1->Top(), -w->ScrollBar1->Value());
    EXPECT_EQ(w->Rectangle1->Height(), 940);
  }
  // Neither "clear", nor an activation, nor a first approach moves the panel.
  w->ScrollBar1->SetValue(100);
  fw::testing::Click(w->Clear);
  w->RaiseActivate();
  FirstApproachAtTemperature("270", w->LiquidMode);
  EXPECT_EQ(w->ScrollBar1->Value(), 100);
  EXPECT_EQ(w->Rectangle1->Top(), -100);
}

// ---- what each event empties --------------------------------------------------------------

// Something in every place a reset may empty: a First Approach, results of
// a final calculation and a message.
void FillResults(BubbleDewPoint* w) {
  w->Answer->SetText("4.5");
  w->PhaseX1->SetText("Phase X, solution (liquid)");
  w->PhaseY1->SetText("Phase Y, solution (liquid)");
  // One row per list: afterwards a count of 1 means kept and 0 means emptied.
  for (const char* list : kResultLists) w->Find<fw::Listbox>(list)->AddRow({"CO2", "1"});
  w->Iterations->SetText("solution after 5 iterations, accuracy 1.0e-10");
}

// One row of the event table: what to do before the First Approach, the event itself, and the
// state expected after it. For the text fields nullptr and "" are different claims: nullptr
// demands the earlier text, "" demands an empty field.
struct EventCase {
  const char* name;
  std::function<void(BubbleDewPointTest&)> before;  // extra set-up (parameter, unit)
  int solveBefore;                                  // the flag left by the first approach
  std::function<void(BubbleDewPointTest&)> event;
  const char* th;        // dataEntryTh after the event; nullptr: as before
  const char* ph;        // dataEntryPh after the event; nullptr: as before
  const char* estimate;  // dataEntry2 afterwards; nullptr: as before
  bool listsEmptied;     // the first-approach lists
  bool resultsEmptied;   // the ClearResults set
  bool warningEmptied;
  const char* caption;  // GroupBox5 afterwards; nullptr: as before
  int solve;            // -1: as before
};

// Each row runs in a fixed order: open, set up, First Approach, fill, snapshot, event, compare.
// Filling after the First Approach matters, because the typing and clicking that lead to it empty
// the very fields being filled.
TEST_F(BubbleDewPointTest, EachEventEmptiesItsShareAndNoMore) {
  using T = BubbleDewPointTest;
  // Fetches the window when a step runs, not when the table is built, so a row acts on the window
  // that Open has prepared for its own case.
  auto W = [](T& t) { return t.w; };
  // Columns: dataEntryTh, dataEntryPh, estimate (nullptr: as before), then
  // whether the lists, the results and `warning` are emptied, the caption
  // and `solve` afterwards (nullptr, -1: as before).
  const EventCase cases[] = {
      {"Pressure turned on", nullptr, 0, [&](T& t) { ClickRadio(W(t)->RadioButtonPh); },
       "---", "", "", true, true, true, nullptr, -1},
      {"Temperature turned on", [&](T& t) { ClickRadio(W(t)->RadioButtonPh); }, 0,
       [&](T& t) { ClickRadio(W(t)->RadioButtonTh); },
       "", "---", "", true, true, true, nullptr, -1},
      {"temperature edited", nullptr, 0, [&](T& t) { fw::testing::Type(W(t)->dataEntryTh, "280"); },
       "280", nullptr, nullptr, true, true, true, nullptr, -1},
      {"temperature edited after a Celsius zero", nullptr, 1,
       [&](T& t) { fw::testing::Type(W(t)->dataEntryTh, "280"); },
       "280", nullptr, "", true, true, true, nullptr, 1},
      {"pressure edited", nullptr, 0, [&](T& t) { fw::testing::Type(W(t)->dataEntryPh, "3"); },
       nullptr, "3", "", true, true, true, nullptr, -1},
      {"Celsius turned on", nullptr, 0, [&](T& t) { ClickRadio(W(t)->Celsius); },
       "", nullptr, "", true, true, true, nullptr, -1},
      {"Kelvin turned on", [&](T& t) { ClickRadio(W(t)->Celsius); }, 0, [&](T& t) { ClickRadio(W(t)->Kelvin); },
       "", nullptr, "", true, true, true, nullptr, -1},
      {"Vapour turned on", nullptr, 0, [&](T& t) { ClickRadio(W(t)->VapourMode); },
       nullptr, nullptr, "", true, true, true, "First Approach Dew-Point Curve", -1},
      {"clear", nullptr, 1, [&](T& t) { fw::testing::Click(W(t)->Clear); },
       "", "", "", true, true, true, "First Approach", -1},
      {"activation", nullptr, 1, [&](T& t) { W(t)->RaiseActivate(); },
       nullptr, "---", "", true, true, true, "First Approach", 0},
      {"explain", nullptr, 0, [&](T& t) { fw::testing::Click(W(t)->Explanations); },
       nullptr, nullptr, nullptr, false, false, false, nullptr, -1},
      {"estimate edited", nullptr, 0, [&](T& t) { fw::testing::Type(W(t)->dataEntry2, "4"); },
       nullptr, nullptr, "4", false, true, false, nullptr, -1},
      {"fraction edited", nullptr, 0,
       [&](T& t) {
         // Column 0 of a phase list names the gas and column 1 holds its fraction, so this opens
         // the fraction of the first gas.
         fw::testing::ClickCell(W(t)->ListBoxPhaseX, 0, 1);
         fw::testing::TypeIntoOpenCell(W(t)->ListBoxPhaseX, "0.5");
       },
       nullptr, nullptr, nullptr, false, true, false, nullptr, -1},
  };

  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 1.0}});
    // Has to come before the First Approach: a change of parameter or unit would empty the lists
    // that the event is meant to find filled.
    if (c.before) c.before(*this);
    // Read after the set-up, which may have switched the parameter. For "Temperature turned on"
    // pressure is the given quantity at this point, so 270 goes into the pressure entry.
    const bool pressureGiven = w->RadioButtonPh->Value();
    // Starting from Liquid makes "Vapour turned on" a real change of mode.
    ClickRadio(w->LiquidMode);
    fw::testing::Type(pressureGiven ? w->dataEntryPh : w->dataEntryTh, "270");
    fw::testing::Click(w->FirstApproach);
    ASSERT_EQ(Rows("ListBoxPhaseX"), 1);
    // Set after the click on First Approach, which writes this flag itself. It decides one
    // outcome: typing 280 as temperature keeps the estimate when the flag is 0 and empties it when
    // it is 1.
    Globals::solve = c.solveBefore;
    FillResults(w);
    w->warning->SetText("an earlier message");
    // Taken after the filling and right before the event, so "as before" means the state the event
    // met.
    const QString th = Text("dataEntryTh"), ph = Text("dataEntryPh"), estimate = Text("dataEntry2");
    const QString caption = w->GroupBox5->Caption();
    const int solve = static_cast<int>(Globals::solve);

    c.event(*this);

    EXPECT_EQ(Text("dataEntryTh"), c.th ? QString::fromUtf8(c.th) : th);
    EXPECT_EQ(Text("dataEntryPh"), c.ph ? QString::fromUtf8(c.ph) : ph);
    EXPECT_EQ(Text("dataEntry2"), c.estimate ? QString::fromUtf8(c.estimate) : estimate) << "estimate";
    // A single gas gives one row in each of the two lists, hence 2 when they are kept.
    EXPECT_EQ(Rows("ListBoxPhaseX") + Rows("ListBoxPhaseY"), c.listsEmptied ? 0 : 2);
    if (c.resultsEmptied) {
      EXPECT_EQ(Text("Answer"), "");
      EXPECT_EQ(Text("Iterations"), "");
      EXPECT_EQ(Text("PhaseX1"), "Phase X");
      EXPECT_EQ(Text("PhaseY1"), "Phase Y");
      for (const char* list : kResultLists) EXPECT_EQ(Rows(list), 0) << list;
    } else {
      // Reached by the "explain" row alone, the one event here that leaves the results standing.
      EXPECT_EQ(Text("Answer"), "4.5");
      for (const char* list : kResultLists) EXPECT_EQ(Rows(list), 1) << list;
    }
    EXPECT_EQ(Text("warning"), c.warningEmptied ? QString() : QString("an earlier message"));
    EXPECT_EQ(w->GroupBox5->Caption(), c.caption ? QString::fromUtf8(c.caption) : caption);
    // A negative expectation stands for the snapshot. "clear" thus has to leave the 1 it found,
    // while an activation has to turn it into 0.
    EXPECT_EQ(Globals::solve, c.solve < 0 ? solve : c.solve);
  }
}

TEST_F(BubbleDewPointTest, ParameterAndUnitChoicesRelabelTheEstimateAndTheResult) {
  ClickRadio(w->Celsius);
  // This label carries the unit of the given temperature; the two Dimension labels carry the unit
  // of the quantity sought.
  EXPECT_EQ(Text("StaticText3"), kCelsiusDegree);
  EXPECT_EQ(Text("Dimension"), "MPa") << "a pressure is sought";
  EXPECT_EQ(Text("Dimension2"), "MPa");
  // Now a temperature is sought, so both result units must take up the Celsius chosen earlier, not
  // fall back to Kelvin.
  ClickRadio(w->RadioButtonPh);
  EXPECT_EQ(Text("Homogen"), "Homogenization Temperature");
  EXPECT_EQ(Text("Homogen2"), "Homogenization Temperature");
  EXPECT_EQ(Text("Dimension"), kCelsiusDegree);
  EXPECT_EQ(Text("Dimension2"), kCelsiusDegree);
  ClickRadio(w->Kelvin);
  EXPECT_EQ(Text("StaticText3"), "Kelvin");
  EXPECT_EQ(Text("Dimension"), "Kelvin");
  EXPECT_EQ(Text("Dimension2"), "Kelvin");
  ClickRadio(w->RadioButtonTh);
  EXPECT_EQ(Text("Homogen"), "Homogenization Pressure");
  EXPECT_EQ(Text("Dimension"), "MPa");
  EXPECT_EQ(Text("Dimension2"), "MPa");
  ExpectExclusivePair(w->Kelvin, w->Celsius);
  // Leaves the unit pair on its non-default choice before the parameter pair is exercised, so that
  // a reset to Kelvin would show up.
  ClickRadio(w->Celsius);
  ExpectExclusivePair(w->RadioButtonTh, w->RadioButtonPh);
  EXPECT_TRUE(w->Celsius->Value()) << "the two pairs are independent choices";
}

TEST_F(BubbleDewPointTest, ModesShowTheirSketchAndClearHidesBoth) {
  ClickRadio(w->VapourMode);
  EXPECT_TRUE(w->CanvasVapour->Visible());
  EXPECT_FALSE(w->CanvasLiquid->Visible());
  ClickRadio(w->LiquidMode);
  EXPECT_FALSE(w->VapourMode->Value());
  EXPECT_TRUE(w->CanvasLiquid->Visible());
  EXPECT_FALSE(w->CanvasVapour->Visible());
  EXPECT_EQ(w->GroupBox5->Caption(), "First Approach Bubble-Point Curve");
  // The caption goes back to the neutral one although the mode stays, so the caption cannot be
  // used to tell which mode is selected.
  w->RaiseActivate();
  EXPECT_TRUE(w->LiquidMode->Value()) << "an activation keeps the mode and its sketch";
  EXPECT_TRUE(w->CanvasLiquid->Visible());
  EXPECT_EQ(w->GroupBox5->Caption(), "First Approach");
  fw::testing::Click(w->Clear);
  // Back to the as-built state with neither mode chosen, which clicking one of the two buttons
  // does not produce.
  EXPECT_FALSE(w->LiquidMode->Value() || w->VapourMode->Value());
  EXPECT_FALSE(w->CanvasLiquid->Visible() || w->CanvasVapour->Visible());
  EXPECT_EQ(Text("dataEntryPh"), "") << "no placeholder until the next activation";
  w->RaiseActivate();
  EXPECT_EQ(Text("dataEntryPh"), "---");
}

// ---- explanation --------------------------------------------------------------------------

TEST_F(BubbleDewPointTest, ExplainShowsOneExplanationAndAnActivationClosesIt) {
  w->RaiseActivate();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainFirst>::IsOpen()) << "an activation never opens one";
  fw::testing::Click(w->Explanations);
  // IfOpen is used instead of Get, since Get builds a missing window and would hide a button that
  // did nothing.
  ExplainFirst* e = fw::ImplicitInstance<ExplainFirst>::IfOpen();
  ASSERT_NE(e, nullptr);
  fw::testing::Click(w->Explanations);
  // The same pointer after a second click: the open explanation is reused.
  EXPECT_EQ(fw::ImplicitInstance<ExplainFirst>::IfOpen(), e);
  EXPECT_EQ(e->windowTitle(), "First Approach");
  ExpectFixedFrame(e, QSize(440, 490));
  EXPECT_EQ(e->Label2->Text(), "where pi is the partial vapour pressure of component i in gas mixture");
  EXPECT_EQ(e->Label4->Text(), "If the calculated properties of both phases are similar:");
  EXPECT_EQ(e->Label5->Text(),
            "1. reduce first pressure estimate if both molar volumes are liquid-like (relative low values).\r\r"
            "2. increase first pressure estimate if both molar volumes are vapour-like (relative high values).\r\r"
            "3. adjust \"mole\" fractions of corresponding phase");
  EXPECT_TRUE(e->Label1->Text().startsWith("The mathematical complexity of calculation of homogenisation "));
  EXPECT_TRUE(e->Label3->Text().startsWith(
      "Subsequently, phase equilibrium between liquid and vapour is calculated with the method of "));
  EXPECT_TRUE(e->Canvas1->HasBackdrop());
  EXPECT_TRUE(e->Canvas2->HasBackdrop());
  // Activating the main window is what closes the explanation; events are processed before the
  // check so that the close can finish.
  w->RaiseActivate();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fw::ImplicitInstance<ExplainFirst>::IsOpen());
  // Closing the window leaves an open explanation open.
  fw::testing::Click(w->Explanations);
  w->Close();
  fw::testing::ProcessEvents();
  EXPECT_TRUE(fw::ImplicitInstance<ExplainFirst>::IsOpen());
}

// ---- a look at the crowded window ---------------------------------------------------------

TEST_F(BubbleDewPointTest, ElevenGasesFitTheirLists) {
  // Gases 0 to 10 at once, nine at 0.1 and two at 0.05, which add up to 1.
  Open({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
        {10, 0.05}});
  ClickRadio(w->Celsius);
  // A long negative Celsius entry, equal to 260.804322 K, to fill the narrow fields.
  FirstApproachAtTemperature("-12.345678", w->VapourMode);
  ASSERT_EQ(Rows("ListBoxPhaseX"), 11);
  // The last row names the gas published last, so the list reaches its end in the published order.
  EXPECT_EQ(CellText(w, "ListBoxPhaseY", 10, 0), "C2H6");
  Grab(w);
}

}  // namespace
