// The root picker's texts and its slope test, checked against the closed
// form dP/dV = -RT/(V - b)^2 + 2a/V^3 of the van der Waals isotherm.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "procedures/common/RootPicker.h"

namespace {

constexpr double R = 8.314472;

// a and b of a pure gas from its critical point, independent of the engine.
struct Gas {
  double a, b;
};
Gas FromCritical(double Tc, double Pc) { return {27 * R * R * Tc * Tc / (64 * Pc), R * Tc / (8 * Pc)}; }
const Gas kCO2 = FromCritical(304.128, 7.3773);
const Gas kH2O = FromCritical(647.096, 22.064);

double Analytic(const Gas& g, double T, double V) { return -R * T / ((V - g.b) * (V - g.b)) + 2 * g.a / (V * V * V); }

TEST(VolumesRootCaption, RealAndComplexRootsAsTheUserSeesThem) {
  EXPECT_EQ(proc::RootCaption(24595.32121, 0), " 24595.32");
  EXPECT_EQ(proc::RootCaption(36.42051481, 0), " 36.42051");
  EXPECT_EQ(proc::RootCaption(0, 0), " 0");
  EXPECT_EQ(proc::RootCaption(-0.0, 0), " 0");
  EXPECT_EQ(proc::RootCaption(59.31792154, -50.81657831), QString::fromUtf8(" 59.31792 and -50.81658\u00B7i"));
  EXPECT_EQ(proc::RootCaption(59.31792154, 50.81657831), QString::fromUtf8(" 59.31792 and 50.81658\u00B7i"));
}

TEST(VolumesSlopeVerdict, TextsAreExact) {
  EXPECT_EQ(proc::NegativeSlopeVerdict(-0.5), "Negative slope dP/dV = -0.5 (stable field)");
  EXPECT_EQ(proc::PositiveSlopeVerdict(0.0662192), "Positive slope dP/dV = 0.0662192 (meta-stable). Choose another solution");
  EXPECT_EQ(proc::kComplexRootVerdict, "complex number (with imaginary part). Choose a real solution");
}

TEST(VolumesIsothermSlope, CentralDifferenceAgreesWithTheClosedForm) {
  struct Case {
    Gas gas;
    double T, V;
  };
  // Roots of the worked cases: CO2 at 400 K and 10 MPa; water at 298.15 K and
  // 0.1 MPa (smallest, middle, largest).
  const Case cases[] = {{kCO2, 400, 256.7883824}, {kH2O, 298.15, 36.42051481}, {kH2O, 298.15, 188.3375418},
                        {kH2O, 298.15, 24595.32121}, {kCO2, 270, 105.9364329}};
  for (const Case& c : cases) {
    const double expected = Analytic(c.gas, c.T, c.V);
    EXPECT_NEAR(proc::IsothermSlope(c.gas.a, c.gas.b, c.T, c.V), expected, 1e-6 * std::fabs(expected)) << c.V;
  }
}

TEST(VolumesIsothermSlope, FallsBackToTheClosedFormWhereTheDifferenceDegenerates) {
  // At 1e13 cm3/mol the two volumes vm +- 0.0001 are one double (0/0); at
  // 1e12 the two pressures differ by rounding only; 5e-5 above b the lower
  // volume lies below b, where Pressure gives 0 instead of a pressure.
  const double volumes[] = {1e13, 1e12, kCO2.b + 5e-5};
  for (double V : volumes) {
    const double expected = Analytic(kCO2, 300, V);
    const double slope = proc::IsothermSlope(kCO2.a, kCO2.b, 300, V);
    ASSERT_TRUE(std::isfinite(slope)) << V;
    EXPECT_LT(slope, 0) << V;
    EXPECT_NEAR(slope, expected, 1e-9 * std::fabs(expected)) << V;
  }
}

TEST(VolumesJudgeRoot, VerdictsForEveryKindOfStoredRoot) {
  const double T = 298.15;
  const proc::SlopeTest smallest = proc::JudgeRoot(36.42051481, true, kH2O.a, kH2O.b, T);
  EXPECT_EQ(smallest.verdict, proc::RootVerdict::Stable);
  EXPECT_TRUE(smallest.Stable());
  EXPECT_EQ(smallest.text, proc::NegativeSlopeVerdict(smallest.slope));

  const proc::SlopeTest middle = proc::JudgeRoot(188.3375418, true, kH2O.a, kH2O.b, T);
  EXPECT_EQ(middle.verdict, proc::RootVerdict::Unstable);
  EXPECT_EQ(middle.text, proc::PositiveSlopeVerdict(middle.slope));
  EXPECT_NEAR(middle.slope, 0.0662192, 1e-6);

  const proc::SlopeTest complex = proc::JudgeRoot(0, true, kH2O.a, kH2O.b, T);
  EXPECT_EQ(complex.verdict, proc::RootVerdict::Complex);
  EXPECT_EQ(complex.text, proc::kComplexRootVerdict);

  // A root that is not tested (not positive) leaves an empty verdict, so no
  // earlier verdict stays standing beside it.
  const proc::SlopeTest negative = proc::JudgeRoot(-3.5, false, kH2O.a, kH2O.b, T);
  EXPECT_EQ(negative.verdict, proc::RootVerdict::NoVerdict);
  EXPECT_TRUE(negative.text.isEmpty());
  EXPECT_FALSE(negative.Stable());

  // A vapour root so large that the central difference is 0/0.
  const proc::SlopeTest huge = proc::JudgeRoot(1e13, true, kCO2.a, kCO2.b, 300);
  EXPECT_EQ(huge.verdict, proc::RootVerdict::Stable);
  EXPECT_FALSE(huge.text.contains("nan"));
  EXPECT_TRUE(huge.text.startsWith("Negative slope dP/dV = -"));
}

TEST(VolumesResultText, NoNumberThatIsNotFiniteReachesALabel) {
  EXPECT_EQ(proc::ResultText(std::numeric_limits<double>::quiet_NaN()), "---");
  EXPECT_EQ(proc::ResultText(std::numeric_limits<double>::infinity()), "---");
  EXPECT_EQ(proc::ResultText(-std::numeric_limits<double>::infinity()), "---");
  EXPECT_EQ(proc::ResultText(0.1931085), "0.1931085");
}

}  // namespace
