/*
 * Keeps the last result in kelvin and cm3/mol and converts only while writing a label, so
 * switching units back and forth adds no rounding.
 */
#include "procedures/common/ShownTemperature.h"

#include <QtGlobal>

#include "engine/Core.h"
#include "framework/Controls.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"

namespace proc {

namespace {

QString TemperatureText(double kelvin, bool celsiusOn) {
  return ResultText(celsiusOn ? kelvin - kCelsiusOffset : kelvin);
}

// The density is computed from the engine's composition at the moment of the call, not the one at
// calculation.
QString VolumeText(double molarVolume, bool densityOn) {
  return ResultText(densityOn ? Globals::Density(Globals::number, Globals::composition, molarVolume)
                              : molarVolume);
}

}  // namespace

void ShownTemperature::Show(double kelvin, bool celsiusOn) {
  // This overload leaves molarVolume_ alone, so with a volume label an earlier volume would stay
  // held.
  Q_ASSERT_X(volume_ == nullptr, "ShownTemperature::Show", "a result with a volume label needs its volume");
  kelvin_ = kelvin;
  temperature_->SetText(TemperatureText(kelvin, celsiusOn));
}

void ShownTemperature::Show(double kelvin, bool celsiusOn, double molarVolume, bool densityOn) {
  Q_ASSERT_X(volume_ != nullptr, "ShownTemperature::Show", "no volume label to show the volume in");
  kelvin_ = kelvin;
  molarVolume_ = molarVolume;
  temperature_->SetText(TemperatureText(kelvin, celsiusOn));
  // Q_ASSERT_X vanishes in release builds, hence this second test.
  if (volume_ != nullptr) (*volume_)->SetText(VolumeText(molarVolume, densityOn));
}

void ShownTemperature::ShowMessage(const QString& message) {
  kelvin_.reset();
  molarVolume_.reset();
  temperature_->SetText(message);
  if (volume_ != nullptr) (*volume_)->SetText(QString());
}

void ShownTemperature::ShowAgain(bool celsiusOn) {
  // Tests whether a value is held, not its size: a held 300 shows as 26.85 in Celsius.
  if (kelvin_) temperature_->SetText(TemperatureText(*kelvin_, celsiusOn));
}

void ShownTemperature::ShowVolumeAgain(bool densityOn) {
  if (molarVolume_ && volume_ != nullptr) (*volume_)->SetText(VolumeText(*molarVolume_, densityOn));
}

}  // namespace proc
