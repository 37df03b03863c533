// A split typed into the fluid window whose iteration once crept toward one
// state (two phases 4e-4 apart in volume at 6.51991 MPa, read as "possible
// trivial solution"). The bulk volume, within 1 % of its b, lies below the
// volume of its own liquid at its bubble point (7.027426 MPa, the liquid and
// its incipient vapour 12 % apart): a compressed liquid, one stable phase,
// no split. The window shows the fractions as an error and nothing else.
#include <gtest/gtest.h>

#include <QString>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::CellText;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;
namespace cf = vdw_closed_form;

const QString kFractions = "Comment to result: warning: the fractions must have a number between 0 and 1";

class LiquidVapourNearlyOneState : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }
};

TEST_F(LiquidVapourNearlyOneState, FiveGasesAt246KNextToTheirCovolumeHaveNoSplit) {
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
  const double Vb = 43.149552602184777;
  Type(w, "dataEntryV", "43.149552602184777");
  Type(w, "dataEntryT", "246.831420483361");
  Click(w, "CalFirstApproach");
  Click(w, "calculate");

  EXPECT_EQ(LabelText(w, "Iterations"), kFractions);
  EXPECT_EQ(LabelText(w, "Answer"), "");
  EXPECT_EQ(CellText(w, "ListBoxFracX", 0, 0), "error");
  EXPECT_EQ(CellText(w, "ListBoxFracY", 0, 0), "error");
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
  for (const char* list : {"ListBoxPhaseX1", "ListBoxPhaseY1", "ListBoxVmX", "ListBoxVmY"})
    EXPECT_EQ(RowCount(w, list), 0) << list;
  EXPECT_LT(Vb, 1.01 * cf::MixB(cf::PublishedGases()));
}

}  // namespace
