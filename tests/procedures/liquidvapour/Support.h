#pragma once
// What the liquid-vapour tests share: the gas constants they evaluate
// closed forms with (from the gas table's critical points and acentric
// factors), Wilson's coefficients and the ideal bubble and dew pressures
// written out, and reading numbers out of texts.
#include <QString>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace liquidvapour_test {

using namespace fluid_fixture;

struct GasConstants {
  double Tc;      // K
  double Pc;      // MPa
  double omega;   // acentric factor
  double M;       // g/mol
};
inline constexpr GasConstants kCO2Gas{304.128, 7.3773, 0.225, 44.0098};
inline constexpr GasConstants kCH4Gas{190.564, 4.5922, 0.008, 16.04276};
inline constexpr GasConstants kN2Gas{126.193, 3.3978, 0.04, 28.01348};

// Wilson: K = (Pc / P) exp(5.373 (1 + omega)(1 - Tc / T)).
inline double Wilson(const GasConstants& g, double T, double P) {
  return g.Pc / P * std::exp(5.373 * (1.0 + g.omega) * (1.0 - g.Tc / T));
}

// Raoult (bubble, sum z Psat) and Dalton (dew, 1 / sum z / Psat), averaged.
inline double IdealMidPressure(const std::vector<double>& z, const std::vector<double>& psat) {
  double bubble = 0, inverseDew = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    bubble += z[i] * psat[i];
    inverseDew += z[i] / psat[i];
  }
  return (bubble + 1.0 / inverseDew) / 2.0;
}

using shown_digits::NumberIn;
using shown_digits::Shows;

inline const QString kSup3 = QString::fromUtf8("\u00B3");

}  // namespace liquidvapour_test
