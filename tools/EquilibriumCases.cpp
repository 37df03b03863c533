/*
 * Draws reproducible liquid-vapour equilibrium cases and computes the answer of each with the
 * reference solver. An attempt draws a fluid, publishes it to the engine's globals, reads it back
 * as the solver's mixture, traces its bubble or dew branches and looks up a state at a temperature
 * set by the band. An attempt that fails is dropped and the next fluid comes from the same random
 * stream, up to 60. The mixture is read from those globals, so the fluid in question must be the
 * one published last. Given quantities are rounded to nine digits before the final solve, so that
 * the answer belongs to the numbers the case carries.
 */
#include "EquilibriumCases.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>

#include "engine/Core.h"
#include "engine/GasData.h"

namespace eqsample {

using eqtruth::Real;

const char* WindowName(Window w) { return w == Window::Homogenization ? "homog" : "split"; }

const char* KindName(Kind k) {
  switch (k) {
    case Kind::BubP: return "bubP(T)";
    case Kind::DewP: return "dewP(T)";
    case Kind::BubT: return "bubT(P)";
    case Kind::DewT: return "dewT(P)";
    case Kind::Split: return "split";
  }
  return "";
}

// Matches against KindName's own texts, so a renamed kind stays readable here; the match is exact,
// case included.
std::optional<Kind> KindFromName(const std::string& name) {
  for (Kind k : {Kind::BubP, Kind::DewP, Kind::BubT, Kind::DewT, Kind::Split})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

const char* BandName(int band) {
  // Ordered by Case::band: six names for inclusion fluids, then six marked "r:" for random ones.
  // Raising kBands without adding a name would leave a null pointer in the table.
  static const char* names[kBands] = {">0.3",      "0.1-0.3",   "0.03-0.1",   "0.01-0.03",
                                      "1e-3-1e-2", "<1e-3",     "r:T<0.2Tref", "r:0.5-0.8",
                                      "r:0.1-0.5", "r:0.01-0.1", "r:1e-4-1e-2", "r:1e-6-1e-4"};
  return band >= 0 && band < kBands ? names[band] : "?";
}

const char* ClassName(int cls) {
  static const char* names[kClasses] = {"i", "ii", "iii", "iv", "r2-3", "r4-6", "r7-11", "r-traces"};
  return cls >= 0 && cls < kClasses ? names[cls] : "?";
}

const char* FluidsName(Fluids f) { return f == Fluids::Inclusion ? "inclusion" : "random"; }

std::optional<Fluids> FluidsFromName(const std::string& name) {
  for (Fluids f : {Fluids::Inclusion, Fluids::Random})
    if (name == FluidsName(f)) return f;
  return std::nullopt;
}

// The class number alone tells the distribution: 4 is the shift MakeCase adds to the class of a
// random fluid.
Fluids FluidsOf(const Case& c) { return c.cls >= 4 ? Fluids::Random : Fluids::Inclusion; }

// Random fluids are drawn down to 2 K: their branches are traced to just
// below it.
Real LowestTraceT(Fluids f) { return f == Fluids::Random ? 1.9L : 0; }

// Negative zero also prints as "0", because it compares equal to 0.0. Otherwise the text is that
// of "%g" at the given precision, whatever the locale: 1234567.8 at 7 digits gives "1234568".
std::string Digits(double v, int significant) {
  if (v == 0.0) return "0";
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, significant);
  if (ec != std::errc()) return "";
  return std::string(buffer, ptr);
}

// Text that holds no number, or one out of a double's range, leaves v at 0. Leading blanks or a
// plus sign count as no number, and characters after the number are ignored.
double Parse(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  return v;
}

namespace {

// The double that a nine-digit text reads back as: 300.123456789 becomes 300.123457. Solving for
// this value keeps a case and its printed form the same question.
double Round9(double v) { return Parse(Digits(v, 9)); }

// Packs the gases present to the front in slot order. CO2 (slot 1) with CH4 (slot 9) gives gas[0]
// = 1, gas[1] = 9 and number = 1, the index of the last gas and not the count.
void Publish(const std::vector<double>& bySlot) {
  Globals::Integer last = -1;
  for (int k = 0; k < 11; ++k) {
    if (bySlot[k] > 0) {
      ++last;
      Globals::gas[static_cast<std::size_t>(last)] = k;
      Globals::composition[static_cast<std::size_t>(last)] = bySlot[k];
    }
  }
  // Clears what a previous fluid with more gases left behind.
  for (Globals::Integer i = last + 1; i <= 10; ++i) Globals::composition[static_cast<std::size_t>(i)] = 0;
  Globals::number = last;
  // Takes the fractions by slot, whereas the a_waals and b_waals read afterwards in
  // PublishedMixture are indexed by packed position.
  Globals::CriticalValues(bySlot);
}

}  // namespace

void Publish(const Fluid& f) {
  std::vector<double> bySlot(11, 0.0);
  for (std::size_t i = 0; i < f.slots.size(); ++i) bySlot[static_cast<std::size_t>(f.slots[i])] = f.z[i];
  Publish(bySlot);
}

eqtruth::Mixture PublishedMixture() {
  eqtruth::Mixture m;
  m.c = static_cast<int>(Globals::number) + 1;
  m.z.resize(m.c);
  m.b.resize(m.c);
  m.a.resize(m.c * m.c);
  // Fractions held as doubles need not add up to exactly 1, so they are normalised again in the
  // solver's wider type.
  Real sum = 0;
  for (int i = 0; i < m.c; ++i) sum += Globals::composition[i];
  for (int i = 0; i < m.c; ++i) {
    m.z[i] = Globals::composition[i] / sum;
    m.b[i] = Globals::b_waals[i];
    // The published constants against each gas's critical point.
    const Globals::GasData& g = Globals::kGasData[static_cast<std::size_t>(Globals::gas[i])];
    const Real Tc = g.criticalT, Pc = g.criticalP;
    const Real a = 27 * eqtruth::kR * eqtruth::kR * Tc * Tc / (64 * Pc), b = eqtruth::kR * Tc / (8 * Pc);
    // The tolerance is between four and five double epsilons: it lets rounding through and little
    // else. Beyond it the reference would solve another mixture than the engine, so the program
    // stops.
    if (std::fabs(Globals::a_waals[i][i] / a - 1) > 1e-15L || std::fabs(Globals::b_waals[i] / b - 1) > 1e-15L) {
      std::fprintf(stderr, "published a, b of %s differ from the critical constants'\n", g.name);
      std::exit(2);
    }
  }
  for (int i = 0; i < m.c; ++i)
    for (int j = 0; j < m.c; ++j) {
      // Computed afresh in Real from the two diagonal terms, so the solver's matrix does not carry
      // the rounding of the published cross terms. The matrix is stored row by row.
      const Real aij = std::sqrt(static_cast<Real>(Globals::a_waals[i][i]) * Globals::a_waals[j][j]);
      m.a[i * m.c + j] = aij;
      if (std::fabs(Globals::a_waals[i][j] / aij - 1) > 1e-15L) {
        std::fprintf(stderr, "published cross term a[%d][%d] is not the geometric mean\n", i, j);
        std::exit(2);
      }
    }
  return m;
}

namespace {

// The order must be that of Globals::kGasData, because Publish stores these values in
// Globals::gas, which indexes that table.
enum Slot { H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6 };
constexpr std::int64_t kScale = 1000000000000;  // the fluid window's 10^12
constexpr double kLowestT = 2;                  // K, the coldest random case

// Fractions by slot as multiples of 1e-12 adding up to 1: every entry but
// `main` is rounded, `main` takes the rest.
Fluid ToFluid(const std::vector<double>& bySlot, int main) {
  std::int64_t units[11] = {};
  std::int64_t rest = kScale;
  for (int k = 0; k < 11; ++k) {
    if (k == main || !(bySlot[k] > 0)) continue;
    // At least one unit, so that rounding cannot remove a gas that was drawn: 3e-13 is 0.3 units
    // and would round to 0.
    units[k] = std::max<std::int64_t>(1, std::llround(bySlot[k] * static_cast<double>(kScale)));
    rest -= units[k];
  }
  // Makes the integer sum exact: with 12345678901 units of one other gas, `main` gets
  // 987654321099. The others must total less than 1, or `main` would drop out of the fluid.
  units[main] = rest;
  Fluid f;
  for (int k = 0; k < 11; ++k)
    if (units[k] > 0) {
      f.slots.push_back(k);
      // Both integers are below 2^53 and so exact as doubles; the quotient is then the double
      // nearest the decimal fraction, the same one its text would parse to.
      f.z.push_back(static_cast<double>(units[k]) / static_cast<double>(kScale));
    }
  return f;
}

// The order and number of random draws are part of the result: one draw more or less changes the
// rest of the attempt and the attempts after it.
Fluid DrawFluid(int cls, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> U(0.0, 1.0);
  std::vector<double> z(11, 0.0);
  // Draws without replacement by shuffling its own copy and cutting it. `count` must not exceed
  // the list, since resize would fill up with 0, which is the slot of H2O.
  auto pick = [&](std::vector<int> from, int count) {
    std::shuffle(from.begin(), from.end(), rng);
    from.resize(count);
    return from;
  };
  switch (cls) {
    case 0: {
      const auto others = pick({CH4, N2, H2S, C2H6}, 1 + static_cast<int>(U(rng) * 2));
      const double total = 0.01 + 0.19 * U(rng);
      const double share = others.size() == 1 ? 1.0 : U(rng);
      z[others[0]] = total * share;
      if (others.size() == 2) z[others[1]] = total * (1 - share);
      z[CO2] = 1 - total;
      return ToFluid(z, CO2);
    }
    case 1: {
      const int other = U(rng) < 0.5 ? N2 : C2H6;
      z[other] = 0.01 + 0.19 * U(rng);
      z[CH4] = 1 - z[other];
      return ToFluid(z, CH4);
    }
    case 2: {
      // The remainder keeps the index in range should U round up to 1: 11 % 11 is 0.
      const int main = static_cast<int>(U(rng) * 11) % 11;
      std::vector<int> rest;
      for (int k = 0; k < 11; ++k)
        if (k != main) rest.push_back(k);
      const auto traces = pick(rest, 1 + static_cast<int>(U(rng) * 3) % 3);
      double sum = 0;
      // Uniform in the exponent: U = 0.5 gives 10^-4.5, about 3.2e-5. Three traces total at most
      // 3e-3, so the main gas keeps at least 0.997.
      for (int t : traces) sum += z[t] = std::pow(10.0, -6 + 3 * U(rng));
      z[main] = 1 - sum;
      return ToFluid(z, main);
    }
    default: {
      const int count = 3 + static_cast<int>(U(rng) * 3) % 3;
      const auto gases = pick({H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6}, count);
      double sum = 0;
      // Exponential variates divided by their sum are uniform on the simplex; the added 1e-3 keeps
      // a gas from coming out at zero. U of 0, 0.5 and 0.9 give 0.001, 0.694 and 2.304, hence
      // fractions of about 0.0003, 0.231 and 0.768.
      for (int g : gases) sum += z[g] = -std::log(1 - U(rng)) + 1e-3;
      for (int g : gases) z[g] /= sum;
      return ToFluid(z, gases[0]);
    }
  }
}

double DrawDelta(int band, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> U(0.0, 1.0);
  static const double lo[6] = {0.3, 0.1, 0.03, 0.01, 1e-3, 1e-6};
  static const double hi[6] = {0.5, 0.3, 0.1, 0.03, 1e-2, 1e-3};
  if (band == 0) return lo[0] + (hi[0] - lo[0]) * U(rng);
  // Log-uniform: band 5 with U = 0.5 gives 1e-6 * 1000^0.5, about 3.2e-5. The tables cover bands 0
  // to 5; the random fluids' bands go through DrawRandomT.
  return lo[band] * std::pow(hi[band] / lo[band], U(rng));
}

// A random fluid of class 4-7 (see the header).
Fluid DrawRandomFluid(int cls, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> U(0.0, 1.0);
  static const int lo[4] = {2, 4, 7, 2}, hi[4] = {3, 6, 11, 11};
  const int k = cls - 4;
  // Uniform over lo to hi inclusive: class 5 has 4 to 6 gases, and U = 0.7 gives 4 + 2 = 6.
  const int count = lo[k] + static_cast<int>(U(rng) * (hi[k] - lo[k] + 1)) % (hi[k] - lo[k] + 1);
  std::vector<int> gases = {H2O, CO2, N2, H2S, NH3, H2, O2, CO, Ar, CH4, C2H6};
  std::shuffle(gases.begin(), gases.end(), rng);
  gases.resize(static_cast<std::size_t>(count));
  std::vector<double> z(11, 0.0);
  double sum = 0;
  for (int g : gases) sum += z[g] = -std::log(1 - U(rng)) + 1e-3;
  for (int g : gases) z[g] /= sum;
  if (cls == 7) {
    // At most count - 1 traces, so one gas at least remains to carry the bulk; a pair of gases
    // gets exactly one trace.
    const int traces = 1 + static_cast<int>(U(rng) * std::min(3, count - 1)) % std::min(3, count - 1);
    double rest = 1;
    for (int i = 0; i < traces; ++i) rest -= z[gases[i]] = 1e-6 * (0.5 + U(rng));
    double others = 0;
    for (int i = traces; i < count; ++i) others += z[gases[i]];
    // Scales the other gases to fill what the traces leave, keeping their ratios to one another.
    for (int i = traces; i < count; ++i) z[gases[i]] *= rest / others;
  }
  // Traces sit at the front of the list, so the last gas is not one of them and can absorb the
  // rounding remainder without its fraction changing noticeably.
  return ToFluid(z, gases.back());
}

// A temperature of a random fluid's band 6-11 below Tref, at least 2 K,
// from a uniform number u.
double DrawRandomT(int band, Real Tref, double u) {
  static const double lo[6] = {0, 0.5, 0.1, 0.01, 1e-4, 1e-6};
  static const double hi[6] = {0, 0.8, 0.5, 0.1, 1e-2, 1e-4};
  const int k = band - 6;
  const double top = static_cast<double>(Tref);
  // With Tref = 300 K the factor is 30, and u = 0.5 gives 2 * 30^0.5, about 11 K. Below Tref = 10
  // K the factor is held at 1 and T is 2 K whatever u is.
  if (k == 0) return kLowestT * std::pow(std::max(1.0, 0.2 * top / kLowestT), u);
  // Bands 7 and 8 are linear in delta, the rest logarithmic: band 10 with u = 0.5 gives delta =
  // 1e-3, so 299.7 K for a Tref of 300 K. The floor of 2 K can put T outside its band; the case's
  // delta is therefore taken later from the solved T.
  const double delta = k <= 2 ? lo[k] + (hi[k] - lo[k]) * u : lo[k] * std::pow(hi[k] / lo[k], u);
  return std::max(kLowestT, top * (1 - delta));
}

// Every number a window shows of a state (P and T, both volumes, every
// mole fraction and fugacity; the densities follow the volumes within a
// factor of 100) lies within kShowable of 1 in ratio: the least normal
// double, 2.2e-308, is eight orders further, room for the window's own
// products of two such factors (x phi P) to stay normal.
constexpr Real kShowable = 1e300L;

bool Showable(const eqtruth::Mixture& m, const eqtruth::State& s) {
  // Both comparisons are false for NaN, so a failed number counts as not showable.
  auto within = [](Real v) { return v > 1 / kShowable && v < kShowable; };
  bool ok = within(s.T) && within(s.P) && within(s.VL) && within(s.VY);
  for (int k = 0; ok && k < m.c; ++k) {
    const Real lnfX = eqtruth::LnFugacity(m, s.x, s.T, s.VL, k), lnfY = eqtruth::LnFugacity(m, s.y, s.T, s.VY, k);
    // Fugacities are compared by logarithm, the form the solver gives them in; the bound is about
    // 691.
    ok = within(s.x[k]) && within(s.y[k]) && std::fabs(lnfX) < std::log(kShowable) &&
         std::fabs(lnfY) < std::log(kShowable);
  }
  return ok;
}

// The branches traced last, by fluid, side and depth: the root a First
// Approach asks for is looked up on the branch its case was drawn from,
// which is not traced again (the trace is a function of these alone).
eqtruth::Branch BranchOf(const eqtruth::Mixture& m, Real beta, Real lowestT) {
  struct Entry {
    std::vector<Real> z, b;
    Real beta, lowestT;
    eqtruth::Branch branch;
  };
  // Newest first, four entries at most: the two branches of two fluids. Keys are compared for
  // exact equality, and the branch is returned by value, so a caller's copy outlives its entry.
  static std::deque<Entry> cache;
  for (const Entry& e : cache)
    if (e.z == m.z && e.b == m.b && e.beta == beta && e.lowestT == lowestT) return e.branch;
  cache.push_front({m.z, m.b, beta, lowestT, eqtruth::TraceBranch(m, beta, lowestT)});
  if (cache.size() > 4) cache.pop_back();
  return cache.front().branch;
}

// Scatters neighbouring ids over the 64-bit range; the unsigned products wrap by definition.
// Swapping the arguments gives another seed, and altering a constant changes every case drawn.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t x = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return x;
}

// The homogenization truth: a state of the branch at the given T or P.
std::optional<Truth> HomogenizationTruth(const eqtruth::Mixture& m, const eqtruth::Branch& br, Kind kind, double given,
                                         const std::function<std::size_t(const std::vector<eqtruth::State>&)>& choose,
                                         bool turns = false) {
  const bool pressureSought = kind == Kind::BubP || kind == Kind::DewP;
  // The branch is searched along the given quantity: ln T when a pressure is sought, ln P when a
  // temperature is.
  const int index = pressureSought ? eqtruth::LnT(m) : eqtruth::LnP(m);
  std::vector<eqtruth::State> found;
  for (const auto& s : eqtruth::Crossings(m, br, index, std::log(static_cast<Real>(given)), turns))
    if (eqtruth::RootsAndDistinct(m, s)) found.push_back(s);
  if (found.empty()) return std::nullopt;
  Truth t;
  // `choose` sees a list with at least one state and must return an index inside it.
  t.state = found[choose(found)];
  t.value = pressureSought ? t.state.P : t.state.T;
  t.Tref = br.Tref;
  t.delta = 1 - t.state.T / br.Tref;
  return t;
}

// The temperature-sought truth of a crossing at T: its pressure typed to
// nine digits into `given`, the state solved again there, below the
// branch's top.
std::optional<Truth> AtTypedPressure(const eqtruth::Mixture& m, const eqtruth::Branch& br, const eqtruth::State& atT,
                                     double& given) {
  // Rounding shifts the pressure slightly, so the temperature drawn earlier is no longer its exact
  // answer and serves as the starting point. `given` is overwritten even when the solve then
  // fails.
  given = Round9(static_cast<double>(atT.P));
  const auto s = eqtruth::Resolve(m, atT, {eqtruth::Beta(m), br.beta}, {eqtruth::LnP(m), std::log(static_cast<Real>(given))});
  // At or above Tref delta would be zero or negative; the negated comparison also turns NaN away.
  if (!s || !(s->T < br.Tref)) return std::nullopt;
  Truth t;
  t.state = *s;
  t.value = s->T;
  t.Tref = br.Tref;
  t.delta = 1 - s->T / br.Tref;
  return t;
}

// The split truth at T and Vb, from a flash at T from the lowest envelope
// crossing to exp(lnP).
std::optional<Truth> SplitTruth(const eqtruth::Mixture& m, const eqtruth::State& lowest, double T, Real lnP,
                                double Vb, Real Tref) {
  const auto flash = eqtruth::FlashFrom(m, lowest, std::log(static_cast<Real>(T)), lnP);
  if (!flash || !(flash->beta > 0) || !(flash->beta < 1)) return std::nullopt;
  // Vb = 0 asks for the volume the flash itself arrives at; a positive Vb is the volume to meet.
  const Real V = Vb > 0 ? Vb : (1 - flash->beta) * flash->VL + flash->beta * flash->VY;
  // The flash fixed T and P; this solve fixes T and the volume, and the pressure becomes a result.
  const auto s = eqtruth::Resolve(m, *flash, {eqtruth::LnT(m), std::log(static_cast<Real>(T))},
                                  eqtruth::VolumeBalance(V));
  if (!s || !(s->beta > 0) || !(s->beta < 1)) return std::nullopt;
  Truth t;
  t.state = *s;
  t.value = s->P;
  // With beta = 0.1, VY = 2000 and VL = 50 the bulk volume is 245 and F = 200 / 245, about 0.82: a
  // small molar share of vapour can fill most of the volume.
  t.F = s->beta * s->VY / V;
  t.Tref = Tref;
  t.delta = 1 - s->T / Tref;
  return t;
}

// Every crossing of the envelope at T, lowest pressure first.
std::vector<eqtruth::State> EnvelopeAt(const eqtruth::Mixture& m, const std::vector<const eqtruth::Branch*>& branches,
                                       double T) {
  std::vector<eqtruth::State> all;
  for (const eqtruth::Branch* br : branches)
    for (const auto& s : eqtruth::Crossings(m, *br, eqtruth::LnT(m), std::log(static_cast<Real>(T)))) all.push_back(s);
  // Callers rely on this order: env[0] and env[1] bound the region from which a split is drawn.
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.P < b.P; });
  return all;
}

