/*
 * Turns the engine's verdict on an equilibrium run into the comment line of each window, with the
 * pass count filled in only for a solution.
 */
#include "engine/Core.h"
#include "procedures/common/EquilibriumVerdicts.h"

namespace proc {

QString HomogenizationVerdictText(Globals::EquilibriumVerdict verdict, Globals::Integer passes) {
  using V = Globals::EquilibriumVerdict;
  switch (verdict) {
    case V::Solution:
      // Only the count is inserted, the accuracy being fixed text: 12 passes give "solution after
      // 12 iterations, accuracy 1.0e-10".
      return QStringLiteral("solution after %1 iterations, accuracy 1.0e-10").arg(passes);
    case V::TrivialSolution:
      return kHomogenizationTrivial;
    case V::NoSolution:
    case V::InputError:
    case V::FractionOutOfRange:
      break;
  }
  return kHomogenizationNoSolution;
}

QString LiquidVapourVerdictText(Globals::EquilibriumVerdict verdict, Globals::Integer passes) {
  using V = Globals::EquilibriumVerdict;
  switch (verdict) {
    case V::Solution:
      return QStringLiteral("Comments to result: solution after %1 iterations, precision 1.0e-10").arg(passes);
    case V::TrivialSolution:
      return kLiquidVapourTrivial;
    case V::FractionOutOfRange:
      return kLiquidVapourFractions;
    case V::InputError:
      return kLiquidVapourInput;
    // Breaks to the return below the switch, which also gives a value outside the enumeration the
    // no-solution text.
    case V::NoSolution:
      break;
  }
  return kLiquidVapourNoSolution;
}

}  // namespace proc
