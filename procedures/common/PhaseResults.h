#pragma once
// What the two phase-equilibrium windows (bubble/dew point and liquid-vapour)
// show alike of a run of the engine's equilibrium iteration: the plain heads
// of the two phase columns, the row heads that every activation writes, and
// the per-component rows of the phases (gas, mole fraction in Phase X and
// Phase Y, fugacity in each, MPa).
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Equilibrium.h"
#include "framework/Controls.h"

namespace proc {

inline const QString kPhaseXHead = QStringLiteral("Phase X");
inline const QString kPhaseYHead = QStringLiteral("Phase Y");
// The row heads, with superscripts.
inline const QString kMolarVolumeRowHead = QString::fromUtf8("Molar Volume (cm\u00B3/mol)");
inline const QString kDensityRowHead = QString::fromUtf8("Density (g/cm\u00B3)");
// What the First Approach of either window writes into a Celsius
// temperature entry that reads as exactly 0.
inline const QString kPhaseEquilibriumCelsiusZero = QStringLiteral("0.0");
// What the final calculation of either window says in its comment line when
// an entry whose value the last First Approach stored (the given
// temperature or pressure; the bulk temperature and molar volume or
// density) no longer reads as that value: the calculation works from the
// stored value, which the window no longer shows, so it runs nothing.
inline const QString kGivenValueChanged = QStringLiteral("given value changed: calculate first approach again");

// One component of a run, every number already a text (never NaN or
// infinity).
struct PhaseRow {
  QString gas;
  QString x, y;                  // mole fractions in Phase X and Phase Y
  QString fugacityX, fugacityY;  // MPa
};

// The rows of a run's last pass, one per component in ComponentIndex order.
std::vector<PhaseRow> PhaseRows(const Globals::EquilibriumResult& r);

// The four per-component result lists of a window.
struct PhaseLists {
  fw::Listbox* x;
  fw::Listbox* y;
  fw::Listbox* fugacityX;
  fw::Listbox* fugacityY;
};

// Empties the four lists, then appends each row to each list: a row with the
// single cell " ", whose cell 0 becomes the gas and cell 1 the value.
// Yields once per row.
void ShowPhaseRows(const PhaseLists& lists, const std::vector<PhaseRow>& rows);

// A one-row result list: emptied, then given the row.
void ShowOneRow(fw::Listbox* list, const QStringList& cells);

}  // namespace proc
