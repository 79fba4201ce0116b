#include "editor/framework/editor_pictures.h"

#include "editor/framework/DIB_CLASS.h"

#include <utility>

namespace {

bool gPutOff[kEditorPictureCount] = {};
std::function<void()> gPutOffLoad;

}  // namespace

DIB_CLASS& EditorPicture(int index) {
  static DIB_CLASS pictures[kEditorPictureCount];
  static DIB_CLASS outside;
  if (index < 0 || index >= kEditorPictureCount) {
    outside.ReleaseAll();
    return outside;
  }
  if (gPutOff[index]) LoadPutOffEditorPictures();
  return pictures[index];
}

void PutOffEditorPictures(const std::vector<int>& entries, std::function<void()> load) {
  for (bool& flag : gPutOff) flag = false;
  for (int index : entries)
    if (index >= 0 && index < kEditorPictureCount) gPutOff[index] = true;
  gPutOffLoad = std::move(load);
}

bool LoadPutOffEditorPictures() {
  if (!gPutOffLoad) return false;
  // Cleared first: the load asks for its own entries.
  for (bool& flag : gPutOff) flag = false;
  std::function<void()> load = std::move(gPutOffLoad);
  gPutOffLoad = nullptr;
  load();
  return true;
}

bool EditorPicturesPutOff() { return static_cast<bool>(gPutOffLoad); }
