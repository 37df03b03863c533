#pragma once
// The results of a stable root in the molar-volumes window: the pure-gas
// molar volumes of every component at the same temperature and pressure,
// the ideal-mixture and excess molar volumes, the partial molar volumes and
// the warning that names the gases whose own cubic has three real roots.
#include <QString>
#include <vector>

namespace volumes {

// One component's lines of the result list.
struct PureGasLine {
  QString gas;            // its gas name
  double first = 0;       // Vm_pure(k, 0): shown on the gas's own row
  double second = 0;      // Vm_pure(k, 1): above 0 gives an extra row below it
  double partial = 0;     // partial molar volume
};

struct MolarVolumeResults {
  bool multipleRoots = false;  // some gas has three real roots
  QString idealsWarning;       // the warning text when multipleRoots, else empty
  double ideal = 0;            // ideal-mixture molar volume
  double excess = 0;           // vm - ideal
  std::vector<PureGasLine> lines;
};

// Results of the stable root vm in root-table column N (0, 1 or 2) at T and
// P, for the published fluid. Rewrites the whole of `Vm_pure`: rows
// 0 .. number, columns 0 and 1, as the chosen root's rule assigns them, and 0
// everywhere else. The largest of three pure-gas roots goes into the ideal
// mixture for the first and third buttons and the smallest for the second.
MolarVolumeResults ComputeMolarVolumeResults(double vm, int N, double T, double P);

inline const QString kMultipleRootsWarning = QStringLiteral("warning: multiple solution for Vm(ideal) of pure");

}  // namespace volumes
