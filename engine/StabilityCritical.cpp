// The pseudo-critical point and the critical-point search: a secant
// iteration in molar volume on the determinant of the critical matrix, taken
// at the spinodal temperature of each molar volume.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "engine/StabilityFormulas.h"
#include "engine/VanDerWaals.h"
#include "engine/Yield.h"

namespace Globals {
namespace {

// The critical matrix of one fluid at any (T, V), in any number type (the
// search's in double, its replay below in long double): the spinodal matrix
// S, its cofactors C without the cut and the critical matrix K, S with its
// last row replaced by the gradient of det S. What the composition alone
// gives (a, b and s_i) is taken once, and the matrices, the derivative
// matrix and the gradient are kept from one evaluation to the next and
// written in place by the formulas (StabilityFormulas.h), so that the
// twenty-odd evaluations of a search and the few of each stop allocate
// nothing. The values are the formulas' to the bit: the same operations in
// the same order.
//
// The cofactors in K's last row are taken without the cut. The cut is a
// convention of the determinant tables; in the gradient it is an error of
// its own: with a trace component of 1e-12 some cofactors of an ordinary
// spinodal matrix lie below 1e-12 and still carry the gradient's component
// along that amount, and cutting them moves the zero of det K (the critical
// volume of N2 0.999974169303, CO2 0.000025830695, H2O 2e-12 by 1e-5 of V,
// ten times the last digit shown), a shift that no rounding level sees,
// since it is no rounding.
template <class Real>
class CriticalMatrices {
 public:
  CriticalMatrices(int n, const std::vector<double>& x)
      : n_(n),
        x_(x),
        terms_(formulas::TermsOf<Real>(n, x)),
        S_(n + 1, n + 1),
        C_(n + 1, n + 1),
        K_(n + 1, n + 1),
        D_(n + 1, n + 1),
        minor_(n, n),
        scratch_(n + 1, n + 1),
        g_(static_cast<std::size_t>(n + 1), Real(0)) {}

  // S alone at (T, V), for DetS.
  void SpinodalAt(Real T, Real V) { formulas::SpinodalMatrixInto(terms_, x_, T, V, S_); }

  // S, C and K at (T, V).
  void CriticalAt(Real T, Real V) {
    SpinodalAt(T, V);
    if (n_ == 1)
      TwoByTwoCofactors();
    else if (n_ == 2)
      ThreeByThreeCofactors();
    else
      formulas::CofactorMatrixInto<Real>(S_, false, C_, minor_);
    formulas::DeterminantGradientInto<Real>(terms_, x_, T, V, C_, D_, g_);
    K_ = S_;
    for (int c = 0; c <= n_; ++c) K_(n_, c) = g_[static_cast<std::size_t>(c)];
  }

  // The determinants of S and K as evaluated, without the cut (the
  // elimination works on a copy).
  Real DetS() { return DeterminantOf(S_); }
  Real DetK() { return DeterminantOf(K_); }

  // A copy of S as evaluated, for an elimination that overwrites it.
  Matrix<Real>& SpinodalCopy() {
    scratch_ = S_;
    return scratch_;
  }

  // The gradient's component along V, d det S / dV.
  Real AlongV() const { return K_(n_, 0); }

  // How far a point on the spinodal is from being critical: the cosine of
  // the angle between the gradient of det S (the last row n of K) and the
  // null vector of S (the longest row of its adjugate, C). The critical
  // matrix's determinant is the product of this cosine with the null
  // vector's component along the last amount (and positive factors), so it
  // also vanishes where that component does: such a point is no critical
  // point, and its cosine is far from 0. The sums are taken in Real, the
  // quotient in double.
  double Cosine() const {
    const int longest = Longest();
    Real gmax = 0, dmax = 0;
    for (int j = 0; j <= n_; ++j) {
      gmax = std::max(gmax, arith::Abs(K_(n_, j)));
      dmax = std::max(dmax, arith::Abs(C_(longest, j)));
    }
    // Each vector is scaled by a power of two to its largest entry before
    // the products (exact, so the cosine is unchanged wherever they stayed
    // in range): with a trace component the squared norms reach 1e160 and
    // their product overflows in double, which made the cosine 0,
    // "critical". A vector that is not finite, or 0, has no direction: the
    // cosine is no number.
    if (!arith::IsFinite(gmax) || !arith::IsFinite(dmax) || gmax == 0 || dmax == 0)
      return std::numeric_limits<double>::quiet_NaN();
    int ge = 0, de = 0;
    arith::FrExp(gmax, &ge);
    arith::FrExp(dmax, &de);
    Real dot = 0, gg = 0, dd = 0;
    for (int j = 0; j <= n_; ++j) {
      const Real gj = arith::LdExp(K_(n_, j), -ge), dj = arith::LdExp(C_(longest, j), -de);
      dot += gj * dj;
      gg += gj * gj;
      dd += dj * dj;
    }
    return static_cast<double>(dot) / std::sqrt(static_cast<double>(gg) * static_cast<double>(dd));
  }

  // The cosine with the null vector turned towards the attraction vector q
  // of the a-terms (q_0 = -A/V, q_i = sqrt(a_ii), A = sum x_i sqrt(a_ii)),
  // which fixes the sign the adjugate's row leaves open (CriticalRow::
  // criticality). No number where the cosine has none or q is normal to
  // the row.
  // Only its sign is taken from q, in double.
  double OrientedCosine(double V) const {
    const int longest = Longest();
    double A = 0;
    for (int i = 0; i <= n_; ++i) A += vdw::Xi<double>(x_, i) * std::sqrt(vdw::Aij<double>(i, i));
    double along = -A / V * static_cast<double>(C_(longest, 0));
    for (int j = 1; j <= n_; ++j) along += std::sqrt(vdw::Aij<double>(j, j)) * static_cast<double>(C_(longest, j));
    if (!(along != 0) || !std::isfinite(along)) return std::numeric_limits<double>::quiet_NaN();
    return along > 0 ? Cosine() : -Cosine();
  }

  // S as evaluated.
  const Matrix<Real>& Spinodal() const { return S_; }

 private:
  // The row of the adjugate with the largest diagonal cofactor.
  int Longest() const {
    int longest = 0;
    Real largest = -1;
    for (int i = 0; i <= n_; ++i)
      if (arith::Abs(C_(i, i)) > largest) {
        largest = arith::Abs(C_(i, i));
        longest = i;
      }
    return longest;
  }

  // The cofactors of a two-by-two S, as CofactorOf gives them: the
  // determinant of a one-by-one minor is its entry (the elimination's
  // product of one pivot, exact), and a zero pivot is replaced by 1e-30
  // there as everywhere (Determinant). No elimination is run for them: for
  // two gases these four make most of the zero function's work.
  void TwoByTwoCofactors() {
    const auto entry = [](Real e) { return e == 0 ? static_cast<Real>(1e-30) : e; };
    C_(0, 0) = entry(S_(1, 1));
    C_(0, 1) = -entry(S_(1, 0));
    C_(1, 0) = -entry(S_(0, 1));
    C_(1, 1) = entry(S_(0, 0));
  }

  // The cofactors of a three-by-three S, as CofactorOf gives them: each the
  // determinant of a two-by-two minor, written out (TwoByTwoDeterminant).
  void ThreeByThreeCofactors() {
    for (int i = 0; i <= 2; ++i) {
      const int r0 = i == 0 ? 1 : 0, r1 = i == 2 ? 1 : 2;
      for (int j = 0; j <= 2; ++j) {
        const int c0 = j == 0 ? 1 : 0, c1 = j == 2 ? 1 : 2;
        const Real det = TwoByTwoDeterminant<Real>(S_(r0, c0), S_(r0, c1), S_(r1, c0), S_(r1, c1));
        C_(i, j) = (i + j) % 2 == 0 ? det : -det;
      }
    }
  }

  Real DeterminantOf(const Matrix<Real>& M) {
    scratch_ = M;
    return Determinant<Real, elimination::Yielding::EveryColumn>(scratch_.Data(), n_ + 1, n_).Value();
  }

