#pragma once
// The molar-volumes window: the user types a pressure and a temperature,
// presses "calculate", chooses one of the roots of the mixture's van der
// Waals cubic, and reads the molar volume and density of a stable root, the
// ideal-mixture and excess molar volumes, and per gas the pure-gas and
// partial molar volumes.
//
// Its one instance: fw::ImplicitInstance<VolumeWindow>::Get() (or
// OpenVolumeWindow()); the fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/volumes/RootPicker.h"
#include "procedures/volumes/TempUnit.h"

class VolumeWindow : public fw::Window {
 public:
  VolumeWindow();

  // Control accessors, in creation order, named like the controls.
  fw::Label* Pressure = nullptr;
  fw::Label* Temperature = nullptr;
  fw::TextField* dataEntryP = nullptr;
  fw::TextField* dataEntryT = nullptr;
  fw::PushButton* calculate = nullptr;
  fw::Label* StaticText3 = nullptr;
  fw::Label* StaticText4 = nullptr;
  fw::GroupBox* GroupBox2 = nullptr;
  fw::RadioButton* Choice0 = nullptr;
  fw::RadioButton* Choice1 = nullptr;
  fw::RadioButton* Choice2 = nullptr;
  fw::Label* Slope = nullptr;
  fw::PushButton* Clear = nullptr;
  fw::Label* StaticText1 = nullptr;
  fw::Label* StaticText10 = nullptr;
  fw::Label* ExcessVol = nullptr;
  fw::Label* ExcessMolarVolume = nullptr;
  fw::Label* MolarVolume = nullptr;
  fw::Label* StaticText7 = nullptr;
  fw::Label* Result = nullptr;
  fw::Label* Density = nullptr;
  fw::Label* DensityResult = nullptr;
  fw::Listbox* ListBox1 = nullptr;
  fw::Rectangle* Rectangle1 = nullptr;
  fw::Label* StaticText12 = nullptr;
  fw::GroupBox* GroupBox3 = nullptr;
  fw::RadioButton* Celsius = nullptr;
  fw::RadioButton* Kelvin = nullptr;
  fw::Label* warning = nullptr;
  fw::Label* Ideals = nullptr;
  fw::Label* Label1 = nullptr;
  fw::Label* Label2 = nullptr;
  fw::Label* ResultIdeal = nullptr;

  void Event_Activate() override;
  bool IsEventImplemented(const QString& name) const override;

 protected:
  void AttachHandlers() override;

 private:
  void dataEntryP_TextChange();
  void dataEntryT_TextChange();
  void calculate_Action();
  void Choice0_Action() { ChooseRoot(0, Choice0); }
  void Choice1_Action() { ChooseRoot(1, Choice1); }
  void Choice2_Action() { ChooseRoot(2, Choice2); }
  void Clear_Action();
  void Celsius_Action();
  void Kelvin_Action();

  void ChooseRoot(int n, fw::RadioButton* button);
  void ShowNoResult();
  void ShowResults(double vm, int n, double T, double P);
  void ClearResults();
  void InputReset();

  proc::TempUnit Unit() const;
  proc::RootPicker::Buttons RootButtons() const { return {Choice0, Choice1, Choice2}; }

  // The roots this window itself offered since its last reset.
  proc::RootPicker picker_;
};

// The window's one instance: the open one, or a new one built from the
// layout (visible when built). The caller shows it.
VolumeWindow* OpenVolumeWindow();

namespace volumes {
inline const QString kInputWarning = QStringLiteral("warning: put a valid number for temperature and pressure");
}  // namespace volumes
