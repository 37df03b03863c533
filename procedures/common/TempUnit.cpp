/*
 * Turns a typed temperature into kelvin and carries out a unit switch. The free functions hold the
 * arithmetic on plain values; the methods feed them from the controls, whose state is read afresh
 * at each call. A calculation reads kelvin first and then hands that same value to the zero rule.
 */
#include "procedures/common/TempUnit.h"

#include <utility>

#include "framework/Controls.h"
#include "framework/Convert.h"

namespace proc {

double KelvinFromEntry(double entry, bool celsiusOn, bool kelvinOn) {
  double T = 0;
  if (celsiusOn) T = entry + kCelsiusOffset;
  // Tested last, so Kelvin wins if both flags are set: 25 gives 298.15 with Celsius alone, 25 with
  // both.
  if (kelvinOn) T = entry;
  return T;
}

bool CelsiusZeroRuleApplies(double kelvin, bool celsiusOn) { return celsiusOn && kelvin == kCelsiusOffset; }

TempUnit::TempUnit(fw::RadioButton* kelvin, fw::RadioButton* celsius, fw::Label* unitLabel, fw::TextField* field,
                   Texts texts)
    : kelvin_(kelvin), celsius_(celsius), unitLabel_(unitLabel), field_(field), texts_(std::move(texts)) {}

bool TempUnit::CelsiusOn() const { return UnitOn(celsius_); }

bool TempUnit::KelvinOn() const { return UnitOn(kelvin_); }

double TempUnit::ReadKelvin() const {
  if (field_ == nullptr) return 0;
  return KelvinFromEntry(fw::TextToNumber(field_->Text()), CelsiusOn(), KelvinOn());
}

bool TempUnit::ApplyCelsiusZeroRule(double kelvin, const QString& zeroText) const {
  if (field_ == nullptr || !CelsiusZeroRuleApplies(kelvin, CelsiusOn())) return false;
  field_->SetText(zeroText);
  return true;
}

bool TempUnit::Switch(const fw::RadioButton* sender) const {
  if (!UnitOn(sender)) return false;
  if (unitLabel_ != nullptr) unitLabel_->SetText(sender == celsius_ ? texts_.celsius : texts_.kelvin);
  // Emptied after the label is set, so the reset this triggers already finds the new unit's text.
  if (field_ != nullptr) field_->SetText(QString());
  return true;
}

QString TempUnit::UnitText() const { return CelsiusOn() ? texts_.celsius : texts_.kelvin; }

}  // namespace proc
