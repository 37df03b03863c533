// The spinodal search's decisions on numbers alone (engine/StabilitySpinodal.h),
// driven with residuals of the reduced determinant's closed form
// T^n (alpha T - beta) and with rounding levels chosen for each row. A whole
// solve reaches the borders of these rules only by chance; here each row
// sets up the fault a rule prevents, and the verdict expected is whether the
// closed form puts its root where the verdict would place it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/StabilitySpinodal.h"
#include "tests/support/ShownDigits.h"

namespace {

using shown_digits::SevenDigits;

using Globals::SecantPoint;
namespace spinodal = Globals::spinodal;

// The reduced spinodal determinant T^n (alpha T - beta) with
// alpha = 1 / T*^(n+1) and beta = 1 / T*^n: its root is T*, and at
// T*(1 + d) it is (1 + d)^n d, so a residual known to within r places the
// root to within about r T*.
struct ClosedForm {
  int n = 10;  // eleven gases
  double root = 300.0;
  double operator()(double T) const {
    const long double t = static_cast<long double>(T) / root;
    return static_cast<double>(std::pow(t, n) * (t - 1));
  }
  double At(double d) const { return root * (1 + d); }
  // Whether a result at T, or between a and b, shows the root to within
  // half a unit of its seventh digit (5e-5 K at 300 K).
  bool Within(double T) const { return std::fabs(T - root) <= Globals::HalfUnitOfSeventhDigit(root); }
  bool Between(double a, double b) const {
    const double half = Globals::HalfUnitOfSeventhDigit(root);
    return std::fmin(a, b) - half <= root && root <= std::fmax(a, b) + half;
  }
};

// ---- the chord of the step before --------------------------------------------

// A sign change across a small step whose residuals lie inside the rounding:
// the chord from the iterate before places the root only where it stands for
// the slope at the candidate. Each row: the candidate T*(1 + d) with its
// residual moved by `noise` times the rounding (a wrong sign where the
// candidate lies below the root), the point before it 1e-9 of T lower, and
// the iterate before that at T*(1 + w).
struct ChordRow {
  const char* name;
  int n;
  double w, d, rounding, noise;
};

TEST(SpinodalDecision, TheChordOfTheStepBeforePlacesTheRootOnlyWhereItIsLocal) {
  const ChordRow rows[] = {
      // From above the root the chord's slope is (1 + w)^n times the
      // tangent's: the rounding seems to place the root (1 + w)^n times more
      // sharply than it does, and the candidate, 1.2e-6 to 2e-6 of T off,
      // would be shown as the spinodal.
      {"eleven gases, chord of 0.5 T, candidate 2e-6 off", 10, 0.5, -2e-6, 2.5e-6, 0.99},
      {"eleven gases, chord of 0.1 T, candidate 2e-6 off", 10, 0.1, -2e-6, 2.2e-6, 0.99},
      {"eleven gases, chord of 0.05 T, candidate 1.3e-6 off", 10, 0.05, -1.3e-6, 1.5e-6, 0.99},
      {"two gases, chord of 0.5 T, candidate 1.2e-6 off", 1, 0.5, -1.2e-6, 1.4e-6, 0.99},
      // Within 1e-2 of T the chord stands for the slope, and the root is
      // placed: across the step, or 1.5e-7 off (within half a unit of the
      // seventh digit, 1.67e-7 of T at 300 K) with a sign that is noise.
      {"eleven gases, chord of 5e-3 T, the root within the step", 10, 5e-3, 3e-10, 1e-7, 0.0},
      {"eleven gases, chord of 9e-3 T, candidate 1.5e-7 off", 10, 9e-3, -1.5e-7, 1.6e-7, 0.99},
  };
  for (const ChordRow& r : rows) {
    SCOPED_TRACE(r.name);
    const ClosedForm g{r.n};
    spinodal::Candidate c;
    c.older = {g.At(r.w), g(g.At(r.w))};
    c.cur.x = g.At(r.d);
    c.cur.f = g(c.cur.x) + r.noise * r.rounding;
    c.prev.x = c.cur.x - 1e-9 * g.root;
    c.prev.f = g(c.prev.x);
    c.smallStep = true;
    // The residuals are what a determinant known to within the rounding may
    // show, and their signs change across the step.
    ASSERT_LE(std::fabs(c.cur.f - g(c.cur.x)), r.rounding);
    ASSERT_LT(c.prev.f * c.cur.f, 0.0);
    EXPECT_EQ(spinodal::LocalChordLocates(c, r.rounding), g.Within(c.cur.x))
        << "candidate " << (c.cur.x - g.root) / g.root << " of T off the root";
  }
}

// ---- a sign change judged on the levels of its ends -----------------------------

// A sign change between the residuals at a and b, seen from a candidate.
// Each end: T*(1 + d), its measured rounding level, and its residual moved
// by `noise` times that level. The levels differ by a hundred between points
// 1e-9 of T apart, as where the noise of one elimination happens to cancel.
struct End {
  double d, level, noise;
};
struct SignChangeRow {
  const char* name;
  End a, b;
  double candidate, candidateLevel;  // d and level; the small steps' candidate is b
};

TEST(SpinodalDecision, ASignChangeStandsAboveTheLargerLevelOfItsEnds) {
  const SignChangeRow rows[] = {
      // Both ends 3e-6 of T below the root, the far end's sign noise inside
      // its own level: judged on the candidate's smaller level the step
      // would show a root 3e-6 of T off.
      {"small step, the far end inside its own larger level",
       {-3e-6 - 1e-9, 10e-6, 0.6},
       {-3e-6, 0.1e-6, 0.0},
       -3e-6,
       0.1e-6},
      {"small step, the candidate inside its own larger level",
       {-3e-6 - 1e-9, 0.1e-6, 0.0},
       {-3e-6, 10e-6, 0.6},
       -3e-6,
       10e-6},
      {"small step across the root, clear of both levels", {-6e-10, 1e-11, 0.0}, {4e-10, 1e-12, 0.0}, 4e-10, 1e-12},
      // Bounds within 5e-9 of T around the candidate, both 3e-6 of T off the
      // root, one with a sign that is noise inside its own level.
      {"enclosing bounds, the upper one inside its own larger level",
       {-3e-6 - 5e-9, 0.1e-6, 0.0},
       {-3e-6, 10e-6, 0.6},
       -3e-6 - 2.5e-9,
       0.1e-6},
      {"enclosing bounds, the lower one inside its own larger level",
       {3e-6, 10e-6, -0.6},
       {3e-6 + 5e-9, 0.1e-6, 0.0},
       3e-6 + 2.5e-9,
       0.1e-6},
      {"enclosing bounds across the root, clear of every level",
       {-2e-9, 1e-12, 0.0},
       {3e-9, 1e-12, 0.0},
       0.5e-9,
       1e-12},
  };
  const ClosedForm g;
  for (const SignChangeRow& r : rows) {
    SCOPED_TRACE(r.name);
    auto point = [&](const End& e) {
      const double T = g.At(e.d);
      return SecantPoint{T, g(T) + e.noise * e.level};
    };
    const SecantPoint a = point(r.a), b = point(r.b);
    // Each residual is what a determinant known to within its level may show,
    // and the signs change between the ends.
    ASSERT_LE(std::fabs(a.f - g(a.x)), r.a.level);
    ASSERT_LE(std::fabs(b.f - g(b.x)), r.b.level);
    ASSERT_LT(a.f * b.f, 0.0);
    auto levelAt = [&](double T) {
      if (T == a.x) return r.a.level;
      if (T == b.x) return r.b.level;
      ADD_FAILURE() << "a level asked at " << T << ", which is no end";
      return std::numeric_limits<double>::infinity();
    };
    EXPECT_EQ(spinodal::SignChangeAboveLevels(g.At(r.candidate), r.candidateLevel, a, b, levelAt),
              g.Between(a.x, b.x));
  }
}

TEST(SpinodalDecision, AnEndWhoseLevelIsNoNumberEnclosesNothing) {
  // Across the root and clear of the candidate's level, but one end's level
  // overflowed or is no number: it says nothing of that end's sign.
  const ClosedForm g;
  const SecantPoint a{g.At(-2e-9), g(g.At(-2e-9))}, b{g.At(3e-9), g(g.At(3e-9))};
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(bad);
    auto badAtA = [&](double T) { return T == a.x ? bad : 1e-12; };
    auto badAtB = [&](double T) { return T == b.x ? bad : 1e-12; };
    EXPECT_FALSE(spinodal::SignChangeAboveLevels(g.At(0.5e-9), 1e-12, a, b, badAtA));
    EXPECT_FALSE(spinodal::SignChangeAboveLevels(g.At(0.5e-9), 1e-12, a, b, badAtB));
  }
}


