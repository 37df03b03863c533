#pragma once
// The spinodal and the critical point of a van der Waals mixture computed
// apart from the engine's solvers, in binary128 (__float128), as references
// for the stability sampler. Only the data come from the engine: the
// fractions, a_ij and b_i as the published fluid holds them (doubles, taken
// as exact), and the gas constant.
//
// The spinodal matrix at (T, V) is S = T P - Q with (index 0 the molar
// volume, 1 .. n the amounts, W = V - b)
//   P_00 = R/W^2,  P_0i = -R/W - R b_i/W^2,
//   P_ij = R (b_i + b_j)/W + R b_i b_j/W^2 + R delta_ij/x_i,
//   Q_00 = 2 a/V^3, Q_0i = -s_i/V^2 (s_i = 2 sum_j x_j a_ji), Q_ij = 2 a_ij/V.
// Next to b the terms R b_i b_j/W^2 dwarf everything else and cancel in the
// determinant. They all sit in one rank-one part: P = R (u u^T + 0 (+) M'),
// u = (1, -(b_1 + W), .., -(b_n + W))/W, M' = diag(1/x_i) - 1 1^T. The
// congruence C = I + sum_i (b_i + W) e_0 e_i^T (det C = 1: "add amount i and
// grow the volume by b_i + W") has u^T C = (1/W, 0, .., 0), so
//   C^T P C = R (1/W^2 (+) M'),   (C^T P C)^-1 = (W^2 (+) (diag x + x x^T/x0'))/R
// with x0' = 1 - sum_{i>=1} x_i (Sherman-Morrison; exact for the engine's
// fractions, whatever their sum). The spinodal temperature is the largest
// eigenvalue T* of the pencil (Q', B) = (C^T Q C, C^T P C): no term of order
// 1/W^2 is ever subtracted. Q' is rank one up to the rounding of the
// engine's a_ij = sqrt(a_i a_j): Q' ~ (2/V) g g^T with g_0 = -A/V,
// g_i = r_i - A (b_i + W)/V (r_i = sqrt(a_ii), A = sum x_i r_i); B^-1 g is
// the start of a power iteration whose second eigenvalue is some 1e-16 of
// T*, and the Rayleigh quotient of its iterate is T* to binary128.
//
// The null vector of S is nu = C v (v the pencil's eigenvector): nu_i = v_i,
// nu_V = v_0 + sum (b_i + W) v_i, and the change of V - B along it is
// dh = v_0 + W sum v_i, again without the cancellation. The critical
// condition is the third derivative of the Helmholtz energy
//   A = RT sum n_i ln n_i - N RT ln(V_t - B) - A2/V_t
// along nu at the spinodal (one mole, N = 1 as in the engine's matrix):
//   C3 = RT [-sum nu_i^3/x_i^2 + 3 dN dh^2/W^2 - 2 dh^3/W^3]
//        + 6 a nu_V^3/V^4 - 12 S1 nu_V^2/V^3 + 6 S2 nu_V/V^2,
// dN = sum nu_i, S1 = sum_j (s_j/2) nu_j, S2 = sum a_ij nu_i nu_j. The
// gradient of det S along nu is a positive multiple of C3, so its zeros on
// the spinodal are the critical points. v is scaled so that g.v = 1, which
// keeps its orientation and so the sign of C3 continuous in V.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sampler_truth {

using Quad = __float128;

inline Quad Abs(Quad q) { return q < 0 ? -q : q; }

// sqrt to binary128: two Newton steps from the double root.
inline Quad Sqrt(Quad q) {
  if (!(q > 0)) return 0;
  Quad r = std::sqrt(static_cast<double>(q));
  for (int k = 0; k < 3; ++k) r = (r + q / r) / 2;
  return r;
}

// The fluid as the engine holds it: n + 1 components, component 0 first.
struct Mixture {
  int n = 0;
  std::vector<double> x, b;
  std::vector<std::vector<double>> a;
  double R = 0;
};

