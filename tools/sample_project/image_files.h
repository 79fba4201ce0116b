#pragma once
// Writes a canvas as a PNG (8-bit RGB, no time stamp, so equal pictures give equal bytes) or as
// an uncompressed 24-bit BMP, and reads both back (for the tests and their contact sheet). Paths are
// host paths. Each answers false when the file cannot be written or read.

#include "tools/sample_project/Canvas.h"

#include <string>

bool WritePng(const Canvas& canvas, const std::string& hostPath);
bool WriteBmp(const Canvas& canvas, const std::string& hostPath);
bool ReadPng(const std::string& hostPath, Canvas& canvas);
// Reads an uncompressed 24-bit BMP (the kind WriteBmp writes).
bool ReadBmp(const std::string& hostPath, Canvas& canvas);