// ---- the one rule for the seventh digit ------------------------------------

// Whether every value within an error of a value shows its seven digits
// ("%.7g"), so that the true value, which lies there, is shown to its
// seventh digit; and the largest error the rule lets pass, which the
// spinodal's reach is. Each verdict that lets a value pass is checked
// against the texts the windows would show at both ends of its error.
TEST(SeventhDigit, EveryValueWithinTheErrorShowsTheDigitsShown) {
  struct Row {
    const char* name;
    double value, error;
    bool within;
  };
  const Row rows[] = {
      {"inside the unit of 123.4567", 123.4567, 4.9e-5, true},
      {"beyond it", 123.4567, 5.1e-5, false},
      {"negative values alike", -123.4567, 4.9e-5, true},
      // Within half a unit of the true value's digit, but 123.456751 shows
      // 123.4568: the error straddles the edge 123.45675.
      {"next to an edge, inside it", 123.45674, 0.9e-5, true},
      {"next to an edge, straddling it", 123.45674, 1.1e-5, false},
      // 1.0000002 shows 1, whose values reach down only to 0.99999995 (the
      // finer unit of the decade under 1): 2.5e-7 below it.
      {"just above a power of ten", 1.0000002, 4e-7, false},
      {"just above it, within the finer unit below", 1.0000002, 2.4e-7, true},
      // 0.99999996 shows 1: down to 0.99999995.
      {"just below a power of ten, inside", 0.99999996, 0.9e-8, true},
      {"just below a power of ten, straddling", 0.99999996, 1.1e-8, false},
      {"no number", std::numeric_limits<double>::quiet_NaN(), 0.0, false},
      {"an error that is no number", 1.0, std::numeric_limits<double>::infinity(), false},
      {"a negative error", 1.0, -1e-9, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Globals::ShowsItsSevenDigits(row.value, row.error), row.within);
    if (!row.within) continue;
    EXPECT_EQ(SevenDigits(row.value - row.error), SevenDigits(row.value));
    EXPECT_EQ(SevenDigits(row.value + row.error), SevenDigits(row.value));
  }
  // The allowance passes, and is the distance to the nearer edge: a little
  // more lets a value past it show other digits.
  for (double x : {123.4567, 123.45674, 9.999999e5, 1.5e-3, 52.32413, 1.0000002, 0.99999996}) {
    SCOPED_TRACE(x);
    const double allowed = Globals::SeventhDigitAllowance(x);
    ASSERT_GT(allowed, 0.0);
    EXPECT_TRUE(Globals::ShowsItsSevenDigits(x, allowed));
    EXPECT_FALSE(Globals::ShowsItsSevenDigits(x, allowed * 1.0001));
    // (Four units of x's last place inside: x -/+ allowed is itself
    // rounded to double.)
    const double inside = allowed - 4 * std::numeric_limits<double>::epsilon() * std::fabs(x);
    EXPECT_EQ(SevenDigits(x - inside), SevenDigits(x));
    EXPECT_EQ(SevenDigits(x + inside), SevenDigits(x));
    const double beyond = allowed * 1.01 + 1e-12 * std::fabs(x);
    EXPECT_TRUE(SevenDigits(x - beyond) != SevenDigits(x) || SevenDigits(x + beyond) != SevenDigits(x));
  }
  // A value on an edge, to the last place of a double, has no more than
  // that distance.
  EXPECT_LT(Globals::SeventhDigitAllowance(123.45675), 1e-14);
}

}  // namespace
