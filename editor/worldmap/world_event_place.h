#pragma once
// Preparing a world event before it is put on a cell of the world map: the copy that the brush,
// paste and "new" commands place, with free stage numbers when the palette asks for them.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/MapPos.h"

class WORLD_EDIT;
class cWorldEvent;
class cWorldMap;

// A copy of `source` for cell `target`. With `autoNumbers` its stage pages take the smallest
// stage number that no other placed event uses; the event standing on `target`, which the new
// one replaces, does not count.
cWorldEvent PrepareWorldEvent(cWorldMap& world, const cWorldEvent& source, MapPos target, bool autoNumbers);

// Puts `event` on `target` (replacing what stands there) when the cell lies inside the map;
// answers 1 when it was put.
int PlaceWorldEvent(cWorldMap& world, const cWorldEvent& event, MapPos target);

// The event palette's row `row` published to the editing state: a template row selects that
// template (copied as the event to place, a 1 x 1 brush); no row, the terminator row or a row
// outside the list selects none (-1, a 0 x 0 brush).
void PublishWorldTemplate(WORLD_EDIT& edit, const VECTOR_CLASS<cWorldEvent>& palette, int row);
