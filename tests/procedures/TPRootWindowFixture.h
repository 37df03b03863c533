#pragma once
// The fixture of the window tests of the windows whose user types a pressure
// and a temperature, presses "calculate" and chooses a root
// (`dataEntryP`, `dataEntryT`, `calculate`, `Choice0` .. `Choice2`, `Slope`,
// `warning`, `Result`, `DensityResult`, `ListBox1`, `Kelvin`, `Celsius`,
// `Clear`): opening the window as the fluid window does, typing and
// clicking as the user does, and reading what it shows.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <limits>

#include "engine/Globals.h"
#include "framework/Framework.h"
#include "tests/procedures/FluidFixture.h"
#include "tests/support/Testing.h"

namespace tp_root_window {

using namespace fluid_fixture;

inline const QString kInputWarning = QStringLiteral("warning: put a number for temperature and pressure");
inline const QString kNoFluid = QStringLiteral("warning: no fluid composition");
inline const QString kComplex = QStringLiteral("complex number (with imaginary part). Choose a real solution");
inline const QString kRing = QString::fromUtf8("\u02DA");
inline const QString kMiddleDot = QString::fromUtf8("\u00B7");

// The number at the start of a text (after blanks); NaN when there is none.
inline double NumberIn(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().section(' ', 0, 0).toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// A shown number agrees with `expected` to the seven digits shown.
inline void ExpectShows(const QString& text, double expected, const std::string& what) {
  EXPECT_NEAR(NumberIn(text), expected, 6e-7 * std::fabs(expected) + 1e-300) << what << ": " << text.toStdString();
}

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

  // The labels that the handlers write.
  static constexpr const char* kResultLabels[] = {"warning", "Slope", "Result", "DensityResult"};

  // No label, caption or cell shows a number that is not finite.
  void ExpectNoNonFiniteText() const {
    const QRegularExpression bad("nan|inf", QRegularExpression::CaseInsensitiveOption);
    for (const char* name : kResultLabels) EXPECT_FALSE(Label(name).contains(bad)) << name << ": " << Label(name).toStdString();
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

  void ExpectNoRootsNoResults() const {
    ExpectNoRoots();
    EXPECT_EQ(Label("warning"), "");
  }
};

}  // namespace tp_root_window
