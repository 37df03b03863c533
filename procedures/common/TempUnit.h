#pragma once
// The temperature unit of a procedure window: the radio-button pair in the
// group box "Temp. Unit" (Kelvin / Celsius), the unit label beside the
// temperature field, and the rules every window with such a pair follows.
//
// The engine works in kelvin; degrees Celsius exist only at the edge of a
// window: a temperature typed in Celsius becomes kelvin by adding 273.15.
//
// A TempUnit is a view over a window's controls as UnitPair.h describes:
//
//   proc::TempUnit Unit() { return {Kelvin, Celsius, StaticText3, dataEntryT}; }
//
//   void calculate_Action() {
//     const double T = Unit().ReadKelvin();
//     ...inputs accepted...
//     Unit().ApplyCelsiusZeroRule(T);        // may rewrite the field: nested reset
//   }
//
// Windows whose Celsius texts use the degree sign pass their own texts
// (proc::TempUnitTexts{.celsius = proc::kCelsiusDegreeText}); a window whose
// temperature is a result, not an input, passes no field (nullptr).
#include <QString>

#include "procedures/common/UnitPair.h"

namespace proc {

// Degrees Celsius plus this offset give kelvin.
inline constexpr double kCelsiusOffset = 273.15;

// Unit-label texts (no leading blank). The ring above U+02DA is this
// window family's glyph; some windows use the degree sign U+00B0 instead.
inline const QString kKelvinText = QStringLiteral("Kelvin");
inline const QString kCelsiusRingText = QString::fromUtf8("\u02DACelsius");
inline const QString kCelsiusDegreeText = QString::fromUtf8("\u00B0Celsius");

// What the Celsius-zero rule writes into the temperature field in the
// root-picker and pressures windows.
inline const QString kCelsiusZeroText = QStringLiteral("0.000");

// The temperature-reading rule on a number already read from the field:
// entry + 273.15 with Celsius on, entry with Kelvin on, 0 with neither on.
// The rule rejects nothing; callers check the result (most require T > 0).
double KelvinFromEntry(double entry, bool celsiusOn, bool kelvinOn);

// The Celsius-zero rule's test: Celsius on and the kelvin value exactly
// 273.15, as for an entry of 0, minus 0, an empty field, a text that is no
// number, or an entry so small (below about 2.8e-14) that adding 273.15
// leaves 273.15.
bool CelsiusZeroRuleApplies(double kelvin, bool celsiusOn);

// The two unit-label texts of a window's pair.
struct TempUnitTexts {
  QString kelvin = kKelvinText;        // unit label with Kelvin on
  QString celsius = kCelsiusRingText;  // unit label with Celsius on
};

class TempUnit {
 public:
  using Texts = TempUnitTexts;

  // unitLabel and field may be null (a window without them).
  TempUnit(fw::RadioButton* kelvin, fw::RadioButton* celsius, fw::Label* unitLabel, fw::TextField* field,
           Texts texts = {});

  bool CelsiusOn() const;
  bool KelvinOn() const;

  // The temperature in kelvin from the field's text (TextToNumber, plus
  // 273.15 with Celsius on); 0 with neither button on or without a field.
  double ReadKelvin() const;

  // The Celsius-zero rule, a step of a calculation that has read `kelvin`
  // with ReadKelvin and accepted its inputs: with Celsius on and `kelvin`
  // exactly 273.15 the field's text becomes `zeroText`. Setting the text
  // runs the field's own text-change reset at once, nested, even when the
  // field already held that text. The caller goes on with the same kelvin
  // value and does not read the field again. Returns whether it wrote.
  bool ApplyCelsiusZeroRule(double kelvin, const QString& zeroText = kCelsiusZeroText) const;

  // The common part of the two toggle handlers, for the button that raised
  // the action: unless `sender` is on, does nothing and returns false (an
  // action for a button that has just turned off changes nothing).
  // Otherwise sets the unit label to the text of the unit now in force and
  // empties the temperature field without converting it (which runs the
  // field's reset), and returns true: the window then clears its results.
  bool Switch(const fw::RadioButton* sender) const;

  // The unit-label text of the unit in force (the Kelvin text unless
  // Celsius is on).
  QString UnitText() const;

 private:
  fw::RadioButton* kelvin_;
  fw::RadioButton* celsius_;
  fw::Label* unitLabel_;
  fw::TextField* field_;
  Texts texts_;
};

}  // namespace proc
