// System.ini: reading the keys the system record names, the end marker, and the values start-up
// derives.

#include "game/core/SystemIniSettings.h"
#include "shared/log/report_log.h"
#include "shared/records/cIni.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Position in this list, not the name, picks the field a value lands in: the renaming test below
// puts "Fenster" at index 0 and its value still reaches WindowMode. Keep the order when changing
// names or defaults.
std::vector<SystemIniKey> DefaultKeys() {
  return {{"WindowMode", 2}, {"Color", 0}, {"VSync", 2}, {"FrameRate", 60}, {"ShowFps", 2}, {"English", 0}};
}

// Seeds the defaults before loading, so a key the text leaves out shows its default in the
// returned settings. The loader's answer goes out through result because the settings come back
// even when loading fails. Each call writes System.ini again, so one folder can serve several
// reads.
SystemIniSettings Read(TempFolder& folder, const std::string& text, int& result,
                       const std::vector<SystemIniKey>& keys = DefaultKeys()) {
  folder.WriteBytes("System.ini", text);
  SystemIniSettings s;
  SetSystemIniDefaults(s, keys);
  result = LoadSystemIni("System.ini", s, keys);
  return s;
}

TEST(SystemIni, DefaultsComeFromTheKeysExceptEnglish) {
  SystemIniSettings s;
  SetSystemIniDefaults(s, {{"WindowMode", 1}, {"Color", 16}, {"VSync", 0}, {"FrameRate", 30}, {"ShowFps", 0}, {"English", 1}});
  // Direct3D has no entry in the key list, yet it must be 1 once the defaults are set.
  EXPECT_EQ(s.Direct3D, 1);
  EXPECT_EQ(s.WindowMode, 1);
  EXPECT_EQ(s.Color, 16);
  EXPECT_EQ(s.VSync, 0);
  EXPECT_EQ(s.FrameRate, 30);
  EXPECT_EQ(s.ShowFps, 0);
  EXPECT_EQ(s.English, 0);
}

TEST(SystemIni, EveryKeyAndTheExitLine) {
  TempFolder folder;
  int result = 0;
  // Mixes CRLF and LF endings and puts a remark after a value. The WindowMode=1 behind Exit must
  // not be read, so WindowMode stays 0.
  SystemIniSettings s = Read(folder,
      "WindowMode=0\r\nColor=32 // full colour\r\nVSync=0\nFrameRate=30\nShowFps=1\nEnglish=1\nExit\nWindowMode=1\n",
      result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s.WindowMode, 0);
  EXPECT_EQ(s.Color, 32);
  EXPECT_EQ(s.VSync, 0);
  EXPECT_EQ(s.FrameRate, 30);
  EXPECT_EQ(s.ShowFps, 1);
  EXPECT_EQ(s.English, 1);
}

TEST(SystemIni, OnlyWindowModeThenExit) {
  TempFolder folder;
  int result = 0;
  SystemIniSettings s = Read(folder, "WindowMode=1\nExit\n", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s.WindowMode, 1);
  EXPECT_EQ(s.FrameRate, 60);
  EXPECT_EQ(s.VSync, 2);
}