class Model {
 public:
  explicit Model(const Mixture& m) : m_(m), c_(static_cast<std::size_t>(m.n) + 1) {
    amix_ = 0;
    bmix_ = 0;
    s_.assign(c_, 0);
    r_.assign(c_, 0);
    for (std::size_t i = 0; i < c_; ++i) {
      for (std::size_t j = 0; j < c_; ++j) {
        amix_ += Quad(m.x[i]) * Quad(m.x[j]) * Quad(m.a[i][j]);
        s_[i] += 2 * Quad(m.x[j]) * Quad(m.a[j][i]);
      }
      bmix_ += Quad(m.x[i]) * Quad(m.b[i]);
      r_[i] = Sqrt(Quad(m.a[i][i]));
      A_ += Quad(m.x[i]) * r_[i];
    }
    Quad rest = 1;
    for (std::size_t i = 1; i < c_; ++i) rest -= Quad(m.x[i]);
    x0_ = rest;
    R_ = m.R;
  }

  Quad a() const { return amix_; }
  Quad b() const { return bmix_; }

  // The spinodal at V: T* and the eigenvector v of the pencil (g.v = 1).
  // T* = 0 at or below b.
  struct Spinodal {
    Quad T = 0;
    Quad rankOneT = 0;  // (2/V) g^T B^-1 g, the rank-one estimate
    std::vector<Quad> v;
  };

  Spinodal SpinodalAt(Quad V) const {
    Spinodal out;
    const Quad W = V - bmix_;
    if (!(W > 0)) return out;
    const std::vector<Quad> Qp = Transformed(V, W);
    std::vector<Quad> g(c_);
    g[0] = -A_ / V;
    for (std::size_t i = 1; i < c_; ++i) g[i] = r_[i] - A_ * (Quad(m_.b[i]) + W) / V;
    std::vector<Quad> v = Binv(g, W);
    out.rankOneT = 2 / V * Dot(g, v);
    Normalise(v, g);
    // Power iteration u = B^-1 Q' prev; since B u = Q' prev, the Rayleigh
    // quotient u^T Q' u / u^T B u is u^T Q' u / u^T Q' prev, no product with
    // B (whose M' part cancels where a fraction is close to 1) needed.
    std::vector<Quad> prev, u;
    for (int k = 0; k < 4; ++k) {
      prev = v;
      u = Binv(Times(Qp, prev), W);
      v = u;
      Normalise(v, g);
    }
    out.T = Dot(u, Times(Qp, u)) / Dot(u, Times(Qp, prev));
    out.v = v;
    return out;
  }

  // P = R T/(V - b) - a/V^2.
  Quad Pressure(Quad T, Quad V) const { return Quad(R_) * T / (V - bmix_) - amix_ / (V * V); }

  // The critical condition C3 on the spinodal at V (see the head comment);
  // T the spinodal temperature there.
  Quad CubicForm(Quad V, Quad* Tout = nullptr) const {
    const Spinodal sp = SpinodalAt(V);
    if (Tout) *Tout = sp.T;
    if (sp.v.empty()) return 0;
    const Quad W = V - bmix_;
    const std::vector<Quad>& v = sp.v;
    Quad dN = 0, nuV = v[0], ideal = 0, S1 = 0, S2 = 0;
    for (std::size_t i = 1; i < c_; ++i) {
      dN += v[i];
      nuV += (Quad(m_.b[i]) + W) * v[i];
      ideal -= v[i] * v[i] * v[i] / (Quad(m_.x[i]) * Quad(m_.x[i]));
      S1 += s_[i] / 2 * v[i];
      for (std::size_t j = 1; j < c_; ++j) S2 += Quad(m_.a[i][j]) * v[i] * v[j];
    }
    const Quad dh = v[0] + W * dN;
    const Quad RT = Quad(R_) * sp.T;
    const Quad W2 = W * W, V2 = V * V;
    const Quad repulsive = 3 * dN * dh * dh / W2 - 2 * dh * dh * dh / (W2 * W);
    const Quad attractive =
        6 * amix_ * nuV * nuV * nuV / (V2 * V2) - 12 * S1 * nuV * nuV / (V2 * V) + 6 * S2 * nuV / V2;
    return RT * (ideal + repulsive) + attractive;
  }

