/*
 * Global operator new and delete run over malloc and free here, with each new adding to one shared
 * atomic counter that AllocationsSoFar reads; releases leave it unchanged.
 */
#include "tests/engine/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations from static constructors in other files count too.
std::atomic<long> gAllocations{0};
}  // namespace

namespace allocation_test {
long AllocationsSoFar() { return gAllocations.load(); }
}  // namespace allocation_test

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would read as a failure here, so zero bytes becomes one.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Counts once, through the single-object form.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort's buffer takes one): each allocation
// and its release go through the same pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Counted before malloc runs, so a request that fails and returns null counts too.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
