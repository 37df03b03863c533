#pragma once
// The isochore: the van der Waals pressure of the published mixture at the
// temperatures of a range, at one molar volume, or, with the quartz-host
// correction, at the molar volume of a fluid shut in a quartz crystal whose
// own volume follows its thermal expansion and compressibility.
//
// With the correction the typed molar volume Vm holds at the starting state
// (Ts, Ps), where quartz has the molar volume Q0. At a row temperature T the
// fluid's volume and pressure solve together
//   V = (Q(T, P) / Q0) Vm,   P = R T / (V - b) - a / V^2
// by fixed-point passes: P from the last V, then V from the quartz volume at
// that P, until |(V - Vold) / Vold| < 1e-9 (at most 51 passes). A row that
// stops any other way has no value: it is marked, never shown as a result.
#include <functional>
#include <optional>
#include <vector>

namespace isochores {

// Inputs of one isochore table, as "calculate" read and accepted them.
struct IsochoreInputs {
  double Vm = 0;        // cm3/mol (a density entry already turned into it)
  double TminK = 0;     // K
  double TmaxK = 0;     // K
  double dT = 0;        // K
  bool corrected = false;
  double TstartK = 0;   // K, with the correction only
  double Pstart = 0;    // MPa, as displayed, with the correction only

  bool operator==(const IsochoreInputs&) const = default;
};

// The fixed-point passes of the correction.
inline constexpr int kMaxCorrectionPasses = 51;
inline constexpr double kCorrectionTolerance = 1e-9;

struct CorrectedState {
  double P = 0;         // MPa, at the volume of the last pass's start
  double V = 0;         // cm3/mol, the new volume of the last pass
  double phase = 0;     // QuartzPhaseFlag of the last quartz volume
  int passes = 0;
  bool converged = false;  // the tolerance was met, with finite values
};

// The correction at temperature T (K) for the mixture's a and b, from the
// molar volume Vm at the starting state whose quartz volume is Q0 (> 0).
// Yields once per pass.
CorrectedState CorrectForQuartz(double a, double b, double T, double Vm, double Q0);

// The quartz volume at the starting state, when it is a positive finite
// volume.
std::optional<double> StartingQuartzVolume(double TstartK, double Pstart);

// One row of the table. A row without a pressure (a molar volume at or
// below b, a correction that did not converge, a pressure beyond a double)
// holds a pressure of exactly 0.
struct IsochoreRow {
  double celsius = 0;   // T - 273.15
  double pressure = 0;  // MPa, 0: none
  double volume = 0;    // cm3/mol: Vm, or the corrected volume
  double phase = 0;     // 0 alpha (and without correction), 1 beta
  bool converged = true;  // false: a correction that did not converge
};

// The table of `rows` rows (the count of CountRange): row i at the running
// sum of RangeSteps from TminK - dT. Q0 is the starting quartz volume
// (ignored without correction). onRow, when given, runs after each row;
// yields once per row and once per correction pass.
std::vector<IsochoreRow> ComputeIsochore(const IsochoreInputs& in, double a, double b, int rows, double Q0,
                                         const std::function<void(const IsochoreRow&)>& onRow = {});

// One row at temperature T in kelvin.
IsochoreRow IsochoreRowAt(const IsochoreInputs& in, double a, double b, double T, double Q0);

// The table as `exports` holds it: columns 0 to 3 (temperature in Celsius,
// pressure, molar volume, phase flag), one entry per row.
std::vector<std::vector<double>> IsochoreColumns(const std::vector<IsochoreRow>& rows);

}  // namespace isochores
