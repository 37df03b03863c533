#pragma once
// The fixture of the liquid-vapour window tests: a window open on pure CO2,
// activated, with helpers that enter a first approach as the user does and
// that stand in for shown results.
#include <QString>
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "procedures/liquidvapour/LiquidVapourEq.h"
#include "procedures/liquidvapour/LiquidVapourResults.h"
#include "tests/procedures/liquidvapour/Support.h"
#include "tests/support/Testing.h"

namespace liquidvapour_test {

using fw::testing::CellText;
using fw::testing::Click;
using fw::testing::FieldText;
using fw::testing::LabelText;
using fw::testing::RowCount;
using fw::testing::Type;

inline const QString kInput = QStringLiteral("put a correct number for temperature and density");
inline const QString kResultLists[] = {"ListBoxVmX", "ListBoxDX", "ListBoxFracX", "ListBoxPhaseX1", "ListBoxPhaseX2",
                                "ListBoxVmY", "ListBoxDY", "ListBoxFracY", "ListBoxPhaseY1", "ListBoxPhaseY2"};

class LiquidVapourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Publish({{kCO2, 1.0}});
    liquidvapour::FirstApproachRecord().reset();
    w = OpenLiquidVapourEq();
    w->Show();
    w->RaiseActivate();
    fw::testing::ProcessEvents();  // the window system's own activation, if any
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
    liquidvapour::FirstApproachRecord().reset();
  }

  // The units first (a switch empties its entry), then the entries, then
  // "calculate first approach".
  void FirstApproach(const QString& volume, const QString& temperature, bool density = false,
                     bool celsius = false) {
    ClickRadio(density ? w->kgm3 : w->cm3mol);
    ClickRadio(celsius ? w->Celsius : w->Kelvin);
    Type(w, "dataEntryV", volume);
    Type(w, "dataEntryT", temperature);
    Click(w, "CalFirstApproach");
  }

  // Stands in for what a final calculation shows, so that every reset can
  // be seen to empty it.
  void ShowResults() {
    w->Answer->SetText("4.5");
    w->Iterations->SetText("Comments to result: solution after 7 iterations, precision 1.0e-10");
    w->PhaseX1->SetText("Phase X (liquid)");
    w->PhaseY1->SetText("Phase Y (vapour)");
    for (const QString& list : kResultLists) w->Find<fw::Listbox>(list)->AddRow({"CO2", "1"});
  }

  bool ResultsShown() const { return LabelText(w, "Answer") == "4.5"; }

  void ExpectResultsCleared() const {
    EXPECT_EQ(LabelText(w, "Answer"), "");
    EXPECT_EQ(LabelText(w, "Iterations"), "");
    EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
    EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
    for (const QString& list : kResultLists) EXPECT_EQ(RowCount(w, list), 0) << list.toStdString();
  }

  LiquidVapourEq* w = nullptr;
};

}  // namespace liquidvapour_test
