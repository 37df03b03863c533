// A split typed into the fluid window whose iteration once crept toward one
// state (two phases 4e-4 apart in volume at 6.51991 MPa, read as "possible
// trivial solution"). The run now reaches the bubble point of the bulk at
// its temperature, that of the test's own two-phase solve: 7.027426 MPa,
// the bulk liquid and its incipient vapour 12 % apart in volume, each on its
// own root. The bulk volume, within 1 % of its b, lies below the liquid's, so
// no split of it has fractions between 0 and 1: the window shows the
// equilibrium with its fractions as an error.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Start2.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/ShownDigits.h"
#include "tests/procedures/VdwClosedForms.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace liquidvapour_test;
using fw::testing::CellText;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;
namespace cf = vdw_closed_form;

const QString kFractions = "Comment to result: warning: the fractions must have a number between 0 and 1";

double HalfDigit(double v) { return shown_digits::HalfUnitOfSeventhDigit(v); }

class LiquidVapourNearlyOneState : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }
};

TEST_F(LiquidVapourNearlyOneState, FiveGasesAt246KShowTheirEquilibriumWithTheFractionsAnError) {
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
  EXPECT_EQ(LabelText(w, "Answer"), "7.027426");
  EXPECT_EQ(CellText(w, "ListBoxFracX", 0, 0), "error");
  EXPECT_EQ(CellText(w, "ListBoxFracY", 0, 0), "error");
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
  EXPECT_EQ(RowCount(w, "ListBoxPhaseX1"), 5);
  EXPECT_EQ(RowCount(w, "ListBoxPhaseY1"), 5);

  // The bubble point of the bulk (split fraction 0: the liquid is the bulk)
  // by the test's own two-phase Newton from the point shown: two phases,
  // each on its own root, the shown numbers theirs. (The test's successive
  // substitution, SaturationAt, falls onto the one state here from 6.5, 6.9
  // and 7.02 MPa.)
  const double T = 246.831420483361;
  const double P = NumberIn(LabelText(w, "Answer"));
  const double VX = NumberIn(CellText(w, "ListBoxVmX", 0, 0)), VY = NumberIn(CellText(w, "ListBoxVmY", 0, 0));
  ASSERT_TRUE(w->ShownSplit().has_value());
  const Globals::EquilibriumResult& r = *w->ShownSplit();
  const cf::TwoPhaseRoot own = cf::TwoPhaseNewton(cf::PublishedGases(), 0, true, T, r.P, r.x, r.y, r.VX, r.VY);
  ASSERT_TRUE(own.settled && !own.OneState()) << "P " << own.P << " VX " << own.VX << " VY " << own.VY;
  EXPECT_NEAR(own.P, P, HalfDigit(P));
  EXPECT_NEAR(own.VX, VX, HalfDigit(VX));
  EXPECT_NEAR(own.VY, VY, HalfDigit(VY));
  EXPECT_TRUE(vdw_closed_form::OnTheirOwnRoots(own));
  EXPECT_GT(std::fabs(own.VY - own.VX), 0.1 * own.VY) << "no nearly equal phases";
  EXPECT_LT(Vb, std::min(own.VX, own.VY)) << "no split of the bulk between them";
  EXPECT_LT(Vb, 1.01 * cf::MixB(cf::PublishedGases()));
}

}  // namespace
