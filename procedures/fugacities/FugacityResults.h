#pragma once
// The results of a stable root in the fugacities window: per gas of the
// published fluid its fugacity coefficient in the mixture and its fugacity
// phi x P in MPa.
#include <QString>
#include <vector>

namespace fugacities {

struct GasFugacity {
  QString gas;               // its gas name
  double fraction = 0;       // x
  double coefficient = 1;    // phi
  double fugacity = 0;       // phi x x x P, MPa
  bool valid = false;        // false: the engine could not give phi (shown as "---")
};

struct FugacityResults {
  std::vector<GasFugacity> gases;  // in ComponentIndex order
  bool AllValid() const;
};

// The fugacities of every component of the published fluid at the mixture's
// molar volume vm (a root of its cubic at T and P): the van der Waals
// coefficient
//   ln phi_k = b_k/(V - b) - ln((V - b) P/(R T)) - 2 sum_j x_j a_kj/(R T V)
// from the engine, marked invalid where the engine gives its neutral 1
// instead of a coefficient (see proc::CheckedFugacityCoefficientsOf).
FugacityResults ComputeFugacities(double vm, double T, double P);

}  // namespace fugacities
