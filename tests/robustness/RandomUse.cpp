// A user who clicks and types anything, in any order, in any window.
//
// Starts the program offscreen as main() does, then sends a bounded number of
// random events, drawn from a fixed seed: clicks on every kind of control,
// text typed into fields (numbers, huge and tiny exponents, negatives,
// letters, "1e400", "nan", decimal commas), Return, list-cell clicks and
// edits, scroll-bar moves, activation switches, closing windows and opening
// procedures from the fluid window with one of a few compositions.
//
// After each event it checks that no handler failed, that no label and no
// list cell the program wrote shows "nan", "inf" or a number of e+308 scale,
// and a watchdog ends the run if one event does not return. On a failure it
// prints the seed and the whole event sequence, so the case can be replayed
// (same seed and count) and turned into a small fixed test.
//
//   robustness_run [--seed N] [--events N] [--watchdog SECONDS]
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/Procedures.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Globals.h"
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
};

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
const QRegularExpression kBadText(QStringLiteral(R"((?<![A-Za-z])(-?nan|-?inf(inity)?)(?![A-Za-z])|e\+308)"),
                                  QRegularExpression::CaseInsensitiveOption);

QString FindBadText() {
  for (fw::Window* w : OpenWindowsInOrder()) {
    for (fw::Control* c : w->Controls()) {
      if (auto* label = dynamic_cast<fw::Label*>(c)) {
        if (kBadText.match(label->Text()).hasMatch())
          return w->ClassName() + "." + c->Name() + " shows \"" + label->Text() + "\"";
      } else if (auto* list = dynamic_cast<fw::Listbox*>(c)) {
        for (int r = 0; r < list->RowCount(); ++r)
          for (int k = 0; k < list->ColumnCount(); ++k) {
            // A cell the user can edit holds what the user typed.
            if (list->CellEditable(r, k)) continue;
            if (kBadText.match(list->Cell(r, k)).hasMatch())
              return w->ClassName() + "." + c->Name() + QStringLiteral(" cell (%1, %2) shows \"").arg(r).arg(k) +
                     list->Cell(r, k) + "\"";
          }
      } else if (auto* radio = dynamic_cast<fw::RadioButton*>(c)) {
        if (kBadText.match(radio->text()).hasMatch())
          return w->ClassName() + "." + c->Name() + " reads \"" + radio->text() + "\"";
      }
    }
  }
  return QString();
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
    fw::Window* w = windows[Pick(windows.size())];
    switch (Pick(12)) {
      case 0: case 1: case 2: TypeIntoField(w); break;
      case 3: case 4: ClickButton(w); break;
      case 5: case 6: ClickRadio(w); break;
      case 7: PressReturn(w); break;
      case 8: EditList(w); break;
      case 9: MoveScrollBar(w); break;
      case 10: Activate(w); break;
      default:
        if (Chance(3)) CloseWindow(w);
        else TypeIntoField(w);
        break;
    }
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Pick(static_cast<std::size_t>(oneIn)) == 0; }
  QString RandomText() { return QString::fromUtf8(kTexts[Pick(std::size(kTexts))]); }

  static void Replace(QLineEdit* line, const QString& text) {
    line->setFocus();
    line->selectAll();
    if (!line->text().isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
  }

  void TypeIntoField(fw::Window* w) {
    auto fields = ControlsOf<fw::TextField>(w);
    if (fields.empty()) return;
    fw::TextField* f = fields[Pick(fields.size())];
    const QString text = RandomText();
    Log(Str(w->ClassName() + ": type \"" + text + "\" into " + f->Name()));
    Replace(f, text);
  }

  void ClickButton(fw::Window* w) {
    auto buttons = ControlsOf<fw::PushButton>(w);
    if (buttons.empty()) return;
    fw::PushButton* b = buttons[Pick(buttons.size())];
    Log(Str(w->ClassName() + ": click " + b->Name()));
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

  void Activate(fw::Window* w) {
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
    if (const QString bad = FindBadText(); !bad.isEmpty()) {
      PrintLog(options, ("bad text: " + Str(bad)).c_str());
      status = 1;
      break;
    }
  }
  done = true;
  watchdog.join();
  for (fw::Window* w : fw::OpenWindows()) w->Close();
  QApplication::processEvents();
  std::printf("robustness: %ld events, seed %llu\n%d passed, %d failed\n", static_cast<long>(finishedEvents.load()),
              static_cast<unsigned long long>(options.seed), status == 0 ? 1 : 0, status == 0 ? 0 : 1);
  return status;
}
