// Counts every heap allocation of the executable that includes this header, so that a
// benchmark or a test can read off what a stretch of work allocated. It replaces the
// global allocation functions: include it in exactly one source file of a benchmark or
// test executable, never in a library.
//
// Every plain and nothrow form is replaced, each over malloc and free, so that a block
// is always freed by the family that made it (the sanitizers check that pairing). The
// aligned forms are left to the library; nothing on a frame's path uses them.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace quenby::engine {

inline std::atomic<uint64_t> gHeapAllocations{0};

// Allocations so far in this process.
inline uint64_t HeapAllocations() { return gHeapAllocations.load(std::memory_order_relaxed); }

inline void* CountedMalloc(std::size_t size) noexcept {
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace quenby::engine

// Kept out of line: inlined into their callers, g++ pairs the malloc it sees with the
// delete expression and warns about a mismatch that is not there.
__attribute__((noinline)) void* operator new(std::size_t size) {
  if (void* p = quenby::engine::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) {
  if (void* p = quenby::engine::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return quenby::engine::CountedMalloc(size);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return quenby::engine::CountedMalloc(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
