// equilibrium_sampler: how often the bubble/dew-point and liquid-vapour
// windows show the true equilibrium of a random fluid-inclusion fluid or of
// a random fluid of 2-11 gases.
//
//   equilibrium_sampler [--seed S] [--fluids inclusion|random] [--cases N] [--from F] [--shard k/N]
//                       [--window homog|split|both] [--ids I,J,...] [--out FILE.csv] [--full]
//       the cases F .. N - 1 of each window (default 0 .. 4999) of random
//       fluid-inclusion fluids or random fluids of 2-11 gases (see
//       tools/EquilibriumCases.h), each run from the window's own
//       First Approach ("fa", judged against the root nearest its estimate
//       whose bulk is stable: AskedBy) and with the true answer typed
//       ("typed"); one
//       CSV line per run; the summary tables on standard output. --ids runs
//       only the cases of those ids (the same cases as in the full sample).
//   equilibrium_sampler --summary FILE.csv [--full]
//       the summary tables of a CSV (for instance the merged shards).
//   equilibrium_sampler --compare BEFORE.csv AFTER.csv
//       runs right before whose shown digits changed, runs wrong after, and
//       the counts before and after.
//   equilibrium_sampler --cases-file FILE
//       the cases of a case file (exact inputs and truths), each judged.
//   equilibrium_sampler --recheck FILE.csv --out NEW.csv [--seed S]
//       the runs judged wrong in FILE.csv (made with seed S) run and judged
//       again by this sampler; the other lines copied.
//   equilibrium_sampler --rerun FILE.csv --out NEW.csv [--shard k/N] [--ids I,J,...]
//       the cases of FILE.csv (made by this sampler) run again with the
//       engine this sampler is built with, their truths read from the file.
//   equilibrium_sampler --self-check
//       the reference's critical points of nearly pure gases against the
//       closed forms of the pure gas.
//
// The engine keeps its fluid in global state: parallel runs are separate
// processes (--shard k/N takes the cases whose id hashes to k mod N, so
// that every shard gets every band, class and kind alike; see
// tools/equilibrium_sampler.sh).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "EquilibriumCases.h"
#include "EquilibriumRuns.h"
#include "engine/Core.h"

using namespace eqsample;

namespace {

using Row = std::map<std::string, std::string>;

const std::vector<std::string> kColumns = {
    "window", "start", "id", "kind", "class", "band", "delta", "Tref", "seed", "attempts", "gases", "z", "given", "Vb",
    "estimate", "F0", "faX", "faY", "faK", "truth", "truthT", "truthP", "truthVL", "truthVY", "truthF", "truthBeta",
    "truthX", "truthY", "verdict", "stop", "passes", "shownValue", "shownVX", "shownVY", "shownF", "shownRest",
    "judgement", "reason", "fractionError", "fractionValues", "halfUnits", "cpuMs", "path", "dropped"};

std::string D17(double v) { return Digits(v, 17); }
std::string D17(long double v) { return Digits(static_cast<double>(v), 17); }

std::string Join(const std::vector<double>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) s += ';';
    s += D17(v[i]);
  }
  return s;
}

std::string Join(const std::vector<long double>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s.append(i ? ";" : "").append(D17(v[i]));
  return s;
}

std::string GasList(const Fluid& f) {
  std::string s;
  for (std::size_t i = 0; i < f.slots.size(); ++i) {
    if (i) s += ';';
    s += Globals::GasName(f.slots[i]);
  }
  return s;
}

