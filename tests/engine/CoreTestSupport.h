#pragma once
// Shared helpers of the engine core tests.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/support/Fluid.h"

namespace core_test {

// The gas table as published, row by GasSlot: name, molar mass, triple point,
// Tc, Pc, Vc, acentric factor.
struct Gas {
  const char* name;
  double molarMass, tripleT, criticalT, criticalP, criticalV, acentric;
};
inline constexpr std::array<Gas, 11> kGases{{
    {"H2O", 18.01528, 273.16, 647.096, 22.064, 56, 0.344},
    {"CO2", 44.0098, 216.592, 304.128, 7.3773, 94.118905, 0.225},
    {"N2", 28.01348, 63.148, 126.193, 3.3978, 89.46944618, 0.04},
    {"H2S", 34.08188, 187.6, 373.539, 8.94, 97.6998, 0.1},
    {"NH3", 17.03056, 195.4, 405.6, 11.28, 72.5, 0.25},
    {"H2", 2.01588, 13.8, 32.98, 1.293, 65.029, -0.22},
    {"O2", 31.9988, 54.361, 154.581, 5.043, 73.36757153, 0.021},
    {"CO", 28.0104, 68.127, 132.85, 3.4935, 92.16589862, 0.049},
    {"Ar", 39.9484, 83.3, 150.87, 4.898, 74.29496, 0},
    {"CH4", 16.04276, 90.6941, 190.564, 4.5922, 98.628, 0.008},
    {"C2H6", 30.06964, 90.352, 305.33, 4.8718, 145.5604076, 0.098},
}};

inline constexpr double R = 8.314472;

// van der Waals a and b of a gas from its critical point, straight from the
// definitions 27 R^2 Tc^2 / (64 Pc) and R Tc / (8 Pc).
inline double CriticalA(const Gas& g) { return 27 * R * R * g.criticalT * g.criticalT / (64 * g.criticalP); }
inline double CriticalB(const Gas& g) { return R * g.criticalT / (8 * g.criticalP); }

using test_fluid::Publish;
using test_fluid::PublishParts;

// The published fractions of components 0..number.
inline std::vector<double> Fractions() {
  return std::vector<double>(Globals::composition.begin(), Globals::composition.begin() + (Globals::number + 1));
}

inline std::vector<double> PureSlot(std::size_t slot) {
  std::vector<double> x(11, 0.0);
  x[slot] = 1;
  return x;
}

// Every test starts and ends with the state as at launch.
class CoreState : public ::testing::Test {
 protected:
  void SetUp() override { Globals::InitializeFluidState(); }
  void TearDown() override {
    Globals::SetYieldHook(nullptr);
    Globals::InitializeFluidState();
  }
};

}  // namespace core_test
