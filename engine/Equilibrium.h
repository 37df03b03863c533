#pragma once
// Liquid-vapour phase equilibrium of a van der Waals mixture: the equilibrium
// iteration that the bubble/dew-point and liquid-vapour windows run, its
// steps, and the ideal-solution first approaches that seed it.
//
// Data flow of one run:
//   inputs (arguments, copied once) -> seeds of the secant on the sought
//   pressure or temperature -> passes of
//     SecantStep -> EvaluatePhases -> UpdateDistribution -> [LeverRule] ->
//     Redistribute -> NormaliseCompositions -> EquilibriumStopRule -> Yield()
//   -> EquilibriumResult (last kept pass) -> CheckEquilibrium (the phases
//   evaluated afresh from T, P and the compositions) -> [SolveTwoPhases:
//   Newton's method on the full equations, whose solution replaces the last
//   pass] -> JudgeEquilibrium.
// The passes run first as specified; where they find no solution they run
// again from the seeds keeping only passes with two phases (see
// EquilibriumIteration); a bubble or dew point still without the answer
// asked for, and a split still refused, is continued from a solution of the
// same fluid nearby (see kFartherFirst).
//
// Phase X is the liquid-like phase (smallest root of its own cubic, Low_order),
// Phase Y the vapour-like phase (largest root, High_order). K_i = y_i / x_i =
// phiX_i / phiY_i. A pass splits the bulk composition z with the split
// fraction beta (the fraction of the bulk's moles in Phase Y):
//   d_i = (K_i - 1) beta + 1,  x_i = z_i / d_i,  y_i = K_i x_i,
// and the residual of the secant is sum x_i - sum y_i before normalising.
//
// The routines read no window, write no module property and hold no texts:
// the windows turn the verdict into their own words. The windows pass
// the published composition, `xgas`, `ygas` or `K_liq_vap` as arguments and
// store what the result holds. They read the per-component constants
// (`a_waals`, `b_waals`, `molemass`, `Tcrit`, `Pcrit`, `acrit`) through the
// engine routines, as every engine routine does.
//
// Guarantees: every number of an EquilibriumResult and of a FirstApproach is
// finite (a pass that would give a number that is not finite is not kept);
// a division by a zero sum or by a zero molar volume never happens (the
// previous value is kept); a run is reported as a solution only when it
// converged after at least one step with its phase compositions settled, or
// Newton's method finished it, the two phases lie on distinct roots each on
// its own side (the liquid on the smallest, the vapour on the largest root
// of its own cubic), and a check independent of the iteration
// (CheckEquilibrium: fresh roots, equal fugacities, sums, balances) confirms
// the equilibrium at the point shown, to the digits shown. The phases'
// compositions do not enter the verdict: those of a nearly pure fluid are
// alike wherever it boils.
//
// Units: T in K, P in MPa, V in cm3/mol, density in g/cm3, fugacity in MPa.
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
  Degenerate,    // a pass gave a zero normalising sum (it was not kept, and
                 // the run cannot go on), or no point tried had a root
  Collapsed,     // no two-phase state to go on from: every shortened retake
                 // of the step from the last kept pass fell onto one root, or
                 // (before any pass was kept) no point near the estimate has
                 // two phases
};

// A run's end in the words of the engine's other secant searches:
// Converged and Diverged as they are, CapExhausted as Exhausted; NotStarted,
// Stalled and Degenerate (and Running, which is no end) as Failed. The
// EquilibriumStop itself stays what the verdicts are judged on.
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
// Fugacity_Coefficients; with Coefficients::BeyondCutOff, one it reports as
// 1 for lying beyond exp(+-227) is exp(ln phi_i) wherever that is a normal
// double: with the 1, K_i would be 1 for a component whose phases differ by
// hundreds of e-folds.
enum class Coefficients { AsReported, BeyondCutOff };
struct PhaseEvaluation {
  double VX = 0;                   // cm3/mol
  double VY = 0;                   // cm3/mol
  std::vector<double> phiX, phiY;  // fugacity coefficients 0 .. n
  bool liquidSide = false;         // Phase X's cubic has a root on the liquid side (RootSides)
  bool vapourSide = false;         // Phase Y's cubic has a root on the vapour side
  bool singleRootX = false;        // Phase X's cubic has one real root (RootSides::single)
  bool singleRootY = false;        // Phase Y's cubic has one real root
  bool cutOff = false;             // a coefficient was reported as 1 for lying beyond exp(+-227)
};
PhaseEvaluation EvaluatePhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T,
                               double P, Coefficients coefficients = Coefficients::AsReported);
