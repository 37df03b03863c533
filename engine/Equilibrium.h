#pragma once
// Liquid-vapour phase equilibrium of a van der Waals mixture: the bubble and
// dew points and the split of a bulk fluid that the two phase-equilibrium
// windows ask for, and the ideal-solution first approaches that seed them.
//
// Data flow of one press:
//   1. The run as specified (RunAsSpecified): passes of
//        SecantStep -> EvaluatePhases -> UpdateDistribution -> [LeverRule] ->
//        Redistribute -> NormaliseCompositions -> EquilibriumStopRule -> Yield()
//      on the sought pressure or temperature, every pass kept.
//   2. Its end (EndOfRun): a run that converged within kPolishAfter passes is
//      shown as it converged where every number it shows holds its digits by
//      its own last changes (RunBounds); any other run that kept a pass goes
//      to Newton's method from its last point (NewtonFrom).
//   3. Where that is not accepted, one fallback (Fallback): Newton's method
//      on the full equations of the question asked (SolveTwoPhases: ln x,
//      ln y, ln VX, ln VY, ln of the sought value, and a split's fraction
//      free with the volume balance held; every ln phi as it is, never cut to
//      1) from a start with two phases, each on its own root:
//        a. the run's own last two-phase pass;
//        b. the bulk at the given value and the estimate with its incipient
//           phase from a tangent-plane stability test (IncipientPhase);
//        c. where neither is accepted: the same starts at a given value
//           lowered by kFartherFirst (3 and 9 times that after it), the root
//           found there continued back to the given value (WalkTo).
//      Of the accepted roots it reaches, the one nearest the estimate.
//   4. One acceptance for every path (Accepted): two distinct phases, each
//      on its own root of its own cubic (TwoPhases, the one place that
//      decides it); a bubble point's bulk (Phase X) the denser, a dew
//      point's bulk (Phase Y) the lighter; a split's volume balance at the
//      typed bulk volume with 0 < F <= 1; the check independent of the
//      iteration (CheckEquilibrium); every number shown (P or T, volumes,
//      densities, F and 1 - F, mole fractions, fugacities) shows the digits
//      of every value within its error bound (ShowsItsSevenDigits). What
//      fails it is not shown.
//   5. The verdict of a press that shows nothing (Refused): a trivial
//      solution where the run as specified converged onto one state; for a
//      split, FractionOutOfRange only where the stability test finds the bulk
//      at its typed volume one stable phase (no split exists there); else no
//      solution.
//
// Phase X is the liquid-like phase (smallest root of its own cubic, Low_order),
// Phase Y the vapour-like phase (largest root, High_order). K_i = y_i / x_i =
// phiX_i / phiY_i. A pass splits the bulk composition z with the split
// fraction beta (the fraction of the bulk's moles in Phase Y):
//   d_i = (K_i - 1) beta + 1,  x_i = z_i / d_i,  y_i = K_i x_i,
// and the residual of the secant is sum x_i - sum y_i before normalising.
//
// The routines read no window, write no module property and hold no texts:
// the windows turn the verdict into their own words. They read the
// per-component constants (`a_waals`, `b_waals`, `molemass`, `Tcrit`,
// `Pcrit`, `acrit`) through the engine routines, as every engine routine
// does. Every number of an EquilibriumResult and a FirstApproach is finite.
//
// Units: T in K, P in MPa, V in cm3/mol, density in g/cm3, fugacity in MPa.
#include <optional>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"

