// The stability matrices of a van der Waals mixture. Index 0 stands for the
// molar volume, index i = 1 .. n for the amount of component i; component 0
// is the one whose amount is held fixed, so it has no row or column.
//
// The Helmholtz energy of the mixture (amounts n_i, total N, volume V_t,
// B = sum n_i b_i, A2 = sum n_i n_j a_ij), apart from terms linear in the
// amounts, is
//   A = RT sum n_i ln n_i - N RT ln(V_t - B) - A2 / V_t,
// and the entries below are its second (and third) partial derivatives at
// one mole of mixture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core.h"
#include "engine/Stability.h"
#include "engine/Yield.h"

namespace Globals {
namespace {


double A(int i, int j) { return a_waals.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j)); }
double B(int i) { return b_waals.at(static_cast<std::size_t>(i)); }
double X(const std::vector<double>& x, int i) { return x.at(static_cast<std::size_t>(i)); }

// s_i = 2 sum_j x_j a_ji, summed as the mixing rule's composition derivative.
std::vector<double> TwiceSumXA(int n, const std::vector<double>& x) {
  std::vector<double> s(static_cast<std::size_t>(n + 1), 0.0);
  for (int i = 0; i <= n; ++i) {
    double d = 0.0;
    for (int j = 0; j <= n; ++j) {
      d = (2.0 * X(x, j)) * A(j, i) + d;
      Yield();
    }
    s[static_cast<std::size_t>(i)] = d;
    Yield();
  }
  return s;
}

}  // namespace

DoubleMatrix SpinodalMatrix(Integer upper, const std::vector<double>& x, double T, double V) {
  const int n = static_cast<int>(upper);
  const double amix = aMixture(n, x);
  const double bmix = bMixture(n, x);
  const double RT = GasConstant * T;
  const double W = V - bmix;
  const std::vector<double> s = TwiceSumXA(n, x);

  DoubleMatrix S(n + 1, n + 1);
  S(0, 0) = -2.0 * amix / (V * V * V) + RT / (W * W);
  for (int i = 1; i <= n; ++i) {
    const double e = s[static_cast<std::size_t>(i)] / (V * V) - RT / W - B(i) * RT / (W * W);
    S(0, i) = e;
    S(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (j < i) {
        S(i, j) = S(j, i);  // symmetric to the last bit
      } else {
        double e = (B(i) + B(j)) * RT / W - 2.0 * A(i, j) / V + B(i) * B(j) * RT / (W * W);
        if (i == j) e += RT / X(x, i);
        S(i, j) = e;
      }
      Yield();
    }
    Yield();
  }
  return S;
}

DoubleMatrix DerivativeMatrix(Integer along, Integer upper, const std::vector<double>& x, double T,
                              double V) {
  const int k = static_cast<int>(along);
  const int n = static_cast<int>(upper);
  const double bmix = bMixture(n, x);
  const double RT = GasConstant * T;
  const double RT2 = (2.0 * GasConstant) * T;
  const double W = V - bmix;
  const double W2 = W * W;
  const double W3 = W2 * W;
  const double V2 = V * V;
  const double V3 = V2 * V;
  const std::vector<double> s = TwiceSumXA(n, x);

  DoubleMatrix D(n + 1, n + 1);
  if (k < 0) {
    // Along the molar volume.
    const double amix = aMixture(n, x);
    D(0, 0) = 6.0 * amix / (V2 * V2) - RT2 / W3;
    for (int i = 1; i <= n; ++i) {
      const double e = -2.0 * s[static_cast<std::size_t>(i)] / V3 + RT / W2 + RT2 * B(i) / W3;
      D(0, i) = e;
      D(i, 0) = e;
      Yield();
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        D(i, j) = j < i ? D(j, i)
                        : 2.0 * A(i, j) / V2 - (B(i) + B(j)) * RT / W2 - RT2 * B(i) * B(j) / W3;
        Yield();
      }
      Yield();
    }
    return D;
  }

  // Along the amount of component k, V and the other amounts fixed.
  const double bk = B(k);
  D(0, 0) = -2.0 * s[static_cast<std::size_t>(k)] / V3 + RT / W2 + RT2 * bk / W3;
  for (int i = 1; i <= n; ++i) {
    const double e = 2.0 * A(k, i) / V2 - (bk + B(i)) * RT / W2 - RT2 * bk * B(i) / W3;
    D(0, i) = e;
    D(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (j < i) {
        D(i, j) = D(j, i);  // the sum below is not symmetric in rounding
      } else {
        double e = (bk * B(i) + B(i) * B(j) + bk * B(j)) * RT / W2 + RT2 * bk * B(i) * B(j) / W3;
        if (i == j && j == k) {
          const double xk = X(x, k);
          e -= RT / (xk * xk);
        }
        D(i, j) = e;
      }
      Yield();
    }
    Yield();
  }
  return D;
}

DoubleMatrix CofactorMatrix(const DoubleMatrix& S) {
  const int m = std::min(S.UBound1(), S.UBound2());
  DoubleMatrix C(m + 1, m + 1);
  // One minor array, refilled completely before every determinant because
  // the determinant overwrites it.
  DoubleMatrix minor(m, m);
  for (int i = 0; i <= m; ++i) {
    for (int j = 0; j <= m; ++j) {
      C(i, j) = Cofactor(S, i, j, minor, true);
      Yield();
    }
    Yield();
  }
  return C;
}

DoubleMatrix SpinodalTermSizes(Integer upper, const std::vector<double>& x, double T, double V) {
  const int n = static_cast<int>(upper);
  const double amix = aMixture(n, x);
  const double bmix = bMixture(n, x);
  const double RT = std::fabs(GasConstant * T);
  const double W = V - bmix;
  const std::vector<double> s = TwiceSumXA(n, x);

  DoubleMatrix M(n + 1, n + 1);
  M(0, 0) = std::fabs(2.0 * amix / (V * V * V)) + RT / (W * W);
  for (int i = 1; i <= n; ++i) {
    const double e = std::fabs(s[static_cast<std::size_t>(i)] / (V * V)) + std::fabs(RT / W) + std::fabs(B(i) * RT / (W * W));
    M(0, i) = e;
    M(i, 0) = e;
    Yield();
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      double e = std::fabs((B(i) + B(j)) * RT / W) + std::fabs(2.0 * A(i, j) / V) + std::fabs(B(i) * B(j) * RT / (W * W));
      if (i == j) e += std::fabs(RT / X(x, i));
      M(i, j) = e;
      Yield();
    }
    Yield();
  }
  return M;
}

DoubleMatrix CriticalMatrix(Integer upper, const std::vector<double>& x, double T, double V) {
  const int n = static_cast<int>(upper);
  DoubleMatrix S = SpinodalMatrix(n, x, T, V);
  const DoubleMatrix C = CofactorMatrix(S);

  // Jacobi's formula: the derivative of det S is the sum of cofactor times
  // derivative of the entry.
  std::vector<double> g(static_cast<std::size_t>(n + 1), 0.0);
  for (int k = 0; k <= n; ++k) {
    const DoubleMatrix D = DerivativeMatrix(k == 0 ? -1 : k, n, x, T, V);
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        sum += C(i, j) * D(i, j);
        Yield();
      }
      Yield();
    }
    g[static_cast<std::size_t>(k)] = sum;
    Yield();
  }
  for (int c = 0; c <= n; ++c) {
    S(n, c) = g[static_cast<std::size_t>(c)];
    Yield();
  }
  return S;
}

}  // namespace Globals
