#pragma once
// Results that stay when the user comes back while a long calculation runs.
//
// A long calculation (an iteration, a table) runs inside its handler and
// yields once per pass, so the window system may activate the window
// meanwhile: the user went to another window and came back. The framework
// runs that activation after the handler, and the window's Event_Activate
// would then empty the results the handler has just shown for the inputs
// still on screen. A window that keeps them owns a guard:
//
//   proc::ActivationGuard guard_{this};
//
//   void calculate_Action() {
//     const auto running = guard_.Run();     // until the handler returns
//     ...iterate, show the results...
//   }
//   void Event_Activate() override {
//     if (guard_.CameDuringRun()) return;    // this visit's results stay
//     ...the window's own activation...
//   }
//
// The guard watches the window's activation events itself; a later
// activation (after the handler) runs the window's activation as always.
#include <QObject>

class QEvent;
class QWidget;

namespace proc {

class ActivationGuard : public QObject {
 public:
  explicit ActivationGuard(QWidget* window);

  // Marks a calculation as running while it lives (nested runs count).
  class Running {
   public:
    explicit Running(ActivationGuard& guard);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    ActivationGuard& guard_;
  };
  [[nodiscard]] Running Run() { return Running(*this); }

  bool IsRunning() const { return running_ > 0; }

  // Whether the window was activated while a calculation ran and that
  // activation has not been answered yet. Answers true once for it: the
  // caller is the activation handler, which then leaves the results alone.
  bool CameDuringRun();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int running_ = 0;
  bool activatedWhileRunning_ = false;
};

}  // namespace proc
