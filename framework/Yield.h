#pragma once
// The cooperative yield of long loops: repaints and handles other pending
// events but excludes user input, so the user cannot act inside a running
// handler. Throttled: does work at most about every 30 ms, so it may be
// called once per pass of any loop. The application installs it as the
// engine's hook: Globals::SetYieldHook(fw::Yield); as that hook it also tells
// the engine how many of its yields to let pass before the next call here,
// so that the engine's innermost loops do not read the clock on every pass.

namespace fw {

void Yield();

// Interval between two real yields, in milliseconds (default 30).
void SetYieldInterval(int milliseconds);

}  // namespace fw