namespace Globals {

// ---------------------------------------------------------------------------
// The secant on the sought quantity.

// Absolute step below which the iteration has converged (MPa or K).
inline constexpr double kEquilibriumTolerance = 1e-10;
// A step above this in magnitude means divergence.
inline constexpr double kEquilibriumDivergence = 1e300;
// Number of the last pass (the first pass is 0): at most 10001 passes run.
inline constexpr Integer kEquilibriumLastPass = 10000;

// The state of the secant: the last two iterates of the sought quantity and
// their residuals, and the last step (0 before the first pass).
struct SecantState {
  double previous = 0;
  double current = 0;
  double f = 0;
  double fPrevious = 0;
  double step = 0;
};

// One secant step on the sought quantity:
//   step = ((previous - current) f) / (f - fPrevious) when f and fPrevious are
//   numbers and differ, else step = 2 step (the last step doubled);
//   previous = current, fPrevious = f;
//   current = current + step, or half the current value when that is not
//   above 0, so the iterate stays positive.
// f is left for the pass to replace with its new residual.
void SecantStep(SecantState& s);

// How a run ended.
enum class EquilibriumStop {
  Running,       // no decision yet: the next pass follows
  NotStarted,    // the inputs were rejected; no pass ran
  Converged,     // |step| < 1e-10 or a residual of exactly 0, compositions settled
  Diverged,      // |step| > 1e300
  CapExhausted,  // pass 10000 ran without a decision
  Stalled,       // the secant came to rest (a step of exactly 0, which every
                 // later step repeats) with the compositions at rest, but the
                 // residual is not small: no later pass could change anything
  Degenerate,    // a pass gave a zero normalising sum or numbers that are not
                 // finite: it was not kept, and the run cannot go on
};

// A run's end in the words of the engine's other secant searches:
// Converged and Diverged as they are, CapExhausted as Exhausted; the others
// as Failed.
SecantOutcome Outcome(EquilibriumStop stop);

// A pass converges only when the phase compositions have settled as well:
// no mole fraction moved by this much in the pass, and the residual is below
// kResidualTolerance. A step below 1e-10 alone says that the secant has come
// to rest, not that the phases evaluated with the compositions of the pass
// before are in equilibrium with the compositions the pass made of them.
inline constexpr double kCompositionTolerance = 1e-10;
inline constexpr double kResidualTolerance = 1e-9;

// The stop rule on the step, the residual and the largest change of any phase
// mole fraction in the pass: Diverged when |step| > 1e300, else Converged when
// |step| < 1e-10 or f is exactly 0, the compositions moved by less than 1e-10
// and |f| < 1e-9; else Stalled when the step is exactly 0 and the
// compositions moved by less than 1e-10; else Running.
EquilibriumStop EquilibriumStopRule(double step, double f, double compositionChange);

// ---------------------------------------------------------------------------
// The steps of a pass.

// Both phases at T and P, each on its own cubic: Phase X from x on the
// smallest root, Phase Y from y on the largest root (a complex root counts as
// 0; with a single real root both get it; a cubic without solution gives a
// volume of 0 and coefficients of 1). The coefficients are those of
// Fugacity_Coefficients, as reported.
struct PhaseEvaluation {
  double VX = 0;                   // cm3/mol
  double VY = 0;                   // cm3/mol
  std::vector<double> phiX, phiY;  // fugacity coefficients 0 .. n
};
PhaseEvaluation EvaluatePhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T,
                               double P);
// EvaluatePhases written into e, with dbdn and dadn as its scratch arrays:
// the same numbers, in storage that a loop of passes keeps from one pass to
// the next instead of allocating it anew each time.
void EvaluatePhasesInto(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P,
                        PhaseEvaluation& e, std::vector<double>& dbdn, std::vector<double>& dadn);

// K_i = phiX_i / phiY_i, or 1 where phiY_i is not above 0; entries 0 .. n.
std::vector<double> UpdateDistribution(Integer n, const std::vector<double>& phiX, const std::vector<double>& phiY);
// UpdateDistribution written into K (its storage reused).
void UpdateDistributionInto(Integer n, const std::vector<double>& phiX, const std::vector<double>& phiY,
                            std::vector<double>& K);

// The bulk z split with the distribution coefficients K and the split
// fraction beta, not yet normalised: for z_i > 0, d_i = (K_i - 1) beta + 1,
// x_i = z_i / d_i (x_i = z_i when d_i is not above 0), y_i = K_i x_i; a
// component with z_i not above 0 gets x_i = y_i = 0. Sx and Sy are the sums.
struct PhaseSplit {
  std::vector<double> x, y;
  double Sx = 0;
  double Sy = 0;
};
PhaseSplit Redistribute(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta);
// Redistribute written into s (its arrays reused).
void RedistributeInto(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta,
                      PhaseSplit& s);

