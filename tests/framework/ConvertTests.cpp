#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Convert.h"

namespace {

struct ReadCase {
  const char* text;
  double expected;
};

// The reading every window applies to a typed number: the longest leading
// number counts, anything else is 0.
TEST(TextToNumber, ReadsTheLeadingNumberOrZero) {
  const ReadCase cases[] = {
      {"12.5 MPa", 12.5}, {"", 0.0},        {"abc", 0.0},      {"-0", 0.0},
      {"1e-14", 1e-14},   {"1e400", 0.0},   {"-1e400", 0.0}, {"1e-400", 0.0},   {" 3", 3.0},
      {"+2", 2.0},        {"0.5.5", 0.5},   {".5", 0.5},       {"5.", 5.0},
      {"-.25", -0.25},    {"nan", 0.0},     {"NaN", 0.0},      {"inf", 0.0},
      {"-infinity", 0.0}, {"0x1A", 0.0},    {"&h1A", 0.0},     {"1e", 1.0},
      {"1e+", 1.0},       {"2E3", 2000.0},  {"-12.5e3x", -12500.0}, {"\t7", 7.0},
      {"- 3", 0.0},       {"1,5", 1.5},     {".", 0.0},        {"e5", 0.0},
      {"273.15", 273.15}, {"0.000001", 1e-6}, {"  -4.25e-2 K", -0.0425},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const double v = fw::TextToNumber(std::string_view(c.text));
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(v, c.expected);
    EXPECT_DOUBLE_EQ(fw::TextToNumber(QString::fromUtf8(c.text)), c.expected);
  }
}

// A comma right after the whole digits and before a digit is a decimal
// point; every other comma ends the number as before, a numeral beyond the
// double range is reported (and reads 0), and the rest of the lenient
// reading stays.
TEST(TextToNumber, DecimalCommaOverflowAndTheLenientRest) {
  struct Case {
    const char* text;
    double expected;
    bool overflows;
  };
  const Case cases[] = {
      // decimal comma
      {"300,5", 300.5, false},
      {"0,5", 0.5, false},
      {"-0,25", -0.25, false},
      {"+12,75 MPa", 12.75, false},
      {" 273,15", 273.15, false},
      {"1,5e3", 1500.0, false},
      {"2,5E-3 K", 0.0025, false},
      {"1,000", 1.0, false},  // one decimal point: no thousands separator
      {"1,5,5", 1.5, false},
      {"1,5.5", 1.5, false},
      {"1.5,5", 1.5, false},  // the point came first: the comma ends it
      // commas that are no decimal point
      {",5", 0.0, false},
      {"-,5", 0.0, false},
      {"1,", 1.0, false},
      {"1, 5", 1.0, false},
      {"1,e5", 1.0, false},
      {"1 ,5", 1.0, false},
      {"1,,5", 1.0, false},
      // beyond the double range
      {"1e400", 0.0, true},
      {"-1e400", 0.0, true},
      {"1,5e400", 0.0, true},
      {"1e308", 1e308, false},
      {"1e-400", 0.0, false},  // too small is 0, as typed
      // the lenient reading that stays
      {"12.5 MPa", 12.5, false},
      {"abc", 0.0, false},
      {"", 0.0, false},
      {"0x1A", 0.0, false},
      {"inf", 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_DOUBLE_EQ(fw::TextToNumber(std::string_view(c.text)), c.expected);
    EXPECT_DOUBLE_EQ(fw::TextToNumber(text), c.expected);
    EXPECT_EQ(fw::ReadLeadingNumber(text).overflow, c.overflows);
    EXPECT_EQ(fw::NumeralOverflows(text), c.overflows);
  }
}

TEST(TextToNumber, NonAsciiTextReadsAsZeroAndStopsTheNumber) {
  EXPECT_EQ(fw::TextToNumber(QString::fromUtf8("˚C")), 0.0);
  EXPECT_DOUBLE_EQ(fw::TextToNumber(QString::fromUtf8("25˚C")), 25.0);
  EXPECT_DOUBLE_EQ(fw::TextToNumber(QString::fromUtf8("1.5 cm³/mol")), 1.5);
}

TEST(ReadLeadingNumber, TellsNumeralsBeyondTheDoubleRange) {
  struct Case {
    const char* text;
    bool overflows;
  };
  const Case cases[] = {
      {"1e400", true},     {"-1e400", true},    {" 2.5E+309 MPa", true}, {"1e308", false},
      {"1.7e308", false},  {"1.8e308", true},   {"1e-400", false},       {"0e999", false},
      {"", false},         {"abc", false},      {"inf", false},          {"0.5", false},
      {".5e999", true},    {"0.0001e313", true}, {"0.0001e300", false},   {"123456e305", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fw::ReadLeadingNumber(c.text).overflow, c.overflows) << c.text;
    EXPECT_EQ(fw::ReadLeadingNumber(c.text).value, fw::TextToNumber(std::string_view(c.text))) << c.text;
  }
}

struct ShowCase {
  double value;
  const char* expected;
};

TEST(NumberToText, SevenSignificantDigitsShortestForm) {
  const ShowCase cases[] = {
      {7.076721, "7.076721"},     {1234567.8, "1234568"},   {1.2345e-05, "1.2345e-05"},
      {0.1, "0.1"},               {0.0, "0"},               {-0.0, "0"},
      {1e-14, "1e-14"},           {123456789.0, "1.234568e+08"}, {-2.5, "-2.5"},
      {100.0, "100"},             {1e21, "1e+21"},          {0.0001, "0.0001"},
      {0.00001, "1e-05"},         {273.15, "273.15"},       {1.0 / 3.0, "0.3333333"},
      {9999999.5, "1e+07"},       {8.314472, "8.314472"},   {-123.4567891, "-123.4568"},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(fw::NumberToText(c.value), QString::fromLatin1(c.expected));
    EXPECT_EQ(fw::NumberToStdText(c.value), c.expected);
  }
}

TEST(NumberToText, ShownTextReadsBackToTheSameSevenDigits) {
  for (double v : {7.076721, 1.2345e-05, 0.1, 98765.43, -3.5e-9}) {
    const QString text = fw::NumberToText(v);
    EXPECT_EQ(fw::NumberToText(fw::TextToNumber(text)), text);
  }
}

TEST(NumberToTextDeathTest, RefusesNaNAndInfinity) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
#if defined(QT_NO_DEBUG)
  // Release builds show nothing rather than "nan" or "inf".
  EXPECT_EQ(fw::NumberToText(nan), QString());
  EXPECT_EQ(fw::NumberToText(-inf), QString());
#else
  EXPECT_DEATH(fw::NumberToText(nan), "");
  EXPECT_DEATH(fw::NumberToText(inf), "");
#endif
}

}  // namespace

// Whether a numeral was read at all: what reads as 0 from no numeral must be
// told from a typed 0 where a field has no default (a starting temperature).
TEST(ReadLeadingNumber, TellsANumeralFromNone) {
  struct Case {
    const char* text;
    bool numeral;
  };
  const Case cases[] = {
      {"12", true},   {"-0.5", true}, {".5", true},  {"+.5", true}, {"5 MPa", true}, {"0", true},
      {"300,5", true}, {"1e400", true}, {"5.", true}, {"", false},  {"abc", false},  {",5", false},
      {"-.", false},  {" ", false},   {"e5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::ReadLeadingNumber(c.text).numeral, c.numeral) << c.text;
}
