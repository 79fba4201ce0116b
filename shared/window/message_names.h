#pragma once
// Names of window messages for the message trace.

#include "platform/core/win_types.h"

// The message's name; a number without one is answered as decimal text in one buffer shared
// by all callers (valid until the next such call).
const char* GetMessageName(UINT message);
