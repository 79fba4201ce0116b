#pragma once
// The test program's replaced global operator new counts the bytes live on the heap and the
// highest count reached, so that a test can bound what one call allocates. It forwards to
// malloc, so the sanitizers still see every block.

#include <cstddef>

namespace counting_allocator {

std::size_t LiveBytes();
// Starts a new high-water mark at the current live bytes.
void ResetPeak();
// The highest live bytes (counting a request that failed) since ResetPeak.
std::size_t PeakBytes();

}  // namespace counting_allocator