  int n_;
  const std::vector<double>& x_;
  formulas::MixtureTerms<Real> terms_;
  Matrix<Real> S_, C_, K_, D_, minor_, scratch_;
  std::vector<Real> g_;
};

// The zero function at V on the temperature T, with the mixture's a and b
// at hand. Without the cut: a determinant below 1e-12 is small, not zero
// (far from the critical volume the whole function is that small).
CriticalRow RowOnTemperature(CriticalMatrices<double>& matrices, double a, double b, double T, double V) {
  CriticalRow row;
  row.V = V;
  row.T = T;
  row.solved = true;
  row.P = Pressure(a, b, T, V);
  matrices.CriticalAt(T, V);
  row.zero = matrices.DetK();
  row.criticality = matrices.OrientedCosine(V);
  return row;
}

// How closely a rough spinodal is placed, relative to T: where the seventh
// digit cannot be had (next to b the determinant's rounding leaves the root
// located no better than some 1e-6 of T), an iterate of the critical-point
// search still needs a value to step from, and 1e-5 of T moves the zero
// function far less than the steps it takes there. A stop on such a row is
// judged by its measured levels as any other (and its temperature refined
// on the replay's det S), so no rough value is shown.
constexpr SpinodalResolution kRoughSpinodal{1e-5};

// The zero function with the mixture's a and b already at hand, its
// spinodal solved in the fluid's kept workspace; with `rough`, on a rough
// spinodal where the seventh digit cannot be had.
CriticalRow ZeroFunction(SpinodalWorkspace& spinodals, CriticalMatrices<double>& matrices, double a, double b,
                         double Tmax, double V, bool rough = false) {
  SpinodalSearchResult spinodal = SpinodalSearch(spinodals, 0.9 * Tmax, Tmax, V);
  if (rough && spinodal.outcome == SecantOutcome::Unresolved)
    spinodal = SpinodalSearch(spinodals, 0.9 * Tmax, Tmax, V, kRoughSpinodal);
  if (!(spinodal.outcome == SecantOutcome::Converged && spinodal.onSpinodal > 0.0)) {
    CriticalRow row;
    row.V = V;
    return row;
  }
  return RowOnTemperature(matrices, a, b, spinodal.onSpinodal, V);
}

// The zero function's own rounding is measured as the spinodal
// determinant's elimination error is (Det_LU_Rounding): by carrying out the
// same computation in long double and taking the difference. Here the whole
// chain is replayed (the mixture's a and b, the spinodal matrix, its
// cofactors, the derivative matrices, the gradient of det S by Jacobi's
// formula and the determinant of the critical matrix), with the same
// formulas (StabilityFormulas.h) and the same elimination, because its
// rounding enters at every step: the rows of the critical matrix come from
// S and its last row from cofactors of S, so the same entry errors reach
// the result along both paths, and a bound that adds the two paths' worst
// cases separately stands orders of magnitude above the error they make
// together. With at least 10 more bits (11 where long double is the 64-bit
// extended format) the replay's own error is some 1000 times smaller than
// the double computation's, so the difference is that computation's actual
// error.
static_assert(std::numeric_limits<long double>::digits >= std::numeric_limits<double>::digits + 10,
              "the zero function's rounding level needs a long double at least 10 bits wider than double");

using LongDouble = long double;

// What the replay gives at (T, V): det S, the gradient's component along V
// (d det S / dV), the zero function det K and the criticality cosine (not a
// number where either vector has no direction), each where asked for.
struct LongDoubleCritical {
  LongDouble detS = 0;
  LongDouble alongV = 0;
  LongDouble zero = 0;
  double cosine = std::numeric_limits<double>::quiet_NaN();
};
// What of it is asked for: each costs a determinant or more.
struct LongDoubleParts {
  bool detS = false, zero = false, cosine = false;
};
constexpr LongDoubleParts kDetSOnly{true, false, false}, kZeroOnly{false, true, false}, kZeroAndCosine{false, true, true},
    kAllParts{true, true, true};

LongDoubleCritical ZeroFunctionInLongDouble(CriticalMatrices<LongDouble>& replay, double T, double V, LongDoubleParts parts) {
  LongDoubleCritical out;
  if (!parts.zero && !parts.cosine) {
    replay.SpinodalAt(T, V);
    out.detS = replay.DetS();
    return out;
  }
  replay.CriticalAt(T, V);
  if (parts.detS) out.detS = replay.DetS();
  out.alongV = replay.AlongV();
  if (parts.cosine) out.cosine = static_cast<double>(replay.Cosine());
  out.zero = replay.DetK();
  return out;
}

// How well the zero function at a row is known.
struct ZeroLevel {
  // The size of the zero function's error: its rounding at (T, V) and
  // what the uncertainty of T makes of it.
  double rounding = std::numeric_limits<double>::infinity();
  // How far T may lie from the true spinodal temperature of V, in K.
  double dT = std::numeric_limits<double>::infinity();
  // The slope of the spinodal temperature along V, dT/dV = -(d det S/dV) /
  // (d det S/dT), in K per cm3/mol.
  double dTdV = std::numeric_limits<double>::infinity();
  // The part of `rounding` that the uncertainty of T makes. A row within
  // the probe interval has the same: the same spinodal, the same slopes.
  double fromT = std::numeric_limits<double>::infinity();
  // The criticality cosine at the row, from the replay.
  double cosine = std::numeric_limits<double>::quiet_NaN();
  // The zero function's own rounding at the row (the part of `rounding`
  // that is not fromT), and the replay's value there.
  double own = std::numeric_limits<double>::infinity();
  double longDoubleZero = 0;
};

// The actual rounding error of the zero function at a solved row, for its
// own T: its difference from the replay; with the criticality cosine there.
struct OwnLevel {
  double rounding = 0;
  double cosine = std::numeric_limits<double>::quiet_NaN();
  double longDoubleZero = 0;  // the replay's zero function
};
OwnLevel OwnRounding(CriticalMatrices<LongDouble>& replay, const CriticalRow& row) {
  const LongDoubleCritical longDouble = ZeroFunctionInLongDouble(replay, row.T, row.V, kZeroAndCosine);
  return {static_cast<double>(std::fabs(static_cast<LongDouble>(row.zero) - longDouble.zero)), longDouble.cosine,
          static_cast<double>(longDouble.zero)};
}

// The rounding level of the zero function at a solved row. Its temperature
// is the spinodal solve's, located only as well as the spinodal
// determinant's rounding allows (to half a unit of its seventh digit); that
// uncertainty is measured here, not assumed: det S rises through the
// spinodal (it is T^n (alpha T - beta), alpha > 0), so the true spinodal lies
// within (|det S| + its rounding, as Det_LU_Rounding measures it for the
// spinodal solve) over the slope in T. The slope is taken from the replay
// over kSpinodalProbe and lessened by twice that rounding (the replay's own
// error is far below it). The zero function's change over that
// uncertainty, at its slope in T (from the replay as well), adds to its own
// rounding. Not finite where either cannot be told.
// The replay carries the zero function's whole computation with at least 10
// more bits (the static_assert above), so its own error is at most 2^-10 of
// the double computation's: an error of the double computation, over
// this, bounds the replay's.
constexpr double kReplayGain = 0x1p10;

// With `onLongDoubleSpinodal` the row's T is the root of the replay's det S
// (OnLongDoubleSpinodal): its uncertainty is then measured on the replay's det S
// and its rounding, the double one's over kReplayGain.
ZeroLevel ZeroFunctionLevel(int n, const std::vector<double>& x, CriticalMatrices<double>& matrices,
                            CriticalMatrices<LongDouble>& replay, RoundingWorkspace& work, const CriticalRow& row,
                            bool onLongDoubleSpinodal) {
  // Relative: wide enough for det S to rise far above its rounding wherever
  // the spinodal solve could place its root to its resolution, narrow
  // enough for det S = T^n (alpha T - beta) to be a straight line to 1e-3
  // (n <= 10).
  constexpr double kSpinodalProbe = 1e-4;
  // Relative: at least the spinodal solve's resolution (half a unit of the
  // seventh digit, at most 5e-7 of T). Over it the zero function is a
  // straight line in T.
  constexpr double kTemperatureWidth = 1e-6;
  const double T = row.T, V = row.V;
  const double reduction = SpinodalReduction(n);
  const DoubleMatrix sizes = SpinodalTermSizes(n, x, T, V);
  matrices.SpinodalAt(T, V);
  const Rounded at = Det_LU_Rounding(matrices.SpinodalCopy(), sizes, reduction, work);
  ZeroLevel level;
  if (!std::isfinite(at.value) || !std::isfinite(at.rounding)) return level;
  const LongDoubleCritical here = ZeroFunctionInLongDouble(replay, T, V, kAllParts);
  const double Tprobe = T + kSpinodalProbe * T;
  const LongDouble rise = ZeroFunctionInLongDouble(replay, Tprobe, V, kDetSOnly).detS - here.detS;
  // In the reduced scale of at.rounding.
  const LongDouble detS = onLongDoubleSpinodal ? here.detS / static_cast<LongDouble>(reduction) : static_cast<LongDouble>(at.value);
  const LongDouble detSRounding = static_cast<LongDouble>(onLongDoubleSpinodal ? at.rounding / kReplayGain : at.rounding);
  const LongDouble riseReduced = rise / static_cast<LongDouble>(reduction) - 2 * detSRounding;
  if (!(riseReduced > 0)) return level;
  const double dT = static_cast<double>((std::fabs(detS) + detSRounding) * static_cast<LongDouble>(Tprobe - T) / riseReduced);
  const double Tbeside = T + kTemperatureWidth * T;
  const LongDouble turn = std::fabs(ZeroFunctionInLongDouble(replay, Tbeside, V, kZeroOnly).zero - here.zero) / static_cast<LongDouble>(Tbeside - T);
  // The zero function as the search evaluates it, and its error there.
  const LongDouble own = std::fabs(static_cast<LongDouble>(row.zero) - here.zero);
  const double fromT = static_cast<double>(turn * static_cast<LongDouble>(dT));
  const double rounding = static_cast<double>(own) + fromT;
  const double dTdV = static_cast<double>(-here.alongV * static_cast<LongDouble>(Tprobe - T) / rise);
  if (!std::isfinite(row.zero) || !std::isfinite(rounding) || !std::isfinite(fromT) || !std::isfinite(dT) ||
      !std::isfinite(dTdV))
    return level;
  level.rounding = rounding;
  level.dT = dT;
  level.dTdV = dTdV;
  level.fromT = fromT;
  level.cosine = here.cosine;
  level.own = static_cast<double>(own);
  level.longDoubleZero = static_cast<double>(here.zero);
  return level;
}

// Which of the critical point's values at `at`, located within dV of the
// true critical volume, are shown with the seven digits of the true point's
// (ShowsItsSevenDigits: every value within the error shows the same digits,
// so the true one does). T follows V along the spinodal and carries
// the spinodal's own uncertainty dT besides; P follows both, by the van der
// Waals pressure P = RT/(V - b) - a/V^2 of the mixture (a, b), and carries
// the rounding of its own evaluation (`P` is its value, `Prounding` that
// rounding).
struct DigitsShown {
  bool volumeAndTemperature = false;
  bool pressure = false;
};
DigitsShown ShownToItsDigits(const CriticalRow& at, const ZeroLevel& level, double dV, double a, double b, double P,
                             double Prounding) {
  const double dPdT = vdw::PressureSlopeT(b, at.V);
  const double dPdV = vdw::PressureSlopeV(a, b, at.T, at.V) + dPdT * level.dTdV;
  DigitsShown shown;
  shown.volumeAndTemperature =
      ShowsItsSevenDigits(at.V, dV) && ShowsItsSevenDigits(at.T, std::fabs(level.dTdV) * dV + level.dT);
  shown.pressure = shown.volumeAndTemperature &&
                   ShowsItsSevenDigits(P, std::fabs(dPdV) * dV + dPdT * level.dT + Prounding);
  return shown;
}

// A criticality cosine not yet taken.
constexpr double kNotTaken = std::numeric_limits<double>::quiet_NaN();

// ---- the limits of the search --------------------------------------------------

// The passes (0 .. 1000) and the divergence limit are the search's contract
// with the window, which shows the index of the pass that stopped it.
constexpr int kLastPass = 1000;
constexpr double kDivergence = 1e9;  // cm3/mol, on the step
// cm3/mol: a smaller step makes the iterate a candidate, and a candidate is
// a root when the root of its tangent lies this close.
constexpr double kTolerance = 1e-10;
// Relative to V: the width of the probe interval over which a candidate's
// slope (and the criticality cosine's) is measured.
constexpr double kProbe = 1e-6;
// Relative to V: how close to the iterate the cosine's own zero must lie.
constexpr double kCriticalResolution = 1e-8;
// A cosine of at most this is critical on any scale: a zero of det K that
// is no critical point leaves it above 1e-5.
constexpr double kCriticalCosine = 1e-8;

// ---- the zero function in binary128 ---------------------------------------------

// The zero function at V with its temperature on the binary128 spinodal,
// and how well both are known.
struct Binary128Row {
  bool solved = false;
  double V = 0;
  Quad T = 0;
  // How far T may lie from the true spinodal temperature of V, in K.
  double dT = std::numeric_limits<double>::infinity();
  Quad zero = 0;
  // How far `zero` may lie from the zero function's true value at V: its
  // own rounding and what dT makes of it.
  Quad level = 0;
  // The zero function's change with T at fixed V, per K.
  Quad turn = 0;
};

// The critical matrices evaluated in binary128 (113 bits), for a stop whose
// pressure's digits the long double replay cannot prove: there the
// temperature's uncertainty, even at the replay's own rounding, moves the
// zero function (whose change with T at fixed V may stand 10^5 times above
// its change along the spinodal) by more than the pressure's last digit
// allows. The errors of the binary128 values are measured as the double
// ones are: by the difference from the long double replay of the same
// computation (at T rounded to long double), over kReplayGain, since
// binary128 carries far more than 10 more bits.
class ZeroFunctionInBinary128 {
 public:
  ZeroFunctionInBinary128(int n, const std::vector<double>& x, CriticalMatrices<LongDouble>& replay)
      : quad_(n, x), replay_(replay) {}

