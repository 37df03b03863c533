#pragma once
// Texts both table windows show.
#include <QString>

namespace isochores {

inline const QString kLowerLimitWarning = QStringLiteral("put a valid number for lower limit");
inline const QString kUpperLimitWarning = QStringLiteral("put a valid number for upper limit");
// A list cell for a row without a pressure.
inline const QString kNoConversion = QStringLiteral("no conv.");
inline const QString kPressureHeading = QStringLiteral("Pressure (MPa)");

// The file labels of "export file".
inline const QString kDataAvailable = QStringLiteral("data available in:");
inline const QString kNoDataFile = QStringLiteral("no data file");
// Beginning of the message of an export whose file could not be written.
inline const QString kNotWritten = QStringLiteral("file not written: ");

}  // namespace isochores
