/*
 * Fills an array of descriptors from the image table, appends single empty surfaces to growing
 * containers, and releases them again. A list load first queues its files for decoding, then makes
 * each entry in order through the same single-entry routine that the start-up code calls directly.
 * The restore registry holds plain addresses of descriptors, so moving one means relinking it and
 * releasing one means taking it out.
 */
#include "game/render/surface_list.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/surface_create.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"
#include "platform/gfx/image_prefetch.h"
#include "shared/boxes/message_box.h"

#include <algorithm>

namespace {

// Keeps the registry and the mirror links pointing at the elements of a vector that moved
// when the vector grew.
void RelinkMoved(VECTOR_CLASS<DD_SURFACE>& surfaces, const DD_SURFACE* oldBegin,
                 std::size_t oldCount) {
  // An unchanged address means the vector grew in place and every pointer still holds. The old
  // storage is gone by now, so oldBegin serves only for comparing and measuring distances.
  if (!oldBegin || surfaces.data() == oldBegin) return;
  const DD_SURFACE* oldEnd = oldBegin + oldCount;
  auto relink = [&](DD_SURFACE*& p) {
    // The position is carried over: a pointer to old element 3 now points to new element 3.
    // Pointers into other containers fall outside the range and stay.
    if (p >= oldBegin && p < oldEnd) p = surfaces.data() + (p - oldBegin);
  };
  for (DD_SURFACE*& p : RestoreRegistry()) relink(p);
  for (DD_SURFACE& sd : surfaces) relink(sd.lpMirror);
}

}  // namespace

// The key must be the one LoadTexture passes, so both take it from the context. Indexes outside
// the table are skipped, as are entries that need no pixels; the table itself must be set.
std::vector<PrefetchRequest> ListImageRequests(const int* list, int count) {
  std::uint32_t colorKey = lpDTCon ? lpDTCon->colKey : 0;
  std::vector<PrefetchRequest> requests;
  for (int i = 0; i < count; ++i) {
    int index = list[i];
    if (index < 0 || index >= g_DD.nImageCount) continue;
    const IMAGE_ENTRY& e = g_DD.lpImageTable[index];
    if (e.szFileName == "E" || e.nSizeOnly) continue;
    // A framed picture is read twice, once for its texture and once for the copy its mirror is
    // drawn from.
    requests.push_back({ImageFileToLoad(e.szFileName), (e.nFrameWidth || e.nFrameHeight) ? 2 : 1, colorKey});
  }
  return requests;
}

// An "E" entry has no file to name, so its failure is handled as lack of memory.
void ReportImageEntryFailure(int index) {
  const IMAGE_ENTRY& e = g_DD.lpImageTable[index];
  if (e.szFileName == "E")
    NoMemoryClose();
  else
    ErrorBoxF("%s の読み込みに失敗！", e.szFileName.c_str());
}

// Releasing first allows an entry to be loaded again over an old picture. True does not prove
// there is a picture: an optional entry that fails also gives true, without a box.
bool LoadImageEntry(DD_SURFACE* images, int index) {
  DD_SURFACE* sd = &images[index];
  const IMAGE_ENTRY& e = g_DD.lpImageTable[index];
  DDReleaseSurface(sd);
  bool made;
  if (e.szFileName != "E")
    made = DDSurfaceResult(DDCreateSurfaceFromFile(sd, e.szFileName, e.nColorKey, g_DD.nColorBits, e.nKind,
                                                   e.nMemoryType, e.nSizeOnly, e.nPalette, e.nFrameWidth,
                                                   e.nFrameHeight, 0));
  else
    made = DDCreateSurface(sd, e.nWidth, e.nHeight, e.nColorKey, e.nKind, e.nMemoryType, e.nSizeOnly, 0);
  if (made || e.nOptional) return true;
  ReportImageEntryFailure(index);
  return false;
}

