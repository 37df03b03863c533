#pragma once
// The thermodynamic functions of the published mixture at a temperature and
// a chosen root of its van der Waals cubic: internal energy U, enthalpy H,
// entropy S, Helmholtz energy A and Gibbs energy G, each as the van der
// Waals value, its excess over the ideal mixture and the ideal-mixture value.
//
// With L = ln((V - b)/V), q_j = ln(P0 V / (x_j R T)), P0 = 0.1 MPa and the
// ideal-gas values of the mixture at T, S0 (J/(mol K), at P0) and H0 (J/mol,
// with the enthalpies of formation), U0 = H0 - RT, A0 = U0 - T S0:
//   U = U0 - a/V
//   H = U0 + RT V/(V - b) - 2a/V
//   S = S0 + R L + R sum x_j q_j
//   A = A0 - a/V - RT L - RT sum x_j q_j
//   G = A0 - 2a/V - RT L + RT V/(V - b) - RT sum x_j q_j
// so that H - U = G - A = P V at the root and A = U - T S. The sums carry
// the ideal mixing of the gases (-R sum x ln x in S); a gas with fraction 0
// adds nothing (x ln x tends to 0).
//
// The ideal-mixture value is the fraction-weighted sum of every gas alone as
// a van der Waals gas at the same T and P, at its largest root
// (Ideal_Mixing), without a mixing term; for one gas it is the value itself.
// Excess = value - ideal mixture.
#include <QString>
#include <array>
#include <optional>

namespace thermodynamics {

// The five rows of the result list, in their order.
enum Quantity { kInternalEnergy, kEnthalpy, kEntropy, kHelmholtzEnergy, kGibbsEnergy, kQuantityCount };

inline const std::array<QString, kQuantityCount> kQuantityNames = {
    QStringLiteral("Internal Energy"), QStringLiteral("Enthalpy"), QStringLiteral("Entropy"),
    QStringLiteral("Helmholtz Energy"), QStringLiteral("Gibbs Energy")};

// One quantity per mole: J/mol, or J/(mol K) for the entropy.
struct PropertyRow {
  double value = 0;
  double excess = 0;
  double ideal = 0;
};

struct ThermoResults {
  std::array<PropertyRow, kQuantityCount> rows;
  double molarMass = 0;  // g/mol of the mixture: the per-gram divisor
};

// The results at T (K), P (MPa, as entered; the ideal mixture is taken at
// it) and the chosen root V (cm3/mol) of the published fluid. Nothing when T
// or P is not above 0, V is not above b of the mixture, or the mixture's
// molar mass is not a positive number. For a mixture of two or more gases it
// rewrites rows 0 .. number of `Vm_pure` (through Ideal_Mixing). A value the
// doubles cannot carry is NaN or infinite here; the window shows it as "---".
std::optional<ThermoResults> ComputeThermoResults(double T, double P, double V);

// The unit text of a row: "J/mol" (entropy "J/mol·K") per mole, "J/g"
// (entropy "J/g·K") per gram.
QString UnitText(Quantity row, bool perMole);

// The cell text of a per-mole number in the unit in force: NumberToText of
// the number per mole, or divided by the molar mass per gram; "---" for a
// result that is not finite.
QString ValueText(double perMoleValue, double molarMass, bool perMole);

}  // namespace thermodynamics
