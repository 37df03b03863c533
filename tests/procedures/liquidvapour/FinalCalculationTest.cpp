// The final liquid-vapour calculation through the window: the split of a
// bulk fluid checked against the van der Waals equation, equal fugacities
// and the mass and volume balances evaluated here, and every verdict.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "framework/Convert.h"
#include "procedures/liquidvapour/ExplainSecond.h"
#include "tests/procedures/liquidvapour/WindowFixture.h"
#include "tests/support/EquilibriumWindowJudge.h"
#include "tests/support/Fluid.h"
#include "tests/support/ShownDigits.h"
#include "tests/support/VdwClosedForms.h"

namespace {

using namespace liquidvapour_test;
namespace cf = vdw_closed_form;

constexpr double kR = 8.314472;

// The van der Waals constants of a gas from its critical point.
double PureA(const GasConstants& g) { return 27.0 * kR * kR * g.Tc * g.Tc / (64.0 * g.Pc); }
double PureB(const GasConstants& g) { return kR * g.Tc / (8.0 * g.Pc); }

// A phase of a mixture, evaluated here: a_ij = sqrt(a_i a_j), one-fluid b.
struct Phase {
  std::vector<GasConstants> gases;
  std::vector<double> x;
  double a() const {
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t j = 0; j < x.size(); ++j) s += x[i] * x[j] * std::sqrt(PureA(gases[i]) * PureA(gases[j]));
    return s;
  }
  double b() const {
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i) s += x[i] * PureB(gases[i]);
    return s;
  }
  double Pressure(double T, double V) const { return kR * T / (V - b()) - a() / (V * V); }
  // The root of P(V) = P next to `guess`, by Newton's method.
  double Volume(double T, double P, double guess) const {
    double V = guess;
    for (int k = 0; k < 100; ++k) {
      const double f = Pressure(T, V) - P;
      const double slope = -kR * T / ((V - b()) * (V - b())) + 2 * a() / (V * V * V);
      const double step = f / slope;
      V -= step;
      if (std::abs(step) < 1e-14 * V) break;
    }
    return V;
  }
  // Fugacity of component i, MPa:
  // ln phi_i = b_i/(V - b) - 2 sum_j x_j a_ij/(R T V) - ln(P (V - b)/(R T)).
  double Fugacity(std::size_t i, double T, double P, double V) const {
    double sumA = 0;
    for (std::size_t j = 0; j < x.size(); ++j) sumA += x[j] * std::sqrt(PureA(gases[i]) * PureA(gases[j]));
    const double lnPhi =
        PureB(gases[i]) / (V - b()) - 2 * sumA / (kR * T * V) - std::log(P * (V - b()) / (kR * T));
    return x[i] * P * std::exp(lnPhi);
  }
};

const GasConstants kC2H6Gas{305.33, 4.8718, 0.098, 30.06964};
const GasConstants kH2OGas{647.096, 22.064, 0.344, 18.01528};

using shown_digits::HalfUnitOfSeventhDigit;

class FinalCalculationTest : public LiquidVapourTest {
 protected:
  // No label or cell of the window shows a number that is not finite.
  void ExpectOnlyFiniteNumbers() const {
    for (const fw::Control* c : w->Controls()) {
      QStringList texts;
      if (auto* label = dynamic_cast<const fw::Label*>(c)) texts << label->Text();
      if (auto* list = dynamic_cast<const fw::Listbox*>(c))
        for (int r = 0; r < list->RowCount(); ++r)
          for (int k = 0; k < list->ColumnCount(); ++k) texts << list->Cell(r, k);
      for (const QString& t : texts)
        EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive) || t.contains("inf", Qt::CaseInsensitive))
            << c->Name().toStdString() << ": " << t.toStdString();
    }
  }
  const Globals::EquilibriumResult& Shown() const { return *w->ShownSplit(); }
  // No split exists at the typed bulk volume (FractionOutOfRange): the
  // warning and the fractions' "error", and no pressure, volume, density,
  // composition or fugacity of a state that does not exist.
  void ExpectOnlyTheFractionsAnError() const {
    EXPECT_EQ(LabelText(w, "Iterations"),
              QStringLiteral("Comment to result: warning: the fractions must have a number between 0 and 1"));
    EXPECT_EQ(LabelText(w, "Answer"), "");
    EXPECT_EQ(CellText(w, "ListBoxFracX", 0, 0), "error");
    EXPECT_EQ(CellText(w, "ListBoxFracY", 0, 0), "error");
    for (const QString& list : kResultLists) {
      if (list != "ListBoxFracX" && list != "ListBoxFracY") {
        EXPECT_EQ(RowCount(w, list), 0) << list.toStdString();
      }
    }
    EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
    EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
    ExpectOnlyFiniteNumbers();
  }
  // The shown split is right (equilibrium_judge, its own split in 113 bits
  // started from the point shown, with the volume balance at the bulk
  // volume Vb), its phases each on its own root.
  void ExpectTheOwnSplit(double Vb) const {
    ASSERT_TRUE(w->ShownSplit().has_value());
    const equilibrium_judge::Truth own = equilibrium_judge::JudgeWindow(w, {true, false, true, Vb}, Shown().T);
    EXPECT_TRUE(vdw_closed_form::OnTheirOwnRoots(equilibrium_judge::AsTwoPhaseRoot(own)));
  }
};