  // The spinodal root T of det S at V by the secant from Tstart, its
  // uncertainty from det S's value and error there over its rise, and det K
  // there with its level. Not solved where any of it is not finite or det S
  // does not rise through T. A row `near` within the probe interval lends
  // its turn with T: the same spinodal, the same slope (as ZeroLevel's
  // fromT), and the second critical matrix in binary128 is spared.
  Binary128Row operator()(double V, double Tstart, const Binary128Row* near) {
    Binary128Row row;
    row.V = V;
    const Quad T = SpinodalRoot(V, Tstart);
    if (!arith::IsFinite(T) || !(T > 0)) return row;
    const Quad Tp = T + kRelativeProbe * T;
    const Quad here = DetS(T, V), probe = DetS(Tp, V);
    const Quad hereError = DetSError(T, V, here), probeError = DetSError(Tp, V, probe);
    const Quad rise = probe - here - hereError - probeError;
    if (!(rise > 0)) return row;
    row.T = T;
    row.dT = static_cast<double>((arith::Abs(here) + hereError) * (Tp - T) / rise);
    quad_.CriticalAt(T, static_cast<Quad>(V));
    row.zero = quad_.DetK();
    replay_.CriticalAt(static_cast<LongDouble>(T), static_cast<LongDouble>(V));
    const Quad own = arith::Abs(static_cast<Quad>(replay_.DetK()) - row.zero) / kReplayGain;
    if (near != nullptr && near->solved) {
      row.turn = near->turn;
    } else {
      quad_.CriticalAt(Tp, static_cast<Quad>(V));
      row.turn = arith::Abs(quad_.DetK() - row.zero) / (Tp - T);
    }
    row.level = own + row.turn * static_cast<Quad>(row.dT);
    row.solved = arith::IsFinite(row.zero) && arith::IsFinite(row.level) && std::isfinite(row.dT);
    return row;
  }

 private:
  // Relative to T: the probe over which det S's rise and the zero
  // function's turn with T are measured, far above binary128's rounding and
  // narrow enough for both to be straight lines (as kTemperatureWidth).
  static constexpr double kRelativeProbe = 1e-6;

  Quad DetS(Quad T, double V) {
    quad_.SpinodalAt(T, static_cast<Quad>(V));
    return quad_.DetS();
  }
  Quad DetSError(Quad T, double V, Quad value) {
    replay_.SpinodalAt(static_cast<LongDouble>(T), static_cast<LongDouble>(V));
    return arith::Abs(static_cast<Quad>(replay_.DetS()) - value) / kReplayGain;
  }
  // The secant on det S from Tstart and Tstart + 1e-6 Tstart: det S =
  // T^n (alpha T - beta) is nearly a straight line there, so that each step
  // gains some six digits; it ends when a step is below 1e-30 of T (the
  // rounding of binary128) or det S is 0.
  Quad SpinodalRoot(double V, double Tstart) {
    Quad T0 = Tstart, T1 = T0 + kRelativeProbe * T0;
    Quad f0 = DetS(T0, V), f1 = DetS(T1, V);
    for (int k = 0; k < 8 && f1 != 0 && f1 != f0; ++k) {
      const Quad T2 = T1 - f1 * (T1 - T0) / (f1 - f0);
      T0 = T1;
      f0 = f1;
      T1 = T2;
      f1 = DetS(T1, V);
      if (arith::Abs(T1 - T0) <= static_cast<Quad>(1e-30) * arith::Abs(T1)) break;
    }
    return T1;
  }

