/*
 * Creates the drawing objects and contexts and decides when they are freed. A handle is the
 * address of its object and counts only while it is in one of two tables, which the Find functions
 * consult. Selecting an object into a context raises its count and releasing it lowers the count,
 * so an object deleted while selected lives until its last release. Stock objects stay outside
 * this counting.
 */
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/gdi.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace {

// Guards the two tables, not the objects in them. It is not recursive, so code holding it must not
// call the Find functions, RegisterGdiObject or DestroyObject.
std::mutex g_tableLock;
std::unordered_map<HGDIOBJ, GdiObject*> g_objects;
std::unordered_set<HDC__*> g_contexts;

// The handle leaves the table before the memory goes, so a lookup cannot return an object already
// freed.
void DestroyObject(GdiObject* object) {
  {
    std::lock_guard<std::mutex> lock(g_tableLock);
    g_objects.erase(object->handle);
  }
  delete object;
}

void Hold(GdiObject* object) {
  if (!object->stock) ++object->selectCount;
}

// A pen held by two contexts and then deleted goes from count 2 to 1 at the first release and is
// freed at the second. A bitmap has at most one holder, so its selectedIn can simply be cleared.
void Release(GdiObject* object) {
  if (!object || object->stock) return;
  --object->selectCount;
  if (object->kind == GdiObject::kBitmap) static_cast<HBITMAP__*>(object)->selectedIn = nullptr;
  if (object->deletePending && object->selectCount == 0) DestroyObject(object);
}

template <class T>
T* MakeStock(T* object) {
  // Set before registering, so that the object is already marked when its handle can first be
  // found.
  object->stock = true;
  RegisterGdiObject(object, object);
  return object;
}

// Row stride of a DIB: whole 32-bit words.
int DibStride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// The masks follow the 40-byte header, or sit at the same place inside a longer header.
bool AcceptedMasks(const BITMAPINFO& info) {
  // Reads 12 bytes past the 40-byte header, so the caller's structure must reach that far.
  DWORD masks[3];
  std::memcpy(masks, reinterpret_cast<const BYTE*>(&info) + sizeof(BITMAPINFOHEADER), sizeof masks);
  return masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
}

}  // namespace

void RegisterGdiObject(GdiObject* object, HGDIOBJ handle) {
  std::lock_guard<std::mutex> lock(g_tableLock);
  object->handle = handle;
  g_objects[handle] = object;
}

// The handle serves only as a key and is not dereferenced, so an unknown value just gives null.
GdiObject* FindGdiObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> lock(g_tableLock);
  auto it = g_objects.find(handle);
  return it == g_objects.end() ? nullptr : it->second;
}

HBITMAP__* FindBitmap(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  return object && object->kind == GdiObject::kBitmap ? static_cast<HBITMAP__*>(object) : nullptr;
}

HDC__* FindDC(HDC dc) {
  if (!dc) return nullptr;
  std::lock_guard<std::mutex> lock(g_tableLock);
  return g_contexts.count(dc) ? dc : nullptr;
}

void PixelMemoryFree::operator()(BYTE* memory) const { std::free(memory); }

// Built once, at the first call, and kept for good. That call registers the object and takes
// g_tableLock, so the caller must not hold it.
HBITMAP__* StockBitmap() {
  static HBITMAP__* bitmap = [] {
    auto* b = new HBITMAP__;
    b->width = b->height = 1;
    b->bpp = 32;
    b->stride = 4;
    b->memory.reset(static_cast<BYTE*>(std::calloc(4, 1)));
    b->header.biSize = sizeof(BITMAPINFOHEADER);
    b->header.biWidth = b->header.biHeight = 1;
    b->header.biPlanes = 1;
    b->header.biBitCount = 32;
    return MakeStock(b);
  }();
  return bitmap;
}

HPEN__* StockPen() {
  static HPEN__* pen = MakeStock(new HPEN__);
  return pen;
}

HFONT__* StockFont() {
  static HFONT__* font = MakeStock(new HFONT__);
  return font;
}

HDC CreateCompatibleDC(HDC) {
  auto* dc = new HDC__;
  dc->bitmap = StockBitmap();
  dc->pen = StockPen();
  dc->font = StockFont();
  // Taken only now, because the stock functions above may need the same lock. Stock objects are
  // not counted, so no Hold is needed.
  std::lock_guard<std::mutex> lock(g_tableLock);
  g_contexts.insert(dc);
  return dc;
}

