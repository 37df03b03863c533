#pragma once
// The road of a user from the fluid window to a procedure window, for tests
// that take it: the program's start state with the fluid window shown and
// fractions typed into it, then a procedure chosen and "next" pressed. Tests
// that use it link the application shell (appshell).
//
//   class FromTheFluidWindow : public fluid_window::FluidWindowTest {
//     void SetUp() override { fluid = fluid_window::OpenFluidWindow({{"CO2number", "1"}}); }
//   };
//   TEST_F(FromTheFluidWindow, ...) {
//     auto* w = fluid_window::Next<PressureWindow>(fluid, "Pressures");
//     ...
//   }
#include <gtest/gtest.h>

#include <QString>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "tests/support/Testing.h"

namespace fluid_window {

// The fractions a test types into the fluid window, in this order: the
// field's name ("CO2number") and the text.
using Fractions = std::vector<std::pair<QString, QString>>;

// The fluid window as the program shows it after start-up: an empty fluid
// state, the application object, the window shown, `fractions` typed. Nothing
// is published until "next".
inline Start2* OpenFluidWindow(const Fractions& fractions) {
  Globals::InitializeFluidState();
  _NewAppInstance();
  Start2* fluid = fw::ImplicitInstance<Start2>::Get();
  fluid->Show();
  for (const auto& [field, text] : fractions) fw::testing::Type(fluid, field, text);
  return fluid;
}

// Chooses the procedure whose radio button is named `procedure` and presses
// "next", then lets the window system deliver what that posted (the shown
// window's own activation). Returns the procedure window W that is open
// then, or nullptr.
template <class W>
W* Next(Start2* fluid, const QString& procedure) {
  fw::testing::ClickRadio(fluid->Find<fw::RadioButton>(procedure));
  fw::testing::Click(fluid, QStringLiteral("Continue1"));
  fw::testing::ProcessEvents();
  return fw::ImplicitInstance<W>::IfOpen();
}

// Every test starts from the program's start state (an empty fluid state,
// the application object) and leaves no window open and the fluid state as
// at start. OpenFluidWindow starts from that state itself, so a SetUp that
// calls it need not call this one.
class FluidWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::InitializeFluidState();
    _NewAppInstance();
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  Start2* fluid = nullptr;
};

}  // namespace fluid_window
