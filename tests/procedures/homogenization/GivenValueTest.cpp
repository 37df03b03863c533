// The given temperature or pressure of the final calculation is the value
// the last First Approach stored; the calculation runs only while the entry
// still reads as that value. An entry typed over after the First Approach
// (the estimate kept, or typed again) runs nothing and says so; a new First
// Approach then gives the point of the value the entry shows, checked
// against the test's own equal-fugacity solve.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/procedures/homogenization/Support.h"
#include "tests/support/VdwClosedForms.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace homogenization_test;
using fw::testing::CellText;

constexpr int kH2S = 3;
const QString kGivenValueChanged = "given value changed: calculate first approach again";
const QString kInputMessage = "put a correct number, or select a mode";
const char* const kResultLists[] = {"ListBoxVmX", "ListBoxDX", "ListBoxPhaseX1", "ListBoxPhaseX2",
                                    "ListBoxVmY", "ListBoxDY", "ListBoxPhaseY1", "ListBoxPhaseY2"};

// The bubble (or dew) pressure of the published fluid at T, MPa, from the
// test's own solve started at P0.
double OwnPressure(double T, bool bubble, double P0) {
  return vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), T, bubble, P0).P;
}

// The bubble (or dew) temperature of the published fluid at P, K: a secant
// on T over the own pressure solve, each started at P itself.
double OwnTemperature(double P, bool bubble, double T0) {
  double T1 = T0, T2 = T0 + 1;
  double f1 = OwnPressure(T1, bubble, P) - P, f2 = OwnPressure(T2, bubble, P) - P;
  for (int k = 0; k < 60 && f2 != f1 && std::abs(T2 - T1) > 1e-12 * T2; ++k) {
    const double T3 = T2 - f2 * (T2 - T1) / (f2 - f1);
    T1 = T2;
    f1 = f2;
    T2 = T3;
    f2 = OwnPressure(T2, bubble, P) - P;
  }
  return T2;
}

using shown_digits::HalfUnitOfSeventhDigit;

class GivenValueTest : public BubbleDewPointTest {
 protected:
  void SetUp() override { Open({{kCO2, 0.2}, {kH2S, 0.8}}); }

  void ExpectNothingShown() const {
    EXPECT_EQ(Text("Answer"), "");
    EXPECT_EQ(Text("PhaseX1"), "Phase X");
    EXPECT_EQ(Text("PhaseY1"), "Phase Y");
    for (const char* list : kResultLists) EXPECT_EQ(Rows(list), 0) << list;
  }

  // Presses "final calculation" and counts the passes the iteration yields
  // in (none when it does not run).
  long CalculateCountingPasses() {
    long yields = 0;
    Globals::SetYieldHook([&] { ++yields; });
    fw::testing::Click(w->calculate);
    Globals::SetYieldHook(nullptr);
    return yields;
  }
};

