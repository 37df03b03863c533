#pragma once
// The reference for the equilibrium sampler: liquid-vapour equilibria of a
// van der Waals mixture solved apart from the engine. Nothing here calls the
// engine's cubic solver, fugacity routines or equilibrium iteration; only the
// gas constants a_i, b_i are taken from the published fluid state (checked
// against 27 R^2 Tc^2 / (64 Pc) and R Tc / (8 Pc)).
//
// Model (T in K, P in MPa, V in cm3/mol, R = 8.314472):
//   a(w) = sum_ij w_i w_j a_ij, a_ij = sqrt(a_i a_j),  b(w) = sum_i w_i b_i,
//   P(T, V, w) = R T / (V - b) - a / V^2,
//   ln f_i(w, V, T) = ln w_i + b_i / (V - b) - 2 sum_j w_j a_ij / (R T V)
//                     - ln((V - b) / (R T)),
// which is ln(w_i phi_i P) with ln phi_i = b_i/(V-b) - 2 sum_j w_j a_ij/(RTV)
// - ln((V-b)/V) - ln(PV/RT) once P is the pressure of (T, V, w).
//
// Unknowns u (components k = 0 .. c-1 present in the bulk z):
//   u[k] = ln K_k, u[c] = ln VL, u[c+1] = ln VY, u[c+2] = ln T, u[c+3] = ln P,
//   u[c+4] = beta (mole fraction of the bulk in the vapour Y),
//   x_k = z_k / (1 + beta (K_k - 1)), y_k = K_k x_k.
// Equations: ln f_k(y, VY) = ln f_k(x, VL) for every k; sum (y_k - x_k) = 0;
// (P(T, VL, x) - P) / P = 0; (P(T, VY, y) - P) / P = 0; and two conditions held
// (an unknown held at a value, or the volume balance
// ((1 - beta) VL + beta VY - Vb) / Vb = 0). A bubble point holds beta = 0, a
// dew point beta = 1, a flash at T and P holds ln T and ln P, the split at T
// and bulk volume Vb holds ln T and the volume balance.
//
// Newton's method runs in long double with a central-difference Jacobian and
// is then polished in 128-bit arithmetic (__float128), with that Jacobian
// while it cuts the residual a thousandfold per step and with one taken in
// 128-bit arithmetic where it does not (next to a critical point); a
// solution is accepted only when the 128-bit residual is below 1e-24, the
// liquid lies on the smallest and the vapour on the largest real root of its
// own cubic, the liquid is the denser and the two phases differ.
#include <cstddef>
#include <optional>
#include <vector>

