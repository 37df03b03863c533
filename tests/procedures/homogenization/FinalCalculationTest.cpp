// The final calculation: solutions checked against the van der Waals
// equation evaluated here (both shown phases on the isotherm at the shown
// pressure, with equal fugacities of every gas), every verdict of the
// comment line, the refusals, and results that stay when the user comes
// back while the iteration runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/procedures/homogenization/OwnSaturation.h"
#include "tests/procedures/homogenization/Support.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/Fluid.h"
#include "tests/support/ShownDigits.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace homogenization_test;
using fw::testing::CellText;

const QString kNoSolution = "no solution, adjust First Approach and try again";
const QString kTrivial = "possible trivial solution, optional: adjust First Approach and try again";
const char* const kResultLists[] = {"ListBoxVmX",     "ListBoxDX",      "ListBoxPhaseX1", "ListBoxPhaseX2",
                                    "ListBoxVmY",     "ListBoxDY",      "ListBoxPhaseY1", "ListBoxPhaseY2"};


// The pass count of "solution after <n> iterations, accuracy 1.0e-10", or -1.
int SolutionPasses(const QString& comment) {
  const QRegularExpressionMatch m =
      QRegularExpression("^solution after (\\d+) iterations, accuracy 1\\.0e-10$").match(comment);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class FinalCalculationTest : public BubbleDewPointTest {
 protected:
  double Cell(const char* list, int row, int column = 0) const {
    return NumberIn(CellText(w, list, row, column));
  }
  int FilledLists() const {
    int filled = 0;
    for (const char* list : kResultLists) filled += Rows(list) > 0 ? 1 : 0;
    return filled;
  }
  void ExpectNoResultRows() const {
    for (const char* list : kResultLists) EXPECT_EQ(Rows(list), 0) << list;
  }
  // The shown bubble or dew point is right (equilibrium_judge, its own
  // solve started from the point shown), its phases each on its own root
  // (the liquid on the smallest, the vapour on the largest of its own
  // cubic). The given value is in K or MPa; `shift` turns the shown
  // temperature into K.
  void ExpectTheOwnSolve(bool dew, bool pressureSought, double given, double shift) const {
    const equilibrium_judge::Truth own =
        equilibrium_judge::JudgeWindow(w, {false, dew, pressureSought, 0}, given, -shift);
    EXPECT_TRUE(vdw_closed_form::OnTheirOwnRoots(equilibrium_judge::AsTwoPhaseRoot(own)));
  }
};

// ---- solutions --------------------------------------------------------------------------------

struct SolutionCase {
  const char* name;
  std::vector<std::pair<int, double>> fluid;
  std::vector<Critical> gases;
  std::vector<double> molarMass;
  bool dew;
  double T;
};

TEST_F(FinalCalculationTest, ASolutionIsTwoPhasesOnOneIsothermWithEqualFugacities) {
  const SolutionCase cases[] = {
      {"CO2 bubble point", {{kCO2, 1.0}}, {kCriticalCO2}, {kMolarMassCO2}, false, 270},
      {"CO2 dew point", {{kCO2, 1.0}}, {kCriticalCO2}, {kMolarMassCO2}, true, 270},
      {"CO2-CH4 bubble point", {{kCO2, 0.9}, {kCH4, 0.1}}, {kCriticalCO2, kCriticalCH4},
       {kMolarMassCO2, kMolarMassCH4}, false, 250},
      {"CO2-CH4 dew point", {{kCO2, 0.9}, {kCH4, 0.1}}, {kCriticalCO2, kCriticalCH4},
       {kMolarMassCO2, kMolarMassCH4}, true, 250},
      // Pure but for a trace: both phases hold the trace within 1e-5 of each
      // other, yet their roots lie far apart.
      {"CO2 with 1e-9 CH4 bubble point", {{kCO2, 1 - 1e-9}, {kCH4, 1e-9}}, {kCriticalCO2, kCriticalCH4},
       {kMolarMassCO2, kMolarMassCH4}, false, 250},
      {"CO2 with 1e-6 CH4 dew point", {{kCO2, 1 - 1e-6}, {kCH4, 1e-6}}, {kCriticalCO2, kCriticalCH4},
       {kMolarMassCO2, kMolarMassCH4}, true, 250},
  };
  for (const SolutionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    FirstApproachAtTemperature(QString::number(c.T), c.dew ? w->VapourMode : w->LiquidMode);
    fw::testing::Click(w->calculate);
    EXPECT_GE(SolutionPasses(Text("Iterations")), 0) << Text("Iterations").toStdString();

    const double P = NumberIn(Text("Answer"));
    const double VX = Cell("ListBoxVmX", 0), VY = Cell("ListBoxVmY", 0);
    ASSERT_LT(VX, VY) << "a liquid-like and a vapour-like phase";
    VdwPhase X{c.gases, {}}, Y{c.gases, {}};
    for (int i = 0; i < static_cast<int>(c.gases.size()); ++i) {
      X.x.push_back(Cell("ListBoxPhaseX1", i, 1));
      Y.x.push_back(Cell("ListBoxPhaseY1", i, 1));
    }
    // Both phases lie on their isotherm at the shown pressure.
    EXPECT_NEAR(X.Pressure(c.T, VX), P, 2e-5 * P);
    EXPECT_NEAR(Y.Pressure(c.T, VY), P, 2e-5 * P);
    double massX = 0, massY = 0;
    for (std::size_t i = 0; i < c.gases.size(); ++i) {
      SCOPED_TRACE(i);
      const double fX = X.Fugacity(i, c.T, P, VX), fY = Y.Fugacity(i, c.T, P, VY);
      EXPECT_NEAR(fX, fY, 1e-5 * fY) << "coexisting phases";
      EXPECT_NEAR(Cell("ListBoxPhaseX2", static_cast<int>(i), 1), fX, 1e-5 * fX);
      EXPECT_NEAR(Cell("ListBoxPhaseY2", static_cast<int>(i), 1), fY, 1e-5 * fY);
      // The phase of the mode keeps the bulk composition.
      const double z = c.fluid[i].second;
      EXPECT_NEAR(c.dew ? Y.x[i] : X.x[i], z, 1e-6);
      massX += X.x[i] * c.molarMass[i];
      massY += Y.x[i] * c.molarMass[i];
    }
    EXPECT_NEAR(Cell("ListBoxDX", 0), massX / VX, 2e-6 * massX / VX);
    EXPECT_NEAR(Cell("ListBoxDY", 0), massY / VY, 2e-6 * massY / VY);
    EXPECT_EQ(Text("PhaseX1"), c.dew ? "Phase X" : "Phase X, solution (liquid)");
    EXPECT_EQ(Text("PhaseY1"), c.dew ? "Phase Y, solution (vapour)" : "Phase Y");
    if (c.gases.size() == 1) {
      EXPECT_NEAR(P, 4.50127, 5e-6) << "the saturation pressure of van der Waals CO2 at 270 K";
    }
  }
}

// A gas with traces boils like the gas alone, on two roots: the bubble or
// dew point is shown, at the pressure and with the phases of the test's own
// equal-fugacity solve (vdw_closed_form::SaturationAt), though every
// fraction may lie within 1e-5 between the phases.
TEST_F(FinalCalculationTest, NearlyPureFluidsBoilAtTheirOwnSaturation) {
  const std::vector<std::pair<int, double>> tenTraces{{0, 1e-6}, {kCO2, 0.99999}, {kN2, 1e-6}, {3, 1e-6},
                                                      {4, 1e-6}, {5, 1e-6},       {6, 1e-6},   {7, 1e-6},
                                                      {8, 1e-6}, {kCH4, 1e-6},    {10, 1e-6}};
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> fluid;
    bool dew;
    const char* T;
  };
  const Case cases[] = {
      {"CO2 0.999996, H2S, NH3, CO, Ar 1e-6, bubble point",
       {{kCO2, 0.999996}, {3, 1e-6}, {4, 1e-6}, {7, 1e-6}, {8, 1e-6}},
       false,
       "240.42"},
      {"CO2 with ten traces, bubble point", tenTraces, false, "240.42"},
      {"CO2 with ten traces, dew point", tenTraces, true, "240.42"},
      {"CO2 with 2e-5 H2S, bubble point", {{kCO2, 1 - 2e-5}, {3, 2e-5}}, false, "240.42"},
      {"CO2 with 1.2e-5 CH4, dew point", {{kCO2, 1 - 1.2e-5}, {kCH4, 1.2e-5}}, true, "240.42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    FirstApproachAtTemperature(c.T, c.dew ? w->VapourMode : w->LiquidMode);
    fw::testing::Click(w->calculate);
    ASSERT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
    const double T = NumberIn(c.T);
    const vdw_closed_form::Saturation own =
        vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), T, !c.dew, 2.5);
    ASSERT_EQ(Rows("ListBoxPhaseX1"), static_cast<int>(own.x.size()));
    equilibrium_judge::JudgeWindow(w, {false, c.dew, true, 0}, T, equilibrium_judge::StartAt(T, own));
    EXPECT_EQ(Text("PhaseX1"), c.dew ? "Phase X" : "Phase X, solution (liquid)");
    EXPECT_EQ(Text("PhaseY1"), c.dew ? "Phase Y, solution (vapour)" : "Phase Y");
  }
  // The first: the bubble point the user met, 2.675917 MPa with the liquid
  // on 65.76 and the vapour on 567.1 cm3/mol.
  Open(cases[0].fluid);
  FirstApproachAtTemperature("240.42", w->LiquidMode);
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Text("Answer"), "2.675917");
  EXPECT_NEAR(Cell("ListBoxVmX", 0), 65.76, 0.005);
  EXPECT_NEAR(Cell("ListBoxVmY", 0), 567.1, 0.05);
  w->resize(w->width(), w->height() - w->Height() + 940);
  fw::testing::ProcessEvents();
  Grab(w);
}