BOOL DeleteDC(HDC handle) {
  HDC__* dc = FindDC(handle);
  if (!dc) return FALSE;
  {
    // The lock must end with this block: Release may destroy an object whose deletion was pending,
    // and that locks again.
    std::lock_guard<std::mutex> lock(g_tableLock);
    g_contexts.erase(dc);
  }
  Release(dc->bitmap);
  Release(dc->pen);
  Release(dc->font);
  delete dc;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared first, so every failure below leaves the caller a null pointer.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == -2147483647 - 1 || h.biPlanes != 1)
    return nullptr;
  bool plain = h.biCompression == BI_RGB && (h.biBitCount == 24 || h.biBitCount == 32);
  bool fields = h.biCompression == BI_BITFIELDS && h.biBitCount == 32 && AcceptedMasks(*info);
  if (!plain && !fields) return nullptr;
  // A negative height means the rows are stored from the top down.
  long height = h.biHeight < 0 ? -static_cast<long>(h.biHeight) : h.biHeight;
  // This bound also keeps width * bpp within an int in DibStride.
  if (h.biWidth > 0x8000 || height > 0x8000) return nullptr;
  // For example, 5 pixels at 24 bits are 120 bits, which round up to 4 words: 16 bytes, of which
  // 15 hold pixels.
  long stride = DibStride(h.biWidth, h.biBitCount);
  // No more than a 32-bit program could ever hold.
  if (stride * height > 0x7FFFFFFFL) return nullptr;

  auto* b = new HBITMAP__;
  b->memory.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(stride * height), 1)));
  if (!b->memory) {
    delete b;
    return nullptr;
  }
  b->width = h.biWidth;
  b->height = static_cast<int>(height);
  b->stride = static_cast<int>(stride);
  b->bpp = h.biBitCount;
  b->topDown = h.biHeight < 0;
  b->header = h;
  // Only the 40-byte part is kept, even when the caller passed a longer header.
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  if (fields) {
    b->masks[0] = 0xFF0000;
    b->masks[1] = 0xFF00;
    b->masks[2] = 0xFF;
  }
  RegisterGdiObject(b, b);
  if (bits) *bits = b->memory.get();
  return b;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ handleObject) {
  HDC__* dc = FindDC(handle);
  GdiObject* object = FindGdiObject(handleObject);
  // An object waiting for deletion still has a valid handle but can't be selected again.
  if (!dc || !object || object->deletePending) return nullptr;
  GdiObject* previous = nullptr;
  switch (object->kind) {
    case GdiObject::kBitmap: {
      auto* b = static_cast<HBITMAP__*>(object);
      // Without this, selecting the current bitmap again would fail the selectedIn test below.
      if (b == dc->bitmap) return b;
      if (!b->stock && b->selectedIn) return nullptr;
      previous = dc->bitmap;
      dc->bitmap = b;
      if (!b->stock) b->selectedIn = dc;
      break;
    }
    case GdiObject::kPen:
      previous = dc->pen;
      dc->pen = static_cast<HPEN__*>(object);
      break;
    case GdiObject::kFont:
      previous = dc->font;
      dc->font = static_cast<HFONT__*>(object);
      break;
  }
  Hold(object);
  // Read before Release, which may free the previous object.
  HGDIOBJ answer = previous->handle;
  Release(previous);
  return answer;
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  if (!object) return FALSE;
  if (object->stock) return TRUE;
  // The contexts still point to the object, so it is only marked here and the last Release frees
  // it.
  if (object->selectCount > 0) {
    object->deletePending = true;
    return TRUE;
  }
  DestroyObject(object);
  return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, void* buffer) {
  HBITMAP__* b = FindBitmap(handle);
  if (!b) return 0;
  // The size argument is not looked at in this case. Pens and fonts have already answered 0 above.
  if (!buffer) return sizeof(DIBSECTION);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  DIBSECTION ds{};
  ds.dsBm.bmWidth = b->width;
  ds.dsBm.bmHeight = b->height;
  ds.dsBm.bmWidthBytes = b->stride;
  ds.dsBm.bmPlanes = 1;
  ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bpp);
  ds.dsBm.bmBits = b->memory.get();
  ds.dsBmih = b->header;
  std::memcpy(ds.dsBitfields, b->masks, sizeof ds.dsBitfields);
  // A size between the two structures gets the BITMAP part alone.
  if (size >= static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(buffer, &ds, sizeof ds);
    return sizeof(DIBSECTION);
  }
  std::memcpy(buffer, &ds.dsBm, sizeof(BITMAP));
  return sizeof(BITMAP);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DOT) return nullptr;
  auto* pen = new HPEN__;
  pen->width = width < 1 ? 1 : width;
  // PS_DOT with width 0 becomes a dotted pen of width 1; with width 2 it becomes solid.
  pen->style = pen->width > 1 ? PS_SOLID : style;
  pen->color = color & 0xFFFFFF;
  RegisterGdiObject(pen, pen);
  return pen;
}

int SetBkMode(HDC handle, int mode) {
  HDC__* dc = FindDC(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  HDC__* dc = FindDC(handle);
  if (!dc) return 0xFFFFFFFF;  // CLR_INVALID
  COLORREF previous = dc->textColor;
  // Stored colours keep 24 bits, so a previous colour cannot be mistaken for the failure value.
  dc->textColor = color & 0xFFFFFF;
  return previous;
}