// x = split.x / Sx and y = split.y / Sy. When either sum is not above 0 or
// not finite, or a quotient is not finite, x and y keep their previous
// values and the result is false: the split cannot be normalised.
bool NormaliseCompositions(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y);
// The same quotients written into x and y in place (their storage reused,
// sized as the split's arrays). Where the result is false their entries
// are not the compositions of any pass and must not be read as such.
bool NormaliseCompositionsInto(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y);

// The lever rule on the bulk molar volume Vb and the phase volumes VmX, VmY:
// when they differ, F = VmY (Vb - VmX) / (Vb (VmY - VmX)) is the volume
// fraction of Phase Y and beta = F Vb / VmY = (Vb - VmX) / (VmY - VmX) its
// mole fraction; beta above 1 becomes (1 + betaPrevious) / 2, then beta
// below 0 becomes betaPrevious / 2. When the volumes are equal, beta = 0.5
// and F keeps its value. When Vb or VmY is 0, or F or beta would not be
// finite, beta and F keep their previous values and `finite` is false.
struct LeverSplit {
  double beta = 0;     // mole fraction of the bulk in Phase Y
  double F = 0;        // volume fraction of Phase Y in the bulk volume
  bool finite = true;  // the lever could be evaluated
};
LeverSplit LeverRule(double Vb, double VmX, double VmY, double betaPrevious, double F);

// ---------------------------------------------------------------------------
// Two phases: decided here and nowhere else.

// Two molar volumes are one state when they differ by less than this
// fraction of the larger: a tenth of what CO2 shows 3e-8 of Tc below its
// critical point (7e-4), so a true saturation that close is still two; and
// where Newton's method is drawn toward one state its steps shrink by about
// half each, which its settling rule cannot tell from the rounding level
// once they are below 1e-8, so it stops with phases 1e-6 apart, well inside.
// Relative, so that a vapour of 1e22 cm3/mol is as much a vapour as one of
// 1e3.
inline constexpr double kSeparatePhases = 1e-4;
bool OneState(double VX, double VY);

// Is V the smallest (liquid, largest = false) or the largest (vapour) real
// root of the cubic of composition w at T and P? V itself is taken as a
// root: the cubic divided by (V' - V) leaves V'^2 - S V' + Q with
// S = (V - b) a / (P V^2) and Q = a b / (P V), both written without the
// difference of the cubic's large coefficients (b + R T / P - V cancels to
// nothing at a vapour volume of 1e22), whose real roots must lie above V
// (smallest) or below it (largest). Long double; a relative margin of 1e-9
// lets V pass as its own double root (the limit of stability).
bool OnItsOwnRoot(Integer n, const std::vector<double>& w, double T, double P, double V, bool largest);

// Two phases: not one state, Phase X on the smallest root of its own cubic
// and Phase Y on the largest of its own.
bool TwoPhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P, double VX,
               double VY);

// ---------------------------------------------------------------------------
// The check of a point, independent of how it was reached: from T, P and
// the compositions alone, each phase is evaluated afresh on its own cubic
// (Phase X on the smallest, Phase Y on the largest root) with
//   ln phi_i = b_i/(V - b) - dadn_i/(R T V) - ln((V - b)/V) - ln(P V/(R T))
// taken as it is (no cut-off), and the equilibrium is measured:
//   fugacityGap: the largest |ln(x_i phiX_i) - ln(y_i phiY_i)| over the
//     components present in the bulk (z_i > 0); a present component missing
//     from a phase has no fugacity to compare and fails;
//   computable: for those components, ln phi_i in both phases and the
//     fugacities x_i phiX_i P and y_i phiY_i P normal doubles, with an e-fold
//     of room (a subnormal fugacity would be shown without its digits);
//   sumGap: the larger of |sum x_i - 1| and |sum y_i - 1|;
//   massGap: the largest |(1 - beta) x_i + beta y_i - z_i| / z_i over the
//     present components;
//   volumeGap (Vb > 0 only): |(1 - beta) VX + beta VY - Vb| / Vb.
struct EquilibriumCheck {
  bool evaluable = false;   // both phases have a finite root above their b
  bool computable = false;  // coefficients and fugacities of the present components normal doubles
  double VX = 0, VY = 0;    // the fresh roots, cm3/mol
  std::vector<double> lnPhiX, lnPhiY;  // at the fresh roots, 0 .. n
  double fugacityGap = 0;
  double sumGap = 0;
  double massGap = 0;
  double volumeGap = 0;
  // Evaluable, computable, and the gaps of fugacity, sums and mass within
  // their tolerances (the volume balance is judged with the split).
  bool Passed() const;
};

