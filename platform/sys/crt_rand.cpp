/*
 * Draws pseudo-random numbers from per-thread state; unseeded, the first is 2745024 >> 16 = 41.
 */
#include "platform/sys/crt_rand.h"

#include <cstdint>

namespace crt {
namespace {
thread_local std::uint32_t tState = 1;
}

int rand() {
  tState = tState * 214013u + 2531011u;
  return static_cast<int>((tState >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { tState = seed; }

}  // namespace crt
