// The temperature-reading rule and the Celsius-zero rule as numbers, without
// a window (the window tests drive them through the fields).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Convert.h"
#include "procedures/common/TempUnit.h"

namespace {

// Feeds typed texts through TextToNumber and KelvinFromEntry, then tests which resulting
// temperatures count as a Celsius zero. The two flags passed to KelvinFromEntry are the states of
// the Celsius and Kelvin buttons.
struct ReadCase {
  const char* text;
  bool celsius;
  double kelvin;
};

TEST(VolumesTempUnitRule, ReadsKelvinFromTheEntryAndTheUnit) {
  // Text that is no number reads as 0, so in Celsius it gives 273.15. Nothing is clamped: -300
  // Celsius comes out as -26.85.
  const ReadCase cases[] = {
      {"300", false, 300.0},     {"26.85", true, 300.0},   {"-273.15", true, 0.0},
      {"", true, 273.15},        {"abc", true, 273.15},    {"", false, 0.0},
      {"0.5", true, 273.65},     {" 12.5 ", false, 12.5},  {"-300", true, -26.85},
  };
  for (const ReadCase& c : cases) {
    const double T = proc::KelvinFromEntry(fw::TextToNumber(QString::fromUtf8(c.text)), c.celsius, !c.celsius);
    EXPECT_NEAR(T, c.kelvin, 1e-12) << c.text << (c.celsius ? " C" : " K");
  }
  EXPECT_EQ(proc::KelvinFromEntry(300, false, false), 0.0) << "neither button on reads 0";
}

TEST(VolumesTempUnitRule, CelsiusZeroRuleHoldsOnlyForExactly273_15InCelsius) {
  struct Case {
    double entry;
    bool celsius;
    bool applies;
  };
  // Doubles near 273.15 lie about 5.7e-14 apart, so adding 1e-14 is lost in rounding and the rule
  // applies, while 1e-13 survives. An entry of 273.15 in Kelvin gives the same number, but the
  // unit rules it out.
  const Case cases[] = {
      {0.0, true, true},      {-0.0, true, true},    {1e-14, true, true},  {-1e-14, true, true},
      {1e-13, true, false},   {0.5, true, false},    {0.0, false, false},  {273.15, false, false},
  };
  for (const Case& c : cases) {
    const double T = proc::KelvinFromEntry(c.entry, c.celsius, !c.celsius);
    EXPECT_EQ(proc::CelsiusZeroRuleApplies(T, c.celsius), c.applies) << c.entry << (c.celsius ? " C" : " K");
  }
}

TEST(VolumesTempUnitRule, UnitTextsUseTheirOwnGlyphs) {
  // The ring and the degree sign look alike but are different characters.
  EXPECT_EQ(proc::kCelsiusRingText, QString::fromUtf8("\u02DA") + "Celsius");
  EXPECT_EQ(proc::kCelsiusDegreeText, QString::fromUtf8("\u00B0") + "Celsius");
  EXPECT_EQ(proc::kKelvinText, "Kelvin");
  EXPECT_EQ(proc::kCelsiusZeroText, "0.000");
}

}  // namespace