// The largest bulk molar volume of a random fluid's split, cm3/mol.
constexpr Real kLargestVb = 1e9L;

// Scans the whole branch, with no assumption about where its coldest point lies; an empty branch
// gives 0.
Real LowestT(const eqtruth::Branch& br) {
  Real T = br.points.empty() ? 0 : br.points.front().T;
  for (const auto& s : br.points) T = std::min(T, s.T);
  return T;
}

// A random fluid's homogenization case at a temperature of its band: nullptr,
// or why this fluid gives none.
const char* RandomHomogenization(Case& c, const eqtruth::Mixture& m, double uT,
                                 const std::function<std::size_t(const std::vector<eqtruth::State>&)>& choose) {
  const bool bubble = c.kind == Kind::BubP || c.kind == Kind::BubT;
  const eqtruth::Branch br = BranchOf(m, bubble ? 0 : 1, LowestTraceT(Fluids::Random));
  if (!br.ok) return br.end[0] != '\0' ? br.end : "no top";
  const double T = Round9(DrawRandomT(c.band, br.Tref, uT));
  if (T < LowestT(br)) return "T below the trace";
  // Even when a temperature is sought, the state is first found at the drawn T, which places it in
  // the band; its pressure then becomes the given quantity.
  const auto atT = HomogenizationTruth(m, br, bubble ? Kind::BubP : Kind::DewP, T, choose);
  if (!atT) return "no crossing";
  if (!Showable(m, atT->state)) return "not showable";
  if (c.kind == Kind::BubP || c.kind == Kind::DewP) {
    c.given = T;
    c.truth = *atT;
    return nullptr;
  }
  const auto atP = AtTypedPressure(m, br, atT->state, c.given);
  if (!atP) return "no crossing at P";
  if (!Showable(m, atP->state)) return "not showable";
  c.truth = *atP;
  return nullptr;
}

