/*
 * Remembers in one flag that the window was activated during a running handler, until Take reads
 * it.
 */
#include "procedures/common/ReturnWhileRunning.h"

#include <QEvent>
#include <utility>

#include "framework/Window.h"

namespace proc {

void ReturnWhileRunning::Note(const fw::Window& window, const QEvent& event) {
  if (event.type() == QEvent::WindowActivate && window.RunningHandlers() > 0) pending_ = true;
}

// Reads and resets in one step, so one return skips one reset.
bool ReturnWhileRunning::Take() { return std::exchange(pending_, false); }

}  // namespace proc
