#pragma once
// The explanation of the liquid-vapour calculation method: the formulas of
// the split (equal fugacities, distribution coefficients, lever rule, mass
// balance, the zero function solved by the secant method) as eight
// pictures with captions. It computes nothing and handles no events; the
// liquid-vapour window shows it from "calculation method" and closes it at
// every activation.
#include <QString>

#include "framework/Window.h"

class ExplainSecond : public fw::Window {
 public:
  ExplainSecond();

  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Label, Label6);
  FW_CONTROL(fw::Canvas, Canvas3);
  FW_CONTROL(fw::Canvas, Canvas4);
  FW_CONTROL(fw::Canvas, Canvas5);
  FW_CONTROL(fw::Canvas, Canvas6);
  FW_CONTROL(fw::Label, Label7);
  FW_CONTROL(fw::Canvas, Canvas7);
  FW_CONTROL(fw::Canvas, Canvas8);
  FW_CONTROL(fw::Label, Label5);

  // The class handles no event of its own.
  bool IsEventImplemented(const QString&) const override { return false; }
};
