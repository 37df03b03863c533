#pragma once
// Liquid-vapour phase equilibrium of a van der Waals mixture: the bubble and dew points and the split of a bulk fluid
// that the two phase-equilibrium windows ask for, and the ideal-solution first approaches that seed them.
//
// Data flow of one press (HomogenizationCalculation or LiquidVapourCalculation -> EquilibriumIteration, seeded by a
// First Approach: LiquidVapourFirstApproach, HomogenizationFirstApproach, EquilibriumFirstApproach.cpp):
//   1. The run as specified (RunAsSpecified): passes of SecantStep -> EvaluatePhasesInto -> UpdateDistributionInto
//      -> [LeverRule] -> RedistributeInto -> NormaliseCompositionsInto -> EquilibriumStopRule -> Yield() on the
//      sought pressure or temperature.
//   2. The fallback (Fallback), after every run, a converged one's included (a run's own last changes bound the
//      iteration, not the error: its root is shown only as Newton's solution from its last pass proves it): Newton's
//      method on the full equations of the question asked (SolveTwoPhases: ln x, ln y, ln VX, ln VY, ln of the sought
//      value, a split's fraction free with its volume balance; every ln phi as it is), each solution refined with its
//      residual in binary128, which bounds every number shown (RefineTwoPhases), a split's phases labelled by volume
//      (LabelSplit), the numbers shown (ShownFrom), one start each (NewtonFrom); starts with two phases on their own
//      roots:
//      a. the run's last two-phase pass;
//      b. the stability starts (StabilityStarts): a tangent-plane test's incipient phase of the bulk at the estimate
//         and at outward points (a bubble or dew point's own search: at the estimate, where its start reaches no root
//         of its own, also a trial next to the bulk, kNearBulkSpread), the turns where it becomes unstable bisected
//         (BisectTurn; so too two unstable points whose starts reach no root); for a split, its bulk's own bubble and
//         dew points found so (SplitStarts);
//      c. where none is accepted near the estimate, the same at a given value lowered by kFartherFirst (3 and 9
//         times; a stable probe's stationary phase a start too), continued back (WalkTo; FromNearbyValue).
//      Of the accepted roots the one nearest the estimate in ln (KeepNearer; a bubble or dew point's own branch
//      through it: OnTheEstimatesBranch), within the work budget kFallbackWork; then a bubble or dew point's turn of
//      the bulk between that root and the estimate, where one lies, bisected for a nearer root (NearerTwin).
//   3. One acceptance for every path (Holds and DigitsHold): two phases, each on its own root (TwoPhases, the one
//      place that decides it); a bubble or dew point's Phase X the denser by molar volume and density; a split's
//      volume balance with 0 < F <= 1; the independent check (CheckEquilibrium); every number shown (P or T, volumes,
//      densities, F and 1 - F, fractions, fugacities) proven to its seventh digit, a bubble or dew point's bulk phase
//      the fluid's own (BulkPhaseExact).
//   4. Nothing accepted (Refused): FractionOutOfRange where a split's bulk is one phase at its volume, stable to the
//      tangent-plane test with the full set of trials (BulkIsStable, engine/TangentPlane.h); trivial where the run
//      converged onto one state; else no solution; the run's last pass kept (Unshown).
//
// Phase X is the liquid-like phase (smallest root of its own cubic), Phase Y the vapour-like one (largest root);
// K_i = y_i / x_i = phiX_i / phiY_i. A pass splits the bulk z with the fraction beta of its moles in Phase Y:
// d_i = (K_i - 1) beta + 1, x_i = z_i / d_i, y_i = K_i x_i; the secant's residual is sum x_i - sum y_i before
// normalising. The routines read no window and hold no texts; every number of a result is finite.
// Units: T in K, P in MPa, V in cm3/mol, density in g/cm3, fugacity in MPa.
#include <optional>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"

