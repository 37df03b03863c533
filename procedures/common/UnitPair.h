#pragma once
// What the two unit pairs of the procedure windows share: the temperature
// pair Kelvin / Celsius (TempUnit) and the volume pair cm3mol / kgm3
// (VolUnit). Each is a light view over a window's own controls, made where
// it is needed, e.g. in a handler; a window without one of the optional
// controls passes nullptr for it. The unit choice lives only in the two
// radio buttons: every operation reads them when it runs.
//
// The two toggle handlers of a pair are one pattern; both buttons' actions
// go to the pair's Switch with the button that raised the action:
//
//   void Celsius_Action() {                  // Kelvin_Action: the same with Kelvin
//     if (!Unit().Switch(Celsius)) return;   // only for the button that is on
//     ClearResults();                        // the window's own reset
//   }
//
// Switch does nothing for a button that has just turned off; for the one
// that turned on it writes the unit texts and empties the entry without
// converting it (which runs the entry's own text-change handler).

namespace fw {
class Label;
class RadioButton;
class TextField;
}  // namespace fw

namespace proc {

// Whether a button of a pair is on; a missing button (nullptr) is off. A
// pair's Switch acts only for a sender for which this holds.
bool UnitOn(const fw::RadioButton* button);

}  // namespace proc
