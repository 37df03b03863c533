#pragma once
// What a result shown with seven significant digits ("%.7g") promises: the
// value it stands for lies within half a unit of its seventh digit.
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

}  // namespace shown_digits