// A random fluid's split at a temperature of its band and a bulk volume
// log-uniform between the bulk volumes of the envelope's two lowest
// crossings (at most kLargestVb), continued from the nearer of them: nullptr,
// or why this fluid gives none.
const char* RandomSplit(Case& c, const eqtruth::Mixture& m, double uT, double pickB) {
  const Real lowest = LowestTraceT(Fluids::Random);
  const eqtruth::Branch bub = BranchOf(m, 0, lowest), dew = BranchOf(m, 1, lowest);
  if (!dew.ok && !bub.ok) return "no top";
  Real Tref = 0;
  for (const auto* br : {&bub, &dew})
    if (br->ok) Tref = std::max(Tref, br->Tref);
  const double T = Round9(DrawRandomT(c.band, Tref, uT));
  const auto env = EnvelopeAt(m, {&bub, &dew}, T);
  // Separates a temperature the traces did not reach from one they reached without two crossings,
  // for the tally of reasons.
  if (env.size() < 2) return T < std::max(LowestT(bub), LowestT(dew)) ? "T below the trace" : "no crossing";
  // The phase that makes up the whole fluid at a crossing: the liquid at a bubble point (beta 0),
  // the vapour at a dew point (beta 1).
  auto bulk = [](const eqtruth::State& s) { return s.beta < 0.5L ? s.VL : s.VY; };
  const Real hi = std::min(bulk(env[0]), kLargestVb), lo = bulk(env[1]);
  if (!(hi > lo)) return "no bulk volume";
  // The margins of 2 % in ln stay clear of both crossings, where one phase vanishes. For lo = 100,
  // hi = 1e6 and pickB = 0.5 the volume is 1e4.
  c.Vb = Round9(static_cast<double>(std::exp(std::log(lo) + (0.02L + 0.96L * pickB) * (std::log(hi) - std::log(lo)))));
  // Continued from the crossing whose bulk volume is nearer in ln: at a few
  // K the lowest crossing's vapour lies 40 units of ln above any Vb drawn.
  const Real lnVb = std::log(static_cast<Real>(c.Vb));
  const bool fromLowest = std::fabs(lnVb - std::log(bulk(env[0]))) <= std::fabs(lnVb - std::log(lo));
  const auto s = eqtruth::SplitAtVolume(m, fromLowest ? env[0] : env[1], c.Vb);
  if (!s || !(s->beta > 0) || !(s->beta < 1) || !eqtruth::RootsAndDistinct(m, *s)) return "no split";
  const Real F = s->beta * s->VY / c.Vb;
  // Tested besides beta, because F can round to 1 while beta is below 1, when the liquid's share
  // of the volume is lost in the last digit.
  if (!(F > 0) || !(F < 1)) return "no split";
  if (!Showable(m, *s)) return "not showable";
  c.given = T;
  c.truth.state = *s;
  c.truth.value = s->P;
  c.truth.F = F;
  c.truth.Tref = Tref;
  c.truth.delta = 1 - s->T / Tref;
  return nullptr;
}

