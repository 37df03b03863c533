// The mixing rules and the pressure over some of the components only (the
// equilibrium's Newton sums over the components present, in long double and
// binary128): a (also from the s_i), b and s_i against the one-fluid closed
// forms (a_ij the geometric mean of the pure gases' a) and against the
// double forms over the whole fluid with the other fractions 0, each to its
// rounding; and the pressure's rounding bound against the same pressure in
// binary128, down to volumes next to b, where V - b magnifies b's rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/VanDerWaals.h"

#if defined(__SIZEOF_FLOAT128__)
namespace {

using namespace Globals;
using core_test::CoreState;
using Wide = __float128;

// The components a sum runs over, by index into the published fluid of all
// eleven gases (component i is gas slot i), and their fractions as doubles.
struct Present {
  std::string name;
  std::vector<std::size_t> components;
  std::vector<double> w;
};

const std::vector<Present> kPresent = {
    {"all eleven", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {0.05, 0.2, 0.1, 0.03, 0.07, 0.15, 0.04, 0.06, 0.08, 0.12, 0.1}},
    {"CO2 and CH4", {1, 9}, {0.7, 0.3}},
    {"H2O, H2S, H2, C2H6", {0, 3, 5, 10}, {0.4, 0.1, 0.2, 0.3}},
    {"CO alone", {7}, {1}},
};

void PublishAllEleven() { core_test::Publish(std::vector<double>(11, 1.0 / 11)); }

// The fractions of every component, 0 where not present.
std::vector<double> Scattered(const Present& p) {
  std::vector<double> x(11, 0.0);
  for (std::size_t k = 0; k < p.components.size(); ++k) x[p.components[k]] = p.w[k];
  return x;
}

// a = (sum_i w_i sqrt(a_ii))^2, b = sum_i w_i b_i, s_i = 2 sqrt(a_ii) sum_j w_j sqrt(a_jj), in long double.
struct OneFluid {
  long double a = 0, b = 0;
  std::vector<long double> s;
};
OneFluid OneFluidOf(const Present& p) {
  OneFluid f;
  long double rootSum = 0;
  for (std::size_t k = 0; k < p.w.size(); ++k) {
    rootSum += p.w[k] * std::sqrt(static_cast<long double>(a_waals[p.components[k]][p.components[k]]));
    f.b += p.w[k] * static_cast<long double>(b_waals[p.components[k]]);
  }
  f.a = rootSum * rootSum;
  for (std::size_t k = 0; k < p.w.size(); ++k)
    f.s.push_back(2 * std::sqrt(static_cast<long double>(a_waals[p.components[k]][p.components[k]])) * rootSum);
  return f;
}

// The sums over p's components in Real, against the closed forms and the double forms.
template <class Real>
void ExpectSumsOver(const Present& p) {
  const std::size_t c = p.components.size();
  const std::vector<Real> w(p.w.begin(), p.w.end());
  const vdw::Composition<Real> present{w.data(), c, {p.components.data()}};
  const long double a = static_cast<long double>(vdw::MixtureA<Real>(present));
  const long double b = static_cast<long double>(vdw::MixtureB<Real>(present));
  std::vector<Real> s;
  vdw::TwiceSumXAInto(present, s);
  ASSERT_EQ(s.size(), c);
  // The cross terms a_ij are double roundings of the geometric mean: a few units of 2^-53 of each term.
  const long double tableRounding = 4 * 0x1p-53L;
  const OneFluid f = OneFluidOf(p);
  EXPECT_NEAR(a, f.a, tableRounding * f.a);
  EXPECT_NEAR(static_cast<long double>(vdw::MixtureAFromSums(present, s)), f.a, tableRounding * f.a);
  EXPECT_NEAR(b, f.b, tableRounding * f.b);
  // The double forms over all eleven, each within (terms + 1) of its own roundings.
  const std::vector<double> x = Scattered(p);
  const long double doubleA = aMixture(10, x), doubleB = bMixture(10, x);
  const std::vector<double> doubleS = dadn_Mixture(10, x);
  EXPECT_NEAR(a, doubleA, (121 + 1) * 0x1p-53L * doubleA);
  EXPECT_NEAR(b, doubleB, (11 + 1) * 0x1p-53L * doubleB);
  for (std::size_t k = 0; k < c; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(static_cast<long double>(s[k]), f.s[k], tableRounding * f.s[k]);
    EXPECT_NEAR(static_cast<long double>(s[k]), doubleS[p.components[k]], (11 + 1) * 0x1p-53L * f.s[k]);
  }
}

TEST_F(CoreState, SumsOverTheComponentsPresentInLongDoubleAndBinary128) {
  PublishAllEleven();
  for (const Present& p : kPresent) {
    SCOPED_TRACE(p.name);
    {
      SCOPED_TRACE("long double");
      ExpectSumsOver<long double>(p);
    }
    {
      SCOPED_TRACE("binary128");
      ExpectSumsOver<Wide>(p);
    }
  }
  // No component: the sums are empty.
  const vdw::Composition<long double> none{};
  EXPECT_EQ(vdw::MixtureA<long double>(none), 0);
  EXPECT_EQ(vdw::MixtureB<long double>(none), 0);
  std::vector<long double> s(3, 1);
  vdw::TwiceSumXAInto(none, s);
  EXPECT_TRUE(s.empty());
}

// The long double pressure from a and b summed over the components present
// lies within its bound of the same pressure in binary128 (whose own
// rounding is 2^-49 of the long double one's), from V a millionth above b to
// a dilute gas.
TEST_F(CoreState, PressureBoundOverTheComponentsPresentCoversItsRounding) {
  PublishAllEleven();
  const double T = 250;
  for (const Present& p : kPresent) {
    SCOPED_TRACE(p.name);
    const std::vector<long double> wl(p.w.begin(), p.w.end());
    const std::vector<Wide> wq(p.w.begin(), p.w.end());
    const vdw::Composition<long double> longDouble{wl.data(), wl.size(), {p.components.data()}};
    const vdw::Composition<Wide> wide{wq.data(), wq.size(), {p.components.data()}};
    const auto c = static_cast<Integer>(p.components.size());
    const long double a = vdw::MixtureA<long double>(longDouble), b = vdw::MixtureB<long double>(longDouble);
    const Wide aq = vdw::MixtureA<Wide>(wide), bq = vdw::MixtureB<Wide>(wide);
    for (const long double above : {1e-6L, 1e-3L, 0.1L, 1.0L, 100.0L, 1e6L}) {
      const long double V = b * (1 + above);
      SCOPED_TRACE(static_cast<double>(above));
      const vdw::BoundedPressure<long double> P = vdw::PressureWithRounding<long double>(a, b, T, V, c);
      const vdw::BoundedPressure<Wide> Pq = vdw::PressureWithRounding<Wide>(aq, bq, T, V, c);
      ASSERT_TRUE(std::isfinite(P.rounding) && P.rounding > 0);
      EXPECT_LE(std::fabs(P.P - static_cast<long double>(Pq.P)), P.rounding + static_cast<long double>(Pq.rounding));
    }
  }
}

}  // namespace
#endif