Row MakeRow(const Case& c, const Run& run) {
  Row r;
  r["window"] = WindowName(c.window);
  r["start"] = StartName(run.start);
  r["id"] = std::to_string(c.id);
  r["kind"] = KindName(c.kind);
  r["class"] = ClassName(c.cls);
  r["band"] = BandName(c.band);
  r["delta"] = D17(c.truth.delta);
  r["Tref"] = D17(c.truth.Tref);
  r["seed"] = std::to_string(c.seed);
  r["attempts"] = std::to_string(c.attempts);
  r["gases"] = GasList(c.fluid);
  r["z"] = Join(c.fluid.z);
  r["given"] = D17(c.given);
  r["Vb"] = D17(c.Vb);
  r["estimate"] = D17(run.in.estimate);
  r["F0"] = D17(run.in.F0);
  r["faX"] = Join(run.in.x);
  r["faY"] = Join(run.in.y);
  r["faK"] = Join(run.in.K);
  r["truth"] = D17(c.truth.value);
  r["truthT"] = D17(c.truth.state.T);
  r["truthP"] = D17(c.truth.state.P);
  r["truthVL"] = D17(c.truth.state.VL);
  r["truthVY"] = D17(c.truth.state.VY);
  r["truthF"] = D17(c.truth.F);
  r["truthBeta"] = D17(c.truth.state.beta);
  r["truthX"] = Join(c.truth.state.x);
  r["truthY"] = Join(c.truth.state.y);
  r["verdict"] = run.ran ? VerdictName(run.r.verdict) : (run.in.firstApproachShown ? "NotRun" : "FirstApproachRefused");
  r["stop"] = run.ran ? StopName(run.r.stop) : "";
  r["passes"] = run.ran ? std::to_string(run.r.passes) : "";
  r["shownValue"] = run.value;
  r["shownVX"] = run.VX;
  r["shownVY"] = run.VY;
  r["shownF"] = run.F;
  r["shownRest"] = run.rest;
  r["judgement"] = JudgementName(run.judgement);
  r["reason"] = run.reason;
  r["fractionError"] = run.fractionError ? "1" : "0";
  r["fractionValues"] = run.fractionError ? JudgementName(run.fractionValues) : "";
  r["halfUnits"] = run.value.empty() ? "" : Digits(run.halfUnits, 4);
  r["cpuMs"] = run.ran ? Digits(run.cpuMs, 4) : "";
  r["path"] = run.ran ? PathName(run.r) : "";
  r["dropped"] = c.dropped;
  return r;
}

void WriteHeader(std::ostream& out) {
  for (std::size_t i = 0; i < kColumns.size(); ++i) out << (i ? "," : "") << kColumns[i];
  out << "\n";
}

// A row read from a file of an older sampler lacks the newer columns: empty.
void WriteRow(std::ostream& out, const Row& r) {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const auto it = r.find(kColumns[i]);
    out << (i ? "," : "") << (it == r.end() ? std::string() : it->second);
  }
  out << "\n";
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

std::vector<Row> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::string line;
  std::getline(in, line);
  const auto header = Split(line, ',');
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("window,", 0) == 0) continue;  // a merged shard's header
    const auto cells = Split(line, ',');
    Row r;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) r[header[i]] = cells[i];
    rows.push_back(r);
  }
  return rows;
}

// ---------------------------------------------------------------------------
// Summary tables.

struct Counts {
  int right = 0, other = 0, wrong = 0, refused = 0, fractionErrors = 0;
  void Add(const Row& r) {
    const std::string& j = r.at("judgement");
    if (j == "right") ++right;
    else if (j == "other") ++other;
    else if (j == "wrong") ++wrong;
    else ++refused;
    if (r.at("fractionError") == "1") ++fractionErrors;
  }
  int Total() const { return right + other + wrong + refused; }
};

void PrintTable(const std::vector<Row>& rows, const std::vector<std::string>& keys, const std::string& title) {
  std::map<std::vector<std::string>, Counts> table;
  for (const Row& r : rows) {
    std::vector<std::string> key;
    for (const auto& k : keys) key.push_back(r.at(k));
    table[key].Add(r);
  }
  std::printf("\n## %s\n\n|", title.c_str());
  for (const auto& k : keys) std::printf(" %s |", k.c_str());
  std::printf(" right | other | wrong | refused | total | right %% | fraction error (of refused) |\n|");
  for (std::size_t i = 0; i < keys.size() + 7; ++i) std::printf("---|");
  std::printf("\n");
  for (const auto& [key, c] : table) {
    std::printf("|");
    for (const auto& k : key) std::printf(" %s |", k.c_str());
    std::printf(" %d | %d | %d | %d | %d | %.1f | %d |\n", c.right, c.other, c.wrong, c.refused, c.Total(),
                c.Total() ? 100.0 * c.right / c.Total() : 0.0, c.fractionErrors);
  }
}

