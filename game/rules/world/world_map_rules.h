#pragma once
// The world map's rules: which page of a world event applies, whether its stage is cleared or
// may be crossed, and where one frame's direction input takes the party. Values from the world
// map file that lie outside the party's tables (stage numbers, common-variable numbers, chip
// kinds) never index them: such a condition does not hold and such a stage counts as neither
// cleared nor enterable.

class cParty;
class cWorldEvent;
class cWorldEventPage;
class cWorldMap;

// Facing of the party on the world map.
enum WorldFacing { kFaceDown = 0, kFaceUp = 1, kFaceLeft = 2, kFaceRight = 3 };

// Page kinds.
enum WorldPageKind { kWorldStage = 0, kWorldRoad = 1, kWorldWall = 2 };

// x clamped to the width, y to the height (below 0 counts as 0), then x + (y << shift); -1
// when the map's row shift cannot give an index.
int WorldCellIndex(const cWorldMap& map, int x, int y);

// The first world event on the cell, or null.
const cWorldEvent* FindWorldEvent(const cWorldMap& map, int x, int y);

// True when `stage` indexes the party's cleared flags.
bool IsStageNumberValid(const cParty& party, int stage);

// The first page whose conditions hold, or null (also for a null event).
const cWorldEventPage* GetActivePage(const cWorldEvent* event, const cParty& party);
// The cleared flag of the page's stage; false for a null page or a stage number outside the flags.
bool IsStageCleared(const cWorldEventPage* page, const cParty& party);
// The page's stage may be crossed: set to passable before clearing, or cleared.
bool IsPassable(const cWorldEventPage* page, const cParty& party);

// The chip kind of a cell has its no-entry flag; false for a cell or kind outside the lists.
bool IsChipBlocked(const cWorldMap& map, int x, int y);

// One frame's step of the party: the first of left, right, up, down in `directions` turns the
// party (facing) and moves it one cell, kept inside the map. The step is blocked when the
// target cell holds a wall page, or holds no active page and a no-entry chip: the party then
// keeps its cell but takes the new facing. Answers true when the step was allowed (at the map's
// edge the cell stays the same); false when blocked or without a direction.
bool StepWorldParty(const cWorldMap& map, const cParty& party, int directions, int& x, int& y,
                    int& facing);

// Writes a report line for every page value that lies outside the party's tables (stage number,
// cleared-stage condition, common variable); answers how many there were.
int ReportWorldPageRanges(const cWorldMap& map, const cParty& party);
