// The guard that keeps a long calculation's results when the window is
// activated while it runs: a small window whose handler yields, and an
// activation sent from inside the yield.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "engine/Globals.h"
#include "framework/Framework.h"
#include "procedures/common/ActivationGuard.h"
#include "tests/support/Testing.h"

namespace {

// Clicks a button whose handler yields three times while a yield hook sends WindowActivate events
// to the same window, then looks at what is left in the result label. The hook, the click handler
// and Event_Activate meet in the guard: the click handler opens a run on it, and Event_Activate
// asks it before emptying the label. The window also counts its activations, so a test can tell an
// activation that was kept back from one that did not arrive.
constexpr fw::WindowRecord kRecord{.className = "GuardedWindow", .title = "Guarded", .width = 200, .height = 80};
constexpr fw::ControlRecord kControls[] = {
    {.kind = fw::Kind::PushButton, .name = "run", .left = 10, .top = 10, .width = 80, .height = 25, .text = "run"},
    {.kind = fw::Kind::Label, .name = "result", .left = 10, .top = 40, .width = 180, .height = 25},
};

class GuardedWindow : public fw::Window {
 public:
  GuardedWindow() : fw::Window(kRecord, kControls) {}
  FW_CONTROL(fw::PushButton, run);
  FW_CONTROL(fw::Label, result);

  bool IsEventImplemented(const QString& name) const override {
    return name == QLatin1String("Activate") || fw::Window::IsEventImplemented(name);
  }
  void Event_Activate() override {
    // Counted before the guard is asked, so a call that leaves the label alone still shows up. Two
    // activations sent during a run are expected to give one call here.
    ++activations;
    if (guard.CameDuringRun()) return;
    result->SetText(QString());
  }

  int activations = 0;
  bool runningInside = false;
  proc::ActivationGuard guard{this};

 protected:
  void AttachHandlers() override {
    run->OnAction([this] {
      // Held by name until the lambda ends, so the yields and the result text fall inside its
      // lifetime; a discarded return value would be destroyed before the first yield.
      const auto running = guard.Run();
      runningInside = guard.IsRunning();
      for (int pass = 0; pass < 3; ++pass) Globals::Yield();
      result->SetText(QStringLiteral("done"));
    });
  }
};

class ActivationGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = fw::ImplicitInstance<GuardedWindow>::Get();
    fw::testing::ProcessEvents();
    w->activations = 0;
  }
  void TearDown() override {
    Globals::SetYieldHook(nullptr);
    fw::testing::CloseAllWindows();
  }
  // Runs the handler, sending `activations` activations from its yields.
  void RunWithActivations(int activations) {
    int sent = 0;
    Globals::SetYieldHook([&] {
      // One activation for each hook call until the wanted number is sent.
      if (sent == activations) return;
      ++sent;
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(w, &activate);
    });
    fw::testing::Click(w->run);
    // The hook holds references to this function's locals, so it must go before they do.
    Globals::SetYieldHook(nullptr);
    ASSERT_EQ(sent, activations);
    QTest::qWait(20);
    fw::testing::ProcessEvents();
  }
  GuardedWindow* w = nullptr;
};

TEST_F(ActivationGuardTest, AnActivationDuringTheRunLeavesItsResult) {
  RunWithActivations(2);
  EXPECT_TRUE(w->runningInside);
  EXPECT_FALSE(w->guard.IsRunning());
  EXPECT_EQ(w->activations, 1) << "run once, after the handler";
  EXPECT_EQ(w->result->Text(), "done");
  // The next activation is an ordinary one.
  w->RaiseActivate();
  EXPECT_EQ(w->result->Text(), "");
}

TEST_F(ActivationGuardTest, WithoutAnActivationDuringTheRunNothingIsKeptBack) {
  RunWithActivations(0);
  EXPECT_EQ(w->result->Text(), "done");
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(w, &activate);
  EXPECT_EQ(w->result->Text(), "") << "an activation outside a run empties as always";
  EXPECT_FALSE(w->guard.CameDuringRun());
}

}  // namespace