  CriticalMatrices<Quad> quad_;
  CriticalMatrices<LongDouble>& replay_;
};

// ---- the residual row ----------------------------------------------------------

// A zero function that overflowed (cofactors of huge minors) has no sign
// and no size to step by.
bool Overflowed(const CriticalRow& row) { return !std::isfinite(row.zero); }

// The critical-point zero function of one fluid, as the search sees it, and
// the measures of how well it is known. It keeps the mixture's a and b (in
// double, and in long double for the pressure), the spinodal search's
// workspace, the critical matrices of the zero function and of its replay,
// and the working storage of the rounding measurement, so that none is allocated anew at every evaluation
// and every level measured in a solve.
class CriticalResidual {
 public:
  CriticalResidual(Integer n, const std::vector<double>& x, double Tmax)
      : n_(n),
        x_(x),
        Tmax_(Tmax),
        b_(bMixture(n, x)),
        a_(aMixture(n, x)),
        far_(100.0 * 3.0 * b_),
        spinodals_(n, x),
        matrices_(static_cast<int>(n), x),
        replay_(static_cast<int>(n), x),
        longDoubleA_(vdw::MixtureA<LongDouble>(n, x)),
        longDoubleB_(vdw::MixtureB<LongDouble>(n, x)) {}

  // The zero function at V, on the analysis table's spinodal (or a rough
  // one where the seventh digit cannot be had). A row is a function of V
  // alone: the last few are kept, and a volume met again (a search that
  // steps back to an iterate, or its probe) is not solved again.
  CriticalRow operator()(double V) {
    for (const CriticalRow& kept : recent_)
      if (kept.V == V && V != 0.0) return kept;
    const CriticalRow row = ZeroFunction(spinodals_, matrices_, a_, b_, Tmax_, V, true);
    recent_[nextRecent_] = row;
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    return row;
  }

  // A critical volume lies above b; far beyond the pseudo-critical 3b the
  // zero function is merely small, and a search that wanders there has
  // lost the critical point.
  bool Outside(double V) const { return !(V > b_ && V <= far_); }

  // The rounding level of the zero function at a solved row
  // (ZeroFunctionLevel), its T the spinodal solve's or, with
  // `onLongDoubleSpinodal`, OnLongDoubleSpinodal's.
  ZeroLevel Level(const CriticalRow& row, bool onLongDoubleSpinodal = false) {
    return ZeroFunctionLevel(static_cast<int>(n_), x_, matrices_, replay_, work_, row, onLongDoubleSpinodal);
  }

  // The actual rounding of one evaluation, with the cosine there (OwnRounding).
  OwnLevel Own(const CriticalRow& row) { return OwnRounding(replay_, row); }

  // Which of T, V and P at `at`, located within dV of the root, are shown
  // to their digits (ShownToItsDigits), P as PressureAt gives it.
  DigitsShown ShownToItsDigits(const CriticalRow& at, const ZeroLevel& level, double dV) {
    const Rounded P = PressureAt(at.T, at.V);
    return Globals::ShownToItsDigits(at, level, dV, a_, b_, P.value, P.rounding);
  }

  // The pressure RT/(V - b) - a/V^2 in long double, from the mixture's a
  // and b summed in long double, rounded to double, and a bound on its
  // rounding (vdw::PressureInDouble). The double a and b would add their own
  // sums' rounding, which next to b the quotient RT/(V - b) magnifies.
  Rounded PressureAt(double T, double V) {
    return vdw::PressureInDouble<LongDouble>(longDoubleA_, longDoubleB_, T, V, n_ + 1);
  }

  // The criticality cosine at (T, V), in double.
  double Cosine(double T, double V) {
    matrices_.CriticalAt(T, V);
    return matrices_.Cosine();
  }

  // The criticality cosine at (T, V) computed in Real, with its rounding
  // level: its difference from the same computation in the replay type,
  // and the roundings of the quotient each takes in double.
  template <class Real>
  Rounded CosineIn(double T, double V) {
    CriticalMatrices<Real>& here = MatricesIn<Real>();
    CriticalMatrices<ReplayOf<Real>>& replay = MatricesIn<ReplayOf<Real>>();
    here.CriticalAt(static_cast<Real>(T), static_cast<Real>(V));
    replay.CriticalAt(static_cast<ReplayOf<Real>>(T), static_cast<ReplayOf<Real>>(V));
    const double c = here.Cosine(), exact = replay.Cosine();
    constexpr double u = std::numeric_limits<double>::epsilon() / 2.0;
    return {c, std::fabs(c - exact) + 8.0 * u * std::fabs(c)};
  }

  // The spinodal workspace of the fluid (for the spinodal placed in any
  // precision).
  SpinodalWorkspace& Spinodals() { return spinodals_; }

  // The zero function at V in binary128 (ZeroFunctionInBinary128), from the
  // temperature Tstart; made at its first use, which few searches reach.
  Binary128Row InBinary128(double V, double Tstart, const Binary128Row* near = nullptr) {
    if (!quad_) quad_.emplace(static_cast<int>(n_), x_, replay_);
    return (*quad_)(V, Tstart, near);
  }

  double a() const { return a_; }
  double b() const { return b_; }

  // The row at its V with its temperature moved to the root of the
  // replay's det S: two secant steps, from T and T + 1e-4 T, then from the
  // first root and T. The spinodal solve places T only to half a unit of
  // its seventh digit, and what that leaves of T reaches V and P at a
  // critical point; on the replay the root is placed to its rounding (det S
  // = T^n (alpha T - beta): from within 1e-6 of T the first step is off by
  // some n 1e-4 of that distance, the second by its square). The row as it
  // was where the replay gives no root within 1e-4 of T.
  CriticalRow OnLongDoubleSpinodal(const CriticalRow& row) {
    constexpr double kStep = 1e-4;
    const double T1 = row.T, T2 = T1 + kStep * T1;
    const LongDouble f1 = LongDoubleDetS(T1, row.V), f2 = LongDoubleDetS(T2, row.V);
    if (!(std::isfinite(static_cast<double>(f1)) && std::isfinite(static_cast<double>(f2)) && f1 != f2)) return row;
    const double Ta = static_cast<double>(T1 - f1 * static_cast<LongDouble>(T2 - T1) / (f2 - f1));
    const LongDouble fa = LongDoubleDetS(Ta, row.V);
    if (!(std::isfinite(static_cast<double>(fa)) && fa != f1)) return row;
    const double Tb = static_cast<double>(static_cast<LongDouble>(Ta) - fa * static_cast<LongDouble>(Ta - T1) / (fa - f1));
    if (!(std::fabs(Tb - T1) <= kStep * T1)) return row;
    return RowOnTemperature(matrices_, a_, b_, Tb, row.V);
  }

  // The spinodal temperature of V as the zero function takes it, 0 when the
  // spinodal solve fails.
  double SpinodalAt(double V) {
    const SpinodalSearchResult s = SpinodalSearch(spinodals_, 0.9 * Tmax_, Tmax_, V);
    return s.outcome == SecantOutcome::Converged ? s.onSpinodal : 0.0;
  }

 private:
  LongDouble LongDoubleDetS(double T, double V) { return ZeroFunctionInLongDouble(replay_, T, V, kDetSOnly).detS; }

  // The rows evaluated last (V 0: none yet), the oldest overwritten next:
  // an iterate, the two before it and a probe.
  std::array<CriticalRow, 4> recent_{};
  std::size_t nextRecent_ = 0;

  Integer n_;
  const std::vector<double>& x_;
  double Tmax_;
  double b_, a_;
  double far_;
  SpinodalWorkspace spinodals_;
  CriticalMatrices<double> matrices_;
  CriticalMatrices<LongDouble> replay_;
  std::optional<ZeroFunctionInBinary128> quad_;
  std::optional<CriticalMatrices<Quad>> quadMatrices_;
  std::optional<CriticalMatrices<QuadPair>> pairMatrices_;
  LongDouble longDoubleA_, longDoubleB_;
  RoundingWorkspace work_;

