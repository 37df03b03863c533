#include "engine/Yield.h"

#include <utility>

namespace Globals {
namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetYieldHook(std::function<void()> hook) { Hook() = std::move(hook); }

void Yield() {
  if (auto& hook = Hook()) hook();
}

}  // namespace Globals
