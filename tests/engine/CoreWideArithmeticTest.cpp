// The binary128 logarithm, which has no <cmath> function to lean on: held
// against ln 2 to 34 digits, against long double's own logarithm, and
// against the identities ln(xy) = ln x + ln y and ln(2^k) = k ln 2 at
// binary128's precision.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/WideArithmetic.h"

#if defined(__SIZEOF_FLOAT128__)
namespace {

using Wide = __float128;
using Globals::arith::Abs;
using Globals::arith::Epsilon;
using Globals::arith::Log;

// ln 2 = 0.6931471805599453094172321214581765|68..., rounded to 34 digits
// and built from integers, every step exact but the last division.
Wide LnTwo() {
  const Wide tenTo17 = static_cast<Wide>(100000000000000000.0L);
  const Wide digits = static_cast<Wide>(69314718055994530LL) * tenTo17 + static_cast<Wide>(94172321214581766LL);
  return digits / (tenTo17 * tenTo17);
}

TEST(WideLog, HoldsLnTwoToItsLastPlaces) {
  EXPECT_LE(Abs(Log(static_cast<Wide>(2)) - LnTwo()), 4 * Epsilon<Wide>());
  EXPECT_LE(Abs(Log(static_cast<Wide>(0.5)) + LnTwo()), 4 * Epsilon<Wide>());
  EXPECT_EQ(Log(static_cast<Wide>(1)), 0);
}

TEST(WideLog, AgreesWithLongDoubleAndItsIdentities) {
  const long double values[] = {1e-300L, 3.7e-20L, 0.3L, 0.70710678L, 0.99999999999L, 1.0000000001L,
                                1.4142L, 2.5L, 10.0L, 1037.7565L, 6.6e22L, 1e300L};
  for (const long double v : values) {
    const Wide w = v, L = Log(w);
    SCOPED_TRACE(static_cast<double>(v));
    // long double's logarithm is within a few of its own units.
    EXPECT_NEAR(static_cast<long double>(L), std::log(v), 4 * std::numeric_limits<long double>::epsilon() *
                                                             (std::fabs(std::log(v)) + 1));
    // ln(2^k w) = k ln 2 + ln w, and ln(w w') = ln w + ln w', in binary128's own units.
    const Wide scaled = Log(w * 1024) - (L + 10 * LnTwo());
    EXPECT_LE(Abs(scaled), 64 * Epsilon<Wide>() * (Abs(L) + 10));
    const Wide other = static_cast<Wide>(1.2345678901234567L);
    const Wide product = Log(w * other) - (L + Log(other));
    EXPECT_LE(Abs(product), 16 * Epsilon<Wide>() * (Abs(L) + 1));
  }
}

TEST(WideLog, RefusesWhatHasNoLogarithm) {
  EXPECT_TRUE(Globals::arith::IsNaN(Log(static_cast<Wide>(-1))));
  EXPECT_TRUE(Log(static_cast<Wide>(0)) < 0 && !Globals::arith::IsFinite(Log(static_cast<Wide>(0))));
}

}  // namespace
#endif