  // The critical matrices of the fluid in Real (those in binary128 and its
  // replay made at their first use, which few searches reach).
  template <class Real>
  CriticalMatrices<Real>& MatricesIn() {
    if constexpr (std::is_same_v<Real, double>) {
      return matrices_;
    } else if constexpr (std::is_same_v<Real, LongDouble>) {
      return replay_;
    } else if constexpr (std::is_same_v<Real, Quad>) {
      if (!quadMatrices_) quadMatrices_.emplace(static_cast<int>(n_), x_);
      return *quadMatrices_;
    } else {
      if (!pairMatrices_) pairMatrices_.emplace(static_cast<int>(n_), x_);
      return *pairMatrices_;
    }
  }
};

// ---- the enclosure of a root -----------------------------------------------------

// The two molar volumes closest around a sign change of the zero function
// seen so far. The zero function is continuous in V (det K of the spinodal
// temperature, which is continuous), so between values of opposite signs
// it vanishes; a secant step from far outside may run away from that zero
// (H2O 0.59 / N2 0.41 between 40 and 35 cm3/mol: the steepness below 36
// turns the second step outwards, and the search runs off to 300 b). Until
// both signs are seen the latest row of each sign is kept; afterwards only
// a row inside the interval narrows it, so that no later row can turn it
// round.
struct SignEnclosure {
  double neg = 0.0, pos = 0.0;
  bool haveNeg = false, havePos = false;

