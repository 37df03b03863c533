// stability_sampler: random spinodals and critical-point searches through
// the engine, called as the spinodal and critical-point windows call it,
// judged against references computed apart from the engine's solvers
// (StabilityTruth.h, binary128).
//
//   stability_sampler --out FILE.csv [--seed S] [--spinodals N] [--criticals N]
//                     [--shard I --shards K] [--typed7] [--press-mix]
//   stability_sampler --summary FILE.csv
//   stability_sampler --compare A.csv B.csv [--list N]
//   stability_sampler --check
//   stability_sampler --show-spinodal ID | --show-critical ID
//   stability_sampler --fluid H2O=0.8,CH4=0.2 (--at V | --brackets UP LOW)
//
// A case is the same in every run with the same seed, whatever the shard
// or the engine: its inputs come from its own random stream. With
// --press-mix the cases are those of a press that costs most: a third of
// the fluids carry traces of exactly 1e-6, and the critical-point brackets
// are the default ones, near b (1e-3 .. 2e-2 of b above it) or next to b
// (1e-12 .. 1e-8 of b above it), a third each.
//
// Every row carries the CPU time of the press (cpuMs: the engine's call as
// the window makes it); the summary gives its median, 99th percentile and
// largest by kind and bracket kind.
//
// Outcomes: right (every value shown within half a unit of its seventh
// significant digit of the truth), right_noP (so, with the pressure left
// out), not_critical (a critical point shown where the criticality
// condition does not vanish: no root of it within 1e-4 of the volume
// shown), wrong_T / wrong_V / wrong_P (the first value shown that is not),
// refused (nothing shown although a true answer exists: a spinodal above
// the window's 2 K, a critical point above 1 K inside the brackets), none
// (nothing shown and no true answer).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SamplerOutcomeNames.h"
#include "StabilityClosedForms.h"
#include "StabilityTruth.h"
#include "engine/Core.h"
#include "engine/Secant.h"
#include "engine/Stability.h"
#include "engine/StabilitySpinodalResults.h"

namespace {

using sampler_truth::Quad;

// ---- numbers as the windows write and read them ------------------------------

// fw::NumberToStdText: seven significant digits, shortest form.
std::string Shown(double value) {
  if (!std::isfinite(value)) return std::string();
  if (value == 0.0) return "0";
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return std::string();
  return std::string(buffer, ptr);
}

double Read(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string Full(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The CPU time of this process, in ms.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::string Millis(double ms) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", ms);
  return buffer;
}

// ---- random cases -------------------------------------------------------------

// SplitMix64: one stream per case, seeded from (seed, kind, id).
struct Stream {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  int Below(int k) { return static_cast<int>(Next() % static_cast<std::uint64_t>(k)); }
  double LogUniform(double lo, double hi) { return lo * std::pow(hi / lo, Uniform()); }
};

Stream CaseStream(std::uint64_t seed, int kind, int id) {
  Stream s{seed * 0x100000001B3ULL + static_cast<std::uint64_t>(kind) * 0x9E3779B9ULL +
           static_cast<std::uint64_t>(id) * 0x85EBCA6BULL};
  s.Next();
  return s;
}

const char* const kGasNames[11] = {"H2O", "CO2", "N2", "H2S", "NH3", "H2", "O2", "CO", "Ar", "CH4", "C2H6"};

// Fractions by gas slot: 2 .. 11 gases; in a third of the fluids some of
// them (all but at least one) are traces of 1e-13 .. 1e-4.
// 2 .. 11 gas slots in random order.
std::vector<int> RandomSlots(Stream& s) {
  const int count = 2 + s.Below(10);
  std::vector<int> slots(11);
  for (int i = 0; i < 11; ++i) slots[i] = i;
  for (int i = 10; i > 0; --i) std::swap(slots[i], slots[s.Below(i + 1)]);
  slots.resize(count);
  return slots;
}

std::vector<double> RandomFluid(Stream& s) {
  const std::vector<int> slots = RandomSlots(s);
  const int count = static_cast<int>(slots.size());
  std::vector<double> w(11, 0.0);
  const bool traces = s.Below(3) == 0;
  const int traceCount = traces ? 1 + s.Below(count - 1) : 0;
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    w[slots[k]] = k < traceCount ? s.LogUniform(1e-13, 1e-4) : 0.01 + s.Uniform();
    sum += w[slots[k]];
  }
  for (double& f : w) f /= sum;
  return w;
}

// Fractions by gas slot as RandomFluid gives them, but in a third of the
// fluids every trace (all gases but at least one) is exactly 1e-6: a
// spinodal next to b then carries a trace's row RT/x_i of 1e-6 beside the
// rest, as in the presses that cost the critical-point window most.
std::vector<double> PressFluid(Stream& s) {
  const std::vector<int> slots = RandomSlots(s);
  const int count = static_cast<int>(slots.size());
  std::vector<double> w(11, 0.0);
  const int traceCount = s.Below(3) == 0 ? 1 + s.Below(count - 1) : 0;
  double rest = 0;
  for (int k = traceCount; k < count; ++k) rest += (w[slots[k]] = 0.01 + s.Uniform());
  const double bulk = 1.0 - 1e-6 * traceCount;
  for (int k = 0; k < count; ++k) w[slots[k]] = k < traceCount ? 1e-6 : w[slots[k]] / rest * bulk;
  return w;
}

// Publishes the fluid as the fluid window's "next" does.
void Publish(const std::vector<double>& bySlot) {
  Globals::Integer last = -1;
  for (int k = 0; k < 11; ++k) Globals::composition[k] = 0;
  for (int k = 0; k < 11; ++k) {
    if (bySlot[k] > 0) {
      ++last;
      Globals::gas[last] = k;
      Globals::composition[last] = bySlot[k];
    }
  }
  Globals::number = last;
  Globals::CriticalValues(bySlot);
}

sampler_truth::Mixture PublishedMixture() {
  sampler_truth::Mixture m;
  m.n = static_cast<int>(Globals::number);
  m.R = Globals::GasConstant;
  for (int i = 0; i <= m.n; ++i) {
    m.x.push_back(Globals::composition[i]);
    m.b.push_back(Globals::b_waals[i]);
    std::vector<double> row;
    for (int j = 0; j <= m.n; ++j) row.push_back(Globals::a_waals[i][j]);
    m.a.push_back(row);
  }
  return m;
}

std::string GasesText() {
  std::string s;
  for (int i = 0; i <= Globals::number; ++i) {
    if (i) s += ';';
    s += kGasNames[Globals::gas[i]];
  }
  return s;
}

std::string FractionsText() {
  std::string s;
  for (int i = 0; i <= Globals::number; ++i) {
    if (i) s += ';';
    s += Full(Globals::composition[i]);
  }
  return s;
}

// ---- one row of the CSV ---------------------------------------------------------

const char* const kColumns[] = {"kind",        "id",      "nGas",    "gases",   "fractions", "bracket",
                                "V",           "Vlow",    "Vb1",     "truthT",  "truthV",    "truthP",
                                "truthCount",  "engineOutcome", "engineT", "engineV", "engineP", "shownT",
                                "shownV",      "shownP",  "outcome", "iterations", "cpuMs"};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

using Row = std::map<std::string, std::string>;

std::string Header() {
  std::string s;
  for (int i = 0; i < kColumnCount; ++i) {
    if (i) s += ',';
    s += kColumns[i];
  }
  return s;
}

std::string Line(const Row& row) {
  std::string s;
  for (int i = 0; i < kColumnCount; ++i) {
    const auto it = row.find(kColumns[i]);
    if (i) s += ',';
    if (it != row.end()) s += it->second;
  }
  return s;
}

std::vector<Row> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(2);
  }
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  {
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ',')) names.push_back(f);
  }
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("kind,", 0) == 0) continue;  // headers of concatenated shards
    Row r;
    std::stringstream ss(line);
    std::string f;
    std::size_t k = 0;
    while (std::getline(ss, f, ',')) {
      if (k < names.size()) r[names[k]] = f;
      ++k;
    }
    rows.push_back(r);
  }
  return rows;
}

