#pragma once
// The Game's single-instance guard: one lock per game, named after the folder that holds the
// game's saves, so that two Games never write the same saves while different games (two
// projects, two exported games) run side by side. When another Game holds it, the player is
// asked whether to end that one and start again, in English when `english` is set (the English
// setting of System.ini), else in Japanese.

#include "platform/ipc/InstanceLock.h"

#include <string>

constexpr const char* kGameInstanceName = "Dravenfold2_Game";

// The lock's name for the project in the current folder: kGameInstanceName, "-" and the
// TextDigest of the absolute path of its "user_data\" folder (an exported game's lies in the
// player's folder, wherever the game was unpacked).
std::string GameInstanceName();

// True when start-up may go on (`lock` then holds the lock, or the other Game was ended and
// its lock could not be taken in time); false when it must end: the answer was No, or the
// process named in the lock file is not a running Game and is left alone. When the question
// reaches nobody (no display), the running Game is left alone and this start ends.
bool GuardSingleInstance(InstanceLock& lock, bool english = false);