TEST_F(FinalCalculationTest, PureCO2At270KAnd200) {
  FirstApproach("200", "270");
  Click(w, "calculate");
  ASSERT_TRUE(w->ShownSplit().has_value());
  const auto& r = Shown();
  EXPECT_NEAR(NumberIn(LabelText(w, "Answer")), 4.50127, 5e-6);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxFracY", 0, 0)), 0.810807, 5e-7);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxFracX", 0, 0)), 1 - 0.810807, 5e-7);
  EXPECT_EQ(LabelText(w, "Iterations"), "Comments to result: solution after " + QString::number(r.passes) +
                                            " iterations, precision 1.0e-10");
  EXPECT_GE(r.passes, 1);
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X (liquid)");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y (vapour)");

  // Both volumes are roots of the van der Waals equation at the pressure
  // shown, and the two phases have equal fugacities.
  const Phase co2{{kCO2Gas}, {1.0}};
  EXPECT_NEAR(co2.Pressure(270, r.VX), r.P, 1e-8 * r.P);
  EXPECT_NEAR(co2.Pressure(270, r.VY), r.P, 1e-8 * r.P);
  EXPECT_LT(r.VX, 3 * PureB(kCO2Gas)) << "liquid below the critical volume";
  EXPECT_GT(r.VY, 3 * PureB(kCO2Gas));
  const double fX = co2.Fugacity(0, 270, r.P, r.VX), fY = co2.Fugacity(0, 270, r.P, r.VY);
  EXPECT_NEAR(fX, fY, 1e-8 * fX);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseX2", 0, 1)), fX, 1e-6 * fX);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxPhaseY2", 0, 1)), fY, 1e-6 * fY);
  EXPECT_NEAR(Globals::K_liq_vap[0], 1.0, 1e-8) << "the coefficients of the last pass are kept";
  // The lever rule: the vapour's share of the bulk volume.
  EXPECT_NEAR(r.F, r.VY * (200 - r.VX) / (200 * (r.VY - r.VX)), 1e-12);

  // What the lists show is what was computed.
  EXPECT_EQ(LabelText(w, "Answer"), fw::NumberToText(r.P));
  EXPECT_EQ(CellText(w, "ListBoxVmX", 0, 0), fw::NumberToText(r.VX));
  EXPECT_EQ(CellText(w, "ListBoxVmY", 0, 0), fw::NumberToText(r.VY));
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxDX", 0, 0)), kCO2Gas.M / r.VX, 1e-6 * kCO2Gas.M / r.VX);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxDY", 0, 0)), kCO2Gas.M / r.VY, 1e-6 * kCO2Gas.M / r.VY);
  for (const char* list : {"ListBoxPhaseX1", "ListBoxPhaseY1", "ListBoxPhaseX2", "ListBoxPhaseY2"}) {
    ASSERT_EQ(RowCount(w, list), 1) << list;
    EXPECT_EQ(CellText(w, list, 0, 0), "CO2") << list;
  }
  EXPECT_EQ(CellText(w, "ListBoxPhaseX1", 0, 1), "1");
  // Neither the estimate nor the message is touched.
  EXPECT_NE(FieldText(w, "dataEntryP"), "");
  EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
  EXPECT_EQ(LabelText(w, "warning"), "");
  ExpectOnlyFiniteNumbers();
}

