#pragma once
// Virtual-key codes of SDL scancodes (the numeric pad kept apart from the main keys).

#include <SDL.h>

// 0 for a key without a virtual-key code.
int VirtualKeyFromScancode(SDL_Scancode scancode);
