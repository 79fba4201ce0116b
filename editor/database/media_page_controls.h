#pragma once
// What the media pages share on their windows: the name that follows the file name and the
// "参照" file dialog. Both work on the name edit 1044, the check box 1035 and the path edit 1045
// that the picture, sound-effect and music pages have alike.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "resources/database_media_dialogs.h"

#include <string>
#include <vector>

class DLG_CLASS;

// The path edit of a media page: one line of at most 260 bytes.
EDITSTR_PARAM PathParam(WORD id, std::string* value);

// With "ファイル名と同じ" ticked the name edit is disabled and shows the path's file name
// without its extension (a file name without one leaves the name); unticked it is enabled.
void FollowFileName(DLG_CLASS& page, std::vector<CTRL_EDITSTR_CLASS>& edits);

// The name, "ファイル名と同じ", path and "参照" controls of a media page, bound to the page's
// edit record.
template <class Page>
void AddNameAndPathCtrls(Page& page, std::string* name, int* followsFile, std::string* path) {
  page.m_EditStrs = {CTRL_EDITSTR_CLASS(Page::LineParam(IDC_MEDIA_NAME, name, 12)),
                     CTRL_EDITSTR_CLASS(PathParam(IDC_MEDIA_PATH, path))};
  page.m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MEDIA_NAME_IS_FILE, followsFile});
  page.m_Buttons.emplace_back(IDC_MEDIA_BROWSE);
}

enum class BrowseResult { kCancelled, kChosen, kRefused };

// The open-file dialog for the path edit. A chosen file is put into the path edit relative to
// the project folder ("bgm\battle.mid"); a file outside the project folder is refused and the
// path stays as it was. `filter` is the dialog's pair of texts.
BrowseResult BrowseProjectFile(DLG_CLASS& page, std::vector<CTRL_EDITSTR_CLASS>& edits, const char* folder,
                               const char* title, const char* filter, const char* extension);
