/*
 * Rearranges the van der Waals equation for pressure or temperature, returning 0 where the volume
 * fails the formula's guard, and picks the largest or smallest of three values.
 */
#include <cmath>

#include "engine/Core.h"
#include "engine/VanDerWaals.h"

namespace Globals {

double Pressure(double a, double b, double T, double V) {
  if (V > b) return vdw::PressureOf(a, b, T, V);
  return 0;  // V at or below b, or NaN
}

double Temperature(double a, double b, double P, double V) {
  if (V > 0) return (((P * V) * V + a) * (V - b)) / ((GasConstant * V) * V);
  return 0;
}

double High_order(double r0, double r1, double r2) {
  if (r1 <= 0 && r2 <= 0) return r0;
  if (r0 <= 0 && r2 <= 0) return r1;
  if (r0 <= 0 && r1 <= 0) return r2;
  double best = r0;  // a tie goes to the later argument
  if (r1 >= best) best = r1;
  if (r2 >= best) best = r2;
  return best;
}

// Where only one value is above 0 it wins even as the largest: 0, 0 and 70 give 70, not 0.
double Low_order(double r0, double r1, double r2) {
  if (r1 <= 0 && r2 <= 0) return r0;
  if (r0 <= 0 && r2 <= 0) return r1;
  if (r0 <= 0 && r1 <= 0) return r2;
  double best = r0;
  if (r1 <= best) best = r1;
  if (r2 <= best) best = r2;
  return best;
}

}  // namespace Globals
