// The stability matrices in double: the formulas themselves are written
// once, for any number type, in engine/StabilityFormulas.h.
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "engine/StabilityFormulas.h"

namespace Globals {

// Here n is the highest component index, not the count: n = 2 means three components and a 3 x 3
// matrix. V equal to b, or a zero fraction among 1 .. n, divides by zero.
DoubleMatrix SpinodalMatrix(Integer n, const std::vector<double>& x, double T, double V) {
  return formulas::SpinodalMatrix<double>(static_cast<int>(n), x, T, V);
}

// Any negative `along` selects the volume; 0 is component 0, which has a derivative though no row.
DoubleMatrix DerivativeMatrix(Integer along, Integer n, const std::vector<double>& x, double T, double V) {
  return formulas::DerivativeMatrix<double>(static_cast<int>(along), static_cast<int>(n), x, T, V);
}

// A non-square S is accepted: 3 x 4 entries give the 3 x 3 cofactors of its leading block.
DoubleMatrix CofactorMatrix(const DoubleMatrix& S) { return formulas::CofactorMatrix<double>(S); }

DoubleMatrix SpinodalTermSizes(Integer n, const std::vector<double>& x, double T, double V) {
  return formulas::SpinodalTermSizes<double>(static_cast<int>(n), x, T, V);
}

// The cofactors are taken before the last row is overwritten, so the result is generally not
// symmetric.
DoubleMatrix CriticalMatrix(Integer n, const std::vector<double>& x, double T, double V) {
  return formulas::CriticalMatrix<double>(static_cast<int>(n), x, T, V);
}

}  // namespace Globals
