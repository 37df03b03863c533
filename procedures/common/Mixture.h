#pragma once
// The published fluid as procedure windows need it: its van der Waals
// constants before they compute, and the fluid itself to tell whether a
// result or an estimate they keep was made for it.
#include <cstdint>
#include <vector>

namespace proc {

struct MixtureConstants {
  double a;  // MPa cm6/mol2, from the van der Waals mixing rule
  double b;  // cm3/mol
};

// a and b of the fluid the fluid window published last (`number`,
// `composition` and the per-component constants of the engine).
MixtureConstants PublishedMixture();

// The fluid the fluid window published last: `number`, and the gas slot and
// mole fraction of each component 0 .. number. A window that keeps what it
// made for one fluid (a First Approach, a table to export) records this and
// compares it with the fluid published when it uses that again.
struct PublishedFluid {
  std::int64_t number = -1;
  std::vector<std::int64_t> gas;
  std::vector<double> composition;
  bool operator==(const PublishedFluid&) const = default;
};
PublishedFluid CurrentPublishedFluid();

}  // namespace proc
