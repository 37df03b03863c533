#pragma once
// The number types the stability solves work in, and the few functions of
// <cmath> that the elimination and the solves need for each: double, long
// double, binary128 (__float128) and, only to measure binary128's own
// rounding as long double measures double's, a pair of binary128 numbers
// (QuadPair, below). <cmath> has none for binary128, and the engine does not
// link libquadmath: GCC and Clang do + - * / and comparisons on it, and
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
// The natural logarithm of v > 0.
template <class Real>
Real Log(Real v) {
  return std::log(v);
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

// ln v for finite v > 0, within a few units of binary128's last place:
// v = m 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s) = 2 (s + s^3/3
// + s^5/5 + ...) with s = (m - 1)/(m + 1), |s| < 0.172, summed until a term
// no longer changes the sum; ln 2 = 2 atanh(1/3) the same way, once.
inline __float128 AtanhSeries(__float128 s) {
  const __float128 s2 = s * s;
  __float128 sum = s, power = s;
  for (int k = 3; k < 200; k += 2) {
    power *= s2;
    const __float128 next = sum + power / k;
    if (next == sum) break;
    sum = next;
  }
  return 2 * sum;
}
template <>
inline __float128 Log(__float128 v) {
  if (!(v > 0) || !IsFinite(v)) return v == 0 ? -static_cast<__float128>(HUGE_VAL) : QuietNaN<__float128>();
  static const __float128 ln2 = AtanhSeries(static_cast<__float128>(1) / 3);
  int e = 0;
  __float128 m = FrExp(v, &e);
  if (m < static_cast<__float128>(0.70710678118654752440L)) {
    m *= 2;
    --e;
  }
  return AtanhSeries((m - 1) / (m + 1)) + e * ln2;
}
#endif

}  // namespace Globals::arith

#if defined(__SIZEOF_FLOAT128__)
namespace Globals {

// hi + lo, two binary128 numbers with |lo| at most half a unit in the last
// place of hi: about 226 bits, by the error-free transformations of Knuth
// (the sum and its rounding error) and Dekker (the product and its rounding
// error, the factors split by Veltkamp's 2^57 + 1 into halves whose
// products are exact in 113 bits), added and multiplied as double-double
// arithmetic does (Hida, Li and Bailey's QD library's algorithms: the
// accurate sum, the product with the cross terms, the quotient by two
// corrections). Its rounding is some 2^-220 of a value: the wider type that
// a binary128 elimination is replayed in to measure its rounding, as a long
// double one is replayed in binary128. Nothing here is shown.
struct QuadPair {
  // Left as they are by default construction, as a built-in number is (the
  // workspaces hold arrays of them that every use writes before it reads).
  __float128 hi, lo;

  QuadPair() = default;
  constexpr QuadPair(double v) : hi(v), lo(0) {}  // NOLINT: converts as the built-in types do
  constexpr QuadPair(long double v) : hi(static_cast<__float128>(v)), lo(0) {}  // NOLINT
  constexpr QuadPair(__float128 v) : hi(v), lo(0) {}  // NOLINT
  constexpr QuadPair(int v) : hi(v), lo(0) {}         // NOLINT
  constexpr QuadPair(__float128 h, __float128 l, int) : hi(h), lo(l) {}

  explicit operator double() const { return static_cast<double>(hi + lo); }
  explicit operator long double() const { return static_cast<long double>(hi + lo); }
  explicit operator __float128() const { return hi + lo; }

  // a + b and its rounding error, exactly.
  static QuadPair TwoSum(__float128 a, __float128 b) {
    const __float128 s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb), 0};
  }
  // a + b and its rounding error, exactly, where |a| >= |b| (or a is 0).
  static QuadPair QuickTwoSum(__float128 a, __float128 b) {
    const __float128 s = a + b;
    return {s, b - (s - a), 0};
  }
  // a b and its rounding error, exactly (no overflow on the way: the
  // stability matrices' entries lie far inside binary128's range).
  static QuadPair TwoProduct(__float128 a, __float128 b) {
    const __float128 p = a * b;
    const __float128 split = static_cast<__float128>(0x1p57) + 1;
    const __float128 ca = split * a, cb = split * b;
    const __float128 ah = ca - (ca - a), al = a - ah, bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl, 0};
  }

  friend QuadPair operator-(const QuadPair& a) { return {-a.hi, -a.lo, 0}; }
  friend QuadPair operator+(const QuadPair& a, const QuadPair& b) {
    QuadPair s = TwoSum(a.hi, b.hi);
    const QuadPair t = TwoSum(a.lo, b.lo);
    s = QuickTwoSum(s.hi, s.lo + t.hi);
    return QuickTwoSum(s.hi, s.lo + t.lo);
  }
  friend QuadPair operator-(const QuadPair& a, const QuadPair& b) { return a + -b; }
  friend QuadPair operator*(const QuadPair& a, const QuadPair& b) {
    const QuadPair p = TwoProduct(a.hi, b.hi);
    return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
  }
  friend QuadPair operator/(const QuadPair& a, const QuadPair& b) {
    const __float128 q1 = a.hi / b.hi;
    QuadPair r = a - b * QuadPair(q1);
    const __float128 q2 = r.hi / b.hi;
    r = r - b * QuadPair(q2);
    const __float128 q3 = r.hi / b.hi;
    const QuadPair q = QuickTwoSum(q1, q2);
    return q + QuadPair(q3);
  }
  QuadPair& operator+=(const QuadPair& b) { return *this = *this + b; }
  QuadPair& operator-=(const QuadPair& b) { return *this = *this - b; }
  QuadPair& operator*=(const QuadPair& b) { return *this = *this * b; }
  QuadPair& operator/=(const QuadPair& b) { return *this = *this / b; }

  friend bool operator==(const QuadPair& a, const QuadPair& b) { return a.hi == b.hi && a.lo == b.lo; }
  friend bool operator<(const QuadPair& a, const QuadPair& b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
  friend bool operator>(const QuadPair& a, const QuadPair& b) { return b < a; }
  friend bool operator<=(const QuadPair& a, const QuadPair& b) { return !(b < a) && a.hi == a.hi && b.hi == b.hi; }
  friend bool operator>=(const QuadPair& a, const QuadPair& b) { return b <= a; }
};

namespace arith {
template <>
constexpr QuadPair Epsilon() {
  return QuadPair(static_cast<__float128>(0x1p-220));
}
template <>
inline QuadPair QuietNaN() {
  return QuadPair(std::numeric_limits<double>::quiet_NaN());
}
template <>
inline QuadPair Abs(QuadPair v) {
  return v.hi < 0 ? -v : v;
}
template <>
inline bool IsNaN(QuadPair v) {
  return IsNaN(v.hi) || IsNaN(v.lo);
}
template <>
inline bool IsFinite(QuadPair v) {
  return IsFinite(v.hi) && IsFinite(v.lo);
}
// Scaling both parts by a power of two is exact.
template <>
inline QuadPair LdExp(QuadPair v, int e) {
  return {LdExp(v.hi, e), LdExp(v.lo, e), 0};
}
// m 2^e with 0.5 <= |m| < 1 taken from hi (lo cannot carry it across a
// power of two by more than its rounding, which the elimination's product
// tolerates: FrExp only keeps the product in range).
template <>
inline QuadPair FrExp(QuadPair v, int* e) {
  const __float128 m = FrExp(v.hi, e);
  if (m == v.hi) return v;
  return {m, LdExp(v.lo, -*e), 0};
}
}  // namespace arith

}  // namespace Globals
#endif