  // The root of C3 between lo and hi (C3 of opposite signs there) to
  // binary128, by bisection with a secant guess (Illinois).
  Quad RootBetween(Quad lo, Quad hi, Quad flo, Quad fhi) const {
    int side = 0;
    for (int k = 0; k < 400; ++k) {
      if (hi - lo <= Quad(1e-30) * hi) break;
      Quad mid = (lo * fhi - hi * flo) / (fhi - flo);
      if (!(mid > lo && mid < hi) || k % 4 == 3) mid = (lo + hi) / 2;
      const Quad f = CubicForm(mid);
      if (f == 0) return mid;
      if ((f < 0) == (flo < 0)) {
        lo = mid;
        flo = f;
        if (side == -1) fhi /= 2;
        side = -1;
      } else {
        hi = mid;
        fhi = f;
        if (side == 1) flo /= 2;
        side = 1;
      }
    }
    return (lo + hi) / 2;
  }

  // Every sign change of C3 on a grid of `points` molar volumes between
  // lo and hi, geometric in V - b, each refined to its root.
  std::vector<Quad> RootsIn(Quad lo, Quad hi, int points) const {
    std::vector<Quad> roots;
    if (lo > hi) std::swap(lo, hi);
    if (!(hi > bmix_)) return roots;
    Quad wlo = lo - bmix_, whi = hi - bmix_;
    if (!(wlo > 0)) wlo = whi * Quad(1e-12);
    const double ratio = std::pow(static_cast<double>(whi / wlo), 1.0 / points);
    Quad prevV = bmix_ + wlo, prevF = CubicForm(prevV);
    Quad w = wlo;
    for (int k = 1; k <= points; ++k) {
      w = k == points ? whi : w * Quad(ratio);
      const Quad V = bmix_ + w, f = CubicForm(V);
      if (prevF == 0) roots.push_back(prevV);
      else if ((f < 0) != (prevF < 0) && f != 0) roots.push_back(RootBetween(prevV, V, prevF, f));
      prevV = V;
      prevF = f;
    }
    if (prevF == 0) roots.push_back(prevV);
    return roots;
  }

  // The root of C3 nearest to V0, searched in widening intervals of
  // V0 (1 -/+ d), d from 1e-12 to 1 (kept above b); 0 if none.
  Quad RootNear(Quad V0) const {
    const Quad f0 = CubicForm(V0);
    if (f0 == 0) return V0;
    for (Quad d = Quad(1e-12); d < 2; d *= 4) {
      Quad lo = V0 * (1 - d), hi = V0 * (1 + d);
      if (!(lo > bmix_)) lo = bmix_ + (V0 - bmix_) * Quad(1e-6);
      const Quad flo = CubicForm(lo), fhi = CubicForm(hi);
      const bool left = (flo < 0) != (f0 < 0), right = (fhi < 0) != (f0 < 0);
      if (left && right) {
        const Quad rl = RootBetween(lo, V0, flo, f0), rr = RootBetween(V0, hi, f0, fhi);
        return V0 - rl < rr - V0 ? rl : rr;
      }
      if (left) return RootBetween(lo, V0, flo, f0);
      if (right) return RootBetween(V0, hi, f0, fhi);
    }
    return 0;
  }

  // The engine's spinodal matrix S(T, V) built in binary128 from the same
  // entries (no transformation), for the check of T* by its own sign
  // change where binary128 keeps enough digits.
  Quad DirectDeterminant(Quad T, Quad V) const {
    const Quad W = V - bmix_, RT = Quad(R_) * T;
    std::vector<std::vector<Quad>> S(c_, std::vector<Quad>(c_));
    S[0][0] = -2 * amix_ / (V * V * V) + RT / (W * W);
    for (std::size_t i = 1; i < c_; ++i) {
      S[0][i] = S[i][0] = s_[i] / (V * V) - RT / W - Quad(m_.b[i]) * RT / (W * W);
      for (std::size_t j = 1; j < c_; ++j) {
        Quad e = (Quad(m_.b[i]) + Quad(m_.b[j])) * RT / W - 2 * Quad(m_.a[i][j]) / V +
                 Quad(m_.b[i]) * Quad(m_.b[j]) * RT / (W * W);
        if (i == j) e += RT / Quad(m_.x[i]);
        S[i][j] = e;
      }
    }
    Quad det = 1;
    for (std::size_t k = 0; k < c_; ++k) {
      std::size_t p = k;
      for (std::size_t i = k + 1; i < c_; ++i)
        if (Abs(S[i][k]) > Abs(S[p][k])) p = i;
      if (S[p][k] == 0) return 0;
      if (p != k) {
        std::swap(S[p], S[k]);
        det = -det;
      }
      det *= S[k][k];
      for (std::size_t i = k + 1; i < c_; ++i) {
        const Quad f = S[i][k] / S[k][k];
        for (std::size_t j = k; j < c_; ++j) S[i][j] -= f * S[k][j];
      }
    }
    return det;
  }