// The map keeps the reasons sorted, so equal counts give equal text, such as "T below the
// trace:2;no top:1".
std::string Tally(const std::map<std::string, int>& reasons) {
  std::string t;
  for (const auto& [why, n] : reasons) t.append(t.empty() ? "" : ";").append(why + ":" + std::to_string(n));
  return t;
}

// A random fluid's case: fluids drawn until one gives it.
std::optional<Case> MakeRandomCase(Case c, std::string* why) {
  std::mt19937_64 rng(c.seed);
  std::uniform_real_distribution<double> U(0.0, 1.0);
  std::map<std::string, int> dropped;
  for (c.attempts = 1; c.attempts <= 60; ++c.attempts) {
    c.fluid = DrawRandomFluid(c.cls, rng);
    // Drawn before any test, so what an attempt takes from the stream does not depend on where it
    // fails.
    const double uT = U(rng), pickA = U(rng), pickB = U(rng);
    Publish(c.fluid);
    const eqtruth::Mixture m = PublishedMixture();
    auto choose = [&](const std::vector<eqtruth::State>& v) {
      // Maps pickA to an index: 0.7 of three crossings gives 2. The minimum covers a product that
      // rounds up to the size.
      return std::min(v.size() - 1, static_cast<std::size_t>(pickA * static_cast<double>(v.size())));
    };
    const char* reason = c.window == Window::Split ? RandomSplit(c, m, uT, pickB)
                                                   : RandomHomogenization(c, m, uT, choose);
    if (reason == nullptr) {
      c.dropped = Tally(dropped);
      return c;
    }
    ++dropped[reason];
  }
  if (why != nullptr) *why = Tally(dropped);
  return std::nullopt;
}

}  // namespace

