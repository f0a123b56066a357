#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report allocations per operation.
// Include from exactly one source file of a benchmark executable: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
