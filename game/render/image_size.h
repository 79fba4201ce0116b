#pragma once
// Size of an image file, read from its header, with the file checked to be a PNG or a BMP.
// Failures write the reason to the report log; a file that cannot be opened fails silently.

#include <string>

bool ReadPngSize(int& width, int& height, const std::string& fileName);
bool ReadBmpSize(int& width, int& height, const std::string& fileName);
