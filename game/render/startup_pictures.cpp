#include "game/render/startup_pictures.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/gfx/image_prefetch.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWindowSkin = 6;
constexpr int kWindowSource = 7;
constexpr int kSymbols = 10;
constexpr int kCursor = 11;
constexpr int kMapChara = 48;
constexpr int kGreyMapChara = 49;

// The title scene's own two pictures (its background and its menu picture), which it loads
// itself: decoded ahead while the start goes on.
constexpr int kTitleOwnImages[] = {8, 9};

// What the title draws besides its own two pictures: framed windows in the tinted skin, texts
// with their symbols, the menu cursor. In loading order: the skin is tinted once its source is in.
constexpr int kTitleImages[] = {kCursor, kSymbols, kWindowSkin, kWindowSource};
constexpr int kTitleImageCount = static_cast<int>(sizeof kTitleImages / sizeof kTitleImages[0]);

constexpr int PlaceInStartupList(int index) {
  for (int i = 0; i < kStartupImageCount; ++i)
    if (StartupImages[i] == index) return i;
  return kStartupImageCount;
}

constexpr bool TitleImage(int index) {
  for (int title : kTitleImages)
    if (title == index) return true;
  return false;
}

constexpr bool TitleImagesAreStartupImages() {
  for (int index : kTitleImages)
    if (PlaceInStartupList(index) == kStartupImageCount) return false;
  return true;
}

static_assert(TitleImagesAreStartupImages(), "the title's pictures are start-up pictures");
static_assert(!TitleImage(kMapChara) && !TitleImage(kGreyMapChara) &&
                  PlaceInStartupList(kMapChara) < PlaceInStartupList(kGreyMapChara) &&
                  PlaceInStartupList(kGreyMapChara) < kStartupImageCount,
              "the grey map characters are made when their surface is, after the sheet");

// The title's files decoded from the start of the program (PrefetchTitlePictures).
ImagePrefetch& EarlyTitlePrefetch() {
  static ImagePrefetch* early = new ImagePrefetch;  // ended by its users, never at exit
  return *early;
}

struct Pending {
  bool active = false;
  DD_SURFACE* images = nullptr;
  std::vector<int> left;            // the entries still to make, in the list's order
  std::vector<std::string> files;   // the file each reads pixels from ("" for none)
  std::size_t at = 0;
  std::vector<PrefetchRequest> requests;
  unsigned workers = 0;
  ImagePrefetch decode;
  ImagePrefetch titleOwn;
  std::function<void()> allMade;
};

Pending& State() {
  static Pending pending;
  return pending;
}

void Clear(Pending& p) {
  p.titleOwn.End();
  p.decode.End();
  p.active = false;
  p.images = nullptr;
  p.left.clear();
  p.files.clear();
  p.at = 0;
  p.requests.clear();
  p.allMade = nullptr;
}

// The decoding starts with the first making: the start and the title's first frame share the
// processor with none of it.
void StartDecoding(Pending& p) {
  if (p.decode.Active()) return;
  p.titleOwn.End();  // the title has loaded its own pictures
  EarlyTitlePrefetch().End();
  p.decode.Start(p.requests, p.workers);
}

// The file whose pixels the entry's texture takes; "" for an entry made empty or only measured.
std::string PixelFile(int index) {
  const IMAGE_ENTRY& e = g_DD.lpImageTable[index];
  if (e.szFileName == "E" || e.nSizeOnly) return "";
  return ImageFileToLoad(e.szFileName);
}

// Every required entry that reads a file: the file is there and its header reads.
bool CheckFiles(const std::vector<int>& entries) {
  std::vector<std::string> checked;
  for (int index : entries) {
    const IMAGE_ENTRY& e = g_DD.lpImageTable[index];
    if (e.nOptional || e.szFileName == "E") continue;
    if (std::find(checked.begin(), checked.end(), e.szFileName) != checked.end()) continue;
    if (!DDImageFileReadable(e.szFileName)) {
      DDSurfaceResult(LOADIMAGE_ERR);
      ReportImageEntryFailure(index);
      return false;
    }
    checked.push_back(e.szFileName);
  }
  return true;
}

// Makes the next pending entry. False after the loader's box.
bool MakeNext(Pending& p) {
  int index = p.left[p.at++];
  if (!LoadImageEntry(p.images, index)) {
    Clear(p);
    return false;
  }
  if (index == kGreyMapChara) MakeGreyMapChara(&p.images[kGreyMapChara]);
  return true;
}

void Complete(Pending& p) {
  std::function<void()> allMade = std::move(p.allMade);
  Clear(p);
  if (allMade) allMade();
}

}  // namespace

void PrefetchTitlePictures() {
  // The table's own names: the device (and the table it is given) comes with the records.
  std::vector<PrefetchRequest> requests;
  auto add = [&requests](int index) {
    const IMAGE_ENTRY& e = ImageTable[index];
    if (e.szFileName == "E" || e.nSizeOnly) return;
    requests.push_back({ImageFileToLoad(e.szFileName), (e.nFrameWidth || e.nFrameHeight) ? 2 : 1, 0});
  };
  for (int index : kTitleImages) add(index);
  for (int index : kTitleOwnImages) add(index);
  EarlyTitlePrefetch().Start(requests, 2);
}

bool BeginStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha,
                          unsigned decodeWorkers, std::function<void()> allMade) {
  Pending& p = State();
  Clear(p);
  if (!images || !g_DD.lpImageTable) return false;
  std::vector<int> later;
  for (int index : StartupImages)
    if (!TitleImage(index)) later.push_back(index);
  if (!CheckFiles(later)) {
    EarlyTitlePrefetch().End();
    return false;
  }
  bool loaded = LoadImages(images, kTitleImages, kTitleImageCount, [&](int index) {
    if (index == kWindowSource) TintWindowImage(windowHue, windowValue, windowAlpha);
  });
  if (!loaded) {
    EarlyTitlePrefetch().End();
    return false;
  }
  p.active = true;
  p.images = images;
  p.left = std::move(later);
  for (int index : p.left) p.files.push_back(PixelFile(index));
  p.allMade = std::move(allMade);
  p.requests = ListImageRequests(p.left.data(), static_cast<int>(p.left.size()));
  p.workers = decodeWorkers;
  p.titleOwn.Start(ListImageRequests(kTitleOwnImages, 2));
  return true;
}

bool StartupPicturesPending() { return State().active; }

bool ContinueStartupPictures(int budgetMs) {
  Pending& p = State();
  if (!p.active) return true;
  StartDecoding(p);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  while (p.at < p.left.size()) {
    const std::string& file = p.files[p.at];
    if (!file.empty() && !PrefetchedImageReady(file)) return true;
    if (!MakeNext(p)) return false;
    if (p.at < p.left.size() && std::chrono::steady_clock::now() >= end) return true;
  }
  Complete(p);
  return true;
}

bool FinishStartupPictures() {
  Pending& p = State();
  if (!p.active) return true;
  StartDecoding(p);
  while (p.at < p.left.size())
    if (!MakeNext(p)) return false;
  Complete(p);
  return true;
}

void AbandonStartupPictures() {
  Clear(State());
  EarlyTitlePrefetch().End();
}

bool LoadStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha) {
  return BeginStartupPictures(images, windowHue, windowValue, windowAlpha) && FinishStartupPictures();
}
