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

#include "framework/Framework.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"

// Readable texts in failure reports.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pressures_test {

using namespace fluid_fixture;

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

using shown_digits::NumberIn;
using shown_digits::Shows;

inline const QString kSup3 = QString::fromUtf8("\u00B3");
inline const QString kRing = QString::fromUtf8("\u02DA");

}  // namespace pressures_test
