#pragma once
// printf-style formatting into a string of at most kFormatLimit bytes (longer output is cut).

#include <cstdarg>
#include <string>

constexpr int kFormatBufferSize = 4196;
constexpr int kFormatLimit = kFormatBufferSize - 1;

std::string& FormatString(std::string& destination, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The same with a va_list; answers the length the whole output would have had.
int FormatStringV(std::string& destination, const char* format, va_list args);