// Whether the window shows the pressure beside a result: versions of the
// engine that know when a pressure is not known to its seventh digit say
// so (`pressureShown` on a critical point, `pressureTold` on a spinodal),
// and the window leaves the pressure out; earlier ones always show it.
template <class Result>
bool PressureShown(const Result& r) {
  if constexpr (requires { r.pressureShown; })
    return r.pressureShown;
  else if constexpr (requires { r.pressureTold; })
    return r.pressureTold;
  else
    return true;
}

// ---- judgement --------------------------------------------------------------------

// A pressure left out beside a right T (and V) is "right_noP".
std::string Judge(const std::string& shownT, const std::string& shownV, const std::string& shownP, bool pShown,
                  Quad T, Quad V, Quad P, bool judgeV) {
  if (!sampler_truth::ShownRight(shownT, T)) return "wrong_T";
  if (judgeV && !sampler_truth::ShownRight(shownV, V)) return "wrong_V";
  if (!pShown) return "right_noP";
  if (!sampler_truth::ShownRight(shownP, P)) return "wrong_P";
  return "right";
}

// ---- the spinodal window ------------------------------------------------------------

// The window: the typed molar volume (here its 17-digit text, which reads
// back as the same double), refused at or below b; then
// Globals::SpinodalAt, which solves from 0.9 Tmax and Tmax and refuses a
// temperature of 2 K or less; T in K, P and the iteration count beside it.
// The spinodal of the published fluid at V.
Row SpinodalRow(int id, double V) {
  const double b = Globals::bMixture(Globals::number, Globals::composition);

  const sampler_truth::Model model(PublishedMixture());
  const Quad W = Quad(V) - model.b();
  const sampler_truth::Model::Spinodal truth = model.SpinodalAt(V);
  const Quad truthP = model.Pressure(truth.T, V);

  Row row;
  row["kind"] = "spin";
  row["id"] = std::to_string(id);
  row["nGas"] = std::to_string(Globals::number + 1);
  row["gases"] = GasesText();
  row["fractions"] = FractionsText();
  row["bracket"] = "-";
  row["V"] = Full(V);
  row["Vb1"] = sampler_truth::Text17(W / model.b());
  row["truthT"] = sampler_truth::Text17(truth.T);
  row["truthV"] = Full(V);
  row["truthP"] = sampler_truth::Text17(truthP);
  row["truthCount"] = truth.T > Quad(Globals::kLowestSpinodalTemperature) ? "1" : "0";

  if (!(V > b)) {
    row["engineOutcome"] = "BelowB";
    row["outcome"] = truth.T > 2 ? "refused" : "none";
    row["iterations"] = "0";
    return row;
  }
  const double start = CpuMs();
  const Globals::SpinodalResult r = Globals::SpinodalAt(Globals::number, Globals::composition, V);
  row["cpuMs"] = Millis(CpuMs() - start);
  row["engineT"] = Full(r.T);
  row["engineV"] = Full(V);
  row["engineP"] = Full(r.P);
  row["iterations"] = std::to_string(r.iterations);
  if (r.found) {
    row["engineOutcome"] = "Converged";
    row["shownT"] = Shown(r.T);
    row["shownV"] = Shown(V);
    row["shownP"] = PressureShown(r) ? Shown(r.P) : std::string();
    row["outcome"] = Judge(row["shownT"], row["shownV"], row["shownP"], PressureShown(r), truth.T, V, truthP, false);
  } else {
    // Why it refused: the search's own outcome (one more solve, only here).
    const double Tmax = Globals::SpinodalBracketTop(Globals::number);
    const Globals::SpinodalSearchResult sr =
        Globals::SpinodalSearch(Globals::number, Globals::composition, 0.9 * Tmax, Tmax, V);
    const int k = static_cast<int>(sr.outcome);
    const int known = static_cast<int>(sizeof sampler_names::kSecantOutcome / sizeof(const char*));
    row["engineOutcome"] = sr.outcome == Globals::SecantOutcome::Converged
                               ? "ConvergedAtOrBelow2K"
                               : (k < known ? sampler_names::kSecantOutcome[k] : "outcome" + std::to_string(k));
    row["iterations"] = std::to_string(sr.iterations);
    row["outcome"] = truth.T > Quad(Globals::kLowestSpinodalTemperature) ? "refused" : "none";
  }
  return row;
}