// EvaluatePhases written into e, with dbdn and dadn as its scratch arrays:
// the same numbers, in storage that a loop of passes keeps from one pass to
// the next instead of allocating it anew each time.
void EvaluatePhasesInto(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P,
                        PhaseEvaluation& e, std::vector<double>& dbdn, std::vector<double>& dadn,
                        Coefficients coefficients = Coefficients::AsReported);

// Which sides of the van der Waals loop a phase's cubic offers. Three real
// roots: both (the smallest is liquid-like, the largest vapour-like). One real
// root r: the liquid side when r < 3b, the vapour side when r > 3b, b that of
// the phase (3b is the critical volume of a van der Waals fluid, which its
// saturated liquid and vapour lie on either side of). No root (the all-zero
// table): neither.
struct RootSides {
  bool liquid = false;
  bool vapour = false;
  bool single = false;  // one real root: the smallest and the largest at once
};
RootSides SidesOf(const RootTable& roots, double b);

// A pass has a two-phase state when Phase X has a root on the liquid side,
// Phase Y one on the vapour side, and the two are distinct (PhasesDistinct).
// Elsewhere both phases fall onto one root or onto one side of the loop:
// K = 1, or nearly so, and the residual vanishes there at any pressure or
// temperature, so a pass without a two-phase state is never kept.
bool HasTwoPhaseState(const PhaseEvaluation& e);

// Each phase on the only real root of its own cubic, which is its smallest
// and its largest root at once, the two distinct (PhasesDistinct) and not
// nearly one state (NearlyOneState); x and y are the compositions the pass
// evaluated. Two phases can coexist so: a dense split has both roots below
// 3b, where SidesOf gives Phase Y no vapour side. What the side rule keeps
// out stays out: phases on one root are not distinct, and phases nearly one
// state are where a run that creeps toward the one state (K -> 1 and the
// residual -> 0 at any pressure or temperature) cannot be told from one
// that converges; Newton's method finishes a true equilibrium that close
// from a pass farther out.
bool SingleRootsApart(Integer n, const PhaseEvaluation& e, const std::vector<double>& x, const std::vector<double>& y);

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
// are not the compositions of any pass and must not be read as such: a
// caller that needs the previous ones back keeps its own copy.
bool NormaliseCompositionsInto(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y);

// The lever rule on the bulk molar volume Vb and the phase volumes VmX, VmY:
// when they differ, F = VmY (Vb - VmX) / (Vb (VmY - VmX)) is the volume
// fraction of Phase Y and beta = F Vb / VmY = (Vb - VmX) / (VmY - VmX) its
// mole fraction; beta above 1 becomes (1 + betaPrevious) / 2, then beta
// below 0 becomes betaPrevious / 2. When the volumes are equal, beta = 0.5
// and F keeps its value. When Vb or VmY is 0, or F or beta would not be
// finite, beta and F keep their previous values and `finite` is false: there
// is no lever, and no split can be read from the kept values.
struct LeverSplit {
  double beta = 0;     // mole fraction of the bulk in Phase Y
  double F = 0;        // volume fraction of Phase Y in the bulk volume
  bool finite = true;  // the lever could be evaluated
};
LeverSplit LeverRule(double Vb, double VmX, double VmY, double betaPrevious, double F);

// The two phases are distinct roots: both volumes above 0 and
// |VX - VY| > 1e-6 max(VX, VY).
bool PhasesDistinct(double VX, double VY);

// For a mixture (n > 0): true when its two phases, of molar volumes VX and
// VY, are one state, on one root (not PhasesDistinct). Phase compositions do
// not decide it: those of a fluid pure but for traces lie within 1e-5 of each
// other however far apart its roots are, and equal compositions on two roots
// are still two states, whose coexistence the check decides. A pure fluid
// never gives true.
bool TrivialSolutionTest(Integer n, double VX, double VY);