// The First Approach's 25 degrees lies above this isobar's one-root limit:
// from there the fallback reaches the same saturation temperature as the run
// from an estimate below it.
TEST_F(FinalCalculationTest, PressureGivenInCelsiusFindsTheSaturationTemperatureFromEitherSide) {
  ClickRadio(w->RadioButtonPh);
  ClickRadio(w->Celsius);
  ClickRadio(w->LiquidMode);
  fw::testing::Type(w->dataEntryPh, "4.50127");
  fw::testing::Click(w->FirstApproach);
  EXPECT_EQ(Text("dataEntry2"), "25");
  for (const char* estimate : {"25", "-5"}) {
    SCOPED_TRACE(estimate);
    fw::testing::Type(w->dataEntry2, estimate);
    fw::testing::Click(w->calculate);
    EXPECT_GE(SolutionPasses(Text("Iterations")), 0) << Text("Iterations").toStdString();
    EXPECT_EQ(Text("Dimension2"), kCelsiusDegree);
    EXPECT_EQ(Text("PhaseX1"), "Phase X, solution (liquid)");
    const double T = NumberIn(Text("Answer")) + 273.15;
    EXPECT_NEAR(T, 270, 1e-4);
    // The phases sit on this isotherm at the given pressure.
    VdwPhase co2{{kCriticalCO2}, {1.0}};
    EXPECT_NEAR(co2.Pressure(T, Cell("ListBoxVmX", 0)), 4.50127, 2e-5);
    EXPECT_NEAR(co2.Pressure(T, Cell("ListBoxVmY", 0)), 4.50127, 2e-5);
    // The saturation temperature of the test's own solve, to the digits shown.
    ExpectTheOwnSolve(false, false, 4.50127, -273.15);
  }
}

