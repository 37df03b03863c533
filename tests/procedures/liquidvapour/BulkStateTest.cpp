// The final calculation splits the bulk state that the last First Approach
// stored (`LiqVap_Tbulk`, `LiqVap_Vbulk`), and runs only while the
// temperature and volume entries still read as that state. An edit of
// either entry empties the estimate; estimates typed afterwards run nothing
// and the comment line says so, until a new First Approach; then the split
// is that of the state the entries show, checked against the test's own
// equal-fugacity solve of pure CO2 and the lever rule evaluated here.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/procedures/liquidvapour/WindowFixture.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace liquidvapour_test;

const QString kGivenValueChanged = "given value changed: calculate first approach again";
const QString kFinalInput = "put a correct number for temperature, pressure, density and volume fraction";

class BulkStateTest : public LiquidVapourTest {
 protected:
  // Presses "final calculations" and counts the passes the iteration yields
  // in (none when it does not run).
  long CalculateCountingPasses() {
    long yields = 0;
    Globals::SetYieldHook([&] { ++yields; });
    Click(w, "calculate");
    Globals::SetYieldHook(nullptr);
    return yields;
  }
  void ExpectNothingShown() const {
    EXPECT_EQ(LabelText(w, "Answer"), "");
    EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
    EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
    for (const QString& list : kResultLists) EXPECT_EQ(RowCount(w, list), 0) << list.toStdString();
    EXPECT_FALSE(w->ShownSplit().has_value());
  }
  // The split shown is right at T and Vb (equilibrium_judge), its own
  // solve started from the test's own saturation of pure CO2 at T.
  void ExpectSplit(double T, double Vb, const char* what) const {
    SCOPED_TRACE(what);
    ASSERT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"))
        << LabelText(w, "Iterations").toStdString();
    const vdw_closed_form::Saturation own =
        vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), T, true, 3.5);
    equilibrium_judge::JudgeWindow(w, {true, false, true, Vb}, T, equilibrium_judge::StartAt(T, own));
  }
};

// The molar mass of CO2 (g/mol), for the density rows.
constexpr double kM = 44.0098;