TEST_F(FinalCalculationTest, AMixtureSplitKeepsMassAndVolumeBalance) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> fluid;
    std::vector<GasConstants> gases;  // in component (slot) order
    double T, Vb;
  };
  const Case cases[] = {
      {"CO2-N2-CH4-C2H6 at 240 K and 100 cm3/mol",
       {{kCO2, 0.7}, {kN2, 0.05}, {kCH4, 0.15}, {10, 0.1}},
       {kCO2Gas, kN2Gas, kCH4Gas, kC2H6Gas},
       240,
       100},
      {"CO2-CH4 at 230 K and 120 cm3/mol", {{kCO2, 0.8}, {kCH4, 0.2}}, {kCO2Gas, kCH4Gas}, 230, 120},
      // Traces below 1e-5: every fraction within 1e-5 between the phases,
      // the CO2 of one phase below 1 - 1e-5; two roots all the same.
      {"CO2 with 6e-6 N2 at 270 K and 150 cm3/mol", {{kCO2, 1 - 6e-6}, {kN2, 6e-6}}, {kCO2Gas, kN2Gas}, 270, 150},
      {"CO2 with 9e-6 CH4 at 270 K and 150 cm3/mol", {{kCO2, 1 - 9e-6}, {kCH4, 9e-6}}, {kCO2Gas, kCH4Gas}, 270,
       150},
      // Water-rich: a run that once collapsed onto one root.
      {"H2O-CO2-N2-CH4 at 450 K and 131.4 cm3/mol",
       {{0, 0.7}, {kCO2, 0.15}, {kN2, 0.05}, {kCH4, 0.1}},
       {kH2OGas, kCO2Gas, kN2Gas, kCH4Gas},
       450,
       131.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Publish(c.fluid);
    FirstApproach(fw::NumberToText(c.Vb), fw::NumberToText(c.T));
    Click(w, "calculate");
    ASSERT_TRUE(w->ShownSplit().has_value());
    const auto& r = Shown();
    ASSERT_EQ(r.verdict, Globals::EquilibriumVerdict::Solution) << LabelText(w, "Iterations").toStdString();
    const std::size_t count = c.gases.size();
    std::vector<double> z(count);
    double M = 0;
    for (std::size_t i = 0; i < count; ++i) {
      z[i] = Globals::composition[i];
      M += z[i] * c.gases[i].M;
    }
    // The volumes of the shown compositions at the shown pressure, found here.
    const Phase X{c.gases, r.x}, Y{c.gases, r.y};
    const double VX = X.Volume(c.T, r.P, r.VX), VY = Y.Volume(c.T, r.P, r.VY);
    EXPECT_NEAR(VX, r.VX, 1e-6 * VX);
    EXPECT_NEAR(VY, r.VY, 1e-6 * VY);
    const double beta = r.beta;
    EXPECT_GT(beta, 0);
    EXPECT_LT(beta, 1);
    for (std::size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR((1 - beta) * r.x[i] + beta * r.y[i], z[i], 1e-8);
      const double fX = X.Fugacity(i, c.T, r.P, VX), fY = Y.Fugacity(i, c.T, r.P, VY);
      EXPECT_NEAR(fX, fY, 1e-7 * fX);
      // What the window calls a solution has equal fugacities to 1e-9.
      EXPECT_NEAR(fX, fY, 1e-9 * fX);
      EXPECT_EQ(CellText(w, "ListBoxPhaseX1", static_cast<int>(i), 1), fw::NumberToText(r.x[i]));
      EXPECT_EQ(CellText(w, "ListBoxPhaseY1", static_cast<int>(i), 1), fw::NumberToText(r.y[i]));
    }
    EXPECT_NEAR((1 - beta) * VX + beta * VY, c.Vb, 1e-8 * c.Vb);
    // F is the vapour's share of the volume; the bulk density is the
    // volume-weighted mean of the phase densities.
    EXPECT_NEAR(r.F * c.Vb, beta * VY, 1e-8 * c.Vb);
    EXPECT_NEAR((1 - r.F) * r.densityX + r.F * r.densityY, M / c.Vb, 1e-8);
    EXPECT_NEAR(NumberIn(CellText(w, "ListBoxFracY", 0, 0)), r.F, 1e-6 * r.F);
    EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X (liquid)");
    ExpectTheOwnSplit(c.Vb);
    ExpectOnlyFiniteNumbers();
  }
}

// ---- verdicts ------------------------------------------------------------------------

const QString kNoSolution = QStringLiteral("Comments to result: no solution, adjust 'First Approach' and try again");
const QString kFractions =
    QStringLiteral("Comment to result: warning: the fractions must have a number between 0 and 1");
const QString kTrivial =
    QStringLiteral("Comments to result: possible trivial solution, optional: adjust First Approach and try again");
const QString kFinalInput =
    QStringLiteral("put a correct number for temperature, pressure, density and volume fraction");