// ---- the critical-point window --------------------------------------------------------

// The window: its activation writes the default brackets (3b beside "up",
// 2b beside "low") as seven-digit texts; "calculate" reads both fields
// (typed brackets here as 17-digit texts), searches from SpinodalBracketTop
// and shows T, V and P of a result found, with the pass count.
const char* const kBracketKinds[] = {"default", "nearb", "middle", "nextb"};

// The window's default bracket texts for the published fluid.
std::pair<std::string, std::string> DefaultBrackets() {
  const auto p = Globals::PseudoCritical(Globals::number, Globals::composition);
  return {Shown(p->V_lower), Shown(p->V_upper)};
}

// The critical-point search of the published fluid from the bracket texts.
Row CriticalRow(int id, const std::string& bracketKind, const std::string& upText, const std::string& lowText) {
  const double Vup = Read(upText), Vlow = Read(lowText);

  const sampler_truth::Model model(PublishedMixture());
  const Quad lo = Quad(std::min(Vup, Vlow)), hi = Quad(std::max(Vup, Vlow));
  std::vector<Quad> inside;
  for (Quad root : model.RootsIn(lo, hi, 48)) {
    Quad T = 0;
    model.CubicForm(root, &T);
    if (T > 1) inside.push_back(root);
  }

  Row row;
  row["kind"] = "crit";
  row["id"] = std::to_string(id);
  row["nGas"] = std::to_string(Globals::number + 1);
  row["gases"] = GasesText();
  row["fractions"] = FractionsText();
  row["bracket"] = bracketKind;
  row["V"] = Full(Vup);
  row["Vlow"] = Full(Vlow);
  row["Vb1"] = sampler_truth::Text17((lo - model.b()) / model.b());
  row["truthCount"] = std::to_string(inside.size());

  const double start = CpuMs();
  const double Tmax = Globals::SpinodalBracketTop(Globals::number);
  const Globals::CriticalSearchResult r =
      Globals::CriticalPointSearch(Globals::number, Globals::composition, Tmax, Vup, Vlow);
  row["cpuMs"] = Millis(CpuMs() - start);
  const int k = static_cast<int>(r.outcome);
  const int known = static_cast<int>(sizeof sampler_names::kCriticalOutcome / sizeof(const char*));
  row["engineOutcome"] = k < known ? sampler_names::kCriticalOutcome[k] : "outcome" + std::to_string(k);
  row["engineT"] = Full(r.T);
  row["engineV"] = Full(r.V);
  row["engineP"] = Full(r.P);
  row["iterations"] = std::to_string(r.iterations);

  // The truth to judge against: for a point shown, the true critical point
  // nearest to it (in the brackets or found around it); otherwise the first
  // one inside the brackets.
  Quad truthV = inside.empty() ? Quad(0) : inside.front();
  if (r.found) {
    const Quad near = model.RootNear(Quad(r.V));
    std::vector<Quad> candidates = inside;
    if (near > 0) candidates.push_back(near);
    truthV = 0;
    for (Quad c : candidates)
      if (truthV == 0 || sampler_truth::Abs(c - Quad(r.V)) < sampler_truth::Abs(truthV - Quad(r.V))) truthV = c;
  }
  Quad truthT = 0, truthP = 0;
  if (truthV > 0) {
    model.CubicForm(truthV, &truthT);
    truthP = model.Pressure(truthT, truthV);
    row["truthT"] = sampler_truth::Text17(truthT);
    row["truthV"] = sampler_truth::Text17(truthV);
    row["truthP"] = sampler_truth::Text17(truthP);
  }
  if (r.found) {
    row["shownT"] = Shown(r.T);
    row["shownV"] = Shown(r.V);
    row["shownP"] = PressureShown(r) ? Shown(r.P) : std::string();
    // A point is critical where the criticality condition C3 vanishes: a
    // root of it next to the volume shown. One farther than 1e-4 of V is
    // another point, whatever the digits (a digit off is wrong_V).
    const bool critical = truthV > 0 && sampler_truth::Abs(truthV - Quad(r.V)) <= Quad(1e-4) * Quad(r.V);
    row["outcome"] = critical ? Judge(row["shownT"], row["shownV"], row["shownP"], PressureShown(r), truthT, truthV,
                                      truthP, true)
                              : "not_critical";
  } else {
    row["outcome"] = inside.empty() ? "none" : "refused";
  }
  return row;
}

// How a typed volume reaches the window: its 17-digit text (the default;
// it reads back as the same double) or, with --typed7, its seven-digit
// text, as copied from a result the windows show.
bool typedSeven = false;
std::string Typed(double V) { return typedSeven ? Shown(V) : Full(V); }