std::optional<Case> MakeCase(std::uint64_t seed, Window window, int id, Fluids fluids, std::string* why) {
  Case c;
  c.window = window;
  c.id = id;
  const bool random = fluids == Fluids::Random;
  // Id 31 gives band 1, class 1 and kind 1 (DewP), or band 7 and class 5 for random fluids. A run
  // of 96 ids covers each homogenization combination once, 24 each split one. Ids must not be
  // negative, and the cast below relies on the order of the first four kinds.
  c.band = id % 6 + (random ? 6 : 0);
  c.cls = (id / 6) % 4 + (random ? 4 : 0);
  c.kind = window == Window::Split ? Kind::Split : static_cast<Kind>((id / 24) % 4);
  // The inner number is 1 to 4, different for each pairing of window and distribution, so equal
  // ids in two of them draw from different streams.
  c.seed = Mix(Mix(seed, (window == Window::Split ? 2 : 1) + (random ? 2 : 0)), static_cast<std::uint64_t>(id));
  if (random) return MakeRandomCase(c, why);
  std::mt19937_64 rng(c.seed);
  std::uniform_real_distribution<double> U(0.0, 1.0);
  for (c.attempts = 1; c.attempts <= 60; ++c.attempts) {
    c.fluid = DrawFluid(c.cls, rng);
    const double delta = DrawDelta(c.band, rng);
    const double pickA = U(rng), pickB = U(rng);
    Publish(c.fluid);
    const eqtruth::Mixture m = PublishedMixture();
    auto choose = [&](const std::vector<eqtruth::State>& v) {
      return std::min(v.size() - 1, static_cast<std::size_t>(pickA * static_cast<double>(v.size())));
    };
    if (window == Window::Homogenization) {
      const bool bubble = c.kind == Kind::BubP || c.kind == Kind::BubT;
      const eqtruth::Branch br = BranchOf(m, bubble ? 0 : 1, 0);
      if (!br.ok) continue;
      const double T = Round9(static_cast<double>(br.Tref * (1 - delta)));
      auto atT = HomogenizationTruth(m, br, bubble ? Kind::BubP : Kind::DewP, T, choose);
      if (!atT) continue;
      if (c.kind == Kind::BubP || c.kind == Kind::DewP) {
        c.given = T;
        c.truth = *atT;
        return c;
      }
      const auto atP = AtTypedPressure(m, br, atT->state, c.given);
      if (!atP) continue;
      c.truth = *atP;
      return c;
    }
    const eqtruth::Branch bub = BranchOf(m, 0, 0), dew = BranchOf(m, 1, 0);
    if (!dew.ok && !bub.ok) continue;
    Real Tref = 0;
    for (const auto* br : {&bub, &dew})
      if (br->ok) Tref = std::max(Tref, br->Tref);
    const double T = Round9(static_cast<double>(Tref * (1 - delta)));
    const auto env = EnvelopeAt(m, {&bub, &dew}, T);
    if (env.size() < 2) continue;
    // Places the pressure between the two lowest crossings, evenly in ln: for 1 and 4 MPa and
    // pickB = 0.5 it is 2 MPa.
    const Real lnP = std::log(env[0].P) + (0.02L + 0.96L * pickB) * (std::log(env[1].P) - std::log(env[0].P));
    const auto first = SplitTruth(m, env[0], T, lnP, 0, Tref);
    if (!first) continue;
    c.given = T;
    // The first pass finds a volume that splits at this pressure; it is rounded, and the second
    // pass solves for the rounded volume, so that the stored truth answers T and Vb as given.
    c.Vb = Round9(static_cast<double>((1 - first->state.beta) * first->state.VL + first->state.beta * first->state.VY));
    const auto t = SplitTruth(m, env[0], T, lnP, c.Vb, Tref);
    if (!t || !(t->F > 0) || !(t->F < 1)) continue;
    c.truth = *t;
    return c;
  }
  return std::nullopt;
}

