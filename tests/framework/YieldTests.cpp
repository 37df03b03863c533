// The window layer's yield as the engine's hook: the engine's innermost
// loops call it cheaply, and a long loop still reaches the event loop at
// least once per interval, whatever its passes cost.
#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "engine/Yield.h"
#include "tests/support/Testing.h"

namespace {

constexpr int kIntervalMs = 30;

class YieldHook : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::SetYieldInterval(kIntervalMs);
    Globals::SetYieldHook(&fw::Yield);
  }
  void TearDown() override {
    Globals::SetYieldHook(nullptr);
    fw::SetYieldInterval(kIntervalMs);
    fw::testing::ProcessEvents();
  }

  // Pending work that counts each time the event loop runs it and posts
  // itself again, the way a repaint request waits for the event loop.
  void KeepWorkPending() {
    QMetaObject::invokeMethod(
        &receiver_,
        [this] {
          ++delivered_;
          KeepWorkPending();
        },
        Qt::QueuedConnection);
  }

  // A loop that yields once per pass, for `intervals` throttle intervals.
  void LoopFor(int intervals, const std::function<void()>& pass) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < intervals * kIntervalMs) {
      pass();
      Globals::Yield();
    }
  }

  QObject receiver_;
  int delivered_ = 0;
};

// Busy work of about the given length, without a yield inside.
void Spin(qint64 nanoseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.nsecsElapsed() < nanoseconds) {
  }
}

TEST_F(YieldHook, LongLoopOfTinyPassesReachesTheEventLoopEveryInterval) {
  KeepWorkPending();
  volatile double sink = 0;
  LoopFor(10, [&] { sink = sink + 1.0; });
  // ten intervals long: about ten visits, at least a few even on a loaded
  // machine; and never one per pass
  EXPECT_GE(delivered_, 3);
  EXPECT_LE(delivered_, 11);
}

TEST_F(YieldHook, LoopWithSlowPassesAfterAFastOneStillReachesTheEventLoop) {
  // a long run of cheap yields first: the engine then lets the most calls
  // pass before it asks the window layer again
  for (int i = 0; i < 1000000; ++i) Globals::Yield();
  KeepWorkPending();
  // passes of 100 microseconds: the first visit may come late, until the
  // engine asks again after fewer passes
  LoopFor(20, [] { Spin(100000); });
  EXPECT_GE(delivered_, 3);
}

TEST_F(YieldHook, RelaxedThrottleReachesTheEventLoopAtTheNextYield) {
  for (int i = 0; i < 1000000; ++i) Globals::Yield();
  KeepWorkPending();
  fw::SetYieldInterval(0);
  Globals::Yield();
  EXPECT_EQ(delivered_, 1);
}

}  // namespace
