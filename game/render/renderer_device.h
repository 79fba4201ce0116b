#pragma once
// The renderer's device: start-up and release, fixed render states, scenes, render targets,
// the per-frame present with its software frame pacer, and the frame-time measurement.

#include "game/render/DD_SURFACE.h"
#include "platform/core/win_types.h"

#include <functional>

bool DDInit(HWND window, int width, int height, int colorBits, bool vsync, bool windowed,
            DD_SURFACE* images, const IMAGE_ENTRY* imageTable, int imageCount);
bool D3DInit(HWND window, int width, int height, int colorBits);
void DDUnInit();
void DDSetRenderStates();
bool DDBeginScene();
void DDEndScene();
bool DDSetRenderTarget(DD_SURFACE* descriptor);
// False when the device is lost.
bool D3DPresent(int frameRate);
bool IsD3DFrameDue(int frameRate);
// Milliseconds until the frame IsD3DFrameDue waits for is due (0 when it is, or no second runs).
DWORD MillisToD3DFrameDue(int frameRate);
void MarkFrameStart();
DWORD GetFrameTime(int measure);
// Presents so far that repeated the frame before and drew nothing (0 without a device).
int D3DFramesRepeated();
// The frame pacing starts a new second at the next frame: after the game thread rested, the
// frames it missed are not caught up at once.
void RestartFramePacing();
// The slots the presents keep to (the frame rate's deadlines, or the display's refreshes with
// vertical sync), for frames left out while the picture stands: the milliseconds from now to
// the `ahead`-th slot after the last one taken (by a present or by frames left out), and the
// slots whose moment has passed since then, at most `most`, taken as shown (the next present
// waits for the slot after them). Both 0 while no pacing runs.
DWORD MillisToFrameSlot(int frameRate, int ahead);
int TakePassedFrameSlots(int frameRate, int most);

// The window layer's reaction to a device lost in full screen (minimise without activating).
void SetDeviceLostMinimizer(std::function<void()> minimize);