// The cases of --press-mix (see the head of this file).
bool pressMix = false;
std::vector<double> CaseFluid(Stream& s) { return pressMix ? PressFluid(s) : RandomFluid(s); }

Row SpinodalCase(std::uint64_t seed, int id) {
  Stream s = CaseStream(seed, 1, id);
  Publish(CaseFluid(s));
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  return SpinodalRow(id, Read(Typed(b * (1.0 + s.LogUniform(1e-12, 10.0)))));
}

Row CriticalCase(std::uint64_t seed, int id) {
  Stream s = CaseStream(seed, 2, id);
  Publish(CaseFluid(s));
  int kind = s.Below(3);
  if (pressMix && kind == 2) kind = 3;  // next to b in place of the middle
  if (kind == 0) {
    const auto [up, low] = DefaultBrackets();
    return CriticalRow(id, kBracketKinds[kind], up, low);
  }
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  const double lo = kind == 1 ? 1e-3 : kind == 2 ? 2e-2 : 1e-12, hi = kind == 1 ? 2e-2 : kind == 2 ? 2.0 : 1e-8;
  const double t1 = s.LogUniform(lo, hi), t2 = s.LogUniform(lo, hi);
  return CriticalRow(id, kBracketKinds[kind], Typed(b * (1.0 + std::max(t1, t2))), Typed(b * (1.0 + std::min(t1, t2))));
}

// A fluid written as "H2O=0.8,CH4=0.2", published.
void PublishText(const std::string& text) {
  std::vector<double> bySlot(11, 0.0);
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    const auto eq = item.find('=');
    const std::string name = item.substr(0, eq);
    bool known = false;
    for (int k = 0; k < 11; ++k)
      if (name == kGasNames[k]) {
        bySlot[k] = Read(item.substr(eq + 1));
        known = true;
      }
    if (!known || eq == std::string::npos) {
      std::cerr << "not a gas=fraction: " << item << "\n";
      std::exit(2);
    }
  }
  Publish(bySlot);
}

// ---- summaries ------------------------------------------------------------------------

const std::vector<std::string> kOutcomes = {"right",   "right_noP", "not_critical", "wrong_T",
                                            "wrong_V", "wrong_P",   "refused",      "none"};

void PrintCounts(const std::vector<Row>& rows, const std::string& kind, const std::string& groupColumn) {
  std::map<std::string, std::map<std::string, int>> table;
  std::set<std::string> groups;
  for (const Row& r : rows) {
    if (r.at("kind") != kind) continue;
    std::string g;
    if (groupColumn == "x0") {
      // Component 0 is the amount held fixed in the stability matrices; a
      // trace there leaves the amounts' block of the matrix nearly singular.
      const double x0 = Read(r.at("fractions"));
      g = x0 < 1e-8 ? "x0 < 1e-8" : x0 < 1e-4 ? "x0 < 1e-4" : "x0 >= 1e-4";
    } else {
      g = r.at(groupColumn);
    }
    if (groupColumn == "nGas" && g.size() == 1) g = " " + g;
    groups.insert(g);
    ++table[g][r.at("outcome")];
    ++table["all"][r.at("outcome")];
  }
  if (groups.empty()) return;
  std::printf("%-5s by %-8s", kind.c_str(), groupColumn.c_str());
  for (const auto& o : kOutcomes) std::printf(" %12s", o.c_str());
  std::printf(" %8s\n", "total");
  groups.insert("all");
  for (const auto& g : groups) {
    int total = 0;
    std::printf("  %-15s", g.c_str());
    for (const auto& o : kOutcomes) {
      std::printf(" %12d", table[g][o]);
      total += table[g][o];
    }
    std::printf(" %8d\n", total);
  }
}

double SmallestFraction(const Row& r) {
  double smallest = 1;
  std::stringstream ss(r.at("fractions"));
  std::string f;
  while (std::getline(ss, f, ';')) smallest = std::min(smallest, Read(f));
  return smallest;
}

// The refusal line of the spinodals, per gas count: the smallest V/b - 1
// shown (below it every spinodal is refused), the largest V/b - 1 refused
// although a spinodal above 2 K exists, and the refusals above 1e-7 and
// 1e-4; then the outcomes by decade of V/b - 1.
void PrintRefusalLines(const std::vector<Row>& rows, bool withoutTraces) {
  struct Line {
    double lastRefused = 0, firstShown = 1e300;
    int refused = 0, above7 = 0, above4 = 0;
  };
  std::map<int, Line> lines;
  std::map<int, std::map<std::string, int>> decades;
  for (const Row& r : rows) {
    if (r.at("kind") != "spin") continue;
    if (withoutTraces && SmallestFraction(r) < 1e-4) continue;
    const int n = std::stoi(r.at("nGas"));
    const double t = Read(r.at("Vb1"));
    const std::string& o = r.at("outcome");
    ++decades[static_cast<int>(std::floor(std::log10(t)))][o];
    for (Line* p : {&lines[n], &lines[0]}) {
      if (o == "refused") {
        p->lastRefused = std::max(p->lastRefused, t);
        ++p->refused;
        if (t > 1e-7) ++p->above7;
        if (t > 1e-4) ++p->above4;
      } else if (o != "none") {
        p->firstShown = std::min(p->firstShown, t);
      }
    }
  }
  std::printf("spinodal refusal line (V/b - 1)%s\n  %-6s %12s %13s %8s %11s %11s\n",
              withoutTraces ? ", fluids without a fraction below 1e-4" : "", "gases", "first shown",
              "last refused", "refused", "above 1e-7", "above 1e-4");
  for (const auto& [n, l] : lines)
    std::printf("  %-6s %12.3e %13.3e %8d %11d %11d\n", n == 0 ? "all" : std::to_string(n).c_str(), l.firstShown,
                l.lastRefused, l.refused, l.above7, l.above4);
  if (withoutTraces) return;
  std::printf("spinodals by decade of V/b - 1\n  %-7s", "decade");
  for (const auto& o : kOutcomes) std::printf(" %12s", o.c_str());
  std::printf("\n");
  for (auto& [d, counts] : decades) {
    std::printf("  1e%+-5d", d);
    for (const auto& o : kOutcomes) std::printf(" %12d", counts[o]);
    std::printf("\n");
  }
}

