#include "procedures/isochores/IsothermTable.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "procedures/isochores/RangeSteps.h"

namespace isochores {

namespace {

// Density both ways for the published mixture: its molar mass divided by
// the value, 0 for a value at or below 0.
double Convert(double value) { return Globals::Density(Globals::number, Globals::composition, value); }

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

IsothermRow IsothermRowAt(const IsothermInputs& in, double a, double b, double x) {
  IsothermRow row;
  if (in.density) {
    row.density = x;
    row.volume = FiniteOrZero(Convert(x));
  } else {
    row.volume = x;
    // A molar volume too small for its density to be a double lies far
    // below b: it has no pressure, and no density is written for it.
    row.density = FiniteOrZero(Convert(x));
  }
  const double P = Globals::Pressure(a, b, in.T, row.volume);
  row.pressure = std::isfinite(P) ? P : 0.0;
  return row;
}

std::vector<IsothermRow> ComputeIsotherm(const IsothermInputs& in, double a, double b, int rows,
                                         const std::function<void(const IsothermRow&)>& onRow) {
  std::vector<IsothermRow> table;
  table.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
  RangeWalk walk(in.lower, in.step);
  for (int j = 0; j < rows; ++j) {
    table.push_back(IsothermRowAt(in, a, b, walk.Next()));
    if (onRow) onRow(table.back());
    Globals::Yield();
  }
  return table;
}

bool RangeHasVolumes(const IsothermInputs& in, int rows) {
  if (!in.density) return true;
  RangeWalk walk(in.lower, in.step);
  for (int j = 0; j < rows; ++j) {
    if (!std::isfinite(Convert(walk.Next()))) return false;
  }
  return true;
}

std::vector<std::vector<double>> IsothermColumns(const std::vector<IsothermRow>& rows) {
  std::vector<std::vector<double>> columns(3);
  for (auto& c : columns) c.reserve(rows.size());
  for (const IsothermRow& r : rows) {
    columns[0].push_back(r.volume);
    columns[1].push_back(r.density);
    columns[2].push_back(r.pressure);
  }
  return columns;
}

}  // namespace isochores