// CH4 0.83161837366456914 / C2H6 0.16838162633543083, its dew temperature at
// 5.36376257 MPa with the answer typed: the dew point, its bulk the lighter
// phase, not the bubble point of the same bulk 2.3 K lower (216.5019 K, the
// bulk on 126.2246 cm3/mol and its incipient vapour on 141.1199), an answer
// to another question. Every text shown is the test's own dew point in 113
// bits, continued from 3 MPa where substitution finds it.
TEST_F(FinalCalculationTest, ADewTemperatureTypedShowsTheDewPointNotTheBubblePoint) {
  Open({{kCH4, 0.83161837366456914}, {10, 0.16838162633543083}});
  ClickRadio(w->Kelvin);
  ClickRadio(w->RadioButtonPh);
  ClickRadio(w->VapourMode);
  fw::testing::Type(w->dataEntryPh, "5.36376257");
  fw::testing::Click(w->FirstApproach);
  ASSERT_EQ(Text("warning"), "");
  fw::testing::Type(w->dataEntry2, "218.82496");
  fw::testing::Click(w->calculate);

  const std::vector<vdw_closed_form::Gas> gases = vdw_closed_form::PublishedGases();
  const qt::Root own = OwnSaturation(gases, true, true, 5.36376257, 190, 3);
  ASSERT_TRUE(own.settled) << "the test's own solve";
  ASSERT_LT(own.VX, own.VY) << "the bulk, Phase Y, the lighter";
  EXPECT_GE(SolutionPasses(Text("Iterations")), 0) << Text("Iterations").toStdString();
  equilibrium_judge::JudgeWindow(w, {false, true, false, 0}, 5.36376257, equilibrium_judge::StartAt(own, true));
  const std::pair<QString, const char*> shown[] = {{Text("Answer"), "218.825"},
                                                   {CellText(w, "ListBoxVmX", 0, 0), "120.1499"},
                                                   {CellText(w, "ListBoxVmY", 0, 0), "151.9226"},
                                                   {CellText(w, "ListBoxDX", 0, 0), "0.15655"},
                                                   {CellText(w, "ListBoxDY", 0, 0), "0.1211447"},
                                                   {CellText(w, "ListBoxPhaseX1", 0, 1), "0.8027568"},
                                                   {CellText(w, "ListBoxPhaseX1", 1, 1), "0.1972432"}};
  for (const auto& [text, expected] : shown) EXPECT_EQ(text, QString::fromLatin1(expected));
  EXPECT_EQ(Text("PhaseX1"), "Phase X");
  EXPECT_EQ(Text("PhaseY1"), "Phase Y, solution (vapour)");
}

