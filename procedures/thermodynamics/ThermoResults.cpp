/*
 * Turns a temperature, a pressure and a chosen molar volume into the five energy and entropy rows
 * of the published mixture, which it reads from the engine's globals. ComputeThermoResults checks
 * its input, forms the van der Waals parts at T and V, adds the ideal-gas values at T, and then
 * sets the ideal mixture at T and P against the sums. Its numbers stay per mole and unrounded.
 * UnitText and ValueText apply the per-gram choice only when a cell is written, using the molar
 * mass returned with the rows.
 */
#include "procedures/thermodynamics/ThermoResults.h"

#include <cmath>

#include "engine/Core.h"
#include "engine/Properties.h"
#include "engine/Yield.h"
#include "procedures/common/Mixture.h"
#include "procedures/common/RootPicker.h"

namespace thermodynamics {

namespace {

// MPa times cm3 is J, so kStandardPressure * V / (x * RT) is a pure number without a conversion
// factor. For one gas near 298.15 K, RT is about 2479 J/mol and V = 24790 cm3/mol gives a ratio of
// about 1, so the logarithm vanishes at the ideal-gas volume of the standard pressure.
constexpr double kStandardPressure = 0.1;  // MPa, of the ideal-gas entropy

}  // namespace

// P does not enter the value column, which follows from T and V alone; it is used for the input
// check and for the ideal mixture. The caller therefore has to pass a V that is a root at this
// same T and P, or value and ideal would describe different states.
std::optional<ThermoResults> ComputeThermoResults(double T, double P, double V) {
  using namespace Globals;
  const double R = GasConstant;
  // The index of the last gas, not the count: the loops run to j <= n, and n == 0 means a single
  // gas.
  const Integer n = number;
  const auto [a, b] = proc::PublishedMixture();
  // The ideal mixture needs every pure gas at T and P, the logarithms V > b.
  if (!(T > 0) || !(P > 0) || !(V > b) || !std::isfinite(V)) return std::nullopt;

  // Fraction-weighted mean: equal parts of gases with 28 and 32 g/mol give 30 g/mol. It is settled
  // before the Ideal_Mixing calls, so a refusal here leaves Vm_pure as it was.
  double molarMass = 0;
  for (Integer j = 0; j <= n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    molarMass += molemass[i] * composition[i];
    Yield();
  }
  // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well, since every comparison
  // with NaN is false.
  if (!(molarMass > 0) || !std::isfinite(molarMass)) return std::nullopt;

  // Residual and mixing parts at T and V.
  const double RT = R * T;
  // Needs V > b, checked above. With V = 100 and b = 40 it is ln 0.6, about -0.51: the excluded
  // volume lowers the entropy.
  const double L = std::log((V - b) / V);
  const double pv = RT * V / (V - b);  // RT V/(V - b); P V = pv - a/V
  double mixS = 0;  // R sum x_j q_j
  for (Integer j = 0; j <= n; ++j) {
    const double x = composition[static_cast<std::size_t>(j)];
    // A gas with fraction 0 has to be skipped, not just weighted with 0: the quotient would be
    // infinite and 0 times infinity is NaN, which would spread to S, A and G. Two gases at
    // fraction 0.5 add R ln 2 in total through the x in the divisor, about 5.76 J/(mol K).
    if (x > 0) mixS += x * R * std::log(kStandardPressure * V / (x * RT));
    Yield();
  }
  const double Ur = -a / V;
  // Measured from U0, not from H0, because pv already holds the RT between them. Hr - Ur is pv -
  // a/V, which is P V at the root.
  const double Hr = pv - 2 * a / V;
  const double Sr = R * L + mixS;
  // Equal to Ur - T * Sr written out; Gr below is this plus pv - a/V. A change to one of the five
  // parts has to be carried through the others to keep these relations.
  const double Ar = -a / V - RT * L - T * mixS;
  const double Gr = -2 * a / V - RT * L + pv - T * mixS;

  // The ideal gas of the same composition at T.
  const double S0 = IdealGas(1, n, composition, T);
  const double H0 = IdealGas(2, n, composition, T);
  // For an ideal gas P V = RT, so U0 is H0 less RT.
  const double U0 = H0 - RT;
  const double A0 = U0 - T * S0;

  ThermoResults out;
  out.molarMass = molarMass;
  out.rows[kInternalEnergy].value = U0 + Ur;
  // U0 is right here although the row is the enthalpy: with a = b = 0, Hr is RT and the sum is H0.
  // Adding Hr to H0 would count RT twice.
  out.rows[kEnthalpy].value = U0 + Hr;
  out.rows[kEntropy].value = S0 + Sr;
  out.rows[kHelmholtzEnergy].value = A0 + Ar;
  // Gr likewise starts from A0, since pv in it supplies the P V term.
  out.rows[kGibbsEnergy].value = A0 + Gr;

  if (n > 0) {
    // The first argument selects the quantity in the engine's own numbering, which differs from
    // the row order: 3, 4, 1, 2, 5 for U, H, S, A, G.
    out.rows[kInternalEnergy].ideal = Ideal_Mixing(3, n, composition, T, P);
    out.rows[kEnthalpy].ideal = Ideal_Mixing(4, n, composition, T, P);
    out.rows[kEntropy].ideal = Ideal_Mixing(1, n, composition, T, P);
    out.rows[kHelmholtzEnergy].ideal = Ideal_Mixing(2, n, composition, T, P);
    out.rows[kGibbsEnergy].ideal = Ideal_Mixing(5, n, composition, T, P);
  } else {
    // With one gas the ideal value is copied, so the excess is exactly 0 without rounding noise; a
    // value that is infinite or NaN gives NaN instead.
    for (PropertyRow& row : out.rows) row.ideal = row.value;
  }
  for (PropertyRow& row : out.rows) {
    row.excess = row.value - row.ideal;
    Yield();
  }
  return out;
}

// Takes the same perMole as ValueText; nothing ties the two together, so a row has to be written
// with one flag for both.
QString UnitText(Quantity row, bool perMole) {
  if (row == kEntropy) return perMole ? QString::fromUtf8("J/mol\u00B7K") : QString::fromUtf8("J/g\u00B7K");
  return perMole ? QStringLiteral("J/mol") : QStringLiteral("J/g");
}

// molarMass is a divisor and is not checked here; ComputeThermoResults returns only positive,
// finite ones. At 30 g/mol, 6000 J/mol becomes 200 J/g, divided before the number is turned into
// text.
QString ValueText(double perMoleValue, double molarMass, bool perMole) {
  return proc::ResultText(perMole ? perMoleValue : perMoleValue / molarMass);
}

}  // namespace thermodynamics
