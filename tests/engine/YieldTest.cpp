#include <gtest/gtest.h>

#include "engine/Yield.h"

TEST(Yield, DoesNothingUntilAHookIsInstalledThenCallsIt) {
  Globals::Yield();  // no hook: must be harmless
  int calls = 0;
  Globals::SetYieldHook([&] { ++calls; });
  Globals::Yield();
  Globals::Yield();
  EXPECT_EQ(calls, 2);
  Globals::SetYieldHook(nullptr);
  Globals::Yield();
  EXPECT_EQ(calls, 2);
}

// A hook that throttles itself defers its next call; the engine then lets
// exactly that many yields pass, and a newly installed hook is asked at
// once.
TEST(Yield, AHookThatDefersItselfIsCalledAtEveryNthYield) {
  int calls = 0;
  Globals::SetYieldHook([&] {
    ++calls;
    Globals::DeferYieldHook(7);
  });
  for (int i = 0; i < 70; ++i) Globals::Yield();
  EXPECT_EQ(calls, 10);  // at yields 1, 8, 15, ..., 64
  Globals::Yield();      // the 71st
  EXPECT_EQ(calls, 11);

  int other = 0;
  Globals::SetYieldHook([&] { ++other; });  // mid-countdown
  Globals::Yield();
  Globals::Yield();
  EXPECT_EQ(other, 2);

  // without a hook nothing happens however long the loop; a hook installed
  // afterwards is asked at the next yield
  Globals::SetYieldHook(nullptr);
  for (int i = 0; i < 3000000; ++i) Globals::Yield();
  Globals::SetYieldHook([&] { ++other; });
  Globals::Yield();
  EXPECT_EQ(other, 3);
  Globals::SetYieldHook(nullptr);
}
