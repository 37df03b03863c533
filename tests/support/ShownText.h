#pragma once
// Reading what a window shows: the number of a label's or a cell's text,
// and whether that text stands for a value to its seven digits.
#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "tests/support/ShownDigits.h"

namespace shown_digits {

// The number a text shows, the whole text (blanks around it aside); NaN
// where it is no number or more than one.
inline double NumberIn(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// A text shown ("%.7g") stands for `truth` to its seven digits (PrintedAs).
inline ::testing::AssertionResult Shows(const QString& text, double truth) {
  ::testing::AssertionResult r = PrintedAs(NumberIn(text), truth);
  if (!r) r << " (shows \"" << text.toStdString() << "\")";
  return r;
}

}  // namespace shown_digits