  bool Closed() const { return haveNeg && havePos; }
  bool Inside(double V) const { return V > std::min(neg, pos) && V < std::max(neg, pos); }
  // The value of a row at V; 0 (or not finite, or a row not solved) tells
  // no sign.
  void See(double V, bool solved, double value) {
    if (!solved || !std::isfinite(value) || value == 0.0) return;
    if (Closed() && !Inside(V)) return;
    if (value < 0.0) {
      neg = V;
      haveNeg = true;
    } else {
      pos = V;
      havePos = true;
    }
  }
  // Where to go instead of a step out of the interval: its middle.
  double Middle() const { return neg + (pos - neg) / 2.0; }
  bool Same(const SignEnclosure& o) const {
    return neg == o.neg && pos == o.pos && haveNeg == o.haveNeg && havePos == o.havePos;
  }
};

// What the steps of a search's passes keep to: nothing (the plain secant),
// the closest sign change of the zero function seen, or that of the
// criticality condition (CriticalRow::criticality). The zero function
// det K also vanishes where the null vector of S has no component along the
// last amount, so a sign change of det K may hold no critical point, and
// brackets with det K of one sign may hold one beside such a zero (CO2 0.92
// / N2 0.02 / H2S 0.015 / CH4 0.04 / C2H6 0.005 between 128.6757 and
// 85.78383 cm3/mol: det K vanishes at 93.44, where the criticality keeps
// its sign, and at the critical point 126.80); the criticality changes sign
// at critical points alone.
enum class Keep { Nothing, ZeroFunctionSign, CriticalitySign };

// The enclosures a search sees: the zero function's (whether a sign change
// was seen at all) and the criticality's. A criticality within
// kCriticalCosine of 0 (critical on any scale, its sign rounding) tells no
// sign.
struct Enclosures {
  Keep keep = Keep::Nothing;
  SignEnclosure zero, criticality;
  void See(const CriticalRow& row) {
    zero.See(row.V, row.solved, row.zero);
    criticality.See(row.V, row.solved, std::fabs(row.criticality) > kCriticalCosine ? row.criticality : 0.0);
  }
  // The enclosure the steps keep to, once it encloses a sign change.
  const SignEnclosure* Kept() const {
    const SignEnclosure* kept = keep == Keep::ZeroFunctionSign  ? &zero
                                : keep == Keep::CriticalitySign ? &criticality
                                                                : nullptr;
    return kept != nullptr && kept->Closed() ? kept : nullptr;
  }
  bool Same(const Enclosures& o) const { return zero.Same(o.zero) && criticality.Same(o.criticality); }
};

// ---- the placement of a root ---------------------------------------------------

// Where the root lies, from a partner: how far from the candidate (not
// finite where the slope is not real), and the criticality cosine at the
// partner.
struct Placement {
  double dV = std::numeric_limits<double>::infinity();
  double cosine = kNotTaken;
};

// The zero function at a stop and at its partner, each with its level.
struct Ends {
  double at, atLevel, partner, partnerLevel;
};

// The slope rule shared by both placements: the partner must be solved and
// finite; its own rounding and the cosine there come from the replay
// (Own); `ends` turns them into the values and levels of both ends; the
// slope must be real (a change of more than both levels over the width),
// and the root lies within (|value| + level) of the stop over the slope
// lessened by both levels. Not placed (dV not finite) otherwise.
template <class EndsOf>
Placement PlaceByPartner(CriticalResidual& f, const CriticalRow& at, const CriticalRow& partner, EndsOf ends) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  Placement placement;
  if (!partner.solved || Overflowed(partner)) return placement;
  const OwnLevel own = f.Own(partner);
  placement.cosine = own.cosine;
  const Ends e = ends(own);
  const double width = std::fabs(partner.V - at.V);
  if (ConfirmByProbe(e.at, e.atLevel, e.partner, e.partnerLevel, width, kTolerance, kNone) ==
      Confirmation::Unresolved)
    return placement;
  const double slope = (std::fabs(e.partner - e.at) - e.atLevel - e.partnerLevel) / width;
  placement.dV = (std::fabs(e.at) + e.atLevel) / slope;
  return placement;
}

// The root placed by the slope towards a partner no farther than the probe
// interval: the slope must be real (a change of more than twice the levels
// of both ends), and the root lies within (|zero| + level) of the candidate
// over the slope lessened by both levels. The partner's level is its own
// measured rounding and the part that T adds at the candidate (the same
// spinodal within the probe interval); its own rounding must be measured,
// because the candidate's, the actual error of one evaluation, may be small
// by chance where the partner's is not.
Placement PlaceBySlope(CriticalResidual& f, const CriticalRow& at, const ZeroLevel& level,
                       const CriticalRow& partner) {
  return PlaceByPartner(f, at, partner, [&](const OwnLevel& own) {
    return Ends{at.zero, level.rounding, partner.zero, own.rounding + level.fromT};
  });
}

// Where the double zero function is rounding noise at a stop, the replay's
// values place the root by the same slope rule, with the replay's levels:
// the uncertainty T brings (the same in both, as it is no rounding) and the
// replay's own error. A search whose last iterate lies within 1e-8 of V of
// the root is then shown rather than refused for the noise of the double
// evaluation alone.
Placement PlaceByLongDoubleSlope(CriticalResidual& f, const CriticalRow& at, const ZeroLevel& level,
                           const CriticalRow& partner) {
  return PlaceByPartner(f, at, partner, [&](const OwnLevel& own) {
    const double ends = std::max(level.own, own.rounding) / kReplayGain + level.fromT;
    return Ends{level.longDoubleZero, ends, own.longDoubleZero, ends};
  });
}

// ---- the judgement of a candidate -----------------------------------------------

// A candidate iterate: the step that reached it, and the rows before it.
struct Candidate {
  CriticalRow older, prev, cur;  // the iterate cur, and the two before it
  double step = 0;               // cm3/mol, from prev to cur
  bool smallStep = false;        // the step lies within the tolerance
};

// Where the search stops: the row, its level, how far from the root it may
// lie, and the row 1e-6 V beside it with the cosine there, where already
// evaluated.
struct Stop {
  CriticalRow at;
  ZeroLevel level;
  double dV = std::numeric_limits<double>::infinity();
  std::optional<CriticalRow> beside;
  double cosineBeside = kNotTaken;
};

// What the judgement of a candidate found: the search stops (Converged, to
// be confirmed, at `stop`; or Unresolved), or it goes on, with the probe as
// the local secant's partner where there is one.
struct Judgement {
  std::optional<CriticalOutcome> end;
  Stop stop;
  std::optional<CriticalRow> partner;
};

Judgement StopAt(const CriticalRow& at, const ZeroLevel& level, double dV) {
  return {CriticalOutcome::Converged, Stop{at, level, dV, std::nullopt, kNotTaken}, std::nullopt};
}

// A stop placed by the probe's slope (not placed, dV not finite, where the
// double values cannot place it: the finish tries the replay's).
Judgement StopByProbe(const CriticalRow& at, const ZeroLevel& level, const Placement& p, const CriticalRow& probe) {
  return {CriticalOutcome::Converged, Stop{at, level, p.dV, probe, p.cosine}, std::nullopt};
}

// A sign change across a small step encloses the zero within it where both
// values stand above the level (the candidate's, and the iterate before's
// own rounding with the part T adds); a sign change within the noise still
// places the root by the slope, from the iterate before that when it lies
// within the probe interval, else from the probe.
Judgement JudgeSignChange(CriticalResidual& f, const Candidate& c) {
  const CriticalRow& cur = c.cur;
  const ZeroLevel level = f.Level(cur);
  if (SignChangeBeyond(c.prev.zero, cur.zero, level.rounding) &&
      SignChangeBeyond(c.prev.zero, cur.zero, f.Own(c.prev).rounding + level.fromT))
    return StopAt(cur, level, std::fabs(c.step));
  if (std::fabs(c.older.V - cur.V) <= kProbe * cur.V) {
    const Placement p = PlaceBySlope(f, cur, level, c.older);
    if (std::isfinite(p.dV)) return StopAt(cur, level, p.dV);
  }
  const CriticalRow probe = f(cur.V + kProbe * cur.V);
  return StopByProbe(cur, level, PlaceBySlope(f, cur, level, probe), probe);
}

// A small step, or a value that the determinant routine would report as 0,
// only makes the iterate a candidate. Without a sign change across a small
// step, the root of the tangent, over a probe interval far above the
// rounding of the zero function, must lie within the tolerance: after a
// far previous iterate with a huge value the secant step is tiny wherever
// it stands.
//
// Not a zero: a small step goes on with the local secant through the probe.
// A probe that is not finite has no value to draw a secant through (through
// an infinite one the step would be exactly 0, and the search would repeat
// the candidate to the end of its passes). No fluid reaches this: the probe
// lies 1e-6 V above a finite candidate, so it overflows only where |zero| is
// within some orders of magnitude of the double range and rises that much
// over 1e-6 V; a small step there needs a secant partner with a larger value
// still (|t| = |dV| |zero| / |zero - previous|), so within 2e-10 cm3/mol of
// the candidate, where the secant is the tangent and its step |zero| /
// |d zero/dV| = V / (d ln|zero| / d ln V) is far above 1e-10 wherever the
// spinodal under it is resolved (V/b - 1 above 1e-6).
Judgement JudgeCandidate(CriticalResidual& f, const Candidate& c) {
  const CriticalRow& cur = c.cur;
  if (c.smallStep && SignChangeBeyond(c.prev.zero, cur.zero, 0.0)) return JudgeSignChange(f, c);
  const CriticalRow probe = f(cur.V + kProbe * cur.V);
  const bool usable = probe.solved && !Overflowed(probe);
  if (usable && ConfirmByProbe(cur.zero, 0.0, probe.zero, 0.0, probe.V - cur.V, kTolerance, kTolerance) ==
                    Confirmation::Root) {
    const ZeroLevel level = f.Level(cur);
    return StopByProbe(cur, level, PlaceBySlope(f, cur, level, probe), probe);
  }
  Judgement goOn;
  if (c.smallStep && usable) goOn.partner = probe;
  return goOn;
}

// ---- the finish -----------------------------------------------------------------

// ---- the acceptance ------------------------------------------------------------

// The sign of the criticality cosine on the spinodal at V, told in one
// precision: the spinodal temperature of V placed from T0 (PlaceSpinodalIn)
// within d, and the cosine's sign at both ends of [T - d, T + d]
// (SignBeyondLevels), which it has at the true spinodal temperature in
// between, the cosine being smooth over that width. 0 where that precision
// cannot tell.
template <class Real>
int CosineSignOnSpinodal(CriticalResidual& f, Precision p, double T0, double V) {
  const std::optional<PlacedSpinodal> placed = PlaceSpinodalIn(p, f.Spinodals(), T0, V);
  if (!placed) return 0;
  const double T = static_cast<double>(placed->T);
  const double d = placed->distance + std::fabs(static_cast<double>(placed->T - static_cast<Quad>(T)));
  return SignBeyondLevels(f.CosineIn<Real>(T - d, V), f.CosineIn<Real>(T + d, V));
}

// The acceptance of a critical point to show at (T, V), on its own terms:
// the criticality cosine (the gradient of det S against the null vector of
// S, 0 at a critical point and nowhere else on the spinodal) has opposite
// signs on the spinodal at the two edges of V's seven digits shown, so
// that it vanishes within them. Told in double, else long double, else
// binary128 (PlaceInWidening); nothing where none can tell (no critical
// point is shown then), false where it is told and does not vanish there.
// A zero of det K where the null vector has no component along the last
// amount (no critical point) and a stop where the zero function is merely
// small (far beyond 3b, or next to b) both fail it: the cosine there is far
// from 0 on both sides.
std::optional<bool> VanishesWithinItsDigits(CriticalResidual& f, double T, double V) {
  const DigitInterval edges = ShownDigitsInterval(V);
  if (!(edges.lo < V && V < edges.hi)) return std::nullopt;
  return PlaceInWidening<std::optional<bool>>(Precision::Double, [&](Precision p) {
    const int lo = InPrecision(p, [&]<class Real>() { return CosineSignOnSpinodal<Real>(f, p, T, edges.lo); });
    const int hi = lo == 0 ? 0 : InPrecision(p, [&]<class Real>() {
      return CosineSignOnSpinodal<Real>(f, p, T, edges.hi);
    });
    Attempt<std::optional<bool>> a;
    if (lo != 0 && hi != 0) {
      a.result = lo != hi;
      a.proven = true;
    }
    return a;
  });
}

// A zero of the critical matrix's determinant is a critical point only where
// the gradient of det S is normal to the null vector of S: where the
// criticality cosine at the stop is at most kCriticalCosine, or its tangent,
// measured over the probe interval, vanishes within 1e-8 of V (50 times
// inside the seventh digit), and otherwise where it changes sign within the
// digits of V shown (VanishesWithinItsDigits: with a trace component the
// cosine turns from -5e-3 to 5e-3 within 1e-10 of V, which no tangent over
// the probe interval follows). At a zero that is no critical point, and at
// a stop where the zero function is merely small, the cosine stays far from
// 0 on both sides.
bool IsCritical(CriticalResidual& f, const Stop& s) {
  const double T = s.at.T, V = s.at.V;
  const double cosine = std::isnan(s.level.cosine) ? f.Cosine(T, V) : s.level.cosine;
  if (std::fabs(cosine) <= kCriticalCosine) return true;
  const double width = kProbe * V;
  const bool besideHere = s.beside && s.beside->solved && s.beside->V == V + width;
  double Tbeside = besideHere ? s.beside->T : 0.0;
  if (Tbeside == 0.0) Tbeside = f.SpinodalAt(V + width);
  if (Tbeside != 0.0) {
    const double cosineBeside =
        besideHere && !std::isnan(s.cosineBeside) ? s.cosineBeside : f.Cosine(Tbeside, V + width);
    if (ConfirmByProbe(cosine, 0.0, cosineBeside, 0.0, width, kCriticalResolution * V, kCriticalResolution * V) ==
        Confirmation::Root)
      return true;
  }
  return VanishesWithinItsDigits(f, T, V).value_or(false);
}

// The search ends without a result.
CriticalSearchResult Ended(CriticalSearchResult& r, CriticalOutcome outcome) {
  r.outcome = outcome;
  return r;
}

// The search ends on a point to show (above 1 K, at a positive volume),
// its pressure with it where that is known to its digits.
CriticalSearchResult Shown(CriticalSearchResult& r, CriticalResidual& f, CriticalOutcome outcome, double T, double V,
                           int iterations, bool pressureShown) {
  r.outcome = outcome;
  r.found = T > 1.0 && V > 0.0;
  if (r.found) {
    r.T = T;
    r.V = V;
    r.pressureShown = pressureShown;
    r.P = pressureShown ? f.PressureAt(T, V).value : 0.0;
    r.iterations = iterations;
  }
  return r;
}

// Where the iteration stops, the zero function's root must stand above its
// rounding level and be placed so well that T, V and P are shown to their
// digits; otherwise no critical point can be told there. The stopping rule
// itself is untouched, so that every point that passes is the one the
// iteration stopped on. Then the point must be critical.
// The stop moved to the root of the replay's secant through it and its
// partner beside it, both on the replay's spinodal (OnLongDoubleSpinodal), where
// that root lies within the probe interval. The last iterate of a search
// may lie 1e-8 of V from the root, and its spinodal temperature half a unit
// of its seventh digit from the true one, which in T, V and P can be most
// of the half unit of their last digits; on the replay's values both are
// placed far closer.
std::optional<Stop> MovedToLongDoubleRoot(CriticalResidual& f, const Stop& s) {
  const CriticalRow at = f.OnLongDoubleSpinodal(s.at), partner = f.OnLongDoubleSpinodal(*s.beside);
  const double here = f.Own(at).longDoubleZero, there = f.Own(partner).longDoubleZero;
  if (!(std::isfinite(here) && std::isfinite(there) && here != there)) return std::nullopt;
  const double Vroot = at.V - here * (partner.V - at.V) / (there - here);
  if (!(std::fabs(Vroot - at.V) <= kProbe * at.V)) return std::nullopt;
  const CriticalRow root = f(Vroot);
  if (!root.solved || Overflowed(root)) return std::nullopt;
  const CriticalRow row = f.OnLongDoubleSpinodal(root);
  if (Overflowed(row)) return std::nullopt;
  Stop moved{row, f.Level(row, true), std::numeric_limits<double>::infinity(), partner, kNotTaken};
  const Placement placed = PlaceByLongDoubleSlope(f, row, moved.level, partner);
  moved.dV = placed.dV;
  moved.cosineBeside = placed.cosine;
  return moved;
}

// The stop placed once more in binary128, where the long double replay
// leaves P's digits unproven: the zero function on the binary128 spinodal
// at the stop and 1e-8 of V beside it, the root of their secant, and there
// the zero function again, placed by its slope towards the farther of the
// two with the levels of both (as PlaceByPartner). The temperature shown
// is the binary128 root rounded to double, its uncertainty that rounding
// besides. Nothing where any of it is not finite, the root lies beyond
// the probe interval or the slope does not stand above the levels.
struct Refined {
  CriticalRow at;
  ZeroLevel level;
  double dV = std::numeric_limits<double>::infinity();
};
std::optional<Refined> PlacedInBinary128(CriticalResidual& f, const Stop& s) {
  // Relative to V: the secant's width, 100 times the resolution the
  // placement needs and far above the binary128 level.
  constexpr double kWidth = 1e-8;
  const Binary128Row first = f.InBinary128(s.at.V, s.at.T);
  if (!first.solved) return std::nullopt;
  const Binary128Row second = f.InBinary128(s.at.V + kWidth * s.at.V, static_cast<double>(first.T), &first);
  if (!second.solved || second.zero == first.zero) return std::nullopt;
  const double Vroot = static_cast<double>(static_cast<Quad>(first.V) - first.zero *
                                           static_cast<Quad>(second.V - first.V) / (second.zero - first.zero));
  if (!(std::fabs(Vroot - s.at.V) <= kProbe * s.at.V)) return std::nullopt;
  const Binary128Row root = f.InBinary128(Vroot, static_cast<double>(first.T), &first);
  if (!root.solved) return std::nullopt;
  const Binary128Row& partner = std::fabs(first.V - Vroot) >= std::fabs(second.V - Vroot) ? first : second;
  const Quad width = static_cast<Quad>(std::fabs(partner.V - Vroot));
  const Quad change = arith::Abs(partner.zero - root.zero);
  if (!(width > 0 && change > static_cast<Quad>(kSlopeAboveRounding) * (root.level + partner.level)))
    return std::nullopt;
  Refined refined;
  const Quad slope = (change - root.level - partner.level) / width;
  refined.dV = static_cast<double>((arith::Abs(root.zero) + root.level) / slope);
  refined.at.V = Vroot;
  refined.at.T = static_cast<double>(root.T);
  refined.at.solved = true;
  refined.at.P = Pressure(f.a(), f.b(), refined.at.T, Vroot);
  refined.at.zero = static_cast<double>(root.zero);
  refined.level = s.level;
  refined.level.dT = root.dT + static_cast<double>(arith::Abs(static_cast<Quad>(refined.at.T) - root.T));
  if (!std::isfinite(refined.dV) || !std::isfinite(refined.level.dT)) return std::nullopt;
  return refined;
}

// Whether `b` shows more of a point's values to their digits than `a`.
bool ShowsMore(const DigitsShown& b, const DigitsShown& a) {
  return (b.volumeAndTemperature && !a.volumeAndTemperature) || (b.pressure && !a.pressure);
}

// A stop and the values shown from it: the stop the criticality is judged
// at, the row whose T and V are shown (the stop's, or its placement in
// binary128), and which of them are shown to their digits.
struct Placed {
  Stop stop;
  CriticalRow at;
  DigitsShown shown;
};

// The stop placed again in long double, where double leaves the pressure's
// digits unproven: the replay's values by the slope towards the row beside
// the stop (PlaceByLongDoubleSlope), then the replay's own root beside it
// (MovedToLongDoubleRoot); each kept where it shows more.
Placed PlacedInLongDouble(CriticalResidual& f, Placed p) {
  Stop& s = p.stop;
  if (!s.beside) s.beside = f(s.at.V + kProbe * s.at.V);
  const Placement slope = PlaceByLongDoubleSlope(f, s.at, s.level, *s.beside);
  const DigitsShown bySlope = f.ShownToItsDigits(s.at, s.level, slope.dV);
  if (ShowsMore(bySlope, p.shown)) {
    p.shown = bySlope;
    s.dV = slope.dV;
    s.cosineBeside = slope.cosine;
  }
  if (p.shown.pressure) return p;
  if (const std::optional<Stop> moved = MovedToLongDoubleRoot(f, s)) {
    const DigitsShown atRoot = f.ShownToItsDigits(moved->at, moved->level, moved->dV);
    if (ShowsMore(atRoot, p.shown)) {
      p.shown = atRoot;
      s = *moved;
      p.at = moved->at;
    }
  }
  return p;
}

// The stop placed again in binary128 (PlacedInBinary128), where long double
// leaves the pressure's digits unproven: its values shown from there where
// that shows more. Whether the root is a critical point is still judged at
// the stop, as the root is the same.
Placed PlacedAgainInBinary128(CriticalResidual& f, Placed p) {
  if (const std::optional<Refined> refined = PlacedInBinary128(f, p.stop)) {
    const DigitsShown byBinary128 = f.ShownToItsDigits(refined->at, refined->level, refined->dV);
    if (ShowsMore(byBinary128, p.shown)) {
      p.shown = byBinary128;
      p.at = refined->at;
    }
  }
  return p;
}

// Where the iteration stops, the zero function's root must stand above its
// rounding level and be placed so well that T and V (and P, to be shown)
// are shown to their digits: in double, else in long double, else in
// binary128 (PlaceInWidening, each precision keeping what the one before
// placed where it shows more); otherwise no critical point can be told
// there. The stopping rule itself is untouched. Then the point must be
// critical (IsCritical).
CriticalSearchResult Finish(CriticalSearchResult& r, CriticalResidual& f, const Stop& s, int pass) {
  Placed best{s, s.at, f.ShownToItsDigits(s.at, s.level, s.dV)};
  best = PlaceInWidening<Placed>(Precision::Double, [&](Precision p) {
    if (p == Precision::LongDouble) best = PlacedInLongDouble(f, best);
    if (p == Precision::Binary128) best = PlacedAgainInBinary128(f, best);
    return Attempt<Placed>{best, best.shown.pressure, true};
  });
  if (!best.shown.volumeAndTemperature) return Ended(r, CriticalOutcome::Unresolved);
  if (!IsCritical(f, best.stop)) return Ended(r, CriticalOutcome::NotCritical);
  return Shown(r, f, CriticalOutcome::Converged, best.at.T, best.at.V, pass, best.shown.pressure);
}

}  // namespace