// Tolerances of the check. The fugacity gap of a converged run is about the
// residual (|sum x - sum y| < 1e-9, the sums are normalised away) plus the
// effect of a composition change below 1e-10 on the coefficients: in
// thousands of converged random fluids it stayed below 2e-9, the mass gap
// below 6e-10 and the volume gap below 2e-10.
inline constexpr double kFugacityGapTolerance = 1e-8;
inline constexpr double kSumGapTolerance = 1e-12;
inline constexpr double kMassGapTolerance = 1e-8;
inline constexpr double kVolumeGapTolerance = 1e-8;

// The quantity the iteration seeks: the pressure at a given temperature, or
// the temperature at a given pressure.
enum class Sought { Pressure, Temperature };

EquilibriumCheck CheckEquilibrium(Integer n, const std::vector<double>& z, double T, double P,
                                  const std::vector<double>& x, const std::vector<double>& y, double beta,
                                  double Vb);

// ---------------------------------------------------------------------------
// Newton's method on the full equations (EquilibriumNewton.cpp). For the
// components present in the bulk (z_k > 0), at the given T or P:
//   ln x_k + ln phiX_k - ln y_k - ln phiY_k = 0        (equal fugacities)
//   ((1 - beta) x_k + beta y_k - z_k) / z_k = 0         (mass balance)
//   sum x - sum y = 0                                   (with the balances: both 1)
//   P(VX, x) / P - 1 = 0,  P(VY, y) / P - 1 = 0         (each phase at P)
//   ((1 - beta) VX + beta VY - Vb) / Vb = 0             (a split: the volume balance)
// with ln phi_i = b_i/(V - b) - 2 A_i/(RT V) - ln(V - b) + ln(RT) - ln P,
// A_i = sum_j w_j a_ij, and P(V, w) = RT/(V - b) - a/V^2, in the unknowns
// ln x_k, ln y_k, ln VX, ln VY, ln s (s the sought P or T) and, for a split,
// its fraction: beta, or 1 - beta where beta exceeds one half, so that the
// smaller of the two is carried to its own relative precision (a split with
// 1e-12 of its moles in Phase X shows 1 - F from it).

// The bounds of the errors of every number a window shows, against the
// equations' solution, as relative errors (log units: |ln(true / shown)|).
struct ShownBounds {
  double sought = 0, VX = 0, VY = 0, densityX = 0, densityY = 0, F = 0, FX = 0;
  std::vector<double> x, y, fugacityX, fugacityY;  // 0 .. n
};

struct TwoPhaseSolution {
  bool settled = false;      // settled within kNewtonSteps steps
  int steps = 0;             // Newton steps taken
  double lastStep = 0;       // the largest change of an unknown in the last step
  double T = 0, P = 0;       // K, MPa
  double VX = 0, VY = 0;     // cm3/mol
  double beta = 0;           // split fraction (the moles in Phase Y)
  double gamma = 1;          // 1 - beta, carried apart where beta is near 1
  std::vector<double> x, y;  // 0 .. n; 0 for a component absent from the bulk
  // From the residual at the doubles in binary128 (RefineTwoPhases); each
  // volume's distance from the root of its own cubic is part of its bound.
  ShownBounds bounds;
};

