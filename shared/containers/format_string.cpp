/*
 * Formats through a fixed stack buffer, then copies the result into the destination.
 */
#include "shared/containers/format_string.h"

#include <cstdio>

int FormatStringV(std::string& destination, const char* format, va_list args) {
  char buffer[kFormatBufferSize];
  int full = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (full < 0) {
    destination.clear();
    return full;
  }
  // For a full length of 5000, only 4195 bytes are copied, but 5000 is still returned.
  destination.assign(buffer, full < kFormatLimit ? static_cast<std::size_t>(full) : kFormatLimit);
  return full;
}

std::string& FormatString(std::string& destination, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatStringV(destination, format, args);
  va_end(args);
  return destination;
}
