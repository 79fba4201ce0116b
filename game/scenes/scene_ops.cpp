/*
 * Loads pictures into slots of the shared image table, draws icons from one sheet and measures
 * text lines. The picture loaders differ just in the path they pick and meet in LoadSlot, which
 * reports a bad index and stores the path in ImageTable before creating the surface.
 */
#include "game/scenes/scene_ops.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdPicture.h"
#include "shared/util/text_util.h"

namespace {

constexpr int kIconSheet = 10;

DD_SURFACE* Slot(int index) {
  // Both limits count, because LoadSlot uses the index in ImageTable as well as in lpImages.
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount || index >= kImageCount)
    return nullptr;
  return &g_DD.lpImages[index];
}

bool LoadSlot(int index, const std::string& path) {
  DD_SURFACE* sd = Slot(index);
  if (!sd) {
    WriteReport("LoadPicture: image %d outside the table", index);
    return false;
  }
  DDReleaseSurface(sd);
  // An empty path is a success that leaves the slot released, so a back of another display type
  // clears the old picture.
  if (path.empty()) return true;
  IMAGE_ENTRY& entry = ImageTable[index];
  entry.szFileName = path;
  int result = DDCreateSurfaceFromFile(sd, entry.szFileName, entry.nColorKey, g_DD.nColorBits,
                                       entry.nKind, entry.nMemoryType, entry.nSizeOnly,
                                       entry.nPalette, entry.nFrameWidth, entry.nFrameHeight, 0);
  return DDSurfaceResult(result);
}

}  // namespace

bool LoadBackImage(int index, const cEdBack& back) {
  return LoadSlot(index, back.m_nDispType == 1 ? back.m_strPath : std::string());
}

bool LoadPicture(int index, const cEdBack& back) { return LoadBackImage(index, back); }

bool LoadPicture(int index, const cEdPicture& picture) { return LoadSlot(index, picture.m_strPath); }

void DrawIcon(DD_SURFACE* target, int x, int y, int n) {
  DD_SURFACE* sheet = Slot(kIconSheet);
  if (!sheet) return;
  // Icon 37 lies at column 5 of row 1, so its source corner is (80, 16).
  DDBltFast(target, x, y, 16, 16, sheet, (n % 32) * 16, (n / 32) * 16, 1);
}

int GetMaxLineLength(const char* text) {
  if (!text) return 0;
  int longest = 0;
  std::string line;
  for (const char* p = text;; ) {
    if (*p == '\n' || *p == '\0') {
      int n = CountTextChars(line.c_str());
      if (n > longest) longest = n;
      line.clear();
      if (*p == '\0') break;
      ++p;
    } else {
      // Taking both bytes of a pair together keeps the second from being read as a character of
      // its own.
      int bytes = IsDbcsPair(p) ? 2 : 1;
      line.append(p, static_cast<std::size_t>(bytes));
      p += bytes;
    }
  }
  return longest;
}