// CO2 at 270 K: a bulk of 50 cm3/mol is denser than the saturated liquid
// (75.75), one of 1000 lighter than the vapour: one stable phase, no split.
TEST_F(FinalCalculationTest, OutsideTheTwoPhaseFieldTheFractionsAreAnError) {
  for (const char* Vb : {"50", "1000"}) {
    SCOPED_TRACE(Vb);
    FirstApproach(Vb, "270");
    Click(w, "calculate");
    ExpectOnlyTheFractionsAnError();
    EXPECT_EQ(RowCount(w, "ListBoxFracX"), 1);
  }
}

// Runs that start where the pure fluid has one root: from 5 MPa at
// 50 cm3/mol the secant leaves the three-root region, and coefficients of 1
// (as a run of the bubble/dew-point window may leave them) give the starting
// split no residual. The bulk of 50 cm3/mol lies below the liquid's volume:
// no split; the bulk of 200 reaches the saturation of the test's own solve.
TEST_F(FinalCalculationTest, RunsStartedOnOneRootReachTheSaturation) {
  FirstApproach("50", "270");
  Type(w, "dataEntryP", "5");
  Globals::K_liq_vap[0] = Globals::WilsonDistribution(0, 270, 5)[0];  // as left by another run
  Click(w, "calculate");
  ExpectOnlyTheFractionsAnError();

  FirstApproach("200", "270");
  Globals::K_liq_vap[0] = 1.0;
  Click(w, "calculate");
  ASSERT_TRUE(w->ShownSplit().has_value());
  EXPECT_EQ(LabelText(w, "Iterations"), "Comments to result: solution after " + QString::number(Shown().passes) +
                                            " iterations, precision 1.0e-10");
  EXPECT_EQ(LabelText(w, "Answer"), "4.501273");
  ExpectTheOwnSplit(200);
  EXPECT_NEAR(NumberIn(CellText(w, "ListBoxFracY", 0, 0)), 0.810807, 5e-7);
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X (liquid)");
  ExpectOnlyFiniteNumbers();
}

