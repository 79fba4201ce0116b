#pragma once
// The rules' random numbers: the classic runtime sequence (state = state * 214013 + 2531011,
// result = (state >> 16) & 0x7FFF, 0 to 32767), one state per thread, starting at 1 until seeded.
// Never the C library's rand, whose sequence differs.

namespace crt {

constexpr int RAND_MAX_VALUE = 0x7FFF;

int rand();
void srand(unsigned int seed);

}  // namespace crt
