// A user who clicks and types anything, in any order, in any window.
//
// Starts the program offscreen as main() does, then sends a bounded number of
// random events, drawn from a fixed seed: clicks on every kind of control,
// text typed into fields (numbers, huge and tiny exponents, negatives,
// letters, "1e400", "nan", decimal commas, thousands spaces, units after the
// number, hex, digits of other scripts, long strings, values at the physical
// edges), partial edits of a field (a few keys typed or erased at the
// cursor), the Edit and File menus, Return, list-cell clicks and edits,
// scroll-bar moves, activation switches, closing windows and opening
// procedures from the fluid window with one of a few compositions. Half the
// events stay in the active window. A window becomes the active one before a
// click or key reaches it, as under a window manager, so its activation
// (and the reset that comes with it) runs first, as for a real user; a
// window is closed without being activated.
//
// After each event it checks what a user would see:
//   - no handler failed, and a watchdog ends the run if one event does not
//     return;
//   - no label, list cell, radio caption or field the program wrote (a field
//     whose text is not what the user last typed there: an estimate, a
//     bracket, a rewritten "0.000") shows "nan", "inf" or the largest double
//     (a value clamped at the limit or overflowed);
//   - no such text shows a number of magnitude 1e30 or more that appeared
//     while every number the user had typed into that window was between
//     1e-20 and 1e20: no quantity of the program can be that large then (a
//     text that appeared from extreme entries and is kept after they were
//     changed, as the bubble/dew estimate is, was not produced by moderate
//     ones);
//   - no molar volume or density shown as a result is 0 or below;
//   - the molar volume a root window shows for the chosen root gives back,
//     when it appears, the typed pressure at the typed temperature with the
//     published fluid (a root of other entries or of another fluid would
//     carry results that belong to no state);
//   - an "export file" pressed leaves either "no data file" or "data available
//     in:" with a complete file of that name that holds the table kept for the
//     export, row for row, and the rows the list shows.
// On a failure it prints the seed and the whole event sequence, so the case
// can be replayed (same seed and count) and turned into a small fixed test.
//
//   robustness_run [--seed N] [--events N] [--watchdog SECONDS]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Procedures.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "framework/Convert.h"
#include "framework/Framework.h"

namespace {

struct Options {
  std::uint64_t seed = 20091216;
  long events = 3000;
  int watchdogSeconds = 120;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--seed") o.seed = std::strtoull(value, nullptr, 10);
    else if (key == "--events") o.events = std::strtol(value, nullptr, 10);
    else if (key == "--watchdog") o.watchdogSeconds = std::atoi(value);
  }
  return o;
}

// ---- the log of events, shared with the watchdog ---------------------------

std::mutex logMutex;
std::vector<std::string> eventLog;
std::atomic<long> finishedEvents{0};

void Log(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex);
  eventLog.push_back(line);
}

void PrintLog(const Options& o, const char* why) {
  std::lock_guard<std::mutex> lock(logMutex);
  std::fprintf(stderr, "\nrobustness: %s\nseed %llu, %zu events so far:\n", why,
               static_cast<unsigned long long>(o.seed), eventLog.size());
  for (std::size_t i = 0; i < eventLog.size(); ++i) std::fprintf(stderr, "  %5zu  %s\n", i, eventLog[i].c_str());
  std::fprintf(stderr, "replay: robustness_run --seed %llu --events %zu\n", static_cast<unsigned long long>(o.seed),
               eventLog.size());
  std::fflush(stderr);
}

// ---- what the user types ---------------------------------------------------

const char* const kTexts[] = {
    "300", "273.15", "0", "-5", "10", "0.1", "25", "1e-300", "1e300", "1e308", "1e400", "-1e400", "1e-400",
    "nan", "inf", "-inf", "abc", "", " ", "12.5 MPa", "300,5", "0,5", "1,", ",5", "3,5e2", "50", "100",
    "1000", "0.001", "200", "36", "34", "500", "2", "1e-10", "99999999", "5", "4.5", "0.5", "1e5", "-0",
    "7.3773", "304.128", "60", "1e4", "5e7",
    // what a user may type that is not wholly one number
    "1 000", "1\u00a0000", "300 K", "25 \u00b0C", "100 cm3/mol", "300.5.5", "0x10", "0X1A", "1e", "--5", "+5",
    " 5 ", "5\t", "3\u0660\u0660", "\u0663\u0660\u0660", "\uff11\uff12", "\u22125", "1,5,5", "1.5,5",
    "1'000", "1_000", "\u00bd",
    // long texts
    "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111",
    "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
    // the physical edges: 0 K, at and near b and the critical point of CO2,
    // water, the densest fluids, the smallest and largest sensible values
    "-273.15", "-273.149999", "-273.16", "0.000001", "1e-14", "42.84535", "42.8454", "42.84", "128.5361",
    "304.1282", "31", "30.98", "647.096", "22.064", "373.946", "1.2", "1.5", "2", "0.4661", "1e-5", "1e-30",
    "1e30", "1e-308", "2.2e-308", "1.7976931348623157e308", "4.9e-324",
};