void PrintEngineOutcomes(const std::vector<Row>& rows) {
  std::map<std::string, int> counts;
  for (const Row& r : rows)
    if (r.at("outcome") == "refused" || r.at("outcome") == "none")
      ++counts[r.at("kind") + " " + r.at("outcome") + " " + r.at("engineOutcome")];
  std::printf("engine outcomes of the cases not shown\n");
  for (const auto& [k, c] : counts) std::printf("  %-48s %8d\n", k.c_str(), c);
}

// The CPU time per press (median, 99th percentile, largest, in ms) by kind
// and, for the critical points, by bracket kind.
struct CpuFigures {
  std::size_t count = 0;
  double median = 0, p99 = 0, max = 0;
};
CpuFigures CpuOf(std::vector<double> ms) {
  CpuFigures f;
  f.count = ms.size();
  if (ms.empty()) return f;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)]; };
  f.median = at(0.5);
  f.p99 = at(0.99);
  f.max = ms.back();
  return f;
}
std::map<std::string, std::vector<double>> CpuGroups(const std::vector<Row>& rows) {
  std::map<std::string, std::vector<double>> groups;
  for (const Row& r : rows) {
    const auto it = r.find("cpuMs");
    if (it == r.end() || it->second.empty()) continue;
    const double ms = Read(it->second);
    groups[r.at("kind") + " all"].push_back(ms);
    if (r.at("kind") == "crit") groups["crit " + r.at("bracket")].push_back(ms);
  }
  return groups;
}
void PrintCpu(const std::vector<Row>& rows) {
  const auto groups = CpuGroups(rows);
  if (groups.empty()) return;
  std::printf("CPU per press (ms)\n  %-14s %8s %10s %10s %10s\n", "cases", "count", "median", "99th", "max");
  for (const auto& [g, ms] : groups) {
    const CpuFigures f = CpuOf(ms);
    std::printf("  %-14s %8zu %10.3f %10.3f %10.3f\n", g.c_str(), f.count, f.median, f.p99, f.max);
  }
}

int Summary(const std::vector<Row>& rows) {
  PrintCounts(rows, "spin", "nGas");
  PrintCounts(rows, "spin", "x0");
  PrintRefusalLines(rows, false);
  PrintRefusalLines(rows, true);
  PrintCounts(rows, "crit", "nGas");
  PrintCounts(rows, "crit", "bracket");
  PrintCounts(rows, "crit", "x0");
  PrintEngineOutcomes(rows);
  PrintCpu(rows);
  return 0;
}

// ---- comparison -------------------------------------------------------------------------

bool Failed(const std::string& o) { return o != "right" && o != "right_noP" && o != "none"; }

bool ShownDiffers(const Row& a, const Row& b) {
  return a.at("shownT") != b.at("shownT") || a.at("shownV") != b.at("shownV") || a.at("shownP") != b.at("shownP");
}

std::string ShownChange(const Row& a, const Row& b) {
  const std::string& kind = a.at("kind");
  return kind + " " + a.at("id") + " " + a.at("bracket") + " " + a.at("gases") + " " + a.at("fractions") + " V " +
         a.at("V") + (kind == "crit" ? " / " + a.at("Vlow") : "") + ": T " + a.at("shownT") + " V " +
         a.at("shownV") + " P " + a.at("shownP") + " (" + a.at("outcome") + ") -> T " + b.at("shownT") + " V " +
         b.at("shownV") + " P " + b.at("shownP") + " (" + b.at("outcome") + ")";
}

// The CPU per press of both runs side by side, by the groups of PrintCpu.
void PrintCpuComparison(const std::vector<Row>& A, const std::vector<Row>& B) {
  const auto cpuA = CpuGroups(A), cpuB = CpuGroups(B);
  if (cpuA.empty() && cpuB.empty()) return;
  std::printf("CPU per press (ms), A | B\n  %-14s %10s %10s %10s | %10s %10s %10s\n", "cases", "median", "99th",
              "max", "median", "99th", "max");
  for (const auto& [g, ms] : cpuA) {
    const auto it = cpuB.find(g);
    const CpuFigures a = CpuOf(ms), b = it == cpuB.end() ? CpuFigures{} : CpuOf(it->second);
    std::printf("  %-14s %10.3f %10.3f %10.3f | %10.3f %10.3f %10.3f\n", g.c_str(), a.median, a.p99, a.max, b.median,
                b.p99, b.max);
  }
}

