#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report allocations per operation.
// Include from exactly one source file of a benchmark executable: it replaces the global operator new.
//
// To find where allocations come from, a benchmark arms g_traceAllocations around the code it measures; while armed,
// each allocation prints its size and call stack to standard error, up to the number given by the environment
// variable VANTOR_ALLOC_STACKS (none when unset). Pipe the addresses through addr2line to read them.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_traceAllocations{false};

namespace allocation_counter {
inline long StacksLeft() {
  static long left = [] {
    const char* asked = std::getenv("VANTOR_ALLOC_STACKS");
    return asked ? std::atol(asked) : 0L;
  }();
  return left--;
}

inline void PrintStack(std::size_t size) {
  thread_local bool inside = false;  // the unwinder may allocate on its first use
  if (inside || StacksLeft() <= 0) return;
  inside = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  std::fprintf(stderr, "allocation of %zu bytes:\n", size);
  std::fflush(stderr);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  inside = false;
}
}  // namespace allocation_counter

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_traceAllocations.load(std::memory_order_relaxed)) allocation_counter::PrintStack(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
