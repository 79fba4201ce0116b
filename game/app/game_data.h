#pragma once
// Project data the Game loads at start-up that has no owner of its own yet: the common-variable
// information, the initial event, the random-name lists and the sound-effect tables.

#include "game/sound/sound_effects.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cEvent;
class cGValInfo;

VECTOR_CLASS<cGValInfo>& GameGValInfo();
cEvent& GameStartEvent();
// The unit rules' random-name lists (GameRandomNameLists).
VECTOR_CLASS<VECTOR_CLASS<std::string>>& GameRandomNames();
SeTable& GameSeTable();
SeNameTable& GameSeNames();
