#pragma once
// The stage events of the sample project: an opening message, the clear when every enemy is
// down (after a closing message on the last stage) and the game over when the leader falls. Each is an invisible event (graphic 0).

#include "shared/records/cEvent.h"

#include <string>

cEvent MakeOpeningEvent(const std::string& message);
cEvent MakeAllDefeatedEvent(const std::string& ending);
cEvent MakeLeaderDownEvent();