namespace Globals {

// ---- The secant on the sought quantity: converged below a step of kEquilibriumTolerance (MPa or K), diverged above
// kEquilibriumDivergence, passes 0 to kEquilibriumLastPass.
inline constexpr double kEquilibriumTolerance = 1e-10;
inline constexpr double kEquilibriumDivergence = 1e300;
inline constexpr Integer kEquilibriumLastPass = 10000;

struct SecantState {
  double previous = 0, current = 0, f = 0, fPrevious = 0, step = 0;
};

// One secant step (twice the last where f and fPrevious are equal or not numbers); current halved where the step takes
// it below 0.
void SecantStep(SecantState& s);

enum class EquilibriumStop {
  Running,       // no decision yet: the next pass follows
  NotStarted,    // the inputs were rejected; no pass ran
  Converged,     // |step| < 1e-10 or a residual of exactly 0, compositions settled
  Diverged,      // |step| > 1e300
  CapExhausted,  // pass 10000 ran without a decision
  Stalled,       // a step of exactly 0, compositions at rest, residual not small
  Degenerate,    // a pass that cannot be normalised or is not finite (not kept)
};

// A run's end in the words of the other secant searches (CapExhausted as Exhausted, Stalled and Degenerate as Failed).
SecantOutcome Outcome(EquilibriumStop stop);

// A pass converges only with its compositions and residual settled too.
inline constexpr double kCompositionTolerance = 1e-10;
inline constexpr double kResidualTolerance = 1e-9;

// Diverged when |step| > 1e300; Converged when |step| < 1e-10 or f == 0, with the compositions and residual settled;
// Stalled when the step is 0 with the compositions settled; else Running.
EquilibriumStop EquilibriumStopRule(double step, double f, double compositionChange);

// ---- The steps of a pass.

// Both phases at T and P, X on the smallest root, Y on the largest (none: volume 0, coefficients 1), coefficients as
// Fugacity_Coefficients gives.
struct PhaseEvaluation {
  double VX = 0, VY = 0;           // cm3/mol
  std::vector<double> phiX, phiY;  // fugacity coefficients 0 .. n
};
// Into storage a run keeps from pass to pass (dbdn, dadn scratch).
void EvaluatePhasesInto(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P,
                        PhaseEvaluation& e, std::vector<double>& dbdn, std::vector<double>& dadn);

// K_i = phiX_i / phiY_i, or 1 where phiY_i is not above 0, into K.
void UpdateDistributionInto(Integer n, const std::vector<double>& phiX, const std::vector<double>& phiY,
                            std::vector<double>& K);

// The bulk split with K and beta, not normalised: x_i = z_i / d_i (z_i where d_i is not above 0), y_i = K_i x_i, 0 for
// z_i not above 0; Sx, Sy the sums.
struct PhaseSplit {
  std::vector<double> x, y;
  double Sx = 0, Sy = 0;
};
PhaseSplit Redistribute(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta);
// Redistribute written into s (its arrays reused).
void RedistributeInto(Integer n, const std::vector<double>& z, const std::vector<double>& K, double beta,
                      PhaseSplit& s);

// x = split.x / Sx, y = split.y / Sy; false (x and y kept) where a sum is not above 0 or a quotient not finite.
bool NormaliseCompositions(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y);
// The same in place; where false, x and y hold no pass's compositions.
bool NormaliseCompositionsInto(const PhaseSplit& split, std::vector<double>& x, std::vector<double>& y);

// The lever rule: beta = (Vb - VmX) / (VmY - VmX) (above 1: (1 + betaPrevious) / 2, then below 0: betaPrevious / 2),
// F = beta VmY / Vb; equal volumes: beta 0.5, F kept; Vb or VmY 0, or a result not finite: both kept, `finite` false.
struct LeverSplit {
  double beta = 0;     // mole fraction of the bulk in Phase Y
  double F = 0;        // volume fraction of Phase Y in the bulk volume
  bool finite = true;  // the lever could be evaluated
};
LeverSplit LeverRule(double Vb, double VmX, double VmY, double betaPrevious, double F);

// ---- Two phases: decided here and nowhere else.

// Two molar volumes are one state when they differ by less than this fraction of the larger: a tenth of CO2's 7e-4 at
// 3e-8 of Tc below its critical point; relative, so a vapour of 1e22 cm3/mol is still a vapour.
inline constexpr double kSeparatePhases = 1e-4;
bool OneState(double VX, double VY);

// Is V the smallest (largest = false) or the largest real root of w's cubic at T and P? The cubic divided by (V' - V)
// leaves V'^2 - S V' + Q, with S = (V - b) a / (P V^2) and Q = a b / (P V) free of the cubic's cancelling coefficients
// (at 1e22 cm3/mol); its real roots must lie above (below) V within 1e-9 relative (V a double root).
bool OnItsOwnRoot(Integer n, const std::vector<double>& w, double T, double P, double V, bool largest);

// Not one state, X on the smallest root of its own cubic, Y the largest.
bool TwoPhases(Integer n, const std::vector<double>& x, const std::vector<double>& y, double T, double P, double VX,
               double VY);

// ---- The check of a point, independent of how it was reached: each phase afresh on its own root, ln phi as it is;
// over the components in the bulk the largest |ln(x_i phiX_i) - ln(y_i phiY_i)| (one missing from a phase fails), ln
// phi and fugacities normal doubles with an e-fold of room, max |sum - 1|, the mass and (Vb > 0) volume balances'
// relative gaps.
struct EquilibriumCheck {
  bool evaluable = false;   // both phases have a finite root above their b
  bool computable = false;  // coefficients and fugacities of the present components normal doubles
  double VX = 0, VY = 0;    // the fresh roots, cm3/mol
  std::vector<double> lnPhiX, lnPhiY;  // at the fresh roots, 0 .. n
  double fugacityGap = 0, sumGap = 0, massGap = 0, volumeGap = 0;
  bool Passed() const;  // evaluable, computable, fugacity, sum and mass gaps within tolerance
};

// Tolerances of the check: in thousands of converged random fluids the fugacity gap stayed below 2e-9, the mass gap
// 6e-10, the volume gap 2e-10.
inline constexpr double kFugacityGapTolerance = 1e-8;
inline constexpr double kSumGapTolerance = 1e-12;
inline constexpr double kMassGapTolerance = 1e-8;
inline constexpr double kVolumeGapTolerance = 1e-8;

// The pressure at a given temperature, or the temperature at a given pressure.
enum class Sought { Pressure, Temperature };

EquilibriumCheck CheckEquilibrium(Integer n, const std::vector<double>& z, double T, double P,
                                  const std::vector<double>& x, const std::vector<double>& y, double beta,
                                  double Vb);

// ---- Newton's method (EquilibriumNewton.cpp) for the components in the bulk: ln x_k + ln phiX_k = ln y_k + ln phiY_k,
// ((1 - beta) x_k + beta y_k - z_k) / z_k = 0, sum x = sum y, P(VX, x) = P(VY, y) = P and a split's
// ((1 - beta) VX + beta VY - Vb) / Vb = 0, in ln x_k, ln y_k, ln VX, ln VY, ln of the sought value and a split's beta,
// or 1 - beta above 1/2 (carried to its own precision: 1e-12 of the moles in Phase X shows 1 - F to 7 digits).

// The bounds of the errors of every number shown, relative (|ln(true/shown)|).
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
  ShownBounds bounds;        // from RefineTwoPhases
};

