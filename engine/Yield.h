#pragma once
#include <functional>

namespace Globals {

// The cooperative yield: every long loop of the engine calls Yield() once per
// pass so that the program can repaint. It does nothing until the program
// installs its own (the window layer's yield) with SetYieldHook.
//
// Yield() sits in the innermost loops (once per matrix entry), so the call
// that does not reach the hook is one decrement and one test, inline. By
// default every call reaches the hook. A hook that throttles itself (the
// window layer's does work at most every 30 ms or so) tells with
// DeferYieldHook how many of the following calls it need not see, and is
// then called at every n-th one. Single-threaded, like all of the engine.
void SetYieldHook(std::function<void()> hook);

namespace yield_detail {
// Calls left until the hook is due; the due call runs YieldDue.
inline int countdown = 1;
void YieldDue();
}  // namespace yield_detail

inline void Yield() {
  if (--yield_detail::countdown > 0) [[likely]]
    return;
  yield_detail::YieldDue();
}

// The hook is called again at the calls-th following Yield (1: the next).
// Also valid before any hook is installed or from outside a hook, e.g. to
// make the next Yield reach a hook whose throttle has just been relaxed.
inline void DeferYieldHook(int calls) { yield_detail::countdown = calls < 1 ? 1 : calls; }

}  // namespace Globals
