// Real equilibria that random fluid-inclusion fluids offered and the
// iteration as specified refused: bubble and dew points ending on one state
// in their first pass, or creeping toward it, and splits stopped by the cap;
// and typed answers the run left for another root or for one state.
// Each row has its exact inputs (the compositions and the estimate a window
// hands the final calculation) and the true answer found apart from the
// engine by a phase-envelope trace in 128-bit arithmetic.
//
// A row is shown right: the sought P or T within half a unit of its seventh
// digit of the truth (given to nine digits), and the phases the test's own
// solve keeps to every digit shown (vdw_closed_form::TwoPhaseNewton started
// from the point shown); or it shows another equilibrium of the same fluid
// at the same given value, which the test's own solve keeps to every digit
// shown; or it is refused, never shown wrong. `outcome` says which.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "QuadTwoPhases.h"
#include "tests/procedures/VdwClosedForms.h"

using namespace Globals;
using core_test::CoreState;
namespace cf = vdw_closed_form;

namespace {

enum class Kind { BubblePressure, DewPressure, BubbleTemperature, DewTemperature, Split };
enum class Outcome { Right, Other, Refused };

struct SampleCase {
  int number;
  const char* name;
  std::vector<std::pair<int, double>> parts;
  Kind kind;
  double given, estimate;    // bubble or dew point: T (K) or P (MPa) given, the estimate
  std::vector<double> x, y;  // bubble or dew point: the phases handed to the run
  double T, Vb, P0, F;       // split: bulk state, starting pressure and fraction
  std::vector<double> K;     // split: the distribution coefficients handed to the run
  double truth;              // P (MPa) or T (K)
  double truthF;             // split: the vapour volume fraction
  Outcome outcome = Outcome::Right;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.number << " " << c.name; }

double HalfDigit(double v) { return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 6); }

