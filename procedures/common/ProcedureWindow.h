#pragma once
// The base of every procedure window: what each of them repeats. The windows
// that solve the cubic at a typed temperature and pressure and let the user
// choose a root derive from its extension proc::TPRootWindow
// (TPRootWindow.h); the others from it directly:
//
//   class PressureWindow : public proc::ProcedureWindow {
//    public:
//     PressureWindow() : ProcedureWindow(kRecord, kControls) {}
//     FW_CONTROL(fw::RadioButton, Kelvin);      // each control declared once
//     FW_CONTROL(fw::RadioButton, Celsius);
//     ...
//    protected:
//     void AttachHandlers() override {
//       Celsius->OnAction([this] { SwitchUnit(Unit(), Celsius); });
//       Kelvin->OnAction([this] { SwitchUnit(Unit(), Kelvin); });
//     }
//     void ClearResults() override;              // the window's own reset
//   };
//
// and its window record from ProcedureWindowRecord (fixed size, centred,
// close button only), so a layout lists only what differs.
#include <QString>
#include <initializer_list>
#include <span>
#include <vector>

#include "framework/Records.h"
#include "framework/Window.h"
#include "procedures/common/FluidComposition.h"

namespace proc {

// The window record every procedure window and every explanation window
// shares: fixed at width x height (the minimum and maximum default to that
// size), with a close button only, white, with the menu bar.
struct ProcedureWindowFrame {
  const char* className = "";
  const char* title = "";
  int width = 0;
  int height = 0;
  int minimumWidth = 0;  // 0: the width
  int minimumHeight = 0;  // 0: the height
  int maximumWidth = 0;  // 0: the width
  int maximumHeight = 0;  // 0: the height
  // The push button that Return presses: the window's main action, never
  // "clear".
  const char* defaultButton = nullptr;
  bool visible = true;
  // 2: centred on the screen; 0: where the window system puts it (the
  // explanation windows' records).
  int defaultLocation = 2;
};

constexpr fw::WindowRecord ProcedureWindowRecord(const ProcedureWindowFrame& s) {
  return fw::WindowRecord{
      .className = s.className,
      .title = s.title,
      .width = s.width,
      .height = s.height,
      .minimumWidth = s.minimumWidth ? s.minimumWidth : s.width,
      .minimumHeight = s.minimumHeight ? s.minimumHeight : s.height,
      .maximumWidth = s.maximumWidth ? s.maximumWidth : s.width,
      .maximumHeight = s.maximumHeight ? s.maximumHeight : s.height,
      .type = 0,
      .hasCloseButton = true,
      .hasMaximizeButton = false,
      .hasMinimizeButton = false,
      .hasFullScreenButton = false,
      .resizeable = false,
      .composite = false,
      .macProcID = 0,
      .fullScreen = false,
      .defaultLocation = s.defaultLocation,
      .visible = s.visible,
      .hasBackgroundColor = true,
      .backgroundColor = 0xFFFFFF,
      .menuBarVisible = true,
      .defaultButton = s.defaultButton,
  };
}

// The window events a procedure window implements, as the framework is asked
// about them; most implement Activate besides the two every window has.
inline constexpr const char* kActivateEvents[] = {"Activate", "Layout", "CreateControls"};

class ProcedureWindow : public fw::Window {
 public:
  ProcedureWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls,
                  std::span<const char* const> events = kActivateEvents)
      : fw::Window(window, controls), events_(events.begin(), events.end()) {}

  // Answered from the window's constant list of events.
  bool IsEventImplemented(const QString& name) const override {
    for (const char* e : events_)
      if (name == QLatin1String(e)) return true;
    return false;
  }

 protected:
  // Empties whatever the window computed from its inputs; runs on every
  // input change, unit switch, "clear" and activation.
  virtual void ClearResults() = 0;

  // The unit-switch handler of a temperature or volume unit pair: only for
  // the button that is on (an action of a button turning off changes
  // nothing); the pair relabels and empties its field, then the results go.
  template <class Unit>
  void SwitchUnit(const Unit& unit, const fw::RadioButton* sender) {
    if (unit.Switch(sender)) ClearResults();
  }

  // The check before every calculation: with an empty fluid composition
  // (after "clear" in the fluid window) `warning` says so and the window
  // computes nothing.
  static bool CheckComposition(fw::Label* warning) { return CheckFluidComposition(warning); }

 private:
  std::vector<const char*> events_;
};

}  // namespace proc
