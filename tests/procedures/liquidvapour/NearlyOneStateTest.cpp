// A split typed into the fluid window whose iteration creeps toward one
// state: two phases 4e-4 apart in volume and a fugacity gap below 1e-9 that
// they owe to their likeness. The test's own two-phase solve from the point
// the run ended on finds no equilibrium there; the window says "possible
// trivial solution" and shows no number of it.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Start2.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/VdwClosedForms.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;
namespace cf = vdw_closed_form;

const QString kTrivial =
    "Comments to result: possible trivial solution, optional: adjust First Approach and try again";

class LiquidVapourNearlyOneState : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }
};

TEST_F(LiquidVapourNearlyOneState, FiveGasesAt246KAreNoSplit) {
  Globals::InitializeFluidState();
  _NewAppInstance();
  Start2* fluid = fw::ImplicitInstance<Start2>::Get();
  fluid->Show();
  // The fluid window keeps 12 decimals of each fraction.
  const std::vector<std::pair<const char*, const char*>> fractions{{"CO2number", "0.16380414445718178"},
                                                                   {"N2number", "0.026614828143170267"},
                                                                   {"H2Snumber", "0.19215637295211682"},
                                                                   {"CH4number", "0.61742365444753122"},
                                                                   {"C2H6number", "0.000001"}};
  for (const auto& [field, text] : fractions) Type(fluid, field, text);
  ClickRadio(fluid->LiquidVapour);
  Click(fluid, "Continue1");
  LiquidVapourEq* w = fw::ImplicitInstance<LiquidVapourEq>::IfOpen();
  ASSERT_NE(w, nullptr);
  w->RaiseActivate();
  Type(w, "dataEntryV", "43.149552602184777");
  Type(w, "dataEntryT", "246.831420483361");
  Click(w, "CalFirstApproach");
  Click(w, "calculate");

  EXPECT_EQ(LabelText(w, "Iterations"), kTrivial);
  EXPECT_EQ(LabelText(w, "Answer"), "");
  for (const char* list :
       {"ListBoxFracX", "ListBoxFracY", "ListBoxVmX", "ListBoxVmY", "ListBoxPhaseX1", "ListBoxPhaseY1"})
    EXPECT_EQ(RowCount(w, list), 0) << list;
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");

  // Where the run ended: two phases alike to 4e-4 in volume at 6.51991 MPa
  // (as the window showed them before the check), with a gap that passed.
  ASSERT_TRUE(w->ShownSplit().has_value());
  const Globals::EquilibriumResult& r = *w->ShownSplit();
  EXPECT_EQ(fw::NumberToText(r.P), "6.51991");
  EXPECT_EQ(fw::NumberToText(r.VX), "143.7648");
  EXPECT_EQ(fw::NumberToText(r.VY), "143.8178");
  EXPECT_TRUE(r.check.Passed());
  // The test's own solve from there does not keep two phases at that point.
  const cf::TwoPhaseRoot own =
      cf::TwoPhaseNewton(cf::PublishedGases(), r.beta, true, r.T, r.P, r.x, r.y, r.VX, r.VY);
  const bool asShown = own.settled && !own.OneState() && fw::NumberToText(own.P) == fw::NumberToText(r.P) &&
                       fw::NumberToText(own.VX) == fw::NumberToText(r.VX) &&
                       fw::NumberToText(own.VY) == fw::NumberToText(r.VY);
  EXPECT_FALSE(asShown) << "own root: settled " << own.settled << " one state " << own.OneState() << " P " << own.P
                        << " VX " << own.VX << " VY " << own.VY;
}

}  // namespace
