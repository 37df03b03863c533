#pragma once
// The window record of the program's own two windows, the title window and
// the fluid window: fixed at width x height, white, with a close button and
// the menu bar, placed by the window system; each names what sets it apart.
#include "framework/Records.h"

struct ShellWindowFrame {
  const char* className = "";
  const char* title = "";
  int width = 0;
  int height = 0;
  bool hasMinimizeButton = false;
  bool hasFullScreenButton = false;
  bool composite = false;
  // The push button that Return presses: "next", never "clear".
  const char* defaultButton = nullptr;
};

constexpr fw::WindowRecord ShellWindowRecord(const ShellWindowFrame& s) {
  return fw::WindowRecord{
      .className = s.className,
      .title = s.title,
      .width = s.width,
      .height = s.height,
      .minimumWidth = s.width,
      .minimumHeight = s.height,
      .maximumWidth = s.width,
      .maximumHeight = s.height,
      .type = 0,
      .hasCloseButton = true,
      .hasMaximizeButton = false,
      .hasMinimizeButton = s.hasMinimizeButton,
      .hasFullScreenButton = s.hasFullScreenButton,
      .resizeable = false,
      .composite = s.composite,
      .macProcID = 0,
      .fullScreen = false,
      .defaultLocation = 0,
      .visible = true,
      .hasBackgroundColor = true,
      .backgroundColor = 0xFFFFFF,
      .menuBarVisible = true,
      .defaultButton = s.defaultButton,
  };
}
