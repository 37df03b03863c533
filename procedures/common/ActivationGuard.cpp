/*
 * Remembers whether a window was activated while a calculation was running. Live Running objects
 * keep a count, the event filter sets a flag when an activation arrives while that count is above
 * zero, and CameDuringRun reads the flag and resets it.
 */
#include "procedures/common/ActivationGuard.h"

#include <QEvent>
#include <QWidget>

namespace proc {

ActivationGuard::ActivationGuard(QWidget* window) {
  // Qt drops the filter by itself when the guard is destroyed; with a null window the guard
  // receives no events and its flag stays false.
  if (window != nullptr) window->installEventFilter(this);
}

// A count, not a flag, lets runs nest: with two alive, the end of the inner one leaves 1, so the
// outer still counts as running.
ActivationGuard::Running::Running(ActivationGuard& guard) : guard_(guard) { ++guard_.running_; }

ActivationGuard::Running::~Running() { --guard_.running_; }

bool ActivationGuard::CameDuringRun() {
  // Copied before the reset, so one answer uses the flag up; several activations during one run
  // also give a single true.
  const bool came = activatedWhileRunning_;
  activatedWhileRunning_ = false;
  return came;
}

bool ActivationGuard::eventFilter(QObject* watched, QEvent* event) {
  // Only notes the activation. The base filter below returns false, so the window still receives
  // the event.
  if (event->type() == QEvent::WindowActivate && running_ > 0) activatedWhileRunning_ = true;
  return QObject::eventFilter(watched, event);
}

}  // namespace proc