// Newton's method from `start` (T, P, x, y, VX, VY, beta, gamma), the
// sought quantity free; a split's fraction free with the volume balance at
// Vb > 0 (Vb = 0: a bubble or dew point, beta fixed). It has settled when a
// step is below kConfirmationStep in every unknown, or when the steps no
// longer shrink while below kConfirmationNoise, within kNewtonSteps steps.
// A far step is damped to kNewtonReach, and halved while it leaves the
// phases' domain (each volume above its b).
TwoPhaseSolution SolveTwoPhases(Integer n, const std::vector<double>& z, Sought sought,
                                const TwoPhaseSolution& start, double Vb);
// Where the settled bounds are too wide for the digits shown, or the steps
// settled at the rounding level: Newton's steps from the solution's
// doubles with the residual in binary128 (its logarithms of ratios in long
// double), d = -J^-1 F, at most kWideSteps; once a correction is a quarter
// of the one before or at the doubles' rounding, it bounds the error of
// every number shown, as a function g of the unknowns, by 2 |g'd| plus the
// rounding of F carried through J^-T g', and the point is returned where
// the sought value, the volumes and a split's fractions show their digits
// within those bounds. Not settled where the equations cannot be evaluated,
// or no correction contracted so within kWideSteps.
TwoPhaseSolution RefineTwoPhases(Integer n, const std::vector<double>& z, Sought sought, const TwoPhaseSolution& from,
                                 double Vb);

// Newton's steps at most: next to a critical point, outside the small
// region where it converges quadratically, its steps contract by as little
// as 0.8 each (measured on CH4/C2H6 bubble points whose phases are 1e-4
// apart, typed to nine digits: 40 steps left them 1e-3 off, 100 reached
// them).
inline constexpr int kNewtonSteps = 120;
// Steps in a row with the phases one state (OneState) after which Newton
// gives up: its Jacobian is singular there and it halves toward it.
inline constexpr int kOneStateSteps = 3;
inline constexpr int kWideSteps = 12;
// Within a few millionths of a critical point the long double residual's
// rounding, magnified by the nearly singular Jacobian, keeps Newton's steps
// wandering at 1e-7 to 1e-6 about the root (CH4/C2H6 and H2O/H2S/Ar/CH4
// bubble points whose phases are 1.1e-4 apart): kWanderingSteps full steps
// in a row below kWideAfter end it there, for the residual in binary128 to
// decide (steps thrown off far from a root are 0.04 and more).
inline constexpr double kWideAfter = 1e-5;
inline constexpr int kWanderingSteps = 8;
// The largest move of one step in any unknown (a logarithm, or the split
// fraction): a factor of e^0.5 in a volume or a fraction. A full Newton step
// far from the root can throw a phase below its b or across to the other
// phase; a damped one follows the residual's descent direction instead.
inline constexpr long double kNewtonReach = 0.5L;
// How often a step that leaves the phases' domain is halved before Newton
// gives up.
inline constexpr int kNewtonHalvings = 30;
// Steps of a true equilibrium fall below 1e-12 in 2 or 3 steps; next to a
// critical point the residual's rounding keeps them wandering at its own
// level (2e-9 to 6e-9 for CO2 6e-8 K below its critical point, phases 7e-4
// apart), which is still a fifth of the smallest half unit in the seventh
// digit relative to its value (5e-8, for a value that begins with 9.99).
inline constexpr double kConfirmationStep = 1e-12;
inline constexpr double kConfirmationNoise = 1e-8;