// CPU time per press (the final calculation alone): median, 99th
// percentile and largest, by window and start; and the slowest presses.
void PrintCpu(const std::vector<Row>& rows) {
  std::map<std::string, std::vector<std::pair<double, const Row*>>> by;
  for (const Row& r : rows) {
    const auto it = r.find("cpuMs");
    if (it == r.end() || it->second.empty()) continue;
    const double ms = Parse(it->second);
    by[r.at("window") + " | " + r.at("start")].push_back({ms, &r});
    by["all | all"].push_back({ms, &r});
  }
  if (by.empty()) return;
  std::printf("\n## CPU time per press, ms\n\n| window | start | presses | median | 99th percentile | max | over 100 ms |\n"
              "|---|---|---|---|---|---|---|\n");
  for (auto& entry : by) {
    const std::string& key = entry.first;
    std::vector<std::pair<double, const Row*>>& v = entry.second;
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))].first; };
    const auto over = std::count_if(v.begin(), v.end(), [](const auto& e) { return e.first > 100; });
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %ld |\n", key.c_str(), v.size(), at(0.5), at(0.99), v.back().first,
                static_cast<long>(over));
  }
  auto& all = by["all | all"];
  std::printf("\nslowest:\n");
  for (std::size_t i = all.size(); i-- > 0 && i + 5 >= all.size();) {
    const Row& r = *all[i].second;
    std::printf("  %.2f ms %s/%s/%s %s %s %s\n", all[i].first, r.at("window").c_str(), r.at("start").c_str(),
                r.at("id").c_str(), r.at("kind").c_str(), r.at("verdict").c_str(), r.at("judgement").c_str());
  }
}

// Why shown runs are wrong: the first number off, or the bulk's side.
void PrintReasons(const std::vector<Row>& rows) {
  std::map<std::string, int> reasons;
  for (const Row& r : rows) {
    if (r.at("judgement") != "wrong") continue;
    const auto it = r.find("reason");
    std::string why = it == r.end() ? "" : it->second;
    // Mole fractions and fugacities by kind, not by component.
    while (!why.empty() && std::isdigit(static_cast<unsigned char>(why.back()))) why.pop_back();
    ++reasons[r.at("window") + " " + r.at("start") + " " + why];
  }
  if (reasons.empty()) return;
  std::printf("\n## wrong runs by the first number off (side: the bulk on the other side)\n\n");
  for (const auto& [k, n] : reasons) std::printf("  %s: %d\n", k.c_str(), n);
}

// The fluids drawn and dropped before each case (one count per case, from
// its typed run), by reason.
void PrintDropped(const std::vector<Row>& rows) {
  std::map<std::string, std::map<std::string, int>> by;
  for (const Row& r : rows) {
    const auto it = r.find("dropped");
    if (it == r.end() || it->second.empty() || r.at("start") != "typed") continue;
    for (const auto& entry : Split(it->second, ';')) {
      const auto colon = entry.rfind(':');
      by[r.at("window")][entry.substr(0, colon)] += std::atoi(entry.substr(colon + 1).c_str());
    }
  }
  if (by.empty()) return;
  std::printf("\n## fluids dropped at drawing, by reason\n\n");
  for (const auto& [w, reasons] : by)
    for (const auto& [why, n] : reasons) std::printf("  %s %s: %d\n", w.c_str(), why.c_str(), n);
}

void Summary(const std::vector<Row>& rows, bool full) {
  PrintTable(rows, {"window", "start"}, "by window and start");
  PrintTable(rows, {"window", "start", "kind"}, "by window, start and kind");
  PrintTable(rows, {"window", "start", "band"}, "by window, start and band of 1 - T/T_ref");
  PrintTable(rows, {"window", "start", "class"}, "by window, start and fluid class");
  PrintTable(rows, {"window", "start", "verdict", "stop"}, "verdicts and stops");
  if (full) PrintTable(rows, {"window", "start", "kind", "band", "class"}, "by window, start, kind, band and class");
  PrintReasons(rows);
  PrintDropped(rows);
  PrintCpu(rows);
}

// ---------------------------------------------------------------------------
// Compare.

