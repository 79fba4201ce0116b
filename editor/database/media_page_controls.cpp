/*
 * Keeps a media page's name and path edits in step with the file the user picks. Both page
 * functions look the edits up by control ID in the page's own vector and do nothing to an edit
 * that is not found. BrowseProjectFile changes the path edit and does not call FollowFileName, so
 * a ticked page needs that run afterwards for its name to match.
 */
#include "editor/database/media_page_controls.h"

#include "editor/database/database_rules.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/file_services.h"
#include "editor/framework/project_relative_path.h"
#include "platform/core/message_queue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/database_media_dialogs.h"
#include "shared/log/report_log.h"

#include <string>

EDITSTR_PARAM PathParam(WORD id, std::string* value) {
  EDITSTR_PARAM param;
  param.nID = id;
  param.lpValue = value;
  param.nMaxLen = 261;  // with the closing NUL
  param.nMaxLineLen = 260;
  param.nMaxLines = 1;
  return param;
}

void FollowFileName(DLG_CLASS& page, std::vector<CTRL_EDITSTR_CLASS>& edits) {
  CTRL_EDITSTR_CLASS* name = page.FindCtrl(edits, IDC_MEDIA_NAME);
  CTRL_EDITSTR_CLASS* path = page.FindCtrl(edits, IDC_MEDIA_PATH);
  if (!name || !path) return;
  // The tick is read from the window itself, not from the page's bound value.
  bool follow = SendMessageA(GetDlgItem(page.m_hWnd, IDC_MEDIA_NAME_IS_FILE), BM_GETCHECK, 0, 0) == BST_CHECKED;
  name->Enable(follow ? FALSE : TRUE);
  std::string stem;
  if (follow && NameFromFilePath(path->ReadText(), stem)) name->SetText(stem);
}

BrowseResult BrowseProjectFile(DLG_CLASS& page, std::vector<CTRL_EDITSTR_CLASS>& edits, const char* folder,
                               const char* title, const char* filter, const char* extension) {
  char buffer[260];
  if (!OpenFileDialog(page.m_hWnd, buffer, sizeof buffer, folder, title, filter, extension, 0, nullptr))
    return BrowseResult::kCancelled;
  // The conversion works on this copy, so `buffer` still holds the path as chosen for the report
  // line.
  std::string path = buffer;
  if (!MakeProjectRelativePath(path)) {
    WriteReport("%s : outside the project folder; the path stays as it was", buffer);
    return BrowseResult::kRefused;
  }
  CTRL_EDITSTR_CLASS* edit = page.FindCtrl(edits, IDC_MEDIA_PATH);
  // kRefused also covers a page without a path edit, in which case no report line is written.
  if (!edit) return BrowseResult::kRefused;
  edit->SetText(path);
  return BrowseResult::kChosen;
}
