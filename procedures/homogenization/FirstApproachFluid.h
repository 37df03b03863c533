#pragma once
// The published fluid that the last First Approach of the bubble/dew-point
// window was made for. Its estimate and the phase compositions `xgas`,
// `ygas` belong to that fluid: once the fluid window has published another
// composition, a final calculation from them would iterate on values of a
// different fluid (and, with more components, on entries never written).
//
// Kept for the whole run, as `xgas` and `ygas` are: a window closed and
// opened again finds it.
namespace homogenization {

// Notes the published fluid (`number`, `gas`, `composition`) as the one the
// First Approach just made belongs to.
void RecordFirstApproachFluid();

// Whether a First Approach was made and the fluid window has not published
// another composition since.
bool FirstApproachFitsPublishedFluid();

}  // namespace homogenization