int Compare(const std::vector<Row>& A, const std::vector<Row>& B, int list) {
  std::map<std::string, const Row*> byKey;
  for (const Row& r : B) byKey[r.at("kind") + ":" + r.at("id")] = &r;
  std::map<std::string, int> lost, changed, rightInA;
  int common = 0, inputsDiffer = 0;
  std::vector<std::string> listed, changedListed, shownListed;
  for (const Row& a : A) {
    const auto it = byKey.find(a.at("kind") + ":" + a.at("id"));
    if (it == byKey.end()) continue;
    const Row& b = *it->second;
    ++common;
    const std::string kind = a.at("kind");
    if (a.at("fractions") != b.at("fractions") || a.at("V") != b.at("V") || a.at("Vlow") != b.at("Vlow")) {
      ++inputsDiffer;
      continue;
    }
    if (a.at("outcome") == "right" && Failed(b.at("outcome"))) {
      ++lost[kind + " right->" + b.at("outcome")];
      if (static_cast<int>(listed.size()) < list)
        listed.push_back(kind + " " + a.at("id") + " " + a.at("gases") + " " + a.at("fractions") + " V " +
                         a.at("V") + (kind == "crit" ? " / " + a.at("Vlow") : "") + " Vb1 " + a.at("Vb1") +
                         ": A " + a.at("shownT") + " K, B " + b.at("engineOutcome") + " " + b.at("shownT") +
                         " (truth " + a.at("truthT") + ")");
    }
    else if (a.at("outcome") != b.at("outcome")) ++lost[kind + " " + a.at("outcome") + "->" + b.at("outcome")];
    bool any = false;
    for (const char* c : {"shownT", "shownV", "shownP", "engineT", "engineV", "engineP", "engineOutcome", "outcome",
                          "iterations"}) {
      if (a.at(c) != b.at(c)) {
        ++changed[kind + " " + c];
        any = true;
      }
    }
    // The check that a change leaves alone what double already did: among
    // the cases right in A, those whose T or iteration count moved at all.
    if (a.at("outcome") == "right") {
      const std::string where =
          kind == "spin" ? "1e" + std::to_string(static_cast<int>(std::floor(std::log10(Read(a.at("Vb1"))))))
                         : a.at("bracket");
      ++rightInA[kind + " " + where + " right in A"];
      if (a.at("engineT") != b.at("engineT")) ++rightInA[kind + " " + where + " T moved"];
      if (a.at("iterations") != b.at("iterations")) ++rightInA[kind + " " + where + " iterations moved"];
    }
    // What a user sees: the digits shown, or the refusal.
    if (ShownDiffers(a, b)) {
      ++changed[kind + " shown"];
      if (static_cast<int>(shownListed.size()) < list) shownListed.push_back(ShownChange(a, b));
    }
    if (any) {
      ++changed[kind + " any"];
      // Where the change happens: next to b (spinodals) or by bracket kind.
      const std::string where =
          kind == "spin" ? "1e" + std::to_string(static_cast<int>(std::floor(std::log10(Read(a.at("Vb1"))))))
                         : a.at("bracket");
      ++changed[kind + " any at " + where];
      if (static_cast<int>(changedListed.size()) < list)
        changedListed.push_back(kind + " " + a.at("id") + " " + where + " Vb1 " + a.at("Vb1") + ": T " + a.at("engineT") +
                                " -> " + b.at("engineT") + ", " + a.at("engineOutcome") + " -> " +
                                b.at("engineOutcome") + ", iterations " + a.at("iterations") + " -> " +
                                b.at("iterations") + ", " + a.at("outcome") + " -> " + b.at("outcome"));
    }
    ++changed[kind + " cases"];
  }
  std::printf("cases in both: %d (inputs differ: %d)\n", common, inputsDiffer);
  std::printf("outcome moves from A to B\n");
  for (const auto& [k, c] : lost) std::printf("  %-32s %8d\n", k.c_str(), c);
  std::printf("cases whose value changed at all (A vs B)\n");
  for (const auto& [k, c] : changed) std::printf("  %-32s %8d\n", k.c_str(), c);
  std::printf("cases right in A whose T or iteration count moved in B\n");
  for (const auto& [k, c] : rightInA) std::printf("  %-40s %8d\n", k.c_str(), c);
  if (!listed.empty()) std::printf("right in A, refused or wrong in B (first %d)\n", list);
  for (const auto& l : listed) std::printf("  %s\n", l.c_str());
  if (!shownListed.empty()) std::printf("shown digits or refusal changed (first %d)\n", list);
  for (const auto& l : shownListed) std::printf("  %s\n", l.c_str());
  if (!changedListed.empty()) std::printf("changed at all (first %d)\n", list);
  for (const auto& l : changedListed) std::printf("  %s\n", l.c_str());
  PrintCpuComparison(A, B);
  return 0;
}

// ---- checks of the references ------------------------------------------------------------

// One gas: T = 2 a W^2/(R V^3), Vc = 3b, Tc = 8a/(27 R b). The failures.
int CheckPureGases() {
  int failures = 0;
  for (int slot = 0; slot < 11; ++slot) {
    std::vector<double> f(11, 0.0);
    f[slot] = 1;
    Publish(f);
    const sampler_truth::Model m(PublishedMixture());
    const Quad a = m.a(), b = m.b(), R = Globals::GasConstant;
    for (double t : {1e-10, 1e-5, 0.3, 2.0, 9.0}) {
      const Quad V = b * (1 + Quad(t)), W = V - b;
      const Quad T = m.SpinodalAt(V).T, closed = 2 * a * W * W / (R * V * V * V);
      if (sampler_truth::Abs(T / closed - 1) > Quad(1e-28)) {
        std::printf("pure spinodal %s V/b-1 %g: %s vs %s\n", kGasNames[slot], t, sampler_truth::Text17(T).c_str(),
                    sampler_truth::Text17(closed).c_str());
        ++failures;
      }
    }
    const auto roots = m.RootsIn(b * Quad(1.5), b * 6, 32);
    Quad Tc = 0;
    if (roots.size() == 1) m.CubicForm(roots[0], &Tc);
    const Quad TcClosed = 8 * a / (27 * R * b);
    if (roots.size() != 1 || sampler_truth::Abs(roots[0] / (3 * b) - 1) > Quad(1e-25) ||
        sampler_truth::Abs(Tc / TcClosed - 1) > Quad(1e-25)) {
      std::printf("pure critical point %s: %zu roots\n", kGasNames[slot], roots.size());
      ++failures;
    }
  }
  std::printf("pure gases: spinodal and critical point against the closed forms checked\n");
  return failures;
}

