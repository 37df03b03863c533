#pragma once
// The one table of the isochore and isotherm windows: `exports` of the
// fluid state, indexed [column][row], with a note of where it came from.
//
// Only a "calculate" that passed its checks stores a table, and only once
// the table is complete: the window fills a table of its own and hands it
// over whole. With it goes its origin: which window made it, from which
// inputs (as the checks accepted them) and for which mixture. An export
// writes the table only while its own window's present inputs and the
// present mixture are that origin; setting an input back to its earlier
// value makes the table current again.
#include <optional>
#include <vector>

#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/IsothermTable.h"

namespace isochores {

using Table = std::vector<std::vector<double>>;  // [column][row]


// Replace `exports` by a complete table and note its origin.
void StoreIsochoreTable(Table table, const IsochoreInputs& inputs);
void StoreIsothermTable(Table table, const IsothermInputs& inputs);

// A copy of `exports` when it holds the table the isochore (isotherm) window
// made from exactly these inputs and the present mixture; nothing otherwise
// (no table yet, the other window's table, other inputs, another mixture).
std::optional<Table> CurrentIsochoreTable(const IsochoreInputs& inputs);
std::optional<Table> CurrentIsothermTable(const IsothermInputs& inputs);

// Forgets the origin: no table is current until the next store (tests, after
// they reset the fluid state).
void ForgetTableOrigin();

}  // namespace isochores