// H2S 0.8 and CO2 0.2, in both given quantities, both modes and both
// temperature units: the first value, its point; the entry typed over (and
// the estimate typed where the edit emptied it): no run and the new text;
// a new First Approach: the point of the new value. The bubble points are
// also given to seven digits: 4.127965 MPa at 300 K, 5.441817 MPa at
// 320 K, 279.3831 K at 3 MPa, 297.8537 K at 4 MPa.
TEST_F(GivenValueTest, AGivenValueTypedAfterTheFirstApproachRunsNothingUntilANewOne) {
  struct Case {
    const char* name;
    bool pressureGiven;
    bool celsius;
    bool dew;
    const char* first;            // the given value of the first First Approach
    const char* firstEstimate;    // typed over the First Approach's, or nullptr
    const char* second;           // typed into the entry afterwards
    const char* secondEstimate;   // typed after the edit, or nullptr (kept)
    double firstPoint, secondPoint;  // to seven digits, MPa or K (0: the own solve only)
  };
  const Case cases[] = {
      {"T given, K, bubble point", false, false, false, "300", nullptr, "320", nullptr, 4.127965, 5.441817},
      {"T given, K, bubble point, estimate typed again", false, false, false, "300", nullptr, "320", "5.4", 4.127965,
       5.441817},
      {"T given, Celsius, bubble point", false, true, false, "26.85", nullptr, "46.85", nullptr, 4.127965, 5.441817},
      {"T given, K, dew point", false, false, true, "300", nullptr, "320", nullptr, 0, 0},
      {"P given, K, bubble point", true, false, false, "3", "280", "4", "290", 279.3831, 297.8537},
      {"P given, Celsius, bubble point", true, true, false, "3", "6.85", "4", "16.85", 279.3831, 297.8537},
      {"P given, K, dew point", true, false, true, "3", "300", "4", "310", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 0.2}, {kH2S, 0.8}});
    if (c.pressureGiven) ClickRadio(w->RadioButtonPh);
    ClickRadio(c.celsius ? w->Celsius : w->Kelvin);
    ClickRadio(c.dew ? w->VapourMode : w->LiquidMode);
    fw::TextField* given = c.pressureGiven ? w->dataEntryPh.get() : w->dataEntryTh.get();
    const double offset = c.celsius ? 273.15 : 0;
    // A Celsius answer is a temperature; a pressure has no offset.
    const double shownOffset = c.pressureGiven ? offset : 0;
    // The point the own solve gives for a typed given value.
    auto own = [&](const char* value) {
      const double v = NumberIn(value);
      return c.pressureGiven ? OwnTemperature(v, !c.dew, 290) - offset : OwnPressure(v + offset, !c.dew, 3.5);
    };

    fw::testing::Type(given, c.first);
    fw::testing::Click(w->FirstApproach);
    if (c.firstEstimate != nullptr) fw::testing::Type(w->dataEntry2, c.firstEstimate);
    if (!c.pressureGiven && !c.dew && !c.celsius) {
      EXPECT_EQ(Text("dataEntry2"), "3.016583");
    }
    const QString firstEstimate = Text("dataEntry2");
    fw::testing::Click(w->calculate);
    ASSERT_TRUE(Text("Iterations").startsWith("solution after")) << Text("Iterations").toStdString();
    EXPECT_TRUE(Shows(Text("Answer"), own(c.first))) << "the first point";
    if (c.firstPoint != 0) {
      EXPECT_NEAR(NumberIn(Text("Answer")) + shownOffset, c.firstPoint, HalfUnitOfSeventhDigit(c.firstPoint));
    }
    const double x0 = Globals::xgas[0], y0 = Globals::ygas[0], K0 = Globals::K_liq_vap[0];

    // The entry typed over. With the temperature given the estimate stays;
    // with the pressure given the edit empties it and the user types one.
    fw::testing::Type(given, c.second);
    if (c.secondEstimate != nullptr) fw::testing::Type(w->dataEntry2, c.secondEstimate);
    ASSERT_NE(Text("dataEntry2"), "");
    EXPECT_EQ(CalculateCountingPasses(), 0) << "nothing ran";
    EXPECT_EQ(Text("Iterations"), kGivenValueChanged);
    ExpectNothingShown();
    EXPECT_EQ(Globals::xgas[0], x0);
    EXPECT_EQ(Globals::ygas[0], y0);
    EXPECT_EQ(Globals::K_liq_vap[0], K0);
    // Pressed again: the same.
    fw::testing::Click(w->calculate);
    EXPECT_EQ(Text("Iterations"), kGivenValueChanged);

    // The entry typed back to the stored value, with the first estimate:
    // the first point again.
    fw::testing::Type(given, c.first);
    fw::testing::Type(w->dataEntry2, firstEstimate);
    fw::testing::Click(w->calculate);
    ASSERT_TRUE(Text("Iterations").startsWith("solution after")) << Text("Iterations").toStdString();
    EXPECT_TRUE(Shows(Text("Answer"), own(c.first))) << "the first point again";

    // A new First Approach at the new value gives its point (from the
    // estimate typed for it when the temperature is sought).
    fw::testing::Type(given, c.second);
    fw::testing::Click(w->FirstApproach);
    if (c.pressureGiven) fw::testing::Type(w->dataEntry2, c.secondEstimate);
    fw::testing::Click(w->calculate);
    ASSERT_TRUE(Text("Iterations").startsWith("solution after")) << Text("Iterations").toStdString();
    EXPECT_TRUE(Shows(Text("Answer"), own(c.second))) << "the second point";
    if (c.secondPoint != 0) {
      EXPECT_NEAR(NumberIn(Text("Answer")) + shownOffset, c.secondPoint, HalfUnitOfSeventhDigit(c.secondPoint));
    }
  }
}

