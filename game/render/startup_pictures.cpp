#include "game/render/startup_pictures.h"

#include "game/render/chara_textures.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_list.h"

namespace {

constexpr int kWindowSkin = 6;
constexpr int kWindowSource = 7;
constexpr int kMapChara = 48;
constexpr int kGreyMapChara = 49;

constexpr int PlaceInStartupList(int index) {
  for (int i = 0; i < kStartupImageCount; ++i)
    if (StartupImages[i] == index) return i;
  return kStartupImageCount;
}

// Each made picture is made when the later of its target and its source is loaded.
static_assert(PlaceInStartupList(kWindowSkin) < PlaceInStartupList(kWindowSource) &&
                  PlaceInStartupList(kWindowSource) < kStartupImageCount,
              "the window skin is tinted when its source is loaded");
static_assert(PlaceInStartupList(kMapChara) < PlaceInStartupList(kGreyMapChara) &&
                  PlaceInStartupList(kGreyMapChara) < kStartupImageCount,
              "the grey map characters are made when their surface is");

}  // namespace

bool LoadStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha) {
  return LoadImages(images, StartupImages, kStartupImageCount, [&](int index) {
    if (index == kGreyMapChara) MakeGreyMapChara(&images[kGreyMapChara]);
    if (index == kWindowSource) TintWindowImage(windowHue, windowValue, windowAlpha);
  });
}