const std::vector<SampleCase> kCases = {
    {1, "homog/fa dewP(T)", {{1, 0.92553111752173889}, {2, 0.051443567681469259}, {3, 0.023025314796791891}}, Kind::DewPressure, 298.69135, 6.4493770000000001, {0.92222676624046374,0.0039168455634586638,0.07385638819607751}, {0.92553111752173889,0.051443567681469259,0.023025314796791891}, 0, 0, 0, 0, {}, 7.4580839299999999, 0},
    {2, "homog/fa bubP(T)", {{1, 0.93826676622300109}, {2, 0.055371511375942449}, {10, 0.0063617224010564764}}, Kind::BubblePressure, 297.25665700000002, 7.6719290000000004, {0.93826676622300109,0.055371511375942449,0.0063617224010564764}, {0.55768696529571649,0.43983606400791814,0.0024769706963652274}, 0, 0, 0, 0, {}, 7.5737154699999998, 0},
    {3, "homog/fa bubT(P)", {{1, 0.87652045758227592}, {3, 0.054765147617940449}, {10, 0.068714394799783668}}, Kind::BubbleTemperature, 6.9082880199999996, 298.14999999999998, {0.87652045758227592,0.054765147617940449,0.068714394799783668}, {0.93402563304497876,0.018105954372861853,0.047868412582159438}, 0, 0, 0, 0, {}, 303.67527799999999, 0},
    {4, "homog/typed bubT(P)", {{1, 0.9116538071367174}, {2, 0.032784592757077867}, {9, 0.055561600106204749}}, Kind::BubbleTemperature, 7.4789919600000001, 294.552009, {0.9116538071367174,0.032784592757077867,0.055561600106204749}, {0.56181525982782654,0.26650030698042126,0.17168443319175222}, 0, 0, 0, 0, {}, 294.552009, 0},
    {5, "homog/typed dewT(P)", {{5, 6.3139719977582605e-05}, {6, 5.1625602933554601e-06}, {9, 0.99993169771972901}}, Kind::DewTemperature, 4.5678960899999996, 190.302268, {3.8082188425976291e-05,2.3644419060417549e-06,0.99995955336966791}, {6.3139719977582605e-05,5.1625602933554601e-06,0.99993169771972901}, 0, 0, 0, 0, {}, 190.302268, 0},
    {6, "homog/fa bubP(T)", {{1, 0.91580012717115167}, {10, 0.084199872828848332}}, Kind::BubblePressure, 281.48906199999999, 4.2009449999999999, {0.91580012717115167,0.084199872828848332}, {0.94113615815481622,0.058863841845183805}, 0, 0, 0, 0, {}, 5.2192794600000001, 0},
    {7, "homog/typed bubT(P)", {{0, 0.21577395408666683}, {2, 0.13248379806666283}, {4, 0.14227739995137145}, {6, 0.077103618559314469}, {9, 0.43236122933598437}}, Kind::BubbleTemperature, 3.27127531, 148.52535599999999, {0.21577395408666683,0.13248379806666283,0.14227739995137145,0.077103618559314469,0.43236122933598437}, {3.2886645778256658e-05,0.36545623119030968,0.0046139806690439133,0.17653230952408036,0.45336459197078771}, 0, 0, 0, 0, {}, 148.52535599999999, 0},
    {8, "homog/fa dewT(P)", {{1, 0.036748718643723512}, {3, 0.37161113952793939}, {6, 0.12666947075624421}, {8, 0.25079971730293166}, {10, 0.21417095376916126}}, Kind::DewTemperature, 1.2307678799999999, 298.14999999999998, {0.02301144459881601,0.75001506362324222,0.0072449010492472415,0.014585123295938552,0.20514346743275605}, {0.036748718643723512,0.37161113952793939,0.12666947075624421,0.25079971730293166,0.21417095376916126}, 0, 0, 0, 0, {}, 212.47140999999999, 0},
    {9, "split/fa split", {{2, 0.06621990877121034}, {9, 0.93378009122878969}}, Kind::Split, 0, 0, {}, {}, 184.24298300000001, 123.78834999999999, 4.1575740000000003, 0.5, {4.7531086400872988,0.91724152322048713}, 4.3497559600000004, 0.44989825999999999},
    {10, "split/fa split", {{1, 0.81940223370817478}, {2, 0.036976568479327412}, {9, 0.1436211978124978}}, Kind::Split, 0, 0, {}, {}, 282.31435900000002, 126.98661800000001, 6.1844950000000001, 0.5, {0.71734060464707572,12.076153087802268,4.3166258469384173}, 7.1497398900000002, 0.57895332899999996},
    {11, "homog/fa bubT(P)", {{1, 0.90945919505772121}, {10, 0.090540804942278827}}, Kind::BubbleTemperature, 0.70459713700000004, 298.14999999999998, {0.90945919505772121,0.090540804942278827}, {0.93889421103162674,0.061105788968373209}, 0, 0, 0, 0, {}, 186.32076799999999, 0},
    {12, "split/fa split", {{1, 0.83950749129785496}, {3, 0.16049250870214507}}, Kind::Split, 0, 0, {}, {}, 297.57633600000003, 204.60595599999999, 5.164682, 0.5, {1.2357173301355431,0.38287865112258429}, 6.0169275400000002, 0.91417321900000004},
    {13, "split/fa split", {{2, 0.018361862379820987}, {9, 0.98163813762017904}}, Kind::Split, 0, 0, {}, {}, 189.60795999999999, 127.731994, 4.5698350000000003, 0.5, {4.8189110406131688,0.97782331553214852}, 4.5991854200000004, 0.072622268700000006},
    {14, "homog/typed bubT(P)", {{1, 0.00010700984795568641}, {5, 2.3754750041854376e-05}, {10, 0.99986923540200245}}, Kind::BubbleTemperature, 4.2763409299999999, 295.61859900000002, {0.00010700984795568641,2.3754750041854376e-05,0.99986923540200245}, {0.00016363406393890331,0.00030198535354261202,0.99953438058251853}, 0, 0, 0, 0, {}, 295.61859900000002, 0},
    {15, "split/typed split", {{2, 0.21158009381209558}, {6, 0.43106001269348637}, {8, 0.35735989349441794}}, Kind::Split, 0, 0, {}, {}, 145.71128200000001, 97.102542200000002, 4.4852960599999996, 0.43292606500000003, {1.6958595994160333,0.8526706894627859,0.9561435615621251}, 4.4852960599999996, 0.43292606500000003},
    {16, "split/typed split", {{1, 0.89654198939599161}, {9, 0.025000154262618628}, {10, 0.078457856341389812}}, Kind::Split, 0, 0, {}, {}, 300.93055299999997, 133.53865300000001, 7.0781853000000003, 0.40559403500000002, {1.0046820655995989,4.8884434271398147,0.65273292780785175}, 7.0781853000000003, 0.40559403500000002},
    {17, "split/typed split", {{0, 0.99996958807961411}, {8, 3.0411920385853134e-05}}, Kind::Split, 0, 0, {}, {}, 638.29149900000004, 89.303574499999996, 20.884864799999999, 0.46025385200000002, {1.0058051202011131,14.928716361963668}, 20.884864799999999, 0.46025385200000002},
    {18, "split/typed split", {{4, 0.18396696479320407}, {7, 0.36580740644094167}, {9, 0.14317174292484139}, {10, 0.30705388584101295}}, Kind::Split, 0, 0, {}, {}, 258.11170900000002, 121.81117999999999, 7.8580028999999998, 0.27699036100000002, {0.039455541140560345,8.7436655334234459,3.0767001998862167,0.26883763545046641}, 7.8580028999999998, 0.27699036100000002},
    {19, "split/fa split", {{1, 0.86344171034005535}, {9, 0.10247124844944024}, {10, 0.034087041210504467}}, Kind::Split, 0, 0, {}, {}, 252.524317, 97.6688501, 2.5966230000000001, 0.5, {0.74020408197333121,6.6794361571294534,0.54639579673694227}, 4.0332734800000001, 0.309518144},
    {20, "homog/typed dewT(P)", {{1, 0.89136390573071511}, {2, 0.089917018700704093}, {10, 0.018719075568580774}}, Kind::DewTemperature, 7.0789618799999996, 289.68984, {0.9617500498442243,0.0073550348229337514,0.030894915332841829}, {0.89136390573071511,0.089917018700704093,0.018719075568580774}, 0, 0, 0, 0, {}, 289.68984, 0},
    {21, "split/typed split", {{1, 0.93003253853707746}, {3, 0.069967461462922528}}, Kind::Split, 0, 0, {}, {}, 298.99370900000002, 125.536074, 6.58077603, 0.48880553199999999, {1.1050515175957685,0.34351807863987499}, 6.58077603, 0.48880553199999999},
    {22, "homog/typed dewT(P)", {{9, 0.87958771972051608}, {10, 0.12041228027948389}}, Kind::DewTemperature, 5.2145155599999997, 211.209429, {0.4878104261573234,0.5121895738426766}, {0.87958771972051608,0.1204122802794839}, 0, 0, 0, 0, {}, 211.209429, 0},
    {23, "split/fa split", {{0, 0.000155809432100757}, {1, 0.00019341747474805373}, {3, 0.99954490566525434}, {8, 0.00010586742789679987}}, Kind::Split, 0, 0, {}, {}, 347.44607100000002, 195.185733, 5.6617699999999997, 0.5, {0.0076909788416804374,2.9602598274119827,1.0130241831168529,18.083427468205812}, 6.6491546699999997, 0.84811329400000002},
    // A dense split: each phase on the only real root of its cubic, both
    // below 3b, 0.23 % apart in volume (29.10891 MPa on 63.67358 / 63.81980).
    {24, "split/typed split", {{1, 0.06086135592995872}, {4, 0.40162875568879053}, {5, 0.26943299038969776}, {6, 0.070583457265254099}, {8, 0.19749344072629887}}, Kind::Split, 0, 0, {}, {}, 280.43944399999998, 63.682212499999999, 29.1089068, 0.059191733099999998, {0.17304911248474331,0.023027694599956083,2.1349208147771166,2.419044061680089,2.3980592906922622}, 29.1089068, 0.059191733099999998},
    {25, "homog/typed bubT(P)", {{0, 0.65302066732347486}, {1, 0.089261840915460938}, {2, 0.25771749176106429}}, Kind::BubbleTemperature, 36.014695500000002, 487.43428499999999, {0.65302066732347486,0.089261840915460938,0.25771749176106429}, {0.00013640029059147759,0.025582436818420567,0.97428116289098787}, 0, 0, 0, 0, {}, 487.43428499999999, 0},
    {26, "homog/typed dewT(P)", {{1, 0.81940223370817478}, {2, 0.036976568479327412}, {9, 0.1436211978124978}}, Kind::DewTemperature, 7.1526768799999996, 284.07621899999998, {0.96304074535214035,0.0032946537894252802,0.03366460085843441}, {0.81940223370817478,0.036976568479327412,0.1436211978124978}, 0, 0, 0, 0, {}, 284.07621899999998, 0},
    {27, "split/typed split", {{9, 0.98271644942243075}, {10, 0.017283550577569234}}, Kind::Split, 0, 0, {}, {}, 193.59802199999999, 129.05068, 4.70186759, 0.12518199499999999, {1.2119019610727064,0.039226009264142013}, 4.70186759, 0.12518199499999999},
    {28, "homog/typed dewP(T)", {{0, 1.5087752506973159e-06}, {2, 5.9077506152372341e-06}, {7, 0.00074151744791361757}, {9, 0.99925106602622038}}, Kind::DewPressure, 142.80262400000001, 1.29253142, {0.99983621235365516,1.1164808672898346e-10,1.7625995386247107e-08,0.00016376990870117482}, {1.5087752198967435e-06,5.9077506152374162e-06,0.00074151744791364045,0.99925106602625124}, 0, 0, 0, 0, {}, 1.29253142, 0},
    {29, "homog/fa dewT(P)", {{1, 0.97412811424167312}, {3, 0.025871885758326829}}, Kind::DewTemperature, 5.9610993399999996, 298.14999999999998, {0.92114661406351517,0.078853385936484804}, {0.97412811424167312,0.025871885758326833}, 0, 0, 0, 0, {}, 290.006418, 0},
    {30, "split/fa split", {{0, 0.3743650786927768}, {4, 0.23015976502391677}, {5, 0.35498894075369508}, {10, 0.040486215529611284}}, Kind::Split, 0, 0, {}, {}, 445.24803600000001, 52.325198399999998, 46.559310000000004, 0.5, {0.017944412774540466,0.44059323285818469,1.3454799594728526,0.66808229547907061}, 86.005921799999996, 0.052483647299999998},
    // Dew and bubble temperatures 3-10 % below the top of their branch with
    // the true answer typed (the truth from the sampler's own 128-bit
    // reference). The First Approach's liquid of a dew point with H2 is
    // nearly pure H2, which has no liquid root there: the runs end on one
    // state, and the estimate's own two phases give the answer (31, 32).
    // Where the run reaches another real root of the same equations a
    // kelvin or more off (33: 31.33423 K, 34: 249.0111 K, 35: 166.5995 K),
    // it shows that one, which the test's own solve holds.
    {31, "homog/typed dewT(P)", {{3, 0.00023842113199999999}, {5, 0.99976157886799999}}, Kind::DewTemperature, 8.0449411899999994, 88.179778900000002, {0.0063496083122054322,0.99365039168779457}, {0.00023842113200000004,0.99976157886799999}, 0, 0, 0, 0, {}, 88.17977889458713, 0},
    {32, "homog/typed dewT(P)", {{3, 8.241975e-06}, {4, 0.00025008284199999999}, {5, 0.99927767129400002}, {8, 0.00046400388900000002}}, Kind::DewTemperature, 1.2563907000000001, 97.471791899999999, {0.00021795845505381156,0.013231685093151488,0.98619679423456785,0.00035356221722689329}, {8.241975e-06,0.00025008284199999999,0.99927767129399991,0.00046400388900000002}, 0, 0, 0, 0, {}, 97.471791887812785, 0},
    {33, "homog/typed dewT(P)", {{5, 0.99989768730299999}, {6, 3.2013269999999999e-06}, {8, 9.9111370000000006e-05}}, Kind::DewTemperature, 1.04563147, 30.954629000000001, {0.99992104451193486,2.4309971370548744e-06,7.6524490928073802e-05}, {0.99989768730299988,3.201326999999999e-06,9.9111369999999979e-05}, 0, 0, 0, 0, {}, 30.954629005484882, 0, Outcome::Other},
    {34, "homog/typed dewT(P)", {{3, 0.38906708760999997}, {5, 0.018913908322}, {7, 0.59201900406800001}}, Kind::DewTemperature, 11.1336122, 245.39729800000001, {0.96134742126227291,0.0017441029893894347,0.036908475748337513}, {0.38906708761000003,0.018913908322,0.59201900406800001}, 0, 0, 0, 0, {}, 245.397298315179, 0, Outcome::Other},
    {35, "homog/typed bubT(P)", {{0, 0.072513096210999994}, {6, 0.175118195403}, {7, 0.107707025373}, {8, 0.28180772691700001}, {9, 0.36285395609600002}}, Kind::BubbleTemperature, 4.6839947200000003, 170.43207799999999, {0.072513096210999994,0.175118195403,0.107707025373,0.28180772691700001,0.36285395609600002}, {6.5280878520064144e-06,0.23682617260322356,0.16360143355795437,0.37482518165037354,0.22474068410059644}, 0, 0, 0, 0, {}, 170.43207802426585, 0, Outcome::Other},
    // Bubble points at a few kelvin whose liquid holds a gas hundreds of
    // e-folds below its vapour: ln phi of H2S = -677 in 36's liquid, so its
    // vapour's H2S fraction is 1.5e-294. The engine reports no coefficient
    // beyond exp(+-227) (it gives 1); the equilibrium takes those from their
    // logarithms, and its fugacities are shown (checked below).
    {36, "homog/typed bubP(T)", {{3, 0.42011587879899998}, {5, 0.49623545082800002}, {7, 0.083648670373}}, Kind::BubblePressure, 1.69450224, 0.0011480184599999999, {0.42011587879899998,0.49623545082800002,0.083648670373}, {0,1,6.3294387783197245e-157}, 0, 0, 0, 0, {}, 0.0011480184587020588, 0},
    // A bubble temperature at 10 K whose passes meet coefficients beyond the
    // cut-off on their way and reach the answer typed with them as reported.
    // With true coefficients from the start the passes go another way, to
    // another bubble temperature at the same pressure, 35.31576 K: so runs
    // are made with true coefficients only where the others found nothing.
    {37, "homog/typed bubT(P)", {{3, 0.0041058863979999997}, {5, 0.31485111375699998}, {6, 0.497109131077}, {8, 0.183933868768}}, Kind::BubbleTemperature, 0.071643009600000002, 9.9776213400000007, {0.0041058863979999997,0.31485111375699998,0.497109131077,0.183933868768}, {0.0001268579770884687,0.26066403357599416,0.5419801150958673,0.19722899335105004}, 0, 0, 0, 0, {}, 9.977621339871364, 0},
};

