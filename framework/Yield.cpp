#include "framework/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "engine/Yield.h"

namespace fw {

namespace {
int interval = 30;  // ms
QElapsedTimer& Clock() {  // since the last real yield; invalid before the first
  static QElapsedTimer clock;
  return clock;
}
qint64 lastCall = 0;  // the clock at the previous call, ns
bool inYield = false;

// The engine's loops yield once per matrix entry, a few nanoseconds apart,
// while reading the clock costs tens of nanoseconds: the engine therefore
// calls this yield only at every pace-th of its own (Globals::DeferYieldHook).
// The pace follows the time between two calls here: it aims at about
// kCallsPerInterval calls per interval, so that a repaint comes at most about
// interval / kCallsPerInterval late; it doubles while calls come sooner and
// shrinks in proportion when they come later. kMaxPace bounds how many loop
// passes go by before the pace has adapted to a loop with slow passes: only a
// loop whose passes take more than interval / kMaxPace (60 microseconds)
// without an inner yield, right after a fast one, repaints late once.
constexpr int kCallsPerInterval = 16;
constexpr int kMaxPace = 512;
int pace = 1;        // engine yields per call here
qint64 aim = 30 * qint64{1000000} / kCallsPerInterval;  // ns between two calls here

void AdaptPace(qint64 sinceLastCall) {
  if (interval == 0) {
    pace = 1;
  } else if (sinceLastCall <= aim) {
    pace = pace >= kMaxPace / 2 ? kMaxPace : 2 * pace;
  } else {
    const qint64 shrunk = pace * aim / sinceLastCall;
    pace = shrunk < 1 ? 1 : static_cast<int>(shrunk);
  }
  Globals::DeferYieldHook(pace);
}
}  // namespace

void SetYieldInterval(int milliseconds) {
  interval = milliseconds < 0 ? 0 : milliseconds;
  aim = interval * qint64{1000000} / kCallsPerInterval;
  // the next yield of the engine comes here, under the new interval
  pace = 1;
  Globals::DeferYieldHook(1);
}

void Yield() {
  QElapsedTimer& clock = Clock();
  const qint64 now = clock.isValid() ? clock.nsecsElapsed() : 0;
  AdaptPace(now - lastCall);
  lastCall = now;
  if (!QCoreApplication::instance() || inYield) return;
  if (clock.isValid() && now < interval * qint64{1000000}) return;
  inYield = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  inYield = false;
  clock.restart();
  lastCall = 0;
}

}  // namespace fw
