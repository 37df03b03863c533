#pragma once
// The first approach of the liquid-vapour split, without a window: the
// starting estimate from which the final calculation iterates.
//
//   bulk T, Vb  ->  P = (ideal bubble + ideal dew pressure) / 2 at T
//               ->  Wilson K_i at T and P
//               ->  x_i = z_i / (1 + 0.5 (K_i - 1)), y_i = K_i x_i,
//                   each phase divided by its own sum
//
// The estimate, the bulk state (`LiqVap_Tbulk`, `LiqVap_Vbulk`) and the
// distribution coefficients (`K_liq_vap`) hold only for the fluid they were
// made for: the fluid window may publish another one while the liquid-vapour
// window stays open. Each stored first approach therefore carries the
// composition it was made for (FirstApproachRecord), and the final
// calculation refuses to start from one made for another fluid.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace liquidvapour {

// Messages of the first approach (in `warning`).
inline const QString kFirstApproachInputWarning =
    QStringLiteral("put a correct number for temperature and density");
// The Wilson coefficients underflow to 0 far below the critical
// temperatures: then no vapour can be formed from them.
inline const QString kNoSplitWarning =
    QStringLiteral("warning: no first approach at this temperature: the distribution coefficients vanish");

// The vapour fraction of every first approach.
inline constexpr double kFirstApproachFraction = 0.5;

// The published bulk fluid as a first approach was made for it.
struct CompositionStamp {
  std::int64_t number = -1;
  std::vector<std::int64_t> gas;       // gas slots of components 0 .. number
  std::vector<double> composition;     // their mole fractions
  bool operator==(const CompositionStamp&) const = default;
};

// The fluid published now (`number`, `gas`, `composition`).
CompositionStamp PublishedComposition();

// The stamp of the last first approach that stored an estimate, or nothing
// when the last one was refused (or none ran).
std::optional<CompositionStamp>& FirstApproachRecord();

// Whether the stored first approach was made for the fluid published now.
bool FirstApproachFitsPublishedFluid();

// The split of bulk z at vapour split fraction beta with the distribution
// coefficients K: d_i = (K_i - 1) beta + 1; x_i = z_i / d_i, or z_i when
// d_i <= 0; y_i = K_i x_i. The sums are those of the new values, before
// any normalising.
struct Split {
  std::vector<double> x, y;
  double sumX = 0, sumY = 0;
};
Split SplitBulk(const std::vector<double>& z, const std::vector<double>& K, double beta);

struct FirstApproachEstimate {
  bool valid = false;       // false: the coefficients give no split (kNoSplitWarning)
  double pressure = 0;      // MPa
  std::vector<double> K;    // Wilson coefficients, components 0 .. number
  std::vector<double> x, y; // normalised phase compositions
};

// The estimate at the bulk temperature T (K, above 0) for the published
// fluid. Not valid when a pressure or coefficient is not a finite number or
// a phase's sum is not above 0 (nothing is divided then).
FirstApproachEstimate EstimateFirstApproach(double T);

}  // namespace liquidvapour