// Stops at the first required failure and leaves the earlier pictures loaded. The callback runs
// after each entry, including optional ones that failed, and before the next is loaded.
bool LoadImages(DD_SURFACE* images, const int* list, int count, const std::function<void(int index)>& made) {
  if (!images || !list || !g_DD.lpImageTable) return false;
  // The files of the list's textures, decoded side by side while the list loads them in order.
  PrefetchImages(ListImageRequests(list, count));
  // The destructor ends the prefetch on the early return as well as on the normal one.
  struct EndPrefetch {
    ~EndPrefetch() { EndImagePrefetch(); }
  } endPrefetch;
  for (int i = 0; i < count; ++i) {
    int index = list[i];
    if (index < 0 || index >= g_DD.nImageCount) continue;
    if (!LoadImageEntry(images, index)) return false;
    if (made) made(index);
  }
  return true;
}

namespace {

// The table entry of a surface made empty rather than loaded from a file (file name "E").
IMAGE_ENTRY CreatedEntry(int width, int height, int colorKey, int kind, int memoryType, int sizeOnly) {
  IMAGE_ENTRY entry;
  entry.szFileName = "E";
  entry.nColorKey = colorKey;
  entry.nKind = kind;
  entry.nMemoryType = memoryType;
  entry.nSizeOnly = sizeOnly;
  entry.nWidth = width;
  entry.nHeight = height;
  return entry;
}

}  // namespace

// Both containers grow together so that their indexes keep matching; if creation fails, the new
// elements stay.
bool DDAddSurface(VECTOR_CLASS<DD_SURFACE>& surfaces, VECTOR_CLASS<IMAGE_ENTRY>& entries,
                  int width, int height, int colorKey, int kind, int memoryType, int sizeOnly) {
  entries.push_back(CreatedEntry(width, height, colorKey, kind, memoryType, sizeOnly));
  // Address and count have to be taken before push_back, which may move the elements.
  const DD_SURFACE* oldBegin = surfaces.data();
  std::size_t oldCount = surfaces.size();
  surfaces.push_back(DD_SURFACE());
  RelinkMoved(surfaces, oldBegin, oldCount);
  return DDCreateSurface(&surfaces.back(), width, height, colorKey, kind, memoryType, sizeOnly, 0);
}

// Nothing is relinked here, so this relies on list elements keeping their addresses.
bool DDAddSurfaceToList(LIST_CLASS<DD_SURFACE>& surfaces, LIST_CLASS<IMAGE_ENTRY>& entries,
                        int width, int height, int colorKey, int kind, int memoryType,
                        int sizeOnly) {
  entries.push_back(CreatedEntry(width, height, colorKey, kind, memoryType, sizeOnly));
  surfaces.push_back(DD_SURFACE());
  return DDCreateSurface(&surfaces.back(), width, height, colorKey, kind, memoryType, sizeOnly, 0);
}

void DDReleaseSurface(DD_SURFACE* sd) {
  if (!sd || !sd->lpDT) return;
  DD_TEXTURE* dt = sd->lpDT;
  // A descriptor with a mirror link gives up only its record; the interfaces and the registry are
  // left alone.
  if (!sd->lpMirror) {
    if (dt->lpTexture) dt->lpTexture->Release();
    if (dt->lpVB) dt->lpVB->Release();
    if (dt->lpSystemSurface) dt->lpSystemSurface->Release();
    if (dt->lpSurface) dt->lpSurface->Release();
    auto& registry = RestoreRegistry();
    int id = dt->nId;
    // Matches by id and reads it through the registered pointers, so this must come before the
    // record is deleted.
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [id](DD_SURFACE* p) { return p->lpDT && p->lpDT->nId == id; }),
                   registry.end());
  }
  delete dt;
  // The null pointer makes a second release do nothing.
  sd->lpDT = nullptr;
}

// The elements stay in the vector, so indexes remain usable for loading again.
void ReleaseSurfaces(VECTOR_CLASS<DD_SURFACE>& surfaces) {
  for (DD_SURFACE& sd : surfaces) DDReleaseSurface(&sd);
}

// As with the vector, only the records and textures go; the list keeps its length.
void ReleaseSurfaceList(LIST_CLASS<DD_SURFACE>& surfaces) {
  for (DD_SURFACE& sd : surfaces) DDReleaseSurface(&sd);
}
