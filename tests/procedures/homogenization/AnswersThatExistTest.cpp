// Bubble and dew points that exist, typed into the fluid window and the
// bubble/dew-point window as a user does, each from the window's own First
// Approach or from the estimate typed over it: the window shows the
// solution of the question asked (at a bubble point the bulk is the denser
// phase, at a dew point the lighter), each number within half a unit of its
// seventh digit of the test's own equal-fugacity solve (CoexistingPhases.h,
// finished in 113 bits by QuadTwoPhases.h), near the critical point of CO2
// included.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/procedures/homogenization/OwnSaturation.h"
#include "tests/procedures/homogenization/Support.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace homogenization_test;
namespace cf = vdw_closed_form;

struct AnswerCase {
  const char* name;
  fluid_window::Fractions fractions;
  bool dew;
  bool pressureGiven;     // the temperature sought
  const char* given;      // K, or MPa when the pressure is given
  const char* estimate;   // typed over the First Approach's; "": its own
  double truthStart;      // where the test's own solve starts: MPa (T given) or K (P given)
  // The texts the window shows, where they are known beforehand ("": only
  // checked against the test's own solve).
  const char* answer;
  const char* VX;
  const char* VY;
  const char* DX = "";  // the densities, g/cm3
  const char* DY = "";
  // A given value (K or MPa) where the test's own solve starts (at
  // truthStart), continued from there to the case's (OwnSaturation); 0: the
  // case's own.
  double continuedFrom = 0;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class HomogenizationAnswersThatExist : public fluid_window::FluidWindowTest,
                                       public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HomogenizationAnswersThatExist, ShownAsTheSolutionOfItsEquations) {
  const AnswerCase& c = GetParam();
  fluid = fluid_window::OpenFluidWindow(c.fractions);
  BubbleDewPoint* w = fluid_window::Next<BubbleDewPoint>(fluid, "Homogenisation");
  ASSERT_NE(w, nullptr);
  w->RaiseActivate();
  ClickRadio(w->Kelvin);
  ClickRadio(c.dew ? w->VapourMode : w->LiquidMode);
  ClickRadio(c.pressureGiven ? w->RadioButtonPh : w->RadioButtonTh);
  fw::testing::Type(c.pressureGiven ? w->dataEntryPh : w->dataEntryTh, c.given);
  fw::testing::Click(w->FirstApproach);
  ASSERT_EQ(fw::testing::LabelText(w, "warning"), "");
  if (*c.estimate) fw::testing::Type(w->dataEntry2, c.estimate);
  fw::testing::Click(w, "calculate");

  // The test's own solve, on the fluid as published (the fluid window keeps
  // 12 decimals of each fraction).
  const std::vector<cf::Gas> gases = cf::PublishedGases();
  const qt::Root own =
      OwnSaturation(gases, c.dew, c.pressureGiven, NumberIn(c.given), c.truthStart, c.continuedFrom);
  ASSERT_TRUE(own.settled) << "the test's own solve";
  ASSERT_GT(std::fabs(own.VY - own.VX), 1e-6 * own.VY) << "two phases";
  ASSERT_LT(own.VX, own.VY) << "the liquid on the smaller volume";

  const QString verdict = fw::testing::LabelText(w, "Iterations");
  EXPECT_TRUE(verdict.startsWith("solution after ") && verdict.endsWith(" iterations, accuracy 1.0e-10"))
      << verdict.toStdString();
  ASSERT_EQ(fw::testing::RowCount(w, "ListBoxVmX"), 1);
  ASSERT_EQ(fw::testing::RowCount(w, c.dew ? "ListBoxPhaseX1" : "ListBoxPhaseY1"), static_cast<int>(gases.size()));
  equilibrium_judge::JudgeWindow(w, {false, c.dew, !c.pressureGiven, 0}, NumberIn(c.given),
                                 equilibrium_judge::StartAt(own, c.dew));
  const QString answer = fw::testing::LabelText(w, "Answer");
  const QString VX = fw::testing::CellText(w, "ListBoxVmX", 0, 0);
  const QString VY = fw::testing::CellText(w, "ListBoxVmY", 0, 0);
  const QString DX = fw::testing::CellText(w, "ListBoxDX", 0, 0);
  const QString DY = fw::testing::CellText(w, "ListBoxDY", 0, 0);
  if (*c.answer) {
    EXPECT_EQ(answer, QString::fromLatin1(c.answer));
  }
  if (*c.VX) {
    EXPECT_EQ(VX, QString::fromLatin1(c.VX));
    EXPECT_EQ(VY, QString::fromLatin1(c.VY));
  }
  if (*c.DX) {
    EXPECT_EQ(DX, QString::fromLatin1(c.DX));
    EXPECT_EQ(DY, QString::fromLatin1(c.DY));
  }
  EXPECT_EQ(fw::testing::LabelText(w, "PhaseX1"), c.dew ? "Phase X" : "Phase X, solution (liquid)");
  EXPECT_EQ(fw::testing::LabelText(w, "PhaseY1"), c.dew ? "Phase Y, solution (vapour)" : "Phase Y");
  // The window at the full height of its panel with every result list
  // filled, as the user looks at it.
  w->resize(w->width(), w->height() - w->Height() + w->Rectangle1->Height());
  fw::testing::ProcessEvents();
  EXPECT_FALSE(fluid_fixture::Grab(w, QStringLiteral("BubbleDewPoint-") + QString::fromLatin1(c.name)).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomogenizationAnswersThatExist,
    ::testing::Values(
        AnswerCase{"CO2_CH4_bubble_pressure_at_273_15K_first_approach",
                   {{"CO2number", "0.92"}, {"CH4number", "0.08"}},
                   false, false, "273.15", "", 5.4, "5.443595", "", ""},
        // 1 - T/Tc = 0.03: the CO2-rich inclusion that homogenizes a few
        // kelvin below the critical point; its vapour on 192.2750 cm3/mol,
        // shown as "%.7g" writes it.
        AnswerCase{"CO2_N2_near_critical_bubble_pressure_first_approach",
                   {{"CO2number", "0.99998"}, {"N2number", "0.00002"}},
                   false, false, "295.00416", "", 6.52, "6.524088", "94.80597", "192.275"},
        AnswerCase{"CO2_N2_near_critical_bubble_pressure_typed",
                   {{"CO2number", "0.99998"}, {"N2number", "0.00002"}},
                   false, false, "295.00416", "6.524088", 6.52, "6.524088", "94.80597", "192.275"},
        // Refused cases of a random sample of inclusion fluids, with the
        // true answer typed as the estimate: a CO2-rich dew temperature
        // 1-3 % below the top of its branch, and the dew pressure of CH4
        // with traces of H2O, N2 and CO. The fluid window takes fractions of
        // 12 decimals that add up to 1: the sample's, rounded so.
        AnswerCase{"CO2_N2_C2H6_dew_temperature_at_7_079MPa_typed",
                   {{"CO2number", "0.891363905731"},
                    {"N2number", "0.089917018701"},
                    {"C2H6number", "0.018719075568"}},
                   true, true, "7.07896188", "289.68984", 289.68984, "", "", ""},
        AnswerCase{"CH4_with_traces_dew_pressure_at_142_8K_typed",
                   {{"H2Onumber", "0.000001508775"},
                    {"N2number", "0.000005907751"},
                    {"COnumber", "0.000741517448"},
                    {"CH4number", "0.999251066026"}},
                   true, false, "142.802624", "1.29253142", 1.29253142, "", "", ""},
        // CO with traces of H2 and O2 a few hundredths of a kelvin below the
        // top of its dew branch (1 - T/T_ref below 1e-3): at the First
        // Approach's pressure, and at every point around it a percent
        // apart, both phases fall onto one side of the loop; the pressures
        // where each has its own side are a sliver between them.
        AnswerCase{"CO_with_traces_dew_pressure_next_to_critical_first_approach",
                   {{"H2number", "0.000296036504"}, {"O2number", "0.000999312323"}, {"COnumber", "0.998704651173"}},
                   true, false, "132.85373", "", 3.49617392, "", "", ""},
        AnswerCase{"CO_with_traces_dew_pressure_next_to_critical_typed",
                   {{"H2number", "0.000296036504"}, {"O2number", "0.000999312323"}, {"COnumber", "0.998704651173"}},
                   true, false, "132.85373", "3.49617392", 3.49617392, "", "", ""},
        // Bubble temperatures from the First Approach that only the fallback's
        // farther starts reach: NH3/O2/C2H6, from a stable probe at a nearby
        // pressure; H2O/N2/O2/CO, its bulk unstable to a second liquid at
        // every point tried below 157 K, from a point between two of them.
        AnswerCase{"NH3_O2_C2H6_bubble_temperature_at_10_01MPa_first_approach",
                   {{"NH3number", "0.49527862258"}, {"O2number", "0.282396028782"}, {"C2H6number", "0.222325348638"}},
                   false, true, "10.0092754", "", 320.0741, "320.0741", "", ""},
        AnswerCase{"H2O_N2_O2_CO_bubble_temperature_at_2_705MPa_first_approach",
                   {{"H2Onumber", "0.113469787885"},
                    {"N2number", "0.385661702226"},
                    {"O2number", "0.308370120163"},
                    {"COnumber", "0.192498389726"}},
                   false, true, "2.70523352", "", 124.1855, "124.1855", "50.36861", "231.2313"},
        // H2 with a trace of H2S, its dew temperature at 8.04 MPa typed:
        // the First Approach's liquid is nearly pure H2, which has no liquid
        // root at 88 K, and the run falls onto one state at every point it
        // tries; the liquid that coexists is nearly pure H2S.
        AnswerCase{"H2_with_H2S_trace_dew_temperature_at_8_04MPa_typed",
                   {{"H2Snumber", "0.000238421132"}, {"H2number", "0.999761578868"}},
                   true, true, "8.04494119", "88.1797789", 88.1797789, "", "", ""},
        // A bubble point at 1.69 K: the liquid's H2S lies 677 e-folds below
        // its vapour's, beyond the coefficients the engine reports, and the
        // vapour holds it at 1.5e-294.
        AnswerCase{"H2S_H2_CO_bubble_pressure_at_1_69K_typed",
                   {{"H2Snumber", "0.420115878799"}, {"H2number", "0.496235450828"}, {"COnumber", "0.083648670373"}},
                   false, false, "1.69450224", "0.00114801846", 0.00114801846, "", "", ""},
        // Water with traces of CH4 and C2H6, its bubble temperature at
        // 19.62 MPa from the First Approach's 298.15 K: the boundary of a
        // second liquid at 107 K lies nearer in kelvin, the bubble point
        // nearer in ln, reached from the outward point beyond the boundary.
        AnswerCase{"H2O_with_traces_bubble_temperature_at_19_62MPa_first_approach",
                   {{"H2Onumber", "0.999987703132"}, {"CH4number", "0.000001823813"}, {"C2H6number", "0.000010473055"}},
                   false, true, "19.6218755", "", 628.55, "628.5501", "", ""},
        // 2 K below the critical point of CO2: the bubble point (the bulk
        // the denser phase) lies 0.006 MPa above the dew point of the same
        // bulk at 7.358992 MPa (the bulk on 133.5899 cm3/mol, its incipient
        // liquid on 123.0706), an answer to another question. Wilson's start
        // at 302 K falls onto the bulk's own state: the test's own solve
        // starts at 270 K and is continued.
        AnswerCase{"CO2_CH4_bubble_pressure_next_to_critical_first_approach",
                   {{"CO2number", "0.98"}, {"CH4number", "0.02"}},
                   false, false, "302.078597", "", 4.6, "7.364947", "124.4952", "131.9457", "0.3490131", "0.3291901",
                   270},
        // Three gases, the answer typed as the estimate: its bubble
        // temperature, not one near 20 K. The fractions typed as a sample
        // gave them; the fluid window keeps 12 decimals of each (they add up
        // to 1 so), which change no digit shown. The test's own solve starts
        // at 4.6 MPa and is continued.
        AnswerCase{"CO2_N2_CH4_bubble_temperature_at_7_339MPa_typed",
                   {{"CO2number", "0.98648766721036374"},
                    {"N2number", "0.0067383049468605705"},
                    {"CH4number", "0.0067740278427756507"}},
                   false, true, "7.33857067", "301.878162", 270, "301.8782", "116.8101", "141.1836", "0.3742189",
                   "0.3093675", 4.6}));

}  // namespace
