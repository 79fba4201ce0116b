// What a task bar reads of the programs' windows on an X server of the test's own, with openbox
// and without a window manager: the Editor's main window and a test play's Game window each carry
// the class that their desktop entry names as StartupWMClass, and the programs' icon picture
// (_NET_WM_ICON) pixel for pixel. Picture: build/test_output/real_display_window_identity_*.png.

#include "tests/real_display/editor_session.h"

#include "shared/app/app_icon.h"

#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value of `key` in the desktop entry `file` of the packaging folder; empty when it has none.
std::string DesktopEntryValue(const std::string& file, const std::string& key) {
  std::ifstream in(std::string(DRAVENFOLD_SOURCE_DIR) + "/packaging/" + file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

// Whether the icon picture is the programs' icon drawn at its size. Alpha is exact; a colour
// may be off by the rounding of a premultiplied copy (Qt keeps pixmaps premultiplied).
bool IsTheProgramsIcon(const WindowIcon& icon) {
  if (icon.width != icon.height || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.width) return false;
  const std::vector<std::uint8_t> rgba = DrawAppIcon(icon.width);
  for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
    const std::uint32_t shown = icon.pixels[i];
    const int alpha = rgba[i * 4 + 3];
    if (static_cast<int>(shown >> 24) != alpha) return false;
    for (int channel = 0; channel < 3; ++channel) {
      const int drawn = rgba[i * 4 + channel] * alpha, got = static_cast<int>((shown >> (16 - 8 * channel)) & 0xFF) * alpha;
      if (std::abs(drawn - got) > 255) return false;
    }
  }
  return true;
}

class WindowIdentity : public RealDisplayTest {
 protected:
  // The window's class is the one its desktop entry names, and one of its icons is the
  // programs' picture.
  void ExpectIdentity(XWindow window, const std::string& entry, const std::string& what) {
    const std::string named = DesktopEntryValue(entry, "StartupWMClass");
    EXPECT_FALSE(named.empty()) << entry << " names no window class";
    std::string instance, windowClass;
    ASSERT_TRUE(x.ClassHint(window, &instance, &windowClass)) << what << " has no WM_CLASS";
    EXPECT_EQ(windowClass, named) << what << "'s class (instance " << instance << ")";
    const std::vector<WindowIcon> icons = x.Icons(window);
    ASSERT_FALSE(icons.empty()) << what << " offers no icon";
    std::ostringstream sizes;
    bool found = false;
    for (const WindowIcon& icon : icons) {
      sizes << ' ' << icon.width << 'x' << icon.height;
      if (IsTheProgramsIcon(icon)) found = true;
    }
    EXPECT_TRUE(found) << what << "'s icons are not the programs' picture; sizes:" << sizes.str();
  }
};

TEST_P(WindowIdentity, EditorMainWindowCarriesItsDesktopEntrysClassAndTheIcon) {
  ExpectIdentity(MainWindow(), "org.dravenfold.Editor.desktop", "the Editor's main window");
}

TEST_P(WindowIdentity, TestPlayGameWindowCarriesItsDesktopEntrysClassAndTheIcon) {
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_F5);
  const TestPlay play = WaitForTestPlay();
  ASSERT_NE(play.window, 0u);
  SaveScreen("real_display_window_identity_" + WindowManagerName({GetParam(), 0}) + ".png");
  ExpectIdentity(play.window, "org.dravenfold.Game.desktop", "the Game's window");
  EndTestPlay(play);
}

INSTANTIATE_TEST_SUITE_P(, WindowIdentity, ::testing::Bool(), WindowManagerName);

}  // namespace