// Above the critical temperature of CO2 (Tc = 8a/27Rb) no pressure has two
// phases: every pass falls onto one root, from the First Approach, from an
// estimate typed by hand, or from coefficients of 1. The bulk is one stable
// phase at any volume: no split exists, and no number of the run is shown.
TEST_F(FinalCalculationTest, RunsThatFindNoTwoPhasesShowNoSplit) {
  ASSERT_GT(310, 8 * PureA(kCO2Gas) / (27 * kR * PureB(kCO2Gas)));
  struct Case {
    const char* name;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"the First Approach", [] {}},
      {"5 MPa typed", [this] { Type(w, "dataEntryP", "5"); }},
      {"coefficients of 1", [] { Globals::K_liq_vap[0] = 1.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstApproach("200", "310");
    c.setUp();
    Click(w, "calculate");
    ExpectOnlyTheFractionsAnError();
  }
}

// A mixture whose coefficients are all 1: its phases start equal, and the
// run reaches the split of the test's own solve.
TEST_F(FinalCalculationTest, AMixtureStartedWithEqualPhasesReachesItsSplit) {
  Publish({{kCO2, 0.7}, {kCH4, 0.3}});
  FirstApproach("100", "250");
  Globals::K_liq_vap[0] = 1.0;
  Globals::K_liq_vap[1] = 1.0;
  Click(w, "calculate");
  EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"))
      << LabelText(w, "Iterations").toStdString();
  EXPECT_EQ(LabelText(w, "Answer"), "5.285148");
  ExpectTheOwnSplit(100);
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X (liquid)");
  ExpectOnlyFiniteNumbers();
}

// The same above the critical temperatures of both gases (their b differ by
// under 1 % and a_ij is the geometric mean, so the mixture's critical line
// runs between them): the phases stay one fluid, the bulk one stable phase.
TEST_F(FinalCalculationTest, AMixtureWithEqualPhasesAboveItsCriticalLineHasNoSplit) {
  for (const GasConstants& g : {kCO2Gas, kCH4Gas}) ASSERT_GT(310, 8 * PureA(g) / (27 * kR * PureB(g)));
  Publish({{kCO2, 0.5}, {kCH4, 0.5}});
  FirstApproach("200", "310");
  Globals::K_liq_vap[0] = 1.0;
  Globals::K_liq_vap[1] = 1.0;
  Click(w, "calculate");
  ExpectOnlyTheFractionsAnError();
}

// Bulks without a split: CO2-CH4 above the mixture's critical temperature
// (every pass collapses onto one root), one stable phase: the fractions are
// an error, and nothing else is shown. A bulk volume whose lever overflows
// (3e305 cm3/mol, an ideal gas at 5.5e-303 MPa, where its cubic lies beyond
// a double and no stability test can hold it): no solution, and no number.
TEST_F(FinalCalculationTest, CollapsedPhasesAndAnOverflowingLever) {
  struct Case {
    const char* name;
    const char* T;
    const char* Vb;
    bool oneStablePhase;
  };
  const Case cases[] = {{"CO2-CH4 at 300 K and 200 cm3/mol", "300", "200", true},
                        {"CO2-CH4 at 200 K and 3e305 cm3/mol", "200", "3e305", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish({{kCO2, 0.5}, {kCH4, 0.5}});
    FirstApproach(c.Vb, c.T);
    ASSERT_EQ(LabelText(w, "warning"), "");
    Click(w, "calculate");
    if (c.oneStablePhase) {
      ExpectOnlyTheFractionsAnError();
    } else {
      EXPECT_EQ(LabelText(w, "Iterations"), kNoSolution);
      EXPECT_EQ(LabelText(w, "Answer"), "");
      ExpectOnlyFiniteNumbers();
    }
  }
}

// CO2 0.95 / CH4 0.05 at 296.2128038 K and 300 cm3/mol: one phase at
// 5.598232 MPa, lighter than the bulk's own vapour at its dew point (7.028093
// MPa on 161.2355 cm3/mol). The split equations hold there only with 2.94
// of the bulk's moles in the vapour, no state of the fluid: the window shows
// the fractions' "error" and no pressure, volume, density, composition or
// fugacity.
TEST_F(FinalCalculationTest, ABulkLighterThanItsDewPointHasNoSplit) {
  Publish({{kCO2, 0.95}, {kCH4, 0.05}});
  const double T = 296.2128038, Vb = 300;
  // The bulk is one stable phase, told here apart from the engine: at its
  // pressure no trial phase of the two gases, on either root of its cubic,
  // lies below the bulk's tangent plane, sum w_i (ln w_i + ln phi_i(w)) >=
  // sum w_i (ln z_i + ln phi_i(z)), on a grid of trial phases 5e-4 apart
  // in their CO2 fraction.
  const std::vector<cf::Gas> g = cf::PublishedGases();
  const double P = cf::Pressure(cf::MixA(g), cf::MixB(g), T, Vb);
  EXPECT_NEAR(P, 5.598232, 5e-7);
  double Vbulk = 0;
  const std::vector<double> z = {g[0].x, g[1].x};
  const std::vector<double> lnPhiBulk = cf::LnPhi(g, z, T, P, true, Vbulk);
  ASSERT_NEAR(Vbulk, Vb, 1e-9 * Vb) << "the bulk on the only root at its pressure";
  double lowest = 1;
  for (int k = 1; k < 2000; ++k) {
    const std::vector<double> trial = {k / 2000.0, 1 - k / 2000.0};
    for (bool largest : {false, true}) {
      double V = 0;
      const std::vector<double> lnPhi = cf::LnPhi(g, trial, T, P, largest, V);
      double distance = 0;
      for (std::size_t i = 0; i < 2; ++i)
        distance += trial[i] * (std::log(trial[i]) + lnPhi[i] - std::log(z[i]) - lnPhiBulk[i]);
      lowest = std::min(lowest, distance);
    }
  }
  ASSERT_GE(lowest, -1e-12) << "a trial phase below the tangent plane: the bulk would split";

  FirstApproach("300", "296.2128038");
  ASSERT_EQ(LabelText(w, "warning"), "");
  Click(w, "calculate");
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty()) w->grab().save(QString::fromLocal8Bit(where) + "/LiquidVapourEq-no-split.png");
  ExpectOnlyTheFractionsAnError();
  EXPECT_EQ(RowCount(w, "ListBoxFracX"), 1);
  EXPECT_EQ(RowCount(w, "ListBoxFracY"), 1);
  EXPECT_EQ(LabelText(w, "warning"), "");
}

TEST_F(FinalCalculationTest, EstimatesThatAreNoNumbersAreRefused) {
  // Before any first approach of the run: whatever the fields hold.
  Type(w, "dataEntryP", "4");
  Type(w, "dataEntryF", "0.5");
  Globals::LiqVap_Tbulk = 0;
  Globals::LiqVap_Vbulk = 0;
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Iterations"), kFinalInput);

  struct Case {
    const char* pressure;
    const char* fraction;
    bool runs;
  };
  const Case cases[] = {{"4", "1", false},      {"4", "0", false},     {"4", "-0.5", false}, {"4", "", false},
                        {"4", "abc", false},    {"", "0.5", false},    {"0", "0.5", false},  {"-4", "0.5", false},
                        {"1e400", "0.5", false}, {"4", "1e400", false}, {"4", "0.999", true}, {"4.5", "0.5", true},
                        {"4 MPa", "0.5", false}, {"4", "0.5.5", false}};
  FirstApproach("200", "270");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pressure) + " / " + c.fraction);
    Type(w, "dataEntryP", c.pressure);
    Type(w, "dataEntryF", c.fraction);
    Click(w, "calculate");
    if (c.runs) {
      EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comment")) << LabelText(w, "Iterations").toStdString();
      EXPECT_NE(LabelText(w, "Answer"), "");
    } else {
      EXPECT_EQ(LabelText(w, "Iterations"), kFinalInput);
      EXPECT_EQ(LabelText(w, "Answer"), "") << "nothing else is written";
      EXPECT_EQ(RowCount(w, "ListBoxVmX"), 0);
    }
    EXPECT_EQ(LabelText(w, "warning"), "");
  }
}

