#pragma once
// The pressures window: the user types a molar volume (or a density) and a
// temperature (in kelvin or degrees Celsius), presses "calculate" and reads
// the pressure of the published mixture from the van der Waals equation.
//
// Its one instance: fw::ImplicitInstance<PressureWindow>::Get() (or
// OpenPressureWindow()); the fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/pressures/VolUnit.h"
#include "procedures/volumes/TempUnit.h"

class PressureWindow : public fw::Window {
 public:
  PressureWindow();

  // Control accessors, in creation order, named like the controls.
  fw::GroupBox* GroupBox2 = nullptr;
  fw::RadioButton* Celsius = nullptr;
  fw::RadioButton* Kelvin = nullptr;
  fw::PushButton* Clear = nullptr;
  fw::Label* Label1 = nullptr;
  fw::Label* DensityResult = nullptr;
  fw::Label* MolarVolume = nullptr;
  fw::Label* Temperature = nullptr;
  fw::TextField* dataEntryV = nullptr;
  fw::TextField* dataEntryT = nullptr;
  fw::GroupBox* GroupBox3 = nullptr;
  fw::RadioButton* kgm3 = nullptr;
  fw::RadioButton* cm3mol = nullptr;
  fw::Label* Label2 = nullptr;
  fw::Rectangle* Rectangle4 = nullptr;
  fw::PushButton* calculate = nullptr;
  fw::Label* StaticText5 = nullptr;
  fw::Label* Result = nullptr;
  fw::Label* PressureText = nullptr;
  fw::Label* warning = nullptr;

  void Event_Activate() override;
  bool IsEventImplemented(const QString& name) const override;

 protected:
  void AttachHandlers() override;

 private:
  void Celsius_Action();
  void Kelvin_Action();
  void Clear_Action();
  void dataEntryV_TextChange();
  void dataEntryT_TextChange();
  void kgm3_Action();
  void cm3mol_Action();
  void calculate_Action();

  // What the window computed: the pressure and the message.
  void ClearResults();
  // A refused calculation: the message, and no pressure.
  void Refuse(const QString& message);

  proc::TempUnit Unit() const;
  proc::VolUnit Volume() const;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
PressureWindow* OpenPressureWindow();

namespace pressures {
inline const QString kPressureInputWarning =
    QStringLiteral("warning: put a number for temperature and molar volume");
// A molar volume at or below b of the mixture has no pressure.
inline const QString kVolumeBelowBWarning = QStringLiteral("warning: molar volume must be larger than b = ");
}  // namespace pressures
