#pragma once
// The Editor's program-wide array of picture surfaces: the project's images, loaded at project
// load, and the overview sheets composed from them for the graphic picker. Entries that the
// first window does not draw may be put off: the first time one of them is asked for, the
// put-off load that fills it runs (once, for all the entries it fills).

#include <functional>
#include <vector>

class DIB_CLASS;

constexpr int kEditorPictureCount = 38;

// The overview sheets (blank surfaces filled at project load).
constexpr int PIC_CHARA_SHEET = 32;    // 768 x 480
constexpr int PIC_EFFECT_SHEET = 33;   // 1024 x 512
constexpr int PIC_MAPCHIP_SHEET = 34;  // 512 x 512
constexpr int PIC_EVENT_SHEET = 35;    // 2048 x 512

// Surface `index` of the array; an index outside it answers an empty surface of its own. A
// put-off entry is loaded first.
DIB_CLASS& EditorPicture(int index);

// Puts `entries` off until first asked for; `load` fills them all. Loads put off before and not
// yet run are dropped.
void PutOffEditorPictures(const std::vector<int>& entries, std::function<void()> load);
// Puts `entries` off with a load of their own, beside those put off before: asking for one of
// them runs this load only.
void PutOffMoreEditorPictures(const std::vector<int>& entries, std::function<void()> load);
// Runs every put-off load now, in the order they were put off; false when none was pending.
bool LoadPutOffEditorPictures();
bool EditorPicturesPutOff();
