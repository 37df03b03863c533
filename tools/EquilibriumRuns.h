#pragma once
// The sampler's runs: the bubble/dew-point and liquid-vapour windows'
// final calculations, fed as the windows feed them, and the judgement of
// what they would show against the reference answer.
//
// Inputs as the windows form them: the given value is the typed entry read
// back; the First Approach's estimate reaches the run as the "%.7g" text
// the window writes into the estimate field, read back (298.15 K for every
// pressure-given First Approach); the phase compositions (xgas, ygas) or
// distribution coefficients (K_liq_vap) go in as the First Approach stored
// them, unrounded. "typed" replaces the estimate with the true answer typed
// to nine significant digits (the split: the true pressure and vapour
// fraction), after the window's own First Approach.
//
// Judgement of a run:
//   shown:   the window shows the values as a solution (verdict Solution).
//            A split that ends FractionOutOfRange is not shown as a
//            solution: it counts as refused (marked apart, and every split
//            of the sample exists at its bulk volume).
//   right:   shown, the bulk on the side asked (a bubble point's bulk, Phase
//            X, the denser; a dew point's bulk, Phase Y, the lighter: Phase
//            X the denser either way, VX < VY and its density the larger),
//            and every number the window shows
//            within half a unit of the seventh significant digit of the
//            truth's: P or T, both molar volumes and densities, every mole
//            fraction and fugacity of both phases, and for a split the
//            volume fractions F and 1 - F;
//   other:   shown, the bulk on the side asked, not the truth, but Newton's
//            method of the reference solver from the shown point settles on
//            a true equilibrium of the same question (liquid on the smallest,
//            vapour on the largest root, distinct phases; a bubble or dew
//            point with its liquid the denser) within half a unit of the
//            seventh digit of every number shown;
//   wrong:   any other shown result (`reason` names the first number off,
//            or "side" for a bubble or dew point with the bulk on the other
//            side: the answer to another question);
//   refused: not shown.
#include <string>
#include <vector>

#include "EquilibriumCases.h"
#include "engine/Equilibrium.h"

namespace eqsample {

enum class Start { FirstApproach, Typed };
enum class Judgement { Right, Other, Wrong, Refused };

const char* StartName(Start s);        // "fa", "typed"
const char* JudgementName(Judgement j);  // "right", "other", "wrong", "refused"
const char* VerdictName(Globals::EquilibriumVerdict v);
const char* StopName(Globals::EquilibriumStop s);
// The way an engine that names it reached its result ("" for one that does not).
const char* PathName(const Globals::EquilibriumResult& r);

// What a final calculation starts from.
struct RunInputs {
  bool firstApproachShown = true;  // the First Approach gave numbers the window shows
  double estimate = 0;             // P0 (MPa) or T0 (K)
  double F0 = 0;                   // split: the starting vapour fraction
  std::vector<double> x, y, K;     // 0 .. n
};

struct Run {
  Start start = Start::FirstApproach;
  RunInputs in;
  Globals::EquilibriumResult r;
  bool ran = false;
  // The seven-digit texts of the result (empty when not shown): P or T, the
  // volumes and F, and the rest of what the window shows (densities, 1 - F,
  // mole fractions and fugacities, ';'-separated).
  std::string value, VX, VY, F, rest;
  // CPU time of the final calculation alone, milliseconds.
  double cpuMs = 0;
  // Why a shown run is not right: the first number off ("P", "VX", "x2",
  // "fY0", ...), or "side".
  std::string reason;
  Judgement judgement = Judgement::Refused;
  // A split ending FractionOutOfRange, and how its numbers shown beside the
  // warning compare with the truth (right, other or wrong).
  bool fractionError = false;
  Judgement fractionValues = Judgement::Refused;
  // Largest deviation from the truth in half units of the seventh digit.
  double halfUnits = 0;
};

// The inputs a start gives for a case; the case's fluid must be published.
RunInputs InputsFor(const Case& c, Start start);

// The case as a start asks it. A bubble or dew point from the First
// Approach asks for the root nearest its estimate in ln, among those whose
// bulk is stable where one is (TruthNear): where the case's branch crosses
// the given value more than once (next to the top of a branch, two
// pressures a few per cent apart), that crossing is the truth, not the one
// the case was drawn at. A typed answer is its own nearest where its bulk
// is stable; where it is not (the case drawn at a metastable crossing), the
// typed run too asks for the stable crossing nearest it.
Case AskedBy(const Case& c, Start start, const RunInputs& in);

// The final calculation from the inputs, judged against the case's truth.
Run Execute(const Case& c, Start start, const RunInputs& in);

}  // namespace eqsample
