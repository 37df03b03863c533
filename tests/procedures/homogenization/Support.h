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

#include "engine/Globals.h"
#include "framework/Framework.h"
#include "procedures/homogenization/BubbleDewPoint.h"
#include "tests/procedures/FluidFixture.h"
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

// Wilson's distribution coefficient y/x of a gas at T and P.
inline double Wilson(const Critical& c, double T, double P) {
  return c.Pc / P * std::exp(5.373 * (1 + c.omega) * (1 - c.Tc / T));
}

// The number a text shows; NaN when it shows none.
inline double NumberIn(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// A shown number ("%.7g") agrees with the value to its 7 digits.
inline void ExpectShows(const QString& text, double value, const char* what) {
  EXPECT_NEAR(NumberIn(text), value, 6e-7 * std::abs(value)) << what << ": " << text.toStdString();
}

inline const QString kCelsiusDegree = QString::fromUtf8("\u00B0Celsius");

class BubbleDewPointTest : public ::testing::Test {
 protected:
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
