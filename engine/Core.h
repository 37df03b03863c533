#pragma once
#include <cmath>
// The fluid state shared by every window, the built-in gas table, the van der
// Waals mixing rules, pressure and temperature, the volume cubic and the
// fugacity coefficients. Plain C++, no Qt.
//
// Conventions of every routine here:
// - n is the upper ComponentIndex (callers pass `number`, or 0 for one pure
//   gas); loops run over i = 0 .. n inclusive.
// - Compositions and per-component inputs are `std::vector<double>` by
//   ComponentIndex holding at least n + 1 entries. The module arrays below
//   (`composition`, `xgas`, ...) convert to that by themselves, so
//   `aMixture(number, composition)` works as written.
// - Per-component results are new arrays with indexes 0 .. n (empty for n < 0).
// - No routine raises an error for a value outside its domain: it returns the
//   neutral value stated at the routine. An index outside an array's bounds
//   (n above 10, an argument array shorter than n + 1) throws
//   std::out_of_range.
// Units: T in K, P in MPa, V and b in cm3/mol, a in MPa cm6/mol2, density in
// g/cm3, molar mass in g/mol.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Globals {

// Integer of the module: a signed 64-bit integer.
using Integer = std::int64_t;

// The gas constant, MPa cm3/(mol K) = J/(mol K).
inline constexpr double GasConstant = 8.314472;

// A module array with fixed bounds 0 .. N-1. It is a std::array (index it,
// iterate it, fill it) whose every index is checked: an index outside the
// bounds raises std::out_of_range instead of reading or writing past the end.
// It also hands itself to the routines below, which take
// std::vector<double>, as a copy of all its entries.
template <typename T, std::size_t N>
struct FixedArray : std::array<T, N> {
  constexpr T& operator[](std::size_t i) { return this->at(i); }
  constexpr const T& operator[](std::size_t i) const { return this->at(i); }
  operator std::vector<T>() const { return std::vector<T>(this->begin(), this->end()); }
};

// `K_liq_vap`: a first approach replaces the distribution coefficients by an
// array 0 .. number. The storage stays 0 .. 10 whatever length is assigned,
// so no reader can run past its end: assigning a vector copies its first
// (at most eleven) entries and sets the remaining entries to 0.
struct DistributionArray : FixedArray<double, 11> {
  DistributionArray& operator=(const std::vector<double>& values);
};

// The roots of a cubic: row 0 the real parts, row 1 the imaginary parts, one
// column per root. Three real roots: column 0 the middle, column 1 the
// smallest, column 2 the largest, every imaginary part exactly 0. One real
// root: column 0 (imaginary part exactly 0); the complex pair in columns 1 and
// 2. No solution (degenerate cubic, P = 0): all six entries 0.
// table[0][c] is the real part and table[1][c] the imaginary part of root c.
using RootTable = std::array<std::array<double, 3>, 2>;

// ---------------------------------------------------------------------------
// Fluid state. Start values as at launch; InitializeFluidState() restores them.

// Composition, written by the fluid window.
inline FixedArray<Integer, 11> IntegerFraction{};        // by GasSlot: fraction x 10^12
inline Integer PrecisionFactor = 1000000000000;          // 10^12
inline FixedArray<double, 11> composition{};             // by ComponentIndex: mole fraction
inline FixedArray<Integer, 11> gas{};                    // by ComponentIndex: its GasSlot
inline Integer number = 0;                               // upper ComponentIndex

// Per-component constants, written by CriticalValues (by ComponentIndex).
inline FixedArray<double, 11> molemass{};                // g/mol
inline FixedArray<double, 11> Ttrip{};                   // K
inline FixedArray<double, 11> Tcrit{};                   // K
inline FixedArray<double, 11> Pcrit{};                   // MPa
inline FixedArray<double, 11> Vcrit{};                   // cm3/mol
inline FixedArray<double, 11> acrit{};                   // acentric factor
inline FixedArray<double, 11> Zcrit{};                   // 0.2905 - 0.085 acrit
inline FixedArray<FixedArray<double, 11>, 11> a_waals{};  // a_waals[i][j], MPa cm6/mol2
inline FixedArray<double, 11> b_waals{};                 // cm3/mol

// Values handed between window handlers.
inline FixedArray<double, 4> Vm_mix{};                   // roots of the last root choice (0..2 used)
inline FixedArray<FixedArray<double, 3>, 11> Vm_pure{};  // Vm_pure[i][k], cm3/mol
inline FixedArray<double, 11> Fugacity{};                // MPa
inline FixedArray<double, 11> xgas{};                    // Phase X mole fractions
inline FixedArray<double, 11> ygas{};                    // Phase Y mole fractions
inline DistributionArray K_liq_vap{};                    // distribution coefficients
inline Integer solve = 0;                                // flag of the phase-equilibrium windows
inline double Homogenization_Temperature = 0;            // K
inline double Homogenization_Pressure = 0;               // MPa
inline double LiqVap_Tbulk = 0;                          // K
inline double LiqVap_Vbulk = 0;                          // cm3/mol
// The last isochore or isotherm table, exports[column][row]: four columns
// and no row at launch; the windows of isochores and isotherms re-dimension it.
inline std::vector<std::vector<double>> exports(4);
inline double TempKelvin = 0;                            // K
inline double TempCelsius = 0;                           // degrees Celsius
inline double PresMPa = 0;                               // MPa
inline double MolarVol = 0;                              // cm3/mol
inline double T_pseudocrit = 0;                          // K
inline double P_pseudocrit = 0;                          // MPa
inline double V_pseudocrit = 0;                          // cm3/mol
inline double D_pseudocrit = 0;                          // g/cm3
inline double V_lower = 0;                               // cm3/mol
inline double V_upper = 0;                               // cm3/mol
inline double D_lower = 0;                               // g/cm3
inline double D_upper = 0;                               // g/cm3

