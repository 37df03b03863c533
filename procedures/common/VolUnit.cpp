#include "procedures/common/VolUnit.h"

#include <cmath>
#include <utility>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "framework/Convert.h"

namespace proc {

namespace {

// Density both ways, for the published mixture.
double Convert(double value) { return Globals::Density(Globals::number, Globals::composition, value); }

}  // namespace

double MolarVolumeFromEntry(double typed, bool densityOn) { return densityOn ? Convert(typed) : typed; }

QString VolumeHintText(double typed, bool densityOn, const VolUnitTexts& texts) {
  const QString& bare = densityOn ? texts.molarVolumeHint : texts.densityHint;
  if (!(typed > 0)) return bare;
  const double other = Convert(typed);
  // An empty fluid converts everything to 0, and a denormal entry to
  // infinity: neither is a volume or density to show.
  if (!(other > 0) || !std::isfinite(other)) return bare;
  return bare + QStringLiteral(" = ") + fw::NumberToText(other) +
         (densityOn ? QStringLiteral(" ") + kMolarVolumeUnitText : QStringLiteral(" ") + kDensityUnitText);
}

VolUnit::VolUnit(fw::RadioButton* cm3mol, fw::RadioButton* kgm3, fw::TextField* entry, fw::Label* caption,
                 fw::Label* unitLabel, fw::Label* hint, Texts texts)
    : cm3mol_(cm3mol),
      kgm3_(kgm3),
      entry_(entry),
      caption_(caption),
      unitLabel_(unitLabel),
      hint_(hint),
      texts_(std::move(texts)) {}

bool VolUnit::DensityOn() const { return UnitOn(kgm3_); }

bool VolUnit::MolarVolumeOn() const { return UnitOn(cm3mol_); }

double VolUnit::ReadMolarVolume() const {
  if (entry_ == nullptr) return 0;
  return MolarVolumeFromEntry(fw::TextToNumber(entry_->Text()), DensityOn());
}

void VolUnit::ShowHint() const {
  if (hint_ == nullptr || entry_ == nullptr) return;
  const double typed = fw::TextToNumber(entry_->Text());
  // With the whole pair off (only code can do that) the hint stays.
  if (MolarVolumeOn()) hint_->SetText(VolumeHintText(typed, false, texts_));
  if (DensityOn()) hint_->SetText(VolumeHintText(typed, true, texts_));
}

void VolUnit::ShowUnitTexts() const {
  const bool density = DensityOn();
  if (unitLabel_ != nullptr) unitLabel_->SetText(density ? kDensityUnitText : kMolarVolumeUnitText);
  if (caption_ != nullptr) caption_->SetText(density ? texts_.densityCaption : texts_.molarVolumeCaption);
  if (hint_ != nullptr) hint_->SetText(density ? texts_.molarVolumeHint : texts_.densityHint);
}

bool VolUnit::Switch(const fw::RadioButton* sender) const {
  if (!UnitOn(sender)) return false;
  ShowUnitTexts();
  // The typed value is dropped, not converted; emptying the entry runs its
  // own handler, which writes the same bare hint again.
  if (entry_ != nullptr) entry_->SetText(QString());
  return true;
}

void VolUnit::ShowActivationTexts() const {
  if (unitLabel_ != nullptr) unitLabel_->SetText(UnitText());
  if (cm3mol_ != nullptr) cm3mol_->SetCaption(kMolarVolumeUnitCaption);
  if (kgm3_ != nullptr) kgm3_->SetCaption(kDensityUnitCaption);
}

QString VolUnit::UnitText() const { return DensityOn() ? kDensityUnitText : kMolarVolumeUnitText; }

}  // namespace proc
