#pragma once
// What the pressures tests share: publishing a fluid the way the fluid
// window's "next" does, the van der Waals constants of pure CO2 from its
// critical point, reading numbers out of texts, and clicking a radio button.
#include <QPoint>
#include <QString>
#include <QTest>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Globals.h"
#include "framework/Framework.h"

// Readable texts in failure reports.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pressures_test {

// Gas slots of the gas table.
inline constexpr int kH2O = 0;
inline constexpr int kCO2 = 1;
inline constexpr int kCH4 = 9;

// Publishes a fluid: (slot, fraction) pairs, packed in slot order into
// `gas` and `composition`, `number` the last index, then CriticalValues.
inline void Publish(std::initializer_list<std::pair<int, double>> fluid) {
  Globals::InitializeFluidState();
  std::vector<double> x(11, 0.0);
  for (auto [slot, fraction] : fluid) x[slot] = fraction;
  int i = -1;
  for (int slot = 0; slot <= 10; ++slot) {
    if (x[slot] > 0) {
      ++i;
      Globals::gas[i] = slot;
      Globals::composition[i] = x[slot];
    }
  }
  Globals::number = i;
  Globals::CriticalValues(x);
}

// The fluid window's "clear": every fraction 0, the rest kept.
inline void ClearComposition() { Globals::composition.fill(0.0); }

// Pure CO2 from its critical point (304.128 K, 7.3773 MPa):
// a = 27 R^2 Tc^2 / (64 Pc), b = R Tc / (8 Pc).
inline constexpr double kR = 8.314472;
inline constexpr double kTcCO2 = 304.128;
inline constexpr double kPcCO2 = 7.3773;
inline constexpr double kMolarMassCO2 = 44.0098;
inline const double kaCO2 = 27.0 * kR * kR * kTcCO2 * kTcCO2 / (64.0 * kPcCO2);
inline const double kbCO2 = kR * kTcCO2 / (8.0 * kPcCO2);

// The van der Waals equation, solved for P and for T.
inline double VdwPressure(double a, double b, double T, double V) { return kR * T / (V - b) - a / (V * V); }
inline double VdwTemperature(double a, double b, double P, double V) {
  return (P + a / (V * V)) * (V - b) / kR;
}

// Clicks a radio button on its indicator, as the user would.
inline void ClickRadio(fw::RadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The number a label shows; NaN when it shows none.
inline double NumberIn(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

inline const QString kSup3 = QString::fromUtf8("\u00B3");
inline const QString kRing = QString::fromUtf8("\u02DA");

}  // namespace pressures_test