double SpinodalBracketTop(Integer n) {
  double top = 0.0;
  for (Integer i = 0; i <= n; ++i) {
    const double Tc = Tcrit[static_cast<std::size_t>(i)];
    if (Tc >= top) top = Tc;
    Yield();
  }
  return top;
}

bool HasComposition(Integer n, const std::vector<double>& x) {
  for (Integer i = 0; i <= n; ++i)
    if (x.at(static_cast<std::size_t>(i)) > 0.0) return true;
  return false;
}

std::optional<PseudoCriticalPoint> PseudoCritical(Integer n, const std::vector<double>& x) {
  if (!HasComposition(n, x)) return std::nullopt;
  const double b = bMixture(n, x);
  const double a = aMixture(n, x);
  PseudoCriticalPoint p;
  p.V = 3.0 * b;
  p.D = Density(n, x, p.V);
  p.T = (8.0 * a) / ((27.0 * b) * GasConstant);
  p.P = Pressure(a, b, p.T, p.V);
  p.V_lower = p.V;
  p.V_upper = b + (p.V - b) / 2.0;
  p.D_upper = p.D;
  p.D_lower = Density(n, x, p.V_upper);
  return p;
}

CriticalRow CriticalZeroFunction(Integer n, const std::vector<double>& x, double Tmax, double V) {
  SpinodalWorkspace spinodals(n, x);
  CriticalMatrices<double> matrices(static_cast<int>(n), x);
  return ZeroFunction(spinodals, matrices, aMixture(n, x), bMixture(n, x), Tmax, V);
}

