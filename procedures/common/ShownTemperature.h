#pragma once
// The temperature that a window's own last calculation shows, held by that
// window for its temperature-unit switch, which shows it again in the unit
// now on without a new calculation.
//
// The engine's TempKelvin and TempCelsius are one pair for the whole
// program: several windows write them, so a switch that read them would
// show another window's temperature (or a failed solve's 0 K) as this
// window's result. A window therefore holds what it showed:
//
//   ShownTemperature shown_;
//   void ClearResults() override { ...; shown_.Forget(); }
//   calculate:  ResultT->SetText(...T...); shown_.Hold(T);  // only when shown
//   the switch: if (shown_.Held()) ResultT->SetText(shown_.Text(Celsius->Value()));
//
// Nothing is held after a reset, a refusal or a failure: the switch then
// shows nothing of a temperature.
#include <QString>
#include <optional>

namespace proc {

class ShownTemperature {
 public:
  // The temperature in kelvin that the window has just shown as its result.
  void Hold(double kelvin) { kelvin_ = kelvin; }
  // The window's results are gone (reset, refusal, failure).
  void Forget() { kelvin_.reset(); }
  bool Held() const { return kelvin_.has_value(); }
  // The held temperature as a result text in kelvin, or in degrees Celsius
  // (kelvin - 273.15) with celsiusOn; empty when none is held.
  QString Text(bool celsiusOn) const;

 private:
  std::optional<double> kelvin_;
};

}  // namespace proc