// Newton's method from `start`, a split's fraction free where Vb > 0; a far step damped to kNewtonReach, one that
// leaves the domain (V above b) halved.
TwoPhaseSolution SolveTwoPhases(Integer n, const std::vector<double>& z, Sought sought,
                                const TwoPhaseSolution& start, double Vb);
// Newton's steps from the solution's doubles, residual in binary128, at most kWideSteps: once a correction d contracts,
// each number shown (g of the unknowns) is bounded by 2 |g'd| plus F's rounding through J^-T g'; the point is returned
// where P or T, volumes, F, fractions and densities show their digits.
TwoPhaseSolution RefineTwoPhases(Integer n, const std::vector<double>& z, Sought sought, const TwoPhaseSolution& from,
                                 double Vb);

// Steps at most: next to a critical point, where J is nearly singular, the steps contract by as little as 0.8 each
// (CH4/C2H6 bubble points, 40 steps left 1e-3 off); 0.8^120 = 2.5e-12 takes a start off by 1 in ln down to
// kConfirmationStep even at that rate.
inline constexpr int kNewtonSteps = 120;
// Steps in a row on one state (OneState) that end the solve, where no answer lies: toward the trivial solution J is
// singular and each step halves what is left, so once there the iterates stay (three in a row: what is left down by 4
// since the first), while one or two may be a step that carries the phases across each other (a split's labels
// swapping) on its way.
inline constexpr int kOneStateSteps = 3;
// Passes of the binary128 residual at most: at the slowest contraction that bounds the error (a quarter a pass),
// 4^-12 = 6e-8 takes a point settled within kConfirmationNoise to 6e-16, the doubles' own rounding, where a correction
// bounds the error whatever the contraction (and one still wandering at 1e-6 to 6e-14, far inside a 7th digit).
inline constexpr int kWideSteps = 12;
// Within 1e-6 of a critical point the long double residual's rounding, magnified by the nearly singular J, keeps the
// steps wandering at 1e-7 to 1e-6 (CH4/C2H6 and H2O/H2S/Ar/CH4 bubble points, phases 1.1e-4 apart): 1e-5 lies ten
// times above that, so the wandering is caught, and far below a step from afar (0.04 and up). kWanderingSteps full
// steps in a row below it hand the point to the binary128 residual, which decides; eight give a closing approach time
// to settle first (a quadratic one within two or three, one at 0.8 a step shrinks by 6) and bound the steps spent
// wandering.
inline constexpr double kWideAfter = 1e-5;
inline constexpr int kWanderingSteps = 8;
// The largest move of a step in any unknown (a logarithm, or the split fraction): a factor of e^0.5 = 1.65 in a volume
// or a fraction, less than the ratio of the two phases' volumes away from a critical point, so a damped step keeps
// Newton's direction (a descent direction of the residual) without throwing a phase across to the other's side in one
// step (the domain, V above b, is kept by halving).
inline constexpr long double kNewtonReach = 0.5L;
// Halvings of a step that leaves the domain (V above b): 2^-30 takes the largest step (kNewtonReach) to 5e-10, below
// kConfirmationNoise, so a step still outside after them would be one held at the domain's edge anyway.
inline constexpr int kNewtonHalvings = 30;
// Settled: a step below 1e-12, after which what is left is at most four times as much (4e-12) even at a contraction
// of 0.8, and about its square in Newton's quadratic regime; or steps no longer shrinking by 4 below 1e-8, the level
// at which the residual's rounding keeps them next to a critical point (2e-9 to 6e-9 for CO2 6e-8 K below its own,
// phases 7e-4 apart), a fifth of the smallest half unit in a 7th digit (5e-8, of a value beginning with 9.99), which
// the binary128 residual's correction then bounds.
inline constexpr double kConfirmationStep = 1e-12;
inline constexpr double kConfirmationNoise = 1e-8;
// The relative rounding of a number shown from a solution's doubles: 2^-51, four times a double's unit roundoff 2^-53,
// bounds four roundings, those of a number made in up to two operations (F = beta VY / Vb: beta's and VY's own as
// doubles, the product's and the quotient's); one made in more operations takes it at most once for each (a density
// of n + 1 fractions: n + 3).
inline constexpr double kDoubleRounding = 0x1p-51;