// Short pieces typed into a field at the cursor, for partial edits.
const char* const kPieces[] = {"0", "5", "9", ".", ",", "e", "-", "+", " ", "e5", "00", "1", "K", "\u0660"};

std::string Str(const QString& s) { return s.toStdString(); }

// ---- the program's windows ---------------------------------------------------

std::vector<fw::Window*> OpenWindowsInOrder() {
  std::vector<fw::Window*> windows = fw::OpenWindows();
  std::sort(windows.begin(), windows.end(),
            [](const fw::Window* a, const fw::Window* b) { return a->ClassName() < b->ClassName(); });
  return windows;
}

bool Usable(const fw::Control* c) {
  const QWidget* w = c->Widget();
  return w->isVisibleTo(w->window()) && w->isEnabled();
}

template <class T>
std::vector<T*> ControlsOf(const fw::Window* w) {
  std::vector<T*> found;
  for (fw::Control* c : w->Controls())
    if (auto* t = dynamic_cast<T*>(c); t && Usable(c)) found.push_back(t);
  return found;
}

// A text the program wrote that no user should see.
const QRegularExpression kBadText(QStringLiteral(R"((?<![A-Za-z])(-?nan|-?inf(inity)?)(?![A-Za-z]))"),
                                  QRegularExpression::CaseInsensitiveOption);
// The largest double, as NumberToText or printf write it: a value clamped at
// the limit, or the sum of an overflow. Another number of e+308 scale is
// judged by its entries like any large one (a molar volume of 2.2e-307
// cm3/mol typed is a density of 1.2e308 g/cm3).
const QRegularExpression kDoubleLimit(QStringLiteral(R"(1\.797693(134862316|1348623157)?e\+308)"));

// ---- what the user sees -----------------------------------------------------

// What the run has seen, for its last line: a run that never wrote a file or
// never scanned a field the program wrote has not checked them.
struct Seen {
  long filesWritten = 0, exportsRefused = 0, programFields = 0, menuItems = 0, partialEdits = 0, windowsReached = 0,
       rootsChecked = 0;
} seen;

// The text the user last put into each field ("window.field"); a field whose
// text differs from it was written by the program.
std::map<QString, QString> typedTexts;

QString Key(const fw::Window* w, const fw::Control* c) { return w->ClassName() + "." + c->Name(); }

void NoteTyped(const fw::Window* w, const fw::TextField* f) { typedTexts[Key(w, f)] = f->text(); }

bool WrittenByProgram(const fw::Window* w, const fw::TextField* f) {
  const auto it = typedTexts.find(Key(w, f));
  return it == typedTexts.end() ? !f->text().isEmpty() : it->second != f->text();
}

