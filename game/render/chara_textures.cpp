/*
 * Builds a one-row strip of each class's character graphic in the class's colours, and a mirror
 * descriptor that points at the strip. Both lists hold pairs: class c has its strip at 2c and its
 * mirror at 2c + 1. BuildCharaTextures empties the lists before it refills them, and the mirrors
 * stay valid only while the surface list keeps its elements in place. The last functions recolour
 * other pictures, found by their number in the renderer's image array.
 */
#include "game/render/chara_textures.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_effects.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "shared/log/report_log.h"
#include "shared/project/required_pictures.h"
#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kStripHeight = 48;
constexpr int kFrameWidth = 48;

DD_SURFACE* Image(int number) {
  // A number outside the image array, or no array at all, gives null, which callers have to
  // expect.
  if (!g_DD.lpImages || number < 0 || number >= g_DD.nImageCount) return nullptr;
  return &g_DD.lpImages[number];
}

bool HasTexture(const DD_SURFACE* sd) { return sd && sd->lpDT && sd->lpDT->lpTexture; }

IMAGE_ENTRY StripEntry(int width, bool mirror) {
  IMAGE_ENTRY e;
  e.szFileName = "E";
  e.nColorKey = 1;
  e.nOptional = 1;
  e.nWidth = width;
  e.nHeight = kStripHeight;
  e.nMemoryType = mirror ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
  e.nFrameWidth = mirror ? kFrameWidth : 0;
  return e;
}

bool Create(DD_SURFACE& sd, const IMAGE_ENTRY& e) {
  return DDCreateSurface(&sd, e.nWidth, e.nHeight, e.nColorKey, e.nKind, e.nMemoryType, 0, 0);
}

// Step 3.2: the strip of graphic g in the class's colours.
void FillStrip(DD_SURFACE& strip, DD_SURFACE* work, const cClass& c, int g) {
  int w = strip.nWidth;
  // Twenty graphics share a sheet, one per 48-pixel row. Graphic 45 is row 5 at y = 240, on sheet
  // image 12 + 2 x 2 = 16 with layer image 28 + 2 x 2 = 32.
  int row = (g % 20) * kStripHeight;
  DD_SURFACE* sheet = Image(12 + 2 * (g / 20));
  DD_SURFACE* layer = Image(28 + 2 * (g / 20));
  DDBltFast(&strip, 0, 0, w, kStripHeight, sheet, 0, row, 0);
  // With a layer picture only the layer is shifted and laid over the sheet's own colours; without
  // one, or without a work surface, the whole strip is shifted.
  if (HasTexture(layer) && HasTexture(work)) {
    // The work surface is shared by all classes, so the layer is copied afresh before each shift.
    DDBltFast(work, 0, 0, w, kStripHeight, layer, 0, row, 0);
    ColorShiftRect(work, 0, 0, w, kStripHeight, c.m_nHue, c.m_nSaturation, c.m_nBrightness);
    DDBltFast(&strip, 0, 0, w, kStripHeight, work, 0, 0, 1);
  } else {
    ColorShiftRect(&strip, 0, 0, w, kStripHeight, c.m_nHue, c.m_nSaturation, c.m_nBrightness);
  }
}

}  // namespace

VECTOR_CLASS<DD_SURFACE>& CharaTextures() {
  static VECTOR_CLASS<DD_SURFACE> list;
  return list;
}

VECTOR_CLASS<IMAGE_ENTRY>& CharaTextureEntries() {
  static VECTOR_CLASS<IMAGE_ENTRY> list;
  return list;
}

void ReleaseCharaTextures() {
  // Must come before the clear: a descriptor does not free its texture when destroyed, and
  // clearing first would lose the pointers.
  ReleaseSurfaces(CharaTextures());
  CharaTextures().clear();
  CharaTextureEntries().clear();
}

bool CharaTexturesLost() {
  auto& list = CharaTextures();
  // The first strip answers for the whole list; an empty list is not lost.
  return !list.empty() && list[0].bContentLost;
}