std::vector<CriticalRow> CriticalAnalysisTable(Integer n, const std::vector<double>& x, double Tmax) {
  const double b = bMixture(n, x);
  const double a = aMixture(n, x);
  std::vector<CriticalRow> rows;
  rows.reserve(300);
  SpinodalWorkspace spinodals(n, x);
  CriticalMatrices<double> matrices(static_cast<int>(n), x);
  double v = std::trunc(b);
  for (int i = 0; i < 300; ++i) {
    v += 2.0;
    rows.push_back(ZeroFunction(spinodals, matrices, a, b, Tmax, v));
    Yield();
  }
  return rows;
}


namespace {

// What a secant pass starts from: the molar volumes of its three rows (each
// row a function of its volume alone) and the enclosure of a sign change.
struct PassState {
  double older = 0, prev = 0, cur = 0;
  Enclosures enclosures;
  bool Repeats(const PassState& o) const {
    return older == o.older && prev == o.prev && cur == o.cur && enclosures.Same(o.enclosures);
  }
};

// The secant passes from the brackets already evaluated in r: a step,
// capped at a tenth of V; a candidate where the step is within the
// tolerance or the zero function below the cut; the candidate judged
// (JudgeCandidate) and a stop finished (Finish). No step leaves the
// enclosure `keep` names once it encloses a sign change (the middle of it
// instead): a safeguarded secant. `signChange` tells whether the zero
// function was seen to change sign.
CriticalSearchResult SecantPasses(CriticalResidual& f, CriticalSearchResult r, Keep keep, bool& signChange) {
  // The bracket with the larger |zero| is the current iterate; `older`, the
  // iterate before prev, gives the slope at a candidate within the probe
  // interval.
  const bool upFirst = std::fabs(r.up.zero) >= std::fabs(r.low.zero);
  CriticalRow cur = upFirst ? r.up : r.low;
  CriticalRow prev = upFirst ? r.low : r.up;
  CriticalRow older = prev;
  // Every pass is kept: room for the most there can be, taken once.
  r.passes.reserve(static_cast<std::size_t>(kLastPass) + 1);
  Enclosures enclosures;
  enclosures.keep = keep;
  enclosures.See(prev);
  enclosures.See(cur);
  PassState last;
  for (int k = 0; k <= kLastPass; ++k) {
    signChange = signChange || enclosures.zero.Closed();
    // A pass that starts where the one before started makes the same step
    // to the same rows: so does every pass after it, and none stops.
    const PassState state{older.V, prev.V, cur.V, enclosures};
    if (k > 0 && state.Repeats(last)) return Ended(r, CriticalOutcome::Exhausted);
    last = state;
    // Equal values (equal brackets, for one) give no secant: a step of 0
    // would stop the search where it started.
    if (cur.zero - prev.zero == 0.0) return Ended(r, CriticalOutcome::NoSecant);
    double t = CapStep(SecantStep({prev.V, prev.zero}, {cur.V, cur.zero}), cur.V / 10.0);
    // A step out of the enclosure moves away from the zero inside it; steps
    // within the tolerance are left alone, as the candidate judges them.
    const SignEnclosure* kept = enclosures.Kept();
    if (kept != nullptr && std::isfinite(t) && !(std::fabs(t) < kTolerance) && !kept->Inside(cur.V + t))
      t = kept->Middle() - cur.V;
    const double Vnext = cur.V + t;
    CriticalPass pass;
    pass.pass = k;
    pass.step = t;
    pass.row.V = Vnext;
    const bool diverged = Diverges(t, kDivergence) || std::fabs(t) == kDivergence || Vnext == 0.0;
    if (diverged || f.Outside(Vnext)) {
      r.passes.push_back(pass);
      return Ended(r, diverged ? CriticalOutcome::Diverged : CriticalOutcome::RanOff);
    }
    pass.row = f(Vnext);
    r.passes.push_back(pass);
    older = prev;
    prev = cur;
    cur = pass.row;
    if (!cur.solved) return Ended(r, CriticalOutcome::SpinodalFailed);
    if (Overflowed(cur)) return Ended(r, CriticalOutcome::NotFinite);
    enclosures.See(cur);
    const Candidate candidate{older, prev, cur, t, std::fabs(t) < kTolerance};
    if (candidate.smallStep || std::fabs(cur.zero) <= kDeterminantCut) {
      const Judgement judged = JudgeCandidate(f, candidate);
      if (judged.end == CriticalOutcome::Converged) return Finish(r, f, judged.stop, k);
      if (judged.end) return Ended(r, *judged.end);
      if (judged.partner) prev = *judged.partner;
    }
    Yield();
  }
  return Ended(r, CriticalOutcome::Exhausted);
}

}  // namespace

// Whether the criticality condition has opposite signs at the two
// brackets, each beyond kCriticalCosine: a critical point lies between them.
bool CriticalityChangesSign(const CriticalRow& up, const CriticalRow& low) {
  const auto sign = [](const CriticalRow& row) {
    return std::fabs(row.criticality) > kCriticalCosine ? (row.criticality > 0 ? 1 : -1) : 0;
  };
  return sign(up) * sign(low) < 0;
}

// The brackets evaluated, then the secant passes; where they end without a
// point after a sign change was seen, the passes again from the brackets,
// this time kept within the sign change; where these end without a point
// too and the criticality changes sign between the brackets, the passes
// once more, kept within the sign change of the criticality. The plain
// secant first: every point it shows stays the one it showed, and the
// enclosures only rescue a search that the secant lost (stepping out of a
// sign change it had seen and running off, into noise, or onto a zero of
// det K that is no critical point). The passes of the run that shows a
// point are reported, else those of the plain search, with its outcome.
CriticalSearchResult CriticalPointSearch(Integer n, const std::vector<double>& x, double Tmax, double Vup,
                                         double Vlow) {
  CriticalSearchResult r;
  if (!HasComposition(n, x)) return r;  // NoComposition
  CriticalResidual f(n, x, Tmax);
  if (n == 0) {
    // One gas: its critical point is the pseudo-critical point, Vc = 3b and
    // Tc = 8a/(27Rb), whatever the brackets.
    const PseudoCriticalPoint p = *PseudoCritical(n, x);
    return Shown(r, f, CriticalOutcome::OneGas, p.T, p.V, 0, true);
  }
  r.up.V = Vup;
  r.low.V = Vlow;
  if (f.Outside(Vup) || f.Outside(Vlow)) return Ended(r, CriticalOutcome::RanOff);
  r.up = f(Vup);
  r.low = f(Vlow);
  if (!r.up.solved || !r.low.solved) return Ended(r, CriticalOutcome::SpinodalFailed);
  if (Overflowed(r.up) || Overflowed(r.low)) return Ended(r, CriticalOutcome::NotFinite);
  bool signChange = false;
  const CriticalSearchResult plain = SecantPasses(f, r, Keep::Nothing, signChange);
  if (plain.found) return plain;
  if (signChange) {
    const CriticalSearchResult enclosed = SecantPasses(f, r, Keep::ZeroFunctionSign, signChange);
    if (enclosed.found) return enclosed;
  }
  if (!CriticalityChangesSign(r.up, r.low)) return plain;
  const CriticalSearchResult critical = SecantPasses(f, r, Keep::CriticalitySign, signChange);
  return critical.found ? critical : plain;
}

}  // namespace Globals
