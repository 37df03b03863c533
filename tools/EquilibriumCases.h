#pragma once
// The sampler's cases: a fluid of one of four classes, a kind (bubble or dew
// pressure at a given temperature, bubble or dew temperature at a given
// pressure, the liquid-vapour split at a given temperature and bulk molar
// volume), a band of 1 - T/T_ref, and the true answer from the reference
// solver (tools/EquilibriumTruth.h). The same seed gives the same cases.
//
// Fluid classes:
//   0 (i)   CO2 with 1-20 % of one or two of CH4, N2, H2S, C2H6;
//   1 (ii)  CH4 with 1-20 % of N2 or C2H6;
//   2 (iii) one gas with traces (1e-6 to 1e-3, log-uniform) of one to three others;
//   3 (iv)  3-5 random gases, fractions uniform on the simplex.
// Random fluids (--fluids random), random subsets of the eleven gases,
// fractions uniform on the simplex:
//   4 (r2-3)     2 or 3 gases;
//   5 (r4-6)     4 to 6 gases;
//   6 (r7-11)    7 to 11 gases;
//   7 (r-traces) 2 to 11 gases, one to three of them (never all) traces of
//                0.5e-6 to 1.5e-6; the last gas drawn takes the rest.
// Every fraction is a multiple of 1e-12 and they add up to exactly 1, as the
// fluid window publishes them.
// Bands of 1 - T/T_ref (T_ref: the highest temperature of the fluid's own
// bubble or dew branch; for the split, of the whole envelope):
//   inclusion fluids: 0: 0.3-0.5, 1: 0.1-0.3, 2: 0.03-0.1, 3: 0.01-0.03,
//   4: 1e-3-1e-2, 5: 1e-6-1e-3 (log-uniform inside each band but the first);
//   random fluids: 6: T log-uniform from 2 K to 0.2 T_ref, 7: 0.5-0.8,
//   8: 0.1-0.5, 9: 0.01-0.1, 10: 1e-4-1e-2, 11: 1e-6-1e-4 (log-uniform
//   inside each band but 7 and 8).
// A random fluid's split has its bulk volume log-uniform between the bulk
// volumes of the two lowest crossings of its envelope at T, up to 1e9
// cm3/mol. Random fluids' branches are also traced below their low-pressure
// start, down to 1.9 K or to pressures below any double. A case is drawn
// only where every number a window shows of its truth (P, T, volumes,
// fractions, fugacities) lies within 1e-300 .. 1e300; the fluids dropped
// are counted by reason.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "EquilibriumTruth.h"

namespace eqsample {

enum class Window { Homogenization, Split };
enum class Kind { BubP, DewP, BubT, DewT, Split };

inline constexpr int kBands = 12;
inline constexpr int kClasses = 8;

// The two distributions of fluids: classes 0-3 and bands 0-5, or classes
// 4-7 and bands 6-11.
enum class Fluids { Inclusion, Random };
const char* FluidsName(Fluids f);  // "inclusion", "random"
std::optional<Fluids> FluidsFromName(const std::string& name);

const char* WindowName(Window w);  // "homog", "split"
const char* KindName(Kind k);      // "bubP(T)", "dewP(T)", "bubT(P)", "dewT(P)", "split"
const char* BandName(int band);    // ">0.3", "0.1-0.3", ...
const char* ClassName(int cls);    // "i" .. "iv", "r2-3" .. "r-traces"
std::optional<Kind> KindFromName(const std::string& name);

struct Fluid {
  std::vector<int> slots;  // gas slots in slot order
  std::vector<double> z;   // their mole fractions
};

// The fluid published as the fluid window publishes it: gases in slot
// order, composition, number and the constants of CriticalValues.
void Publish(const Fluid& f);

// The published fluid as the reference solver's mixture. The constants are
// the published a_waals, b_waals; they are checked against the critical
// constants of each gas and the cross terms against the geometric mean, and
// the program stops with a message when they disagree.
eqtruth::Mixture PublishedMixture();

// The true answer of a case.
struct Truth {
  eqtruth::State state;
  long double value = 0;  // the sought P (MPa) or T (K); split: P
  long double F = 0;      // split: vapour volume fraction beta VY / Vb
  long double Tref = 0;
  long double delta = 0;  // 1 - T / Tref
};

struct Case {
  Window window = Window::Homogenization;
  Kind kind = Kind::BubP;
  int id = 0;
  int cls = 0;
  int band = 0;
  std::uint64_t seed = 0;
  Fluid fluid;
  double given = 0;  // T in K (pressure sought, split) or P in MPa (temperature sought)
  double Vb = 0;     // split: bulk molar volume, cm3/mol
  Truth truth;
  int attempts = 0;  // fluids drawn until one gave the case
  // Why the fluids drawn before it gave no case ("reason:count;...").
  std::string dropped;
};

Fluids FluidsOf(const Case& c);
// The lowest temperature a case's branches are traced down to (0: from
// their start upward only, as for inclusion fluids).
eqtruth::Real LowestTraceT(Fluids f);

// Case `id` of a window under `seed`: its band, class and kind follow from
// id (band = id mod 6, class = (id / 6) mod 4, each shifted into the
// random fluids' own for those; homogenization kind = (id / 24) mod 4);
// fluids are drawn until one gives a true answer (at most 60).
// Where no fluid gives a case, `why` (when given) receives the reasons.
std::optional<Case> MakeCase(std::uint64_t seed, Window window, int id, Fluids fluids = Fluids::Inclusion,
                             std::string* why = nullptr);

// The true answer for given inputs, from the trace of the fluid published
// now, nearest to `near` in ln (the sought value of a homogenization, the
// pressure of a split; a homogenization's among the crossings whose bulk is
// stable, eqtruth::BulkStable, when there is one); used for cases read from
// a file and for the root a First Approach asks for.
std::optional<Truth> TruthNear(Kind kind, double given, double Vb, double near, Fluids fluids = Fluids::Inclusion);

// "%.17g", "%.9g" and "%.7g" (the windows' "%.7g" of NumberToText: "0" for 0).
std::string Digits(double v, int significant);
double Parse(const std::string& text);

}  // namespace eqsample
