/*
 * Turns a chosen path into the records' form on a copy, which replaces `path` only after both
 * checks have passed.
 */
#include "editor/framework/project_relative_path.h"

#include "editor/framework/combo_previews.h"
#include "shared/util/path_util.h"

bool MakeProjectRelativePath(std::string& path) {
  std::string relative = path;
  if (!MakeRelativePath(relative)) return false;
  if (relative.compare(0, 2, ".\\") == 0) relative.erase(0, 2);  // records hold "image\x.png"
  if (!IsProjectMediaPath(relative)) return false;
  path = relative;
  return true;
}
