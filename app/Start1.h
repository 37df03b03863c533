#pragma once
// The title window: the program's name, its package, the equation of state
// and the mixing rules as pictures, the gases, the literature, and "next",
// which opens the fluid window.
#include "framework/Window.h"

class Start1 : public fw::Window {
 public:
  Start1();

  // Control accessors, in creation order.
  fw::Label* StaticText1 = nullptr;
  fw::Label* StaticText2 = nullptr;
  fw::Label* StaticText3 = nullptr;
  fw::Label* StaticText4 = nullptr;
  fw::PushButton* continue1 = nullptr;
  fw::Label* StaticText6 = nullptr;
  fw::Label* StaticText7 = nullptr;
  fw::Label* StaticText8 = nullptr;
  fw::Canvas* Canvas1 = nullptr;
  fw::Canvas* Canvas2 = nullptr;
  fw::Canvas* Canvas3 = nullptr;
  fw::Canvas* Canvas4 = nullptr;
  fw::Label* Label1 = nullptr;
  fw::Label* Label2 = nullptr;
  fw::Label* Label3 = nullptr;
  fw::Label* Label4 = nullptr;
  fw::Canvas* Canvas5 = nullptr;
  fw::Rectangle* Rectangle1 = nullptr;
  fw::Label* StaticText13 = nullptr;

 protected:
  void AttachHandlers() override;

 private:
  void continue1_Action();
};
