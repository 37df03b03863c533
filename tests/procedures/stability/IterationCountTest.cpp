// The number of iterations the spinodal window shows beside its temperature
// ("ResultIter"): part of what the user reads, and so held exactly. The
// fluids lie well away from b (V/b - 1 from 0.3 to 2.6), where the double
// determinant places the root with room to spare and the temperature's
// eighth digit lies far from the border of its seventh, so that the count
// is that of the secant itself and not of how a doubtful digit is judged.
// The tolerance on the step (1e-8 of T) decides after which pass a
// candidate is taken: a tenth of it adds a pass to each of these.
//
// The critical-point window shows the index of the pass that stopped its
// search, which runs a spinodal solve at every molar volume it tries: where
// a solve takes its root from the chord of the step before (the local
// chord), the root it reports is the secant's through the two sides of the
// small step, not through the candidate and its probe; the search's next
// step, and its count, follow from that.
//
// The temperature beside each count is checked against the spinodal of the
// Helmholtz-energy Hessian written out in the test (Support.h, SpinodalT),
// the critical point against the critical condition written out there.
#include <gtest/gtest.h>

#include <cmath>

#include "procedures/stability/CriticalPointWindow.h"
#include "procedures/stability/SpinodalWindow.h"
#include "tests/procedures/stability/Support.h"
#include "tests/support/Testing.h"
#include "tests/support/ShownDigits.h"

namespace {

using namespace stability_test;
using fw::testing::Click;
using fw::testing::ClickRadio;
using fw::testing::Type;

// Gas slots beside those of the fluid fixture.
constexpr int kH2S = 3, kNH3 = 4, kCO = 7, kAr = 8, kC2H6 = 10;

class IterationCountTest : public WindowTest<SpinodalWindow> {};

TEST_F(IterationCountTest, TheSpinodalWindowShowsTheSecantsOwnCount) {
  struct Case {
    const char* name;
    Mixture fluid;
    const char* molarVolume;  // cm3/mol, typed
    const char* kelvin;       // shown
    const char* iterations;   // shown
  };
  const Case cases[] = {
      {"CO2-NH3", {{kCO2, 0.485}, {kNH3, 0.515}}, "52.6", "118.0192", "9"},
      {"H2S-Ar", {{kH2S, 0.462}, {kAr, 0.538}}, "85.1", "271.7299", "6"},
      {"CO2-CO-C2H6", {{kCO2, 0.745}, {kCO, 0.103}, {kC2H6, 0.152}}, "165", "283.9016", "5"},
      {"CO2-H2S-Ar-C2H6", {{kCO2, 0.094}, {kH2S, 0.302}, {kAr, 0.283}, {kC2H6, 0.321}}, "64.35", "121.3433", "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.fluid);
    ClickRadio(w->cm3mol);
    Type(w, "dataEntry", QString::fromUtf8(c.molarVolume));
    Click(w, "calculate");
    const double T = SpinodalT(c.fluid, QString::fromUtf8(c.molarVolume).toDouble());
    EXPECT_TRUE(Shows(Text("ResultT"), T));
    EXPECT_EQ(Text("ResultT"), QString::fromUtf8(c.kelvin));
    EXPECT_EQ(Text("ResultIter"), QString::fromUtf8(c.iterations));
    EXPECT_EQ(Text("warning"), "");
  }
}

class CriticalIterationCountTest : public WindowTest<CriticalPointWindow> {};

// H2S 0.699 / H2 0.301 between its default brackets as computed (3b and
// 2b, typed to every digit): the critical point 337.3623 K, 91.41801
// cm3/mol, 20.64127 MPa after 8 passes (9 where a spinodal solve on the way
// is not allowed its local chord).
TEST_F(CriticalIterationCountTest, TheCriticalPointWindowShowsTheSearchsOwnCount) {
  const Mixture fluid = {{kH2S, 0.699}, {kH2, 0.301}};
  Open(fluid);
  ClickRadio(w->cm3mol);
  Type(w, "dataEntry1", "115.00073391423007");
  Type(w, "dataEntry2", "76.667155942820045");
  Click(w, "calculate");
  EXPECT_EQ(Text("ResultT"), "337.3623");
  EXPECT_EQ(Text("ResultV"), "91.41801");
  EXPECT_EQ(Text("ResultP"), "20.64127");
  EXPECT_EQ(Text("ResultIter"), "8");
  // The point shown is critical: on the spinodal of its volume, with the
  // critical condition changing sign across it, at the equation's pressure.
  const double T = NumberIn(Text("ResultT")), V = NumberIn(Text("ResultV"));
  EXPECT_NEAR(T, SpinodalT(fluid, V), 1e-6 * T);
  EXPECT_LT(CriticalCondition(fluid, V * (1 - 1e-5)) * CriticalCondition(fluid, V * (1 + 1e-5)), 0);
  const double P = VdwPressure(MixtureA(fluid), MixtureB(fluid), T, V);
  EXPECT_NEAR(NumberIn(Text("ResultP")), P, 1e-6 * P);
}

}  // namespace
