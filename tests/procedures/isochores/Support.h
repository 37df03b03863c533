#pragma once
// What the isochore and isotherm tests share: the van der Waals constants of
// the gases they use, from the critical points; the equation itself; the
// running sums of a range as a plain loop; the alpha-beta transition line of
// quartz; and a temporary working directory for the data files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/Core.h"
#include "framework/Framework.h"
#include "procedures/isochores/TableStore.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"

// Readable texts in failure reports.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace isochores_test {

using namespace fluid_fixture;

inline constexpr double kR = 8.314472;

// a = 27 R^2 Tc^2 / (64 Pc), b = R Tc / (8 Pc).
struct Vdw {
  double a, b;
};
inline Vdw FromCriticalPoint(double Tc, double Pc) {
  return {27.0 * kR * kR * Tc * Tc / (64.0 * Pc), kR * Tc / (8.0 * Pc)};
}
inline const Vdw kVdwCO2 = FromCriticalPoint(304.128, 7.3773);
inline const Vdw kVdwCH4 = FromCriticalPoint(190.564, 4.5922);
inline const Vdw kVdwWater = FromCriticalPoint(647.096, 22.064);
inline constexpr double kMolarMassCO2 = 44.0098;
inline constexpr double kMolarMassCH4 = 16.04276;
inline constexpr double kMolarMassH2O = 18.01528;

// P = R T / (V - b) - a / V^2.
inline double VdwPressure(const Vdw& g, double T, double V) { return kR * T / (V - g.b) - g.a / (V * V); }

// The values of a range by the running sum: (lower - step) + step, + step,
// ... while not above upper.
inline std::vector<double> RunningSums(double lower, double upper, double step) {
  std::vector<double> values;
  for (double x = lower - step + step; x <= upper; x += step) values.push_back(x);
  return values;
}

// Temperature of the alpha-beta transition of quartz at P in MPa, K.
inline double QuartzTransition(double P) {
  return 846.0 + 0.265 * P - 1.130229e-5 * P * P - 2.4632558e-9 * P * P * P;
}

using shown_digits::NumberIn;
using shown_digits::Shows;

// NumberToText's form, from Qt's own formatting: 7 significant digits.
inline QString Seven(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 7); }

// A fresh working directory for the test's data files, left afterwards.
class WorkingDirectory {
 public:
  WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<no file>");
    return f.readAll();
  }
  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }
  // Every entry of the directory (no dot entries), sorted.
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// The table `exports` holds now.
inline const std::vector<std::vector<double>>& Exports() { return Globals::exports; }

// Publishes a fluid as the fluid window's "next" does, which leaves the
// kept table alone (Publish starts from a fresh fluid state).
inline void Republish(const std::vector<std::pair<int, double>>& fluid) {
  const auto table = Globals::exports;
  Publish(fluid);
  Globals::exports = table;
}

// Puts the fluid state and the table's origin back to the start.
inline void ResetState() {
  Globals::InitializeFluidState();
  isochores::ForgetTableOrigin();
}

}  // namespace isochores_test
