#pragma once
// The fixture of the window tests of the windows whose user types a pressure
// and a temperature, presses "calculate" and chooses a root
// (`dataEntryP`, `dataEntryT`, `calculate`, `Choice0` .. `Choice2`, `Slope`,
// `warning`, `Result`, `DensityResult`, `ListBox1`, `Kelvin`, `Celsius`,
// `Clear`): opening the window as the fluid window does, typing and
// clicking as the user does, and reading what it shows. The checks of the
// behaviour these windows share (Check...) take what differs between them
// as a WindowFacts; tests/procedures/common/TPRootWindowTest.cpp runs them
// over every such window.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "framework/Framework.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/Testing.h"

namespace tp_root_window {

using namespace fluid_fixture;

inline const QString kInputWarning = QStringLiteral("warning: put a number for temperature and pressure");
inline const QString kNoFluid = QStringLiteral("warning: no fluid composition");
inline const QString kNewFluid = QStringLiteral("new fluid composition: calculate again");
inline const QString kNoSolution = QStringLiteral("warning: the cubic equation has no solution at these conditions");
inline const QString kComplex = QStringLiteral("complex number (with imaginary part). Choose a real solution");
inline const QString kRing = QString::fromUtf8("\u02DA");
inline const QString kMiddleDot = QString::fromUtf8("\u00B7");

using shown_digits::NumberIn;
using shown_digits::Shows;

// The molar mass of the published fluid, g/mol: sum x_i M_i.
inline double PublishedMolarMass() {
  double M = 0;
  for (Globals::Integer i = 0; i <= Globals::number; ++i)
    M += Globals::composition[static_cast<std::size_t>(i)] * Globals::molemass[static_cast<std::size_t>(i)];
  return M;
}

// What the shared checks need to know of a window.
struct WindowFacts {
  const char* tempUnitLabel;    // the label naming the temperature unit
  const char* volumeUnitLabel;  // the label beside `Result`, " cm³/mol" once activated
  QString inputWarning = kInputWarning;
  QString noSolutionWarning = kNoSolution;
  // List rows after a stable choice of CO2 at 10 MPa and 400 K.
  int rowsOfCO2 = 1;
  // Result labels of its own that every reset empties.
  std::vector<const char*> ownResultLabels = {};
  // The button Return presses after a stable choice.
  const char* mainAfterChoice = "calculate";
};

template <class W>
class Fixture : public ::testing::Test {
 public:
  W* w = nullptr;

 protected:
  void SetUp() override { Publish({{kCO2, 1.0}}); }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

 public:
  // As the fluid window's "next" does: the instance, shown, activated.
  W* Open() {
    w = fw::ImplicitInstance<W>::Get();
    w->Show();
    fw::testing::ProcessEvents();
    w->RaiseActivate();
    return w;
  }
  void Reopen() {
    fw::testing::CloseAllWindows();
    Open();
  }

  fw::RadioButton* Radio(const char* name) const { return w->template Find<fw::RadioButton>(name); }
  fw::RadioButton* Choice(int n) const { return Radio(n == 0 ? "Choice0" : n == 1 ? "Choice1" : "Choice2"); }
  fw::Listbox* List() const { return w->template Find<fw::Listbox>("ListBox1"); }
  fw::TextField* Field_(const char* name) const { return w->template Find<fw::TextField>(name); }

  void Type(const char* field, const QString& text) { fw::testing::Type(w, field, text); }
  void Click(const char* button) { fw::testing::Click(w, button); }
  void ClickOn(const char* radio) { ClickRadio(Radio(radio)); }
  void Calculate(const QString& P, const QString& T) {
    Type("dataEntryP", P);
    Type("dataEntryT", T);
    Click("calculate");
  }
  void Choose(int n) { ClickRadio(Choice(n)); }

  QString Label(const char* name) const { return fw::testing::LabelText(w, name); }
  double Number(const char* name) const { return NumberIn(Label(name)); }
  QString Field(const char* name) const { return fw::testing::FieldText(w, name); }
  QString Caption(int n) const { return Choice(n)->Caption(); }
  bool AnyRootOn() const { return Choice(0)->Value() || Choice(1)->Value() || Choice(2)->Value(); }
  int Rows() const { return List()->RowCount(); }
  QString Cell(int row, int column) const { return List()->Cell(row, column); }

