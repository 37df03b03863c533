/*
 * Turns a finished table into text lines, encodes them as single bytes and puts them on disk, then
 * reports the result in the window's labels. The line builders only format: they take the inputs
 * and the columns of a table and touch no file. ExportTable passes such lines to WriteDataFile,
 * whose outcome decides which label texts appear. Column order and the zero pressure that marks a
 * row without a result are agreed with the code that fills the tables.
 */
#include "procedures/isochores/ExportFile.h"

#include <QSaveFile>
#include <array>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "procedures/common/TempUnit.h"
#include "procedures/isochores/TableTexts.h"

namespace isochores {

namespace {

const QString kReference = QStringLiteral("reference: van der Waals (1873)");
// Both line builders must put exactly this many lines before the first row, since WriteDataFile
// tells header from rows by index alone.
constexpr int kHeaderLines = 7;

QString Num(double value) { return fw::NumberToText(value); }

// Characters of Windows-1252 at bytes 80 .. 9F (0: unassigned there).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A character in the table becomes 0x80 plus its index: U+20AC at index 0 gives 0x80, U+2122 at
// index 25 gives 0x99. The code points U+0080 to U+009F are not in the table and become "?".
char ToByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t k = 0; k < kHighControls.size(); ++k)
    if (kHighControls[k] != 0 && kHighControls[k] == c) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

QString DataFileName(double value) { return Num(value) + QStringLiteral(".txt"); }

QStringList IsochoreFileLines(const IsochoreInputs& in, const Table& table) {
  const double D = Globals::Density(Globals::number, Globals::composition, in.Vm);
  QStringList lines{kReference,
                    QString(),
                    QStringLiteral("Molar Volume = ") + Num(in.Vm) + QStringLiteral(" cm3/mol"),
                    QStringLiteral("Density = ") + Num(D) + QStringLiteral(" g/cm3"),
                    QString()};
  if (in.corrected) {
    lines << QStringLiteral("Temperature, Pressure, Corr. Molar Volume, Quartz")
          << QStringLiteral("(Celsius), (MPa), (cm3/mol), (phase)");
  } else {
    lines << QStringLiteral("Temperature, Pressure") << QStringLiteral("(Celsius), (MPa)");
  }
  // A table without exactly four columns yields the header alone, so the indexing below stays
  // within bounds.
  const std::size_t rows = table.size() == 4 ? table[0].size() : 0;
  for (std::size_t i = 0; i < rows; ++i) {
    const double t = table[0][i], p = table[1][i], v = table[2][i], q = table[3][i];
    // The test is exact because a row without a pressure stores a plain 0, not a small rounded
    // number. It comes first so that such a row shows no volume or phase either.
    if (p == 0) {
      lines << Num(t) + QStringLiteral(", no conversion");
    } else if (!in.corrected) {
      lines << Num(t) + QStringLiteral(", ") + Num(p);
    } else {
      lines << Num(t) + QStringLiteral(", ") + Num(p) + QStringLiteral(", ") + Num(v) +
                   (q == 0 ? QStringLiteral(", alpha") : QStringLiteral(", beta"));
    }
  }
  return lines;
}

QStringList IsothermFileLines(const IsothermInputs& in, const Table& table) {
  QStringList lines{kReference,
                    QString(),
                    QStringLiteral("Temperature = ") + Num(in.T) + QStringLiteral(" Kelvin"),
                    QStringLiteral("Temperature = ") + Num(in.T - proc::kCelsiusOffset) +
                        QString::fromUtf8(" \u00B0Celsius"),
                    QString(),
                    QStringLiteral("Molar Volume, Density, Pressure"),
                    QStringLiteral("(cm3/mol), (g/cm3), (MPa)")};
  // Three columns are expected here: molar volume, density and pressure, in that order.
  const std::size_t rows = table.size() == 3 ? table[0].size() : 0;
  for (std::size_t j = 0; j < rows; ++j) {
    const double v = table[0][j], d = table[1][j], p = table[2][j];
    if (p == 0) {
      lines << Num(v) + QStringLiteral(", no conversion");
    } else {
      lines << Num(v) + QStringLiteral(", ") + Num(d) + QStringLiteral(", ") + Num(p);
    }
  }
  return lines;
}

QByteArray ToWindows1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (QChar c : text) bytes.append(ToByte(c.unicode()));
  return bytes;
}

WriteOutcome WriteDataFile(const QString& path, const QStringList& lines) {
  // The whole text is built in memory before the file is opened, so the yields fall outside the
  // writing.
  QByteArray bytes;
  for (qsizetype k = 0; k < lines.size(); ++k) {
    bytes += ToWindows1252(lines[k]);
    bytes += '\n';
    if (k >= kHeaderLines) Globals::Yield();
  }
  // Unbuffered, so that a short write (a full disk, a file-size limit) is
  // seen here: a buffered flush may lose it and let a cut file replace the
  // old one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  qint64 done = 0;
  // One write may accept fewer bytes than offered, so the loop continues from `done`. A result of
  // 0 counts as failure too; otherwise the loop could spin without progress.
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) {
      // The reason is copied before the cancelling, so that it is the failed write that gets
      // reported.
      const QString error = file.errorString();
      file.cancelWriting();
      return {false, error};
    }
    done += n;
  }
  // The old file is replaced only here, so a failure up to this point leaves it in place.
  if (!file.commit()) return {false, file.errorString()};
  return {true, QString()};
}

void RefuseExport(fw::Label* filename1, fw::Label* filename2) {
  filename1->SetText(kNoDataFile);
  filename2->SetText(QString());
}

void ExportTable(const QString& name, const QStringList& lines, fw::Label* filename1, fw::Label* filename2,
                 fw::Label* warning) {
  const WriteOutcome out = WriteDataFile(name, lines);
  if (!out.written) {
    RefuseExport(filename1, filename2);
    // The message has to begin with kNotWritten, because the next successful export recognises it
    // by that prefix and leaves other warnings alone.
    warning->SetText(kNotWritten + name + QStringLiteral(" (") + out.error + QStringLiteral(")"));
    return;
  }
  // The message of an earlier failed export is no longer true.
  if (warning->Text().startsWith(kNotWritten)) warning->SetText(QString());
  filename1->SetText(kDataAvailable);
  filename2->SetText(name);
}

}  // namespace isochores
