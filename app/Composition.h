#pragma once
// The arithmetic of the fluid window's composition: a typed mole fraction is
// kept as an integer scaled by 10^12, so that "next" can test the sum for
// exactly 1 on integers, not on doubles.
#include <array>
#include <cstdint>
#include <string>

namespace Composition {

inline constexpr int kSlots = 11;
using Slots = std::array<std::int64_t, kSlots>;

// The slot of a typed fraction: value times scale, rounded to the nearest
// integer (truncation would store 0.0021 as 2099999999 and refuse
// 0.0021 + 0.9979). A product that is not finite or does not fit a signed
// 64-bit integer is stored as the int64 extreme of its sign, which lies
// outside 0 .. scale and so marks the slot as out of range.
std::int64_t ScaleFraction(double value, bool overflowed, std::int64_t scale);

// True when the slot holds a fraction between 0 and 1 inclusive.
bool SlotInRange(std::int64_t slot, std::int64_t scale);

// True when a slot holds a stored int64 extreme, i.e. its entry did not fit
// the scale at all; the running sum of such slots is no number to show.
bool SlotSaturated(std::int64_t slot);

// Exact sum of the slots (no wrap-around: eleven int64 fit in 128 bits).
__int128 SlotSum(const Slots& slots);

// The composition is accepted only when every slot lies in 0 .. scale and
// the slots add up to exactly scale.
bool Acceptable(const Slots& slots, std::int64_t scale);

// The running sum as a decimal text written from the integer sum, exact to
// the last of the scale's digits: "1" only for a sum of exactly scale,
// "0.999999999999" for one unit short. scale must be a power of ten.
std::string SumText(__int128 sum, std::int64_t scale);

}  // namespace Composition
