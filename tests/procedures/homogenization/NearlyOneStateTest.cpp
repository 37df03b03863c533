// Bubble and dew points typed into the fluid window whose iteration comes
// near two nearly equal phases: the dew point of a run that once crept
// toward one state and was read as "possible trivial solution" is a
// solution, its shown numbers right by the judge (equilibrium_judge), each
// phase on its own root; the seven gases' phases 1e-3
// apart (57.83691 K) have the bulk liquid on the larger molar volume (43.93
// against 43.88 cm3/mol): two liquids, no bubble point, nothing shown.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <utility>
#include <vector>

#include "app/Start2.h"
#include "engine/Core.h"
#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/procedures/homogenization/Support.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace homogenization_test;

struct WindowCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> fractions;  // fluid window field, text typed
  bool dew;
  const char* pressure;  // MPa, given
  const char* estimate;  // K, typed over the first approach's ("": kept)
  const char* shown;     // the temperature shown; "": nothing shown
  double separation;     // the molar volumes lie within this fraction of each other
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class HomogenizationNearlyOneState : public ::testing::TestWithParam<WindowCase> {
 public:
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }
};

TEST_P(HomogenizationNearlyOneState, FinalCalculationThroughTheWindows) {
  const WindowCase& c = GetParam();
  Globals::InitializeFluidState();
  Start2* fluid = fw::ImplicitInstance<Start2>::Get();
  fluid->Show();
  for (const auto& [field, text] : c.fractions) fw::testing::Type(fluid, field, text);
  ClickRadio(fluid->Homogenisation);
  fw::testing::Click(fluid->Continue1);
  BubbleDewPoint* w = fw::ImplicitInstance<BubbleDewPoint>::IfOpen();
  ASSERT_NE(w, nullptr);
  fw::testing::ProcessEvents();
  w->RaiseActivate();
  ClickRadio(c.dew ? w->VapourMode : w->LiquidMode);
  ClickRadio(w->RadioButtonPh);
  fw::testing::Type(w->dataEntryPh, c.pressure);
  fw::testing::Click(w->FirstApproach);
  if (*c.estimate) fw::testing::Type(w->dataEntry2, c.estimate);
  fw::testing::Click(w, "calculate");

  const QString verdict = fw::testing::LabelText(w, "Iterations");
  const QString answer = fw::testing::LabelText(w, "Answer");
  if (!*c.shown) {
    EXPECT_TRUE(verdict.startsWith("no solution")) << verdict.toStdString();
    EXPECT_EQ(answer, "");
    EXPECT_EQ(fw::testing::RowCount(w, "ListBoxVmX"), 0);
    return;
  }
  EXPECT_TRUE(verdict.startsWith("solution after ")) << verdict.toStdString();
  EXPECT_EQ(answer, c.shown);
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxVmX"), 1);
  const QString VX = fw::testing::CellText(w, "ListBoxVmX", 0, 0), VY = fw::testing::CellText(w, "ListBoxVmY", 0, 0);
  EXPECT_LT(std::fabs(NumberIn(VX) - NumberIn(VY)), c.separation * NumberIn(VY)) << "phases this close";
  // The judge, its own solve started from the point shown: two phases that
  // show as the window does, each on its own root.
  const equilibrium_judge::Truth own =
      equilibrium_judge::JudgeWindow(w, {false, c.dew, false, 0}, NumberIn(QString(c.pressure)));
  EXPECT_TRUE(vdw_closed_form::OnTheirOwnRoots(equilibrium_judge::AsTwoPhaseRoot(own)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomogenizationNearlyOneState,
    ::testing::Values(
        // The fluid window keeps 12 decimals of each fraction. Once a run
        // that crept toward one state; the dew point has its phases far apart.
        WindowCase{"NH3_CO_dew_10.659484MPa_reached",
                   {{"NH3number", "0.75531837487531406"}, {"COnumber", "0.24468162512468605"}},
                   true, "10.659484009295836", "", "354.1748", 0.6},
        WindowCase{"seven_gases_bubble_16.85MPa",
                   {{"CO2number", "0.438411183855"}, {"N2number", "0.17583057392739662"},
                    {"H2Snumber", "0.043259420293830418"}, {"NH3number", "0.016944450406273716"},
                    {"COnumber", "0.2552557431330697"}, {"Arnumber", "0.054808176764995595"},
                    {"CH4number", "0.015490451620119325"}},
                   false, "16.847723006626946", "64.712950182772133", "", 2e-3}));

}  // namespace
