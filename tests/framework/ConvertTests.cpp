#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "framework/Convert.h"

namespace {

enum Outcome { kNumber, kEmpty, kRefused };
struct ReadCase {
  const char* text;
  Outcome outcome;
  double value;
};

// Every way of asking agrees: the reading, the refusal check and the value.
void ExpectReadings(std::initializer_list<ReadCase> cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const fw::NumberEntry read = fw::ReadNumber(c.text);
    EXPECT_EQ(read.numeral, c.outcome == kNumber);
    EXPECT_EQ(read.refused, c.outcome == kRefused);
    EXPECT_EQ(fw::ReadNumber(text).refused, c.outcome == kRefused);
    EXPECT_EQ(fw::EntryRefused(text), c.outcome == kRefused);
    EXPECT_TRUE(std::isfinite(read.value));
    EXPECT_DOUBLE_EQ(read.value, c.value);
    EXPECT_DOUBLE_EQ(fw::TextToNumber(std::string_view(c.text)), c.value);
    EXPECT_DOUBLE_EQ(fw::TextToNumber(text), c.value);
  }
}

// The reading every window applies to a typed number: the whole text, blanks
// around it aside, is one number with its value, or it is refused (reading
// 0); an empty text is neither.
TEST(ReadNumber, ReadsTheWholeTextOrRefusesIt) {
  ExpectReadings({
      // wholly one number
      {"273.15", kNumber, 273.15},
      {" 3", kNumber, 3.0},
      {"\t7\t", kNumber, 7.0},
      {"  -4.25e-2  ", kNumber, -0.0425},
      {"+2", kNumber, 2.0},
      {"-0", kNumber, 0.0},
      {".5", kNumber, 0.5},
      {"5.", kNumber, 5.0},
      {"-.25", kNumber, -0.25},
      {"2E3", kNumber, 2000.0},
      {"1e-14", kNumber, 1e-14},
      {"0.000001", kNumber, 1e-6},
      // empty
      {"", kEmpty, 0.0},
      {"   ", kEmpty, 0.0},
      {"\t\n", kEmpty, 0.0},
      // a number with something after it
      {"12.5 MPa", kRefused, 0.0},
      {"300 K", kRefused, 0.0},
      {"1 000", kRefused, 0.0},
      {"300.5.5", kRefused, 0.0},
      {"-12.5e3x", kRefused, 0.0},
      {"1e", kRefused, 0.0},
      {"1e+", kRefused, 0.0},
      {"0x10", kRefused, 0.0},
      {"0x1A", kRefused, 0.0},
      // no number at all
      {"abc", kRefused, 0.0},
      {"&h1A", kRefused, 0.0},
      {"- 3", kRefused, 0.0},
      {"--3", kRefused, 0.0},
      {".", kRefused, 0.0},
      {"-.", kRefused, 0.0},
      {"e5", kRefused, 0.0},
      {"nan", kRefused, 0.0},
      {"NaN", kRefused, 0.0},
      {"inf", kRefused, 0.0},
      {"-infinity", kRefused, 0.0},
  });
}

// One comma between the whole digits and a digit is the decimal point; any
// other comma makes the text no number.
TEST(ReadNumber, DecimalComma) {
  ExpectReadings({
      {"300,5", kNumber, 300.5},
      {"0,5", kNumber, 0.5},
      {"-0,25", kNumber, -0.25},
      {" 273,15 ", kNumber, 273.15},
      {"1,5e3", kNumber, 1500.0},
      {"1,000", kNumber, 1.0},  // one decimal comma, no thousands separator
      {"1,5,5", kRefused, 0.0},
      {"1,5.5", kRefused, 0.0},
      {"1.5,5", kRefused, 0.0},
      {"1,", kRefused, 0.0},
      {"1, 5", kRefused, 0.0},
      {"1,e5", kRefused, 0.0},
      {"1 ,5", kRefused, 0.0},
      {"1,,5", kRefused, 0.0},
      {",5", kRefused, 0.0},
      {"-,5", kRefused, 0.0},
  });
}