// ---------------------------------------------------------------------------
// The check of a converged run, independent of the iteration: from T, P and
// the reported compositions alone, each phase is evaluated afresh on its own
// cubic (Phase X on the smallest, Phase Y on the largest root) with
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
//     present components (beta 0 at a bubble point: x is the bulk; 1 at a
//     dew point: y is the bulk);
//   volumeGap (lever rule only): |(1 - beta) VX + beta VY - Vb| / Vb.
struct EquilibriumCheck {
  bool evaluable = false;  // both phases have a finite root above their b
  double VX = 0, VY = 0;   // the fresh roots, cm3/mol
  bool computable = false; // coefficients and fugacities of the present components normal doubles
  double fugacityGap = 0;
  double sumGap = 0;
  double massGap = 0;
  double volumeGap = 0;
  // Whether the phases are nearly one state (NearlyOneState): where Newton's
  // method does not keep them apart, such a run crept toward one state.
  bool nearlyOneState = false;
  // What Newton's method (SolveTwoPhases) made of the run, set by the
  // iteration: twoPhases false when it did not settle onto two distinct
  // phases each on its own root (the liquid on the smallest, the vapour on
  // the largest root of its own cubic); located false when the solution it
  // settled on is not known to the seventh digit shown (a value within its
  // error bound, or within the distance of its fresh root, would show other
  // digits: ShowsItsSevenDigits); polished when the result holds that
  // solution in place of the run's last pass. A check built by hand keeps
  // the defaults.
  bool twoPhases = true;
  bool located = true;
  bool polished = false;
  // The largest change of an unknown in Newton's last step (polished only).
  double newtonStep = 0;
  // Evaluable, computable, and the gaps of fugacity, sums and mass within
  // their tolerances (the volume balance is judged with the fraction;
  // twoPhases and located by JudgeEquilibrium).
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
// |ln phi| from which Fugacity_Coefficients no longer reports a coefficient.
inline constexpr double kLnPhiLimit = 227;

// The quantity the iteration seeks: the pressure at a given temperature, or
// the temperature at a given pressure.
enum class Sought { Pressure, Temperature };

// The check of a run ending at T and P with the normalised compositions x, y
// split from the bulk z with beta; Vb > 0 adds the volume balance of the
// lever rule (Vb = 0: none). It measures; twoPhases and located are the
// iteration's, from Newton's method.
EquilibriumCheck CheckEquilibrium(Integer n, const std::vector<double>& z, double T, double P,
                                  const std::vector<double>& x, const std::vector<double>& y, double beta,
                                  double Vb);

// Two phases are nearly one state when their molar volumes differ by less
// than this fraction of the larger and no mole fraction differs by this much.
// Only such phases can owe a fugacity gap below 1e-8 to their nearness:
// elsewhere the gap of two states grows with their separation delta, and
// even at a critical point, where it grows slowest, as its cube (for the pure
// van der Waals fluid at Tc, ln f differs by about 0.56 delta^3 between
// volumes delta Vc apart: 6e-5 at delta = 0.05). Measured: in 50,000 random
// bubble and dew points and 20,000 splits, the runs that crept toward one
// state ended with volumes at most 1e-3 and fractions at most 5e-4 apart.
inline constexpr double kNearlyOneState = 0.05;

// Is the pair of phases nearly one state (both volumes above 0)?
bool NearlyOneState(Integer n, double VX, double VY, const std::vector<double>& x, const std::vector<double>& y);

// Newton's method on the full equilibrium equations, in long double, from
// T, P, the compositions x, y and the molar volumes VX, VY, with the sought
// quantity free:
//   equal fugacities, the mass balances, the sums, each phase at P;
// the split fraction beta fixed (Vb = 0: a bubble or dew point), or free with
// the volume balance (1 - beta) VX + beta VY = Vb (Vb > 0: the split, whose
// definition this is; held fixed, a lopsided split, one component almost
// wholly in one phase, makes those equations ill-conditioned). It has settled
// when a step is below kConfirmationStep in every unknown, or when the steps
// no longer shrink while below kConfirmationNoise, within kConfirmationSteps
// steps. Nothing of the engine's iteration enters but the starting point.
struct TwoPhaseSolution {
  bool settled = false;      // settled within kConfirmationSteps steps
  int steps = 0;             // Newton steps taken
  double lastStep = 0;       // the largest change of an unknown in the last step (logarithms; beta as it is)
  double T = 0, P = 0;       // K, MPa
  double VX = 0, VY = 0;     // cm3/mol
  double beta = 0;           // split fraction
  std::vector<double> x, y;  // 0 .. n; 0 for a component absent from the bulk
  // Bounds of the errors of the sought P or T, the volumes and the split
  // fraction as they are (the doubles), against the equations' solution:
  // from the settled steps, or (wide) from the correction at the doubles
  // with the residual in binary128 (RefineTwoPhases). rootVX and rootVY,
  // measured only there (-1 elsewhere), bound each volume's distance from
  // the root of its own cubic at T, P and its composition.
  double errorSought = 0, errorVX = 0, errorVY = 0, errorBeta = 0;
  double rootVX = -1, rootVY = -1;
  bool wide = false;
};
TwoPhaseSolution SolveTwoPhases(Integer n, const std::vector<double>& z, Sought sought, double T, double P,
                                const std::vector<double>& x, const std::vector<double>& y, double VX, double VY,
                                double beta, double Vb);

// Where the settled bounds are too wide for the digits shown: the
// correction from the solution's doubles, -J^-1 F with F in binary128 (its
// logarithms of ratios in long double), bounds their errors (twice the
// correction, and the rounding of F carried through J^-1); where that
// still leaves a digit open, one more Newton step from that residual and
// the bounds at its doubles. Not settled where the equations cannot be
// evaluated there.
TwoPhaseSolution RefineTwoPhases(Integer n, const std::vector<double>& z, Sought sought, const TwoPhaseSolution& from,
                                 double Vb);
// The error bound of the vapour volume fraction F = beta VY / Vb of a
// split solution (0 without a bulk volume).
double FractionError(const TwoPhaseSolution& s, double Vb);

// Is V the smallest (liquid, largest = false) or the largest (vapour) real
// root of the cubic of composition w at T and P? V itself must be a root: the
// cubic divided by (V' - V) leaves a quadratic, whose roots, when real, must
// lie above V (smallest) or below it (largest). Long double.
bool OnItsOwnRoot(Integer n, const std::vector<double>& w, double T, double P, double V, bool largest);

// The phases are confirmed as two (ConfirmTwoPhases) when SolveTwoPhases with
// beta fixed settles onto two distinct phases (PhasesDistinct) and moves the
// sought quantity and each molar volume by at most half a unit in its seventh
// digit. A run that creeps toward one state is not: the only root of the
// equations near it is the one state. No window runs it: the iteration
// shows Newton's solution itself (EquilibriumIteration), so its shift bound
// decides no result shown; it measures Newton's method on its own.
struct TwoPhaseConfirmation {
  bool converged = false;   // settled within kConfirmationSteps steps
  bool distinct = false;    // settled on distinct phases (PhasesDistinct)
  bool confirmed = false;   // settled on distinct phases within half a unit in the seventh digit
  int steps = 0;            // Newton steps taken
  double shift = 0;         // largest move, in half units of the seventh digit
  double VX = 0, VY = 0;    // cm3/mol, where Newton converged
  double sought = 0;        // the sought P or T where Newton converged
};
// Steps of a true equilibrium fall below 1e-12 in 2 or 3 steps; next to a
// critical point the residual's rounding keeps them wandering at its own
// level (2e-9 to 6e-9 for CO2 6e-8 K below its critical point, phases 7e-4
// apart), which is still a fifth of the smallest half unit in the seventh
// digit relative to its value (5e-8, for a value that begins with 9.99).
inline constexpr int kConfirmationSteps = 40;
// The largest move of one step in any unknown (a logarithm, or the split
// fraction): a factor of e^0.5 in a volume or a fraction. A full Newton step
// far from the root can throw a phase below its b or across to the other
// phase; a damped one follows the residual's descent direction instead.
inline constexpr long double kNewtonReach = 0.5L;
// How often a step that leaves the phases' domain is halved before Newton
// gives up.
inline constexpr int kNewtonHalvings = 30;
inline constexpr double kConfirmationStep = 1e-12;
inline constexpr double kConfirmationNoise = 1e-8;
TwoPhaseConfirmation ConfirmTwoPhases(Integer n, const std::vector<double>& z, Sought sought, double T, double P,
                                      const std::vector<double>& x, const std::vector<double>& y, double VX,
                                      double VY, double beta);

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
  double beta = 0;         // split fraction (fixed, or the lever rule's start)
  bool leverRule = false;  // every pass takes beta from the lever rule on Vb
  double Vb = 0;           // bulk molar volume, cm3/mol (lever rule only)
  double F = 0;            // vapour volume fraction before the first pass
  // The coefficients the passes take (EvaluatePhases): as reported first;
  // beyond the cut-off where that found no solution.
  Coefficients coefficients = Coefficients::AsReported;
};

