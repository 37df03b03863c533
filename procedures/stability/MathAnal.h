#pragma once
// The analysis window of the critical-point search: "calculate" lists, for
// 300 molar volumes from the whole part of b plus 2 to plus 600 cm3/mol,
// the spinodal temperature there, the pressure there and the zero function
// of the search (the determinant of the critical matrix at that point).
// The critical points lie where the zero function changes sign; from three
// gases on it also vanishes at points of the spinodal that are not
// critical, which the search itself rejects.
//
// Every activation empties the table; one that arrives while "calculate"
// runs (the user came back meanwhile) is dropped by the window layer, so
// that run's rows stay. Opened by the
// critical-point window's "Mathematical Analysis" and closed at every
// activation of that window.
#include <QString>

#include "framework/Window.h"

class MathAnal : public fw::Window {
 public:
  MathAnal();

  FW_CONTROL(fw::Listbox, ListBox1);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, warning);

  bool IsEventImplemented(const QString& name) const override;
  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void calculate_Action();
};

namespace stability {

// What a row shows where the spinodal solve found no temperature.
inline const QString kNoRowValue = QStringLiteral("-");

}  // namespace stability