int Compare(const std::string& beforePath, const std::string& afterPath) {
  const auto before = ReadCsv(beforePath), after = ReadCsv(afterPath);
  auto key = [](const Row& r) { return r.at("window") + "/" + r.at("start") + "/" + r.at("id"); };
  std::map<std::string, const Row*> b;
  for (const Row& r : before) b[key(r)] = &r;
  auto shown = [](const Row& r) {
    const auto rest = r.find("shownRest");
    return r.at("shownValue") + " " + r.at("shownVX") + " " + r.at("shownVY") + " " + r.at("shownF") + " " +
           (rest == r.end() ? std::string() : rest->second);
  };
  std::map<std::string, int> moves;
  std::printf("# runs right before whose shown digits changed after\n\n");
  int changed = 0, missing = 0, otherCase = 0;
  for (const Row& r : after) {
    const auto it = b.find(key(r));
    if (it == b.end()) {
      ++missing;
      continue;
    }
    const Row& p = *it->second;
    // Another sampler or seed gives other cases: their runs cannot be compared.
    if (p.at("z") != r.at("z") || p.at("given") != r.at("given") || p.at("Vb") != r.at("Vb")) {
      ++otherCase;
      continue;
    }
    if (p.at("judgement") != r.at("judgement"))
      ++moves[r.at("window") + "/" + r.at("start") + " " + p.at("judgement") + " -> " + r.at("judgement")];
    if (p.at("judgement") == "right" && r.at("judgement") != "right")
      std::printf("LOST %s %s %s %s: before [%s] after %s [%s]\n", key(r).c_str(), r.at("kind").c_str(),
                  r.at("band").c_str(), r.at("class").c_str(), shown(p).c_str(), r.at("verdict").c_str(),
                  shown(r).c_str());
    if (p.at("judgement") == "right" && shown(p) != shown(r)) {
      ++changed;
      std::printf("%s %s %s %s: before [%s] after [%s] %s\n", key(r).c_str(), r.at("kind").c_str(),
                  r.at("band").c_str(), r.at("class").c_str(), shown(p).c_str(), shown(r).c_str(),
                  r.at("judgement").c_str());
    }
  }
  std::printf("(%d)\n\n# moves\n\n", changed);
  for (const auto& [m, count] : moves) std::printf("  %s: %d\n", m.c_str(), count);
  std::printf("\n# runs wrong after\n\n");
  int wrong = 0;
  for (const Row& r : after)
    if (r.at("judgement") == "wrong") {
      ++wrong;
      std::printf("%s %s %s %s gases=%s z=%s given=%s estimate=%s truth=%s shown [%s] verdict=%s passes=%s\n",
                  key(r).c_str(), r.at("kind").c_str(), r.at("band").c_str(), r.at("class").c_str(),
                  r.at("gases").c_str(), r.at("z").c_str(), r.at("given").c_str(), r.at("estimate").c_str(),
                  r.at("truth").c_str(), shown(r).c_str(), r.at("verdict").c_str(), r.at("passes").c_str());
    }
  std::printf("(%d)\n", wrong);
  if (missing) std::printf("\n%d runs of the second file are not in the first\n", missing);
  if (otherCase) std::printf("\n%d runs have other inputs in the two files (another seed or sampler): not compared\n", otherCase);
  std::printf("\n# before\n");
  PrintTable(before, {"window", "start"}, "before: by window and start");
  PrintTable(before, {"window", "start", "band"}, "before: by window, start and band");
  PrintTable(before, {"window", "start", "class"}, "before: by window, start and class");
  std::printf("\n# after\n");
  PrintTable(after, {"window", "start"}, "after: by window and start");
  PrintTable(after, {"window", "start", "band"}, "after: by window, start and band");
  PrintTable(after, {"window", "start", "class"}, "after: by window, start and class");
  PrintCpu(before);
  PrintCpu(after);
  return 0;
}

// ---------------------------------------------------------------------------
// Case file.

std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> f;
  std::istringstream in(line);
  std::string token;
  while (in >> token) {
    const auto eq = token.find('=');
    if (eq == std::string::npos) continue;
    f[token.substr(0, eq)] = token.substr(eq + 1);
  }
  return f;
}

std::vector<std::string> ListOf(const std::string& bracketed) {
  std::string s = bracketed;
  if (!s.empty() && s.front() == '[') s.erase(0, 1);
  if (!s.empty() && s.back() == ']') s.pop_back();
  return Split(s, ',');
}

std::vector<double> Numbers(const std::string& bracketed) {
  std::vector<double> v;
  for (const auto& t : ListOf(bracketed)) v.push_back(Parse(t));
  return v;
}

int SlotOf(const std::string& name) {
  for (int k = 0; k < 11; ++k)
    if (Globals::GasName(k) == name) return k;
  std::fprintf(stderr, "unknown gas %s\n", name.c_str());
  std::exit(2);
}

int CasesFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 2;
  }
  std::string line, head;
  std::map<std::string, int> tally;
  std::printf("| # | window/flow | class | band | kind | stated truth | reference here | rel. diff | verdict | stop | "
              "passes | shown | judgement |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != ' ' || line.find("seed=") == std::string::npos) {
      head = line;
      continue;
    }
    const auto f = Fields(line), h = Fields(head);
    std::istringstream hs(head);
    std::string number, flow;
    hs >> number >> flow;
    const auto slash = flow.find('/');
    const bool split = flow.substr(0, slash) == "split";
    const Start start = flow.substr(slash + 1) == "fa" ? Start::FirstApproach : Start::Typed;
    Case c;
    c.window = split ? Window::Split : Window::Homogenization;
    c.id = std::atoi(number.c_str());
    c.cls = std::atoi(f.at("class").c_str());
    c.band = std::atoi(f.at("band").c_str());
    const auto kind = KindFromName(f.at("kind"));
    if (!kind) {
      std::fprintf(stderr, "unknown kind %s\n", f.at("kind").c_str());
      return 2;
    }
    c.kind = *kind;
    for (const auto& g : ListOf(f.at("gases"))) c.fluid.slots.push_back(SlotOf(g));
    c.fluid.z = Numbers(f.at("z"));
    Publish(c.fluid);
    RunInputs ri;
    double stated = 0;
    if (split) {
      c.given = Parse(f.at("T"));
      c.Vb = Parse(f.at("Vb"));
      ri.estimate = Parse(f.at("P0"));
      ri.F0 = Parse(f.at("F"));
      ri.K = Numbers(f.at("K"));
      stated = Parse((h.count("P0") ? h : f).at("P0"));
    } else {
      c.given = Parse(f.at("given"));
      ri.estimate = Parse(f.at("estimate"));
      ri.x = Numbers(f.at("x"));
      ri.y = Numbers(f.at("y"));
      stated = Parse((h.count("estimate") ? h : f).at("estimate"));
    }
    const auto truth = TruthNear(c.kind, c.given, c.Vb, stated);
    std::string judged = "no reference", mine = "-", diff = "-";
    Run run;
    if (truth) {
      c.truth = *truth;
      mine = Digits(static_cast<double>(truth->value), 9);
      if (split) mine += " F=" + Digits(static_cast<double>(truth->F), 9);
      diff = Digits(static_cast<double>(std::fabs(truth->value / stated - 1)), 2);
      run = Execute(c, start, ri);
      judged = JudgementName(run.judgement);
      if (run.fractionError) judged += " (fraction error)";
    }
    ++tally[judged];
    const std::string shown =
        run.value.empty() ? "-" : run.value + " on " + run.VX + " / " + run.VY + (split ? " F=" + run.F : "");
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", number.c_str(), flow.c_str(),
                ClassName(c.cls), BandName(c.band), KindName(c.kind),
                split ? (Digits(stated, 10) + " F=" + f.at("F")).c_str() : Digits(stated, 10).c_str(), mine.c_str(),
                diff.c_str(), run.ran ? VerdictName(run.r.verdict) : "-", run.ran ? StopName(run.r.stop) : "-",
                run.ran ? std::to_string(run.r.passes).c_str() : "-", shown.c_str(), judged.c_str());
  }
  std::printf("\n");
  for (const auto& [j, n] : tally) std::printf("%s: %d\n", j.c_str(), n);
  return 0;
}

// The output CSV opened with its header; false (and said) where it cannot be written.
bool StartCsv(std::ofstream& out, const std::string& path) {
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  WriteHeader(out);
  return true;
}

// ---------------------------------------------------------------------------
// Recheck: the runs judged wrong in a CSV made with `seed`, run and judged
// again by this sampler (their cases made afresh and checked to be the same
// inputs); every other line is copied as it is.

int Recheck(std::uint64_t seed, const std::string& inPath, const std::string& outPath) {
  const auto rows = ReadCsv(inPath);
  std::ofstream out(outPath);
  if (!StartCsv(out, outPath)) return 2;
  int rechecked = 0, changed = 0;
  for (const Row& r : rows) {
    if (r.at("judgement") != "wrong") {
      WriteRow(out, r);
      continue;
    }
    const Window w = r.at("window") == "split" ? Window::Split : Window::Homogenization;
    // The random fluids' class names begin with "r".
    const Fluids f = r.at("class").rfind('r', 0) == 0 ? Fluids::Random : Fluids::Inclusion;
    const auto c = MakeCase(seed, w, std::atoi(r.at("id").c_str()), f);
    if (!c || D17(c->given) != r.at("given") || Join(c->fluid.z) != r.at("z")) {
      std::fprintf(stderr, "%s/%s: not the same case under seed %llu\n", r.at("window").c_str(), r.at("id").c_str(),
                   static_cast<unsigned long long>(seed));
      WriteRow(out, r);
      continue;
    }
    Publish(c->fluid);
    const Start s = r.at("start") == "fa" ? Start::FirstApproach : Start::Typed;
    const RunInputs in = InputsFor(*c, s);
    const Case asked = AskedBy(*c, s, in);
    const Row again = MakeRow(asked, Execute(asked, s, in));
    ++rechecked;
    if (again.at("judgement") != r.at("judgement") || again.at("shownValue") != r.at("shownValue")) ++changed;
    std::printf("%s/%s/%s: %s -> %s\n", r.at("window").c_str(), r.at("start").c_str(), r.at("id").c_str(),
                r.at("judgement").c_str(), again.at("judgement").c_str());
    WriteRow(out, again);
  }
  std::printf("%d runs rechecked, %d changed\n", rechecked, changed);
  return 0;
}

