#pragma once
// The judge of the phase-equilibrium windows (EquilibriumJudge.h) fed from
// what a window shows: the sought value in its label "Answer", the molar
// volumes and densities, the phases' mole fractions and fugacities gas by
// gas, and a split's volume fractions, each text read back as a number.
#include <QString>
#include <cstddef>
#include <vector>

#include "framework/Framework.h"
#include "tests/support/EquilibriumJudge.h"
#include "tests/support/ShownText.h"
#include "tests/support/Testing.h"

namespace equilibrium_judge {

// The numbers window w shows for the question q. `given` is the value the
// user gave (K for a split or where the pressure is sought, else MPa);
// `toKelvin` is added to a temperature shown in another unit.
inline Phases ShownIn(const fw::Window* w, const Question& q, double given, double toKelvin = 0) {
  using fw::testing::CellText;
  using shown_digits::NumberIn;
  auto first = [w](const char* list) { return NumberIn(CellText(w, list, 0, 0)); };
  auto column = [w](const char* list) {
    std::vector<double> v;
    for (int r = 0; r < fw::testing::RowCount(w, list); ++r) v.push_back(NumberIn(CellText(w, list, r, 1)));
    return v;
  };
  const double answer = NumberIn(fw::testing::LabelText(w, "Answer"));
  Phases p;
  p.T = q.pressureSought ? given : answer + toKelvin;
  p.P = q.pressureSought ? answer : given;
  p.toKelvin = toKelvin;
  p.VX = first("ListBoxVmX");
  p.VY = first("ListBoxVmY");
  p.densityX = first("ListBoxDX");
  p.densityY = first("ListBoxDY");
  if (q.split) {
    p.FX = first("ListBoxFracX");
    p.F = first("ListBoxFracY");
  }
  p.x = column("ListBoxPhaseX1");
  p.y = column("ListBoxPhaseY1");
  p.fugacityX = column("ListBoxPhaseX2");
  p.fugacityY = column("ListBoxPhaseY2");
  return p;
}

// The judge of what window w shows, its own solve started from the point
// shown (or from `start` where the caller has a solve of its own there).
inline Truth JudgeWindow(const fw::Window* w, const Question& q, double given, double toKelvin = 0) {
  const Phases shown = ShownIn(w, q, given, toKelvin);
  return JudgeShown(q, shown, shown);
}
inline Truth JudgeWindow(const fw::Window* w, const Question& q, double given, const Phases& start,
                         double toKelvin = 0) {
  return JudgeShown(q, ShownIn(w, q, given, toKelvin), start);
}

// The truth as the long double two-phase root, for the checks written on it.
inline cf::TwoPhaseRoot AsTwoPhaseRoot(const Truth& own) {
  return {own.settled, 0, own.T, own.P, own.VX, own.VY, own.x, own.y};
}

}  // namespace equilibrium_judge
