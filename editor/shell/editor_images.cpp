#include "editor/shell/editor_images.h"

#include "editor/framework/combo_previews.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/picture_check.h"
#include "editor/shell/picture_decode_ahead.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/util/path_util.h"

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Path, depth, transparency, -, -, blank width, blank height, optional.
PIC_LOAD_INFO Row(const char* path, int mask, int optional) { return {path, 24, mask, 0, 0, 0, 0, optional}; }
PIC_LOAD_INFO Blank(int width, int height) { return {"E", 24, 1, 0, 0, width, height, 0}; }

}  // namespace

const PIC_LOAD_INFO EditorImageTable[kEditorPictureCount] = {
    Row("image\\MapChip.*", 0, 0),
    Row("image\\MapChara.*", 1, 0),
    Row("image\\Character1.*", 0, 0),
    Row("image\\Character2.*", 0, 1),
    Row("image\\Character3.*", 0, 1),
    Row("image\\Character4.*", 0, 1),
    Row("image\\Character5.*", 0, 1),
    Row("image\\Character6.*", 0, 1),
    Row("image\\Character7.*", 0, 1),
    Row("image\\Character8.*", 0, 1),
    Row("image\\Character1_color.*", 0, 1),
    Row("image\\Character2_color.*", 0, 1),
    Row("image\\Character3_color.*", 0, 1),
    Row("image\\Character4_color.*", 0, 1),
    Row("image\\Character5_color.*", 0, 1),
    Row("image\\Character6_color.*", 0, 1),
    Row("image\\Character7_color.*", 0, 1),
    Row("image\\Character8_color.*", 0, 1),
    Row("image\\Event.*", 1, 0),
    Row("image\\WorldBack.*", 0, 0),
    Row("image\\WorldMapChip.*", 0, 0),
    Row("image\\WorldEvent.*", 1, 0),
    Row("image\\Symbol.*", 1, 0),
    Row("image\\Effect1.*", 0, 0),
    Row("image\\Effect2.*", 0, 0),
    Row("image\\Effect3.*", 0, 0),
    Row("image\\Effect4.*", 0, 0),
    Row("image\\Effect5.*", 0, 0),
    Row("image\\Effect6.*", 0, 0),
    Row("image\\Effect7.*", 0, 0),
    Row("image\\Effect8.*", 0, 0),
    Row("image\\Accessory.*", 1, 0),
    Blank(768, 480),
    Blank(1024, 512),
    Blank(512, 512),
    Blank(2048, 512),
    Blank(960, 48),
    Blank(1024, 64),
};

namespace {

// The PNG file each of `entries` is read from first (none for the blank ones and entry 19).
std::vector<std::string> PngPaths(const std::vector<int>& entries) {
  std::vector<std::string> paths(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::string& name = EditorImageTable[entries[k]].strFile;
    if (entries[k] == IMG_WORLD_BACK || name == "E") continue;
    ChangeExtension(paths[k], name, "png");
  }
  return paths;
}

// The pictures the first window can draw: the stage view's and the map chip palette's.
bool DrawnByFirstWindow(int index) {
  return index == IMG_MAPCHIP || index == IMG_MAPCHARA || index == IMG_ACCESSORY;
}

// Whether a picture may be decoded after the load has answered: the optional sheets, the world
// background, the blank and overview sheets, and each required picture whose PNG file is there
// and whole, so that only a decoder fault could still refuse it. A required picture without such
// a file is loaded before the answer, which refuses the project as before.
bool MayWait(int index) {
  const PIC_LOAD_INFO& request = EditorImageTable[index];
  if (request.bOptional || index == IMG_WORLD_BACK || request.strFile == "E") return true;
  std::string png;
  ChangeExtension(png, request.strFile, "png");
  return PngFileLooksWhole(png);
}

// The decoding jobs of `entries`, their surfaces emptied first: a picture of a project loaded
// before never stands in for a missing one.
std::vector<PictureJob> EmptiedJobs(const std::vector<int>& entries) {
  const std::vector<std::string> paths = PngPaths(entries);
  std::vector<PictureJob> jobs(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    DIB_CLASS& surface = EditorPicture(entries[k]);
    surface.ReleaseAll();
    jobs[k] = PictureJob{paths[k], &EditorImageTable[entries[k]], &surface};
  }
  return jobs;
}

// Loads each of `entries` that was not decoded ahead (`ahead`, in the same order, may be
// shorter) with the surface's own loader. A required picture that fails is shown by name and
// the answer is false; with `stopAtFailure` the load ends there, otherwise the entries after it
// are still loaded.
bool FinishEntries(const std::vector<int>& entries, const std::vector<bool>& ahead, const std::string& worldBackPath,
                   bool stopAtFailure) {
  bool allLoaded = true;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int i = entries[k];
    if (i == IMG_WORLD_BACK) {
      LoadWorldBackground(worldBackPath);
      continue;
    }
    const PIC_LOAD_INFO& request = EditorImageTable[i];
    if ((k < ahead.size() && ahead[k]) || EditorPicture(i).LoadPicture(request)) continue;
    WriteReport("%s : cannot be loaded", request.strFile.c_str());
    ErrorBoxF("%s が読み込めません！", request.strFile.c_str());
    allLoaded = false;
    if (stopAtFailure) return false;
  }
  return allLoaded;
}

