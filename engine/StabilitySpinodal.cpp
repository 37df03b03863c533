// The spinodal temperature at a given molar volume: a secant iteration on
// the scaled determinant of the spinodal matrix.
#include <cmath>

#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {

double SpinodalDeterminant(Integer n, const std::vector<double>& x, double T, double V) {
  DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  // The determinant grows roughly by 10^4 with every further component;
  // the reduction keeps the secant arithmetic and the displayed values in
  // range. The 1e-12 cut has already been applied to the raw determinant.
  return Det_LU_Decomposition(S) / std::pow(10.0, static_cast<double>(4 * n - 4));
}

SpinodalSolution SpinDetSolution(Integer n, const std::vector<double>& x, double T1, double T2, double V) {
  constexpr int kMaxIterations = 1000;
  const double f1 = SpinodalDeterminant(n, x, T1, V);
  const double f2 = SpinodalDeterminant(n, x, T2, V);
  double Tprev = T1;
  double fprev = f1;
  double Tcur = T2;
  double fcur = f2;
  double step = (T2 - T1) / 2.0;

  for (int i = 1; i <= kMaxIterations; ++i) {
    if (fcur == fprev && fcur != 0.0) {
      // Equal determinants give no secant: move on by half the last distance.
      step = (Tcur - Tprev) / 2.0;
    } else {
      step = (Tprev - Tcur) * fcur / (fcur - fprev);
    }
    Tprev = Tcur;
    fprev = fcur;
    Tcur = Tcur + step;
    if (Tcur <= 0.0) Tcur = (Tcur - step) / 2.0;  // half the previous temperature
    fcur = SpinodalDeterminant(n, x, Tcur, V);

    if (std::fabs(step) > 1e300) return {0.0, 1002.0};
    if (std::fabs(step / Tcur) < 1e-8 || fcur == 0.0) return {Tcur, static_cast<double>(i)};
    Yield();
  }
  return {0.0, 1001.0};
}

}  // namespace Globals