// ---- the verdicts -------------------------------------------------------------------------------

// Found by the robustness run: an estimate at the edge of the doubles left
// the run's last iterate (1e+308 MPa) in the result field beside "no
// solution".
TEST_F(FinalCalculationTest, AnEstimateAtTheEdgeOfTheDoublesShowsNoIterate) {
  FirstApproachAtTemperature("270", w->LiquidMode);
  fw::testing::Type(w->dataEntry2, "1e308");
  fw::testing::Click(w->calculate);
  EXPECT_EQ(SolutionPasses(Text("Iterations")), -1) << Text("Iterations").toStdString();
  EXPECT_EQ(Text("Answer"), "");
  ExpectNoResultRows();
}

// An estimate that leads the secant into the one-root region, where both
// phases are one and the same fluid, or a First Approach whose first point
// lies there: passes on one root are not kept, and the run goes on to the
// bubble point of the test's own solve.
TEST_F(FinalCalculationTest, EstimatesInTheOneRootRegionReachTheBubblePoint) {
  // Pure CO2 from 5 MPa, where the run once stopped on one root at 5.16426.
  FirstApproachAtTemperature("270", w->LiquidMode);
  fw::testing::Type(w->dataEntry2, "5");
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_EQ(Text("Answer"), "4.501273");
  const vdw_closed_form::Saturation own =
      vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), 270, true, 4.4);
  equilibrium_judge::JudgeWindow(w, {false, false, true, 0}, 270, equilibrium_judge::StartAt(270, own));
  ExpectTheOwnSolve(false, true, 270, 0);
  EXPECT_EQ(Text("PhaseX1"), "Phase X, solution (liquid)");
  EXPECT_EQ(Text("PhaseY1"), "Phase Y");

  // A mixture from its own First Approach, which once ended on one root.
  Open({{kCO2, 0.9}, {kN2, 0.1}});
  FirstApproachAtTemperature("270", w->LiquidMode);
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_EQ(Text("Answer"), "6.363711");
  ExpectTheOwnSolve(false, true, 270, 0);
  EXPECT_EQ(Text("PhaseX1"), "Phase X, solution (liquid)");
  EXPECT_EQ(Text("PhaseY1"), "Phase Y");
}

// Above the critical temperature of every gas of the fluid (Tc = 8a/27Rb of
// each; the gases' b differ by under 1 % and a_ij is the geometric mean, so
// the mixture's critical line runs between them) no pressure has two
// phases: every pass falls onto one root. That is never a solution: no
// pressure and no phase values; the pure fluid reads "no solution", the
// mixture "possible trivial solution".
TEST_F(FinalCalculationTest, ConvergingOnOneRootIsNeverASolution) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> fluid;
    std::vector<Critical> gases;
    bool dew;
    const char* estimate;  // nullptr: the First Approach's
    QString comment;
  };
  const Case cases[] = {
      {"CO2 bubble point", {{kCO2, 1.0}}, {kCriticalCO2}, false, nullptr, kNoSolution},
      {"CO2 bubble point from 5 MPa", {{kCO2, 1.0}}, {kCriticalCO2}, false, "5", kNoSolution},
      {"CO2-CH4 bubble point", {{kCO2, 0.5}, {kCH4, 0.5}}, {kCriticalCO2, kCriticalCH4}, false, nullptr, kTrivial},
      {"CO2-CH4 dew point", {{kCO2, 0.5}, {kCH4, 0.5}}, {kCriticalCO2, kCriticalCH4}, true, nullptr, kTrivial},
  };
  const double T = 310;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Critical& g : c.gases) ASSERT_GT(T, 8 * CriticalA(g) / (27 * kR * CriticalB(g)));
    Open(c.fluid);
    FirstApproachAtTemperature("310", c.dew ? w->VapourMode : w->LiquidMode);
    if (c.estimate != nullptr) fw::testing::Type(w->dataEntry2, c.estimate);
    fw::testing::Click(w->calculate);
    EXPECT_EQ(Text("Iterations"), c.comment);
    EXPECT_EQ(Text("Answer"), "");
    ExpectNoResultRows();
    EXPECT_EQ(Text("PhaseX1"), "Phase X");
    EXPECT_EQ(Text("PhaseY1"), "Phase Y");
  }
}

