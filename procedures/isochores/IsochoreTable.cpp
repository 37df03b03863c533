/*
 * Computes the rows of a pressure table along a temperature range, at constant volume or at a
 * volume that follows the quartz host. ComputeIsochore walks the temperatures and asks
 * IsochoreRowAt for each row, which runs the fixed-point correction when it is switched on. The
 * starting quartz volume must be obtained and accepted beforehand, as the correction divides by
 * it. IsochoreColumns then turns the rows into columns for storage.
 */
#include "procedures/isochores/IsochoreTable.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "procedures/common/TempUnit.h"
#include "procedures/isochores/RangeSteps.h"

namespace isochores {

using proc::kCelsiusOffset;

CorrectedState CorrectForQuartz(double a, double b, double T, double Vm, double Q0) {
  CorrectedState s;
  double V = Vm;
  for (;;) {
    ++s.passes;
    const double Vold = V;
    s.P = Globals::Pressure(a, b, T, Vold);
    const auto [Q, flag] = Globals::QuartzVolume(T, s.P);
    // Each pass scales the original Vm, not the last V, so the ratios do not compound: Q0 = 20, Q
    // = 22 and Vm = 50 give 55 on every pass with that Q.
    V = (Q / Q0) * Vm;
    s.V = V;
    s.phase = flag;
    Globals::Yield();
    if (Vold <= 0) break;  // a quartz volume that is no volume: no solution
    // The change is relative: at 50 cm3/mol it must fall below 5e-8. A NaN fails this comparison,
    // so such a row runs to the pass limit and stays unconverged.
    if (std::fabs((V - Vold) / Vold) < kCorrectionTolerance) {
      s.converged = std::isfinite(s.P) && std::isfinite(s.V);
      break;
    }
    if (s.passes >= kMaxCorrectionPasses) break;
  }
  return s;
}

std::optional<double> StartingQuartzVolume(double TstartK, double Pstart) {
  const double Q0 = Globals::QuartzVolume(TstartK, Pstart)[0];
  // Written as a negated comparison so that a NaN is refused along with zero and negative volumes.
  if (!(Q0 > 0) || !std::isfinite(Q0)) return std::nullopt;
  return Q0;
}

IsochoreRow IsochoreRowAt(const IsochoreInputs& in, double a, double b, double T, double Q0) {
  IsochoreRow row;
  row.celsius = T - kCelsiusOffset;
  if (!in.corrected) {
    const double P = Globals::Pressure(a, b, T, in.Vm);
    // A temperature so high that R T overflows has no pressure to show.
    row.pressure = std::isfinite(P) ? P : 0.0;
    row.volume = in.Vm;
    return row;
  }
  const CorrectedState s = CorrectForQuartz(a, b, T, in.Vm, Q0);
  row.converged = s.converged;
  // Without convergence the pressure and volume keep their defaults of 0, and only the temperature
  // is filled in.
  if (s.converged) {
    row.pressure = s.P;
    row.volume = s.V;
    row.phase = s.phase;
  }
  return row;
}

std::vector<IsochoreRow> ComputeIsochore(const IsochoreInputs& in, double a, double b, int rows, double Q0,
                                         const std::function<void(const IsochoreRow&)>& onRow) {
  std::vector<IsochoreRow> table;
  // A negative count would turn into a huge size in the cast, hence the clamp to 0.
  table.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
  RangeWalk walk(in.TminK, in.dT);
  for (int i = 0; i < rows; ++i) {
    // Next() advances the walk, so it must run exactly once per row and in row order.
    table.push_back(IsochoreRowAt(in, a, b, walk.Next(), Q0));
    if (onRow) onRow(table.back());
    Globals::Yield();
  }
  return table;
}

std::vector<std::vector<double>> IsochoreColumns(const std::vector<IsochoreRow>& rows) {
  // The export reads these columns by index and expects exactly four.
  std::vector<std::vector<double>> columns(4);
  for (auto& c : columns) c.reserve(rows.size());
  for (const IsochoreRow& r : rows) {
    columns[0].push_back(r.celsius);
    columns[1].push_back(r.pressure);
    columns[2].push_back(r.volume);
    columns[3].push_back(r.phase);
  }
  return columns;
}

}  // namespace isochores
