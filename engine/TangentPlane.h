#pragma once
// The tangent-plane stability test of a bulk fluid z at T and P (Michelsen, "The isothermal flash problem. Part I.
// Stability", Fluid Phase Equilibria 9 (1982) 1-19). A trial phase w splits off the bulk where its tangent-plane
// distance, in units of RT,
//   tm*(w) = sum_i w_i (ln w_i + ln phi_i(w) - d_i),   d_i = ln z_i + ln phi_i(z),
// is below 0. Its stationary points satisfy ln W_i = d_i - ln phi_i(w), w = W / sum W, where tm = 1 - sum W has the
// sign of tm*; the bulk is stable where every stationary point has tm >= 0.
//
// The algorithm:
//   1. The bulk on the root asked (its cubic's smallest or largest real root); d_i for each component in it.
//   2. Trials, each started from ln W: every component of the bulk nearly pure (the others at kPureTrace), Wilson's
//      vapour-like W = z K and liquid-like W = z / K, and next to the bulk W = z K^s and z / K^s with
//      s = kTrialNearBulkSpread (next to a critical point the ideal trials pass by the incipient phase there), ln K
//      from LnWilsonDistribution, so no K needs to be a double.
//   3. Each trial carried on the smallest and on the largest real root of its own cubic (run once where its cubic
//      had one real root at every evaluation, steps not taken included: the two runs are the same). Why both: the root of lower Gibbs energy alone
//      loses incipient phases that the callers need, a liquid from a vapour bulk whose composition's own cubic has a
//      vapour of lower Gibbs energy; a point on the other root is a stationary point of the tangent-plane distance
//      of that root, and its tm below 0 proves instability all the same (the lower root only lowers tm*).
//   4. Each trial to its stationary point in ln W: kTrialSubstitutionSteps steps of successive substitution
//      ln W_i <- d_i - ln phi_i(w), then Newton's step on the same equations with the matrix
//      I + sqrt(w_i w_j) dln phi_i/dn_j of Michelsen's second-order method, shifted (kTrialShifts) where it is not
//      positive definite; the step halved (kTrialHalvings) until it lowers Michelsen's
//      tm*(W) = 1 + sum W_i (ln W_i + ln phi_i(w) - d_i - 1) or halves the largest residual, a shifted one taken
//      whole doubled while it lowers tm* further (kTrialExpansions); else the substitution step, which lowers tm* on
//      one branch of the cubic. Until the largest move of ln W is below kTrialSettled (or below the rounding of its
//      equation, where that is larger), at most kTrialSteps steps. A trial whose root jumps between the branches of
//      its cubic kBranchCrossings times ends, no point. All in ln: w = exp(ln W - max ln W) normalised, so a trace at
//      5 K whose W lies beyond a double keeps a finite ln w and its own equation.
//   5. A trial that comes within kTrivialPoint of the bulk (ln w and ln V) is heading onto the trivial point: it is
//      stopped there, no point.
//   6. Points within kSamePoint of each other (ln w of the bulk's components, ln V) are one; the rest sorted by tm.
//   7. Unstable: some point's tm*(w), evaluated at w itself, below 0 by more than its rounding (a proof whether w is
//      stationary or not). Stable: evaluable, every trial ended (settled, on the trivial point or at the end of its
//      branch) and not Unstable.
// Yield() once per trial step. Units: T in K, P in MPa, V in cm3/mol.
#include <vector>

#include "engine/Core.h"

