#pragma once
// The few functions of <cmath> that the elimination and the spinodal solve
// need, for every number type they run in: double, long double and
// binary128 (__float128). <cmath> has none for binary128, and the engine
// does not link libquadmath: GCC does + - * / and comparisons on it, and
// these are written from those alone. For double and long double they are
// the <cmath> functions themselves, so that results in those types stay
// what they were to the bit.
#include <cmath>
#include <limits>

namespace Globals::arith {

// The distance from 1 to the next larger number, and a quiet NaN
// (std::numeric_limits knows neither for binary128 in standard C++).
template <class Real>
constexpr Real Epsilon() {
  return std::numeric_limits<Real>::epsilon();
}
template <class Real>
constexpr Real QuietNaN() {
  return std::numeric_limits<Real>::quiet_NaN();
}

template <class Real>
Real Abs(Real v) {
  return std::fabs(v);
}
template <class Real>
bool IsNaN(Real v) {
  return std::isnan(v);
}
template <class Real>
bool IsFinite(Real v) {
  return std::isfinite(v);
}
// v = m 2^e with 0.5 <= |m| < 1 (m = v for 0, infinity and NaN, e = 0).
template <class Real>
Real FrExp(Real v, int* e) {
  return std::frexp(v, e);
}
// v 2^e.
template <class Real>
Real LdExp(Real v, int e) {
  return std::ldexp(v, e);
}

#if defined(__SIZEOF_FLOAT128__)
// binary128 has a 113-bit significand.
template <>
constexpr __float128 Epsilon() {
  return static_cast<__float128>(0x1p-112);
}
template <>
inline __float128 QuietNaN() {
  return static_cast<__float128>(std::numeric_limits<double>::quiet_NaN());
}
template <>
inline __float128 Abs(__float128 v) {
  return v < 0 ? -v : v;
}
// NaN is the one value unequal to itself.
template <>
inline bool IsNaN(__float128 v) {
  return v != v;
}
// Infinity less itself is NaN; so is NaN.
template <>
inline bool IsFinite(__float128 v) {
  return v - v == 0;
}
// Powers of two are exact: the scaling below changes no bit. The exponent
// comes from the value's conversion to long double (15 bits of exponent,
// as binary128), corrected by one where the conversion rounds up to the
// next power of two.
template <>
inline __float128 LdExp(__float128 v, int e) {
  for (; e > 60; e -= 60) v *= static_cast<__float128>(0x1p60);
  for (; e < -60; e += 60) v *= static_cast<__float128>(0x1p-60);
  return v * static_cast<__float128>(std::ldexp(1.0, e));
}
template <>
inline __float128 FrExp(__float128 v, int* e) {
  *e = 0;
  if (v == 0 || !IsFinite(v)) return v;
  std::frexp(static_cast<long double>(v), e);
  __float128 m = LdExp(v, -*e);
  if (Abs(m) >= 1) {
    m /= 2;
    ++*e;
  } else if (Abs(m) < static_cast<__float128>(0.5)) {
    m *= 2;
    --*e;
  }
  return m;
}
#endif

}  // namespace Globals::arith
