#pragma once
// Hints to the system about the program's memory.

#include <cstddef>

// Offers the 2 MiB-aligned part of [data, data + bytes) transparent huge pages. Given before
// anything touches the buffer, one fault then zeroes 2 MiB instead of 512 faults of 4 KiB. A hint
// only: where the kernel does not take it, nothing changes.
void AdviseHugePages(void* data, std::size_t bytes);

// For a program whose start allocates many large pictures and buffers: every thread allocates
// from the main heap, blocks of any size up to 32 MiB come from it and stay there when freed,
// and the heap grows at once by `reserve` bytes (rounded up to 2 MiB) that are offered
// transparent huge pages. Call first in main, before any thread starts. A hint only: where the
// kernel does not take it, blocks are still allocated as usual.
void KeepProgramHeapOnHugePages(std::size_t reserve);

// Hands the allocator's free memory back to the system, so that what is allocated next starts
// from fresh pages, as in a program just started (the first-read benchmarks use it).
void ReturnFreeMemoryToSystem();
