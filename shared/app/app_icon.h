#pragma once
// The programs' icon (a sword over a grid map in a rounded blue square), drawn in code so that
// the windows, the installed icon files and the tests show the same picture.

#include <cstdint>
#include <future>
#include <vector>

// Both programs' window class (X's WM_CLASS class), named by their desktop entries.
constexpr const char* kEditorWindowClass = "org.dravenfold.Editor";
constexpr const char* kGameWindowClass = "org.dravenfold.Game";

// The icon at `size` x `size` pixels: RGBA bytes (straight alpha), rows top to bottom.
std::vector<std::uint8_t> DrawAppIcon(int size);
// The icon at each of `sizes`, drawn on a thread of its own while the program starts (some
// milliseconds); drawn when first asked for where no thread can be started.
std::shared_future<std::vector<std::vector<std::uint8_t>>> DrawAppIconsAhead(std::vector<int> sizes);
