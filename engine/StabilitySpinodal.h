#pragma once
// The spinodal search's limits relative to the temperature, and the two of
// its decisions that rest on numbers alone (no determinant is computed
// here): whether the chord of the step before places a root, and whether a
// sign change stands above the rounding of its ends. They sit apart from
// the search (StabilitySpinodal.cpp, the only user) so that tests can drive
// them with residuals of the determinant's known form T^n (alpha T - beta);
// a whole solve reaches their borders only by chance.
#include <cmath>
#include <limits>

#include "engine/Secant.h"
#include "engine/SevenDigits.h"

namespace Globals::spinodal {

// Relative to T: a smaller step, or bounds closer than this around the
// iterate, makes it a candidate, and a candidate is a root when the root of
// its tangent lies this close. Below the resolution (between 4e-8 and 5e-7
// of T) by a factor of 4 to 50, and taken out of it, so that the
// candidate's own distance from the root never counts against it.
inline constexpr double kTolerance = 1e-8;
// How well a root must be located before it is taken for the root at the
// candidate T: half a unit of T's seventh significant digit (or of the
// finer digit of the decade below, where T lies so close above a power of
// ten that the root may lie below it), less the tolerance. Between 4e-8 (a
// value that begins with 9) and 5e-7 (one that begins with 1) of T; next to
// b, where the double determinant's rounding leaves the root located no
// better than some 1e-6 of T, the solve goes on in wider arithmetic. A
// root so placed lies within half a unit of T's digit, but the digits shown
// must be the root's: where T lies nearer than that to an edge of its
// rounding interval, the root found is shown only once the distance it is
// certified to lie within passes the engine's one rule for the digits
// shown (ShowsItsSevenDigits), and the secant goes on until it
// does. The pressure shown beside T is not held to its own digit by this:
// its last unit can be ten times finer than T's, relative to the value,
// and where it is a small difference of RT/(V - b) and a/V^2 any error of T
// is magnified in it (SpinodalPressure carries it).
//
// What a candidate's judgement takes from T's seventh digit: the
// resolution (above), and a quick lower bound on the distance from T to
// the nearer edge of its digits' rounding interval, from the same half
// unit without printing T: the edges of the integer multiple of the unit
// nearest to T, each a few units of T's last place off in double, less
// eight of them; the finer unit below a power of ten; 0 where T is nearer
// an edge than that. Where a root's certified distance passes it, the exact
// distance (SeventhDigitAllowance) need not be taken.
struct SeventhDigit {
  double resolution = 0;
  double quickAllowance = 0;
};
inline SeventhDigit SeventhDigitAt(double T) {
  const double half = HalfUnitOfSeventhDigit(T);
  const double unit = HalfUnitOfSeventhDigit(T - half) == half ? half : half / 10.0;
  const double k = std::nearbyint(T / (2.0 * half));
  const double s = k * (2.0 * half);
  const double below = k <= 1e6 ? half / 10.0 : half;
  const double room = std::fmin(T - (s - below), (s + half) - T) - 8.0 * std::numeric_limits<double>::epsilon() * T;
  return {unit - kTolerance * T, std::fmax(room, 0.0)};
}
inline double Resolution(double T) { return SeventhDigitAt(T).resolution; }
// A rough resolution, `relative` times T less the tolerance, for a search
// that needs no seventh digit; never finer than the seventh digit's
// (relative 0 asks for that one).
inline double Resolution(double T, double relative) {
  return std::fmax(relative * T - kTolerance * T, Resolution(T));
}
// Relative to T: the width of the probe interval over which a candidate's
// slope is measured. At least 200 resolutions wide: a root located to the
// resolution despite a rounding r needs a change of 200 r to 2500 r over the
// probe, which clears the slope test (kSlopeAboveRounding) with room to
// spare. Narrow enough that the slope of T^n (alpha T - beta), of degree at
// most 10, changes by about n 1e-4 across it, a negligible part.
inline constexpr double kProbe = 1e-4;
// Relative to T: the longest step whose chord still stands for the slope at
// the iterate. The slope of T^n (alpha T - beta) changes by about n 1e-2
// across it, at most 10 % for eleven gases, so the chord places the root
// nearly as the tangent would; a chord from farther away says nothing of
// the slope here. From above the root it is too steep by (1 + w)^n for a
// chord of width w T, and so places the root (1 + w)^n times too sharply:
// for eleven gases 1.6 times at w = 0.05 and 58 times at w = 0.5, where a
// rounding that leaves the root anywhere within 5e-5 of T would pass for
// one that places it within the resolution. From below, reaching towards
// 0 K where the determinant flattens out like T^n, it is too flat, which
// only makes the rule stricter.
inline constexpr double kLocalChord = 1e-2;

// A candidate iterate: why it is one, and the points before it.
struct Candidate {
  SecantPoint older, prev, cur;  // the iterate cur, and the two before it
  bool smallStep = false;        // cur lies within the tolerance of prev
  bool enclosed = false;         // the bounds enclose cur within the tolerance
};

// A sign change across a small step also locates the root when the chord of
// the step before is local (kLocalChord), its rise stands above the rounding
// of its two ends (`rounding` at each, so that the chord's slope has its
// sign), and it places the root within the resolution despite that rounding.
// The placement asks rise >= rounding width / resolution, which for a chord
// wider than twice the resolution is more than the rise test asks: that
// test decides only for chords narrower than that. A chord that does not
// place the root leaves the candidate to the measured level: the same T
// where that level clears the sign change, else T with the root beside it
// from the probe's secant rather than the step's, or the solve one
// precision wider. The critical-point search steps from that root, so the
// placement changes the passes it takes (and a spinodal that only the
// wider precision places, its count).
inline bool LocalChordLocates(const Candidate& c, double rounding, double resolution) {
  const double rise = std::fabs(c.prev.f - c.older.f);
  const double width = std::fabs(c.prev.x - c.older.x);
  return OppositeSigns(c.prev.f, c.cur.f) && rise > rounding + rounding && width <= kLocalChord * c.cur.x &&
         LocatedWithin(rounding, rise, width, resolution);
}
inline bool LocalChordLocates(const Candidate& c, double rounding) {
  return LocalChordLocates(c, rounding, Resolution(c.cur.x));
}

// Whether the sign change between the residuals at the points a and b is
// evidence of a root between them, judged at a candidate at `candidate`
// whose measured rounding level is `level`. A residual inside its own level
// has no sign, whatever the level elsewhere, and the measured level of one
// point can be small by chance, where the noise of its elimination happens
// to cancel, while that of a point next to it is not: the change must stand
// above the larger level of its two ends, as well as above the candidate's.
// A level that is not finite lets nothing pass. `levelAt(x)` measures the
// level at x. Each measurement costs an elimination: the candidate's level,
// known already, is tried first, an end's only while the change passes, and
// an end that is the candidate has passed with it.
template <class LevelAt>
bool SignChangeAboveLevels(double candidate, double level, const SecantPoint& a, const SecantPoint& b,
                           LevelAt&& levelAt) {
  auto aboveEnd = [&](const SecantPoint& end) {
    return end.x == candidate || SignChangeBeyond(a.f, b.f, levelAt(end.x));
  };
  return SignChangeBeyond(a.f, b.f, level) && aboveEnd(a) && aboveEnd(b);
}

}  // namespace Globals::spinodal
