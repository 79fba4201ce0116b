#include "shared/project/default_data.h"

#include "platform/fs/file_system.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "shared/util/path_util.h"

#include <string>

int CreateDefaultData(HWND owner) {
  if (IsDirectory(ProjectPaths[kPathData])) return 1;
  if (!IsDirectory(ProjectPaths[kPathDefault])) return 0;
  if (MesBoxHwnd(owner, "データが存在しません！デフォルトデータを作成しますか？\n",
                 "デフォルトデータ作成の確認", MB_YESNO) != IDYES)
    return 0;

  std::string source = ProjectPaths[kPathDefault];
  MakeAbsolutePath(source);
  source.pop_back();  // the folder itself, without its closing separator
  std::string target = ProjectPaths[kPathData];
  MakeAbsolutePath(target);

  // Whatever stands at the target before the copy (a plain file named "data") is the user's:
  // the copy refuses to write over it, and it is never removed.
  const bool targetWasThere = PathExists(target.substr(0, target.size() - 1));
  if (CopyTree(source, target)) return 1;
  if (!targetWasThere) RemoveTree(target);
  return 0;
}
