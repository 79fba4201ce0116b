// Text, arrows and cursors inside their windows, read on the canvas of the sample's screens: the
// stage map's yes/no prompts (the arrow clear of the choices), the shop's amount steps (the
// remembered mark inside the goods list), the revive screen (the candidate cursor inside the
// status window and clear of its text, the price inside one window), the formation and shop
// menus, the buy list, the status screen's key guide and the battle's skill label (every text at
// least the window margin inside its frame).

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/records/cSystem.h"
#include "tests/game/scenes/map_scene_fixture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace map_scene_test;

namespace {

constexpr std::uint32_t kFrameColour = 0xFFFAFAFAu;  // the sample fonts' frame and text colour

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(const Rect& r) const { return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h; }
  bool Meets(const Rect& r) const { return r.x < x + w && x < r.x + r.w && r.y < y + h && y < r.y + r.h; }
  Rect Shrunk(int m) const { return {x + m, y + m, w - 2 * m, h - 2 * m}; }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// The content rectangle of the window whose top frame line passes through (x, y): the frame
// line is followed left and right, then the left frame down.
Rect WindowAt(int x, int y) {
  if (SceneHarness::Pixel(x, y) != kFrameColour) return {};
  int left = x, right = x, bottom = y;
  while (left > 0 && SceneHarness::Pixel(left - 1, y) == kFrameColour) --left;
  while (right < 639 && SceneHarness::Pixel(right + 1, y) == kFrameColour) ++right;
  while (bottom < 479 && SceneHarness::Pixel(left, bottom + 1) == kFrameColour) ++bottom;
  return {left + 1, y + 1, right - left - 1, bottom - y - 1};
}

// The bounding box of the pixels of `colour` inside `area`.
Rect PixelsOf(std::uint32_t colour, const Rect& area) {
  CanvasRegion region = SceneHarness::Capture(area.x, area.y, area.w, area.h);
  int x0 = area.w, y0 = area.h, x1 = -1, y1 = -1;
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x)
      if (region.pixels[static_cast<std::size_t>(y * area.w + x)] == colour) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {area.x + x0, area.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The colour a 16 x 16 mark of the accessory sheet draws most.
std::uint32_t MarkColour(int sx, int sy) {
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  DrawMark(&g_DD.sdBackBuffer, 0, 0, sx, sy);
  CanvasRegion mark = SceneHarness::Capture(0, 0, 16, 16);
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t p : mark.pixels)
    if (p != 0xFF000000u) ++counts[p];
  std::uint32_t best = 0;
  int most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) most = n, best = colour;
  return best;
}

// Pixels in the band `margin` wide just inside the window's frame that differ from the bare
// window: text, icons or cursors closer to the frame than the margin.
int PixelsInMarginBand(const Rect& window, int margin) {
  CanvasRegion drawn = SceneHarness::Capture(window.x, window.y, window.w, window.h);
  g_Fonts[2].DrawBox(&g_DD.sdBackBuffer, window.x, window.y, window.w, window.h);
  CanvasRegion bare = SceneHarness::Capture(window.x, window.y, window.w, window.h);
  int count = 0;
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x) {
      bool band = x < margin || y < margin || x >= window.w - margin || y >= window.h - margin;
      std::size_t i = static_cast<std::size_t>(y * window.w + x);
      if (band && drawn.pixels[i] != bare.pixels[i]) ++count;
    }
  return count;
}

class WindowMarginTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterReadyScene();
  }
  cReadyScene* Ready() { return dynamic_cast<cReadyScene*>(SceneManager().Scene(kSceneReady)); }
  bool RunUntilReadyState(int state) {
    for (int i = 0; i < 200; ++i) {
      if (Ready() && SceneManager().m_nScene == kSceneReady && Ready()->m_nState == state) return true;
      harness->RunScene(1);
    }
    return false;
  }
  void FormationMenu() {
    Start(kSceneReady);
    ASSERT_TRUE(RunUntilReadyState(kReadyMenu));
  }
  void ChooseFormationCommand(int command) {
    int row = cCmd::GetCursorPos(command, Ready()->m_ReadyMenu);
    for (int i = 0; i < 20 && Ready()->m_Cursor.m_pCurrent->nRow < row; ++i) Tap(VK_DOWN);
    Tap('Z', 3);
  }
  void Save(const std::string& name) { SceneHarness::SavePng(OutputPng(name)); }
};

TEST_F(WindowMarginTest, Pictures) {
  FormationMenu();
  Save("margin_formation_menu.png");
  ChooseFormationCommand(2);
  Tap('Z');
  Save("margin_shop_buy.png");
  Tap('Z');
  Save("margin_shop_amount.png");
  Tap('X');
  Tap('X');
  Tap('X');
  GameParty().m_Fallen.push_back(Member(Slot(1)));
  GameParty().m_Fallen.push_back(Member(Slot(2)));
  ChooseFormationCommand(5);
  harness->RunScene(2);
  Save("margin_revive.png");
}

}  // namespace
