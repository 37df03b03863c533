#pragma once
// The isotherm: the van der Waals pressure of the published mixture at one
// temperature over a range of molar volumes or of densities.
#include <functional>
#include <vector>

namespace isochores {

// Inputs of one isotherm table, as "calculate" read and accepted them.
struct IsothermInputs {
  double T = 0;          // K
  bool density = false;  // the range holds densities in g/cm3, else molar volumes in cm3/mol
  double lower = 0;
  double upper = 0;
  double step = 0;

  bool operator==(const IsothermInputs&) const = default;
};

// One row: the molar volume and the density of the row's range value and
// the pressure there, exactly 0 where the equation gives none (a molar
// volume at or below b, or a pressure beyond a double). No entry is ever
// NaN or infinite.
struct IsothermRow {
  double volume = 0;    // cm3/mol
  double density = 0;   // g/cm3
  double pressure = 0;  // MPa
};

// The row of range value x (a molar volume, or a density with in.density).
IsothermRow IsothermRowAt(const IsothermInputs& in, double a, double b, double x);

// The table of `rows` rows (the count of CountRange) at the running sums of
// RangeSteps from lower - step; onRow, when given, runs after each row;
// yields once per row.
std::vector<IsothermRow> ComputeIsotherm(const IsothermInputs& in, double a, double b, int rows,
                                         const std::function<void(const IsothermRow&)>& onRow = {});

// Whether every range value of the table has a finite molar volume: a
// density so small (denormal) that the molar mass divided by it overflows
// has none. Walks the range as the table does.
bool RangeHasVolumes(const IsothermInputs& in, int rows);

// The table as `exports` holds it: columns 0 to 2 (molar volume, density,
// pressure), one entry per row.
std::vector<std::vector<double>> IsothermColumns(const std::vector<IsothermRow>& rows);

}  // namespace isochores
