#pragma once
// The explanation of the spinodal: the stability limit as the locus of
// inflection points of the Helmholtz (or Gibbs) energy surface, the matrix
// of second partial derivatives of the Helmholtz energy with respect to the
// volume and the amounts of substance, and its determinant for one and for
// two components. Static texts and five formula pictures; nothing in it
// reacts to the user.
//
// Shown by the spinodal window's "explain" and closed at every activation
// of that window (fw::ImplicitInstance<ExplainSpin>::CloseIfOpen()).
#include "framework/Window.h"

class ExplainSpin : public fw::Window {
 public:
  ExplainSpin();

  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Canvas, Canvas3);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Canvas, Canvas4);
  FW_CONTROL(fw::Canvas, Canvas5);
};