// ---------------------------------------------------------------------------
// Self-check of the reference against closed forms: a gas with a trace of
// 1e-10 of another has its critical point within about 1e-9 of the pure
// gas's, Tc = 8 a / (27 R b), Pc = a / (27 b^2), Vc = 3 b; both branches of
// its envelope must end there.

int SelfCheck() {
  int failures = 0;
  std::printf("| gas | branch | end | Tcrit / (8a/27Rb) - 1 | P / (a/27b^2) - 1 | VL / 3b - 1 | VY / 3b - 1 |\n"
              "|---|---|---|---|---|---|---|\n");
  for (int g = 0; g < 11; ++g) {
    Fluid f;
    const int trace = (g + 1) % 11;
    f.slots = {std::min(g, trace), std::max(g, trace)};
    f.z = g < trace ? std::vector<double>{1 - 1e-10, 1e-10} : std::vector<double>{1e-10, 1 - 1e-10};
    Publish(f);
    const eqtruth::Mixture m = PublishedMixture();
    const int main = g < trace ? 0 : 1;
    const long double a = m.a[main * m.c + main], b = m.b[main];
    const long double Tc = 8 * a / (27 * eqtruth::kR * b), Pc = a / (27 * b * b), Vc = 3 * b;
    for (long double beta : {0.0L, 1.0L}) {
      const eqtruth::Branch br = eqtruth::TraceBranch(m, beta);
      const bool reached = br.points.size() > 0 && std::string(br.end) == "critical";
      const eqtruth::State& last = reached ? br.points.back() : eqtruth::State{};
      const long double dT = reached ? br.Tcrit / Tc - 1 : 1, dP = reached ? last.P / Pc - 1 : 1;
      const long double dL = reached ? last.VL / Vc - 1 : 1, dY = reached ? last.VY / Vc - 1 : 1;
      // The last point lies 1e-6 in ln K from the critical point: its
      // pressure within about 1e-9, its volumes within about 1e-3 there.
      const bool ok = reached && std::fabs(dT) < 1e-8L && std::fabs(dP) < 1e-7L && std::fabs(dL) < 1e-2L &&
                      std::fabs(dY) < 1e-2L;
      if (!ok) ++failures;
      std::printf("| %s | %s | %s | %.2Le | %.2Le | %.2Le | %.2Le |%s\n", Globals::GasName(g).c_str(),
                  beta == 0 ? "bubble" : "dew", br.end, dT, dP, dL, dY, ok ? "" : " FAILED");
    }
  }
  std::printf("\n%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------

// The shard of a case: a hash of its id, since band, class and kind follow
// the id's residues and a plain id mod N would hand one band to each shard.
int ShardOf(int id, int shards) {
  std::uint64_t x = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  return static_cast<int>(x % static_cast<std::uint64_t>(shards));
}

// ---------------------------------------------------------------------------
// Rerun: the cases of a CSV made by this sampler (their fluids, given values
// and truths read back from the typed runs' rows, not traced again) run and
// judged by the engine this sampler is built with.

std::vector<long double> LongNumbers(const std::string& list) {
  std::vector<long double> v;
  for (const auto& t : Split(list, ';')) v.push_back(Parse(t));
  return v;
}

int IndexOf(const char* (*name)(int), int count, const std::string& text) {
  for (int i = 0; i < count; ++i)
    if (text == name(i)) return i;
  std::fprintf(stderr, "unknown name %s\n", text.c_str());
  std::exit(2);
}

Case CaseOf(const Row& r) {
  Case c;
  c.window = r.at("window") == "split" ? Window::Split : Window::Homogenization;
  c.kind = *KindFromName(r.at("kind"));
  c.id = std::atoi(r.at("id").c_str());
  c.cls = IndexOf(ClassName, kClasses, r.at("class"));
  c.band = IndexOf(BandName, kBands, r.at("band"));
  c.seed = std::strtoull(r.at("seed").c_str(), nullptr, 10);
  c.attempts = std::atoi(r.at("attempts").c_str());
  for (const auto& g : Split(r.at("gases"), ';')) c.fluid.slots.push_back(SlotOf(g));
  for (const auto& t : Split(r.at("z"), ';')) c.fluid.z.push_back(Parse(t));
  c.given = Parse(r.at("given"));
  c.Vb = Parse(r.at("Vb"));
  Truth& t = c.truth;
  t.value = Parse(r.at("truth"));
  t.F = Parse(r.at("truthF"));
  t.Tref = Parse(r.at("Tref"));
  t.delta = Parse(r.at("delta"));
  t.state.T = Parse(r.at("truthT"));
  t.state.P = Parse(r.at("truthP"));
  t.state.VL = Parse(r.at("truthVL"));
  t.state.VY = Parse(r.at("truthVY"));
  t.state.beta = Parse(r.at("truthBeta"));
  t.state.x = LongNumbers(r.at("truthX"));
  t.state.y = LongNumbers(r.at("truthY"));
  if (const auto it = r.find("dropped"); it != r.end()) c.dropped = it->second;
  // The typed run typed the drawn answer to nine digits; its truth columns
  // may hold the stable crossing nearest it instead. Read back as the
  // answer, that estimate types the same digits again.
  t.value = Parse(r.at("estimate"));
  if (c.kind == Kind::Split) t.F = Parse(r.at("F0"));
  return c;
}

// The truth read from a file holds doubles: 1 - beta of a split whose
// vapour fraction is 1 - 5e-10 keeps only six digits, and so the volume
// fraction of its Phase X. The state is solved again from them, with the
// case's own conditions held (a step or two of Newton's method in 128-bit
// arithmetic), where that lands within 1e-12 of every unknown read.
void Repolish(Case& c) {
  const eqtruth::Mixture m = PublishedMixture();
  eqtruth::State& s = c.truth.state;
  if (s.x.size() != static_cast<std::size_t>(m.c) || s.y.size() != s.x.size()) return;
  s.u.assign(static_cast<std::size_t>(eqtruth::Unknowns(m)), 0);
  for (int k = 0; k < m.c; ++k) {
    if (!(s.x[k] > 0) || !(s.y[k] > 0)) return;
    s.u[k] = std::log(s.y[k] / s.x[k]);
  }
  s.u[eqtruth::LnVL(m)] = std::log(s.VL);
  s.u[eqtruth::LnVY(m)] = std::log(s.VY);
  s.u[eqtruth::LnT(m)] = std::log(s.T);
  s.u[eqtruth::LnP(m)] = std::log(s.P);
  s.u[eqtruth::Beta(m)] = s.beta;
  const bool pressureSought = c.kind == Kind::BubP || c.kind == Kind::DewP;
  const eqtruth::Held first = c.kind == Kind::Split ? eqtruth::Held{eqtruth::LnT(m), std::log(static_cast<long double>(c.given))}
                                                    : eqtruth::Held{eqtruth::Beta(m), s.beta};
  const eqtruth::Held second =
      c.kind == Kind::Split ? eqtruth::VolumeBalance(c.Vb)
                            : eqtruth::Held{pressureSought ? eqtruth::LnT(m) : eqtruth::LnP(m),
                                            std::log(static_cast<long double>(c.given))};
  const auto again = eqtruth::Resolve(m, s, first, second, false);
  if (!again) return;
  for (std::size_t j = 0; j < s.u.size(); ++j)
    if (!(std::fabs(again->u[j] - s.u[j]) < 1e-12L * std::max(1.0L, std::fabs(s.u[j])))) return;
  s = *again;
}

int Rerun(const std::string& inPath, const std::string& outPath, int shard, int shards, const std::set<int>& ids,
          bool full) {
  const auto rows = ReadCsv(inPath);
  std::ofstream out(outPath);
  if (!StartCsv(out, outPath)) return 2;
  std::set<std::string> done;
  std::vector<Row> made;
  for (const Row& r : rows) {
    const int id = std::atoi(r.at("id").c_str());
    // The typed run's row holds the case's drawn truth; a First Approach's
    // may hold the root its estimate asks for.
    if (r.at("start") != StartName(Start::Typed) || !done.insert(r.at("window") + "/" + r.at("id")).second) continue;
    if (ShardOf(id, shards) != shard || (!ids.empty() && ids.count(id) == 0)) continue;
    Case c = CaseOf(r);
    Publish(c.fluid);
    Repolish(c);
    for (Start s : {Start::FirstApproach, Start::Typed}) {
      const RunInputs in = InputsFor(c, s);
      const Case asked = AskedBy(c, s, in);
      made.push_back(MakeRow(asked, Execute(asked, s, in)));
      WriteRow(out, made.back());
    }
    out.flush();
  }
  std::printf("rerun of %s, shard %d/%d: %zu runs\n", inPath.c_str(), shard, shards, made.size());
  Summary(made, full);
  return 0;
}

// ---------------------------------------------------------------------------

int Sample(std::uint64_t seed, Fluids fluids, int from, int cases, int shard, int shards, const std::string& windows,
           const std::set<int>& ids, const std::string& outPath, bool full) {
  std::ofstream out(outPath);
  if (!StartCsv(out, outPath)) return 2;
  std::vector<Row> rows;
  int noCase = 0;
  for (Window w : {Window::Homogenization, Window::Split}) {
    if (windows != "both" && windows != WindowName(w)) continue;
    for (int id = from; id < cases; ++id) {
      if (ShardOf(id, shards) != shard || (!ids.empty() && ids.count(id) == 0)) continue;
      std::string why;
      const auto c = MakeCase(seed, w, id, fluids, &why);
      if (!c) {
        ++noCase;
        std::fprintf(stderr, "%s %d: no case after 60 fluids (%s)\n", WindowName(w), id, why.c_str());
        continue;
      }
      Publish(c->fluid);
      for (Start s : {Start::FirstApproach, Start::Typed}) {
        const RunInputs in = InputsFor(*c, s);
        const Case asked = AskedBy(*c, s, in);
        rows.push_back(MakeRow(asked, Execute(asked, s, in)));
        WriteRow(out, rows.back());
      }
      out.flush();
    }
  }
  std::printf("seed %llu, %s fluids, cases %d-%d per window, shard %d/%d: %zu runs, %d cases without a fluid\n",
              static_cast<unsigned long long>(seed), FluidsName(fluids), from, cases - 1, shard, shards, rows.size(),
              noCase);
  Summary(rows, full);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 46;
  int cases = 5000, shard = 0, shards = 1;
  std::string windows = "both", outPath = "equilibrium_sample.csv", summaryPath, casesFile, before, after, recheck,
              rerun;
  bool full = false;
  Fluids fluids = Fluids::Inclusion;
  int from = 0;
  std::set<int> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--cases") cases = std::atoi(next().c_str());
    else if (a == "--shard") {
      const std::string v = next();
      if (std::sscanf(v.c_str(), "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 || shard >= shards) {
        std::fprintf(stderr, "--shard k/N with 0 <= k < N\n");
        return 2;
      }
    } else if (a == "--window") windows = next();
    else if (a == "--from") from = std::atoi(next().c_str());
    else if (a == "--fluids") {
      const auto f = FluidsFromName(next());
      if (!f) {
        std::fprintf(stderr, "--fluids inclusion|random\n");
        return 2;
      }
      fluids = *f;
    }
    else if (a == "--ids") {
      std::stringstream list(next());
      for (std::string id; std::getline(list, id, ',');) ids.insert(std::atoi(id.c_str()));
    }
    else if (a == "--out") outPath = next();
    else if (a == "--summary") summaryPath = next();
    else if (a == "--full") full = true;
    else if (a == "--cases-file") casesFile = next();
    else if (a == "--self-check") return SelfCheck();
    else if (a == "--recheck") recheck = next();
    else if (a == "--rerun") rerun = next();
    else if (a == "--compare") {
      before = next();
      after = next();
    } else {
      std::fprintf(stderr, "unknown option %s (see the head of tools/EquilibriumSampler.cpp)\n", a.c_str());
      return 2;
    }
  }
  // The inclusion fluids' cases are drawn (and remade by --recheck) as they
  // were first drawn; random fluids, reruns and case files (whose
  // temperatures are read, not drawn) in the wide mode.
  const bool inclusionDraw =
      rerun.empty() && casesFile.empty() && (fluids == Fluids::Inclusion || !recheck.empty());
  if (!inclusionDraw) eqtruth::SetMode(eqtruth::Mode::Wide);
  if (!before.empty()) return Compare(before, after);
  if (!summaryPath.empty()) {
    Summary(ReadCsv(summaryPath), full);
    return 0;
  }
  if (!casesFile.empty()) return CasesFile(casesFile);
  if (!recheck.empty()) return Recheck(seed, recheck, outPath);
  if (!rerun.empty()) return Rerun(rerun, outPath, shard, shards, ids, full);
  return Sample(seed, fluids, from, cases, shard, shards, windows, ids, outPath, full);
}