// The test's own solve from the point shown: Newton in long double, and
// where that does not settle (within a few millionths of a critical point),
// a bubble or dew point solved in 113 bits.
struct OwnRoot {
  bool settled = false, twoPhases = false;
  double T = 0, P = 0, VX = 0, VY = 0;
  std::vector<double> x, y;  // the long double solve's phases (the 113-bit one gives none)
};
OwnRoot OwnSolve(const EquilibriumResult& r, bool pressure, bool dew, bool split) {
  const cf::TwoPhaseRoot own =
      cf::TwoPhaseNewton(cf::PublishedGases(), r.beta, pressure, r.T, r.P, r.x, r.y, r.VX, r.VY);
  if (own.settled || split) return {own.settled, !own.OneState(), own.T, own.P, own.VX, own.VY, own.x, own.y};
  const quad_two_phases::Root wide =
      quad_two_phases::Solve(cf::PublishedGases(), dew, pressure, r.T, r.P, dew ? r.x : r.y, r.VX, r.VY);
  return {wide.settled, wide.VX < wide.VY * (1 - 1e-5), wide.T, wide.P, wide.VX, wide.VY, {}, {}};
}

class SampleCases : public CoreState, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleCases, ShownRightOrRefused) {
  const SampleCase& c = GetParam();
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const bool split = c.kind == Kind::Split;
  const bool pressure = split || c.kind == Kind::BubblePressure || c.kind == Kind::DewPressure;
  const bool dew = c.kind == Kind::DewPressure || c.kind == Kind::DewTemperature;
  const Sought sought = pressure ? Sought::Pressure : Sought::Temperature;
  EquilibriumResult r;
  if (split) {
    r = LiquidVapourCalculation({number, z, c.K, c.T, c.Vb, c.P0, c.F});
  } else {
    r = HomogenizationCalculation({number, z, c.x, c.y,
                                   dew ? HomogenizationMode::DewPoint : HomogenizationMode::BubblePoint, sought,
                                   c.given, c.estimate});
  }
  if (r.verdict != EquilibriumVerdict::Solution) {
    EXPECT_EQ(c.outcome, Outcome::Refused)
        << "refused: verdict " << static_cast<int>(r.verdict) << " stop " << static_cast<int>(r.stop);
    return;
  }
  EXPECT_NE(c.outcome, Outcome::Refused);
  const double shown = r.Iterate(sought);
  // The truth carries nine digits: its own rounding is added.
  const bool right = std::fabs(shown - c.truth) <= HalfDigit(c.truth) + 5e-9 * c.truth &&
                     (!split || std::fabs(r.F - c.truthF) <= HalfDigit(c.truthF) + 5e-9);
  EXPECT_EQ(right, c.outcome == Outcome::Right) << "shown " << shown << " truth " << c.truth;
  const OwnRoot own = OwnSolve(r, pressure, dew, split);
  ASSERT_TRUE(own.settled && own.twoPhases);
  EXPECT_NEAR(pressure ? own.P : own.T, shown, HalfDigit(shown));
  EXPECT_NEAR(own.VX, r.VX, HalfDigit(r.VX));
  EXPECT_NEAR(own.VY, r.VY, HalfDigit(r.VY));
  // The fugacities shown are x phi P of that solution, each phase on its
  // own root, also for coefficients beyond the cut-off of the reported ones.
  const std::vector<cf::Gas> gases = cf::PublishedGases();
  for (const bool vapour : {false, true}) {
    if (own.x.empty()) break;
    const std::vector<double>& w = vapour ? own.y : own.x;
    const std::vector<double>& shownFugacity = vapour ? r.fugacityY : r.fugacityX;
    double V = 0;
    const std::vector<double> lnPhi = cf::LnPhi(gases, w, own.T, own.P, vapour, V);
    for (std::size_t i = 0; i < gases.size(); ++i) {
      if (!(gases[i].x > 0)) continue;
      const double f = std::exp(std::log(w[i]) + lnPhi[i] + std::log(own.P));
      EXPECT_NEAR(shownFugacity.at(i), f, HalfDigit(f)) << (vapour ? "Phase Y" : "Phase X") << " gas " << i;
    }
  }
}

// The fugacities of case 36 are normal doubles, however far beyond the
// coefficients' cut-off; a state whose vapour holds H2S 1e-14 times more
// thinly would show a fugacity of about 7e-312, which a double holds only
// with a few digits: no such result counts as computable.
TEST_F(SampleCases, FugacityBeyondTheDoublesIsNotComputable) {
  const SampleCase& c = kCases.at(35);
  ASSERT_EQ(c.number, 36);
  core_test::PublishParts(c.parts);
  const std::vector<double> z = core_test::Fractions();
  const EquilibriumResult r = HomogenizationCalculation(
      {number, z, c.x, c.y, HomogenizationMode::BubblePoint, Sought::Pressure, c.given, c.estimate});
  ASSERT_EQ(r.verdict, EquilibriumVerdict::Solution);
  EXPECT_TRUE(CheckEquilibrium(number, z, r.T, r.P, r.x, r.y, 0, 0).computable);
  std::vector<double> thinner = r.y;
  thinner.at(0) *= 1e-14;  // H2S, the first gas of the fluid
  EXPECT_FALSE(CheckEquilibrium(number, z, r.T, r.P, r.x, thinner, 0, 0).computable);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           return "case" + std::to_string(info.param.number);
                         });

}  // namespace
