#pragma once
// The messages of the fugacities and activities windows, shown in their red
// label `warning`.
#include <QString>

namespace fugacities {

inline const QString kInputWarning = QStringLiteral("warning: put a number for temperature and pressure");

// A gas whose fugacity coefficient (in the mixture, or of the pure gas in its
// standard state) the engine cannot give, its |ln phi| at the engine's
// cut-off: its numbers read "---" and `warning` says why.
inline const QString kCoefficientOutOfRange =
    QStringLiteral("warning: fugacity coefficient out of computable range");

// Any other number that cannot be computed in doubles (an absurd reference
// pressure): it reads "---".
inline const QString kValueOutOfRange = QStringLiteral("warning: value out of computable range");

// "calculate activities", in the order it checks.
inline const QString kSelectStandardState = QStringLiteral("warning: select standard state conditions");
inline const QString kCalculateAndSelect = QStringLiteral("warning: calculate and select molar volume");
inline const QString kChooseRealSolution = QStringLiteral("warning: choose a real solution");
inline const QString kReferencePressureNotDefined = QStringLiteral("warning: reference pressure is not defined");

}  // namespace fugacities
