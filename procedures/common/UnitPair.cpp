/*
 * Reads a radio button's state, counting a null pointer as off.
 */
#include "procedures/common/UnitPair.h"

#include "framework/Controls.h"

namespace proc {

bool UnitOn(const fw::RadioButton* button) { return button != nullptr && button->Value(); }

}  // namespace proc