// Every number in a text, as printf and NumberToText write them.
const QRegularExpression kNumber(QStringLiteral(R"((?<![A-Za-z0-9.])[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));

std::vector<double> NumbersIn(const QString& text) {
  std::vector<double> found;
  for (auto it = kNumber.globalMatch(text); it.hasNext();) {
    const QString token = it.next().captured(0);
    bool ok = false;
    const double x = token.toDouble(&ok);
    if (ok) found.push_back(x);
  }
  return found;
}

// No quantity of the program reaches this magnitude from moderate entries.
constexpr double kAbsurd = 1e30;

// Whether the user typed an extreme number into this window (a field's own
// text or an editable cell), from which a result of any size may follow:
// one of 1e20 or more, or a tiny one (a density of 1e-30 is a molar volume
// of 1e31).
//
// The bubble/dew window's final calculation takes its given temperature or
// pressure from the last First Approach, not from the field, which may have
// been edited since: that stored value is one of its entries.
bool ExtremeNumber(double x) { return std::abs(x) >= 1e20 || (x != 0 && std::abs(x) <= 1e-20); }

bool ExtremeEntries(const fw::Window* w) {
  const auto extreme = [](const QString& text) {
    for (double x : NumbersIn(text))
      if (ExtremeNumber(x)) return true;
    return false;
  };
  if (w->ClassName() == QStringLiteral("BubbleDewPoint")) {
    const bool temperatureGiven = w->Find<fw::RadioButton>(QStringLiteral("RadioButtonTh"))->Value();
    if (ExtremeNumber(temperatureGiven ? Globals::Homogenization_Temperature : Globals::Homogenization_Pressure))
      return true;
  }
  for (fw::Control* c : w->Controls()) {
    if (auto* f = dynamic_cast<fw::TextField*>(c); f && !WrittenByProgram(w, f) && extreme(f->text())) return true;
    if (auto* list = dynamic_cast<fw::Listbox*>(c)) {
      for (int r = 0; r < list->RowCount(); ++r)
        for (int k = 0; k < list->ColumnCount(); ++k)
          if (list->CellEditable(r, k) && extreme(list->Cell(r, k))) return true;
    }
  }
  return false;
}

// Whether the entries were extreme when each text the program shows first
// appeared ("window.control", a list cell with its row and column). A text
// stays on screen while its entries change when the window keeps it on
// purpose (the bubble/dew window keeps its estimate through a temperature
// edit): its magnitude is judged by the entries that produced it, not by
// the ones typed since. A text that appeared from extreme entries once and
// comes back later (the temperatures window shows its stored temperature
// again on a unit switch, after its entries were cleared) is the same result
// of the same entries.
struct ShownText {
  QString text;
  bool fromExtremeEntries = false;
};
std::map<QString, ShownText> shownTexts;
std::map<QString, std::set<QString>> textsFromExtremeEntries;

bool ProducedFromExtremeEntries(const QString& key, const QString& text, bool extremeNow) {
  const auto it = shownTexts.find(key);
  if (it != shownTexts.end() && it->second.text == text) return it->second.fromExtremeEntries;
  std::set<QString>& before = textsFromExtremeEntries[key];
  const bool fromExtreme = extremeNow || before.count(text) != 0;
  if (extremeNow && !text.isEmpty()) before.insert(text);
  shownTexts[key] = ShownText{text, fromExtreme};
  return fromExtreme;
}

// The windows that offer the roots of the cubic and show results at the
// chosen one.
const QStringList kRootWindows = {"VolumeWindow", "FugacityWindow", "ActivityWindow", "ChemPotWindow",
                                  "ThermodynamicWindow"};

// The controls that show a molar volume or a density as a result: the chosen
// root of the root-choosing windows and the phase volumes and densities of
// the homogenisation and liquid-vapour windows.
bool ShowsVolumeOrDensity(const fw::Window* w, const fw::Control* c) {
  static const QStringList kPhaseLists = {"ListBoxVmX", "ListBoxVmY", "ListBoxDX", "ListBoxDY"};
  if (kRootWindows.contains(w->ClassName())) return c->Name() == "Result" || c->Name() == "DensityResult";
  return kPhaseLists.contains(c->Name());
}

// What is wrong with a text the program shows, or nothing.
QString Judge(const QString& text, bool extremeEntries, bool volumeOrDensity) {
  if (kBadText.match(text).hasMatch()) return QStringLiteral("not a number");
  if (kDoubleLimit.match(text).hasMatch()) return QStringLiteral("the largest double (a clamp or an overflow)");
  const std::vector<double> numbers = NumbersIn(text);
  if (!extremeEntries)
    for (double x : numbers)
      if (std::abs(x) >= kAbsurd) return QStringLiteral("an absurd magnitude");
  // A volume or density result is a number alone (the hint texts around it
  // are the user's entry, not a result).
  if (volumeOrDensity && numbers.size() == 1 && fw::ReadNumber(text).numeral && numbers[0] <= 0)
    return QStringLiteral("a molar volume or density of 0 or below");
  return QString();
}

QString FindBadText() {
  for (fw::Window* w : OpenWindowsInOrder()) {
    const bool extreme = ExtremeEntries(w);
    for (fw::Control* c : w->Controls()) {
      const bool volume = ShowsVolumeOrDensity(w, c);
      const QString key = Key(w, c);
      const auto say = [&](const QString& where, const QString& text) -> QString {
        const QString why = Judge(text, ProducedFromExtremeEntries(key, text, extreme), volume);
        if (why.isEmpty()) return QString();
        return w->ClassName() + "." + c->Name() + where + " shows \"" + text + "\": " + why;
      };
      if (auto* label = dynamic_cast<fw::Label*>(c)) {
        if (QString bad = say(QString(), label->Text()); !bad.isEmpty()) return bad;
      } else if (auto* field = dynamic_cast<fw::TextField*>(c)) {
        if (!WrittenByProgram(w, field)) continue;
        if (!field->text().isEmpty()) ++seen.programFields;
        if (QString bad = say(QStringLiteral(" (written by the program)"), field->text()); !bad.isEmpty()) return bad;
      } else if (auto* list = dynamic_cast<fw::Listbox*>(c)) {
        for (int k = 0; k < list->ColumnCount(); ++k) {
          // A determinant (the spinodal's, the critical point's zero
          // function) grows with the mixture's parameters to any size.
          // So do a fugacity, an activity and their coefficients, the
          // exponentials of b/(V - b) and 2a/(RTV): CO2-CH4 at 10 K and
          // 400 MPa has a CO2 fugacity of 8e47 MPa. Whether their root is
          // the fluid's own is checked apart (CheckChosenRoot).
          const QString heading = list->Heading(k);
          const bool unbounded = heading.contains(QStringLiteral("Det."), Qt::CaseInsensitive) ||
                                 heading.contains(QStringLiteral("determinant"), Qt::CaseInsensitive) ||
                                 heading.contains(QStringLiteral("Zero Funktion")) ||
                                 heading.contains(QStringLiteral("fugacity"), Qt::CaseInsensitive) ||
                                 heading.contains(QStringLiteral("activity"), Qt::CaseInsensitive) ||
                                 heading.contains(QStringLiteral("coefficient"), Qt::CaseInsensitive);
          for (int r = 0; r < list->RowCount(); ++r) {
            // A cell the user can edit holds what the user typed.
            if (list->CellEditable(r, k)) continue;
            const QString cell = list->Cell(r, k);
            const bool fromExtreme =
                ProducedFromExtremeEntries(key + QStringLiteral("(%1, %2)").arg(r).arg(k), cell, extreme);
            const QString why = Judge(cell, fromExtreme || unbounded, volume);
            if (!why.isEmpty())
              return w->ClassName() + "." + c->Name() + QStringLiteral(" cell (%1, %2) shows \"").arg(r).arg(k) +
                     list->Cell(r, k) + "\": " + why;
          }
        }
      } else if (auto* radio = dynamic_cast<fw::RadioButton*>(c)) {
        if (QString bad = say(QString(), radio->text()); !bad.isEmpty()) return bad;
      }
    }
  }
  return QString();
}

// The molar volume a root window shows for the chosen root is a root of the
// published fluid's cubic at the entries: it gives back the typed pressure,
// P = RT/(V - b) - a/V^2, to the seven digits shown (the tolerance scales
// with the size of the two terms). Checked when the volume appears, with the
// entries and the fluid of that moment: a root of other entries or of a
// fluid published since "calculate" shows its results at a volume that is no
// root, where a fugacity may be off by any factor.
std::map<QString, QString> shownRoots;

QString CheckChosenRoot(const fw::Window* w) {
  if (!kRootWindows.contains(w->ClassName())) return QString();
  const QString shown = w->Find<fw::Label>(QStringLiteral("Result"))->Text();
  QString& last = shownRoots[w->ClassName()];
  const bool fresh = shown != last;
  last = shown;
  const fw::NumberEntry v = fw::ReadNumber(shown);
  if (!fresh || !v.numeral || !(v.value > 0)) return QString();
  const double V = v.value;
  double T = fw::ReadNumber(w->Find<fw::TextField>(QStringLiteral("dataEntryT"))->Text()).value;
  if (w->Find<fw::RadioButton>(QStringLiteral("Celsius"))->Value()) T += 273.15;
  const double P = fw::ReadNumber(w->Find<fw::TextField>(QStringLiteral("dataEntryP"))->Text()).value;
  const double a = Globals::aMixture(Globals::number, Globals::composition);
  const double b = Globals::bMixture(Globals::number, Globals::composition);
  const double repulsion = Globals::GasConstant * T / (V - b), attraction = a / (V * V);
  const double back = repulsion - attraction;
  const double tolerance = 1e-6 * (std::abs(P) + (std::abs(repulsion) * V / std::abs(V - b) + 2 * attraction));
  if (!std::isfinite(back) || !std::isfinite(tolerance) || !(V > b)) return QString();
  ++seen.rootsChecked;
  if (std::abs(back - P) <= tolerance) return QString();
  // The seven digits shown hide where the root lies within one part in 1e6
  // of them, which matters where the isotherm is steep (a root a hair above
  // b at 1e-10 K): the pressure need only be reached within that interval.
  // Next to b the isotherm rises without bound, so a lower end at or below
  // b reaches any pressure above that of the upper end.
  const auto excess = [&](double v) { return Globals::GasConstant * T / (v - b) - a / (v * v) - P; };
  const double lo = V * (1 - 1e-6), hi = V * (1 + 1e-6);
  const double atHi = excess(hi);
  if (!(lo > b) ? atHi <= 0 : (excess(lo) <= 0) != (atHi <= 0)) return QString();
  return w->ClassName() +
         QStringLiteral(".Result shows the molar volume %1, which gives %2 MPa at %3 K, not the %4 MPa typed")
             .arg(shown, fw::NumberToText(back), fw::NumberToText(T), fw::NumberToText(P));
}

// After "export file": "no data file", or "data available in:" and a whole
// file of that name holding the table kept for the export and shown in the
// list.
QString CheckExport(fw::Window* w) {
  if (w->IsClosed()) return QString();
  const QString said = w->Find<fw::Label>(QStringLiteral("filename1"))->Text();
  const QString name = w->Find<fw::Label>(QStringLiteral("filename2"))->Text();
  if (said == QStringLiteral("no data file")) {
    ++seen.exportsRefused;
    return name.isEmpty() ? QString() : "no data file, but a name: " + name;
  }
  if (said != QStringLiteral("data available in:")) return "the export says \"" + said + "\"";
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return "\"data available in: " + name + "\", but no such file";
  const QByteArray bytes = file.readAll();
  if (!bytes.endsWith('\n')) return name + " does not end with a whole line";
  QList<QByteArray> lines = bytes.split('\n');
  lines.removeLast();
  constexpr int kHeader = 7;
  const std::vector<std::vector<double>>& table = Globals::exports;
  const bool isochore = w->ClassName() == QStringLiteral("IsochoreWindow");
  if (table.size() != (isochore ? 4u : 3u)) return name + " written without a kept table";
  const std::size_t rows = table[0].size();
  if (lines.size() != kHeader + static_cast<qsizetype>(rows))
    return QStringLiteral("%1 holds %2 rows, the kept table %3").arg(name).arg(lines.size() - kHeader).arg(rows);
  const fw::Listbox* list = w->Find<fw::Listbox>(QStringLiteral("ListBox1"));
  if (list->RowCount() != 0 && list->RowCount() != static_cast<int>(rows))
    return QStringLiteral("%1 holds %2 rows, the list shows %3").arg(name).arg(rows).arg(list->RowCount());
  const bool density = !isochore && w->Find<fw::RadioButton>(QStringLiteral("kgm3"))->Value();
  for (std::size_t i = 0; i < rows; ++i) {
    const QStringList fields = QString::fromLatin1(lines[kHeader + static_cast<qsizetype>(i)]).split(QStringLiteral(", "));
    if (fields.value(0) != fw::NumberToText(table[0][i]))
      return QStringLiteral("%1 row %2 starts \"%3\", the kept table %4").arg(name).arg(i).arg(fields.value(0),
                                                                                               fw::NumberToText(table[0][i]));
    if (list->RowCount() == 0) continue;
    const int r = static_cast<int>(i);
    const bool noConversion = fields.size() == 2 && fields[1] == QStringLiteral("no conversion");
    // A row without a pressure has no density in the file either.
    const bool firstInFile = !(density && noConversion);
    const QString first = density ? fields.value(1) : fields.value(0);
    const QString pressure = noConversion ? QStringLiteral("no conv.") : fields.value(isochore ? 1 : 2);
    if ((firstInFile && list->Cell(r, 0) != first) || list->Cell(r, 1) != pressure)
      return QStringLiteral("%1 row %2 is \"%3\", the list shows \"%4, %5\"")
          .arg(name)
          .arg(i)
          .arg(QString::fromLatin1(lines[kHeader + r]), list->Cell(r, 0), list->Cell(r, 1));
  }
  ++seen.filesWritten;
  return QString();
}

// The export pressed by the last event, if any.
QPointer<fw::Window> exportPressed;


// The labels of the window a failure names, to tell what else it showed.
void PrintLabels(const QString& className) {
  for (fw::Window* w : OpenWindowsInOrder()) {
    if (w->ClassName() != className) continue;
    std::fprintf(stderr, "%s shows:\n", Str(className).c_str());
    for (fw::Control* c : w->Controls())
      if (auto* label = dynamic_cast<fw::Label*>(c); label && !label->Text().isEmpty())
        std::fprintf(stderr, "  %s: %s\n", Str(c->Name()).c_str(), Str(label->Text()).c_str());
  }
}

// ---- one random event ----------------------------------------------------------

class User {
 public:
  explicit User(std::uint64_t seed) : random_(seed) {}

  void Act() {
    std::vector<fw::Window*> windows = OpenWindowsInOrder();
    if (windows.empty() || Chance(4)) {
      OpenProcedure();
      return;
    }
    // A user works in one window for a while (half the events stay in the
    // active window), then turns to any open window.
    auto* active = dynamic_cast<fw::Window*>(QApplication::activeWindow());
    const bool stays = active != nullptr && std::find(windows.begin(), windows.end(), active) != windows.end();
    fw::Window* w = stays && Chance(2) ? active : windows[Pick(windows.size())];
    const std::size_t kind = Pick(15);
    // What a user does in a window starts with a click or a key that reaches
    // it, so it is the active window first; closing it (its close button, or
    // the task bar's menu) need not activate it.
    const bool closes = kind == 14 && Chance(3);
    if (kind != 10 && !closes) Reach(w);
    switch (kind) {
      case 0: case 1: case 2: TypeIntoField(w); break;
      case 3: case 4: ClickButton(w); break;
      case 5: case 6: ClickRadio(w); break;
      case 7: PressReturn(w); break;
      case 8: EditList(w); break;
      case 9: MoveScrollBar(w); break;
      case 10: Activate(w); break;
      case 11: EditPartOfField(w); break;
      case 12: UseMenu(w); break;
      case 13: FillAndCalculate(w); break;
      default:
        if (closes) CloseWindow(w);
        else TypeIntoField(w);
        break;
    }
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Pick(static_cast<std::size_t>(oneIn)) == 0; }
  QString RandomText() { return QString::fromUtf8(kTexts[Pick(std::size(kTexts))]); }

  // Types as a keyboard does; a character beyond ASCII comes as the text of
  // a key the test library has no code for.
  static void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 0x80) QTest::keyClick(widget, static_cast<char>(c.unicode()));
      else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  static void Replace(QLineEdit* line, const QString& text) {
    line->setFocus();
    line->selectAll();
    if (!line->text().isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
    TypeText(line, text);
    NoteTypedInto(line);
  }

  // The user's own text of a window's field, once the user has edited it.
  static void NoteTypedInto(QLineEdit* line) {
    if (auto* f = dynamic_cast<fw::TextField*>(line); f && !f->OwnerWindow()->IsClosed()) NoteTyped(f->OwnerWindow(), f);
  }

  void TypeIntoField(fw::Window* w) {
    auto fields = ControlsOf<fw::TextField>(w);
    if (fields.empty()) return;
    fw::TextField* f = fields[Pick(fields.size())];
    const QString text = RandomText();
    Log(Str(w->ClassName() + ": type \"" + text + "\" into " + f->Name()));
    Replace(f, text);
  }

  // A user who knows what to type: every field a sensible number, then
  // "calculate", and now and then "export file"; in a root window a root.
  void FillAndCalculate(fw::Window* w) {
    static const char* const kSensible[] = {"300", "25", "100", "10", "50", "0.5", "200", "1", "60", "400"};
    Log(Str(w->ClassName() + ": fill every field"));
    for (fw::TextField* f : ControlsOf<fw::TextField>(w)) {
      if (w->IsClosed()) return;
      const QString text = QString::fromLatin1(kSensible[Pick(std::size(kSensible))]);
      Log(Str(w->ClassName() + ": type \"" + text + "\" into " + f->Name()));
      Replace(f, text);
    }
    for (const char* name : {"calculate", "Export"}) {
      if (w->IsClosed()) return;
      for (fw::PushButton* b : ControlsOf<fw::PushButton>(w)) {
        if (b->Name() != QLatin1String(name)) continue;
        if (b->Name() == QStringLiteral("Export")) {
          if (Chance(2)) break;
          exportPressed = w;
        }
        Log(Str(w->ClassName() + ": click " + b->Name()));
        QTest::mouseClick(b, Qt::LeftButton);
        break;
      }
    }
    // In a root window, then one of the roots offered.
    if (w->IsClosed() || !kRootWindows.contains(w->ClassName())) return;
    std::vector<fw::RadioButton*> offered;
    for (fw::RadioButton* r : ControlsOf<fw::RadioButton>(w))
      if (r->Name().startsWith(QStringLiteral("Choice")) && !r->Caption().isEmpty()) offered.push_back(r);
    if (offered.empty()) return;
    fw::RadioButton* r = offered[Pick(offered.size())];
    Log(Str(w->ClassName() + ": click radio " + r->Name()));
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
  }

  // A few keys at a place in the text: a digit added, a character erased.
  void EditPartOfField(fw::Window* w) {
    auto fields = ControlsOf<fw::TextField>(w);
    if (fields.empty()) return;
    fw::TextField* f = fields[Pick(fields.size())];
    const int at = static_cast<int>(Pick(static_cast<std::size_t>(f->text().size()) + 1));
    f->setFocus();
    f->setCursorPosition(at);
    switch (Pick(3)) {
      case 0: {
        const QString piece = QString::fromUtf8(kPieces[Pick(std::size(kPieces))]);
        Log(Str(w->ClassName() + QStringLiteral(": type \"%1\" at %2 of ").arg(piece).arg(at) + f->Name()));
        TypeText(f, piece);
        break;
      }
      case 1: {
        const int n = 1 + static_cast<int>(Pick(3));
        Log(Str(w->ClassName() + QStringLiteral(": %1 backspace at %2 of ").arg(n).arg(at) + f->Name()));
        for (int k = 0; k < n && !w->IsClosed(); ++k) QTest::keyClick(f, Qt::Key_Backspace);
        break;
      }
      default: {
        Log(Str(w->ClassName() + QStringLiteral(": delete at %1 of ").arg(at) + f->Name()));
        QTest::keyClick(f, Qt::Key_Delete);
        break;
      }
    }
    if (!w->IsClosed()) NoteTyped(w, f);
    ++seen.partialEdits;
  }

  // An item of the Edit menu on the focused field (what is copied or cut can
  // be pasted later, anywhere), or the File menu's Quit, which here only logs.
  void UseMenu(fw::Window* w) {
    static const char* const kItems[] = {"EditUndo", "EditCut",       "EditCopy", "EditPaste",
                                         "EditClear", "EditSelectAll", "FileQuit"};
    const char* item = kItems[Pick(std::size(kItems))];
    QAction* action = MenuBar1::Get()->Item(QString::fromLatin1(item));
    if (!action) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != w) {
      auto fields = ControlsOf<fw::TextField>(w);
      if (!fields.empty()) fields[Pick(fields.size())]->setFocus();
    }
    Log(Str(w->ClassName() + ": menu " + QString::fromLatin1(item)));
    // The menu opens first, as a click on it does: that sets which items are
    // enabled for the focused field.
    auto* menu = w->findChild<QMenu*>(QString::fromLatin1(item[0] == 'F' ? "FileMenu" : "EditMenu"));
    if (menu) {
      menu->popup(w->mapToGlobal(QPoint(10, 10)));
      QApplication::processEvents();
    }
    if (action->isEnabled()) {
      action->trigger();
      ++seen.menuItems;
    }
    if (menu) menu->hide();
    if (w->IsClosed()) return;
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) NoteTypedInto(line);
  }

  void ClickButton(fw::Window* w) {
    auto buttons = ControlsOf<fw::PushButton>(w);
    if (buttons.empty()) return;
    fw::PushButton* b = buttons[Pick(buttons.size())];
    Log(Str(w->ClassName() + ": click " + b->Name()));
    if (b->Name() == QStringLiteral("Export")) exportPressed = w;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  void ClickRadio(fw::Window* w) {
    auto radios = ControlsOf<fw::RadioButton>(w);
    if (radios.empty()) return;
    fw::RadioButton* r = radios[Pick(radios.size())];
    Log(Str(w->ClassName() + ": click radio " + r->Name()));
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
  }

  void PressReturn(fw::Window* w) {
    Log(Str(w->ClassName() + ": Return"));
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w) target = w;
    QTest::keyClick(target, Qt::Key_Return);
  }

  void EditList(fw::Window* w) {
    auto lists = ControlsOf<fw::Listbox>(w);
    if (lists.empty()) return;
    fw::Listbox* list = lists[Pick(lists.size())];
    if (list->RowCount() == 0) return;
    const int row = static_cast<int>(Pick(static_cast<std::size_t>(list->RowCount())));
    const int column = static_cast<int>(Pick(static_cast<std::size_t>(list->ColumnCount())));
    Log(Str(w->ClassName() + ": click cell " + list->Name() + QStringLiteral(" (%1, %2)").arg(row).arg(column)));
    const QRect r = list->visualRect(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    if (w->IsClosed()) return;
    if (auto* editor = list->findChild<QLineEdit*>(); editor && editor->isVisible()) {
      const QString text = RandomText();
      Log(Str(w->ClassName() + ": type \"" + text + "\" into the open cell"));
      Replace(editor, text);
    }
  }

  void MoveScrollBar(fw::Window* w) {
    auto bars = ControlsOf<fw::ScrollBar>(w);
    if (bars.empty()) return;
    fw::ScrollBar* bar = bars[Pick(bars.size())];
    const int span = bar->Maximum() - bar->Minimum();
    const int value = bar->Minimum() + (span > 0 ? static_cast<int>(Pick(static_cast<std::size_t>(span) + 1)) : 0);
    Log(Str(w->ClassName() + ": scroll " + bar->Name() + QStringLiteral(" to %1").arg(value)));
    bar->SetValue(value);
  }

  // A window manager makes the window that a click reaches the active one
  // before the click arrives, and a key goes to the active window only: a
  // window the user works in has run its activation (and its reset) since
  // the user last worked elsewhere.
  static void Reach(fw::Window* w) {
    if (QApplication::activeWindow() == w || w->IsClosed()) return;
    Log(Str(w->ClassName() + ": activated by the click that reaches it"));
    w->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() == w) ++seen.windowsReached;
  }

  // Activation without a change of window, as on a return from another
  // program.
  void Activate(fw::Window* w) {
    if (QApplication::activeWindow() != w) {
      Reach(w);
      return;
    }
    Log(Str(w->ClassName() + ": activate"));
    w->RaiseActivate();
  }

  void CloseWindow(fw::Window* w) {
    Log(Str(w->ClassName() + ": close"));
    w->close();
  }

  // The fluid window with one of a few compositions (or none after "clear"),
  // then a procedure and "next".
  void OpenProcedure() {
    Start1* title = fw::ImplicitInstance<Start1>::Get();
    if (!Start2Open()) {
      Log("Start1: next");
      title->Show();
      QTest::mouseClick(title->continue1, Qt::LeftButton);
    }
    Start2* fluid = fw::ImplicitInstance<Start2>::Get();
    fluid->Show();
    struct Fluid {
      const char* name;
      std::vector<std::pair<const char*, const char*>> fields;
    };
    static const Fluid kFluids[] = {
        {"CO2", {{"CO2number", "1"}}},
        {"H2O-CO2", {{"H2Onumber", "0.5"}, {"CO2number", "0,5"}}},
        {"CO2-CH4", {{"CO2number", "0.5"}, {"CH4number", "0.5"}}},
        {"H2O-H2", {{"H2Onumber", "0.5"}, {"H2number", "0.5"}}},
        {"eleven gases",
         {{"H2Onumber", "0.1"}, {"CO2number", "0.1"}, {"N2number", "0.1"}, {"H2Snumber", "0.1"},
          {"NH3number", "0.1"}, {"H2number", "0.1"}, {"O2number", "0.1"}, {"COnumber", "0.1"},
          {"Arnumber", "0.1"}, {"CH4number", "0.05"}, {"C2H6number", "0.05"}}},
        {"clear", {}},
        {"N2-C2H6 trace", {{"N2number", "0.001"}, {"C2H6number", "0.999"}}},
    };
    const Fluid& f = kFluids[Pick(std::size(kFluids))];
    Log(std::string("Start2: clear, then ") + f.name);
    QTest::mouseClick(fluid->Clear, Qt::LeftButton);
    for (const auto& [field, text] : f.fields) Replace(fluid->Find<fw::TextField>(field), QString::fromUtf8(text));
    const ProcedureChoice& choice = kProcedureTestOrder[Pick(kProcedureTestOrder.size())];
    Log(std::string("Start2: choose ") + choice.radio + ", next");
    fw::RadioButton* radio = fluid->Find<fw::RadioButton>(choice.radio);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QTest::mouseClick(fluid->Continue1, Qt::LeftButton);
  }

  static bool Start2Open() { return fw::ImplicitInstance<Start2>::IsOpen(); }

  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const Options options = ParseOptions(argc, argv);
  ShellApplication application(argc, argv);

  // Exported data files land in the working directory: a scratch one.
  QTemporaryDir scratch;
  QDir::setCurrent(scratch.path());

  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    long seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long now = finishedEvents.load();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(options.watchdogSeconds)) {
        PrintLog(options, "an event did not return (hang); the last event above is the one");
        std::_Exit(2);
      }
    }
  });

  _EarlyStartup();
  _LateStartup();
  // Quit from the menu is used like any other item; the run goes on.
  MenuBar1::Get()->SetQuitRoutine([] { Log("  (quit asked for)"); });
  const int failuresAtStart = fw::HandlerFailureCount();
  const int reportsAtStart = UnhandledReports();

  User user(options.seed);
  int status = 0;
  for (long i = 0; i < options.events; ++i) {
    user.Act();
    QApplication::processEvents();
    finishedEvents = i + 1;
    if (fw::HandlerFailureCount() != failuresAtStart || UnhandledReports() != reportsAtStart) {
      PrintLog(options, ("a handler failed: " + Str(fw::LastHandlerFailure())).c_str());
      status = 1;
      break;
    }
    QString wrongRoot;
    for (fw::Window* w : OpenWindowsInOrder())
      if (wrongRoot.isEmpty()) wrongRoot = CheckChosenRoot(w);
    if (!wrongRoot.isEmpty()) {
      PrintLog(options, ("wrong root: " + Str(wrongRoot)).c_str());
      PrintLabels(wrongRoot.section(QLatin1Char('.'), 0, 0));
      status = 1;
      break;
    }
    if (const QString bad = FindBadText(); !bad.isEmpty()) {
      PrintLog(options, ("bad text: " + Str(bad)).c_str());
      PrintLabels(bad.section(QLatin1Char('.'), 0, 0));
      status = 1;
      break;
    }
    if (exportPressed) {
      const QString bad = CheckExport(exportPressed);
      exportPressed = nullptr;
      if (!bad.isEmpty()) {
        PrintLog(options, ("export: " + Str(bad)).c_str());
        status = 1;
        break;
      }
    }
  }
  done = true;
  watchdog.join();
  for (fw::Window* w : fw::OpenWindows()) w->Close();
  QApplication::processEvents();
  std::printf("robustness: %ld events, seed %llu; %ld files written and checked, %ld exports refused, %ld "
              "program-written field texts scanned, %ld menu items used, %ld partial edits, %ld windows activated by "
              "a click that reached them, %ld chosen roots checked\n%d passed, %d failed\n",
              static_cast<long>(finishedEvents.load()), static_cast<unsigned long long>(options.seed),
              seen.filesWritten, seen.exportsRefused, seen.programFields, seen.menuItems, seen.partialEdits,
              seen.windowsReached, seen.rootsChecked,
              status == 0 ? 1 : 0, status == 0 ? 0 : 1);
  return status;
}
