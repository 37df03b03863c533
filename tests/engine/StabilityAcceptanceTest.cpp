// What the stability windows may show: no point as critical where the
// criticality condition does not vanish, and the spinodal next to b where
// binary128 can place it. The truth is the closed forms of the tests
// (StabilityTestSupport.h): the spinodal without the determinant's
// cancellation, and the third derivative of the Helmholtz energy along the
// null vector, whose sign change is the critical point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/SevenDigits.h"
#include "engine/Stability.h"
#include "tests/engine/StabilityTestSupport.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace stability_test;
using shown_digits::SevenDigits;

// A critical-point search between two brackets (cm3/mol, "up" first) that
// once stopped on a point of the spinodal that is no critical point: it
// shows no point, or the true critical point between the brackets.
struct FalseStop {
  const char* name;
  Fluid fluid;
  double up, low;
  double stoppedAt;  // cm3/mol, where the search stopped
};

TEST(CriticalAcceptance, ASpinodalPointIsNoCriticalPoint) {
  const FalseStop rows[] = {
      // Ran off towards large volumes and stopped at 14.07398 K, 6088.858
      // cm3/mol (the criticality cosine -0.9997 there); the only critical
      // point is 276.9167 K, 127.3281 cm3/mol, below both brackets.
      {"H2O/CO2/H2/C2H6 towards large volumes",
       {{H2O, 9.9999999999999995e-07}, {CO2, 0.17730171493099633}, {H2, 0.30399732876451507},
        {C2H6, 0.51869995630448862}},
       162.9017034453918, 127.4488215042058, 6088.8577343591769},
      // Brackets 1.4e-9 of b apart next to b: stopped at 3.703088 K,
      // 42.91099 cm3/mol (cosine +0.998); the critical point is 367.7666 K,
      // 127.1017 cm3/mol.
      {"H2S/O2 next to b", {{H2S, 0.95553356688022595}, {O2, 0.044466433119773947}}, 42.910950105883003,
       42.91095148232904, 42.910994393033896},
  };
  for (const FalseStop& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> x = Publish(row.fluid);
    const auto n = static_cast<Globals::Integer>(x.size()) - 1;
    const ClosedMixture m = Closed(row.fluid);
    // The premise, from the closed forms: the criticality condition keeps
    // its sign around where the search stopped.
    const long double below = ClosedCubicForm(m, row.stoppedAt * (1 - 1e-4L));
    const long double above = ClosedCubicForm(m, row.stoppedAt * (1 + 1e-4L));
    ASSERT_GT(below * above, 0) << "a critical point next to the stop";
    const Globals::CriticalSearchResult r =
        Globals::CriticalPointSearch(n, x, Globals::SpinodalBracketTop(n), row.up, row.low);
    if (!r.found) continue;
    const auto [Tc, Vc] = ClosedCriticalPoint(m, std::fmin(row.up, row.low), std::fmax(row.up, row.low));
    ASSERT_GT(Vc, 0.0) << "shows " << r.T << " K, " << r.V << " cm3/mol where no critical point lies";
    EXPECT_EQ(SevenDigits(r.T), SevenDigits(Tc));
    EXPECT_EQ(SevenDigits(r.V), SevenDigits(Vc));
  }
}

// The acceptance tells the criticality cosine's sign at the edges of the
// digits shown from two values that enclose the spinodal temperature: only
// a sign both share beyond the larger of their two levels counts (a value
// within its level is noise, and a level measured at one point may be small
// by chance).
TEST(CriticalAcceptance, ASignIsToldOnlyBeyondTheLevelsOfBothEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    Globals::Rounded a, b;
    int sign;
  } rows[] = {
      {"both beyond both levels", {0.3, 1e-3}, {0.2, 1e-2}, 1},
      {"both negative", {-5e-3, 1e-4}, {-4e-3, 2e-4}, -1},
      {"one within its own level", {0.3, 1e-3}, {0.005, 1e-2}, 0},
      {"one within the other's level", {0.3, 1e-1}, {0.05, 1e-3}, 0},
      {"signs differ", {0.3, 1e-3}, {-0.2, 1e-3}, 0},
      {"a level not finite", {0.3, inf}, {0.2, 1e-3}, 0},
      {"no number", {std::nan(""), 0}, {0.2, 1e-3}, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(Globals::SignBeyondLevels(row.a, row.b), row.sign) << row.name;
}

// The edges at which the acceptance asks for the cosine's sign: the
// outermost doubles that still show the seven digits of the value, the
// next ones out show others (the finer unit below a power of ten included).
TEST(CriticalAcceptance, TheEdgesOfTheDigitsShownAreTheOutermostValuesWithThem) {
  for (const double x : {121.3132, 121.31324999, 0.01144246, 100.0, 1e5, 6088.8577343591769, -3.4935, 35.248164987682507}) {
    const Globals::DigitInterval edges = Globals::ShownDigitsInterval(x);
    SCOPED_TRACE(SevenDigits(x));
    EXPECT_LT(edges.lo, edges.hi);
    EXPECT_LE(edges.lo, x);
    EXPECT_GE(edges.hi, x);
    EXPECT_EQ(SevenDigits(edges.lo), SevenDigits(x));
    EXPECT_EQ(SevenDigits(edges.hi), SevenDigits(x));
    EXPECT_NE(SevenDigits(std::nextafter(edges.lo, -INFINITY)), SevenDigits(x));
    EXPECT_NE(SevenDigits(std::nextafter(edges.hi, INFINITY)), SevenDigits(x));
  }
}

// ---- the spinodal next to b -------------------------------------------------

// Three gases 1.0e-7 of b above b: refused while binary128's rounding
// level was a bound that counted the one rounding of V - b in every entry;
// binary128 places it, temperature and pressure, to the closed forms'
// digits.
TEST(SpinodalAcceptance, ThreeGasesOneTenMillionthAboveBAreShownToTheirDigits) {
  const Fluid fluid = {{H2O, 0.012347462920251753}, {H2, 0.98599253355977712}, {CO, 0.0016600035199710321}};
  const double V = 26.579858197177739;
  const std::vector<double> x = Publish(fluid);
  const Globals::Integer n = 2;
  const double Tmax = HighestTc(fluid);
  const Globals::SpinodalSearchResult r = Globals::SpinodalSearch(n, x, 0.9 * Tmax, Tmax, V);
  ASSERT_EQ(r.outcome, Globals::SecantOutcome::Converged);
  const ClosedMixture m = Closed(fluid);
  const long double T = ClosedSpinodal(m, V);
  EXPECT_EQ(SevenDigits(r.T), "35.24816");
  EXPECT_EQ(SevenDigits(r.T), SevenDigits(static_cast<double>(T)));
  const Globals::SpinodalPressureResult p = Globals::SpinodalPressure(n, x, r.T, V);
  ASSERT_TRUE(p.told);
  const long double P = static_cast<long double>(kR) * T / (V - m.bmix) - m.A * m.A / (static_cast<long double>(V) * V);
  EXPECT_EQ(SevenDigits(p.P), SevenDigits(static_cast<double>(P)));
}

}  // namespace
