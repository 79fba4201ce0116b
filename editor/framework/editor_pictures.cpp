#include "editor/framework/editor_pictures.h"

#include "editor/framework/DIB_CLASS.h"

DIB_CLASS& EditorPicture(int index) {
  static DIB_CLASS pictures[kEditorPictureCount];
  static DIB_CLASS outside;
  if (index < 0 || index >= kEditorPictureCount) {
    outside.ReleaseAll();
    return outside;
  }
  return pictures[index];
}
