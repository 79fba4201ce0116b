#pragma once
// The display settings the player chooses in "System.ini" (window or full screen, colour depth,
// vertical sync, frame rate, frame-rate text, English texts), and the values the Game derives
// from them once at start-up. The key names are those of the system record's first six
// System.ini entries, so a project may rename them.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

struct SystemIniSettings {
  int Direct3D = 1;
  int WindowMode = 2;  // 0 full screen, 1 window, 2 resizable window
  int Color = 0;       // bits per pixel; 0 chooses
  int FrameRate = 60;
  int VSync = 2;       // 0 off, anything else on
  int ShowFps = 2;     // 0 none, 2 in the first font, other non-zero in the 16-pixel font
  int English = 0;
};

// One key of the file as the system record names it, with its default value.
struct SystemIniKey {
  std::string name;
  int defaultValue = 0;
};

// The keys as the system record's System.ini entries name them. A list shorter than six entries
// is reported and the missing keys keep the built-in names and defaults.
class cIni;
std::vector<SystemIniKey> SystemIniKeysFrom(const VECTOR_CLASS<cIni>& entries);

// Direct3D 1, the defaults of keys 0, 1, 3, 2, 4 (WindowMode, Color, FrameRate, VSync,
// ShowFps) and English 0. Missing keys leave the built-in defaults.
void SetSystemIniDefaults(SystemIniSettings& settings, const std::vector<SystemIniKey>& keys);

// Reads the file byte by byte: "key=value" pairs until a line "Exit", a NUL byte or 10000 keys.
// Answers 1, or 0 when the file cannot be opened or ends before its end marker (the caller then
// falls back to the defaults).
int LoadSystemIni(const std::string& path, SystemIniSettings& settings,
                  const std::vector<SystemIniKey>& keys);

// The English setting of the file under the built-in key names, for the boxes start-up shows
// before the records name the keys; false when the file cannot be read.
bool EnglishBeforeRecords(const std::string& path);

// What start-up derives from the settings.
struct DisplayTiming {
  bool windowed = true;
  int vsync = 1;             // 0 or 1
  int frameRate = 60;        // 20 .. 60
  double speedFactor = 1.0;  // frame rate / 60
  double stepFactor = 1.0;   // 60 / frame rate
  int fadeStep = 10;         // degrees a frame
  int repeatDelay = 18;      // frames before a held direction repeats
  int repeatInterval = 6;    // frames between repeats, at least 1
};
DisplayTiming DeriveDisplayTiming(const SystemIniSettings& settings);

// The colour depth check: 0 chooses 32 in full screen and the desktop's depth in a window (the
// result is stored into settings.Color). Answers "" when accepted, else the message to show.
std::string CheckColorDepth(SystemIniSettings& settings, bool windowed, int desktopBitsPerPixel);

// The Game's settings as start-up read and derived them.
SystemIniSettings& GameIniSettings();
DisplayTiming& GameDisplayTiming();
