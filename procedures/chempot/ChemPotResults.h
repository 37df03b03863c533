#pragma once
// The chemical potential of every gas of the published mixture at a
// temperature and a chosen root of its van der Waals cubic, with the pure
// ideal gas at 0.1 MPa as standard state:
//   mu_i = mu0_i(T) + RT ln(x_i phi_i P / P0),  mu0_i = H0_i - T S0_i,
// phi_i the van der Waals fugacity coefficient (the engine's
// ChemicalPotential). Per gram: mu_i divided by the molar mass of the whole
// mixture, the same divisor for every gas.
#include <QString>
#include <optional>
#include <vector>

namespace chempot {

struct PotentialLine {
  QString gas;                    // its gas name
  std::optional<double> perMole;  // J/mol; none for a gas of fraction 0 (no finite potential)
  std::optional<double> perGram;  // J/g; none where perMole is none
};

struct Potentials {
  std::vector<PotentialLine> lines;  // one per component, in component order
  double molarMass = 0;              // g/mol of the mixture
};

// The potentials at T (K), P (MPa) and the root V (cm3/mol) of the published
// fluid. Nothing when T or P is not above 0, V is not above b of the mixture,
// or the mixture's molar mass is not a positive number (an emptied fluid).
std::optional<Potentials> ComputeChemicalPotentials(double T, double P, double V);

}  // namespace chempot
