#pragma once
// A window whose calculation runs long (a table, an iteration) yields to the
// event loop while it runs. If the user leaves the window and comes back
// meanwhile, the window layer runs that activation only after the
// calculation, and the activation's reset would empty the results just
// made. A window that should keep them notes such an activation in its
// event() and skips its reset for it:
//
//   bool event(QEvent* e) override { returned_.Note(*this, *e); return ProcedureWindow::event(e); }
//   void Event_Activate() override {
//     if (returned_.Take()) return;          // came back while calculating
//     ...the activation reset...
//   }
class QEvent;

namespace fw {
class Window;
}  // namespace fw

namespace proc {

class ReturnWhileRunning {
 public:
  // Notes an activation of `window` that arrives while one of its own
  // handlers runs.
  void Note(const fw::Window& window, const QEvent& event);
  // Whether the activation now running is such a return; forgets it.
  bool Take();

 private:
  bool pending_ = false;
};

}  // namespace proc
