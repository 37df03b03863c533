#include "framework/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace fw {

namespace {
int interval = 30;
QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  return clock;
}
bool inYield = false;
}  // namespace

void SetYieldInterval(int milliseconds) { interval = milliseconds < 0 ? 0 : milliseconds; }

void Yield() {
  QElapsedTimer& clock = Clock();
  if (!QCoreApplication::instance() || inYield) return;
  if (clock.isValid() && clock.elapsed() < interval) return;
  inYield = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  inYield = false;
  clock.restart();
}

}  // namespace fw