// ---------------------------------------------------------------------------
// The tangent-plane stability test of the bulk z at T and P (Michelsen):
// the bulk on its smallest root (bulkLargest = false) or its largest, a
// trial phase w on its own smallest or largest root, and successive
// substitution ln W_i = ln z_i + ln phi_i(z) - ln phi_i(w), w = W / sum W,
// from W = z K (a vapour-like trial) or z / K (a liquid-like one), K the
// Wilson coefficients at T and P, every ln phi as it is. At most
// kStabilitySteps steps, until no ln W_i moves by kStabilitySettled. The
// stationary point reached, and tm = 1 - sum W there (below 0: the bulk is
// unstable, and w is the phase that separates from it); nullopt where the
// trial falls onto the bulk itself (one state) or a number is not finite.
struct IncipientPhase {
  std::vector<double> w;  // 0 .. n, normalised
  double Vw = 0;          // its molar volume, cm3/mol
  double Vz = 0;          // the bulk's, cm3/mol
  double tm = 0;          // the tangent-plane distance at the stationary point
  bool settled = false;   // its ln W moved by less than kStabilitySettled in the last step
};
std::optional<IncipientPhase> StabilityTest(Integer n, const std::vector<double>& z, double T, double P,
                                            bool bulkLargest, bool trialLargest);
inline constexpr int kStabilitySteps = 300;
inline constexpr double kStabilitySettled = 1e-10;

// ---------------------------------------------------------------------------
// The iteration.

// Where the iteration starts and how each pass splits the bulk. z, x, y and
// K hold exactly n + 1 entries.
struct EquilibriumSeeds {
  Integer n = 0;             // upper component index
  std::vector<double> z;     // bulk mole fractions 0 .. n
  std::vector<double> x, y;  // phase compositions of the first pass
  std::vector<double> K;     // distribution coefficients before the first pass
  Sought sought = Sought::Pressure;
  double T = 0;            // K: fixed when the pressure is sought
  double P = 0;            // MPa: fixed when the temperature is sought
  SecantState secant;      // previous, current, f, fPrevious, step
  double estimate = 0;     // the estimate typed or proposed: P0 (MPa) or T0 (K)
  double beta = 0;         // split fraction (fixed, or the lever rule's start)
  bool leverRule = false;  // every pass takes beta from the lever rule on Vb
  double Vb = 0;           // bulk molar volume, cm3/mol (lever rule only)
  double F = 0;            // vapour volume fraction before the first pass
  // What the window shows of the sought value is it less this: 273.15 for a
  // temperature shown in degrees Celsius, whose digits are those proven.
  double shownOffset = 0;
};

// The verdicts of a press; each window words them in its own comment line.
enum class EquilibriumVerdict {
  Solution,            // accepted (every test of Accepted passed)
  TrivialSolution,     // mixture only: the run converged onto one state and nothing was accepted
  NoSolution,          // nothing accepted
  InputError,          // the inputs were rejected; no pass ran
  FractionOutOfRange,  // split only: the bulk at its typed volume is one stable phase
};

// Which way an accepted result was reached.
enum class EquilibriumPath {
  Run,             // the run as specified, as it converged or finished by Newton from its last point
  LastTwoPhases,   // the fallback from the run's last two-phase pass
  StabilityTest,   // the fallback from the incipient phase at the given value and the estimate
  NearbyValue,     // the fallback from a nearby given value, continued back to it
  None,            // nothing accepted
};

// Everything a window shows of a press. With the verdict Solution: the
// accepted point, each of its numbers known to every digit shown. Otherwise
// the numbers of the run's last pass (the seeds when none was kept), for the
// next press to start from; a window shows none of them.
struct EquilibriumResult {
  EquilibriumVerdict verdict = EquilibriumVerdict::InputError;
  EquilibriumStop stop = EquilibriumStop::NotStarted;  // how the run as specified ended
  EquilibriumPath path = EquilibriumPath::None;
  Integer passes = 0;                        // number of the last pass run (the first pass is 0)
  double T = 0;                              // K
  double P = 0;                              // MPa
  double VX = 0, VY = 0;                     // cm3/mol
  double densityX = 0, densityY = 0;         // g/cm3, of x at VX and of y at VY
  std::vector<double> x, y;                  // normalised phase compositions
  std::vector<double> phiX, phiY;            // fugacity coefficients
  std::vector<double> fugacityX, fugacityY;  // MPa: (phiX_i x_i) P and (phiY_i y_i) P
  std::vector<double> K;                     // distribution coefficients phiX_i / phiY_i
  double beta = 0;                           // split fraction (moles in Phase Y)
  double F = 0;                              // volume fraction of Phase Y (the split; else unused)
  double FX = 0;                             // volume fraction of Phase X, 1 - F (the split; else unused)
  EquilibriumCheck check;                    // the independent check of the point shown

