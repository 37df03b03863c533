#pragma once
// What the bubble/dew-point tests share: the window built and activated with
// a published fluid, the gas constants the checks need (from the gas
// table's critical data, written out here), Wilson's coefficients and the
// ideal bubble and dew pressures evaluated here, and reading numbers back
// out of texts.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "framework/Framework.h"
#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/Testing.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace homogenization_test {

using namespace fluid_fixture;

inline constexpr double kR = 8.314472;

// Critical temperature (K), critical pressure (MPa) and acentric factor.
struct Critical {
  double Tc, Pc, omega;
};
inline constexpr Critical kCriticalH2O{647.096, 22.064, 0.344};
inline constexpr Critical kCriticalCO2{304.128, 7.3773, 0.225};
inline constexpr Critical kCriticalN2{126.193, 3.3978, 0.04};
inline constexpr Critical kCriticalCH4{190.564, 4.5922, 0.008};

// Molar masses, g/mol.
inline constexpr double kMolarMassCO2 = 44.0098;
inline constexpr double kMolarMassCH4 = 16.04276;

// The van der Waals constants of a gas from its critical point:
// a = 27 R^2 Tc^2 / (64 Pc), b = R Tc / (8 Pc).
inline double CriticalA(const Critical& c) { return 27 * kR * kR * c.Tc * c.Tc / (64 * c.Pc); }
inline double CriticalB(const Critical& c) { return kR * c.Tc / (8 * c.Pc); }

// One phase of a mixture under the van der Waals equation with the classic
// mixing rules (a_ij the geometric mean of the pure a).
struct VdwPhase {
  std::vector<Critical> gases;
  std::vector<double> x;
  double A() const {
    double a = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t j = 0; j < x.size(); ++j)
        a += x[i] * x[j] * std::sqrt(CriticalA(gases[i]) * CriticalA(gases[j]));
    return a;
  }
  double B() const {
    double b = 0;
    for (std::size_t i = 0; i < x.size(); ++i) b += x[i] * CriticalB(gases[i]);
    return b;
  }
  double Pressure(double T, double V) const { return kR * T / (V - B()) - A() / (V * V); }
  // Fugacity of component i at T, P and the phase's molar volume V, MPa:
  // ln phi_i = b_i/(V - b) - 2 sum_j x_j a_ij/(R T V) - ln((V - b)/V) - ln(P V/(R T)).
  double Fugacity(std::size_t i, double T, double P, double V) const {
    double sa = 0;
    for (std::size_t j = 0; j < x.size(); ++j) sa += x[j] * std::sqrt(CriticalA(gases[i]) * CriticalA(gases[j]));
    const double b = B(), RT = kR * T;
    const double lnPhi = CriticalB(gases[i]) / (V - b) - 2 * sa / (RT * V) - std::log((V - b) / V) -
                         std::log(P * V / RT);
    return x[i] * std::exp(lnPhi) * P;
  }
};

// Wilson's distribution coefficient y/x of a gas at T and P.
inline double Wilson(const Critical& c, double T, double P) {
  return c.Pc / P * std::exp(5.373 * (1 + c.omega) * (1 - c.Tc / T));
}

using shown_digits::NumberIn;
using shown_digits::Shows;

inline const QString kCelsiusDegree = QString::fromUtf8("\u00B0Celsius");

class BubbleDewPointTest : public ::testing::Test {
 public:
  void SetUp() override { Open({{kCO2, 1.0}}); }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  // Publishes the fluid, builds the window and runs its first activation.
  void Open(const std::vector<std::pair<int, double>>& fluid) {
    fw::testing::CloseAllWindows();
    Publish(fluid);
    w = fw::ImplicitInstance<BubbleDewPoint>::Get();
    fw::testing::ProcessEvents();
    w->RaiseActivate();
  }

  QString Text(const char* name) const {
    if (auto* f = dynamic_cast<fw::TextField*>(w->FindControl(name))) return f->Text();
    return fw::testing::LabelText(w, name);
  }
  int Rows(const char* list) const { return fw::testing::RowCount(w, list); }

  // The First Approach with the temperature given, in the chosen mode.
  void FirstApproachAtTemperature(const QString& T, fw::RadioButton* mode) {
    if (!mode->Value()) ClickRadio(mode);
    fw::testing::Type(w->dataEntryTh, T);
    fw::testing::Click(w->FirstApproach);
  }

  BubbleDewPoint* w = nullptr;
};

}  // namespace homogenization_test
