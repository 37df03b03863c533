#pragma once
// Publishing a fluid in tests the way the fluid window's "next" does: the
// gases with a fraction above 0 packed in gas-slot order into `gas` and
// `composition`, `number` the index of the last of them, then
// CriticalValues. Plain C++: engine tests use it as well as window tests.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Core.h"

namespace test_fluid {

// Fractions by gas slot (0 H2O … 10 C2H6); missing slots are 0.
inline void Publish(const std::vector<double>& bySlot) {
  std::vector<double> x(11, 0.0);
  for (std::size_t j = 0; j < bySlot.size() && j < 11; ++j) x[j] = bySlot[j];
  Globals::Integer i = -1;
  for (std::size_t j = 0; j < 11; ++j) {
    if (x[j] > 0) {
      ++i;
      Globals::gas[static_cast<std::size_t>(i)] = static_cast<Globals::Integer>(j);
      Globals::composition[static_cast<std::size_t>(i)] = x[j];
    }
  }
  Globals::number = i < 0 ? 0 : i;
  Globals::CriticalValues(x);
}

// The same from (slot, fraction) pairs.
inline void PublishParts(const std::vector<std::pair<int, double>>& parts) {
  std::vector<double> bySlot(11, 0.0);
  for (const auto& [slot, fraction] : parts) bySlot.at(static_cast<std::size_t>(slot)) = fraction;
  Publish(bySlot);
}

}  // namespace test_fluid
