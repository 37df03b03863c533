#pragma once
// The words of the two phase-equilibrium windows for the verdicts of the
// engine's equilibrium iteration (Globals::EquilibriumVerdict). The engine
// judges; these texts are what the comment line `Iterations` of each window
// shows for that judgement.
#include <QString>

#include "engine/Core.h"
#include "engine/Equilibrium.h"

namespace proc {

// Bubble/dew-point window.
inline const QString kHomogenizationNoSolution = QStringLiteral("no solution, adjust First Approach and try again");
inline const QString kHomogenizationTrivial =
    QStringLiteral("possible trivial solution, optional: adjust First Approach and try again");

// Liquid-vapour window.
inline const QString kLiquidVapourNoSolution =
    QStringLiteral("Comments to result: no solution, adjust 'First Approach' and try again");
inline const QString kLiquidVapourTrivial =
    QStringLiteral("Comments to result: possible trivial solution, optional: adjust First Approach and try again");
inline const QString kLiquidVapourFractions =
    QStringLiteral("Comment to result: warning: the fractions must have a number between 0 and 1");
// Estimates or a bulk state that are not above 0 (a fraction not below 1).
inline const QString kLiquidVapourInput =
    QStringLiteral("put a correct number for temperature, pressure, density and volume fraction");

// "solution after <passes> iterations, accuracy 1.0e-10", the trivial and
// the no-solution text; the bubble/dew-point window has no input or
// fraction verdict of its own, so both read as no solution.
QString HomogenizationVerdictText(Globals::EquilibriumVerdict verdict, Globals::Integer passes);

// "Comments to result: solution after <passes> iterations, precision
// 1.0e-10", the trivial, no-solution, fraction and input texts.
QString LiquidVapourVerdictText(Globals::EquilibriumVerdict verdict, Globals::Integer passes);

}  // namespace proc
