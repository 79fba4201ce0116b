#pragma once
// The Editor's own program-wide lists that the project load fills besides the shared project
// objects (shared/records/project_objects.h): the common-variable names, the event palette, the
// move-AI templates, the action palette, the project's initial event, the random-name choices
// and the stage editing state. Each is built on first use and lives until the program ends.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cGValInfo;
class cEvent;
class cMoveAITemplate;
class cEventActPlt;
class STAGE_EDIT;

// "data\GValInfo.dat": exactly 1000 names once a project is loaded.
VECTOR_CLASS<cGValInfo>& CommonVariableList();
// "data\EventPlt.dat".
VECTOR_CLASS<cEvent>& EventPalette();
// "data\MoveAITemplate.dat".
VECTOR_CLASS<cMoveAITemplate>& MoveAITemplates();
// "data\EventActionPlt.dat".
VECTOR_CLASS<cEventActPlt>& ActionPalette();
// "data\database\StartEvent.dat".
cEvent& InitialEvent();
// The random-name files as the character pages list them.
VECTOR_CLASS<std::string>& RandomNameChoices();
STAGE_EDIT& StageEdit();