// Runs at the edges, as a user meets them: a trace component, coefficients
// beyond what the engine can compute, a pressure at which the cubic has no
// solution, a dew point whose divisor rounds to 0.
TEST_F(FinalCalculationTest, EdgeRunsShowOnlyVerifiedSolutions) {
  const Critical kCriticalAr{150.87, 4.898, 0};
  const Critical kCriticalH2{32.98, 1.293, -0.22};
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> fluid;
    std::vector<Critical> gases;
    bool dew;
    bool pressureGiven;
    const char* given;
    const char* estimate;  // nullptr: the first approach's
    bool solution;
  };
  const Case cases[] = {
      {"CO2-N2(trace)-CH4 bubble point at 220 K", {{kCO2, 0.4999995}, {kN2, 0.000001}, {kCH4, 0.4999995}},
       {kCriticalCO2, kCriticalN2, kCriticalCH4}, false, false, "220", "4.4", true},
      {"Ar bubble point at 1.2 K", {{8, 1.0}}, {kCriticalAr}, false, false, "1.2", nullptr, false},
      {"CO2-CH4 at 1e308 MPa", {{kCO2, 0.5}, {kCH4, 0.5}}, {kCriticalCO2, kCriticalCH4}, false, true, "1e308",
       nullptr, false},
      {"H2O-H2 dew point at 10 K", {{0, 0.5}, {5, 0.5}}, {kCriticalH2O, kCriticalH2}, true, false, "10", nullptr,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    if (c.pressureGiven) ClickRadio(w->RadioButtonPh);
    ClickRadio(c.dew ? w->VapourMode : w->LiquidMode);
    fw::testing::Type(c.pressureGiven ? w->dataEntryPh : w->dataEntryTh, c.given);
    fw::testing::Click(w->FirstApproach);
    if (c.estimate != nullptr) fw::testing::Type(w->dataEntry2, c.estimate);
    fw::testing::Click(w->calculate);
    if (!c.solution) {
      EXPECT_EQ(Text("Iterations"), kNoSolution);
      EXPECT_EQ(Text("Answer"), "");
      ExpectNoResultRows();
      continue;
    }
    ASSERT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
    const double T = NumberIn(c.given);
    const double P = NumberIn(Text("Answer"));
    EXPECT_NEAR(P, 4.42231, 5e-6);
    const double VX = Cell("ListBoxVmX", 0), VY = Cell("ListBoxVmY", 0);
    VdwPhase X{c.gases, {}}, Y{c.gases, {}};
    for (int i = 0; i < static_cast<int>(c.gases.size()); ++i) {
      X.x.push_back(Cell("ListBoxPhaseX1", i, 1));
      Y.x.push_back(Cell("ListBoxPhaseY1", i, 1));
    }
    EXPECT_NEAR(X.Pressure(T, VX), P, 2e-5 * P);
    EXPECT_NEAR(Y.Pressure(T, VY), P, 2e-5 * P);
    for (std::size_t i = 0; i < c.gases.size(); ++i) {
      const double fX = X.Fugacity(i, T, P, VX), fY = Y.Fugacity(i, T, P, VY);
      EXPECT_NEAR(fX, fY, 1e-5 * fY) << "component " << i;
    }
    EXPECT_EQ(Text("PhaseX1"), "Phase X, solution (liquid)");
  }
}

// Both phases typed as the bulk: the run as specified stops at once on one
// root (a trivial solution of its passes), and the fallback finds the
// bubble point from the bulk's own stability test, as from the First
// Approach: 6.614290 MPa on 114.9449 / 128.2706 cm3/mol.
TEST_F(FinalCalculationTest, IdenticalPhasesOnOneRootStopAtOnceAndTheFallbackFindsTheBubblePoint) {
  Open({{kCO2, 0.5}, {kCH4, 0.5}});
  FirstApproachAtTemperature("250", w->LiquidMode);
  for (fw::Listbox* list : {w->ListBoxPhaseX.get(), w->ListBoxPhaseY.get()}) {
    for (int row : {0, 1}) {
      fw::testing::ClickCell(list, row, 1);
      fw::testing::TypeIntoOpenCell(list, "0.5");
    }
  }
  fw::testing::Type(w->dataEntry2, "100");
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Globals::xgas[i], 0.5) << i;
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Globals::ygas[i], 0.5) << i;
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Text("Iterations"), "solution after 0 iterations, accuracy 1.0e-10");
  EXPECT_EQ(Text("Answer"), "6.61429");
  EXPECT_EQ(Text("PhaseX1"), "Phase X, solution (liquid)");
  EXPECT_NEAR(Cell("ListBoxVmX", 0), 114.9449, 5e-5);
  EXPECT_NEAR(Cell("ListBoxVmY", 0), 128.2706, 5e-5);
}