// Loads `entries` (in table order) into their surfaces, the PNG files side by side first.
bool LoadEntries(const std::vector<int>& entries, const std::string& worldBackPath, bool stopAtFailure) {
  const std::vector<bool> ahead = LoadPicturesAhead(EmptiedJobs(entries));
  return FinishEntries(entries, ahead, worldBackPath, stopAtFailure);
}

// The PNG files of some entries decoded on a thread of its own while the Editor goes on; their
// surfaces are touched by nothing else until Finish has waited for it.
class BackgroundDecode {
 public:
  explicit BackgroundDecode(std::vector<int> entries) : entries_(std::move(entries)), jobs_(EmptiedJobs(entries_)) {
    try {
      thread_ = std::thread([this] { ahead_ = LoadPicturesAhead(jobs_); });
    } catch (const std::system_error&) {
      // Finish decodes them all.
    }
  }
  ~BackgroundDecode() { Wait(); }
  BackgroundDecode(const BackgroundDecode&) = delete;
  BackgroundDecode& operator=(const BackgroundDecode&) = delete;

  void Finish() {
    Wait();
    if (!decodedAhead_) ahead_ = LoadPicturesAhead(jobs_);
    FinishEntries(entries_, ahead_, std::string(), false);
  }

 private:
  void Wait() {
    if (!thread_.joinable()) return;
    thread_.join();
    decodedAhead_ = true;
  }

  std::vector<int> entries_;
  std::vector<PictureJob> jobs_;
  std::vector<bool> ahead_;
  std::thread thread_;
  bool decodedAhead_ = false;
};

}  // namespace

// A missing or refused background is no failure of the image set's load.
void LoadWorldBackground(const std::string& path) {
  DIB_CLASS& surface = EditorPicture(IMG_WORLD_BACK);
  if (path.empty()) return;
  if (!IsProjectMediaPath(path)) {
    surface.ReleaseAll();
    WriteReport("%s : the world map background lies outside the project folder; not loaded", path.c_str());
    return;
  }
  PIC_LOAD_INFO request = EditorImageTable[IMG_WORLD_BACK];
  request.strFile = path;
  if (!surface.LoadPicture(request)) {
    surface.ReleaseAll();
    WriteReport("%s : the world map background cannot be loaded", path.c_str());
  }
}

bool LoadEditorImages(const std::string& worldBackPath, COLORREF sheetBackground) {
  PutOffEditorPictures({}, nullptr);
  std::vector<int> now, first, later;
  for (int i = 0; i < kEditorPictureCount; ++i) {
    if (!MayWait(i))
      now.push_back(i);
    else
      (DrawnByFirstWindow(i) ? first : later).push_back(i);
  }
  for (int i : later) EditorPicture(i).ReleaseAll();
  if (!LoadEntries(now, worldBackPath, true)) return false;
  // The first window's pictures are decoded while the windows are made; the others wait for the
  // first paint or their first use.
  if (!first.empty()) {
    auto decode = std::make_shared<BackgroundDecode>(first);
    PutOffMoreEditorPictures(first, [decode] { decode->Finish(); });
  }
  PutOffMoreEditorPictures(later, [later, worldBackPath, sheetBackground] {
    LoadEntries(later, worldBackPath, false);
    ComposeOverviewSheets(sheetBackground);
  });
  return true;
}

void ComposeOverviewSheets(COLORREF background) {
  DIB_CLASS& characters = EditorPicture(PIC_CHARA_SHEET);
  characters.Clear(background);
  for (int k = 0; k < kCharacterSheetCount; ++k) {
    const DIB_CLASS* sheet = &EditorPicture(IMG_CHARACTER + k);
    characters.Blt(96 * k, 0, 48, 480, sheet, 0, 0, 0);
    characters.Blt(96 * k + 48, 0, 48, 480, sheet, 0, 480, 0);
  }
  DIB_CLASS& effects = EditorPicture(PIC_EFFECT_SHEET);
  effects.Clear(background);
  for (int k = 0; k < kEffectSheetCount; ++k) {
    const DIB_CLASS* sheet = &EditorPicture(IMG_EFFECT + k);
    effects.Blt(128 * k, 0, 64, 512, sheet, 0, 0, 0);
    effects.Blt(128 * k + 64, 0, 64, 512, sheet, 0, 512, 0);
  }
  DIB_CLASS& chips = EditorPicture(PIC_MAPCHIP_SHEET);
  chips.Clear(background);
  chips.Blt(0, 0, 256, 512, &EditorPicture(IMG_MAPCHIP), 0, 0, 0);
  chips.Blt(256, 0, 256, 512, &EditorPicture(IMG_MAPCHIP), 0, 512, 0);
  DIB_CLASS& events = EditorPicture(PIC_EVENT_SHEET);
  events.Clear(background);
  const DIB_CLASS* eventSheet = &EditorPicture(IMG_EVENT);
  for (int x = 0; x <= 960; x += 64) {
    events.Blt(x, 0, 32, 512, eventSheet, x, 0, 0);
    events.Blt(x + 32, 0, 32, 512, eventSheet, x, 512, 0);
  }
}
