#pragma once
// The one judge of what the two phase-equilibrium windows show, the
// bubble/dew-point window and the liquid-vapour split window: every number
// shown right to its seven digits, never the answer to another question.
// A refusal shows nothing and is not judged here: whether a refusal is
// allowed is the question each test asks.
//
// - The question asked: Phase X the smaller volume; at a bubble or dew
//   point also the denser (a bubble point's bulk is the liquid, a dew
//   point's the vapour), and the bulk phase the published fluid itself.
// - The truth: the test's own solve in 113 bits (quad_two_phases: Solve for
//   a bubble or dew point, with the bulk held at the published fluid;
//   SolveSplit for a split, with its volume balance at the bulk volume;
//   PureCoexistence for a pure gas at a given T), started where the caller says: from
//   the point shown, or from a solve of the test's own. Its root is two
//   phases (the volumes a millionth apart or more).
// - Every number shown, as printed ("%.7g") and read back, stands for the
//   truth's (shown_digits::PrintedAs): P or T, both volumes and densities, a
//   split's F and 1 - F, the mole fractions and the fugacities, the
//   densities and fugacities evaluated here from the truth's phases.
// Apart from the engine: the gases' a and b are the test's own
// (vdw_closed_form::PublishedGases), the molar masses the gas table's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/GasData.h"
#include "tests/support/QuadTwoPhases.h"
#include "tests/support/ShownDigits.h"
#include "tests/support/VdwClosedForms.h"