// What the entry reads as is what counts: the First Approach's own reading
// of it (a decimal comma, an exponent, and in Celsius the "0.0" its
// Celsius-zero rule wrote for an empty or zero entry, which reads as the
// 273.15 K it stored). An entry that shows no value runs nothing and gets
// the input message, never a verdict on the fluid.
TEST_F(GivenValueTest, TheEntryIsReadAsTheFirstApproachReadsIt) {
  struct Case {
    const char* name;
    bool pressureGiven;
    bool celsius;
    const char* first;   // typed before the First Approach
    const char* shown;   // what the First Approach leaves in the entry
    const char* typed;   // typed afterwards, or nullptr (the entry kept)
    QString comment;     // empty: a solution at the stored value
  };
  const Case cases[] = {
      {"300 K retyped as 300.0", false, false, "300", "300", "300.0", ""},
      {"300 K retyped as 3e2", false, false, "300", "300", "3e2", ""},
      {"3 MPa retyped as 3,0", true, false, "3", "3", "3,0", ""},
      {"empty Celsius entry, rewritten 0.0", false, true, "", "0.0", nullptr, ""},
      {"Celsius entry 0, rewritten 0.0", false, true, "0", "0.0", nullptr, ""},
      {"Celsius 0.0 typed over as 0", false, true, "", "0.0", "0", ""},
      {"Celsius 0.0 typed over as 5", false, true, "", "0.0", "5", kGivenValueChanged},
      {"Celsius 5 typed over as 0.0", false, true, "5", "5", "0.0", kGivenValueChanged},
      {"Kelvin entry emptied", false, false, "300", "300", "", kInputMessage},
      {"Celsius 0.0 emptied", false, true, "", "0.0", "", kInputMessage},
      {"pressure entry emptied", true, false, "3", "3", "", kInputMessage},
      {"Kelvin entry with a unit", false, false, "300", "300", "300 K", kInputMessage},
      {"pressure typed over, no estimate typed", true, false, "3", "3", "4", kGivenValueChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 0.2}, {kH2S, 0.8}});
    if (c.pressureGiven) ClickRadio(w->RadioButtonPh);
    ClickRadio(c.celsius ? w->Celsius : w->Kelvin);
    ClickRadio(w->LiquidMode);
    fw::TextField* given = c.pressureGiven ? w->dataEntryPh.get() : w->dataEntryTh.get();
    fw::testing::Type(given, c.first);
    fw::testing::Click(w->FirstApproach);
    ASSERT_EQ(Text("warning"), "");
    EXPECT_EQ(given->Text(), c.shown);
    const QString estimate = c.pressureGiven ? QString("280") : Text("dataEntry2");
    const double stored = c.pressureGiven ? Globals::Homogenization_Pressure : Globals::Homogenization_Temperature;
    if (QString(c.shown) == "0.0") {
      EXPECT_EQ(stored, 273.15) << "0 degrees Celsius";
    }
    if (c.typed != nullptr) fw::testing::Type(given, c.typed);
    // The estimate typed again wherever an edit emptied it (a pressure
    // edit, a temperature edit after the Celsius-zero rule), and always
    // with the pressure given.
    if (Text("dataEntry2").isEmpty() || c.pressureGiven) fw::testing::Type(w->dataEntry2, estimate);
    w->Answer->SetText("12.5");  // stands for anything an earlier run showed
    const long passes = CalculateCountingPasses();
    if (!c.comment.isEmpty()) {
      EXPECT_EQ(passes, 0) << "nothing ran";
      EXPECT_EQ(Text("Iterations"), c.comment);
      ExpectNothingShown();
      continue;
    }
    ASSERT_TRUE(Text("Iterations").startsWith("solution after")) << Text("Iterations").toStdString();
    // The point of the stored value, which the entry shows.
    const double own = c.pressureGiven ? OwnTemperature(stored, true, 290) : OwnPressure(stored, true, 3.5);
    EXPECT_TRUE(Shows(Text("Answer"), own)) << "the point of the stored value";
  }
}

// What the window shows after a refused final calculation: the comment
// line alone, on one line, beside the kept estimate.
TEST_F(GivenValueTest, GrabAfterARefusal) {
  FirstApproachAtTemperature("300", w->LiquidMode);
  fw::testing::Click(w->calculate);
  fw::testing::Type(w->dataEntryTh, "320");
  fw::testing::Click(w->calculate);
  ASSERT_EQ(Text("Iterations"), kGivenValueChanged);
  EXPECT_LE(w->Iterations->heightForWidth(w->Iterations->Width()), w->Iterations->Height());
  w->resize(w->width(), w->height() - w->Height() + 940);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fluid_fixture::Grab(w, QStringLiteral("BubbleDewPoint-given-value-changed")).isNull());
}

}  // namespace