// An estimate that is a number but not above 0, or no First Approach of the
// given kind: the run cannot start, and the comment line says no solution.
TEST_F(FinalCalculationTest, InputErrorsRunNothingAndKeepTheAnswer) {
  struct Case {
    const char* name;
    std::function<void(FinalCalculationTest&)> setUp;
  };
  auto W = [](FinalCalculationTest& t) { return t.w; };
  const Case cases[] = {
      {"empty estimate", [&](FinalCalculationTest& t) { fw::testing::Type(W(t)->dataEntry2, ""); }},
      {"negative estimate", [&](FinalCalculationTest& t) { fw::testing::Type(W(t)->dataEntry2, "-3"); }},
      {"estimate of 0", [&](FinalCalculationTest& t) { fw::testing::Type(W(t)->dataEntry2, "0"); }},
      {"no pressure-given first approach yet",
       [&](FinalCalculationTest& t) {
         ClickRadio(W(t)->RadioButtonPh);
         fw::testing::Type(W(t)->dataEntry2, "270");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 1.0}});
    FirstApproachAtTemperature("270", w->LiquidMode);
    c.setUp(*this);
    const double x = Globals::xgas[0], K = Globals::K_liq_vap[0];
    w->Answer->SetText("12.5");
    w->warning->SetText("an earlier message");
    w->ListBoxVmX->AddRow({"75"});
    w->PhaseX1->SetText("Phase X, solution (liquid)");
    fw::testing::Click(w->calculate);
    EXPECT_EQ(Text("Iterations"), kNoSolution);
    EXPECT_EQ(Text("Answer"), "12.5");
    EXPECT_EQ(Text("warning"), "an earlier message");
    EXPECT_EQ(Text("PhaseX1"), "Phase X");
    ExpectNoResultRows();
    EXPECT_EQ(Globals::xgas[0], x);
    EXPECT_EQ(Globals::K_liq_vap[0], K);
  }
}

// A text that is not wholly one number in the estimate, in the entry of the
// given quantity or in a First Approach fraction is a typing slip: the
// window's input message in the comment line, no pass run, nothing stored,
// and nothing of an earlier run left on screen.
TEST_F(FinalCalculationTest, RefusedEntriesSaySoAndRunNothing) {
  struct Case {
    const char* name;
    std::function<void(FinalCalculationTest&)> setUp;
  };
  auto W = [](FinalCalculationTest& t) { return t.w; };
  auto estimate = [&](const char* text) {
    return [&, text](FinalCalculationTest& t) { fw::testing::Type(W(t)->dataEntry2, text); };
  };
  auto fraction = [&](bool phaseX, const char* text) {
    return [&, phaseX, text](FinalCalculationTest& t) {
      fw::Listbox* list = phaseX ? W(t)->ListBoxPhaseX.get() : W(t)->ListBoxPhaseY.get();
      fw::testing::ClickCell(list, 0, 1);
      fw::testing::TypeIntoOpenCell(list, text);
    };
  };
  const Case cases[] = {
      {"estimate with a unit", estimate("3.96 MPa")},
      {"estimate not a number", estimate("abc")},
      {"estimate with a thousands blank", estimate("4 500")},
      {"estimate too large for a double", estimate("1e400")},
      {"estimate of two points", estimate("3.9.6")},
      {"given temperature with a unit, typed after the first approach",
       [&](FinalCalculationTest& t) { fw::testing::Type(W(t)->dataEntryTh, "270 K"); }},
      {"given pressure with a unit, estimate typed by hand",
       [&](FinalCalculationTest& t) {
         ClickRadio(W(t)->RadioButtonPh);
         fw::testing::Type(W(t)->dataEntryPh, "4.5");
         fw::testing::Click(W(t)->FirstApproach);
         fw::testing::Type(W(t)->dataEntryPh, "4.5 MPa");
         fw::testing::Type(W(t)->dataEntry2, "270");
       }},
      {"Phase X fraction of two points", fraction(true, "0.5.5")},
      {"Phase Y fraction not a number", fraction(false, "abc")},
      {"Phase X fraction too large for a double", fraction(true, "1e400")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 1.0}});
    FirstApproachAtTemperature("270", w->LiquidMode);
    c.setUp(*this);
    const double x = Globals::xgas[0], y = Globals::ygas[0], K = Globals::K_liq_vap[0];
    w->Answer->SetText("12.5");
    w->warning->SetText("an earlier message");
    w->ListBoxVmX->AddRow({"75"});
    w->PhaseX1->SetText("Phase X, solution (liquid)");
    long yields = 0;
    Globals::SetYieldHook([&] { ++yields; });
    fw::testing::Click(w->calculate);
    Globals::SetYieldHook(nullptr);
    EXPECT_EQ(yields, 0) << "no pass ran";
    EXPECT_EQ(Text("Iterations"), "put a correct number, or select a mode");
    EXPECT_EQ(Text("Answer"), "") << "nothing of an earlier run stays";
    EXPECT_EQ(Text("PhaseX1"), "Phase X");
    EXPECT_EQ(Text("PhaseY1"), "Phase Y");
    ExpectNoResultRows();
    EXPECT_EQ(Text("warning"), "an earlier message");
    EXPECT_EQ(Globals::xgas[0], x);
    EXPECT_EQ(Globals::ygas[0], y);
    EXPECT_EQ(Globals::K_liq_vap[0], K);
  }

  // The same estimate typed as a number runs, to the saturation of CO2.
  Open({{kCO2, 1.0}});
  FirstApproachAtTemperature("270", w->LiquidMode);
  fw::testing::Type(w->dataEntry2, "3.96 MPa");
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Text("Iterations"), "put a correct number, or select a mode");
  fw::testing::Type(w->dataEntry2, "3.96");
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_NEAR(NumberIn(Text("Answer")), 4.50127, 5e-6);

  // A refused fraction no longer shown (the lists went with a new
  // temperature) refuses nothing: the run starts from the phases stored.
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "abc");
  fw::testing::Type(w->dataEntryTh, "270");
  ASSERT_EQ(Rows("ListBoxPhaseX"), 0);
  ASSERT_EQ(Text("dataEntry2"), "3.96");
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();

  // A new First Approach with the entries left as they stand (no entry's
  // reset runs) replaces a refused fraction with its own.
  fw::testing::Click(w->FirstApproach);
  fw::testing::ClickCell(w->ListBoxPhaseY, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "abc");
  fw::testing::Click(w->calculate);
  ASSERT_EQ(Text("Iterations"), "put a correct number, or select a mode");
  fw::testing::Click(w->FirstApproach);
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
}

