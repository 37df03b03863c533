#pragma once
// Record makers of the explanation windows: paragraphs of 12-pixel Arial
// that wrap, and formula pictures on canvases that never take the focus.
#include "framework/Records.h"

namespace proc {

constexpr fw::ControlRecord ExplanationText(const char* name, int left, int top, int width, int height, int tab,
                                            const char* text) {
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .text = text, .fontName = "Arial", .fontSize = 12, .multiline = true, .tabIndex = tab};
}

// `picture` names the catalogue picture the canvas shows.
constexpr fw::ControlRecord FormulaCanvas(const char* name, int left, int top, int width, int height, int tab,
                                          const char* picture) {
  return {.kind = fw::Kind::Canvas, .name = name, .left = left, .top = top, .width = width, .height = height,
          .transparent = true, .tabIndex = tab, .allowTabs = false, .picture = picture, .allowFocus = false};
}

}  // namespace proc
