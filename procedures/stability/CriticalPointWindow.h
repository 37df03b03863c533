#pragma once
// The critical-point window: at every activation the pseudo-critical point
// of the published mixture (the critical point of one van der Waals fluid
// with the mixture's a and b) and two default brackets derived from it;
// "calculate" searches the true critical point by a secant iteration in
// molar volume between the two brackets (Globals::CriticalPointSearch) and
// shows its molar volume (or density), temperature, pressure and the
// number of passes, or "no solution". A bracket that is empty or not
// wholly one number is refused with a message in `warning`, before any
// search.
// "Mathematical Analysis" opens MathAnal, "Explain" opens Explain.
//
// Data flow: activation -> Globals::PseudoCritical -> the module's
// pseudo-critical values and brackets -> the pseudo rows and the two
// bracket fields; "calculate" -> brackets read (densities turned into molar
// volumes) -> the search -> TempKelvin, TempCelsius, MolarVol and the point
// the window holds -> the result rows. The unit switches recompute nothing:
// they show the pseudo-critical values and the point this window's last
// search shows again in the unit now on (the brackets go back to their
// defaults); they never read the shared TempKelvin, which other windows
// write too.
//
// Every activation empties the results and closes Explain and MathAnal;
// one that arrives while a search runs (the user came back meanwhile) is
// dropped by the window layer, so that search's results stay.
//
// Its one instance: fw::ImplicitInstance<CriticalPointWindow>::Get(); the
// fluid window's "next" shows it.
#include <QString>

#include "framework/Window.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/ShownTemperature.h"

class CriticalPointWindow : public proc::ProcedureWindow {
 public:
  CriticalPointWindow();

  // Control accessors, in creation order, named like the controls.
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText2);
  FW_CONTROL(fw::Label, StaticText10);
  FW_CONTROL(fw::Label, PseudoV);
  FW_CONTROL(fw::Label, PseudoT);
  FW_CONTROL(fw::Label, PseudoP);
  FW_CONTROL(fw::Label, VcmText);
  FW_CONTROL(fw::Label, KelvinText);
  FW_CONTROL(fw::Label, MPaText);
  FW_CONTROL(fw::Label, ResultPseudoV);
  FW_CONTROL(fw::Label, ResultPseudoT);
  FW_CONTROL(fw::Label, ResultPseudoP);
  FW_CONTROL(fw::GroupBox, GroupBox2);
  FW_CONTROL(fw::Label, firstguess);
  FW_CONTROL(fw::Label, Homogen1);
  FW_CONTROL(fw::Label, VcmText1);
  FW_CONTROL(fw::Label, VcmText2);
  FW_CONTROL(fw::TextField, dataEntry1);
  FW_CONTROL(fw::TextField, dataEntry2);
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, StaticText3);
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, ResultV);
  FW_CONTROL(fw::Label, StaticText4);
  FW_CONTROL(fw::Label, StaticText6);
  FW_CONTROL(fw::Label, ResultT);
  FW_CONTROL(fw::Label, ResultP);
  FW_CONTROL(fw::Label, Homogen11);
  FW_CONTROL(fw::Label, Label1);
  FW_CONTROL(fw::Label, StaticText9);
  FW_CONTROL(fw::PushButton, Analysis);
  FW_CONTROL(fw::Label, iterations);
  FW_CONTROL(fw::Label, ResultIter);
  FW_CONTROL(fw::PushButton, pseudo);
  FW_CONTROL(fw::Label, StaticText101);
  FW_CONTROL(fw::GroupBox, GroupBox4);
  FW_CONTROL(fw::RadioButton, kgm3);
  FW_CONTROL(fw::RadioButton, cm3mol);
  FW_CONTROL(fw::GroupBox, GroupBox3);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, brackets);
  FW_CONTROL(fw::Label, warning);

  void Event_Activate() override;

 protected:
  void AttachHandlers() override;

 private:
  void calculate_Action();
  void Analysis_Action();
  void pseudo_Action();
  void kgm3_Action();
  void cm3mol_Action();
  void Celsius_Action();
  void Kelvin_Action();

  // The four result labels, the message and the point held for the unit
  // switches; the engine's stored values stay.
  void ClearResults() override;
  // The quantity words and unit words of the volume unit now on.
  void ShowVolumeTexts();
  // The pseudo-critical volume row and the default brackets in the volume
  // unit now on; empty when the activation found no fluid.
  void ShowPseudoVolume();
  // The pseudo-critical temperature row and its unit word.
  void ShowPseudoTemperature();
  // A bracket field as a molar volume in cm3/mol (a density turned into
  // one when kgm3 is on); 0 for no number.
  double BracketMolarVolume(const fw::TextField* field) const;
  // Whether both bracket fields hold one number each: an empty field, or
  // one that is not wholly one number, is refused.
  bool BracketsAreNumbers() const;
  // The message for a bracket refused, worded after the caption of the
  // bracket rows in the volume unit now on.
  QString BracketWarning() const;

  // ResultT and ResultV with the critical point this window's last search
  // shows, for the unit switches; nothing after an activation, a refusal
  // or a failed search.
  proc::ShownTemperature shown_{ResultT, ResultV};
};

namespace stability {

inline const QString kNoCriticalPoint = QStringLiteral("no solution");
inline const QString kBracketingMolarVolumes = QStringLiteral("bracketing molar volumes");
inline const QString kBracketingDensities = QStringLiteral("bracketing densities");
// A bracket that is not wholly one number ("140 cm3", "1 40"): the window's
// input message is this, followed by the caption of the bracket rows.
inline const QString kBracketWarning = QStringLiteral("warning: put a number for ");

}  // namespace stability
