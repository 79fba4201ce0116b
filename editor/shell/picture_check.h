#pragma once
// A cheap look at a picture file before it is decoded: enough to tell, without decoding, that a
// PNG file is there, readable and whole, so that decoding it can wait.

#include <cstddef>
#include <string>

// True for a PNG file whose signature, header and chunk sequence are sound and whose every
// chunk's check sum matches: the header states a size the Editor takes and a colour format the
// format allows, the image data is there, in one run, and the file ends with its end chunk and
// nothing after it. A truncated, damaged or unreadable file, or any other kind, is false.
bool PngBytesLookWhole(const unsigned char* data, std::size_t size);

// The same for the file at `programPath` (CP932, '\' separators); false when it cannot be read.
bool PngFileLooksWhole(const std::string& programPath);
