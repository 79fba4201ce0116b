#include "game/core/SystemIniSettings.h"

#include "platform/fs/file_io.h"
#include "shared/log/report_log.h"
#include "shared/records/cIni.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr int kMaxKeys = 10000;
constexpr std::size_t kMaxTokenBytes = 2048;  // longer keys and values are cut

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The standard text-to-integer conversion: optional sign, leading decimal digits, else 0.
int ToInt(const std::string& text) { return std::atoi(text.c_str()); }

void Store(SystemIniSettings& settings, int index, int value) {
  switch (index) {
    case 0: settings.WindowMode = value; break;
    case 1: settings.Color = value; break;
    case 2: settings.VSync = value; break;
    case 3: settings.FrameRate = value; break;
    case 4: settings.ShowFps = value; break;
    case 5: settings.English = value; break;
    default: break;
  }
}

}  // namespace

namespace {

const SystemIniKey kBuiltIn[6] = {{"WindowMode", 2}, {"Color", 0}, {"VSync", 2},
                                  {"FrameRate", 60}, {"ShowFps", 2}, {"English", 0}};

}  // namespace

std::vector<SystemIniKey> SystemIniKeysFrom(const VECTOR_CLASS<cIni>& entries) {
  std::vector<SystemIniKey> keys;
  for (const cIni& entry : entries) keys.push_back({entry.m_strKey, entry.m_nDefault});
  if (keys.size() < 6) {
    WriteReport("System.ini: the system record names %d of its 6 keys", static_cast<int>(keys.size()));
    for (std::size_t i = keys.size(); i < 6; ++i) keys.push_back(kBuiltIn[i]);
  }
  return keys;
}

void SetSystemIniDefaults(SystemIniSettings& settings, const std::vector<SystemIniKey>& keys) {
  settings = SystemIniSettings();
  auto value = [&keys](std::size_t index, int fallback) {
    return index < keys.size() ? keys[index].defaultValue : fallback;
  };
  settings.Direct3D = 1;
  settings.WindowMode = value(0, settings.WindowMode);
  settings.Color = value(1, settings.Color);
  settings.FrameRate = value(3, settings.FrameRate);
  settings.VSync = value(2, settings.VSync);
  settings.ShowFps = value(4, settings.ShowFps);
  settings.English = 0;
}

int LoadSystemIni(const std::string& path, SystemIniSettings& settings,
                  const std::vector<SystemIniKey>& keys) {
  HANDLE file = FileOpenRead(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::string text(static_cast<std::size_t>(FileRemaining(file)), '\0');
  if (!text.empty()) FileRead(file, &text[0], text.size());
  FileClose(file);

  std::size_t pos = 0;
  for (int keyCount = 0; keyCount < kMaxKeys; ++keyCount) {
    std::string key;
    bool haveValue = false;
    while (!haveValue) {
      if (pos >= text.size()) return 0;
      char c = text[pos++];
      if (c == '=') {
        haveValue = true;
      } else if (c == '\n') {
        if (key == "Exit") return 1;
        key.clear();
        ++keyCount;  // a line without '=' counts as a key
        if (keyCount >= kMaxKeys) return 1;
      } else if (c == '\0') {
        return 1;
      } else if (!IsBlank(c) && key.size() < kMaxTokenBytes) {
        key += c;
      }
    }
    std::string value;
    for (;;) {
      if (pos >= text.size()) return 0;
      char c = text[pos++];
      if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
      if (value.size() < kMaxTokenBytes) value += c;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].name == key) {
        if (i <= 5) Store(settings, static_cast<int>(i), ToInt(value));
        break;
      }
    }
  }
  return 1;
}

DisplayTiming DeriveDisplayTiming(const SystemIniSettings& settings) {
  DisplayTiming t;
  t.windowed = settings.WindowMode != 0;
  t.vsync = settings.VSync >= 2 ? 1 : settings.VSync;
  if (t.vsync == 1)
    t.frameRate = 60;
  else
    t.frameRate = settings.FrameRate < 20 ? 20 : settings.FrameRate > 60 ? 60 : settings.FrameRate;
  t.speedFactor = t.frameRate / 60.0;
  t.stepFactor = 60.0 / t.frameRate;
  t.fadeStep = static_cast<int>(60.0 / t.frameRate * 10);
  t.repeatDelay = static_cast<int>(t.frameRate / 60.0 * 18);
  t.repeatInterval = static_cast<int>(t.frameRate / 60.0 * 6);
  if (t.repeatInterval < 1) t.repeatInterval = 1;
  return t;
}

std::string CheckColorDepth(SystemIniSettings& settings, bool windowed, int desktopBitsPerPixel) {
  if (settings.Color == 0) settings.Color = windowed ? desktopBitsPerPixel : 32;
  if (settings.Color != 16 && settings.Color != 32)
    return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
  if (windowed && settings.Color != desktopBitsPerPixel)
    return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
  return std::string();
}

SystemIniSettings& GameIniSettings() {
  static SystemIniSettings settings;
  return settings;
}

DisplayTiming& GameDisplayTiming() {
  static DisplayTiming timing;
  return timing;
}

bool EnglishBeforeRecords(const std::string& path) {
  SystemIniSettings settings;
  const std::vector<SystemIniKey> keys(std::begin(kBuiltIn), std::end(kBuiltIn));
  return LoadSystemIni(path, settings, keys) && settings.English != 0;
}