// ---- The tangent-plane stability test of the bulk z at T and P (Michelsen): ln W_i = ln z_i + ln phi_i(z) -
// ln phi_i(w), w = W / sum W, each on its chosen root, from W = z K^s or z / K^s (Wilson's K; `spread` s 1: the ideal
// incipient phase; small: a trial next to the bulk, which next to a critical point settles where the ideal one passes
// by) until settled; tm = 1 - sum W (below 0: w separates); nullopt where w falls onto the bulk.
struct IncipientPhase {
  std::vector<double> w;  // 0 .. n, normalised
  double Vw = 0;          // its molar volume, cm3/mol
  double Vz = 0;          // the bulk's, cm3/mol
  double tm = 0;          // the tangent-plane distance there
  bool settled = false;   // ln W moved by less than kStabilitySettled in the last step
};
std::optional<IncipientPhase> StabilityTest(Integer n, const std::vector<double>& z, double T, double P,
                                            bool bulkLargest, bool trialLargest, double spread = 1);
inline constexpr int kStabilitySteps = 300;
inline constexpr double kNearBulkSpread = 0.1;  // H2 with traces, 33 K: 0.01-0.1 settle on its incipient liquid
inline constexpr double kStabilitySettled = 1e-10;

// ---- The iteration.

// Where the iteration starts and how each pass splits the bulk (n + 1 entries).
struct EquilibriumSeeds {
  Integer n = 0;             // upper component index
  std::vector<double> z;     // bulk mole fractions 0 .. n
  std::vector<double> x, y;  // phase compositions of the first pass
  std::vector<double> K;     // distribution coefficients before the first pass
  Sought sought = Sought::Pressure;
  double T = 0, P = 0;     // K, MPa: the one given is fixed
  SecantState secant;      // previous, current, f, fPrevious, step
  double estimate = 0;     // the estimate typed or proposed: P0 (MPa) or T0 (K)
  double beta = 0;         // split fraction (fixed, or the lever rule's start)
  bool leverRule = false;  // every pass takes beta from the lever rule on Vb
  double Vb = 0;           // bulk molar volume, cm3/mol (lever rule only)
  double F = 0;            // vapour volume fraction before the first pass
  double shownOffset = 0;  // the window shows the sought value less this (273.15: Celsius)
};