// A first-approach fraction whose text is not wholly one number stores
// nothing, and the final calculation answers with the window's input text:
// no pass, nothing stored, nothing of an earlier split on screen. A number
// typed over it, or an emptied cell, lets the calculation run again.
TEST_F(FinalCalculationTest, AFractionThatIsNoNumberIsRefused) {
  Publish({{kCO2, 0.8}, {kCH4, 0.2}});
  for (const char* text : {"abc", "0.5.5", "0.3 mol", "1e400", "0.2e"}) {
    SCOPED_TRACE(text);
    FirstApproach("120", "230");
    Click(w, "calculate");
    ASSERT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution"));
    for (fw::Listbox* list : {w->ListBoxPhaseX.get(), w->ListBoxPhaseY.get()}) {
      const double K = Globals::K_liq_vap[1];
      fw::testing::ClickCell(list, 1, 1);
      fw::testing::TypeIntoOpenCell(list, QString::fromUtf8(text));
      long yields = 0;
      Globals::SetYieldHook([&] { ++yields; });
      Click(w, "calculate");
      Globals::SetYieldHook(nullptr);
      EXPECT_EQ(yields, 0) << "no pass ran";
      EXPECT_EQ(LabelText(w, "Iterations"), kFinalInput);
      EXPECT_EQ(LabelText(w, "Answer"), "");
      for (const QString& l : kResultLists) EXPECT_EQ(RowCount(w, l), 0) << l.toStdString();
      EXPECT_FALSE(w->ShownSplit().has_value());
      EXPECT_EQ(Globals::K_liq_vap[1], K) << "nothing stored";
      EXPECT_EQ(LabelText(w, "warning"), "");
      fw::testing::ClickCell(list, 1, 1);  // "final calculations" closed the cell
      fw::testing::TypeIntoOpenCell(list, "0.2");
      Click(w, "calculate");
      EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution"))
          << LabelText(w, "Iterations").toStdString();
    }
  }
  // An emptied cell stores 0, as it always did, and refuses nothing.
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "");
  EXPECT_EQ(Globals::xgas[0], 0.0);
  Click(w, "calculate");
  EXPECT_NE(LabelText(w, "Iterations"), kFinalInput);
  // A new first approach replaces a refused cell.
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "x");
  Click(w, "calculate");
  ASSERT_EQ(LabelText(w, "Iterations"), kFinalInput);
  FirstApproach("120", "230");
  Click(w, "calculate");
  EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution"));
  // So does a press of "calculate first approach" alone, with the entries
  // as they stand (no entry's reset runs).
  fw::testing::ClickCell(w->ListBoxPhaseY, 1, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "x");
  Click(w, "calculate");
  ASSERT_EQ(LabelText(w, "Iterations"), kFinalInput);
  Click(w, "CalFirstApproach");
  Click(w, "calculate");
  EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution"))
      << LabelText(w, "Iterations").toStdString();
}