// The verdicts of a run; each window words them in its own comment line.
enum class EquilibriumVerdict {
  Solution,            // converged after at least one step, distinct phases, the check passed
  TrivialSolution,     // converged onto one phase (mixture only): both phases on one root
  NoSolution,          // not converged, converged in the first pass, or the check failed
  InputError,          // the inputs were rejected; no pass ran
  FractionOutOfRange,  // split only: a checked equilibrium, but F > 1 or F <= 0 or no lever (Vb outside the phases)
};

// Everything a window shows of a run: the values of the last pass that was
// kept (the seeds when none was), all of them finite.
struct EquilibriumResult {
  EquilibriumVerdict verdict = EquilibriumVerdict::InputError;
  EquilibriumStop stop = EquilibriumStop::NotStarted;
  Integer passes = 0;                        // number of the last pass run (the first pass is 0)
  double T = 0;                              // K
  double P = 0;                              // MPa
  double VX = 0, VY = 0;                     // cm3/mol
  double densityX = 0, densityY = 0;         // g/cm3, of x at VX and of y at VY
  std::vector<double> x, y;                  // normalised phase compositions after the last split
  std::vector<double> phiX, phiY;            // fugacity coefficients of the last evaluation
  std::vector<double> fugacityX, fugacityY;  // MPa: (phiX_i x_i) P and (phiY_i y_i) P
  std::vector<double> K;                     // distribution coefficients of the last pass
  double beta = 0;                           // split fraction of the last split
  double F = 0;                              // vapour volume fraction (the split; else unused)
  bool leverFinite = true;                   // the last pass's lever could be evaluated (split only)
  EquilibriumCheck check;                    // the independent check (converged runs only)
  bool metCutOff = false;                    // a pass met a coefficient reported as 1 beyond exp(+-227)

