#pragma once
// Opening a file for reading with a bound of the reader's own, for files of a small fixed kind.

#include "platform/core/win_types.h"

#include <cstdint>
#include <string_view>

// As FileOpenRead; a file larger than `maxBytes` (0: no bound of the reader's own) is refused
// before any of it is read (FileOpenFailure::TooLarge, a report line), as one larger than its kind.
HANDLE FileOpenReadAtMost(std::string_view programPath, std::uint64_t maxBytes);