namespace Globals {

// Where a trial started.
enum class TrialKind { PureGas, WilsonVapour, WilsonLiquid, NearBulk };

struct StationaryPoint {
  std::vector<double> w;    // 0 .. n, normalised (entries below the smallest double are 0; lnw holds them)
  std::vector<double> lnw;  // ln w_i, finite for every component in the bulk, also where w_i underflows; -infinity
                            // (ln 0) for a component absent from the bulk
  double V = 0;             // its molar volume on its root, cm3/mol
  bool largest = false;     // on the largest real root of its cubic (vapour-like), also where it is the only one;
                            // false: the smallest of three
  bool onlyRoot = false;    // its cubic has one real root (largest and smallest at once)
  double tm = 0;            // tangent-plane distance 1 - sum W (below 0: w splits off), as -expm1(ln sum W); held at
                            // the lowest double where sum W is beyond one (lnSumW above 709.78)
  double lnSumW = 0;        // ln sum W
  double distance = 0;      // tm*(w) of w itself (see above): below 0 proves the bulk unstable, stationary or not;
                            // at a stationary point -ln sum W
  double rounding = 0;      // a bound on the rounding of distance
  bool settled = false;     // carried to a stationary point (ln W moved below the settling bound)
  TrialKind from = TrialKind::PureGas;
  Integer gas = -1;         // the component index for a PureGas trial
};

struct TangentPlaneTest {
  bool evaluable = false;               // the bulk has a root of the kind asked above its b
  double Vz = 0;                        // the bulk's molar volume on that root
  std::vector<StationaryPoint> points;  // every distinct non-trivial stationary point, lowest tm first
  bool allSettled = false;              // every trial reached a stationary point, the trivial one or the end of
                                        // its branch (kBranchCrossings)
  int steps = 0;                        // trial steps taken, all trials together
  bool Unstable() const;                // some point's distance is below 0 by more than its rounding
  bool Stable() const;                  // evaluable, allSettled and not Unstable
};

// The bulk z at T (K) and P (MPa) on its smallest (bulkLargest false) or largest real root. Not evaluable (no points)
// where T or P is not a finite number above 0 or the bulk has no root above its b.
TangentPlaneTest TestTangentPlane(Integer n, const std::vector<double>& z, double T, double P, bool bulkLargest);

// ---- The constants of the test.

// A pure-gas trial's other components each at this fraction: eleven of them change a and b by less than 1e-10 of
// themselves, so the first step sees the pure gas to ten digits, and every ln W is finite from the start.
inline constexpr double kPureTrace = 1e-12;
// The near-bulk trials' power of Wilson's K: a tenth of the ideal move starts the trial next to the bulk on its own
// side of the loop, where the incipient phase lies next to a critical point (an H2 fluid's dew point at 33 K whose
// phases are 0.9 % apart: the ideal trials pass it by, spreads of 0.01 to 0.1 settle on it).
inline constexpr double kTrialNearBulkSpread = 0.1;
// Substitution steps before Newton's: the first brings a Wilson start (ln W off by hundreds at a few K) to the ln phi
// of a phase of the fluid; two more let its volume settle on its branch, where Newton's quadratic model holds.
inline constexpr int kTrialSubstitutionSteps = 3;
// The shifts of Newton's matrix M = I + ... (its diagonal near 1) tried in turn where it is not positive definite:
// M + shift I is positive definite once the shift exceeds minus its lowest eigenvalue, so a hundredth to one of that
// diagonal covers eigenvalues down to -1 in three tries, each step downhill and between Newton's and substitution's
// (where a valley is flat, substitution alone creeps). Beyond 1 the step is substitution's, shortened.
inline constexpr double kTrialShifts[] = {0, 0.01, 0.1, 1};
// A shifted step taken whole is doubled up to this many times while it keeps lowering tm*: the shift shortens the step
// along a direction of curvature c by c / (c + shift), so along a flat valley (a bulk next to its spinodal) the
// shifted step crept; six doublings give back up to 64 times, what a curvature of a 63rd of the shift takes away.
inline constexpr int kTrialExpansions = 6;
// A Newton step that does not lower tm* is halved up to this many times (to 1/16, where substitution's step is the
// better guess) before substitution takes over.
inline constexpr int kTrialHalvings = 4;
// A trial whose root jumps between the branches of its cubic this often is cycling at the end of the branch it
// follows (its phase's spinodal, where that root ends): no stationary point of that root lies along its descent, and
// the other root's run covers the other branch. It ends there, no point.
inline constexpr int kBranchCrossings = 2;
// Settled: the largest move of ln W in the last step below this, or below the rounding of its equation where that is
// larger (terms of ln phi of 1e4 and more next to b at a few K). Newton's next step would be of the order of its
// square, below the rounding of ln phi, so the point is stationary to its rounding.
inline constexpr double kTrialSettled = 1e-10;
// Steps of one trial: the cap bounds its cost (200 steps of eleven gases take about 0.3 ms). Newton's step converges
// quadratically once in a point's basin, and substitution with shifted Newton steps reaches the basin within tens of
// steps, so a trial at the cap is not converging.
inline constexpr int kTrialSteps = 200;
// A point this near the bulk (in ln w and ln V) is the bulk itself: a stationary point so near has |tm| of order 1e-12
// or less, under its rounding, and cannot tell a stable bulk from an unstable one.
inline constexpr double kTrivialPoint = 1e-6;
// Two settled points this near (ln w of the bulk's components, ln V) are one: each is carried to 1e-10 in ln W, and
// distinct stationary points of a fluid differ by far more.
inline constexpr double kSamePoint = 1e-6;

}  // namespace Globals
