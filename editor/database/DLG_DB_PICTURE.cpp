/*
 * Edits the picture records, whose name and path controls are bound to m_Edit. The browse button
 * runs BrowsePath, which turns the chosen file into a project-relative path and puts it into the
 * path control.
 */
#include "editor/database/DLG_DB_PICTURE.h"

#include "editor/database/media_page_controls.h"
#include "editor/framework/file_services.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/util/path_util.h"

namespace {

void PictureRowText(std::string* out, int, cEdPicture* record) { *out += record->m_strName; }

}  // namespace

DLG_DB_PICTURE::DLG_DB_PICTURE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_Pictures, IDC_PICTURE_LIST, 1,
                     PictureRowText) {
  AddNameAndPathCtrls(*this, &m_Edit.m_strName, &m_Edit.m_bNameIsFileName, &m_Edit.m_strPath);
}

void DLG_DB_PICTURE::UpdateNameFromFile() { FollowFileName(*this, m_EditStrs); }

bool DLG_DB_PICTURE::OnPageCommand(WORD id, WORD code) {
  if (id == IDC_PICTURE_BROWSE && code == BN_CLICKED) return BrowsePath();
  return true;
}

bool DLG_DB_PICTURE::BrowsePath() {
  // The explicit final \0 and the literal's own terminator together form the double null that ends
  // a Windows filter list.
  static const char kFilter[] = "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0";
  char buffer[260];
  // Cancelling counts as handled and leaves the path as it was; false is kept for a file that
  // MakeRelativePath refuses.
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "image\\picture\\", "画像の選択", kFilter, "png;bmp", 0,
                      nullptr))
    return true;
  std::string path = buffer;
  if (!MakeRelativePath(path)) return false;
  if (CTRL_EDITSTR_CLASS* edit = FindCtrl(m_EditStrs, IDC_PICTURE_PATH)) edit->SetText(path);
  return true;
}
