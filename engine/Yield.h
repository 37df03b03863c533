#pragma once
#include <functional>

namespace Globals {

// The cooperative yield: every long loop of the engine calls Yield() once per
// pass so that the program can repaint. It does nothing until the program
// installs its own (the window layer's yield) with SetYieldHook.
void SetYieldHook(std::function<void()> hook);
void Yield();

}  // namespace Globals