// Puts every property of the fluid state back to its start value (as at
// launch). The program never needs it; tests do.
void InitializeFluidState();

// ---------------------------------------------------------------------------
// Gas table and component constants.

// Fills the per-component constants from the built-in gas table for the
// gases with x[slot] > 0 (slot = GasSlot 0 .. 10, in slot order): molemass,
// acrit, Zcrit, Pcrit, Tcrit, Vcrit, Ttrip, a_waals (with the cross terms) and
// b_waals of components 0 .. i. Entries above i are left as they were.
// Entries of x beyond 10 are ignored; missing entries count as 0.
void CriticalValues(const std::vector<double>& x);

// Display name of a GasSlot: "H2O", "CO2", "N2", "H2S", "NH3", "H2", "O2",
// "CO", "Ar", "CH4", "C2H6"; an empty text outside 0 .. 10.
std::string GasName(Integer slot);

// ---------------------------------------------------------------------------
// Mixing rules and density.

// a of the mixture: the sum over i, j = 0 .. n of x_i x_j a_waals[i][j].
double aMixture(Integer n, const std::vector<double>& x);
// b of the mixture: the sum over i = 0 .. n of x_i b_waals[i].
double bMixture(Integer n, const std::vector<double>& x);
// Element i: 2 times the sum over j of x_j a_waals[j][i] (d(N^2 a)/dN_i).
std::vector<double> dadn_Mixture(Integer n, const std::vector<double>& x);
// Element i: b_waals[i] (d(N b)/dN_i).
std::vector<double> dbdn_Mixture(Integer n);
// dadn_Mixture and dbdn_Mixture written into `out` (resized to n + 1, its
// storage reused): the same operations in the same order, without a new
// array per call for the iterations that evaluate them every pass.
void dadn_MixtureInto(Integer n, const std::vector<double>& x, std::vector<double>& out);
void dbdn_MixtureInto(Integer n, std::vector<double>& out);
// The sum over i = 0 .. n of x_i molemass[i], g/mol.
double MixtureMolarMass(Integer n, const std::vector<double>& x);
// MixtureMolarMass / V when V > 0, else 0. A molar volume gives the density,
// a density gives the molar volume.
double Density(Integer n, const std::vector<double>& x, double V);

// ---------------------------------------------------------------------------
// Pressure, temperature and the volume cubic.

// R T / (V - b) - a / V^2 when V > b, else 0.
double Pressure(double a, double b, double T, double V);
// (P V^2 + a)(V - b) / (R V^2) when V > 0, else 0.
double Temperature(double a, double b, double P, double V);
// The roots of x^3 + a1 x^2 + a2 x + a3 = 0 in closed form (see RootTable).
// All six entries are 0 when a coefficient is not finite and when the
// reduced cubic y^3 + p y + q has p = 0 or q = 0 (for example the roots 1, 2,
// 3 or a triple root). Every root satisfies the cubic to rounding (roots the
// closed form loses to cancellation are polished or found again by
// iteration); no entry is ever NaN or infinite, and a cubic whose roots a
// double cannot carry gives the all-zero table.
RootTable CubicEquation(double a1, double a2, double a3);
// The molar volumes at T and P: the roots of
// V^3 - (b + R T/P) V^2 + (a/P) V - a b/P = 0. All zeros when P is 0 or NaN
// (or the coefficients are not finite). Unlike CubicEquation, a cubic with
// p = 0 or q = 0 is solved: at the critical point of a pure gas the three
// roots meet at 3b.
RootTable Molar_Volume(double a, double b, double T, double P);
// Root pickers over the real parts of the three columns (0 for a complex
// column); a value at or below 0 stands for no usable root. r0 when r1 and
// r2 are both <= 0, else r1 when r0 and r2 are <= 0, else r2 when r0 and r1
// are <= 0, else the largest (High_order) or smallest (Low_order) of the three.
double High_order(double r0, double r1, double r2);
double Low_order(double r0, double r1, double r2);

// ---------------------------------------------------------------------------
// Fugacity coefficients.

// Element i: the fugacity coefficient of component i at T, P and the molar
// volume V of the mixture (or phase) with b = bmix:
// ln phi_i = dbdn_i/(V - bmix) - dadn_i/(R T V) - ln((V - bmix)/V) - ln(P V/(R T)).
// Every element is 1 unless P != 0, T > 0 and V > bmix; an element whose
// |ln phi_i| is not below 227 (or is NaN) is 1.
std::vector<double> Fugacity_Coefficients(Integer n, double bmix, const std::vector<double>& dadn,
                                          const std::vector<double>& dbdn, double T, double P,
                                          double V);
// Fugacity_Coefficients written into `phi` (resized to n + 1, its storage
// reused); phi must not be dadn or dbdn.
void Fugacity_CoefficientsInto(Integer n, double bmix, const std::vector<double>& dadn,
                               const std::vector<double>& dbdn, double T, double P, double V,
                               std::vector<double>& phi);

// ln phi_i of one component, from its dbdn_i and dadn_i, the phase's bmix
// and volume V, RT and z = P V / (R T): the one formula of every
// coefficient, reported or not.
inline double LnFugacityCoefficient(double dbdn, double dadn, double bmix, double V, double RT, double z) {
  return dbdn / (V - bmix) - dadn / (RT * V) - std::log((V - bmix) / V) - std::log(z);
}

}  // namespace Globals