  // The last iterate of the sought quantity: P or T.
  double Iterate(Sought which) const { return which == Sought::Pressure ? P : T; }
};

// Runs the passes from the seeds (copied: nothing the seeds came from is read
// again) until the stop rule decides or pass 10000 has run, calling Yield()
// once per pass: first as specified, every pass kept; where that finds no
// solution, once more from the seeds keeping only passes with two phases
// (HasTwoPhaseState). A pass without them is not kept: the run goes back to
// the last kept pass (before any, the seeds) and takes the step again, half
// as long each time it comes back. After kSeedRetakes retakes it tries the
// kept point itself (the estimate, at the seeds) with the compositions it
// holds now, and then looks outward from it, alternately below and above,
// for the nearest point that has two phases (kSearchFirst, doubling up to
// kSearchLast of that point). Where none has, and the points missed on both
// sides (Phase X without a liquid-side root at one, Phase Y without a
// vapour-side root at another), the sliver of two phases between them is
// bisected (next to a critical point it is far narrower than the outward
// points' first step); where that finds none either, it stops (Collapsed).
// Either way, a run that converged slowly (after kPolishAfter passes), onto
// nearly one state or without passing the check, a split whose fraction
// is not known to its seventh digit (the lever on the run's volumes against
// the lever on the fresh roots of the compositions shown), a run whose P or
// T or a volume lies nearer an edge of its digits than four times its last
// change, and a run that the cap, a secant at rest or a collapse stopped
// after a kept pass, go to Newton's method from their last point
// (SolveTwoPhases): where that settles on two separate phases
// (kSeparatePhases), each on its own root, the result holds Newton's
// solution (check.polished); the check (CheckEquilibrium) at the point
// shown and JudgeEquilibrium decide. Newton's solution is located (every
// number shown, P or T, both volumes and a split's F, shows the digits of
// every value within its error bound) by its settled steps, or where they
// leave a digit open, by the residual at its doubles in binary128
// (RefineTwoPhases). A run with only two phases kept that still ends
// without a solution is finished by Newton from its steadiest and its
// first kept pass as well (a lopsided split's lever can swing the last
// pass away from the answer). A bubble or dew point that then has no
// solution is solved from the estimate's own phases (kNearEstimate), then
// by continuation (kFartherFirst); one shown across a fold from the
// estimate, by continuation to the estimate's branch (kEstimateBranch).
// Where the run with two phases kept refused passes whose phases were each
// on the only real root of its cubic and apart (SingleRootsApart), and no
// solution was found, the run is taken once more keeping those passes too;
// only a solution of it is shown. Where any of these runs met a
// coefficient cut to 1 beyond exp(+-227) and none found a solution, they
// are all made again with such coefficients taken from their logarithms.
inline constexpr int kSeedRetakes = 4;
// A run that converged within this many passes, onto phases that are not
// nearly one state and pass the check, is shown as it converged: a
// substitution that closes ten decades in 100 passes contracts by at most
// 10^-0.1 = 0.79 a pass, so what is left of its error is below 4 times the
// last change (1e-10), far inside the seventh digit. Slower runs, whose
// contraction comes near 1, leave errors of many times the last change in
// their compositions and volumes: Newton's method finishes them.
inline constexpr Integer kPolishAfter = 100;
// A split is shown as it converged only within this many passes (and where
// its fraction holds its digits): its fraction magnifies what is left of the
// volumes' error by about V / (VY - VX), and near the critical point runs of
// 49 to 95 passes left F off in its seventh digit (10,000 sampled splits);
// none within 48 did.
inline constexpr Integer kSplitShownAsConverged = 30;
// The least separation, relative to the larger volume, of two phases that
// Newton's method settled on: a tenth of what CO2 shows 3e-8 of Tc below its
// critical point (7e-4), and a hundred times the 1e-6 at which two roots are
// one (PhasesDistinct).
inline constexpr double kSeparatePhases = 1e-4;
// A secant at rest off the solution (Stalled) goes on from the outward
// points around its last point, at most this often; then it stops.
inline constexpr int kStalls = 8;
// A run that crept toward one state is finished by Newton from its phases
// stretched apart 2, 4, ... up to kStretchLast times (in ln K against the
// bulk): the separation of near-critical phases grows as the square root of
// the distance to the critical point, so 32 covers a run that stopped at a
// thousandth of the distance between the true phases.
inline constexpr double kStretchLast = 32;
inline constexpr double kSearchFirst = 0.01;
inline constexpr double kSearchLast = 16;
// A bubble or dew point whose runs end without a solution (on one state, or
// refused) is solved once more from the estimate itself: Newton's method from the compositions that substitution
// passes with the sought value held there settle at (kEstimatePasses at
// most), from the seeds' compositions and from an ideal solution of the
// pure gases, and from the seeds' other phase drawn toward the bulk (its ln K
// against the bulk halved, up to kCompressions times). The solution nearest
// the estimate is shown where it lies within kNearEstimate of it (relative):
// the answer typed, to the seven digits a user copies from a result. The
// other roots met mostly lie 2e-4 to 1e-2 away; next to a critical point
// one lay 2e-5 off and was shown (a true equilibrium of the same fluid,
// 1 of 5,000 sampled bubble and dew points typed).
inline constexpr int kEstimatePasses = 200;
inline constexpr int kCompressions = 10;
inline constexpr double kNearEstimate = 1e-4;
// Continuation: a bubble or dew point reached by Newton's method from a
// solution of the same equations at another value of the temperature or
// pressure, moved there in steps, each solution the next step's start
// (WalkTo). Two uses, both for runs that end without the answer asked for:
// - Refused runs (also after the estimate's own phases): the run is made
//   again with the given value lowered by kFartherFirst, then 3 and 9 times
//   that, away from the critical point, where the substitution converges
//   (next to it, it creeps); its solution is walked up to the given value.
//   Measured on a CO2/N2/C2H6 bubble pressure 2e-4 below the top of its
//   branch, refused there after 1,879 passes: at 0.3 % lower the run
//   converged in 97 passes, and one Newton step from it found the answer.
//   A refused split is made again at a temperature so lowered and walked
//   back to the given one with its fraction free and the bulk volume held:
//   a dense H2O/NH3/H2/C2H6 split whose phases are 0.2 % apart at 445 K
//   drifted to 29 MPa from its First Approach, while 0.3 % cooler it split
//   at 85.6 MPa, from which the walk reached the answer, 86.00592 MPa.
// - A solution that lies farther than kNearEstimate from the estimate but
//   within kEstimateBranch of it: next to the fold of a bubble or dew curve
//   (a pressure-given temperature with two roots, the curve's extreme
//   between them) the run can settle on the root across the fold. The other
//   quantity is walked from that solution to the estimate (at fixed
//   temperature a bubble point has no fold there), and Newton then frees the
//   sought value at the given one; its solution is shown where it lies
//   within kNearEstimate of the estimate.
// Each step is taken by Newton in long double (SolveTwoPhases), and where
// that does not settle (within a few millionths of a critical point the
// rounding of its residual, magnified by the nearly singular Jacobian,
// keeps its steps near 1e-7), by Newton with the residual in binary128
// (RefineTwoPhases, kWideSteps steps at most, see kWideAfter), whose error bounds say when
// it has its digits. A step is taken only onto two separate phases
// (kSeparatePhases), each on its own root, the liquid's volume below the
// vapour's; a failed step is halved, a taken one doubled, at most
// kWalkSolves solves (kBranchWalkSolves to the estimate's branch), down to
// kWalkFinest of the value. The walks to the estimate's branch in 1,000
// sampled typed bubble and dew points took one step each; the one beside a
// critical point that asked for this walk (phases 1.6e-4 apart at the
// estimate) took 12. A walk that runs toward the end of its branch (a
// critical point short of the estimate, as from a First Approach's 298.15 K)
// halves its steps until the cap stops it, at about 0.3 ms a solve.
inline constexpr int kBranchWalkSolves = 16;
inline constexpr double kFartherFirst = 0.003;
inline constexpr int kFartherTries = 3;
inline constexpr double kEstimateBranch = 1e-2;
inline constexpr int kWalkSolves = 40;
inline constexpr double kWalkFinest = 1e-9;
inline constexpr int kWideSteps = 12;
// Newton in binary128 is tried only where the long double one ended its
// kConfirmationSteps steps with a step below this: wandering at the
// rounding level of its residual next to a root (1e-7 to 1e-6 measured
// within a few millionths of a critical point), not thrown off (steps of
// 0.04 to the kNewtonReach limit where a walk's step overshot).
inline constexpr double kWideAfter = 1e-5;
EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds);

