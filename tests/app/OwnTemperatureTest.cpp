// Three windows show a temperature with a kelvin/Celsius switch: the
// temperatures, spinodal and critical-point windows. All three also write
// the engine's one shared TempKelvin; each switch must show only the
// temperature its own window's last calculation shows, never another
// window's, nor a failed one's. Driven as a user drives them, opened from
// the fluid window and clicked into one after another without being
// activated in between.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "engine/Core.h"
#include "procedures/pressures/TemperatureWindow.h"
#include "procedures/stability/CriticalPointWindow.h"
#include "procedures/stability/SpinodalWindow.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/ShownText.h"
#include "tests/support/Testing.h"
#include "tests/support/VdwClosedForms.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using fw::testing::Click;
using fw::testing::ClickRadio;
using fw::testing::LabelText;
using fw::testing::Type;

constexpr double kCelsiusOffset = 273.15;

using shown_digits::NumberIn;

class OwnTemperature : public fluid_window::FluidWindowTest {
 protected:
  void SetUp() override {
    fluid = fluid_window::OpenFluidWindow({{"CO2number", "0.9"}, {"CH4number", "0.1"}});
    critical = fluid_window::Next<CriticalPointWindow>(fluid, "CriticalPoint");
    spinodal = fluid_window::Next<SpinodalWindow>(fluid, "Spinodal");
    temperatures = fluid_window::Next<TemperatureWindow>(fluid, "Temperatures");
  }

  // The window's ResultT after a click on its Celsius, then on its Kelvin
  // button (the unit it ends in is kelvin).
  template <typename W>
  std::pair<QString, QString> Switched(W* w) {
    ClickRadio(w->Celsius);
    const QString celsius = LabelText(w, "ResultT");
    ClickRadio(w->Kelvin);
    return {celsius, LabelText(w, "ResultT")};
  }

  // The switch shows `kelvinText` again in both units.
  template <typename W>
  void ExpectSwitchShows(W* w, const QString& kelvinText) {
    const auto [celsius, kelvin] = Switched(w);
    EXPECT_NEAR(NumberIn(celsius), NumberIn(kelvinText) - kCelsiusOffset, 1e-4) << celsius.toStdString();
    EXPECT_EQ(kelvin, kelvinText);
  }

  CriticalPointWindow* critical = nullptr;
  SpinodalWindow* spinodal = nullptr;
  TemperatureWindow* temperatures = nullptr;
};

TEST_F(OwnTemperature, EachSwitchShowsOnlyItsOwnWindowsTemperature) {
  ASSERT_NE(critical, nullptr);
  ASSERT_NE(spinodal, nullptr);
  ASSERT_NE(temperatures, nullptr);

  // The temperatures window computes: (P + a/V^2)(V - b)/R.
  Type(temperatures, "dataEntryV", "100");
  Type(temperatures, "dataEntryP", "5");
  Click(temperatures, "calculate");
  const auto gases = vdw_closed_form::PublishedGases();
  const double a = vdw_closed_form::MixA(gases), b = vdw_closed_form::MixB(gases);
  const double T = (5 + a / (100.0 * 100.0)) * (100 - b) / vdw_closed_form::R;
  const QString ownT = LabelText(temperatures, "ResultT");
  ASSERT_NEAR(NumberIn(ownT), T, 1e-6 * T);
  ASSERT_GT(Globals::TempKelvin, 0) << "the shared store holds it";

  // The critical-point window has computed nothing: its switches show no
  // temperature and no volume.
  EXPECT_EQ(Switched(critical), std::make_pair(QString(), QString()));
  ClickRadio(critical->kgm3);
  EXPECT_EQ(LabelText(critical, "ResultV"), "");
  ClickRadio(critical->cm3mol);
  EXPECT_EQ(LabelText(critical, "ResultV"), "");
  // Nor does the spinodal window, with a volume typed.
  Type(spinodal, "dataEntry", "150");
  EXPECT_EQ(Switched(spinodal), std::make_pair(QString(), QString()));

  // The spinodal window computes: the critical-point window still shows
  // nothing, the temperatures window its own temperature.
  Click(spinodal, "calculate");
  const QString spinodalT = LabelText(spinodal, "ResultT");
  ASSERT_GT(NumberIn(spinodalT), 2);
  EXPECT_EQ(Switched(critical), std::make_pair(QString(), QString()));
  ExpectSwitchShows(temperatures, ownT);

  // The critical-point window computes: each of the three shows its own.
  Type(critical, "dataEntry1", "140");
  Click(critical, "calculate");
  const QString criticalT = LabelText(critical, "ResultT");
  ASSERT_NEAR(NumberIn(criticalT), 294.1942, 2e-4);
  ExpectSwitchShows(spinodal, spinodalT);
  ExpectSwitchShows(temperatures, ownT);
  ExpectSwitchShows(critical, criticalT);

  // A failed spinodal keeps its message through the switch, also after
  // another window has stored a temperature.
  Type(spinodal, "dataEntry", "1e9");
  Click(spinodal, "calculate");
  ASSERT_EQ(LabelText(spinodal, "ResultT"), "no soluton");
  Type(temperatures, "dataEntryP", "6");
  Click(temperatures, "calculate");
  const QString ownT6 = LabelText(temperatures, "ResultT");
  ASSERT_NE(ownT6, "");
  EXPECT_EQ(Switched(spinodal), std::make_pair(QString("no soluton"), QString("no soluton")));
  ExpectSwitchShows(critical, criticalT);
  ExpectSwitchShows(temperatures, ownT6);
}

// Each window at its fullest: a result shown, then switched to degrees
// Celsius (and the critical point to a density); every result is drawn
// whole in its label. TAMSEL_GRAB_DIR keeps the pictures.
TEST_F(OwnTemperature, AResultSwitchedToCelsiusFitsItsLabels) {
  Type(temperatures, "dataEntryV", "100");
  Type(temperatures, "dataEntryP", "-2");
  Click(temperatures, "calculate");
  Type(spinodal, "dataEntry", "150");
  Click(spinodal, "calculate");
  Click(critical, "calculate");
  ClickRadio(critical->kgm3);
  for (fw::Window* w : std::initializer_list<fw::Window*>{temperatures, spinodal, critical}) {
    SCOPED_TRACE(w->ClassName().toStdString());
    ClickRadio(w->Find<fw::RadioButton>("Celsius"));
    for (const char* label : {"ResultT", "ResultV", "ResultP", "ResultIter", "warning"}) {
      const fw::Label* l = dynamic_cast<fw::Label*>(w->FindControl(label));
      if (l == nullptr) continue;
      EXPECT_TRUE(l->TextFits()) << label << ": " << l->Text().toStdString();
    }
    EXPECT_FALSE(std::isnan(NumberIn(LabelText(w, "ResultT")))) << "a temperature shown";
    fluid_fixture::Grab(w);
  }
  EXPECT_GT(NumberIn(LabelText(critical, "ResultV")), 0);
}

}  // namespace
