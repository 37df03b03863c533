#pragma once
// The module Globals: the shared fluid state and every numerical routine of
// the van der Waals equation of state for gas mixtures. Plain C++, no Qt.
// The program's own sources include the part headers they use; this header
// names them all for code outside the program.
#include "engine/Core.h"                      // fluid state, gas table, mixing rules, pressure, cubic, fugacity
#include "engine/Equilibrium.h"               // phase-equilibrium iteration, first approaches, verdicts
#include "engine/Properties.h"                // partial molar volumes, saturation, ideal gas, mixing, chemical potential, quartz
#include "engine/SevenDigits.h"               // the seven-digit rules of every number shown
#include "engine/Stability.h"                 // stability matrices, LU determinant, spinodal solver
#include "engine/StabilitySpinodalResults.h"  // the spinodal window's numbers
#include "engine/TangentPlane.h"              // the tangent-plane stability test of a bulk fluid
#include "engine/Yield.h"
