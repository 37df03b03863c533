// Liquid-vapour splits that exist, typed into the fluid window and the
// liquid-vapour window as a user does, from the window's own First Approach
// or from the estimate typed over it: the window shows the split at the
// typed bulk volume, its pressure, volume fractions, molar volumes,
// densities and compositions each within half a unit of its seventh digit
// of the test's own solve (CoexistingPhases.h: a flash, then the two-phase
// Newton solve with a secant on the split until the phases' volumes add up
// to the bulk's; finished in 113 bits with the fraction free and the volume
// balance held, QuadTwoPhases.h).
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/CoexistingPhases.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/QuadTwoPhases.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::CellText;
using fw::testing::LabelText;
using fw::testing::Type;
namespace cf = vdw_closed_form;
namespace qt = quad_two_phases;

struct SplitCase {
  const char* name;
  fluid_window::Fractions fractions;
  const char* T;        // K
  const char* Vb;       // cm3/mol
  const char* P;        // MPa, typed over the First Approach's ("": its own)
  const char* F;        // vapour volume fraction, typed with P
  double truthStart;    // MPa, where the test's own flash starts
  const char* answer;   // the pressure shown, where known beforehand ("": only checked against the solve)
  // The other texts shown, where known beforehand: molar volumes (cm3/mol),
  // densities (g/cm3) and volume fractions of Phase X and Phase Y.
  const char* VX = "";
  const char* VY = "";
  const char* DX = "";
  const char* DY = "";
  const char* FracX = "";
  const char* FracY = "";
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

  const std::vector<cf::Gas> gases = cf::PublishedGases();
  const double T = NumberIn(c.T), Vb = NumberIn(c.Vb);
  const coexisting_phases::Split start = coexisting_phases::SplitAt(gases, T, Vb, c.truthStart);
  ASSERT_TRUE(start.settled) << "the test's own solve";
  const qt::SplitRoot own =
      qt::SolveSplit(gases, T, Vb, start.root.P, start.root.x, start.root.y, start.root.VX, start.root.VY, start.beta);
  ASSERT_TRUE(own.settled) << "the test's own solve in 113 bits";
  ASSERT_LT(own.VX, own.VY);
  ASSERT_GT(own.VY - own.VX, 1e-6 * own.VY) << "two phases";
  ASSERT_TRUE(own.beta > 0 && own.beta < 1) << own.beta;

  const QString verdict = LabelText(w, "Iterations");
  EXPECT_TRUE(verdict.startsWith("Comments to result: solution after ") &&
              verdict.endsWith(" iterations, precision 1.0e-10"))
      << verdict.toStdString();
  EXPECT_EQ(LabelText(w, "warning"), "");
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxVmX"), 1);
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxPhaseX1"), static_cast<int>(gases.size()));
  equilibrium_judge::JudgeWindow(w, {true, false, true, Vb}, T, equilibrium_judge::StartAt(T, own));
  // The texts known beforehand.
  const std::pair<QString, const char*> shown[] = {{LabelText(w, "Answer"), c.answer},
                                                   {CellText(w, "ListBoxVmX", 0, 0), c.VX},
                                                   {CellText(w, "ListBoxVmY", 0, 0), c.VY},
                                                   {CellText(w, "ListBoxDX", 0, 0), c.DX},
                                                   {CellText(w, "ListBoxDY", 0, 0), c.DY},
                                                   {CellText(w, "ListBoxFracX", 0, 0), c.FracX},
                                                   {CellText(w, "ListBoxFracY", 0, 0), c.FracY}};
  for (const auto& [text, expected] : shown) {
    if (*expected) {
      EXPECT_EQ(text, QString::fromLatin1(expected));
    }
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
                  "298.993709", "125.536074", "6.58077603", "0.488805532", 6.58077603, ""},
        // The split at the typed bulk volume, with 0 < F < 1, where the
        // bulk's own bubble point (5.642309 MPa on 137.3067 / 140.0288) lies
        // 0.0014 MPa away and "the fractions must have a number between 0
        // and 1" would answer another question. The fractions typed as a
        // sample gave them; the fluid window keeps 12 decimals of each (they
        // add up to 1 so), which change no digit shown.
        SplitCase{"CH4_C2H6_at_231K_first_approach",
                  {{"CH4number", "0.73531478305553044"}, {"C2H6number", "0.26468521694446956"}},
                  "230.992887", "137.463924", "", "", 5.64, "5.64093", "136.1463", "141.2705", "0.1452561",
                  "0.1394199", "0.7357393", "0.2642607"}));

}  // namespace
