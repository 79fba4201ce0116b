#pragma once
// Reading a single-record file whose kind has a small fixed size: a larger file is refused
// before any of it is read.

#include "platform/core/win_types.h"

#include <cstdint>
#include <string>

class cSerial;

// As cSerial::LoadFile; a file larger than `maxBytes` (0: no bound) is refused unread.
BOOL LoadFileAtMost(cSerial& record, const std::string& path, std::uint64_t maxBytes);

// As OpenDataFile and OpenFileForRead, with the caller's bound.
HANDLE OpenDataFileAtMost(const std::string& path, std::uint64_t maxBytes);
BOOL OpenFileForReadAtMost(HANDLE& handle, const std::string& path, std::uint64_t maxBytes);