// A numeral too large for a double is refused, not read as 0; one too small
// is the 0 it nearly is.
TEST(ReadNumber, RefusesNumeralsBeyondTheDoubleRange) {
  ExpectReadings({
      {"1e308", kNumber, 1e308},
      {"1.7e308", kNumber, 1.7e308},
      {"1e-400", kNumber, 0.0},
      {"0e999", kNumber, 0.0},
      {"0.0001e300", kNumber, 1e296},
      {"1e400", kRefused, 0.0},
      {"-1e400", kRefused, 0.0},
      {" 2.5E+309 ", kRefused, 0.0},
      {"1.8e308", kRefused, 0.0},
      {"1,5e400", kRefused, 0.0},
      {".5e999", kRefused, 0.0},
      {"0.0001e313", kRefused, 0.0},
      {"123456e305", kRefused, 0.0},
  });
}

// Exponents of any length: beyond the 64-bit range of an integer, with
// hundreds of digits or leading zeros, and against a mantissa of a million
// digits that shifts the number back into range. A text read as 0 where it
// means more than a double holds, or refused where it means 0 or a normal
// number, fails here. The million-digit cases hold the reader's exponent
// cap above 10^6; no case can hold it at 10^17 rather than, say, 10^15: the
// two differ only for texts of some 10^15 characters, more than a process
// can address (see kExponentCap).
TEST(ReadNumber, ExponentsOfAnyLength) {
  const std::string nines(400, '9'), zeros(400, '0'), million(1000000, '0');
  struct LongCase {
    std::string text;
    Outcome outcome;
    double value;
  };
  const LongCase cases[] = {
      {"1e9223372036854775808", kRefused, 0.0},
      {"1e9223372036854775807", kRefused, 0.0},
      {"-1e18446744073709551616", kRefused, 0.0},
      {"1e-9223372036854775809", kNumber, 0.0},
      {"-1e-9223372036854775808", kNumber, 0.0},
      {"1e" + nines, kRefused, 0.0},
      {"1e+" + nines, kRefused, 0.0},
      {"1e-" + nines, kNumber, 0.0},
      {"0e" + nines, kNumber, 0.0},
      {"1e" + zeros + "308", kNumber, 1e308},
      {"2e-" + zeros + "5", kNumber, 2e-5},
      {"1e" + zeros + "309", kRefused, 0.0},
      // a million zeros after the point, then 1: 10^-1000001 before the exponent
      {"0." + million + "1e1000300", kNumber, 1e299},
      {"0." + million + "1e1000310", kRefused, 0.0},
      {"0." + million + "1e2000000", kRefused, 0.0},
      // 1 and a million zeros: 10^1000000 before the exponent
      {"1" + million + "e-1000300", kNumber, 1e-300},
      {"1" + million + "e-1000400", kNumber, 0.0},
      {"1" + million + "e-999700", kNumber, 1e300},
      {"1" + million + "e-999600", kRefused, 0.0},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.text.size() > 60 ? c.text.substr(0, 30) + "..." + c.text.substr(c.text.size() - 20) : c.text);
    const fw::NumberEntry read = fw::ReadNumber(std::string_view(c.text));
    EXPECT_EQ(read.numeral, c.outcome == kNumber);
    EXPECT_EQ(read.refused, c.outcome == kRefused);
    EXPECT_DOUBLE_EQ(read.value, c.value);
  }
}

// Digits and signs of other scripts, units and blanks a user may type: each
// is refused, never read as its front.
TEST(ReadNumber, RefusesNonAsciiText) {
  const char* const texts[] = {
      "˚C",          "25˚C",          "1.5 cm³/mol",   "3٠٠",          "٣٠٠",           "１２",
      "1\u00a0000", "1\u2009000",   "−5",            "5\u00a0",      "\u00a05",      "12,5 ‰",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(fw::ReadNumber(QString::fromUtf8(t)).refused);
    EXPECT_EQ(fw::TextToNumber(QString::fromUtf8(t)), 0.0);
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

// Whether the text was one number: a typed 0 is told from an empty field and
// from a refused text, both of which read as 0.
TEST(ReadNumber, TellsANumeralFromNone) {
  struct Case {
    const char* text;
    bool numeral;
  };
  const Case cases[] = {
      {"12", true},   {"-0.5", true},   {".5", true},   {"+.5", true}, {"0", true},     {"300,5", true},
      {"5.", true},   {" 0 ", true},    {"5 MPa", false}, {"1e400", false}, {"", false}, {"abc", false},
      {",5", false},  {"-.", false},    {" ", false},   {"e5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::ReadNumber(c.text).numeral, c.numeral) << c.text;
}
