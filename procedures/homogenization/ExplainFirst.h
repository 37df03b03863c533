#pragma once
// The explanation of the first approach: how the starting point of the
// bubble/dew-point calculation is obtained (Raoult's and Dalton's laws with
// Wilson's distribution coefficients), how the phase equilibrium is then
// found, and what to change when both phases come out alike. Static texts
// and two formula pictures; nothing in it reacts to the user.
//
// Shown by the bubble/dew-point window's "explain" and closed at every
// activation of that window (fw::ImplicitInstance<ExplainFirst>::CloseIfOpen()).
#include "framework/Window.h"

class ExplainFirst : public fw::Window {
 public:
  ExplainFirst();

  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Label, Label5);
};
