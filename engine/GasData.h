#pragma once
// The eleven gases the system knows, one row per GasSlot holding every
// constant of that gas: its pure-substance data (read by CriticalValues and
// GasName), its saturation-pressure correlation (read by the Psat_ routines)
// and its ideal-gas heat capacity with the standard entropy and enthalpy
// (read by IdealGas). Constant data, never written.
#include <array>
#include <cstddef>

namespace Globals {

// The shape of a saturation-pressure correlation. T in K, P in MPa; Tc and Pc
// are the row's critical temperature and pressure, tau = 1 - T/Tc, and each
// term k of the row's list is c_k x^e_k for the form's variable x. Each gas's
// correlation is a published vapour-pressure equation of that gas, valid
// from its triple point to its critical point; the water row is the
// international equation for the saturation pressure of ordinary water on
// the 1990 temperature scale. For the other gases this code records the
// form and the constants, not the publication. A correlation need not end
// exactly at its Pc (H2 gives 1.25097 MPa at Tc against 1.293 MPa).
enum class SaturationForm {
  // P = Pc exp((Tc/T) sum c_k tau^e_k).
  ReducedExponent,
  // P = Pc exp(sum c_k tau^e_k), with e_k = 1, 2, 3, 4.
  TauPolynomial,
  // P = Pc exp(c0 tau/(1 - tau) + sum c_k tau^e_k), k from 1; c0 is the
  // first term, whose exponent is not used.
  TauOverOneMinusTau,
  // theta = Tc/T - 1 and P = Pc (T/Tc) (1 + sum c_k theta^e_k).
  ThetaSeries,
  // P = exp(c0 + c1/T + c2/T^2), in MPa directly.
  InverseT,
  // Tr = T/Tc and P = exp(c0/Tr + c1 + c2 Tr + c3 Tr^2 + c4 Tr^3
  // + c5 (1 - Tr)^e5) / 10: the exponential gives bar, ten bar are one MPa.
  ReducedTemperatureBar,
};

struct SaturationTerm {
  double c;
  double e;
};

struct GasData {
  const char* name;
  // Pure-substance data.
  double molarMass;  // g/mol
  double tripleT;    // K, lower bound of the saturation correlation
  double criticalT;  // K, upper bound of the saturation correlation
  double criticalP;  // MPa
  double criticalV;  // cm3/mol
  double acentric;
  // Saturation (vapour) pressure from the triple point to the critical point.
  SaturationForm saturationForm;
  std::size_t saturationTerms;  // terms used, from the front of the list
  std::array<SaturationTerm, 6> saturation;
  // Ideal gas: Cp = k0 + k1 T^-1/2 + k2 T^-1 + k3 T^-2 + k4 T^-3 + k5 T^1/2
  // + k6 T + k7 T^2 + k8 T^3 + k9 T^4 in J/(mol K), T in K; the absolute
  // standard entropy S0 in J/(mol K) and the enthalpy of formation from the
  // elements H0 in J/mol, both at 298.15 K and 0.1 MPa (H0 is 0 for the
  // elements); from the tables of thermodynamic data of the ideal gases
  // (1979) that the title window cites.
  std::array<double, 10> cp;
  double S0;
  double H0;
};

inline constexpr std::size_t kGasCount = 11;

// clang-format off
inline constexpr std::array<GasData, kGasCount> kGasData{{
    {"H2O", 18.01528, 273.16, 647.096, 22.064, 56, 0.344,
     SaturationForm::ReducedExponent, 6,
     {{{-7.85951783, 1.0}, {1.84408259, 1.5}, {-11.7866497, 3.0},
       {22.6807411, 3.5}, {-15.9618719, 4.0}, {1.80122502, 7.5}}},
     {7.368, 361.74, 0, -223160, 0, 0, 0.027468, -4.8117e-6, 0, 0}, 188.72, -241814},
    {"CO2", 44.0098, 216.592, 304.128, 7.3773, 94.118905, 0.225,
     SaturationForm::ReducedExponent, 4,
     {{{-7.057346, 1.0}, {1.932188, 1.5}, {-1.636312, 2.0}, {-3.31247, 4.0}}},
     {87.82, -998.86, 0, 706410, 0, 0, -0.0026442, 0, 0, 0}, 213.79, -393510},
    {"N2", 28.01348, 63.148, 126.193, 3.3978, 89.46944618, 0.04,
     SaturationForm::ThetaSeries, 6,
     {{{-5.072183802, 1.0}, {13.67990776, 1.9}, {-11.94002133, 2.4},
       {2.641788411, 3.5}, {-0.3781265428, 5.5}, {0.07593697713, 7.0}}},
     {23.941, 0, 0, 190640, 0, 0, 0.011068, -2.5518e-6, 0, 0}, 191.61, 0},
    {"H2S", 34.08188, 187.6, 373.539, 8.94, 97.6998, 0.1,
     SaturationForm::TauPolynomial, 4,
     {{{-5.7856, 1.0}, {-9.4242, 2.0}, {16.381, 3.0}, {-48.551, 4.0}}},
     {26.356, -43.559, 0, 265990, 0, 0, 0.026497, -6.0244e-6, 0, 0}, 205.8, -20627},
    {"NH3", 17.03056, 195.4, 405.6, 11.28, 72.5, 0.25,
     SaturationForm::TauPolynomial, 4,
     {{{-6.6722, 1.0}, {-9.6203, 2.0}, {16.201, 3.0}, {-55.553, 4.0}}},
     {29.735, -143.78, 0, 292430, 0, 0, 0.039119, -8.2274e-6, 0, 0}, 192.78, -45940},
    {"H2", 2.01588, 13.8, 32.98, 1.293, 65.029, -0.22,
     SaturationForm::InverseT, 3,
     {{{4.9017, 0.0}, {-167.65, 0.0}, {441.17, 0.0}}},
     {7.4424, 410.17, 0, -510410, 0, 0, 0.011707, -1.3899e-6, 0, 0}, 130.68, 0},
    {"O2", 31.9988, 54.361, 154.581, 5.043, 73.36757153, 0.021,
     SaturationForm::ReducedExponent, 5,
     {{{-6.043938, 1.0}, {1.175627, 1.5}, {-0.994086, 3.0}, {-3.456781, 7.0},
       {3.361499, 9.0}}},
     {48.318, -420.66, 0, 499230, 0, 0, -0.00069132, 0, 0, 0}, 205.15, 0},
    {"CO", 28.0104, 68.127, 132.85, 3.4935, 92.16589862, 0.049,
     SaturationForm::ReducedTemperatureBar, 6,
     {{{-7.461267899, 0.0}, {16.516128685, 0.0}, {-12.217914523, 0.0},
       {9.048182735, 0.0}, {-2.331639377, 0.0}, {0.892713142, 1.25}}},
     {45.73, -414.69, 0, 662700, 0, 0, -9.7115e-5, 0, 0, 0}, 197.67, -110530},
    {"Ar", 39.9484, 83.3, 150.87, 4.898, 74.29496, 0,
     SaturationForm::ReducedExponent, 4,
     {{{-5.904188529, 1.0}, {1.125495907, 1.5}, {-0.7632579126, 3.0},
       {-1.697334376, 6.0}}},
     {20.79, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 154.84, 0},
    {"CH4", 16.04276, 90.6941, 190.564, 4.5922, 98.628, 0.008,
     SaturationForm::ReducedExponent, 4,
     {{{-6.036219, 1.0}, {1.409353, 1.5}, {-0.4945199, 2.0}, {-1.443048, 4.5}}},
     {78.976, -1320.2, 0, 1883600, 0, 0, 0.043186, -1.0598e-5, 0, 0}, 186.26, -74810},
    {"C2H6", 30.06964, 90.352, 305.33, 4.8718, 145.5604076, 0.098,
     SaturationForm::TauOverOneMinusTau, 5,
     {{{-7.955315, 0.0}, {1.532027, 1.0}, {14.78068, 1.9}, {-13.43179, 2.0},
       {4.704891, 3.0}}},
     {6.8598, 0, 0, 0, 0, 0, 0.172602, -6.41256e-5, 7.28e-9, 0}, 229.492, -84997},
}};
// clang-format on

// Every row has as many saturation terms as its form reads (the fixed forms
// read a fixed number of constants) and a triple point below its critical
// point.
constexpr bool SaturationTermsFitTheForm(const GasData& g) {
  switch (g.saturationForm) {
    case SaturationForm::ReducedExponent:
    case SaturationForm::ThetaSeries:
    case SaturationForm::TauOverOneMinusTau: return g.saturationTerms >= 1 && g.saturationTerms <= 6;
    case SaturationForm::TauPolynomial: return g.saturationTerms == 4;
    case SaturationForm::InverseT: return g.saturationTerms == 3;
    case SaturationForm::ReducedTemperatureBar: return g.saturationTerms == 6;
  }
  return false;
}

constexpr bool GasDataIsWhole() {
  for (const GasData& g : kGasData) {
    if (!SaturationTermsFitTheForm(g)) return false;
    if (!(g.tripleT < g.criticalT) || !(g.criticalP > 0)) return false;
  }
  return true;
}
static_assert(GasDataIsWhole(), "a gas row does not fit its saturation form");

}  // namespace Globals
