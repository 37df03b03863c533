// The scaled-integer arithmetic behind the fluid window's running sum and its
// exact-sum test.
#include "app/Composition.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int64_t kScale = 1000000000000;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(CompositionScale, RoundsToTheNearestUnitAndMarksWhatDoesNotFit) {
  struct Case {
    double value;
    bool overflowed;
    std::int64_t slot;
  };
  const Case cases[] = {
      {0.5, false, 500000000000},
      {0.1, false, 100000000000},
      {0.333, false, 333000000000},
      {0.0021, false, 2100000000},  // truncation would give 2099999999
      {0.0157, false, 15700000000},  // truncation would give 15699999999
      {0.9979, false, 997900000000},
      {1.0, false, kScale},
      {-0.2, false, -200000000000},
      {4e-13, false, 0},
      {6e-13, false, 1},
      {0.0, false, 0},
      {-0.0, false, 0},
      {9e6, false, 9000000000000000000},
      {1e7, false, kMax},  // 1e19 does not fit a signed 64-bit integer
      {-1e7, false, kMin},
      {1e300, false, kMax},  // product is infinite
      {std::numeric_limits<double>::quiet_NaN(), false, kMax},
      {0.0, true, kMax},  // "1e400": a numeral beyond the double range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Composition::ScaleFraction(c.value, c.overflowed, kScale), c.slot) << c.value;
  }
}

TEST(CompositionSum, AcceptsOnlySlotsInRangeAddingUpToExactlyTheScale) {
  struct Case {
    Composition::Slots slots;
    bool acceptable;
  };
  const Case cases[] = {
      {{500000000000, 500000000000}, true},
      {{2100000000, 997900000000}, true},
      {{2099999999, 997900000000}, false},  // one unit short
      {{kScale}, true},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, kScale}, true},
      {{1200000000000, -200000000000}, false},  // adds up, but negative and above-1 fractions
      {{kMax, kMax, 2, kScale}, false},  // would wrap around to exactly the scale in 64 bits
      {{kMin, kMin, kScale}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Composition::Acceptable(c.slots, kScale), c.acceptable);
  }
}

TEST(CompositionSum, SumTextIsExactDecimalOfTheIntegerSum) {
  struct Case {
    __int128 sum;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {kScale, "1"},
      {kScale - 1, "0.999999999999"},
      {kScale + 1, "1.000000000001"},
      {500000000000, "0.5"},
      {-200000000000, "-0.2"},
      {12 * kScale, "12"},
      {1, "0.000000000001"},
      {static_cast<__int128>(kMax) * 11, "101457092.405402533877"},
      {static_cast<__int128>(kMin) * 11, "-101457092.405402533888"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Composition::SumText(c.sum, kScale), c.text);
  }
}

}  // namespace
