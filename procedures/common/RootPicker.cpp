#include "procedures/common/RootPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core.h"
#include "engine/VanDerWaals.h"
#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"

namespace proc {

QString RootCaption(double re, double im) {
  if (im != 0) {
    return QStringLiteral(" ") + fw::NumberToText(re) + QStringLiteral(" and ") + fw::NumberToText(im) +
           QString::fromUtf8("\u00B7i");
  }
  return QStringLiteral(" ") + fw::NumberToText(re);
}

double IsothermSlope(double a, double b, double T, double vm) {
  const double vPlus = vm + kSlopeStep;
  const double vMinus = vm - kSlopeStep;
  const double pPlus = Globals::Pressure(a, b, T, vPlus);
  const double pMinus = Globals::Pressure(a, b, T, vMinus);
  const double dV = vPlus - vMinus;
  const double slope = (pPlus - pMinus) / dV;

  // The difference quotient means nothing when the two volumes are one
  // number, when the pressures differ by rounding alone (their difference is
  // within a few units in the last place), or when the lower volume reaches
  // the pole at b, where Pressure returns 0 instead of a pressure.
  const double scale = std::max(std::fabs(pPlus), std::fabs(pMinus));
  const bool sameVolume = !(dV > 0);
  const bool roundingOnly = std::fabs(pPlus - pMinus) <= 8 * std::numeric_limits<double>::epsilon() * scale;
  const bool acrossPole = vm > b && vMinus <= b;
  if (!sameVolume && !roundingOnly && !acrossPole && std::isfinite(slope)) return slope;
  if (!(vm > b)) return slope;  // no analytic value either: the caller sees what the difference gives
  return Globals::vdw::PressureSlopeV(a, b, T, vm);
}

QString NegativeSlopeVerdict(double slope) {
  return QStringLiteral("Negative slope dP/dV = ") + fw::NumberToText(slope) + QStringLiteral(" (stable field)");
}

QString PositiveSlopeVerdict(double slope) {
  return QStringLiteral("Positive slope dP/dV = ") + fw::NumberToText(slope) +
         QStringLiteral(" (meta-stable). Choose another solution");
}

SlopeTest JudgeRoot(double vm, bool slopeTested, double a, double b, double T) {
  SlopeTest test;
  if (vm == 0) {
    test.verdict = RootVerdict::Complex;
    test.text = kComplexRootVerdict;
    return test;
  }
  if (!slopeTested || !std::isfinite(vm)) return test;  // no verdict, empty text
  const double slope = IsothermSlope(a, b, T, vm);
  if (!std::isfinite(slope)) return test;
  test.slope = slope;
  if (slope < 0) {
    test.verdict = RootVerdict::Stable;
    test.text = NegativeSlopeVerdict(slope);
  } else {
    test.verdict = RootVerdict::Unstable;
    test.text = PositiveSlopeVerdict(slope);
  }
  return test;
}

QString ResultText(double value) { return std::isfinite(value) ? fw::NumberToText(value) : kNoResult; }

void ResetSharedRoots() {
  for (int k = 0; k <= 2; ++k) {
    Globals::Vm_mix[k] = 0;
    Globals::Yield();
  }
}

bool RootPicker::Offer(const Globals::RootTable& table, const Buttons& buttons) {
  // The all-zero table is the engine's "no solution": a volume cubic never
  // has the root 0. A value that is not finite is no root either.
  bool anyNonZero = false, allFinite = true;
  for (const auto& row : table) {
    for (double v : row) {
      allFinite = allFinite && std::isfinite(v);
      anyNonZero = anyNonZero || v != 0;
    }
  }
  if (!allFinite || !anyNonZero) {
    Clear(buttons);
    return false;
  }
  for (fw::RadioButton* button : buttons) button->SetValue(false);
  for (int k = 0; k <= 2; ++k) {
    const double re = table[0][k];
    const double im = table[1][k];
    buttons[k]->SetCaption(RootCaption(re, im));
    const double root = im != 0 ? 0.0 : re;
    Globals::Vm_mix[k] = root;
    roots_[k] = root;
  }
  hasRoots_ = true;
  fluid_ = CurrentPublishedFluid();
  return true;
}

void RootPicker::Forget() {
  roots_ = {};
  hasRoots_ = false;
  fluid_ = PublishedFluid{};
}

void RootPicker::Clear(const Buttons& buttons) {
  for (fw::RadioButton* button : buttons) button->SetCaption(QString());
  for (fw::RadioButton* button : buttons) button->SetValue(false);
  Forget();
}

std::optional<double> RootPicker::Root(int n, const fw::RadioButton* button) const {
  if (!hasRoots_ || n < 0 || n > 2 || button == nullptr || button->Caption().isEmpty()) return std::nullopt;
  return roots_[n];
}

}  // namespace proc
