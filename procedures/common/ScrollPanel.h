#pragma once
// The layout of the tall windows: every control stands on one panel (a
// rectangle at the window's top-left corner, as tall as the whole layout),
// and a vertical scroll bar at the window's right edge moves the panel. The
// user may change the window's height, never its width; the bar's length and
// range follow the height so that the panel's bottom edge can always be
// scrolled to the window's bottom edge and no farther.
//
// The relation the two rules keep, with v the bar's value (the pixels of the
// panel above the window's top edge) and H the window's height:
//   panel top = -v,   bar maximum = panel height - H.
//
//   proc::ScrollPanel Panel() const { return {Rectangle1, ScrollBar1}; }
//   ScrollBar1->OnValueChanged([this] { Panel().Scroll(); });
//   void Event_Resizing() override { Panel().Resize(Height()); }
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace fw {
class Rectangle;
class ScrollBar;
}  // namespace fw

namespace proc {

// The window record of a tall window: that of every procedure window, but
// resizeable between its recorded minimum and maximum heights (the width stays
// fixed: its minimum and maximum default to the width).
constexpr fw::WindowRecord ScrollPanelWindowRecord(const ProcedureWindowFrame& s) {
  fw::WindowRecord record = ProcedureWindowRecord(s);
  record.resizeable = true;
  return record;
}

// A light view over a window's panel and scroll bar.
class ScrollPanel {
 public:
  ScrollPanel(fw::Rectangle* panel, fw::ScrollBar* bar) : panel_(panel), bar_(bar) {}

  // The scroll rule: the panel's top becomes minus the bar's value.
  void Scroll() const;

  // The resize rule for a window `windowHeight` pixels high: the bar's
  // height becomes the window height minus the bar's own width, and its
  // maximum the panel's height minus the window height (never below 0).
  // Neither the value nor the steps change; a value the new maximum cuts
  // back moves the panel by the scroll rule, so panel top = -value holds.
  void Resize(int windowHeight) const;

 private:
  fw::Rectangle* panel_;
  fw::ScrollBar* bar_;
};

}  // namespace proc
