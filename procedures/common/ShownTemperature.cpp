#include "procedures/common/ShownTemperature.h"

#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"

namespace proc {

QString ShownTemperature::Text(bool celsiusOn) const {
  if (!kelvin_) return QString();
  return ResultText(celsiusOn ? *kelvin_ - kCelsiusOffset : *kelvin_);
}

}  // namespace proc
