#pragma once
// The explanation of the pseudo-critical point: the two conditions (the
// first and the second derivative of the pressure along the isotherm both
// 0), their solution for the critical molar volume, pressure and
// temperature in terms of a and b, and a and b of a pure gas from its
// critical properties. Static texts and seven formula pictures; nothing in
// it reacts to the user.
//
// Shown by the critical-point window's "Explain" and closed at every
// activation of that window (fw::ImplicitInstance<Explain>::CloseIfOpen()).
#include "framework/Window.h"

class Explain : public fw::Window {
 public:
  Explain();

  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Canvas, Canvas3);
  FW_CONTROL(fw::Canvas, Canvas4);
  FW_CONTROL(fw::Canvas, Canvas5);
  FW_CONTROL(fw::Label, StaticText5);
  FW_CONTROL(fw::Canvas, Canvas6);
  FW_CONTROL(fw::Canvas, Canvas7);
};
