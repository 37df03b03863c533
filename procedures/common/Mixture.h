#pragma once
// The van der Waals constants of the published fluid, as every procedure
// window needs them before it computes.
namespace proc {

struct MixtureConstants {
  double a;  // MPa cm6/mol2, from the van der Waals mixing rule
  double b;  // cm3/mol
};

// a and b of the fluid the fluid window published last (`number`,
// `composition` and the per-component constants of the engine).
MixtureConstants PublishedMixture();

}  // namespace proc