TEST(SystemIni, MissingFileOrMissingExitFails) {
  TempFolder folder;
  SystemIniSettings s;
  // Nothing has been written to the folder yet, so this is the missing-file case.
  EXPECT_EQ(LoadSystemIni("System.ini", s, DefaultKeys()), 0);
  int result = 1;
  Read(folder, "WindowMode=0\nColor=16\n", result);
  EXPECT_EQ(result, 0);
  Read(folder, "WindowMode=0", result);  // the file ends inside a value
  EXPECT_EQ(result, 0);
  // The explicit length keeps the bytes after the NUL, where a plain literal would stop: 13 for
  // the line, 1 for the NUL and 4 for "rest" make 18. The NUL ends the file as Exit does, so the
  // load succeeds.
  SystemIniSettings nul = Read(folder, std::string("FrameRate=45\n\0rest", 18), result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(nul.FrameRate, 45);
}

TEST(SystemIni, KeysAreCaseSensitiveAndProjectNamed) {
  TempFolder folder;
  int result = 0;
  SystemIniSettings s = Read(folder, "windowmode=0\nFrameRate=abc\nExit\n", result);
  EXPECT_EQ(s.WindowMode, 2);
  EXPECT_EQ(s.FrameRate, 0);  // no digits: 0
  auto keys = DefaultKeys();
  keys[0].name = "Fenster";
  SystemIniSettings renamed = Read(folder, "Fenster=1\nWindowMode=0\nExit\n", result, keys);
  EXPECT_EQ(renamed.WindowMode, 1);
  // A key matching an entry past the sixth stores nothing.
  keys.push_back({"Extra", 9});
  SystemIniSettings extra = Read(folder, "Extra=5\nExit\n", result, keys);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(extra.WindowMode, 2);
  EXPECT_EQ(extra.ShowFps, 2);
  EXPECT_EQ(extra.English, 0);
}

TEST(SystemIni, KeysComeFromTheSystemRecord) {
  TempFolder folder;
  // The report must exist before the keys are taken, since the note on the missing entries is read
  // back from it below.
  CreateReportFile("r.txt");
  VECTOR_CLASS<cIni> entries;
  entries.emplace_back("Mode", 1);
  entries.emplace_back("Depth", 16);
  std::vector<SystemIniKey> keys = SystemIniKeysFrom(entries);
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].name, "Mode");
  EXPECT_EQ(keys[1].defaultValue, 16);
  EXPECT_EQ(keys[3].name, "FrameRate");  // missing entries keep the built-in keys
  EXPECT_NE(folder.ReadBytes("r.txt").find("2 of its 6 keys"), std::string::npos);
}

TEST(SystemIni, LongKeysAndValuesStayInBounds) {
  TempFolder folder;
  int result = 0;
  // The oversized key matches no entry, so nothing is stored, and reading must still get as far as
  // Exit to answer 1.
  SystemIniSettings s = Read(folder, std::string(5000, 'K') + "=" + std::string(5000, '7') + "\nExit\n", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s.WindowMode, 2);
}

TEST(SystemIni, DerivedTiming) {
  // With VSync 0 the frame rate is held to 20 to 60: 10 gives 20 and 100 gives 60. With VSync 5
  // the stored 30 gives way to 60. The other columns agree with whole-number division of the
  // resulting rate: at 45, 600 / 45 = 13 for the fade, 45 * 3 / 10 = 13 for the delay and 45 / 10
  // = 4 for the interval.
  struct Case { int vsync, frameRate, rate, fade, delay, interval; } cases[] = {
      {5, 30, 60, 10, 18, 6}, {0, 100, 60, 10, 18, 6}, {0, 10, 20, 30, 6, 2},
      {0, 30, 30, 20, 9, 3},  {0, 45, 45, 13, 13, 4},  {0, 20, 20, 30, 6, 2},
  };
  for (auto& c : cases) {
    SystemIniSettings s;
    s.VSync = c.vsync;
    s.FrameRate = c.frameRate;
    DisplayTiming t = DeriveDisplayTiming(s);
    EXPECT_EQ(t.frameRate, c.rate) << c.frameRate;
    EXPECT_EQ(t.fadeStep, c.fade) << c.frameRate;
    EXPECT_EQ(t.repeatDelay, c.delay) << c.frameRate;
    EXPECT_EQ(t.repeatInterval, c.interval) << c.frameRate;
  }
}

TEST(SystemIni, ColourDepthCheck) {
  SystemIniSettings s;
  s.Color = 24;
  EXPECT_EQ(CheckColorDepth(s, false, 32), "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
  // Color 0 leaves the choice to the check, which writes it back into s. With the flag true it
  // takes the screen's own depth, here 16.
  s.Color = 0;
  EXPECT_EQ(CheckColorDepth(s, true, 16), "");
  EXPECT_EQ(s.Color, 16);
  // Set again before the call because the previous check stored 16.
  s.Color = 0;
  EXPECT_EQ(CheckColorDepth(s, true, 24), "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
  s.Color = 16;
  EXPECT_EQ(CheckColorDepth(s, true, 32), "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！");
  // With the flag false, 0 becomes 32 even though the screen is at 16.
  s.Color = 0;
  EXPECT_EQ(CheckColorDepth(s, false, 16), "");
  EXPECT_EQ(s.Color, 32);
}

}  // namespace
