#pragma once
// What a result shown with seven significant digits ("%.7g") promises: the
// value it stands for lies within half a unit of its seventh digit. Written
// here apart from the engine's own rules (engine/SevenDigits.h), so that a
// test judges the engine by a rule it does not share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace shown_digits {

// Half a unit of the seventh significant digit of v: 0.5 * 10^(e - 6), with
// 10^e <= |v| < 10^(e + 1).
inline double HalfUnitOfSeventhDigit(double v) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 6);
}

// The text a window shows of v ("%.7g").
inline std::string SevenDigits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

// The value a window shows of v: its seven digits read back.
inline double ShownValue(double v) { return std::strtod(SevenDigits(v).c_str(), nullptr); }

// How much of half a unit the judgement below leaves to its own rounding:
// |printed - truth| and the half unit are each rounded once in double (a
// few 1e-16 of them), so 1e-9 of the half unit tells a text on an exact
// edge of its digits (either neighbour lies within half a unit) from one a
// unit off, which misses by half a unit.
inline constexpr double kJudgeRounding = 1e-9;

// A printed value (a shown text read back) stands for `truth`: it lies
// within half a unit of its own seventh digit of it. A printed value that is
// no number stands for nothing; a truth of 0 only for a printed 0.
inline ::testing::AssertionResult PrintedAs(double printed, double truth) {
  if (truth == 0 ? printed == 0
                 : std::fabs(printed - truth) <= HalfUnitOfSeventhDigit(printed) * (1 + kJudgeRounding))
    return ::testing::AssertionSuccess();
  char text[80];
  std::snprintf(text, sizeof text, "printed %.9g, the truth %.17g", printed, truth);
  return ::testing::AssertionFailure() << text;
}

}  // namespace shown_digits
