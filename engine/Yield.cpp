#include "engine/Yield.h"

#include <utility>

namespace Globals {
namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
// Without a hook a yield has nothing to do: the countdown only runs out
// again after this many calls.
constexpr int kIdleCountdown = 1 << 30;
}  // namespace

void SetYieldHook(std::function<void()> hook) {
  Hook() = std::move(hook);
  yield_detail::countdown = 1;
}

namespace yield_detail {
void YieldDue() {
  const std::function<void()>& hook = Hook();
  if (!hook) {
    countdown = kIdleCountdown;
    return;
  }
  // Every call, unless the hook defers itself while it runs.
  countdown = 1;
  hook();
}
}  // namespace yield_detail

}  // namespace Globals
