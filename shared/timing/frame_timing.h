#pragma once
// Frames per second and frame pacing on the millisecond clock. One counter and one pacer exist
// per process; each program calls them from one thread only. Both start at their first call.

// flag 0: answers the count latched at the end of the last full period. flag 1: also counts
// this call; once 1000 ms or more have passed since the period began, latches the calls
// counted, starts a new period and answers the new count (the closing call is not counted).
int CountFps(int flag);

// True when the next frame is due (always for 0 frames a second); the next one is then due
// 1000 / fps ms later. A late frame is not made up.
bool IsFrameDue(unsigned framesPerSecond);

// Starts both over, as before their first call.
void ResetFrameTiming();
