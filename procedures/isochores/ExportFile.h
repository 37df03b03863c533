#pragma once
// The data files of the isochore and isotherm tables: a seven-line header
// and one line per table row, in Windows-1252, written by bare name into the
// working directory of the program.
//
// A file is written whole or not at all: its lines go to a file beside the
// old one, which then replaces it (QSaveFile), so a failed export leaves no
// half-written file and the file that was there before stays as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "procedures/isochores/IsochoreTable.h"
#include "procedures/isochores/IsothermTable.h"
#include "procedures/isochores/TableStore.h"

namespace fw {
class Label;
}  // namespace fw

namespace isochores {

// The name of a table's file: NumberToText of the molar volume (isochore) or
// of the temperature in kelvin (isotherm), then ".txt". The number is finite
// and positive (the checks of "calculate" passed).
QString DataFileName(double value);

// The lines of the files, without line ends. The isochore's density line
// shows Density(number, composition, Vm) of the published mixture.
QStringList IsochoreFileLines(const IsochoreInputs& inputs, const Table& table);
QStringList IsothermFileLines(const IsothermInputs& inputs, const Table& table);

// A text in Windows-1252: ASCII and U+00A0 .. U+00FF as themselves (the
// degree sign U+00B0 is the byte B0), the code page's own characters at
// 80 .. 9F, "?" for anything it cannot hold.
QByteArray ToWindows1252(const QString& text);

struct WriteOutcome {
  bool written = false;
  QString error;  // why not, when not written
};

// Writes the lines, each followed by "\n", into `path` (relative names go
// into the working directory), replacing a file of that name only once every
// byte is on disk. Yields once per row (the lines after the header's seven)
// while the file's text is made.
WriteOutcome WriteDataFile(const QString& path, const QStringList& lines);

// The two ends of "export file" in either window. A refused export (no
// current table): "no data file" and an empty name. Otherwise the file is
// written, and only once it is complete on disk do the labels read "data
// available in:" and its name; a file that cannot be written leaves "no data
// file" and says why in `warning`.
void RefuseExport(fw::Label* filename1, fw::Label* filename2);
void ExportTable(const QString& name, const QStringList& lines, fw::Label* filename1, fw::Label* filename2,
                 fw::Label* warning);

}  // namespace isochores
