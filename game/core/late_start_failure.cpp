/*
 * Holds one atomic flag that different threads can set and read.
 */
#include "game/core/late_start_failure.h"

#include <atomic>

namespace {

std::atomic<bool> gFailed{false};

}  // namespace

bool StartFailedLate() { return gFailed; }

void SetStartFailedLate(bool failed) { gFailed = failed; }