void BuildCharaTextures() {
  ReleaseCharaTextures();
  const VECTOR_CLASS<cClass>& classes = ClassList();
  auto& surfaces = CharaTextures();
  auto& entries = CharaTextureEntries();
  // Mirrors point at their strips: the list must never reallocate while it is filled.
  surfaces.reserve(2 * classes.size());
  entries.reserve(2 * classes.size());
  DD_SURFACE work;
  // A failure here does not stop the build: FillStrip finds no work texture and shifts whole
  // strips instead.
  if (!DDCreateSurface(&work, 960, kStripHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    WriteReport("sd_ColorWork err");
  else work.szSurfaceType = "sd_ColorWork";
  for (int c = 0; c < classes.count(); ++c) {
    const cClass& cls = classes[static_cast<std::size_t>(c)];
    int g = cls.m_nGraphic;
    const int sheetNumber = CharacterSheetOf(g);
    bool known = sheetNumber >= 0;
    DD_SURFACE* sheet = known ? Image(12 + 2 * sheetNumber) : nullptr;
    int width = sheet ? sheet->nWidth : 0;
    // Pushed even for an unknown graphic or a missing sheet, with width 0, so that the pairs of
    // later classes keep their places.
    entries.push_back(StripEntry(width, false));
    entries.push_back(StripEntry(width, true));
    surfaces.emplace_back();
    surfaces.emplace_back();
    // The references are taken once both elements exist, and the mirror keeps this strip's address
    // after the loop moves on.
    DD_SURFACE& strip = surfaces[surfaces.size() - 2];
    DD_SURFACE& mirror = surfaces.back();
    bool mirrorMade = known && width > 0 && Create(mirror, entries.back());
    bool stripMade = known && width > 0 && Create(strip, entries[entries.size() - 2]);
    // A failed class is reported and the loop goes on; a strip that was made is still filled when
    // only its mirror failed.
    if (!mirrorMade || !stripMade) WriteReport("キャラテクスチャの作成に失敗！ Class = %d", c);
    if (stripMade) FillStrip(strip, &work, cls, g);
    // The mirror draws from the strip; it needs no pixels of its own.
    DDReleaseSurface(&mirror);
    mirror.lpMirror = &strip;
    mirror.nWidth = strip.nWidth;
    mirror.nHeight = strip.nHeight;
    mirror.nFrameWidth = kFrameWidth;
  }
  DDReleaseSurface(&work);
}

void ColorShiftRect(DD_SURFACE* sd, int x, int y, int w, int h, int hue, int saturation,
                    int value) {
  // Other colour depths leave the picture unshifted.
  if (g_DD.nColorBits != 16 && g_DD.nColorBits != 32) return;
  // The conversion to hue, saturation and value and back is not exact: no change is no change.
  if (hue == 0 && saturation == 0 && value == 0) return;
  DDColorShift(sd, x, y, w, h, hue, saturation, value, 255);
}

void TintWindowImage(int hue, int value, int alpha) {
  DD_SURFACE* skin = Image(6);
  DD_SURFACE* source = Image(7);
  if (!skin || !source) return;
  // Image 6 is recoloured from image 7 and not from itself, so a new tint does not build on the
  // previous one. The 0 leaves saturation alone.
  DDColorShiftCopy(skin, source, 0, 0, skin->nWidth, source->nHeight, hue, 0, value, alpha);
}

void MakeGreyMapChara(DD_SURFACE* target) {
  DD_SURFACE* sheet = Image(48);
  if (!sheet) return;
  // The stage multiplies the picture by the vertex colour, so each channel comes out at about
  // half: 200 x 128 / 255 is about 100. Alpha is the picture's own.
  DDBltColor(target, 0, 0, sheet->nWidth, sheet->nHeight, sheet, 0, 0, 0,
             DD_BLEND{0xFF808080u, kDefaultStage});
}
