#pragma once
// The module Globals: the shared fluid state and every numerical routine of
// the van der Waals equation of state for gas mixtures. Plain C++, no Qt.
#include "engine/Yield.h"
#include "engine/Core.h"        // fluid state, gas table, mixing rules, pressure, cubic, fugacity
#include "engine/Properties.h"  // partial molar volumes, saturation, ideal gas, mixing, chemical potential, quartz
#include "engine/Stability.h"   // stability matrices, LU determinant, spinodal solver
#include "engine/Equilibrium.h"  // phase-equilibrium iteration, first approaches, verdicts
#include "engine/TangentPlane.h"  // the tangent-plane stability test of a bulk fluid
