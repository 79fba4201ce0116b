#include "platform/sys/memory_hint.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void AdviseHugePages(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (!data || bytes < kHugePage) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (begin + bytes) & ~(kHugePage - 1);
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void KeepProgramHeapOnHugePages(std::size_t reserve) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  reserve = (reserve + kHugePage - 1) & ~(kHugePage - 1);
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the allocator takes
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserve + (64 << 20)));
  mallopt(M_TOP_PAD, static_cast<int>(reserve));
  // A block larger than the heap's free top grows the heap by the whole reserve; its end is then
  // the heap's.
  const std::size_t top = mallinfo2().keepcost;
  void* first = top < (std::size_t{16} << 20) ? std::malloc(top + (std::size_t{64} << 10)) : nullptr;
  void* end = sbrk(0);
  if (first && end != reinterpret_cast<void*>(-1) && end > first)
    AdviseHugePages(first, static_cast<std::size_t>(static_cast<char*>(end) - static_cast<char*>(first)));
  mallopt(M_TOP_PAD, 128 << 10);  // the allocator's own pad from here on
  std::free(first);
}

void ReturnFreeMemoryToSystem() { malloc_trim(0); }
