// Liquid-vapour splits that exist, typed into the fluid window and the
// liquid-vapour window as a user does, from the window's own First Approach
// or from the estimate typed over it: the window shows the split, its
// pressure, vapour volume fraction and molar volumes each within half a
// unit of its seventh digit of the test's own solve (CoexistingPhases.h:
// a flash, then the two-phase Newton solve with a secant on the split until
// the phases' volumes add up to the bulk's).
#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <vector>

#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/CoexistingPhases.h"
#include "tests/procedures/ShownDigits.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/FluidWindow.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::CellText;
using fw::testing::LabelText;
using fw::testing::Type;
using shown_digits::HalfUnitOfSeventhDigit;
namespace cf = vdw_closed_form;

struct SplitCase {
  const char* name;
  fluid_window::Fractions fractions;
  const char* T;        // K
  const char* Vb;       // cm3/mol
  const char* P;        // MPa, typed over the First Approach's ("": its own)
  const char* F;        // vapour volume fraction, typed with P
  double truthStart;    // MPa, where the test's own flash starts
  const char* answer;   // the pressure shown, where known beforehand ("": only checked against the solve)
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class LiquidVapourAnswersThatExist : public fluid_window::FluidWindowTest,
                                     public ::testing::WithParamInterface<SplitCase> {
 protected:
  void TearDown() override {
    FluidWindowTest::TearDown();
    liquidvapour::FirstApproachRecord().reset();
  }
};

TEST_P(LiquidVapourAnswersThatExist, ShownAsTheSolutionOfItsEquations) {
  const SplitCase& c = GetParam();
  fluid = fluid_window::OpenFluidWindow(c.fractions);
  LiquidVapourEq* w = fluid_window::Next<LiquidVapourEq>(fluid, "LiquidVapour");
  ASSERT_NE(w, nullptr);
  w->RaiseActivate();
  ClickRadio(w->cm3mol);
  ClickRadio(w->Kelvin);
  Type(w, "dataEntryV", c.Vb);
  Type(w, "dataEntryT", c.T);
  fw::testing::Click(w, "CalFirstApproach");
  ASSERT_EQ(LabelText(w, "warning"), "");
  if (*c.P) {
    Type(w, "dataEntryP", c.P);
    Type(w, "dataEntryF", c.F);
  }
  fw::testing::Click(w, "calculate");

  const coexisting_phases::Split own =
      coexisting_phases::SplitAt(cf::PublishedGases(), NumberIn(c.T), NumberIn(c.Vb), c.truthStart);
  ASSERT_TRUE(own.settled) << "the test's own solve";
  ASSERT_LT(own.root.VX, own.root.VY);

  const QString verdict = LabelText(w, "Iterations");
  EXPECT_TRUE(verdict.startsWith("Comments to result: solution after ") &&
              verdict.endsWith(" iterations, precision 1.0e-10"))
      << verdict.toStdString();
  const QString answer = LabelText(w, "Answer");
  EXPECT_NEAR(NumberIn(answer), own.root.P, HalfUnitOfSeventhDigit(own.root.P)) << answer.toStdString();
  if (*c.answer) {
    EXPECT_EQ(answer, c.answer);
  }
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxVmX"), 1);
  const double VX = NumberIn(CellText(w, "ListBoxVmX", 0, 0)), VY = NumberIn(CellText(w, "ListBoxVmY", 0, 0));
  EXPECT_NEAR(VX, own.root.VX, HalfUnitOfSeventhDigit(own.root.VX));
  EXPECT_NEAR(VY, own.root.VY, HalfUnitOfSeventhDigit(own.root.VY));
  const double F = NumberIn(CellText(w, "ListBoxFracY", 0, 0));
  EXPECT_NEAR(F, own.F, HalfUnitOfSeventhDigit(own.F));
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxFracX", 0, 0)), 1 - own.F, HalfUnitOfSeventhDigit(1 - own.F));
  for (int i = 0; i < static_cast<int>(own.root.x.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseX1", i, 1)), own.root.x[at], HalfUnitOfSeventhDigit(own.root.x[at]));
    EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseY1", i, 1)), own.root.y[at], HalfUnitOfSeventhDigit(own.root.y[at]));
  }
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X (liquid)");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y (vapour)");
  // The window at the full height of its panel with every result list
  // filled, as the user looks at it.
  w->resize(w->width(), w->height() - w->Height() + w->Rectangle1->Height());
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fluid_fixture::Grab(w, QStringLiteral("LiquidVapourEq-") + QString::fromLatin1(c.name)).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiquidVapourAnswersThatExist,
    ::testing::Values(
        SplitCase{"CH4_N2_at_150K_and_100_first_approach", {{"N2number", "0.1"}, {"CH4number", "0.9"}}, "150", "100",
                  "", "", 1.98, "1.984838"},
        // Refused cases of a random sample of inclusion fluids, with the true
        // pressure and volume fraction typed: N2-O2-Ar 0.1-1 % below the top
        // of its branch, and CO2 with 7 % H2S 3-10 % below it. The fluid
        // window takes fractions of 12 decimals that add up to 1: the
        // sample's, rounded so.
        SplitCase{"N2_O2_Ar_at_145_7K_typed",
                  {{"N2number", "0.211580093812"}, {"O2number", "0.431060012693"}, {"Arnumber", "0.357359893495"}},
                  "145.711282", "97.1025422", "4.48529606", "0.432926065", 4.48529606, ""},
        SplitCase{"CO2_H2S_at_299K_typed", {{"CO2number", "0.930032538537"}, {"H2Snumber", "0.069967461463"}},
                  "298.993709", "125.536074", "6.58077603", "0.488805532", 6.58077603, ""}));

}  // namespace
