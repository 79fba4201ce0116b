#pragma once
// Where finished frames go. The game window installs a sink that hands the canvas to the UI
// thread and shows it scaled to the window; without one, presenting keeps the frame in the
// back buffer only (tests read it there). The sink is called on the drawing thread and must
// copy the pixels before it returns. Alpha of the pixels is to be ignored.

#include "platform/core/frame_change.h"

#include <cstdint>
#include <functional>

using PresentSink =
    std::function<void(const std::uint32_t* argb, int width, int height, const FrameChange& change)>;

// Installs the sink (empty removes it).
void SetPresentSink(PresentSink sink);

// Calls the sink, if any; false when none is installed.
bool DeliverFrame(const std::uint32_t* argb, int width, int height, const FrameChange& change);