// Every reset that empties the first-approach lists forgets a refused
// fraction in them: a fraction no longer shown refuses nothing, and a run
// with the given entry still showing the stored value goes ahead from the
// phases stored.
TEST_F(FinalCalculationTest, AResetThatEmptiesTheListsForgetsARefusedFraction) {
  struct Case {
    const char* name;
    bool pressureGiven;
    std::function<void(BubbleDewPoint*)> reset;
    const char* estimate;  // typed after the reset
  };
  const Case cases[] = {
      {"the given temperature typed again", false, [](BubbleDewPoint* w) { fw::testing::Type(w->dataEntryTh, "270"); },
       "4.4"},
      {"the given pressure typed again", true,
       [](BubbleDewPoint* w) { fw::testing::Type(w->dataEntryPh, "4.50127"); }, "265"},
      {"the other mode chosen", false, [](BubbleDewPoint* w) { ClickRadio(w->VapourMode); }, "4.4"},
      {"a return to the window", false, [](BubbleDewPoint* w) { w->RaiseActivate(); }, "4.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kCO2, 1.0}});
    if (c.pressureGiven) ClickRadio(w->RadioButtonPh);
    ClickRadio(w->LiquidMode);
    fw::testing::Type(c.pressureGiven ? w->dataEntryPh : w->dataEntryTh, c.pressureGiven ? "4.50127" : "270");
    fw::testing::Click(w->FirstApproach);
    fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
    fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "abc");
    c.reset(w);
    ASSERT_EQ(Rows("ListBoxPhaseX"), 0);
    fw::testing::Type(w->dataEntry2, c.estimate);
    fw::testing::Click(w->calculate);
    EXPECT_GE(SolutionPasses(Text("Iterations")), 0) << Text("Iterations").toStdString();
    // Pure CO2 boils at 4.50127 MPa at 270 K.
    EXPECT_NEAR(NumberIn(Text("Answer")), c.pressureGiven ? 270 : 4.50127, c.pressureGiven ? 1e-4 : 5e-6);
  }
}

// A fraction cell is matched to its component through the gas it names,
// looked up in the whole gas table: an edit of the table's last gas (C2H6)
// reaches its phase as an edit of the first does. Both Phase Y cells typed
// 0.5 start the run from another incipient vapour; it finds the same bubble
// point, that of the test's own equal-fugacity solve.
TEST_F(FinalCalculationTest, AnEditOfTheTablesLastGasReachesItsPhase) {
  constexpr int kC2H6 = 10;
  Open({{kCO2, 0.9}, {kC2H6, 0.1}});
  FirstApproachAtTemperature("270", w->LiquidMode);
  const vdw_closed_form::Saturation own =
      vdw_closed_form::SaturationAt(vdw_closed_form::PublishedGases(), 270, true, NumberIn(Text("dataEntry2")));
  fw::testing::Click(w->calculate);
  ASSERT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_EQ(Text("Answer"), "4.351358");
  equilibrium_judge::JudgeWindow(w, {false, false, true, 0}, 270, equilibrium_judge::StartAt(270, own));

  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    fw::testing::ClickCell(w->ListBoxPhaseY, row, 1);
    fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "0.5");
    EXPECT_EQ(Globals::ygas[static_cast<std::size_t>(row)], 0.5);
    EXPECT_EQ(Text("Answer"), "") << "the edit empties the results";
  }
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_EQ(Text("Answer"), "4.351358");
  EXPECT_EQ(CellText(w, "ListBoxPhaseY1", 1, 0), "C2H6");
  equilibrium_judge::JudgeWindow(w, {false, false, true, 0}, 270, equilibrium_judge::StartAt(270, own));
}