// Mixtures: the direct determinant changes sign across T* (1 -/+ d), with
// d the smallest of 1e-20 .. 1e-6 at which binary128 tells the sign (both
// signs opposite and stable when d grows).
void CheckMixtureSpinodals(std::uint64_t seed) {
  double worstRankOne = 0;
  std::map<int, int> signChecked, signAt;
  int signFailed = 0, cases = 0;
  for (int id = 0; id < 3000; ++id) {
    Stream s = CaseStream(seed, 3, id);
    Publish(RandomFluid(s));
    const sampler_truth::Model m(PublishedMixture());
    const double t = s.LogUniform(1e-10, 10.0);
    const Quad V = Quad(Read(Full(static_cast<double>(m.b()) * (1 + t))));
    const auto sp = m.SpinodalAt(V);
    if (!(sp.T > 0)) continue;
    ++cases;
    // The engine's cross terms are the geometric means rounded to double,
    // so Q is rank one only to some 1e-16 of a/V: the estimate moves by
    // some 1e-13 K, relative to T* only where T* itself is tiny.
    if (sp.T > 2)
      worstRankOne = std::max(worstRankOne, static_cast<double>(sampler_truth::Abs(sp.rankOneT / sp.T - 1)));
    int decided = 0;
    for (int e = 20; e >= 6; --e) {
      const Quad d = sampler_truth::Pow10(-e);
      const Quad lo = m.DirectDeterminant(sp.T * (1 - d), V), hi = m.DirectDeterminant(sp.T * (1 + d), V);
      if (lo < 0 && hi > 0) {
        decided = e;
        break;
      }
    }
    const int decade = static_cast<int>(std::floor(std::log10(t)));
    if (decided) {
      ++signChecked[decade];
      signAt[decade] = std::max(signAt[decade], decided);
    } else {
      ++signFailed;
      if (signFailed <= 5)
        std::printf("  no sign change of the direct determinant within 1e-6 of T*: id %d V/b-1 %.3g T* %s\n", id, t,
                    sampler_truth::Text17(sp.T).c_str());
    }
  }
  std::printf("mixtures: %d spinodals; rank-one estimate within %.2e of T* (T* > 2 K); the direct binary128 determinant\n"
              "changes sign around T* in all but %d (by decade of V/b - 1: cases, finest relative bracket 1e-k)\n",
              cases, worstRankOne, signFailed);
  for (const auto& [d, c] : signChecked) std::printf("  1e%+d: %5d  k = %d\n", d, c, signAt[d]);
}

// The critical points against the closed form (long double, the cubic
// form written from the rank-one structure with their own gas constants):
// every root found between 1.02 b and 10 b.
void CheckCriticalPoints(std::uint64_t seed) {
  double worstV = 0, worstT = 0;
  int roots = 0, unmatched = 0;
  for (int id = 0; id < 600; ++id) {
    Stream s = CaseStream(seed, 4, id);
    const std::vector<double> f = RandomFluid(s);
    Publish(f);
    const sampler_truth::Model m(PublishedMixture());
    closed_form::Fluid fluid;
    for (int k = 0; k < 11; ++k)
      if (f[k] > 0) fluid.push_back({k, f[k]});
    const closed_form::ClosedMixture closed = closed_form::Closed(fluid);
    for (Quad V : m.RootsIn(m.b() * Quad(1.02), m.b() * 10, 48)) {
      Quad T = 0;
      m.CubicForm(V, &T);
      if (!(T > 2)) continue;
      ++roots;
      const long double v = static_cast<long double>(V);
      const auto [Tc, Vc] = closed_form::ClosedCriticalPoint(closed, v * (1 - 1e-4L), v * (1 + 1e-4L));
      if (Vc == 0) {
        ++unmatched;
        continue;
      }
      worstV = std::max(worstV, std::fabs(Vc / static_cast<double>(V) - 1));
      worstT = std::max(worstT, std::fabs(Tc / static_cast<double>(T) - 1));
    }
  }
  std::printf("critical points: %d roots (T > 2 K) of 600 fluids between 1.02 b and 10 b; the closed form\n"
              "places them within %.2e (V) and %.2e (T); %d without its sign change there\n",
              roots, worstV, worstT, unmatched);
}

// The references against what does not come from them: the pure-gas
// spinodal and critical point in closed form, the sign change of the
// engine's matrix evaluated directly in binary128 around T*, and the
// rank-one estimate of T*.
int Check(std::uint64_t seed) {
  const int failures = CheckPureGases();
  CheckMixtureSpinodals(seed);
  CheckCriticalPoints(seed);
  return failures ? 1 : 0;
}

// One spinodal case in detail: the references beside each other (the
// binary128 T*, the closed form with its own constants in long
// double, the sign of the engine's matrix evaluated directly in binary128
// around T* and at the engine's T).
int ShowSpinodal(const Row& row) {
  for (const char* c : kColumns) std::printf("  %-14s %s\n", c, row.count(c) ? row.at(c).c_str() : "");
  const sampler_truth::Model m(PublishedMixture());
  const Quad V = Read(row.at("V"));
  const Quad T = m.SpinodalAt(V).T;
  closed_form::Fluid fluid;
  for (int i = 0; i <= Globals::number; ++i) fluid.push_back({static_cast<int>(Globals::gas[i]), Globals::composition[i]});
  const long double closed = closed_form::ClosedSpinodal(closed_form::Closed(fluid), static_cast<long double>(V));
  std::printf("  binary128 T*   %s\n  closed form   %.19Lg (relative %.2Le)\n", sampler_truth::Text17(T).c_str(),
              closed, closed / static_cast<long double>(T) - 1);
  for (double d : {-1e-9, -1e-12, 1e-12, 1e-9})
    std::printf("  sign of det S at T* (1 %+g): %+d\n", d,
                m.DirectDeterminant(T * (1 + Quad(d)), V) > 0 ? 1 : -1);
  const double E = Read(row.at("engineT"));
  if (E > 0) std::printf("  sign of det S at the engine's T: %+d\n", m.DirectDeterminant(E, V) > 0 ? 1 : -1);
  return 0;
}

