// Counting allocations in a test program: its global allocation functions
// are replaced by ones that count every allocation (AllocationCounter.cpp,
// linked once into the program), so that a probe can tell how many a piece
// of code makes.
#pragma once

namespace allocation_test {

// The allocations this program has made so far.
long AllocationsSoFar();

// The allocations made while `run` runs.
template <class Run>
long AllocationsOf(Run&& run) {
  const long before = AllocationsSoFar();
  run();
  return AllocationsSoFar() - before;
}

}  // namespace allocation_test
