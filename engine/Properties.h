#pragma once
// Properties of the van der Waals mixture beyond pressure, volume and
// fugacity: partial molar volumes, saturation pressures of the pure gases and
// the ideal-solution first approach (Raoult, Wilson), ideal-gas heat
// capacity, entropy and enthalpy, the ideal mixture of pure van der Waals
// gases, chemical potentials, and the molar volume of quartz.
//
// Conventions as in the rest of the engine: n is the upper component index
// (callers pass `number`, or 0 for one pure gas), x the mole fractions by
// component index (callers pass `composition`); entries 0 .. n are read.
// T in K, P in MPa, V in cm3/mol, energies in J/mol, R = GasConstant.
#include <array>
#include <vector>

#include "engine/Core.h"

namespace Globals {

// ---- Partial molar volumes -------------------------------------------------

// Partial molar volume of every component (cm3/mol) at T, P and the chosen
// root V of the mixture's cubic. `col` is the root-table column of that root;
// the values come from the closed form of the van der Waals mixture,
//   v_k = (RT/W + RT b_k/W^2 - dadn_k/V^2) / (RT/W^2 - 2a/V^3),  W = V - b,
// so they hold for every fraction, trace components included, and
// sum x_k v_k = V. A pure fluid (x(0) exactly 1) gives (V, 0, .., 0).
// The denominator is -dP/dV: at a spinodal point (and at V = b) the values
// are not finite, below b they are finite but meaningless; callers pass a
// stable root only.
std::vector<double> dVdn(Integer n, const std::vector<double>& x, double T, double P, double V, Integer col);

// ---- Saturation pressures ---------------------------------------------------

// Saturation pressure (MPa) of component i at T, from the correlation of its
// gas, extended by straight lines below the triple point and above the
// critical point. Always above 0: where the line below the triple point
// reaches 0 or less the result is 1e-6 MPa, but just before that the line
// itself may lie below 1e-6 (C2H6 at 89.352 K gives 8.27e-7 MPa). 0.1 MPa for
// a T that is not a number.
double SaturationPressure(Integer i, double T);

// The correlations, one per gas slot: the pressure in MPa for T within the
// gas's range from its triple point to its critical point (bounds included),
// exactly 0 for any other T.
double Psat_H2O(double T);
double Psat_CO2(double T);
double Psat_N2(double T);
double Psat_H2S(double T);
double Psat_NH3(double T);
double Psat_H2(double T);
double Psat_O2(double T);
double Psat_CO(double T);
double Psat_Ar(double T);
double Psat_CH4(double T);
double Psat_C2H6(double T);

// ---- First approach of the phase equilibria ---------------------------------

// Ideal bubble-point pressure (mode 0, Raoult's law: sum x_i Psat_i) or ideal
// dew-point pressure (mode 1: 1 / sum x_i / Psat_i, or 0.1 when that sum is
// not above 0); any other mode gives 0.
double Raoult_Pressure(Integer n, const std::vector<double>& x, double T, Integer mode);

// Wilson's distribution coefficients K_i = y_i / x_i of every component:
// (Pc_i / P) exp(5.373 (1 + w_i)(1 - Tc_i / T)); all 1 unless T > 0 and P > 0.
// A pressure below about 1e-307 MPa overflows to infinity and a temperature
// near 0 gives 0; callers pass ordinary conditions.
std::vector<double> WilsonDistribution(Integer n, double T, double P);

// ln K_i of the same coefficients, computed directly:
// (1 - Tc_i / T)(5.373 (1 + w_i)) + ln(Pc_i / P), the exponent WilsonDistribution
// takes, so exp of each element is its K_i to the bit. Finite where K_i lies
// beyond a double (a few K: water's ln K is about -800 at 5 K); all 0 unless
// T > 0 and P > 0.
std::vector<double> LnWilsonDistribution(Integer n, double T, double P);

// ---- Ideal gas ----------------------------------------------------------------

// Ideal-gas property of the mixture of components 0 .. n (gas slots from
// `gas`), weighted by x with no mixing term: type 0 heat capacity Cp in
// J/(mol K), 1 entropy in J/(mol K) at 0.1 MPa, 2 enthalpy in J/mol (with the
// enthalpy of formation); reference 298.15 K. Any other type gives 0. T must
// be above 0.
double IdealGas(Integer type, Integer n, const std::vector<double>& x, double T);

// The same property for the pure gas of one gas slot (0 .. 10; any other slot
// gives 0): equal to IdealGas(type, 0, (1.0), T) with `gas`(0) set to slot,
// but without touching `gas`.
double IdealGasOfSlot(Integer type, Integer slot, double T);

// ---- Ideal mixing of pure van der Waals gases ---------------------------------

// Mole-fraction sum of a property of every component as a pure van der Waals
// gas at the same T and P (its largest real root): type 0 V, 1 S, 2 A, 3 U,
// 4 H, 5 G; any other type gives 0. Stores the real parts of the pure gas's
// three roots (0 for a complex root) in `Vm_pure` rows 0 .. n, whatever the
// type. Leaves `gas` untouched. T > 0 and P > 0 are the caller's check.
double Ideal_Mixing(Integer type, Integer n, const std::vector<double>& x, double T, double P);

// ---- Chemical potentials --------------------------------------------------------

// Chemical potential (J/mol) of every component of the mixture at T and molar
// volume V, standard state the pure ideal gas at 0.1 MPa:
//   mu_i = H0_i - T S0_i + RT ln(x_i RT / (0.1 (V - b))) + RT b_i/(V - b)
//          - 2 sum_j x_j a_ij / V.
// All 0 unless P is a number other than 0, T > 0 and V > b (P enters only
// this test). A component with x_i = 0 gets minus infinity. Leaves `gas`
// untouched.
std::vector<double> ChemicalPotential(Integer n, const std::vector<double>& x, double T, double P, double V);

// ---- Quartz --------------------------------------------------------------------

// (molar volume of quartz in cm3/mol, QuartzPhaseFlag: 0 alpha, 1 beta) at T
// in K and P in MPa. In the 60 K below the alpha-beta transition the volume
// is the beta polynomial lowered by a square-root term while the flag still
// says alpha.
std::array<double, 2> QuartzVolume(double T, double P);

}  // namespace Globals
