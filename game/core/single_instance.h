#pragma once
// The Game's single-instance guard: the lock "Dravenfold2_Game". When another Game holds it,
// the player is asked whether to end that one and start again, in English when `english` is set
// (the English setting of System.ini), else in Japanese.

#include "platform/ipc/InstanceLock.h"

constexpr const char* kGameInstanceName = "Dravenfold2_Game";

// True when start-up may go on (`lock` then holds the lock, or the other Game was ended and
// its lock could not be taken in time); false when it must end: the answer was No, or the
// process named in the lock file is not a running Game and is left alone. When the question
// reaches nobody (no display), the running Game is left alone and this start ends.
bool GuardSingleInstance(InstanceLock& lock, bool english = false);