// Every reset that empties the first-approach lists forgets a refused
// fraction in them: a fraction no longer shown refuses nothing, and a run
// with the entries still showing the stored bulk state goes ahead.
TEST_F(FinalCalculationTest, AResetThatEmptiesTheListsForgetsARefusedFraction) {
  struct Case {
    const char* name;
    std::function<void(LiquidVapourEq*)> reset;
  };
  const Case cases[] = {
      {"the temperature typed again", [](LiquidVapourEq* w) { Type(w, "dataEntryT", "270"); }},
      {"the molar volume typed again", [](LiquidVapourEq* w) { Type(w, "dataEntryV", "200"); }},
      {"a return to the window", [](LiquidVapourEq* w) { w->RaiseActivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstApproach("200", "270");
    fw::testing::ClickCell(w->ListBoxPhaseY, 0, 1);
    fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "x");
    c.reset(w);
    ASSERT_EQ(RowCount(w, "ListBoxPhaseY"), 0);
    Type(w, "dataEntryP", "4.5");
    Type(w, "dataEntryF", "0.5");
    Click(w, "calculate");
    EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"))
        << LabelText(w, "Iterations").toStdString();
    EXPECT_NEAR(NumberIn(LabelText(w, "Answer")), 4.50127, 5e-6);
  }
}

// The fluid window publishes another fluid, or none, while a split stands
// and this window is not activated: the refusal leaves no result of the old
// fluid beside its message.
TEST_F(FinalCalculationTest, ARefusalLeavesNoEarlierSplitStanding) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> published;  // empty: the fluid cleared
    QString comment;
  };
  const Case cases[] = {
      {"another fluid", {{kCO2, 0.6}, {kCH4, 0.4}}, "the fluid composition has changed: calculate first approach again"},
      {"no fluid", {}, "warning: no fluid composition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish({{kCO2, 0.8}, {kCH4, 0.2}});
    FirstApproach("120", "230");
    Click(w, "calculate");
    ASSERT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"));
    if (c.published.empty()) {
      ClearComposition();
    } else {
      test_fluid::PublishParts(c.published);
    }
    Click(w, "calculate");
    EXPECT_EQ(LabelText(w, "Iterations"), c.comment);
    EXPECT_EQ(LabelText(w, "Answer"), "");
    EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
    EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
    for (const QString& list : kResultLists) EXPECT_EQ(RowCount(w, list), 0) << list.toStdString();
    EXPECT_FALSE(w->ShownSplit().has_value());
  }
}

// A fraction cell edited to a text that is no number while the final
// calculation runs: the edit's own reset comes before the run's results, so
// they stand beside the refused cell. The yield keeps the user's keys and
// clicks out of the run, but not every edit of a cell is one of those (an
// input method commits its text to an open editor by an event of its own);
// here the cell is opened and typed from within the run. The next press
// refuses the cell, and no result of the earlier run stays beside the
// message.
TEST_F(FinalCalculationTest, ACellRefusedDuringARunLeavesNoResultBesideTheRefusal) {
  Publish({{kCO2, 0.8}, {kCH4, 0.2}});
  FirstApproach("120", "230");
  bool edited = false;
  Globals::SetYieldHook([&] {
    if (edited) return;
    edited = true;
    fw::testing::ClickCell(w->ListBoxPhaseY, 1, 1);
    fw::testing::TypeIntoOpenCell(w->ListBoxPhaseY, "abc");
  });
  Click(w, "calculate");
  Globals::SetYieldHook(nullptr);
  ASSERT_TRUE(edited) << "the run yielded";
  ASSERT_EQ(CellText(w, "ListBoxPhaseY", 1, 1), "abc");
  // The run read its inputs before the edit: its split stands.
  ASSERT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"))
      << LabelText(w, "Iterations").toStdString();
  ASSERT_TRUE(w->ShownSplit().has_value());

  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Iterations"), kFinalInput);
  EXPECT_EQ(LabelText(w, "Answer"), "");
  EXPECT_EQ(LabelText(w, "PhaseX1"), "Phase X");
  EXPECT_EQ(LabelText(w, "PhaseY1"), "Phase Y");
  for (const QString& list : kResultLists) EXPECT_EQ(RowCount(w, list), 0) << list.toStdString();
  EXPECT_FALSE(w->ShownSplit().has_value());
}

