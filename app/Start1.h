#pragma once
// The title window: the program's name, its package, the equation of state
// and the mixing rules as pictures, the gases, the literature, and "next",
// which opens the fluid window.
#include "framework/Window.h"

class Start1 : public fw::Window {
 public:
  Start1();

  // Control accessors, in creation order.
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::PushButton, continue1);
  FW_CONTROL(fw::Label, StaticText6);
  FW_CONTROL(fw::Label, StaticText7);
  FW_CONTROL(fw::Label, StaticText8);
  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Canvas, Canvas2);
  FW_CONTROL(fw::Canvas, Canvas3);
  FW_CONTROL(fw::Canvas, Canvas4);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, Label2);
  FW_CONTROL(fw::Label, Label3);
  FW_CONTROL(fw::Label, Label4);
  FW_CONTROL(fw::Canvas, Canvas5);
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, StaticText13);

 protected:
  void AttachHandlers() override;

 private:
  void continue1_Action();
};
