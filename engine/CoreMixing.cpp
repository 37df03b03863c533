/*
 * Computes mixture quantities from the shared component arrays, which must be filled first. Index
 * i of x must mean the same component as index i there, and n is the last index, not the count.
 * The vector-returning forms wrap the Into forms, which write to the caller's storage.
 */
#include "engine/Core.h"
#include "engine/VanDerWaals.h"
#include "engine/Yield.h"

namespace Globals {
namespace {
std::size_t Index(Integer i) { return static_cast<std::size_t>(i); }
}  // namespace

double aMixture(Integer n, const std::vector<double>& x) { return vdw::MixtureA<double>(n, x); }

double bMixture(Integer n, const std::vector<double>& x) { return vdw::MixtureB<double>(n, x); }

std::vector<double> dadn_Mixture(Integer n, const std::vector<double>& x) {
  std::vector<double> result;
  dadn_MixtureInto(n, x, result);
  return result;
}

void dadn_MixtureInto(Integer n, const std::vector<double>& x, std::vector<double>& out) {
  vdw::TwiceSumXAInto<double>(n, x, out);
}

std::vector<double> dbdn_Mixture(Integer n) {
  std::vector<double> result;
  dbdn_MixtureInto(n, result);
  return result;
}

void dbdn_MixtureInto(Integer n, std::vector<double>& out) {
  // An n of 2 gives three entries; an n of -1 gives an empty list and the loop does not run.
  out.assign(n >= 0 ? Index(n + 1) : 0, 0.0);
  for (Integer i = 0; i <= n; ++i) {
    out[Index(i)] = b_waals.at(Index(i));
    Yield();
  }
}

double MixtureMolarMass(Integer n, const std::vector<double>& x) {
  double sum = 0;
  for (Integer i = 0; i <= n; ++i) {
    sum = molemass.at(Index(i)) * x.at(Index(i)) + sum;
    Yield();
  }
  return sum;
}

double Density(Integer n, const std::vector<double>& x, double V) {
  // Molar mass in g/mol over cm3/mol gives g/cm3: 44 over 88 is 0.5.
  if (V > 0) return MixtureMolarMass(n, x) / V;
  return 0;  // V at or below 0, or NaN: the state is not read
}

}  // namespace Globals
