#pragma once
// The Editor's program-wide array of picture surfaces: the project's images, loaded at project
// load, and the overview sheets composed from them for the graphic picker.

class DIB_CLASS;

constexpr int kEditorPictureCount = 38;

// The overview sheets (blank surfaces filled at project load).
constexpr int PIC_CHARA_SHEET = 32;    // 768 x 480
constexpr int PIC_EFFECT_SHEET = 33;   // 1024 x 512
constexpr int PIC_MAPCHIP_SHEET = 34;  // 512 x 512
constexpr int PIC_EVENT_SHEET = 35;    // 2048 x 512

// Surface `index` of the array; an index outside it answers an empty surface of its own.
DIB_CLASS& EditorPicture(int index);