  // The last iterate of the sought quantity: P or T.
  double Iterate(Sought which) const { return which == Sought::Pressure ? P : T; }
};

// Passes run at most kPolishAfter before a run is shown as it converged: a
// substitution that closes ten decades in 100 passes contracts by at most
// 10^-0.1 = 0.79 a pass, so what is left of its error is below 4 times the
// last change. Slower runs, whose contraction comes near 1, leave errors of
// many times the last change in their compositions and volumes: Newton's
// method finishes them. A split is shown as it converged only within
// kSplitShownAsConverged passes: its fraction magnifies what is left of the
// volumes' error by about V / (VY - VX), and near the critical point runs of
// 49 to 95 passes left F off in its seventh digit (10,000 sampled splits);
// none within 48 did.
inline constexpr Integer kPolishAfter = 100;
inline constexpr Integer kSplitShownAsConverged = 30;
// The fallback's continuation: the given value lowered by this fraction,
// then 3 and 9 times as far (kFartherTries), away from the critical point,
// where the phases are farther apart and the starts do not fall onto one
// state; its root is walked back to the given value in steps, each solution
// the next step's start, a failed step halved and a taken one doubled, at
// most kWalkSolves solves. Measured on a CO2/N2/C2H6 bubble pressure 2e-4
// below the top of its branch: at 0.3 % lower the phases are far enough
// apart, and one Newton step from that root found the answer.
inline constexpr double kFartherFirst = 0.003;
inline constexpr int kFartherTries = 3;
inline constexpr int kWalkSolves = 40;
// A root this near the estimate (relative) is the estimate's own: no other
// start can come nearer, and the fallback stops looking.
inline constexpr double kOwnRoot = 1e-8;
// A root of the stability starts farther than this from the estimate
// (relative) is compared with the one from a nearby given value: beside a
// bubble temperature 0.4 % above its First Approach's 298.15 K, next to
// its critical point, the stability starts reached another one at 14 K.
inline constexpr double kFarRoot = 0.05;
// The fallback's stability starts (see StabilityStarts): outward points
// from kSearchFirst to kSearchLast of the estimate, each twice as far; the
// edge of the bulk's own side bisected kEdgeBisections times (to 2^-60 of
// the outward step that crossed it); the starts inside it at kInsideEdge of
// it, measured on eleven near-critical bubble and dew points whose bulk is
// unstable only within 0.07 % to 8 % of that edge: at 1e-6 to 1e-4 of it
// the incipient phase drew Newton's method to the one state, from 1e-3 to
// 1e-1 it reached the answer.
inline constexpr double kSearchFirst = 0.01;
inline constexpr double kSearchLast = 16;
inline constexpr int kEdgeBisections = 30;
// Starts a stability search tries at most (each a Newton solve, or a walk
// of them from a nearby given value).
inline constexpr int kStartTries = 18;
inline constexpr int kBisectionTries = 8;
// The fallback's budget on one press (see Work), in estimated microseconds:
// with the run as specified (up to 30 ms for eleven gases) the press stays
// within 100 ms.
inline constexpr double kFallbackWork = 55000;
inline constexpr double kInsideEdge[] = {1e-3, 3e-3, 1e-2, 3e-2, 1e-1};

// Runs the press from the seeds (copied: nothing the seeds came from is read
// again), calling Yield() once per pass and once per Newton step.
EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds);

// ---------------------------------------------------------------------------
// Homogenization conditions (bubble and dew point).

// Bubble point: the fluid homogenizes into the liquid, Phase X keeps the bulk
// composition (split fraction 0). Dew point: into the vapour, Phase Y keeps
// it (split fraction 1).
enum class HomogenizationMode { BubblePoint = 0, DewPoint = 1 };

