#pragma once
// The screen fades: one frame each, drawn over the back buffer after the scene's picture. The
// angles persist between calls, so an abandoned fade continues where it stopped.

// Darkens along a sine from full brightness to black by `step` degrees a frame; true on the
// frame that drew black (the next fade-out starts bright again).
bool DDFadeOut(int step);
// Brightens from black; true on the frame that drew no darkening.
bool DDFadeIn(int step);
