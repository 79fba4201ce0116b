#pragma once
// The event pen of the main window's event mode: what a left click on a cell does with the
// event palette's template, as a plain function over the stage and the stage editing state.

#include "shared/records/MapPos.h"

#include <functional>

class cStage;
class cEvent;
class STAGE_EDIT;

// Runs the event editor on an event; `beforeApply` runs just before its OK writes the event.
// Answers the editor's result (1 after OK).
using EventEditorRunner = std::function<int(cEvent* event, const std::function<void()>& beforeApply)>;

// One click of the event pen. Without a chosen template nothing happens. With "edit placed"
// on and an event on the cell, that event is opened in the editor (the undo step is taken just
// before OK changes it). Otherwise a copy of the template goes on the cell, replacing any event
// there, after the undo step; with "edit before placing" on the editor opens on the copy first
// and cancel places nothing. `pushUndo` records the stage before a change. Answers 1 when the
// stage changed.
int EventPenClick(cStage& stage, STAGE_EDIT& edit, MapPos cell, int editPlaced, int editBeforePlacing,
                  const std::function<void()>& pushUndo, const EventEditorRunner& runEditor);