// The verdicts of a press (InputError: the inputs rejected, no pass run; the others see Accepted and Refused); each
// window words them itself.
enum class EquilibriumVerdict { Solution, TrivialSolution, NoSolution, InputError, FractionOutOfRange };

// Which way an accepted result was reached: Newton from the run's last pass (where that pass had two phases), from its
// last two-phase pass before, from the stability starts, from a nearby given value; None.
enum class EquilibriumPath { Run, LastTwoPhases, StabilityTest, NearbyValue, None };

// A press's result. Solution: the accepted point, every digit shown known. Otherwise the run's last pass (the seeds
// when none was kept), for the next press to start from; a window shows none of it.
struct EquilibriumResult {
  EquilibriumVerdict verdict = EquilibriumVerdict::InputError;
  EquilibriumStop stop = EquilibriumStop::NotStarted;  // how the run as specified ended
  EquilibriumPath path = EquilibriumPath::None;
  Integer passes = 0;                        // number of the last pass run (the first pass is 0)
  double T = 0, P = 0;                       // K, MPa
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

// A nearby given value: lowered by kFartherFirst, then 3 and 9 times as far, where the phases are farther apart; its
// root walked back in steps (a failed one halved, a taken one doubled), at most kWalkSolves solves. A CO2/N2/C2H6
// bubble pressure 2e-4 below the top of its branch: at 0.3 % lower one Newton step from that root found the answer.
inline constexpr double kFartherFirst = 0.003;
inline constexpr int kFartherTries = 3;
inline constexpr int kWalkSolves = 40;
// A root this near the estimate (in ln) is its own: the search stops.
inline constexpr double kOwnRoot = 1e-8;
// A root farther than this from the estimate is compared with the nearby value's (beside a bubble temperature 0.4 %
// above its First Approach's 298.15 K the stability starts reached another at 14 K).
inline constexpr double kFarRoot = 0.05;
// NearerTwin's first point from a root toward the estimate, in ln; each next three times as far.
inline constexpr double kTwinInside = 1e-6;
// Stability starts: outward points from kSearchFirst to kSearchLast (in ln) of the estimate, each twice as far, at most
// kStartTries of them tried; a turn of the bulk from stable to unstable bisected kEdgeBisections times, at most
// kBisectionTries tried (next to a critical point the bulk is unstable only in a sliver next to the turn, where the
// answer's start is).
inline constexpr double kSearchFirst = 0.01;
inline constexpr double kSearchLast = 16;
inline constexpr int kEdgeBisections = 30;
inline constexpr int kStartTries = 18;
inline constexpr int kBisectionTries = 8;
// The fallback's budget per press in estimated microseconds (see Search): with the run as specified (up to 30 ms for
// eleven gases) within 100 ms.
inline constexpr double kFallbackWork = 55000;

// Runs the press from the seeds, calling Yield() once per pass and Newton step.
EquilibriumResult EquilibriumIteration(const EquilibriumSeeds& seeds);

// ---- Homogenization conditions (bubble and dew point).

// Bubble point: the fluid homogenizes into the liquid, Phase X the bulk; dew point: into the vapour, Phase Y the bulk.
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

// The final homogenization calculation: InputError (no pass) unless the given value and the estimate are finite and
// above 0; the secant from previous = 0.9 P0, current = P0 (or T0 - 10 K, T0), f = 0.01, fPrevious = -0.01 (the first
// pass at 0.95 P0 or T0 - 5 K); split fraction 0 (bubble) or 1 (dew). The caller stores x, y and K in `xgas`, `ygas`,
// `K_liq_vap`.
EquilibriumResult HomogenizationCalculation(const HomogenizationInput& in);

// ---- Liquid-vapour split of a bulk fluid of given T and molar volume.

struct LiquidVapourInput {
  Integer n = 0;
  std::vector<double> z;  // bulk mole fractions 0 .. n
  std::vector<double> K;  // distribution coefficients to start from (K_liq_vap), 0 .. n
  double T = 0;           // bulk temperature, K
  double Vb = 0;          // bulk molar volume, cm3/mol
  double P0 = 0;          // starting pressure, MPa
  double F = 0;           // starting vapour volume fraction
};

// The final liquid-vapour calculation: InputError (no pass) unless Vb, T and P0 are finite and above 0 and 0 < F < 1;
// the starting split from K at the fraction F, its residual f0 seeding the secant (previous = P0, current = 0.99 P0,
// fPrevious = -0.01), NoSolution (no pass) where it cannot be normalised; every pass's fraction by the lever rule. The
// caller stores K.
EquilibriumResult LiquidVapourCalculation(const LiquidVapourInput& in);

// ---- First approaches (ideal solution: Raoult, Dalton, Wilson's K).

struct FirstApproach {
  bool usable = false;       // all numbers finite and the compositions normalised
  double T = 0, P = 0;       // K, MPa
  std::vector<double> K;     // Wilson coefficients at T and P, 0 .. n
  std::vector<double> x, y;  // normalised phase compositions
};

// T given: P the ideal bubble (Raoult) or dew (Dalton and Raoult) pressure of z; P given: T = 298.15 K.
// K = WilsonDistribution(n, T, P), z split at 0 (x = z) or 1 (y = z). Not usable unless the given value is above 0.
FirstApproach HomogenizationFirstApproach(Integer n, const std::vector<double>& z, HomogenizationMode mode,
                                          Sought sought, double given);

// The first temperature of every pressure-given first approach, K.
inline constexpr double kFirstApproachTemperature = 298.15;

// P halfway between the ideal bubble and dew pressures of z at T, Wilson's K, z split at 0.5. Not usable unless T is
// above 0.
FirstApproach LiquidVapourFirstApproach(Integer n, const std::vector<double>& z, double T);

// The vapour fraction that the liquid-vapour first approach proposes.
inline constexpr double kFirstApproachFraction = 0.5;

}  // namespace Globals