TEST_F(FinalCalculationTest, AFirstApproachForAnotherFluidIsRefused) {
  Publish({{kCO2, 0.8}, {kCH4, 0.2}});
  FirstApproach("120", "230");
  const QString P = FieldText(w, "dataEntryP");
  // The fluid window publishes another fluid (the module state stays); the
  // estimate stays in the fields.
  test_fluid::PublishParts({{kCO2, 0.6}, {kCH4, 0.3}, {kN2, 0.1}});
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Iterations"), "the fluid composition has changed: calculate first approach again");
  EXPECT_EQ(LabelText(w, "Answer"), "");
  EXPECT_EQ(Globals::K_liq_vap[2], 0) << "nothing read or written past the old composition";
  // The same fluid published again: the estimate holds.
  test_fluid::PublishParts({{kCO2, 0.8}, {kCH4, 0.2}});
  Click(w, "calculate");
  EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"))
      << LabelText(w, "Iterations").toStdString();
  EXPECT_EQ(FieldText(w, "dataEntryP"), P);

  // A refused first approach leaves nothing to start from, even with an
  // estimate typed by hand.
  FirstApproach("100", "1");
  Type(w, "dataEntryP", "3");
  Type(w, "dataEntryF", "0.5");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Iterations"), "the fluid composition has changed: calculate first approach again");

  // An empty fluid says so in the comment line.
  FirstApproach("100", "250");
  ClearComposition();
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Iterations"), "warning: no fluid composition");
  EXPECT_EQ(LabelText(w, "Answer"), "");
}

// A new temperature or volume typed after the First Approach, with the
// estimate typed again by hand: BulkStateTest.cpp.
TEST_F(FinalCalculationTest, AnEditedPhaseFractionDoesNotReachTheCalculation) {
  FirstApproach("200", "270");
  Click(w, "calculate");
  const QString answer = LabelText(w, "Answer");
  FirstApproach("200", "270");
  fw::testing::ClickCell(w->ListBoxPhaseX, 0, 1);
  fw::testing::TypeIntoOpenCell(w->ListBoxPhaseX, "0.2");
  Click(w, "calculate");
  EXPECT_EQ(LabelText(w, "Answer"), answer);
  EXPECT_EQ(Globals::xgas[0], 0.2) << "the edit itself is stored";
}

TEST_F(FinalCalculationTest, ResetsDiscardTheShownSplit) {
  FirstApproach("200", "270");
  Click(w, "calculate");
  ASSERT_TRUE(w->ShownSplit().has_value());
  Type(w, "dataEntryF", "0.4");
  EXPECT_FALSE(w->ShownSplit().has_value());
  ExpectResultsCleared();
  Click(w, "calculate");
  w->RaiseActivate();
  ExpectResultsCleared();
  EXPECT_FALSE(w->ShownSplit().has_value());
}

TEST_F(FinalCalculationTest, ResultsOutliveAReturnToTheWindowWhileItRan) {
  FirstApproach("200", "270");
  Click(w, "PushButton1");  // the user reads the method meanwhile
  int passes = 0;
  Globals::SetYieldHook([&] {
    // The window system activates the window in the middle of the run.
    if (++passes == 3) {
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(w, &activate);
    }
  });
  Click(w, "calculate");
  Globals::SetYieldHook(nullptr);
  ASSERT_GT(passes, 3);
  QTest::qWait(50);
  fw::testing::ProcessEvents();
  // The window layer drops an activation that arrives during the window's
  // own run: nothing of it runs, not even the closing of the explanation.
  EXPECT_TRUE(fw::ImplicitInstance<ExplainSecond>::IsOpen());
  EXPECT_NEAR(NumberIn(LabelText(w, "Answer")), 4.50127, 5e-6);
  EXPECT_TRUE(LabelText(w, "Iterations").startsWith("Comments to result: solution after"));
  EXPECT_EQ(FieldText(w, "dataEntryF"), "0.5");
  // A return after the run discards them, as every activation does.
  w->RaiseActivate();
  ExpectResultsCleared();
  EXPECT_EQ(FieldText(w, "dataEntryF"), "");
}

TEST_F(FinalCalculationTest, ReturnPressesTheFinalCalculation) {
  FirstApproach("200", "270");
  w->dataEntryP->setFocus();
  fw::testing::PressReturn(w);
  EXPECT_NEAR(NumberIn(LabelText(w, "Answer")), 4.50127, 5e-6);
}

TEST_F(FinalCalculationTest, GrabsElevenGasesAfterASplit) {
  Publish({{0, 0.1}, {1, 0.1}, {2, 0.09}, {3, 0.09}, {4, 0.09}, {5, 0.09}, {6, 0.09}, {7, 0.09}, {8, 0.09},
           {9, 0.09}, {10, 0.08}});
  FirstApproach("0.61234", "-23.456", true, true);
  Click(w, "calculate");
  ASSERT_NE(LabelText(w, "Iterations"), "");
  ExpectOnlyFiniteNumbers();
  w->ScrollBar1->SetValue(180);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  const QImage bottom = w->grab().toImage();
  if (!where.isEmpty()) bottom.save(QString::fromLocal8Bit(where) + "/LiquidVapourEq-split.png");
  EXPECT_FALSE(bottom.isNull());
}

}  // namespace
