#pragma once
// Loading the image table's entries, work surfaces appended to lists, and releasing
// descriptors.

#include "game/render/DD_SURFACE.h"
#include "platform/gfx/image_prefetch.h"
#include "shared/containers/LIST_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <functional>
#include <vector>

// One entry of the image table given to DDInit loaded into its descriptor (released first); for
// a required entry that fails, the loader's box (or the out-of-memory close for an empty
// surface) and false. An optional entry that fails is left without texture.
bool LoadImageEntry(DD_SURFACE* images, int index);
// The loader's box for a required entry that failed.
void ReportImageEntryFailure(int index);
// The files the listed entries read, in order, as prefetch requests keyed with the device's
// transparent colour (entries made empty or only measured read no pixels).
std::vector<PrefetchRequest> ListImageRequests(const int* list, int count);

// Loads the listed entries of the image table given to DDInit into the descriptor array.
// False (after the loader's box) when a required entry fails. `made`, when given, is called with
// each listed index once its surface is made, on this thread while the later files still decode:
// work that needs only early entries is done there rather than after the whole list.
bool LoadImages(DD_SURFACE* images, const int* list, int count,
                const std::function<void(int index)>& made = nullptr);

bool DDAddSurface(VECTOR_CLASS<DD_SURFACE>& surfaces, VECTOR_CLASS<IMAGE_ENTRY>& entries,
                  int width, int height, int colorKey, int kind, int memoryType, int sizeOnly);
bool DDAddSurfaceToList(LIST_CLASS<DD_SURFACE>& surfaces, LIST_CLASS<IMAGE_ENTRY>& entries,
                        int width, int height, int colorKey, int kind, int memoryType,
                        int sizeOnly);

void DDReleaseSurface(DD_SURFACE* sd);
void ReleaseSurfaces(VECTOR_CLASS<DD_SURFACE>& surfaces);
void ReleaseSurfaceList(LIST_CLASS<DD_SURFACE>& surfaces);

// Releases and erases `picture` from the list and the parameter at the same position.
template <class Param>
bool RemovePicture(LIST_CLASS<DD_SURFACE>& pictures, LIST_CLASS<Param>& params,
                   DD_SURFACE* picture) {
  auto it = pictures.begin();
  auto pit = params.begin();
  for (; it != pictures.end(); ++it) {
    if (&*it == picture) {
      DDReleaseSurface(&*it);
      pictures.erase(it);
      if (pit != params.end()) params.erase(pit);
      return true;
    }
    if (pit != params.end()) ++pit;
  }
  return false;
}
