#pragma once
// Fugacity coefficients that a window may show as results.
//
// The engine answers 1 for a coefficient it cannot give: for every gas when
// the state lies outside its domain (P = 0, T not above 0, V not above b),
// and for a gas whose |ln phi| reaches its cut-off of 227 (where exp would
// overflow or underflow) or is not a number. A true coefficient of 1 reads
// the same, so a window that shows the engine's numbers as they are would
// show a failure as a result. This wrapper calls the engine and marks each
// coefficient as a result or not.
#include <vector>

#include "engine/Core.h"

namespace proc {

// |ln phi| at or above this gives the engine's neutral 1.
inline constexpr double kLnFugacityCutOff = 227;

struct CheckedFugacityCoefficients {
  std::vector<double> phi;   // as the engine gives them, by ComponentIndex
  std::vector<bool> valid;   // per element: a true coefficient (not the engine's neutral 1)
  bool AllValid() const;
};

// Globals::Fugacity_Coefficients(n, bmix, dadn, dbdn, T, P, V), each element
// marked. An element the engine reports as exactly 1 is a result only when
// the state is inside the engine's domain and
//   ln phi_i = dbdn_i/(V - bmix) - dadn_i/(R T V) - ln((V - bmix)/V) - ln(P V/(R T))
// lies below the cut-off in magnitude; any element that is not finite is no
// result.
CheckedFugacityCoefficients CheckedFugacityCoefficientsOf(Globals::Integer n, double bmix,
                                                          const std::vector<double>& dadn,
                                                          const std::vector<double>& dbdn, double T, double P,
                                                          double V);

// The same for one pure gas of constants a and b at T, P and its molar
// volume V (the engine's call with n = 0, dadn = {2a}, dbdn = {b}).
struct CheckedCoefficient {
  double phi = 1;
  bool valid = false;
};
CheckedCoefficient PureGasFugacityCoefficient(double a, double b, double T, double P, double V);

}  // namespace proc
