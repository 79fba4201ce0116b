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

namespace {

// The request that malloc serves with a chunk of exactly `chunk` bytes (a multiple of 16).
std::size_t RequestForChunk(std::size_t chunk) { return chunk - sizeof(std::size_t); }

}  // namespace

void KeepProgramHeapOnHugePages(std::size_t reserve) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  constexpr std::size_t kGrowBlock = std::size_t{64} << 10;  // larger than any cached small block
  reserve = (reserve + kHugePage - 1) & ~(kHugePage - 1);
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the allocator takes
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserve + (64 << 20)));
  // A 2 MiB region holding a page touched before the advice is made of 4 KiB pages for good, and
  // the heap's end lies inside such a region. So the heap grows by a block that ends below the
  // next 2 MiB boundary (nothing past it is touched), the heap from that boundary is advised, and
  // a second block fills the heap up to it: every later block comes from the advised part. Both
  // blocks stay allocated for the program's life; their pages are never touched.
  mallopt(M_TOP_PAD, static_cast<int>(reserve + 2 * kHugePage));
  const auto heapEnd = [] { return static_cast<char*>(sbrk(0)); };
  char* const before = heapEnd();
  const std::size_t top = mallinfo2().keepcost;
  void* grow = top < (std::size_t{16} << 20) ? std::malloc(top + kGrowBlock) : nullptr;
  char* const end = heapEnd();
  mallopt(M_TOP_PAD, 128 << 10);  // the allocator's own pad from here on
  if (!grow || before == reinterpret_cast<char*>(-1) || end <= static_cast<char*>(grow)) {
    std::free(grow);  // another allocator's block, or no heap to grow
    return;
  }
  char* const boundary = reinterpret_cast<char*>(
      (reinterpret_cast<std::uintptr_t>(before) + 2 * kGrowBlock + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1});
  char* const topStart = end - mallinfo2().keepcost;
  if (static_cast<char*>(grow) > before || topStart >= boundary || end < boundary + reserve) {
    // The heap did not grow from its free top as expected: the old way, advice from the block on.
    AdviseHugePages(grow, static_cast<std::size_t>(end - static_cast<char*>(grow)));
    std::free(grow);
    return;
  }
  AdviseHugePages(boundary, static_cast<std::size_t>(end - boundary));
  void* fill = std::malloc(RequestForChunk(static_cast<std::size_t>(boundary - topStart)));
  if (!fill || end - mallinfo2().keepcost != boundary) {
    // Served from elsewhere than the free top: both blocks go back, the advice stays.
    std::free(fill);
    std::free(grow);
  }
}

void ReturnFreeMemoryToSystem() { malloc_trim(0); }
