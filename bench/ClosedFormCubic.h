#pragma once
#include "engine/Core.h"

namespace bench {

// The roots of x^3 + a1 x^2 + a2 x + a3 by the textbook closed form, laid
// out as a RootTable, without any check. Compiled apart, so that a call of
// it costs what a call of the engine costs.
Globals::RootTable ClosedFormCubic(double a1, double a2, double a3);

}  // namespace bench