namespace eqtruth {

using Real = long double;

inline constexpr Real kR = 8.314472L;

// A mixture of c components present in the bulk.
struct Mixture {
  int c = 0;
  std::vector<Real> z;  // bulk mole fractions
  std::vector<Real> a;  // a_ij, c x c, row major
  std::vector<Real> b;  // b_i
};

// Index helpers into u.
inline int LnVL(const Mixture& m) { return m.c; }
inline int LnVY(const Mixture& m) { return m.c + 1; }
inline int LnT(const Mixture& m) { return m.c + 2; }
inline int LnP(const Mixture& m) { return m.c + 3; }
inline int Beta(const Mixture& m) { return m.c + 4; }
inline int Unknowns(const Mixture& m) { return m.c + 5; }

// One condition held: unknown `index` held at `value`, or (index < 0) the
// volume balance at the bulk molar volume `value`.
struct Held {
  int index = 0;
  Real value = 0;
};
inline Held VolumeBalance(Real Vb) { return {-1, Vb}; }

struct Problem {
  Mixture m;
  Held s1, s2;
};

// A solved state, read out of u.
struct State {
  std::vector<Real> u;
  Real T = 0, P = 0, VL = 0, VY = 0, beta = 0;
  std::vector<Real> x, y;
  Real residual = 0;  // largest |equation| in 128-bit arithmetic
};
State ReadState(const Mixture& m, const std::vector<Real>& u);

// How the reference solves, set once by a program.
// Inclusion (the default): as the inclusion fluids' cases were first drawn,
//   which depend on it through the critical temperatures extrapolated next
//   to each critical point (to 1e-9): the polish goes on toward a residual
//   of 1e-32, with the 128-bit Jacobian once the long double one stops
//   cutting the residual a thousandfold, even below the accepted residual.
// Wide: down to a few K and 1e-300 MPa. The polish stops once the residual
//   is accepted and a step no longer cuts it (the rounding of the 128-bit
//   equations: the same solutions to within 1e-14, ten times faster), and
//   a liquid's pressure equation is relative to 1e-5 of its kinetic term
//   where P is smaller (see PressureScaleFloor).
enum class Mode { Inclusion, Wide };
void SetMode(Mode m);

// Newton from u0 on the problem. Accepted only as described above.
struct NewtonOptions {
  int maxIterations = 60;
  bool requireRoots = true;  // the smallest/largest-root rule and distinct phases
  // The liquid (on the smallest root of its cubic) is also the denser phase.
  // A case's truth asks it; an equilibrium found elsewhere need not: two
  // phases each on the only root of its cubic may coexist either way round.
  bool liquidDenser = true;
};
std::optional<State> Solve(const Problem& p, std::vector<Real> u0, const NewtonOptions& options = {});

// The phases' roots: is the liquid on the smallest and the vapour on the
// largest real root of its own cubic, is the liquid the denser, and do their
// volumes differ by more than kDistinctPhases relative?
inline constexpr Real kDistinctPhases = 1e-4L;
bool RootsAndDistinct(const Mixture& m, const State& s, bool liquidDenser = true);

// The tangent-plane test of a bubble point's liquid (a dew point's vapour:
// the bulk, beta 0 or 1, of the state) at the state's T and P: successive
// substitution from a nearly pure trial of each gas on the smallest and on
// the largest root of its cubic. False when an iterate lies more than
// kUnstableTm below the tangent plane: the bulk would rather split off that
// phase, so the state is metastable and the fluid's first new phase appears
// at another T or P.
inline constexpr Real kUnstableTm = 1e-6L;
bool BulkStable(const Mixture& m, const State& s);

// The tangent du/dS of the solution curve with respect to the value of the
// second condition held (the first stays).
std::optional<std::vector<Real>> Tangent(const Problem& p, const std::vector<Real>& u);

// One branch of the phase envelope (beta 0: bubble, 1: dew), traced from a
// low-pressure start by continuation with the unknown held fixed switched to
// the one that changes fastest, through the branch's highest temperature up
// to the critical point (where ln K of the component farthest from 1 goes
// to 0) or to a stop. With lowestT above 0 the branch is also traced from
// its start toward lower pressure, until its temperature is below lowestT
// (or its pressure below any double), and those points come first.
struct Branch {
  bool ok = false;       // a top temperature was found that is not an open end
  Real beta = 0;         // 0 bubble, 1 dew
  std::vector<State> points;
  std::vector<int> heldOf;  // the unknown held fixed to reach point i from i - 1
  Real Tref = 0;         // the highest temperature of the branch
  Real Tcrit = 0;        // the critical end, when reached (else 0)
  const char* end = "";  // why the trace ended
};
Branch TraceBranch(const Mixture& m, Real beta, Real lowestT = 0);

// The states of the branch where unknown `index` equals `value` (ln T or ln P),
// each solved with that unknown held fixed; with `turns`, also the two where
// the branch turns back beyond the value between two of its points.
std::vector<State> Crossings(const Mixture& m, const Branch& branch, int index, Real value, bool turns = false);

// The flash at T = exp(lnT), continued in ln P from the envelope state `from`
// (at that T) to ln P = lnP. A step that lands on phases no more than
// kDistinctPhases apart (the one state) is retaken shorter.
std::optional<State> FlashFrom(const Mixture& m, const State& from, Real lnT, Real lnP);

// The split at the temperature of `from` (a bubble or dew point, or a
// split) and bulk molar volume Vb, continued in ln Vb from the bulk volume
// of `from`, each step predicted along the tangent; a step that lands on the
// one state or outside 0 <= beta <= 1 is retaken shorter.
std::optional<State> SplitAtVolume(const Mixture& m, const State& from, Real Vb);

// ln f_k of a phase of composition w at T and V (f_k in MPa):
//   ln w_k + b_k / (V - b) - 2 sum_j w_j a_kj / (R T V) - ln((V - b) / (R T)).
Real LnFugacity(const Mixture& m, const std::vector<Real>& w, Real T, Real V, int k);

// Re-solve a state with new conditions held.
std::optional<State> Resolve(const Mixture& m, const State& from, Held s1, Held s2, bool requireRoots = true);

}  // namespace eqtruth