struct HomogenizationInput {
  Integer n = 0;
  std::vector<double> z;     // bulk mole fractions 0 .. n
  std::vector<double> x, y;  // the phase compositions to start from (xgas, ygas)
  HomogenizationMode mode = HomogenizationMode::BubblePoint;
  Sought sought = Sought::Pressure;
  double given = 0;     // T in K (pressure sought) or P in MPa (temperature sought)
  double estimate = 0;  // P0 in MPa (pressure sought) or T0 in K (temperature sought)
  double shownOffset = 0;  // the window shows the sought temperature less this (273.15 in Celsius)
};

// The final homogenization calculation. InputError (and no pass) when the
// given quantity or the estimate is not above 0 or not finite. Otherwise the
// secant starts with previous = 0.9 P0, current = P0 (or T0 - 10 K and T0),
// f = 0.01 and fPrevious = -0.01, so the first pass evaluates 0.95 P0 (or
// T0 - 5 K). The split fraction is 0 at the bubble point, 1 at the dew point.
// Store x, y and K of the result in `xgas`, `ygas` and `K_liq_vap` after any
// run that was not an input error (K is all 1 when no pass could be kept).
EquilibriumResult HomogenizationCalculation(const HomogenizationInput& in);

// ---------------------------------------------------------------------------
// Liquid-vapour split of a bulk fluid of given T and molar volume.

struct LiquidVapourInput {
  Integer n = 0;
  std::vector<double> z;  // bulk mole fractions 0 .. n
  std::vector<double> K;  // distribution coefficients to start from (K_liq_vap), 0 .. n
  double T = 0;           // bulk temperature, K
  double Vb = 0;          // bulk molar volume, cm3/mol
  double P0 = 0;          // starting pressure, MPa
  double F = 0;           // starting vapour volume fraction
};

// The final liquid-vapour calculation. InputError (and no pass) unless Vb,
// T and P0 are finite and above 0 and 0 < F < 1. The starting split uses K
// with the split fraction F; its residual f0 seeds the secant with
// previous = P0, current = 0.99 P0, fPrevious = -0.01; NoSolution (and no
// pass) when that split cannot be normalised (no bulk, or K all 0 or not
// finite). Every pass takes its split fraction from the lever rule.
// Store K of the result in `K_liq_vap` after any run that was not an input
// error.
EquilibriumResult LiquidVapourCalculation(const LiquidVapourInput& in);

// ---------------------------------------------------------------------------
// First approaches (ideal solution: Raoult's and Dalton's laws, Wilson's
// distribution coefficients).

struct FirstApproach {
  bool usable = false;       // all numbers finite and the compositions normalised
  double T = 0;              // K
  double P = 0;              // MPa
  std::vector<double> K;     // Wilson coefficients at T and P, 0 .. n
  std::vector<double> x, y;  // normalised phase compositions
};

// Temperature given (sought = Pressure, given = T in K): P is the ideal
// bubble-point pressure (Raoult) or dew-point pressure (Dalton and Raoult) of
// z at T. Pressure given (sought = Temperature, given = P in MPa): T is the
// first temperature 298.15 K. Then K = WilsonDistribution(n, T, P) and z is
// split with the fraction 0 (bubble point: x = z) or 1 (dew point: y = z).
// Not usable when the given value is not above 0.
FirstApproach HomogenizationFirstApproach(Integer n, const std::vector<double>& z, HomogenizationMode mode,
                                          Sought sought, double given);

// The first temperature of every pressure-given first approach, K.
inline constexpr double kFirstApproachTemperature = 298.15;

// Bulk temperature T in K: P is halfway between the ideal bubble and dew
// pressures of z at T, K = WilsonDistribution(n, T, P), and z is split with
// the fraction 0.5. Not usable when T is not above 0.
FirstApproach LiquidVapourFirstApproach(Integer n, const std::vector<double>& z, double T);

// The vapour fraction that the liquid-vapour first approach proposes.
inline constexpr double kFirstApproachFraction = 0.5;

}  // namespace Globals