// The verdict of a finished run, in this order:
//   InputError when it never started; collapsed onto one root without
//   Newton's solution in its place: TrivialSolution for a mixture,
//   NoSolution for a pure fluid; NoSolution unless converged, or stopped by
//   the cap, at rest or collapsed with Newton's solution in its place
//   (check.polished);
//   NoSolution when a phase has no root or a coefficient beyond the
//   computable range (the check is not evaluable or not computable);
//   both phases on one root (TrivialSolutionTest, whatever their
//   compositions): TrivialSolution for a mixture, NoSolution for a pure
//   fluid, also after a convergence in pass 0;
//   NoSolution when it converged in pass 0 or the check did not pass;
//   Newton's method did not settle on two phases (check.twoPhases false):
//   TrivialSolution for a mixture whose phases are nearly one state (the run
//   crept toward it), else NoSolution; NoSolution when its solution is not
//   known to the digits shown (check.located false);
//   for a split (lever given): FractionOutOfRange when the lever was not
//   finite or F is not in (0, 1], NoSolution when the volume balance fails;
//   else Solution.
EquilibriumVerdict JudgeEquilibrium(EquilibriumStop stop, Integer passes, Integer n, const EquilibriumCheck& check,
                                    const LeverSplit* lever = nullptr);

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
// finite). Every pass takes its split fraction from the lever rule; the
// verdict is JudgeEquilibrium's with the last pass's lever.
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