  // ---- the behaviour every such window shares ---------------------------------------

  // Entries, their unit and the Celsius-zero rule: a refused entry shows the
  // input message and offers no root; an accepted one offers the roots of
  // the same temperature typed in kelvin.
  void CheckEntries(const WindowFacts& f) {
    struct Entry {
      const char* P;
      const char* T;
      bool celsius;
      const char* tAfter;  // the temperature field after "calculate"
      const char* kelvin;  // the same temperature typed in kelvin; nullptr: refused
    };
    const Entry entries[] = {
        {"5", "", true, "0.000", "273.15"},
        {"5", "0", true, "0.000", "273.15"},
        {"5", "abc", true, "abc", nullptr},  // no number: not 0 degrees
        {"5", "1 000", false, "1 000", nullptr},  // not wholly one number: not 1 K
        {"5", "300 K", false, "300 K", nullptr},
        {"5 MPa", "300", false, "300", nullptr},
        {" 5 ", " 26.85 ", true, " 26.85 ", "300"},
        {"5", "25", true, "25", "298.15"},
        {"5,5", "26,85", true, "26,85", "300"},  // a decimal comma
        {"5", "-273.15", true, "-273.15", nullptr},
        {"5", "-300", true, "-300", nullptr},
        {"5", "1e400", true, "1e400", nullptr},  // beyond the doubles: not 0 degrees
        {"5", "", false, "", nullptr},
        {"5", "0", false, "0", nullptr},
        {"5", "-10", false, "-10", nullptr},
        {"0", "300", false, "300", nullptr},
        {"-1", "300", false, "300", nullptr},
        {"abc", "300", false, "300", nullptr},
        {"", "300", false, "300", nullptr},
        {"1e400", "300", false, "300", nullptr},
        {"1e400", "", true, "", nullptr},
    };
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(e.P) + " MPa, " + e.T + (e.celsius ? " Celsius" : " Kelvin"));
      Open();
      if (e.celsius) ClickOn("Celsius");
      Calculate(e.P, e.T);
      EXPECT_EQ(Field("dataEntryT"), e.tAfter);
      EXPECT_EQ(Field("dataEntryP"), e.P) << "the pressure field is never rewritten";
      if (e.kelvin == nullptr) {
        EXPECT_EQ(Label("warning"), f.inputWarning);
        ExpectNoRoots();
        for (int k = 0; k <= 2; ++k) EXPECT_EQ(Globals::Vm_mix[k], 0.0);
      } else {
        EXPECT_EQ(Label("warning"), "");
        const QString captions[] = {Caption(0), Caption(1), Caption(2)};
        EXPECT_FALSE(captions[0].isEmpty());
        Reopen();
        Calculate(QString(e.P).replace(',', '.'), e.kelvin);
        for (int n = 0; n <= 2; ++n) EXPECT_EQ(Caption(n), captions[n]) << n;
      }
      fw::testing::CloseAllWindows();
    }
  }

  // Every reset after a stable choice (of `rows` rows) of CO2 at 10 MPa and
  // 400 K: the roots and results go; the shared roots too, except on an
  // activation; the temperature unit label names the unit on.
  void CheckResetTriggers(const WindowFacts& f) {
    struct Trigger {
      const char* name;
      std::function<void(Fixture&)> act;
      const char* pAfter;
      const char* tAfter;
      QString unitLabel;
      bool sharedRootsKept;  // Vm_mix after the trigger
    };
    const Trigger triggers[] = {
        {"typing in the pressure", [](Fixture& t) { QTest::keyClicks(t.Field_("dataEntryP"), "5"); }, "105", "400",
         "Kelvin", false},
        {"typing in the temperature", [](Fixture& t) { QTest::keyClick(t.Field_("dataEntryT"), Qt::Key_Backspace); },
         "10", "40", "Kelvin", false},
        {"Celsius", [](Fixture& t) { t.ClickOn("Celsius"); }, "10", "", kRing + "Celsius", false},
        {"clear", [](Fixture& t) { t.Click("Clear"); }, "", "", "Kelvin", false},
        {"activation", [](Fixture& t) { t.w->RaiseActivate(); }, "10", "400", "Kelvin", true},
    };
    for (const Trigger& trigger : triggers) {
      SCOPED_TRACE(trigger.name);
      Open();
      Calculate("10", "400");
      Choose(0);
      ASSERT_EQ(Rows(), f.rowsOfCO2);
      const double root = Globals::Vm_mix[0];
      ASSERT_GT(root, 0);
      Field_("dataEntryP")->setCursorPosition(Field("dataEntryP").size());
      Field_("dataEntryT")->setCursorPosition(Field("dataEntryT").size());

      trigger.act(*this);

      ExpectNoRootsNoResults(f);
      EXPECT_EQ(Field("dataEntryP"), trigger.pAfter);
      EXPECT_EQ(Field("dataEntryT"), trigger.tAfter);
      EXPECT_EQ(Label(f.tempUnitLabel), trigger.unitLabel);
      EXPECT_EQ(Globals::Vm_mix[0], trigger.sharedRootsKept ? root : 0.0);
      EXPECT_EQ(Label(f.volumeUnitLabel), QString::fromUtf8(" cm\u00B3/mol"));
      // A root button chosen now has no root of this window to act on.
      Choose(0);
      EXPECT_EQ(Label("Slope"), "");
      EXPECT_EQ(Label("Result"), "");
      EXPECT_EQ(Rows(), 0);
      fw::testing::CloseAllWindows();
    }

    // Back to kelvin: relabelled and emptied again.
    Open();
    ClickOn("Celsius");
    Type("dataEntryT", "20");
    ClickOn("Kelvin");
    EXPECT_EQ(Label(f.tempUnitLabel), "Kelvin");
    EXPECT_EQ(Field("dataEntryT"), "");
  }

  // A choice acts on the roots this window offered since its last reset,
  // never on the shared `Vm_mix` that another window may have rewritten.
  void CheckOwnRoots() {
    Open();
    Calculate("10", "400");
    const double own = Globals::Vm_mix[0];
    // Another root-choosing window calculates meanwhile.
    Globals::Vm_mix[0] = 999.0;
    Globals::Vm_mix[1] = 50.0;
    Choose(0);
    EXPECT_TRUE(Shows(Label("Result"), own)) << "its own root, not 999";
    Choose(1);
    EXPECT_EQ(Label("Slope"), kComplex) << "its own complex root, not the other window's 50";

    // After an activation the captions are empty: the shared roots, still
    // there, are not this window's.
    w->RaiseActivate();
    Globals::Vm_mix[1] = 50.0;
    Choose(1);
    EXPECT_EQ(Label("Slope"), "");
    EXPECT_EQ(Label("Result"), "");
    EXPECT_EQ(Rows(), 0);
  }

  // The fluid window's "clear" while this window stays open: a choice and a
  // "calculate" say there is no fluid instead of computing with it.
  void CheckEmptyFluid(const WindowFacts& f) {
    Open();
    Calculate("10", "400");
    ASSERT_FALSE(Caption(0).isEmpty());
    ClearComposition();
    Choose(0);
    EXPECT_EQ(Label("warning"), kNoFluid);
    EXPECT_EQ(Label("Slope"), "");
    EXPECT_EQ(Label("Result"), "---");
    EXPECT_EQ(Rows(), 0);
    w->RaiseActivate();  // the user comes back
    Click("calculate");
    EXPECT_EQ(Label("warning"), kNoFluid);
    ExpectNoRoots();
    EXPECT_EQ(Globals::Vm_mix[0], 0.0);
    ExpectNoNonFiniteText(f);
    // A root button now has no root to act on.
    Choose(0);
    EXPECT_EQ(Label("Result"), "");
    EXPECT_EQ(Rows(), 0);
  }

  // The fluid window publishes another fluid while this window stays open
  // with roots on offer, and a root is chosen without an activation of the
  // window between (the way back from the fluid window brings one, which
  // resets it): the former fluid's roots are not judged with the new
  // fluid's constants. H2O-H2 at 60 MPa and 300 K offers 43.35 cm3/mol, half
  // a cm3/mol above b of CO2, where CO2's fugacity coefficient would read
  // about 1e37 (exp(b/(V - b)) alone is e^86).
  void CheckChangedFluid(const WindowFacts& f) {
    constexpr int kH2 = 5;
    Publish({{kH2O, 0.5}, {kH2, 0.5}});
    Open();
    Calculate("60", "300");
    const double former = Globals::Vm_mix[0];
    ASSERT_FALSE(Caption(0).isEmpty());
    Publish({{kCO2, 1.0}});
    ASSERT_GT(former, Globals::b_waals[0]);
    ASSERT_LT(former - Globals::b_waals[0], 1.0) << "the case needs the former root just above b of CO2";
    Choose(0);
    EXPECT_EQ(Label("warning"), kNewFluid);
    ExpectNoRoots();
    for (const char* name : f.ownResultLabels) EXPECT_EQ(Label(name), "") << name;

    // "calculate" offers the new fluid's roots, and a choice takes them: the
    // molar volume shown gives back the pressure, P = RT/(V - b) - a/V^2.
    Click("calculate");
    Choose(0);
    EXPECT_EQ(Label("warning"), "");
    const double V = Number("Result");
    const double a = Globals::a_waals[0][0], b = Globals::b_waals[0];
    EXPECT_NEAR(Globals::GasConstant * 300 / (V - b) - a / (V * V), 60.0, 60.0 * 1e-5) << "V = " << V;

    // The same fluid published again (a "next" without a change) keeps them.
    Publish({{kCO2, 1.0}});
    Choose(0);
    EXPECT_EQ(Label("warning"), "");
    EXPECT_TRUE(Shows(Label("Result"), V)) << "the root of the same fluid";
    ExpectNoNonFiniteText(f);
  }

  // Pressures at which the engine cannot solve the cubic in doubles (its
  // all-zero table, which read as three roots of 0 would offer three
  // "complex" roots): no roots are offered, and the message says why.
  void CheckNoSolution(const WindowFacts& f) {
    Open();
    for (const char* P : {"1e300", "1e-300"}) {
      SCOPED_TRACE(P);
      const double a = Globals::aMixture(Globals::number, Globals::composition);
      const double b = Globals::bMixture(Globals::number, Globals::composition);
      for (const auto& row : Globals::Molar_Volume(a, b, 300, NumberIn(P)))
        for (double v : row) ASSERT_EQ(v, 0.0) << "the case needs the engine's no-solution table";
      Calculate("10", "300");  // roots on offer before
      ASSERT_FALSE(Caption(0).isEmpty());
      Calculate(P, "300");
      EXPECT_EQ(Label("warning"), f.noSolutionWarning);
      ExpectNoRoots();
      for (int k = 0; k <= 2; ++k) EXPECT_EQ(Globals::Vm_mix[k], 0.0);
      for (int n = 0; n <= 2; ++n) {
        Choose(n);
        EXPECT_EQ(Label("Slope"), "") << "no verdict on a root that was never offered";
        EXPECT_EQ(Label("Result"), "");
      }
      EXPECT_EQ(Label("warning"), f.noSolutionWarning) << "the message stays";
      ExpectFits("warning");
      const fw::Label* warning = w->template Find<fw::Label>("warning");
      EXPECT_LE(warning->fontMetrics()
                    .boundingRect(QRect(0, 0, warning->Width(), 1000), Qt::TextWordWrap, warning->Text())
                    .width(),
                warning->Width());
    }
  }

  // The temperature unit: a switch empties the temperature (no conversion)
  // and nothing else, relabels, and is kept by "clear" and by an
  // activation; the two buttons exclude each other.
  void CheckUnitSwitch(const WindowFacts& f) {
    Open();
    Calculate("10", "400");
    Choose(0);
    ASSERT_EQ(Rows(), f.rowsOfCO2);
    ClickOn("Celsius");
    EXPECT_FALSE(Radio("Kelvin")->Value());
    EXPECT_EQ(Field("dataEntryT"), "") << "not converted to 126.85";
    EXPECT_EQ(Field("dataEntryP"), "10");
    EXPECT_EQ(Label(f.tempUnitLabel), kRing + "Celsius");
    ExpectNoRootsNoResults(f);
    Click("Clear");
    w->RaiseActivate();
    EXPECT_TRUE(Radio("Celsius")->Value());
    EXPECT_EQ(Label(f.tempUnitLabel), kRing + "Celsius");
    ClickOn("Kelvin");
    EXPECT_EQ(Label(f.tempUnitLabel), "Kelvin");
    EXPECT_FALSE(Radio("Celsius")->Value());
    ExpectExclusivePair(Radio("Kelvin"), Radio("Celsius"));
  }

  // Return presses "calculate" (never "clear"), and after a stable choice
  // the window's next step.
  void CheckReturn(const WindowFacts& f) {
    Open();
    ExpectReturnPresses(w, "calculate");
    Type("dataEntryP", "10");
    Type("dataEntryT", "400");
    fw::testing::PressReturn(w);
    EXPECT_FALSE(Caption(0).isEmpty());
    EXPECT_EQ(Field("dataEntryT"), "400") << "Return must not press clear";
    EXPECT_EQ(Field("dataEntryP"), "10");
    Choose(0);
    ASSERT_TRUE(Label("Slope").startsWith("Negative slope")) << Label("Slope").toStdString();
    ExpectReturnPresses(w, f.mainAfterChoice);
  }

  // Inputs at the edges of the doubles, for pure CO2 and for water with
  // CO2: neither "calculate" nor any choice shows a number that is not
  // finite.
  void CheckAbsurdInputs(const WindowFacts& f) {
    const std::vector<std::pair<int, double>> fluids[] = {{{kCO2, 1.0}}, {{kH2O, 0.5}, {kCO2, 0.5}}};
    const std::pair<const char*, const char*> inputs[] = {
        {"1e-9", "300"},   {"1e-300", "300"}, {"1e300", "300"}, {"10", "1e300"},  {"1e-300", "1e300"},
        {"1e308", "1e-300"}, {"10", "1e-300"}, {"1e6", "300"},  {"1e-12", "1e-6"}, {"1e-9", "400"}};
    for (const auto& fluid : fluids) {
      for (auto [P, T] : inputs) {
        SCOPED_TRACE(std::to_string(fluid.size()) + " gases, " + P + " MPa, " + T + " K");
        Publish(fluid);
        Open();
        Calculate(P, T);
        ExpectNoNonFiniteText(f);
        for (int n = 0; n <= 2; ++n) {
          Choose(n);
          ExpectNoNonFiniteText(f);
        }
        fw::testing::CloseAllWindows();
      }
    }
  }

  // Whether each labelled text fits its label, wrapped to its width.
  void ExpectFits(const char* name) const {
    const fw::Label* label = w->template Find<fw::Label>(name);
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000), Qt::TextWordWrap, label->Text());
    EXPECT_LE(needed.height(), label->Height()) << name << ": " << label->Text().toStdString();
  }

  // The labels that the handlers write.
  static constexpr const char* kResultLabels[] = {"warning", "Slope", "Result", "DensityResult"};

  // No label, caption or cell shows a number that is not finite.
  void ExpectNoNonFiniteText(const WindowFacts& f = {}) const {
    const QRegularExpression bad("nan|inf", QRegularExpression::CaseInsensitiveOption);
    for (const char* name : kResultLabels) EXPECT_FALSE(Label(name).contains(bad)) << name << ": " << Label(name).toStdString();
    for (const char* name : f.ownResultLabels)
      EXPECT_FALSE(Label(name).contains(bad)) << name << ": " << Label(name).toStdString();
    for (int n = 0; n <= 2; ++n) EXPECT_FALSE(Caption(n).contains(bad)) << Caption(n).toStdString();
    for (int r = 0; r < Rows(); ++r)
      for (int c = 0; c < List()->ColumnCount(); ++c)
        EXPECT_FALSE(Cell(r, c).contains(bad)) << r << "," << c << ": " << Cell(r, c).toStdString();
  }

  // No root offered or chosen, and no result (the message may stand).
  void ExpectNoRoots() const {
    for (int n = 0; n <= 2; ++n) EXPECT_TRUE(Caption(n).isEmpty()) << n;
    EXPECT_FALSE(AnyRootOn());
    for (const char* name : {"Slope", "Result", "DensityResult"}) EXPECT_EQ(Label(name), "") << name;
    EXPECT_EQ(Rows(), 0);
  }

  // No root, no result and no message; with the facts of the window, also
  // none of its own results.
  void ExpectNoRootsNoResults(const WindowFacts& f = {}) const {
    ExpectNoRoots();
    EXPECT_EQ(Label("warning"), "");
    for (const char* name : f.ownResultLabels) EXPECT_EQ(Label(name), "") << name;
  }
};

}  // namespace tp_root_window