// Temperature and volume edits, in both units of each, followed by typed
// estimates: no run, the new text, nothing shown; a new First Approach:
// the split of the state the entries show.
TEST_F(BulkStateTest, AnEditedBulkStateRunsNothingUntilANewFirstApproach) {
  struct Case {
    const char* name;
    bool density, celsius;
    const char* volume;       // the First Approach's entries
    const char* temperature;
    const char* editedVolume;       // typed afterwards, or nullptr
    const char* editedTemperature;  // typed afterwards, or nullptr
    double T, Vb;                   // the first state, K and cm3/mol
    double editedT, editedVb;       // the state the edited entries show
  };
  const Case cases[] = {
      {"temperature, kelvin", false, false, "200", "270", nullptr, "260", 270, 200, 260, 200},
      {"temperature, Celsius", false, true, "200", "-3.15", nullptr, "-13.15", 270, 200, 260, 200},
      {"molar volume", false, false, "200", "270", "150", nullptr, 270, 200, 270, 150},
      {"density", true, false, "0.22", "270", "0.3", nullptr, 270, kM / 0.22, 270, kM / 0.3},
      {"density and Celsius, both edited", true, true, "0.22", "-3.15", "0.3", "-13.15", 270, kM / 0.22, 260,
       kM / 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstApproach(c.volume, c.temperature, c.density, c.celsius);
    ASSERT_EQ(LabelText(w, "warning"), "");
    EXPECT_NEAR(Globals::LiqVap_Tbulk, c.T, 1e-12 * c.T);
    EXPECT_NEAR(Globals::LiqVap_Vbulk, c.Vb, 1e-12 * c.Vb);
    const QString P = FieldText(w, "dataEntryP");
    Click(w, "calculate");
    ExpectSplit(c.T, c.Vb, "the first state");
    const double K = Globals::K_liq_vap[0];

    if (c.editedVolume != nullptr) Type(w, "dataEntryV", c.editedVolume);
    if (c.editedTemperature != nullptr) Type(w, "dataEntryT", c.editedTemperature);
    ASSERT_EQ(FieldText(w, "dataEntryP"), "") << "the edit empties the estimate";
    Type(w, "dataEntryP", P);
    Type(w, "dataEntryF", "0.5");
    // Turning a density into a molar volume yields once per component; a
    // pass of the iteration would yield more.
    EXPECT_LE(CalculateCountingPasses(), c.density ? 1 : 0) << "nothing ran";
    EXPECT_EQ(LabelText(w, "Iterations"), kGivenValueChanged);
    ExpectNothingShown();
    EXPECT_EQ(Globals::K_liq_vap[0], K) << "nothing stored";
    EXPECT_EQ(LabelText(w, "warning"), "");

    // Typed back to the first state, the same estimates run at it.
    Type(w, "dataEntryV", c.volume);
    Type(w, "dataEntryT", c.temperature);
    Type(w, "dataEntryP", P);
    Type(w, "dataEntryF", "0.5");
    Click(w, "calculate");
    ExpectSplit(c.T, c.Vb, "typed back");

    // A new First Approach at the edited state splits that one.
    if (c.editedVolume != nullptr) Type(w, "dataEntryV", c.editedVolume);
    if (c.editedTemperature != nullptr) Type(w, "dataEntryT", c.editedTemperature);
    Click(w, "CalFirstApproach");
    Click(w, "calculate");
    ExpectSplit(c.editedT, c.editedVb, "the edited state");
  }
}

// The entries are read as the First Approach reads them: a decimal comma,
// an exponent, and with Celsius on the "0.0" its Celsius-zero rule wrote for
// an empty or zero entry, which reads as the 273.15 K it stored. An entry
// that shows no number gets the input message, never a verdict.
TEST_F(BulkStateTest, TheEntriesAreReadAsTheFirstApproachReadsThem) {
  struct Case {
    const char* name;
    bool celsius;
    const char* temperature;  // typed before the First Approach
    const char* shownT;       // what the First Approach leaves in the entry
    const char* field;        // the entry typed over afterwards, or nullptr
    const char* typed;
    QString comment;  // empty: the split of the stored state
  };
  const Case cases[] = {
      {"volume retyped as 2e2", false, "270", "270", "dataEntryV", "2e2", ""},
      {"temperature retyped as 270,0", false, "270", "270", "dataEntryT", "270,0", ""},
      {"empty Celsius entry, rewritten 0.0", true, "", "0.0", nullptr, nullptr, ""},
      {"Celsius entry 0, rewritten 0.0", true, "0", "0.0", nullptr, nullptr, ""},
      {"Celsius 0.0 typed over as 0", true, "", "0.0", "dataEntryT", "0", ""},
      {"Celsius 0.0 typed over as 1", true, "", "0.0", "dataEntryT", "1", kGivenValueChanged},
      {"Celsius 0.0 emptied", true, "", "0.0", "dataEntryT", "", kFinalInput},
      {"temperature emptied", false, "270", "270", "dataEntryT", "", kFinalInput},
      {"volume emptied", false, "270", "270", "dataEntryV", "", kFinalInput},
      {"temperature with a unit", false, "270", "270", "dataEntryT", "270 K", kFinalInput},
      {"volume not a number", false, "270", "270", "dataEntryV", "abc", kFinalInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstApproach("200", c.temperature, false, c.celsius);
    ASSERT_EQ(LabelText(w, "warning"), "");
    EXPECT_EQ(FieldText(w, "dataEntryT"), c.shownT);
    const double T = Globals::LiqVap_Tbulk;
    if (QString(c.shownT) == "0.0") {
      EXPECT_EQ(T, 273.15) << "0 degrees Celsius";
    }
    const QString P = FieldText(w, "dataEntryP");
    if (c.field != nullptr) {
      Type(w, c.field, c.typed);
      Type(w, "dataEntryP", P);
      Type(w, "dataEntryF", "0.5");
    }
    const long passes = CalculateCountingPasses();
    if (!c.comment.isEmpty()) {
      EXPECT_EQ(passes, 0) << "nothing ran";
      EXPECT_EQ(LabelText(w, "Iterations"), c.comment);
      ExpectNothingShown();
      continue;
    }
    ExpectSplit(T, 200, "the stored state");
  }
}

// What the window shows after a refused final calculation.
TEST_F(BulkStateTest, GrabAfterARefusal) {
  FirstApproach("200", "270");
  Click(w, "calculate");
  Type(w, "dataEntryT", "280");
  Type(w, "dataEntryP", "4.5");
  Type(w, "dataEntryF", "0.5");
  Click(w, "calculate");
  ASSERT_EQ(LabelText(w, "Iterations"), kGivenValueChanged);
  const QRect needed = w->Iterations->fontMetrics().boundingRect(QRect(0, 0, w->Iterations->Width(), 1000),
                                                                 Qt::TextWordWrap, kGivenValueChanged);
  EXPECT_LE(needed.height(), w->Iterations->Height()) << "the text fits its line";
  w->ScrollBar1->SetValue(180);
  EXPECT_FALSE(fluid_fixture::Grab(w, QStringLiteral("LiquidVapourEq-given-value-changed")).isNull());
}

}  // namespace
