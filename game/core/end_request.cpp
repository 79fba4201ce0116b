/*
 * Keeps one atomic flag, so different threads can set and read it.
 */
#include "game/core/end_request.h"

#include <atomic>

namespace {

std::atomic<bool> gRequested{false};

}  // namespace

bool EndRequestedBySignal() { return gRequested; }

void SetEndRequestedBySignal(bool requested) { gRequested = requested; }
