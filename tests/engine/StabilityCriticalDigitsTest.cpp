// The critical point where its zero function is mostly rounding noise (next
// to b, V/b - 1 from 1e-3 to 2e-2): a point is shown only where T, V and P
// lie within half a unit of their seventh digits of the true critical
// point, else the search ends without a result. The true point is the
// test's own: the sign change of the cubic form along the null vector on
// the closed-form spinodal (StabilityTestSupport.h, long double), never the
// routine under test.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "tests/engine/StabilityTestSupport.h"
#include "tests/support/ShownDigits.h"

namespace {

using shown_digits::HalfUnitOfSeventhDigit;
using shown_digits::SevenDigits;
using shown_digits::ShownValue;

using namespace stability_test;
using Globals::CriticalOutcome;
using Globals::CriticalSearchResult;

struct TruePoint {
  double T = 0, V = 0, P = 0;
};

// The test's critical point inside [Vlow, Vhigh], where the cubic form
// changes sign exactly once, with the van der Waals pressure there.
TruePoint TrueCriticalPoint(const ClosedMixture& m, long double Vlow, long double Vhigh) {
  int changes = 0;
  long double last = ClosedCubicForm(m, Vlow);
  for (int i = 1; i <= 100; ++i) {
    const long double f = ClosedCubicForm(m, Vlow + (Vhigh - Vlow) * i / 100);
    if ((f < 0) != (last < 0)) ++changes;
    last = f;
  }
  EXPECT_EQ(changes, 1) << "the window must hold one critical point";
  const auto [T, V] = ClosedCriticalPoint(m, Vlow, Vhigh);
  const long double W = static_cast<long double>(V) - m.bmix;
  const long double P = static_cast<long double>(kR) * T / W - m.A * m.A / (static_cast<long double>(V) * V);
  return {T, V, static_cast<double>(P)};
}

struct Window {
  double low, high;  // cm3/mol, around one true critical point
};

struct DigitsCase {
  std::string name;
  Fluid fluid;
  double up, low;  // the brackets, cm3/mol; 0: the default ones (3b, 2b)
  std::vector<Window> truths;
  // The point is located to its digits there: a refusal would be a fault.
  bool mustShow;
  // Its pressure too.
  bool pressureMustShow = false;
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

class CriticalToItsDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(CriticalToItsDigits, IsShownToTheSeventhDigitOrRefused) {
  const DigitsCase& c = GetParam();
  const std::vector<double> x = Publish(c.fluid);
  const Globals::Integer n = static_cast<Globals::Integer>(x.size()) - 1;
  const ClosedMixture m = Closed(c.fluid);
  double up = c.up, low = c.low;
  if (up == 0) {
    const std::optional<Globals::PseudoCriticalPoint> p = Globals::PseudoCritical(n, x);
    ASSERT_TRUE(p.has_value());
    up = p->V_lower;
    low = p->V_upper;
  }
  const CriticalSearchResult r = Globals::CriticalPointSearch(n, x, HighestTc(c.fluid), up, low);
  if (!r.found) {
    EXPECT_FALSE(c.mustShow) << "outcome " << static_cast<int>(r.outcome);
    return;
  }
  // The true point nearest to the one shown.
  std::optional<TruePoint> nearest;
  for (const Window& w : c.truths) {
    const TruePoint t = TrueCriticalPoint(m, w.low, w.high);
    if (!nearest || std::fabs(t.V - r.V) < std::fabs(nearest->V - r.V)) nearest = t;
  }
  ASSERT_TRUE(nearest.has_value());
  // What the window shows lies within half a unit of the true point.
  EXPECT_NEAR(ShownValue(r.T), nearest->T, HalfUnitOfSeventhDigit(nearest->T));
  EXPECT_NEAR(ShownValue(r.V), nearest->V, HalfUnitOfSeventhDigit(nearest->V));
  // A pressure not known to its digits is left out, and nothing of it kept.
  if (r.pressureShown) {
    EXPECT_NEAR(ShownValue(r.P), nearest->P, HalfUnitOfSeventhDigit(nearest->P));
  } else {
    EXPECT_EQ(r.P, 0.0);
    EXPECT_FALSE(c.pressureMustShow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NextToB, CriticalToItsDigits,
    ::testing::Values(
        // V/b - 1 = 9.5e-3. "1.521324" K and "62.17726" cm3/mol used to be
        // shown from the window, 1.521517 K with the fractions in full
        // (true: 1.521480 K, 62.17749 cm3/mol).
        DigitsCase{"EthaneRichElevenGases",
                   {{H2O, 1.213205882103218e-05}, {CO2, 2.4108830862395395e-05}, {N2, 0.00022598718025910178},
                    {H2S, 2.2602230248970648e-05}, {NH3, 0.0017297763271807676}, {H2, 0.00071567640959347627},
                    {O2, 0.0070013722484648993}, {CO, 0.045651381358832149}, {Ar, 0.033519823189421608},
                    {CH4, 0.04298787696740991}, {C2H6, 0.86810926319890569}},
                   0, 0, {{62.16, 62.19}, {180, 182}}, false},
        // V/b - 1 = 1.75e-2: 9.164326 K at 38.86296 cm3/mol used to be shown
        // (true: 9.166727 K, 38.86552 cm3/mol; another critical point lies
        // at 38.5648 cm3/mol).
        DigitsCase{"NitrogenRichSixGases",
                   {{H2O, 0.0000060251360822531235}, {N2, 0.82385188990293756}, {H2, 0.059445053873787582},
                    {O2, 0.083570798248423839}, {CH4, 0.000038131687349831421}, {C2H6, 0.033088101151418747}},
                   38.638697178324151, 38.490990362969157, {{38.86, 38.87}, {38.56, 38.57}}, false},
        // Random fluids with brackets 10 % either side of V/b - 1. Located to
        // their digits:
        DigitsCase{"SevenGases1.7e-2",
                   {{C2H6, 0.22628738929741074}, {CH4, 0.069727025747619742}, {N2, 0.22576671265756759},
                    {CO, 0.047271154819309526}, {CO2, 0.17484148706137995}, {NH3, 0.044728399708671665},
                    {H2, 0.21137783070804061}},
                   43.91414595873451, 43.76534084952079, {{43.80, 43.88}}, true},
        DigitsCase{"EightGases1.8e-2",
                   {{C2H6, 0.19467983961737437}, {H2, 0.19833007705135797}, {CH4, 0.11066304773108521},
                    {Ar, 0.22490854496349647}, {CO, 0.074611387047569797}, {CO2, 0.056583498437760504},
                    {NH3, 0.024575459953610095}, {H2S, 0.11564814519774567}},
                   42.062938700480636, 41.91054264649964, {{41.95, 42.02}}, true},
        DigitsCase{"EightGases1.9e-2",
                   {{Ar, 0.12219526079528732}, {CO2, 0.062386592560916429}, {H2S, 0.17304902247347212},
                    {NH3, 0.15950414271068403}, {N2, 0.16248877381426072}, {O2, 0.027699915424278784},
                    {C2H6, 0.11988961647764447}, {H2, 0.17278667574345621}},
                   40.45191292375593, 40.29782585148002, {{40.34, 40.41}}, true},
        // Where the zero function's noise moved the shown point by more than
        // half a unit (in P: 851.7435 for 851.7437 MPa; 29910.95 for
        // 29868.84 MPa; 3940.070 for 3940.118 MPa; in T: 31.17372 for
        // 31.17296 K):
        DigitsCase{"NineGases1.2e-2",
                   {{CO2, 0.01481798902494328}, {C2H6, 0.099289955069275376}, {CH4, 0.013036526666170859},
                    {N2, 0.051668427525993786}, {H2S, 0.11480863484111989}, {O2, 0.25731660059535016},
                    {H2, 0.17080504685734263}, {CO, 0.053032812225630832}, {Ar, 0.22522400719417321}},
                   37.17917403191868, 37.08769103167884, {{37.10, 37.17}}, false},
        DigitsCase{"FourGases1.7e-3",
                   {{O2, 0.14645254940055641}, {NH3, 0.32199938511869469}, {CH4, 0.064397006212969191},
                    {H2, 0.46715105926777972}},
                   31.920228025072028, 31.909309295091976, {{31.911, 31.918}}, false},
        DigitsCase{"FiveGases5.9e-3",
                   {{Ar, 0.053546825363435566}, {CO, 0.21925810765474821}, {H2S, 0.3845347179233321},
                    {H2O, 0.077377893474811207}, {NH3, 0.26528245558367292}},
                   39.60496725099011, 39.558755036550245, {{39.57, 39.59}}, false},
        DigitsCase{"TenGasesWithSevenTraces1.8e-2",
                   {{C2H6, 0.2660560929253481}, {H2, 5.6940008015590888e-07}, {O2, 7.4657069049725584e-07},
                    {H2O, 7.7802081827794563e-07}, {Ar, 7.5692466076989376e-07}, {H2S, 9.7781601721234773e-07},
                    {N2, 0.080471181764091335}, {CO2, 0.49573107236897912}, {CH4, 6.9784852859627718e-07},
                    {CO, 0.15773712636078599}},
                   48.88228054443896, 48.70554497275594, {{48.75, 48.84}}, false},
        // Eleven gases, six of them traces, from the default brackets (V/b -
        // 1 = 8.2e-2): the search stops 8.8e-6 cm3/mol from the critical
        // volume, where the zero function's rounding happens to be five
        // times smaller than at the iterate before, 1e-9 cm3/mol away. Judged
        // on the stop's rounding alone the slope between them looks real,
        // and 56.73425 K stood for 56.73428 K.
        DigitsCase{"ElevenGasesSixTraces8.2e-2",
                   {{O2, 0.20249155848517492}, {H2S, 0.18163710067420455}, {CO2, 0.25780953109317944},
                    {CH4, 4.1453909417134857e-07}, {N2, 4.2947639099492144e-07}, {C2H6, 0.12551267875438679},
                    {NH3, 0.20196892323627325}, {Ar, 3.1325405561997525e-07}, {H2, 4.8510659984040643e-07},
                    {H2O, 2.9483458171613062e-07}, {CO, 0.030578270546058391}},
                   0, 0, {{45.79, 45.82}, {117.3, 117.4}}, false}),
    [](const ::testing::TestParamInfo<DigitsCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '.' || ch == '-') ch = '_';
      return name;
    });

const Fluid kElevenGases = {{H2O, 2.0346371078435893e-06}, {CO2, 0.3658167760877834},
                            {N2, 0.00033307326190981298},   {H2S, 5.149390149912063e-06},
                            {NH3, 5.6230726736601909e-06},  {H2, 6.6271915119031595e-05},
                            {O2, 0.0037921407076813222},    {CO, 1.3148908250066277e-05},
                            {Ar, 2.4033545871180728e-06},   {CH4, 0.012450884649433986},
                            {C2H6, 0.61751249401530373}};
const Fluid kWaterNitrogen = {{H2O, 0.59}, {N2, 0.41}};

// Points that the arithmetic can give and that were refused: the search
// must show them, to their digits.
INSTANTIATE_TEST_SUITE_P(
    Computable, CriticalToItsDigits,
    ::testing::Values(
        // Its last iterate lies 2e-11 to 1.8e-8 of V from the critical point
        // (21.84932 K, 61.25946 cm3/mol), where the double zero function is
        // noise; the long double replay places it. With the default
        // brackets in full and as the window shows them.
        DigitsCase{"ElevenGasesFullDefaultBrackets", kElevenGases, 169.70903539709315, 113.13935693139544,
                   {{61.25, 61.27}}, true, true},
        DigitsCase{"ElevenGasesShownDefaultBrackets", kElevenGases, 169.709, 113.1394, {{61.25, 61.27}}, true, true},
        // Brackets around the critical point (36.40353 cm3/mol, 420.8684 K,
        // 1085.897 MPa) from which the secant steps out of the sign change
        // it has seen and runs off beyond 300 b.
        DigitsCase{"WaterNitrogen40To35", kWaterNitrogen, 40, 35, {{36.39, 36.42}}, true, true},
        DigitsCase{"WaterNitrogen38To35_5", kWaterNitrogen, 38, 35.5, {{36.39, 36.42}}, true, true},
        DigitsCase{"WaterNitrogen37To36", kWaterNitrogen, 37, 36, {{36.39, 36.42}}, true, true},
        // The same, 7e-3 of b above b, where the double zero function is
        // noise at the stop (30.81581 cm3/mol, 257.1413 K, 9480.5985 MPa).
        // Its pressure, 43 MPa per 1e-3 cm3/mol, lies 4e-6 MPa from the
        // border of its last digit.
        DigitsCase{"AmmoniaHydrogen32To30_7", {{NH3, 0.376}, {H2, 0.624}}, 32, 30.7, {{30.81, 30.82}}, true, true},
        // Brackets 3e-5 and 8e-3 of b above b, where the spinodal cannot be
        // placed to its seventh digit and the search steps from a rough one
        // (562.4073 K, 79.65473 cm3/mol, 24.89495 MPa).
        DigitsCase{"WaterMethaneFromNextToB", {{H2O, 0.80062834012838147}, {CH4, 0.19937165987161856}},
                   33.003589290382692, 33.261644145221375, {{79.6, 79.7}}, true, true},
        // Near-pure nitrogen with a trace of 2e-12 water: the cofactor cut
        // once moved its zero to 115.7911 cm3/mol (true 115.792252, 126.199415
        // K, both from the default brackets).
        DigitsCase{"NearPureNitrogen", {{N2, 0.999974169303}, {CO2, 0.000025830695}, {H2O, 0.000000000002}}, 0, 0,
                   {{115.78, 115.80}}, true, true},
        // Near-pure gases whose critical point lies just beyond the upper
        // bracket (the seven-digit 3b): the gradient of det S vanishes
        // there with the trace, the criticality cosine turns from -5e-3 to
        // 5e-3 within 1e-10 of V, and only the null vector's last component,
        // which stays away from 0, tells that the zero is critical
        // (305.3300 K, 195.40963 cm3/mol, 4.871800 MPa; 190.5640 K,
        // 129.38562 cm3/mol, 4.592200 MPa).
        DigitsCase{"EthaneWithATraceOfHydrogenSulfide", {{H2S, 2.5820800770286837e-10}, {C2H6, 0.9999999997417921}},
                   195.4096, 130.2731, {{195.40, 195.42}}, true, true},
        DigitsCase{"MethaneWithATraceOfOxygen", {{O2, 3.3056035873789756e-12}, {CH4, 0.99999999999669442}},
                   99.79510368650844, 49.776898535095562, {{129.38, 129.39}}, true, true}),
    [](const ::testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

// Random fluids whose pressure lies 5.7e-11 and 5.6e-6 MPa from the edge
// of its last digit: placed on the long double replay, the temperature's
// uncertainty (half a unit in the last place of a double T, and the
// replay's own rounding) left bounds on P 20 and 2.5 times that wide, and
// the pressure was withheld; placed in binary128 the bounds are 4.8e-14
// and 1.2e-10 MPa.
const Fluid kTenGasesPressureAtAnEdge = {
    {H2O, 0.16908535676673253},    {CO2, 0.28757204180453749}, {N2, 2.8869817319635921e-07},
    {H2S, 0.068881261698914217},   {NH3, 0.14706367052178485}, {H2, 2.4858810941129749e-07},
    {O2, 3.7376931534004588e-11},  {CO, 0.13597423376057513},  {CH4, 0.19142289812330596},
    {C2H6, 4.90361473849469e-13}};
const Fluid kEightGasesPressureAtAnEdge = {
    {CO2, 0.18126294432661919}, {N2, 0.11394723530911346},   {NH3, 0.041541554811107974},
    {H2, 0.23247525961100995},  {O2, 0.13275062545155725},   {CO, 0.054714448613877274},
    {CH4, 0.24330793187667735}, {C2H6, 3.7378161213980152e-14}};

INSTANTIATE_TEST_SUITE_P(
    PressureAtAnEdge, CriticalToItsDigits,
    ::testing::Values(DigitsCase{"TenGases", kTenGasesPressureAtAnEdge, 72.302242800070516, 41.158269427754675,
                                 {{56.6, 56.62}}, true, true},
                      DigitsCase{"EightGases", kEightGasesPressureAtAnEdge, 47.613575270847015,
                                 38.790729178014459, {{39.70, 39.72}}, true, true}),
    [](const ::testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

// The texts of a point found, as the window shows them: the true point's
// (the test's own solve), and the worked numbers.
void ExpectShownAs(const CriticalSearchResult& r, const TruePoint& truth, const char* T, const char* V,
                   const char* P) {
  EXPECT_EQ(SevenDigits(r.T), SevenDigits(truth.T));
  EXPECT_EQ(SevenDigits(r.V), SevenDigits(truth.V));
  EXPECT_EQ(SevenDigits(r.P), SevenDigits(truth.P));
  EXPECT_EQ(SevenDigits(r.T), T);
  EXPECT_EQ(SevenDigits(r.V), V);
  EXPECT_EQ(SevenDigits(r.P), P);
}

// Their texts, as the window shows them, are the true point's: the test's
// own solve, and the worked numbers.
TEST(CriticalToItsDigits, PressuresAtAnEdgeShowTheTruePointsDigits) {
  struct Case {
    const Fluid* fluid;
    double up, low, Vlow, Vhigh;
    const char *T, *V, *P;
  };
  for (const Case& c : {Case{&kTenGasesPressureAtAnEdge, 72.302242800070516, 41.158269427754675, 56.6, 56.62,
                             "223.5648", "56.60908", "2.004298"},
                        Case{&kEightGasesPressureAtAnEdge, 47.613575270847015, 38.790729178014459, 39.70, 39.72,
                             "73.4704", "39.7077", "104.8581"}}) {
    const std::vector<double> x = Publish(*c.fluid);
    const Globals::Integer n = static_cast<Globals::Integer>(x.size()) - 1;
    const CriticalSearchResult r = Globals::CriticalPointSearch(n, x, HighestTc(*c.fluid), c.up, c.low);
    ASSERT_TRUE(r.found) << c.T;
    ASSERT_TRUE(r.pressureShown) << c.T;
    ExpectShownAs(r, TrueCriticalPoint(Closed(*c.fluid), c.Vlow, c.Vhigh), c.T, c.V, c.P);
  }
}

// Fluids where a guard of the search decides between the true point, a
// wrong one and a refusal of the true one.
INSTANTIATE_TEST_SUITE_P(
    Guards, CriticalToItsDigits,
    ::testing::Values(
        // Lost when the spinodal sign change is judged on the candidate's
        // own level only (33.65289 K, 44.56647 cm3/mol, 442.0244 MPa).
        DigitsCase{"FourGasesSpinodalSignChange",
                   {{CO2, 0.302523763091}, {Ar, 0.247971710791}, {C2H6, 0.170102008193}, {H2S, 0.279402517925}},
                   44.619612296668485, 44.527519370422887, {{44.56, 44.57}}, true, true},
        // 13.91363 K when the placement takes the root's distance without
        // the level (true 13.913647 K).
        DigitsCase{"NineGasesPlacement",
                   {{C2H6, 0.394210665564}, {H2S, 0.000000000039}, {H2O, 0.000000051842}, {O2, 0.395287257018},
                    {CO, 0.037388738337}, {N2, 0.000000000744}, {Ar, 0.053639724960}, {CO2, 0.119473117236},
                    {CH4, 0.000000444260}},
                   50.320139483705418, 49.640869462183161, {{49.93, 49.94}}, false},
        // 5289.636 MPa when the small step's sign change is judged without
        // the level of the iterate before (true 5289.569 MPa); its pressure
        // is known to its digits once the root is placed in binary128.
        DigitsCase{"SixGasesSmallStep",
                   {{H2S, 0.273738374412}, {CO2, 0.158961847788}, {Ar, 0.042680002446}, {H2O, 0.038596934103},
                    {H2, 0.354912010187}, {C2H6, 0.131110831064}},
                   39.420732251056648, 39.378652570237861, {{39.39, 39.41}}, false, true},
        // Random fluids (a search of 3,000 under each fault) where the
        // placement taking the root's distance without the zero function's
        // level shows 92.23494 cm3/mol for 92.234934 (from the default
        // brackets) ...
        DigitsCase{"NineGasesPlacementFromTheDefaults",
                   {{H2O, 2.9002350621248e-10}, {CO2, 0.14294533515949565}, {N2, 5.4246506283616109e-08},
                    {H2S, 3.3354231631380496e-08}, {NH3, 3.1694371756248083e-08}, {H2, 0.14678653237817388},
                    {Ar, 0.35472126875902044}, {CH4, 0.35554674411756682}, {C2H6, 6.1022261323266886e-13}},
                   110.1171285202683, 73.411419013512187, {{92.23, 92.24}}, false},
        // ... and the small step's sign change judged without the level of
        // the iterate before shows 39.52599 cm3/mol for 39.525986.
        DigitsCase{"SevenGasesSmallStepSignChange",
                   {{H2O, 7.4081025296505827e-08}, {CO2, 0.00081219857924696927}, {N2, 9.2636427687865677e-13},
                    {NH3, 0.4156422001991304}, {H2, 0.51809846931782544}, {CO, 0.065441154730344578},
                    {Ar, 5.9030915009175929e-06}},
                   34.677266944353462, 32.207586035009918, {{39.52, 39.53}}, false}),
    [](const ::testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

// Found from the default brackets, as the window fills them (seven digits),
// each only by one rule of the search:
// - a fluid whose last iterate lies so near the root that the double zero
//   function is noise there, and whose critical point is shown only from
//   the root of the long double replay's secant beside it (the search's
//   move to that root; without it, "no solution");
// - a CO2-rich fluid whose det K vanishes at 93.44 cm3/mol, where the null
//   vector of S has no component along the last amount (no critical
//   point), and again at its critical point: the secant, from either
//   bracket, stops on the first, and only the passes kept within the sign
//   change of the criticality condition between the brackets reach the
//   second.
const Fluid kLongDoubleRootFluid = {{N2, 5.8288155541401452e-12}, {NH3, 0.23922783282198667},
                                    {O2, 0.76077216669157088},    {Ar, 5.4938604918793313e-12},
                                    {CH4, 4.4299094187192496e-10}, {C2H6, 3.2128859717208072e-11}};
const Fluid kCarbonDioxideRich = {{CO2, 0.92}, {N2, 0.02}, {H2S, 0.015}, {CH4, 0.04}, {C2H6, 0.005}};

TEST(CriticalToItsDigits, DefaultBracketsShowTheTruePoint) {
  struct Case {
    const char* name;
    const Fluid* fluid;
    double Vlow, Vhigh;
    const char *T, *V, *P;
  };
  for (const Case& c : {Case{"long double root", &kLongDoubleRootFluid, 72.43, 72.45, "224.7399", "72.43853",
                             "10.89406"},
                        Case{"CO2-rich", &kCarbonDioxideRich, 126.79, 126.81, "298.8182", "126.7999", "7.459441"}}) {
    SCOPED_TRACE(c.name);
    const std::vector<double> x = Publish(*c.fluid);
    const Globals::Integer n = static_cast<Globals::Integer>(x.size()) - 1;
    const std::optional<Globals::PseudoCriticalPoint> p = Globals::PseudoCritical(n, x);
    ASSERT_TRUE(p.has_value());
    const double up = ShownValue(p->V_lower), low = ShownValue(p->V_upper);
    const CriticalSearchResult r = Globals::CriticalPointSearch(n, x, HighestTc(*c.fluid), up, low);
    ASSERT_TRUE(r.found) << "outcome " << static_cast<int>(r.outcome);
    ASSERT_TRUE(r.pressureShown);
    ExpectShownAs(r, TrueCriticalPoint(Closed(*c.fluid), c.Vlow, c.Vhigh), c.T, c.V, c.P);
  }
}

TEST(CriticalToItsDigits, TheIssuedTruePointsAreTheTestsOwn) {
  // The numbers the true points above were reported with, from the test's
  // own solve: 1.521480 K at 62.17749 cm3/mol, 9.166727 K at 38.86552.
  const TruePoint ethane = TrueCriticalPoint(
      Closed({{H2O, 1.213205882103218e-05}, {CO2, 2.4108830862395395e-05}, {N2, 0.00022598718025910178},
              {H2S, 2.2602230248970648e-05}, {NH3, 0.0017297763271807676}, {H2, 0.00071567640959347627},
              {O2, 0.0070013722484648993}, {CO, 0.045651381358832149}, {Ar, 0.033519823189421608},
              {CH4, 0.04298787696740991}, {C2H6, 0.86810926319890569}}),
      62.16, 62.19);
  EXPECT_NEAR(ethane.T, 1.521480, 5e-7);
  EXPECT_NEAR(ethane.V, 62.17749, 5e-6);
  const TruePoint nitrogen = TrueCriticalPoint(
      Closed({{H2O, 0.0000060251360822531235}, {N2, 0.82385188990293756}, {H2, 0.059445053873787582},
              {O2, 0.083570798248423839}, {CH4, 0.000038131687349831421}, {C2H6, 0.033088101151418747}}),
      38.86, 38.87);
  EXPECT_NEAR(nitrogen.T, 9.166727, 5e-7);
  EXPECT_NEAR(nitrogen.V, 38.86552, 5e-6);
  // Near-pure nitrogen: 126.199415 K at 115.792252 cm3/mol (to one more
  // digit, 126.1994155 K and 115.7922516 cm3/mol).
  const TruePoint nearPure =
      TrueCriticalPoint(Closed({{N2, 0.999974169303}, {CO2, 0.000025830695}, {H2O, 0.000000000002}}), 115.78, 115.80);
  EXPECT_NEAR(nearPure.T, 126.1994155, 5e-8);
  EXPECT_NEAR(nearPure.V, 115.7922516, 5e-8);
}

}  // namespace
