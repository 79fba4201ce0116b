/*
 * Saves the templates to their project path and shows an error box naming that path when the save
 * fails.
 */
#include "editor/stage/moveai_template_file.h"

#include "editor/shell/editor_data.h"
#include "shared/boxes/message_box.h"
#include "shared/files/cSerial.h"
#include "shared/project/project_paths.h"
#include "shared/records/cMoveAITemplate.h"

int WriteMoveAITemplates() {
  if (SaveVectorFile(MoveAITemplates(), ProjectPaths[kPathMoveAITemplate])) return 1;
  ErrorBoxF("%s の保存に失敗しました！", ProjectPaths[kPathMoveAITemplate]);
  return 0;
}