namespace {
void Describe(const char* what, const eqtruth::Branch& br) {
  // Silent unless the environment variable EQ_DEBUG is set, whatever its value.
  if (std::getenv("EQ_DEBUG") == nullptr) return;
  std::fprintf(stderr, "  %s: ok=%d end=%s points=%zu Tref=%.12Lg Tcrit=%.12Lg", what, br.ok, br.end, br.points.size(),
               br.Tref, br.Tcrit);
  if (!br.points.empty())
    std::fprintf(stderr, " first T=%.6Lg P=%.6Lg last T=%.9Lg P=%.9Lg", br.points.front().T, br.points.front().P,
                 br.points.back().T, br.points.back().P);
  std::fprintf(stderr, "\n");
}
}  // namespace

std::optional<Truth> TruthNear(Kind kind, double given, double Vb, double near, Fluids fluids) {
  const Real lowest = LowestTraceT(fluids);
  const eqtruth::Mixture m = PublishedMixture();
  // The crossing nearest `near` in ln among those whose bulk is stable, when
  // there is one: a metastable bubble or dew point (the bulk already
  // unstable to a third phase) is not where the fluid's first new phase
  // appears, and a window that finds the stable one answers the question.
  auto nearest = [&](const std::vector<eqtruth::State>& v) {
    const bool p = kind == Kind::BubP || kind == Kind::DewP;
    // A ratio measure: with `near` at 5, crossings at 4 and 6 lie 0.223 and 0.182 away, so 6 is
    // chosen.
    auto distance = [&](const eqtruth::State& s) { return std::fabs(std::log((p ? s.P : s.T) / near)); };
    std::vector<bool> stable(v.size());
    bool anyStable = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      stable[i] = eqtruth::BulkStable(m, v[i]);
      anyStable = anyStable || stable[i];
    }
    // The size stands for none chosen yet; on a tie the earlier crossing stays.
    std::size_t best = v.size();
    for (std::size_t i = 0; i < v.size(); ++i)
      if ((stable[i] || !anyStable) && (best == v.size() || distance(v[i]) < distance(v[best]))) best = i;
    return best;
  };
  if (kind != Kind::Split) {
    const bool bubble = kind == Kind::BubP || kind == Kind::BubT;
    // Asks with the same side and depth as MakeCase, so the branch of a case just drawn comes from
    // the cache.
    const eqtruth::Branch br = BranchOf(m, bubble ? 0 : 1, lowest);
    Describe(bubble ? "bubble" : "dew", br);
    return HomogenizationTruth(m, br, kind, given, nearest, true);
  }
  const eqtruth::Branch bub = BranchOf(m, 0, lowest), dew = BranchOf(m, 1, lowest);
  Describe("bubble", bub);
  Describe("dew", dew);
  Real Tref = std::max(bub.ok ? bub.Tref : 0, dew.ok ? dew.Tref : 0);
  const auto env = EnvelopeAt(m, {&bub, &dew}, given);
  if (env.empty()) return std::nullopt;
  // One crossing is enough here, as the flash starts from the lowest. With a positive Vb, `near`
  // leads the flash to its starting pressure, and the volume then decides the final one.
  return SplitTruth(m, env[0], given, std::log(static_cast<Real>(near)), Vb, Tref);
}

}  // namespace eqsample
