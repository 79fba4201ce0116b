#pragma once
// The pixel memory of decoded images, surfaces and textures: 0xAARRGGBB words in a vector whose
// growth leaves the new words unwritten, so that a decoder writing every pixel does not first
// fill megabytes with zeros. A size with a value, PixelWords(n, 0u) or assign(n, 0u), fills.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

  // Fresh storage is zero (calloc): large blocks come as zero pages from the system, so a
  // zeroed buffer costs no pass over its memory (ZeroPixelWords).
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = std::calloc(n > 0 ? n : 1, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using PixelWords = std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>>;

// `count` zero words, zero because the storage is new: no fill over the memory.
inline PixelWords ZeroPixelWords(std::size_t count) {
  PixelWords words;
  words.resize(count);  // a new block of exactly `count` words, from calloc, left as it came
  return words;
}
