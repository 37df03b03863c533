#pragma once
// What the spinodal and critical-point tests share: the van der Waals
// constants of the gases from their critical points, the Helmholtz-energy
// Hessian of a van der Waals mixture written out here from the equation of
// state (not the engine's matrix), the spinodal temperature and the
// critical condition derived from it, and reading numbers out of labels.
//
// For n_i moles in the volume V,
//   A = sum n_i f_i(T) + RT sum n_i ln n_i - RT N ln(V - B) - Q/V,
//   B = sum n_i b_i,  Q = (sum n_i sqrt(a_i))^2,  N = sum n_i,
// and the Hessian in (V, n_1 .. n_n) with n_0 held fixed vanishes in
// determinant on the spinodal. Its a-part is a rank-one matrix, so the
// determinant is T^(c-1) (alpha T - beta) for c components: two
// temperatures give the spinodal temperature beta/alpha exactly.
#include <QString>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Yield.h"
#include "tests/support/FluidFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/Testing.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace stability_test {

using namespace fluid_fixture;

inline constexpr int kH2 = 5;
inline constexpr double kR = 8.314472;
inline constexpr double kCelsius = 273.15;

// Critical temperature (K) and pressure (MPa), and molar mass (g/mol), by
// gas slot, as the gas table gives them.
inline constexpr double kTc[11] = {647.096, 304.128, 126.193, 373.539, 405.6, 32.98,
                                   154.581, 132.85,  150.87,  190.564, 305.33};
inline constexpr double kPc[11] = {22.064, 7.3773, 3.3978, 8.94, 11.28, 1.293, 5.043, 3.4935, 4.898, 4.5922, 4.8718};

// a = 27 R^2 Tc^2 / (64 Pc), b = R Tc / (8 Pc).
inline double GasA(int slot) { return 27.0 * kR * kR * kTc[slot] * kTc[slot] / (64.0 * kPc[slot]); }
inline double GasB(int slot) { return kR * kTc[slot] / (8.0 * kPc[slot]); }

using Mixture = std::vector<std::pair<int, double>>;  // (slot, fraction), in slot order

inline double MixtureA(const Mixture& m) {
  double s = 0;
  for (const auto& [slot, x] : m) s += x * std::sqrt(GasA(slot));
  return s * s;
}
inline double MixtureB(const Mixture& m) {
  double b = 0;
  for (const auto& [slot, x] : m) b += x * GasB(slot);
  return b;
}

inline double VdwPressure(double a, double b, double T, double V) { return kR * T / (V - b) - a / (V * V); }

// The Hessian of A in (V, n_1 .. n_n) at temperature T, volume V and
// amounts n (n_0 first), in long double.
inline std::vector<std::vector<long double>> Hessian(const Mixture& m, const std::vector<long double>& n,
                                                     long double T, long double V) {
  const std::size_t c = m.size();
  long double N = 0, B = 0, w = 0;
  std::vector<long double> b(c), s(c);
  for (std::size_t i = 0; i < c; ++i) {
    b[i] = GasB(m[i].first);
    s[i] = std::sqrt(static_cast<long double>(GasA(m[i].first)));
    N += n[i];
    B += n[i] * b[i];
    w += n[i] * s[i];
  }
  const long double RT = kR * T, d = V - B;
  std::vector<std::vector<long double>> H(c, std::vector<long double>(c));
  H[0][0] = RT * N / (d * d) - 2 * w * w / (V * V * V);
  for (std::size_t i = 1; i < c; ++i) {
    H[0][i] = H[i][0] = -RT / d - RT * N * b[i] / (d * d) + 2 * w * s[i] / (V * V);
    for (std::size_t j = 1; j < c; ++j)
      H[i][j] = (i == j ? RT / n[i] : 0) + RT * (b[i] + b[j]) / d + RT * N * b[i] * b[j] / (d * d) -
                2 * s[i] * s[j] / V;
  }
  return H;
}

inline long double Det(std::vector<std::vector<long double>> a) {
  const std::size_t c = a.size();
  long double det = 1;
  for (std::size_t k = 0; k < c; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < c; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    if (a[p][k] == 0) return 0;
    if (p != k) {
      std::swap(a[p], a[k]);
      det = -det;
    }
    det *= a[k][k];
    for (std::size_t i = k + 1; i < c; ++i) {
      const long double f = a[i][k] / a[k][k];
      for (std::size_t j = k; j < c; ++j) a[i][j] -= f * a[k][j];
    }
  }
  return det;
}

inline std::vector<long double> Fractions(const Mixture& m) {
  std::vector<long double> n;
  for (const auto& [slot, x] : m) n.push_back(x);
  return n;
}

// det of the Hessian of one mole at molar volume V.
inline long double SpinodalDet(const Mixture& m, long double T, long double V) {
  return Det(Hessian(m, Fractions(m), T, V));
}

// The spinodal temperature at molar volume V: det = T^(c-1) (alpha T - beta).
inline double SpinodalT(const Mixture& m, double V) {
  const int c = static_cast<int>(m.size());
  const long double g1 = SpinodalDet(m, 1.0L, V);
  const long double g2 = SpinodalDet(m, 2.0L, V) / std::pow(2.0L, c - 1);
  const long double alpha = g2 - g1, beta = 2 * alpha - g2;
  return static_cast<double>(beta / alpha);
}

// The critical condition of a binary at molar volume V, on the spinodal:
// the derivative of det H along the null vector u of H (a central
// difference in the volume and the amount of component 1, one mole in V).
// It vanishes, and changes sign, at the critical volume.
inline double CriticalCondition(const Mixture& m, double V) {
  const long double T = SpinodalT(m, V);
  const std::vector<long double> n = Fractions(m);
  const auto H = Hessian(m, n, T, V);
  // For [[p, q], [q, r]] of determinant 0: u = (r, -q) (or (-q, p)).
  long double u0 = H[1][1], u1 = -H[0][1];
  if (std::fabs(u0) + std::fabs(u1) < std::fabs(H[0][0]) + std::fabs(H[0][1])) {
    u0 = -H[0][1];
    u1 = H[0][0];
  }
  const long double norm = std::sqrt(u0 * u0 + u1 * u1);
  u0 /= norm;
  u1 /= norm;
  const long double h = 1e-5L * V;
  auto detAt = [&](long double step) {
    std::vector<long double> k = n;
    k[1] += step * u1;
    return Det(Hessian(m, k, T, V + step * u0));
  };
  return static_cast<double>((detAt(h) - detAt(-h)) / (2 * h));
}

using shown_digits::NumberIn;
using shown_digits::Shows;

inline const QString kSup3 = QString::fromUtf8("\u00B3");
inline const QString kRingCelsius = QString::fromUtf8("\u02DACelsius");
inline const QString kDegreeCelsius = QString::fromUtf8("\u00B0Celsius");
inline const QString kNoFluid = QStringLiteral("warning: no fluid composition");

// A window W of this folder on a fluid published as "next" publishes it,
// shown and activated; after each test no window is open, no yield hook is
// set and the fluid state is as at start.
template <class W>
class WindowTest : public ::testing::Test {
 protected:
  void Open(const Mixture& m) {
    Publish(m);
    w = fw::ImplicitInstance<W>::Get();
    w->Show();
    fw::testing::ProcessEvents();  // the window system's own activation first
    w->RaiseActivate();
  }
  void TearDown() override {
    Globals::SetYieldHook(nullptr);
    fw::testing::CloseAllWindows();
    Globals::InitializeFluidState();
  }

  QString Text(const char* label) const { return fw::testing::LabelText(w, label); }

  W* w = nullptr;
};

}  // namespace stability_test