 private:
  // Q' = C^T Q C, row by row.
  std::vector<Quad> Transformed(Quad V, Quad W) const {
    const std::size_t c = c_;
    std::vector<Quad> Qp(c * c);
    const Quad V2 = V * V;
    const Quad Q00 = 2 * amix_ / (V2 * V);
    std::vector<Quad> q0(c), ci(c);
    for (std::size_t i = 1; i < c; ++i) {
      q0[i] = -s_[i] / V2;
      ci[i] = Quad(m_.b[i]) + W;
    }
    Qp[0] = Q00;
    for (std::size_t i = 1; i < c; ++i) Qp[i] = Qp[i * c] = q0[i] + ci[i] * Q00;
    for (std::size_t i = 1; i < c; ++i)
      for (std::size_t j = 1; j < c; ++j)
        Qp[i * c + j] = 2 * Quad(m_.a[i][j]) / V + ci[i] * q0[j] + ci[j] * q0[i] + ci[i] * ci[j] * Q00;
    return Qp;
  }

  std::vector<Quad> Times(const std::vector<Quad>& M, const std::vector<Quad>& y) const {
    std::vector<Quad> z(c_, 0);
    for (std::size_t i = 0; i < c_; ++i)
      for (std::size_t j = 0; j < c_; ++j) z[i] += M[i * c_ + j] * y[j];
    return z;
  }

  // B^-1 y = (W^2 y_0, x_i (y_i + sum_j x_j y_j / x0')) / R.
  std::vector<Quad> Binv(const std::vector<Quad>& y, Quad W) const {
    std::vector<Quad> z(c_);
    z[0] = W * W * y[0] / Quad(R_);
    Quad xy = 0;
    for (std::size_t j = 1; j < c_; ++j) xy += Quad(m_.x[j]) * y[j];
    for (std::size_t i = 1; i < c_; ++i) z[i] = Quad(m_.x[i]) * (y[i] + xy / x0_) / Quad(R_);
    return z;
  }

  static Quad Dot(const std::vector<Quad>& p, const std::vector<Quad>& q) {
    Quad s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) s += p[i] * q[i];
    return s;
  }
  static void Normalise(std::vector<Quad>& v, const std::vector<Quad>& g) {
    const Quad s = Dot(g, v);
    for (Quad& e : v) e /= s;
  }

  Mixture m_;
  std::size_t c_;
  Quad amix_ = 0, bmix_ = 0, A_ = 0, x0_ = 0;
  std::vector<Quad> s_, r_;
  double R_ = 0;
};

// 10^k in binary128 (exact for 0 <= k <= 48).
inline Quad Pow10(int k) {
  Quad p = 1;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
  return k < 0 ? 1 / p : p;
}

// The value of a decimal text "d.ddddde+XX" / "ddd.dddd" in binary128.
inline Quad ParseDecimal(const std::string& text) {
  bool negative = false, point = false;
  Quad mant = 0;
  int scale = 0, exp10 = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      mant = mant * 10 + (ch - '0');
      if (point) --scale;
    } else if (ch == '.') {
      point = true;
    } else if (ch == 'e' || ch == 'E') {
      exp10 = std::stoi(text.substr(i + 1));
      break;
    }
  }
  const Quad v = mant * Pow10(scale + exp10);
  return negative ? -v : v;
}

// Half a unit of the last digit of a text of at most seven significant
// digits as the windows show it (to_chars general, precision 7): the unit of
// the seventh significant digit of the value it reads.
inline Quad HalfUnitOfShown(const std::string& shown) {
  const double v = static_cast<double>(ParseDecimal(shown));
  if (v == 0) return 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(v));
  const int e = std::atoi(std::strchr(buffer, 'e') + 1);
  return Pow10(e - 6) / 2;
}

// Whether a shown text lies within half a unit of its seventh significant
// digit of the truth.
inline bool ShownRight(const std::string& shown, Quad truth) {
  if (shown.empty()) return false;
  return Abs(ParseDecimal(shown) - truth) <= HalfUnitOfShown(shown);
}

inline std::string Text17(Quad q) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(q));
  return buffer;
}

}  // namespace sampler_truth