namespace equilibrium_judge {

namespace cf = vdw_closed_form;
namespace qt = quad_two_phases;

// The question a window was asked.
struct Question {
  bool split = false;           // the split at T and Vb (the pressure sought)
  bool dew = false;             // a dew point (else a bubble point); not for a split
  bool pressureSought = true;   // the pressure sought at T (else the temperature at P)
  double Vb = 0;                // cm3/mol, a split's bulk volume
};

// The phases of an equilibrium: what a window shows, or where the own
// solve starts. Fractions and fugacities by gas, in the order of the
// published fluid.
struct Phases {
  double T = 0, P = 0;            // K, MPa
  double VX = 0, VY = 0;          // cm3/mol
  double densityX = 0, densityY = 0;  // g/cm3
  double F = 0, FX = 0;           // a split's volume fractions of Phase Y and Phase X
  std::vector<double> x, y;
  std::vector<double> fugacityX, fugacityY;  // MPa
  // A split's fraction of the moles in Phase Y where a result holds it; a
  // window shows none (negative), and its F Vb / VY stands for it.
  double beta = -1;
  // What a temperature shown in another unit than K lacks of the kelvin
  // (273.15 in Celsius): T is in K, its digits are judged as shown.
  double toKelvin = 0;
};

// The own solve's truth: T, P, the volumes, the phases and a split's F and 1 - F.
struct Truth {
  bool settled = false;
  double T = 0, P = 0, VX = 0, VY = 0, F = 0, FX = 0;
  std::vector<double> x, y;
};

// The published fluid's fractions, divided by their sum: a bubble point's
// liquid, a dew point's vapour.
inline std::vector<double> Bulk(const std::vector<cf::Gas>& g) {
  double sum = 0;
  for (const cf::Gas& gas : g) sum += gas.x;
  std::vector<double> bulk;
  for (const cf::Gas& gas : g) bulk.push_back(gas.x / sum);
  return bulk;
}

inline Phases PhasesAt(double T, double P, double VX, double VY, std::vector<double> x, std::vector<double> y) {
  Phases p;
  p.T = T;
  p.P = P;
  p.VX = VX;
  p.VY = VY;
  p.x = std::move(x);
  p.y = std::move(y);
  return p;
}

// Starts at the test's own solves: a saturation in long double at T
// (vdw_closed_form::SaturationAt), a bubble or dew point in 113 bits (its
// bulk the published fluid), a split in 113 bits at T.
inline Phases StartAt(double T, const cf::Saturation& s) { return PhasesAt(T, s.P, s.VX, s.VY, s.x, s.y); }
inline Phases StartAt(const qt::Root& r, bool dew) {
  const std::vector<double> bulk = Bulk(cf::PublishedGases());
  return PhasesAt(r.T, r.P, r.VX, r.VY, dew ? r.w : bulk, dew ? bulk : r.w);
}
inline Phases StartAt(double T, const qt::SplitRoot& s) {
  Phases p = PhasesAt(T, s.P, s.VX, s.VY, s.x, s.y);
  p.F = s.F;
  p.FX = s.FX;
  p.beta = s.beta;
  return p;
}

// The fraction of the moles in Phase Y at the split `start`.
inline double MolesInY(const Question& q, const Phases& start) {
  return start.beta >= 0 ? start.beta : start.F * q.Vb / start.VY;
}

// The own solve in 113 bits from `start`.
inline Truth OwnSolve(const Question& q, const Phases& start) {
  const std::vector<cf::Gas> g = cf::PublishedGases();
  if (g.size() == 1 && q.pressureSought) {
    const qt::Coexistence pure = qt::PureCoexistence(g[0].a, g[0].b, start.T, start.VX, start.VY);
    Truth own{pure.settled, start.T, pure.P, pure.VX, pure.VY, 0, 0, {1.0}, {1.0}};
    if (q.split) {
      own.F = (q.Vb - pure.VX) / (pure.VY - pure.VX) * pure.VY / q.Vb;
      own.FX = (pure.VY - q.Vb) / (pure.VY - pure.VX) * pure.VX / q.Vb;
    }
    return own;
  }
  if (q.split) {
    const qt::SplitRoot s =
        qt::SolveSplit(g, start.T, q.Vb, start.P, start.x, start.y, start.VX, start.VY, MolesInY(q, start));
    return {s.settled, start.T, s.P, s.VX, s.VY, s.F, s.FX, s.x, s.y};
  }
  const qt::Root wide =
      qt::Solve(g, q.dew, q.pressureSought, start.T, start.P, q.dew ? start.x : start.y, start.VX, start.VY);
  const std::vector<double> bulk = Bulk(g);
  return {wide.settled, wide.T, wide.P, wide.VX, wide.VY, 0, 0, q.dew ? wide.w : bulk, q.dew ? bulk : wide.w};
}

// The fugacity of gas i in the phase w at T and its volume V, in long
// double: ln f_i = ln w_i + b_i/(V - b) - 2 A_i/(RT V) - ln((V - b)/(RT)),
// with A_i = sum_j w_j sqrt(a_i a_j). From the volume, not from a root of
// the cubic at P: at 5e-21 MPa the cubic's coefficients span 40 decades.
inline double Fugacity(const std::vector<cf::Gas>& g, const std::vector<double>& w, double T, double V,
                       std::size_t i) {
  using L = long double;
  if (!(w[i] > 0)) return 0;
  L b = 0, A = 0;
  for (std::size_t j = 0; j < g.size(); ++j) {
    b += L(w[j]) * L(g[j].b);
    A += L(w[j]) * std::sqrt(L(g[i].a) * L(g[j].a));
  }
  const L RT = L(cf::R) * L(T);
  return static_cast<double>(std::exp(std::log(L(w[i])) + L(g[i].b) / (L(V) - b) - 2 * A / (RT * L(V)) -
                                      std::log((L(V) - b) / RT)));
}

// The density of the phase w on its molar volume V, g/cm3: sum w_i M_i / V.
inline double Density(const std::vector<cf::Gas>& g, const std::vector<double>& w, double V) {
  qt::Quad M = 0;
  for (std::size_t i = 0; i < g.size(); ++i)
    M += qt::Quad(w[i]) * qt::Quad(Globals::kGasData[static_cast<std::size_t>(g[i].slot)].molarMass);
  return static_cast<double>(M / qt::Quad(V));
}

// Appended, not "x" + std::string: GCC 12 at -O3 warns falsely there (-Wrestrict).
inline std::string Named(const char* what, std::size_t i) {
  std::string name = what;
  name += std::to_string(i);
  return name;
}

// The judge: `shown` holds the numbers as printed and read back, the own
// solve starts from `start`. Returns the truth it judged by.
inline Truth JudgeShown(const Question& q, const Phases& shown, const Phases& start) {
  EXPECT_LT(shown.VX, shown.VY) << "Phase X the smaller volume";
  if (!q.split) {
    EXPECT_GT(shown.densityX, shown.densityY) << "Phase X the denser by its density";
  }
  const Truth own = OwnSolve(q, start);
  EXPECT_TRUE(own.settled) << "the own solve";
  EXPECT_GT(own.VY - own.VX, 1e-6 * own.VY) << "the own solve on two phases, the liquid the smaller";
  if (!own.settled) return own;
  using shown_digits::PrintedAs;
  if (q.pressureSought) {
    EXPECT_TRUE(PrintedAs(shown.P, own.P)) << "P";
  } else {
    EXPECT_TRUE(PrintedAs(shown.T - shown.toKelvin, own.T - shown.toKelvin)) << "T";
  }
  EXPECT_TRUE(PrintedAs(shown.VX, own.VX)) << "VX";
  EXPECT_TRUE(PrintedAs(shown.VY, own.VY)) << "VY";
  if (q.split) {
    EXPECT_TRUE(PrintedAs(shown.F, own.F)) << "F";
    EXPECT_TRUE(PrintedAs(shown.FX, own.FX)) << "1 - F";
  }
  const std::vector<cf::Gas> g = cf::PublishedGases();
  EXPECT_TRUE(PrintedAs(shown.densityX, Density(g, own.x, own.VX))) << "density X";
  EXPECT_TRUE(PrintedAs(shown.densityY, Density(g, own.y, own.VY))) << "density Y";
  EXPECT_EQ(shown.x.size(), g.size());
  EXPECT_EQ(shown.y.size(), g.size());
  for (std::size_t i = 0; i < g.size() && i < shown.x.size() && i < shown.y.size(); ++i) {
    EXPECT_TRUE(PrintedAs(shown.x[i], own.x[i])) << Named("x", i);
    EXPECT_TRUE(PrintedAs(shown.y[i], own.y[i])) << Named("y", i);
    if (i < shown.fugacityX.size()) {
      EXPECT_TRUE(PrintedAs(shown.fugacityX[i], Fugacity(g, own.x, own.T, own.VX, i))) << Named("fX", i);
    }
    if (i < shown.fugacityY.size()) {
      EXPECT_TRUE(PrintedAs(shown.fugacityY[i], Fugacity(g, own.y, own.T, own.VY, i))) << Named("fY", i);
    }
  }
  return own;
}

}  // namespace equilibrium_judge
