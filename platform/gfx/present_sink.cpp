/*
 * Holds one frame callback under a mutex and hands frames to it.
 */
#include "platform/gfx/present_sink.h"

#include <mutex>

namespace {

std::mutex gSinkLock;
PresentSink gSink;

}  // namespace

void SetPresentSink(PresentSink sink) {
  std::lock_guard<std::mutex> lock(gSinkLock);
  gSink = std::move(sink);
}

bool DeliverFrame(const std::uint32_t* argb, int width, int height, const FrameChange& change) {
  PresentSink sink;
  {
    // Only the copy is locked; the call runs unlocked, so a sink may call SetPresentSink.
    std::lock_guard<std::mutex> lock(gSinkLock);
    sink = gSink;
  }
  if (!sink) return false;
  sink(argb, width, height, change);
  return true;
}
