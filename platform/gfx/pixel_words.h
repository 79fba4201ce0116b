#pragma once
// The pixel memory of decoded images, surfaces and textures: 0xAARRGGBB words in a vector whose
// growth leaves the new words unwritten, so that a decoder writing every pixel does not first
// fill megabytes with zeros. A size with a value, PixelWords(n, 0u) or assign(n, 0u), fills.

#include <cstdint>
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
