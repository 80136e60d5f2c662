// The allocation functions are glibc's own under their internal names (__libc_malloc and
// the rest), so no symbol lookup, which itself allocates, stands between a call and its
// count. free is left alone: it allocates nothing.
#include "MallocCounter.h"

#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

std::atomic<uint64_t> gCalls{0};
// The shown frame (from 0) whose calls are traced, from QUENBY_MALLOC_TRACE; -1: none.
long gTraceFrame = -1;
size_t gFrameCount = 0;
thread_local bool gTracing = false;

// Where a call of the traced frame comes from, on standard error: the way to find what
// allocates in a frame that should not.
void Trace() {
  if (gTracing) return;
  gTracing = true;
  void* frames[32];
  const int n = backtrace(frames, 32);
  backtrace_symbols_fd(frames, n, 2);
  static const char kEnd[] = "--\n";
  if (write(2, kEnd, sizeof kEnd - 1) < 0) {
  }
  gTracing = false;
}

inline void Count() {
  gCalls.fetch_add(1, std::memory_order_relaxed);
  if (gTraceFrame >= 0 && static_cast<size_t>(gTraceFrame) == gFrameCount) Trace();
}

__attribute__((constructor)) void ReadTraceFrame() {
  if (const char* frame = getenv("QUENBY_MALLOC_TRACE")) {
    // backtrace loads its unwinder on first use, which allocates: before any frame.
    void* warm[2];
    backtrace(warm, 2);
    gTraceFrame = strtol(frame, nullptr, 10);
  }
}

// One count a shown frame, in memory taken before the first frame: at 60 frames a second,
// an hour and a half of frames.
constexpr size_t kMaxFrames = 1 << 19;
uint32_t gFrames[kMaxFrames];
uint64_t gAtLastPresent = 0;

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// The report, written with the file calls alone: the program is ending, and what it
// allocates now is no frame's.
__attribute__((destructor)) void WriteReport() {
  const char* path = getenv("QUENBY_MALLOC_REPORT");
  // The programs around the game (a shell, xvfb-run, the X server) inherit the preload
  // too: only the one that showed frames reports.
  if (path == nullptr || *path == '\0' || gFrameCount == 0) return;
  const char* fromText = getenv("QUENBY_MALLOC_FROM");
  const size_t from = fromText != nullptr ? strtoul(fromText, nullptr, 10) : 0;
  const size_t frames = std::min(gFrameCount, kMaxFrames);
  // Median and 99th percentile from a count of frames per value, without sorting a copy.
  uint64_t total = 0, most = 0, withAny = 0, covered = 0;
  for (size_t i = from; i < frames; ++i) {
    total += gFrames[i];
    most = std::max<uint64_t>(most, gFrames[i]);
    withAny += gFrames[i] > 0 ? 1 : 0;
    ++covered;
  }
  auto percentile = [&](double share) -> uint64_t {
    if (covered == 0) return 0;
    const uint64_t rank = static_cast<uint64_t>(share * static_cast<double>(covered - 1));
    // The smallest value with more than `rank` frames at or below it.
    uint64_t low = 0, high = most;
    while (low < high) {
      const uint64_t mid = low + (high - low) / 2;
      uint64_t atOrBelow = 0;
      for (size_t i = from; i < frames; ++i) atOrBelow += gFrames[i] <= mid ? 1 : 0;
      if (atOrBelow > rank) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low;
  };
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[256];
  int n = snprintf(line, sizeof line,
                   "frames %zu from %zu: calls %llu, median %llu, p99 %llu, max %llu, "
                   "frames with any %llu; process %llu\n",
                   covered, from, static_cast<unsigned long long>(total),
                   static_cast<unsigned long long>(percentile(0.5)),
                   static_cast<unsigned long long>(percentile(0.99)),
                   static_cast<unsigned long long>(most), static_cast<unsigned long long>(withAny),
                   static_cast<unsigned long long>(gCalls.load()));
  if (n > 0) WriteAll(fd, line, static_cast<size_t>(n));
  for (size_t i = 0; i < frames; ++i) {
    n = snprintf(line, sizeof line, "%zu %u\n", i, gFrames[i]);
    if (n > 0) WriteAll(fd, line, static_cast<size_t>(n));
  }
  close(fd);
}

}  // namespace

extern "C" {

uint64_t quenby_malloc_calls(void) { return gCalls.load(std::memory_order_relaxed); }

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  Count();
  return __libc_realloc(block, size);
}

void* reallocarray(void* block, size_t count, size_t size) {
  Count();
  size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(block, bytes);
}

void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

void* valloc(size_t size) {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(size_t size) {
  Count();
  return __libc_pvalloc(size);
}

// A shown frame ends here, presenting included (what it allocates is that frame's), and
// the next one's count starts. SDL's own function does the work.
struct SDL_Renderer;
void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real != nullptr) real(renderer);
  const uint64_t now = gCalls.load(std::memory_order_relaxed);
  if (gFrameCount < kMaxFrames) gFrames[gFrameCount] = static_cast<uint32_t>(now - gAtLastPresent);
  ++gFrameCount;
  gAtLastPresent = now;
}

}  // extern "C"
