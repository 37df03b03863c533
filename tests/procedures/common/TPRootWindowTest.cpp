// The behaviour the five root-choosing windows share (molar volumes,
// fugacities, activities, chemical potentials, thermodynamic properties),
// run over each of them offscreen as the user drives it: the entries and
// the Celsius-zero rule, every reset, the roots a choice acts on, an emptied
// fluid, a cubic without solution, absurd inputs, the temperature unit, and
// Return. What differs between the windows is stated once per window below;
// their own results are tested in their own folders.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "procedures/chempot/ChemPotWindow.h"
#include "procedures/fugacities/ActivityWindow.h"
#include "procedures/fugacities/FugacityWindow.h"
#include "procedures/thermodynamics/ThermodynamicWindow.h"
#include "procedures/volumes/VolumeWindow.h"
#include "tests/procedures/TPRootWindowFixture.h"

namespace {

using namespace tp_root_window;

template <class W>
WindowFacts FactsOf();

// The molar-volumes window says "valid number", and also empties its ideal
// mixture and excess volume on every reset.
template <>
WindowFacts FactsOf<VolumeWindow>() {
  return {.tempUnitLabel = "StaticText3",
          .volumeUnitLabel = "StaticText7",
          .inputWarning = "warning: put a valid number for temperature and pressure",
          .ownResultLabels = {"ResultIdeal", "Ideals", "ExcessVol"}};
}

// The fugacities and activities windows give their input message also for a
// cubic the engine cannot solve.
template <>
WindowFacts FactsOf<FugacityWindow>() {
  return {.tempUnitLabel = "Label1", .volumeUnitLabel = "Label4", .noSolutionWarning = kInputWarning};
}

// The activities list fills only on "calculate activities", which Return
// presses once a stable root is chosen.
template <>
WindowFacts FactsOf<ActivityWindow>() {
  return {.tempUnitLabel = "Label1",
          .volumeUnitLabel = "Label4",
          .noSolutionWarning = kInputWarning,
          .rowsOfCO2 = 0,
          .mainAfterChoice = "PushButton1"};
}

template <>
WindowFacts FactsOf<ChemPotWindow>() {
  return {.tempUnitLabel = "Label4", .volumeUnitLabel = "Label5"};
}

// Five rows: the five thermodynamic functions.
template <>
WindowFacts FactsOf<ThermodynamicWindow>() {
  return {.tempUnitLabel = "Label1", .volumeUnitLabel = "Label4", .rowsOfCO2 = 5};
}

template <class W>
class TPRootWindowTest : public Fixture<W> {
 protected:
  const WindowFacts facts = FactsOf<W>();
};

using RootWindows = ::testing::Types<VolumeWindow, FugacityWindow, ActivityWindow, ChemPotWindow, ThermodynamicWindow>;

struct WindowName {
  template <class W>
  static std::string GetName(int) {
    if (std::is_same_v<W, VolumeWindow>) return "VolumeWindow";
    if (std::is_same_v<W, FugacityWindow>) return "FugacityWindow";
    if (std::is_same_v<W, ActivityWindow>) return "ActivityWindow";
    if (std::is_same_v<W, ChemPotWindow>) return "ChemPotWindow";
    return "ThermodynamicWindow";
  }
};

TYPED_TEST_SUITE(TPRootWindowTest, RootWindows, WindowName);

TYPED_TEST(TPRootWindowTest, EntriesTheirUnitAndTheCelsiusZeroRule) { this->CheckEntries(this->facts); }

TYPED_TEST(TPRootWindowTest, ResetTriggers) { this->CheckResetTriggers(this->facts); }

TYPED_TEST(TPRootWindowTest, AChoiceActsOnTheRootsOfThisWindowOnly) { this->CheckOwnRoots(); }

TYPED_TEST(TPRootWindowTest, AnEmptyFluidSaysSoInsteadOfShowingResults) { this->CheckEmptyFluid(this->facts); }

TYPED_TEST(TPRootWindowTest, AChoiceAfterANewFluidWithoutActivationAsksForANewCalculate) {
  this->CheckChangedFluid(this->facts);
}

TYPED_TEST(TPRootWindowTest, NoSolutionOfTheCubicOffersNoRootsAndSaysSo) { this->CheckNoSolution(this->facts); }

TYPED_TEST(TPRootWindowTest, AbsurdInputsNeverShowANonFiniteNumber) { this->CheckAbsurdInputs(this->facts); }

TYPED_TEST(TPRootWindowTest, UnitSwitchEmptiesTheTemperatureOnlyAndRelabels) { this->CheckUnitSwitch(this->facts); }

TYPED_TEST(TPRootWindowTest, ReturnPressesCalculateThenTheNextStep) { this->CheckReturn(this->facts); }

}  // namespace
