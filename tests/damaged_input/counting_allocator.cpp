/*
 * Replaces the global new and delete so that every block carries its requested size in a header
 * just before the caller's pointer. Allocate adds that size to gLive and Release reads it back to
 * subtract it, so a pointer given to these deletes must come from these operators.
 */
#include "tests/damaged_input/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// A header before each block keeps its size; 16 bytes keep the block aligned for any type.
constexpr std::size_t kHeader = 16;

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

// Keeps a maximum without a lock: a failed exchange reloads peak, and the loop ends once the value
// is stored or a higher one is found.
void RaisePeak(std::size_t value) {
  std::size_t peak = gPeak.load(std::memory_order_relaxed);
  while (value > peak && !gPeak.compare_exchange_weak(peak, value, std::memory_order_relaxed)) {
  }
}

void* Allocate(std::size_t size) {
  std::size_t live = gLive.load(std::memory_order_relaxed);
  // Counted before malloc, so a refused request still shows in the peak; a sum that would wrap
  // becomes the largest std::size_t.
  RaisePeak(size > static_cast<std::size_t>(-1) - live ? static_cast<std::size_t>(-1) : live + size);
  if (size > static_cast<std::size_t>(-1) - kHeader) return nullptr;
  void* block = std::malloc(size + kHeader);
  if (!block) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  // fetch_add answers the old count, hence the second addition.
  RaisePeak(gLive.fetch_add(size, std::memory_order_relaxed) + size);
  return static_cast<char*>(block) + kHeader;
}

void Release(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  gLive.fetch_sub(*static_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace counting_allocator {

std::size_t LiveBytes() { return gLive.load(); }
void ResetPeak() { gPeak.store(gLive.load()); }
std::size_t PeakBytes() { return gPeak.load(); }

}  // namespace counting_allocator

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
