/*
 * Each accessor returns a reference to its own function-local static, so callers share and change
 * one instance, and no start-up order between source files matters.
 */
#include "editor/shell/editor_data.h"

#include "editor/stage/STAGE_EDIT.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cMoveAITemplate.h"

VECTOR_CLASS<cGValInfo>& CommonVariableList() {
  static VECTOR_CLASS<cGValInfo> list;
  return list;
}

VECTOR_CLASS<cEvent>& EventPalette() {
  static VECTOR_CLASS<cEvent> list;
  return list;
}

VECTOR_CLASS<cMoveAITemplate>& MoveAITemplates() {
  static VECTOR_CLASS<cMoveAITemplate> list;
  return list;
}

VECTOR_CLASS<cEventActPlt>& ActionPalette() {
  static VECTOR_CLASS<cEventActPlt> list;
  return list;
}

cEvent& InitialEvent() {
  static cEvent event;
  return event;
}

VECTOR_CLASS<std::string>& RandomNameChoices() {
  static VECTOR_CLASS<std::string> list;
  return list;
}

// UnInitEditor still reads the stage path and palette mode from here after the message loop has
// ended.
STAGE_EDIT& StageEdit() {
  static STAGE_EDIT state;
  return state;
}