// One critical case in detail: the roots of the critical condition inside
// the brackets, the signs of C3 around the engine's V, and the closed
// form (long double, its own constants) bisected around the reference.
int ShowCritical(const Row& row) {
  for (const char* c : kColumns) std::printf("  %-14s %s\n", c, row.count(c) ? row.at(c).c_str() : "");
  const sampler_truth::Model m(PublishedMixture());
  const Quad up = Read(row.at("V")), low = Read(row.at("Vlow"));
  for (Quad root : m.RootsIn(up < low ? up : low, up < low ? low : up, 400)) {
    Quad T = 0;
    m.CubicForm(root, &T);
    std::printf("  root in the brackets: V %s T %s\n", sampler_truth::Text17(root).c_str(),
                sampler_truth::Text17(T).c_str());
  }
  const double E = Read(row.at("engineV"));
  if (E > 0)
    for (double d : {-1e-6, -1e-8, 1e-8, 1e-6})
      std::printf("  C3 at the engine's V (1 %+g): %+.3e\n", d,
                  static_cast<double>(m.CubicForm(Quad(E) * (1 + Quad(d)))));
  if (row.count("truthV") && !row.at("truthV").empty()) {
    closed_form::Fluid fluid;
    for (int i = 0; i <= Globals::number; ++i)
      fluid.push_back({static_cast<int>(Globals::gas[i]), Globals::composition[i]});
    const long double v = Read(row.at("truthV"));
    const auto [Tc, Vc] =
        closed_form::ClosedCriticalPoint(closed_form::Closed(fluid), v * (1 - 1e-4L), v * (1 + 1e-4L));
    std::printf("  closed form: V %.17g T %.17g\n", Vc, Tc);
  }
  return 0;
}

// ---- main ---------------------------------------------------------------------------------

int Usage() {
  std::fprintf(stderr,
               "usage: stability_sampler --out FILE.csv [--seed S] [--spinodals N] [--criticals N] "
               "[--shard I --shards K] [--typed7] [--press-mix]\n"
               "       stability_sampler --summary FILE.csv\n"
               "       stability_sampler --compare A.csv B.csv [--list N]\n"
               "       stability_sampler --check [--seed S]\n"
               "       stability_sampler --show-spinodal ID | --show-critical ID [--seed S]\n"
               "       stability_sampler --fluid H2O=0.8,CH4=0.2 (--at V | --brackets UP LOW | (default brackets))\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::uint64_t seed = 47;
  int spinodals = 33000, criticals = 12000, shard = 0, shards = 1, list = 50;
  std::string out, summary, compareA, compareB, fluid, at, up, low;
  bool check = false;
  int showSpinodal = -1, showCritical = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= args.size()) std::exit(Usage());
      return args[++i];
    };
    if (a == "--out") out = next();
    else if (a == "--seed") seed = std::stoull(next());
    else if (a == "--spinodals") spinodals = std::stoi(next());
    else if (a == "--criticals") criticals = std::stoi(next());
    else if (a == "--shard") shard = std::stoi(next());
    else if (a == "--shards") shards = std::stoi(next());
    else if (a == "--summary") summary = next();
    else if (a == "--list") list = std::stoi(next());
    else if (a == "--check") check = true;
    else if (a == "--show-spinodal") showSpinodal = std::stoi(next());
    else if (a == "--show-critical") showCritical = std::stoi(next());
    else if (a == "--fluid") fluid = next();
    else if (a == "--typed7") typedSeven = true;
    else if (a == "--press-mix") pressMix = true;
    else if (a == "--at") at = next();
    else if (a == "--brackets") {
      up = next();
      low = next();
    }
    else if (a == "--compare") {
      compareA = next();
      compareB = next();
    } else return Usage();
  }
  if (check) return Check(seed);
  if (showSpinodal >= 0) return ShowSpinodal(SpinodalCase(seed, showSpinodal));
  if (showCritical >= 0) return ShowCritical(CriticalCase(seed, showCritical));
  if (!fluid.empty()) {
    PublishText(fluid);
    if (!at.empty()) return ShowSpinodal(SpinodalRow(0, Read(at)));
    if (up.empty()) std::tie(up, low) = DefaultBrackets();
    return ShowCritical(CriticalRow(0, "typed", up, low));
  }
  if (!summary.empty()) return Summary(ReadCsv(summary));
  if (!compareA.empty()) return Compare(ReadCsv(compareA), ReadCsv(compareB), list);
  if (out.empty() || shards < 1 || shard < 0 || shard >= shards) return Usage();

  std::ofstream file(out);
  file << Header() << "\n";
  std::vector<Row> rows;
  for (int id = shard; id < spinodals; id += shards) {
    rows.push_back(SpinodalCase(seed, id));
    file << Line(rows.back()) << "\n";
  }
  for (int id = shard; id < criticals; id += shards) {
    rows.push_back(CriticalCase(seed, id));
    file << Line(rows.back()) << "\n";
  }
  file.close();
  return Summary(rows);
}
