#pragma once
// The programs' clock: milliseconds since the process started, wrapping as a 32-bit value, and a
// sleep. Tests replace both with a fake clock.

#include "platform/core/win_types.h"

#include <cstdint>
#include <functional>

DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
// The clock Sleep runs on: timeGetTime while a fake clock replaces the sleep too, else the real
// one. A wait for a moment is measured on it, so it ends in time also while only the time is
// replaced (a key script's frame clock).
DWORD SleepClockTime();

// A high-resolution counter and its ticks per second.
std::int64_t QueryPerformanceCounterValue();
std::int64_t QueryPerformanceFrequencyValue();

// Replaces the clock and the sleep for the whole process (tests); empty functions restore the
// real ones.
void SetClockOverride(std::function<DWORD()> now, std::function<void(DWORD)> sleep);