// The fluid window publishes a fluid without touching the phases: only
// `number`, `gas`, `composition` and the per-component constants change.
void PublishAgain(const std::vector<std::pair<int, double>>& fluid) { test_fluid::PublishParts(fluid); }

TEST_F(FinalCalculationTest, AFirstApproachOfAnotherFluidIsRefused) {
  FirstApproachAtTemperature("270", w->LiquidMode);
  const double x0 = Globals::xgas[0], y0 = Globals::ygas[0];
  PublishAgain({{kCO2, 0.5}, {kCH4, 0.25}, {kN2, 0.25}});
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Text("Iterations"), "new fluid composition: calculate first approach again");
  ExpectNoResultRows();
  EXPECT_EQ(Globals::xgas[0], x0);
  EXPECT_EQ(Globals::ygas[0], y0);
  EXPECT_EQ(Globals::xgas[1], 0.0) << "nothing ran on the new fluid";

  // The same fluid published again is no other fluid.
  PublishAgain({{kCO2, 1.0}});
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1);

  // A new first approach makes the new fluid's.
  PublishAgain({{kCO2, 0.9}, {kCH4, 0.1}});
  fw::testing::Click(w->FirstApproach);
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
}

// The fluid window's "clear" while a bubble point stands and this window is
// not activated: nothing of the old fluid stays beside the warning.
TEST_F(FinalCalculationTest, AnEmptyFluidComputesNothing) {
  FirstApproachAtTemperature("270", w->LiquidMode);
  fw::testing::Click(w->calculate);
  ASSERT_GE(SolutionPasses(Text("Iterations")), 1);
  ClearComposition();
  fw::testing::Click(w->calculate);
  EXPECT_EQ(Text("warning"), "warning: no fluid composition");
  EXPECT_EQ(Text("Answer"), "");
  ExpectNoResultRows();
}

TEST_F(FinalCalculationTest, ASecondPressStartsFromThePhasesTheFirstLeft) {
  Open({{kCO2, 0.9}, {kCH4, 0.1}});
  FirstApproachAtTemperature("250", w->LiquidMode);
  fw::testing::Click(w->calculate);
  const QString answer = Text("Answer");
  const int first = SolutionPasses(Text("Iterations"));
  ASSERT_GE(first, 1);
  EXPECT_NEAR(Globals::ygas[0], Cell("ListBoxPhaseY1", 0, 1), 1e-6) << "the phases of the last pass are kept";
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1);
  EXPECT_NEAR(NumberIn(Text("Answer")), NumberIn(answer), 1e-6 * NumberIn(answer));
}

// ---- coming back while it runs -------------------------------------------------------------------

TEST_F(FinalCalculationTest, ResultsStayWhenTheUserComesBackWhileTheIterationRuns) {
  FirstApproachAtTemperature("270", w->LiquidMode);
  bool sent = false;
  Globals::SetYieldHook([&] {
    if (sent) return;
    sent = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
  });
  fw::testing::Click(w->calculate);
  Globals::SetYieldHook(nullptr);
  ASSERT_TRUE(sent);
  QTest::qWait(20);
  fw::testing::ProcessEvents();
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  EXPECT_EQ(FilledLists(), 8);
  // A later activation discards them as every activation does.
  w->RaiseActivate();
  EXPECT_EQ(Text("Iterations"), "");
  EXPECT_EQ(FilledLists(), 0);
}

// ---- the crowded window ------------------------------------------------------------------------

TEST_F(FinalCalculationTest, ElevenGasesAtTheirDewPoint) {
  Open({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.1}, {9, 0.05},
        {10, 0.05}});
  FirstApproachAtTemperature("250", w->VapourMode);
  fw::testing::Click(w->calculate);
  EXPECT_GE(SolutionPasses(Text("Iterations")), 1) << Text("Iterations").toStdString();
  ASSERT_EQ(Rows("ListBoxPhaseX2"), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(Cell("ListBoxPhaseX2", i, 1), Cell("ListBoxPhaseY2", i, 1), 2e-6 * Cell("ListBoxPhaseY2", i, 1))
        << CellText(w, "ListBoxPhaseX2", i, 0).toStdString();
  }
  // The longest comment fits its line.
  w->Iterations->SetText(kTrivial);
  EXPECT_LE(w->Iterations->heightForWidth(w->Iterations->Width()), w->Iterations->Height());
  w->resize(w->width(), w->height() - w->Height() + 940);
  fw::testing::ProcessEvents();
  Grab(w);
}

}  // namespace
