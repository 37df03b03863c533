#include <gtest/gtest.h>

#include "engine/Globals.h"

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
