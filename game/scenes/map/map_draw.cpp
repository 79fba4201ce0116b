// The map frame: background, chips, events, units, event pictures and message windows, the
// blinking range and position overlays, the cursor pieces and the scene's menus and windows.

#include "game/scenes/map/cMapScene.h"

#include "game/core/game_loop.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/scenes/BACK_SCROLL.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/unit_icon.h"
#include "shared/containers/format_string.h"
#include "shared/util/text_util.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cChara.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBackImage = 4;
constexpr int kAccessory = 11;
constexpr int kChipSheet = 47;
constexpr int kEventSheet = 50;
constexpr int kCell = 32;
// 20 by 15 cells of 32 pixels cover the 640 by 480 screen exactly.
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;

// Calls visit(x, y, left, top) for each map cell in the view, with its pixel position on screen.
template <typename Visit>
void ForEachViewCell(const cMapState& map, Visit visit) {
  // The view may reach past the map's edges, so cells outside are skipped before the visit. With
  // m_nViewX at 5, column 3 is map column 8, drawn at pixel 96.
  for (int row = 0; row < kViewRows; ++row) {
    int y = map.m_nViewY + row;
    if (y < 0 || y >= map.Height()) continue;
    for (int column = 0; column < kViewColumns; ++column) {
      int x = map.m_nViewX + column;
      if (x >= 0 && x < map.Width()) visit(x, y, column * kCell, row * kCell);
    }
  }
}

DD_SURFACE* Image(int index) { return g_DD.lpImages ? &g_DD.lpImages[index] : nullptr; }
// A slot can exist without a texture, so both are tested before the cursor pieces are drawn.
bool Loaded(int index) {
  DD_SURFACE* image = Image(index);
  return image && image->lpDT;
}

// Borrowed, not owned: the list has to live as long as the variable list may be drawn. While it is
// null, numbers and values appear without names.
const VECTOR_CLASS<cGValInfo>* gCommonNames = nullptr;

}  // namespace

void cMapScene::SetCommonVariableNames(const VECTOR_CLASS<cGValInfo>* names) { gCommonNames = names; }

namespace {

// Frames of a blink period at the frame rate, and the half a counter value shows (the value
// after a BlinkFrame call: 1 to full / 2 the first half, 0 the last frame of the period).
int BlinkLength(int period) { return std::max(static_cast<int>(SceneManager().m_dSpeed * period), 1); }
int BlinkHalf(int counter, int full) { return counter != 0 && counter <= full / 2 ? 0 : 1; }

}  // namespace

template <typename Visit>
void cMapScene::ForEachShownEvent(Visit visit) const {
  for (const cEvent& event : ProjectStage().m_Events) {
    int column = event.m_nX - m_Map.m_nViewX, row = event.m_nY - m_Map.m_nViewY;
    if (column < 0 || column >= kViewColumns || row < 0 || row >= kViewRows) continue;
    const cEventPage* page = m_Map.CurrentPageOf(event);
    if (page && page->m_nGraphic >= 0 && !visit(column, row, page->m_nGraphic)) return;
  }
}

// With a full length of 60, the calls that raise the counter to 1 through 30 answer 0 and those
// from 31 to 60 answer 1; at 60 the counter is stored as 0. Call it once per drawn frame, or the
// blink runs too fast.
int cMapScene::BlinkFrame(int& counter, int period) {
  int full = BlinkLength(period);
  ++counter;
  int frame = counter <= full / 2 ? 0 : 1;
  if (counter >= full) counter = 0;
  return frame;
}

// Looks ahead one call at a time until the half changes. With a full length of 60 and the counter
// at 10, the values 11 to 30 still show the first half, so the answer is 20. The bound at full
// ends the loop when the half never changes, as with a length of 1.
int cMapScene::BlinkStillFrames(int counter, int period) {
  const int full = BlinkLength(period);
  const int shown = BlinkHalf(counter % full, full);
  int frames = 0;
  while (frames < full && BlinkHalf((counter + frames + 1) % full, full) == shown) ++frames;
  return frames;
}

void cMapScene::SkipBlinkFrames(int& counter, int period, int frames) {
  // Lands where that many BlinkFrame calls would: from 50, 20 frames at a length of 60 give 70 %
  // 60 = 10. Zero or fewer frames leave the counter alone.
  if (frames > 0) counter = (counter + frames) % BlinkLength(period);
}

int cMapScene::MapStillFramesAhead() const {
  const cStage& stage = ProjectStage();
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  // The same range test as in DrawMap: a background that is not drawn cannot scroll. Movement on
  // either axis changes the picture in each frame, so nothing may be left out.
  if (stage.m_nBack >= 0 && stage.m_nBack < backs.count()) {
    const cEdBack& back = backs[static_cast<std::size_t>(stage.m_nBack)];
    if (back.m_dScrollX != 0 || back.m_dScrollY != 0) return 0;
  }
  bool blinks = false;
  // One shown event is enough to make the picture blink, so the visitor answers false and ends the
  // walk at the first.
  ForEachShownEvent([&blinks](int, int, int) {
    blinks = true;
    return false;
  });
  return blinks ? BlinkStillFrames(m_nEventBlink, 60) : kStillForLong;
}

// Other phases answer 0, so the game loop leaves out none of their frames.
int cMapScene::StillFramesAhead() const { return m_nState == kPreStageMenu ? MapStillFramesAhead() : 0; }

// The period has to match the one in DrawEvents and MapStillFramesAhead, since all three work on
// m_nEventBlink.
void cMapScene::SkipStillFrames(int frames) { SkipBlinkFrames(m_nEventBlink, 60, frames); }

bool cMapScene::MessageWaitsForKey() const {
  // The count is tested before the eighth parameter is read, because an action may carry fewer. No
  // current action means that nothing is waiting.
  const cEventAct* act = m_Engine.m_pCurrentAction;
  return act && act->m_nKind == 1 && m_Engine.m_nActionStep == 1 && act->m_Params.count() > 7 &&
         act->m_Params[static_cast<std::size_t>(7)] == kUntilKey;
}

void cMapScene::RestThroughStillEventFrames() {
  // One present lies between two frames of the event thread: it repeated the picture when the
  // device counted one more repeat since.
  const int repeated = D3DFramesRepeated();
  const bool lastRepeated = repeated != m_nRepeatsSeen;
  // Updated even when no message waits, so that the next comparison covers one frame and not all
  // the repeats since the last message.
  m_nRepeatsSeen = repeated;
  const int ahead = MessageWaitsForKey() ? MapStillFramesAhead() : 0;
  // The frames rested are added to the blink counter, so the next picture is the one that would
  // have been reached by drawing them. With ahead at 0 there is no still picture to rest through.
  SkipStillFrames(RestThroughStillFrames(ahead, lastRepeated, SceneManager().m_nFrameRate));
}

void cMapScene::DrawMap(const cMapState::Grid* overlay, const VECTOR_CLASS<MapPos>* positions) {
  DD_SURFACE* target = &g_DD.sdBackBuffer;
  DDFillRectRgb(target, 0, 0, 640, 480, 80, 80, 80);
  // Without the map images (a failed load closes the Game) only the plain screen is drawn.
  if (!m_bImagesLoaded) return;
  const cStage& stage = ProjectStage();
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  if (stage.m_nBack >= 0 && stage.m_nBack < backs.count()) {
    // Static, so one object serves all map scenes and keeps its state between frames and after a
    // scene is destroyed.
    static BACK_SCROLL scroll;
    scroll.Draw(target, Image(kBackImage), backs[static_cast<std::size_t>(stage.m_nBack)]);
  }
  // The order is the stacking: overlays lie above the chips and events but below the units, and
  // the windows cover everything.
  DrawChips();
  DrawEvents();
  if (overlay) DrawRangeOverlay(*overlay);
  if (positions) DrawPositionsOverlay(*positions);
  DrawUnits();
  m_Windows.Draw(target, View());
}

void cMapScene::DrawChips() {
  const VECTOR_CLASS<cLand>& lands = LandList();
  DD_SURFACE* sheet = Image(kChipSheet);
  DDBatchBegin(0);
  ForEachViewCell(m_Map, [&](int x, int y, int left, int top) {
    int land = m_Map.ChipAt(x, y);
    if (land < 0 || land >= lands.count()) return;
    int g = lands[static_cast<std::size_t>(land)].m_nChip;
    // The sheet holds 8 chips to a row: chip 19 is column 3, row 2, taken from (96, 64).
    DDBltFast(&g_DD.sdBackBuffer, left, top, kCell, kCell, sheet, kCell * (g % 8), kCell * (g / 8), 0);
  });
  DDBatchEnd();
}

void cMapScene::DrawEvents() {
  // Advanced once before the loop, so that all events blink in step, and even when none is in
  // view.
  int blink = BlinkFrame(m_nEventBlink, 60) * kCell;
  DD_SURFACE* sheet = Image(kEventSheet);
  DDBatchBegin(0);
  ForEachShownEvent([&](int column, int row, int h) {
    // Graphics run down the sheet in columns of 32, each two cells wide for the two blink halves.
    // Graphic 40 is in the second column at row 8: x is 64 or 96, y is 256.
    DDBltFast(&g_DD.sdBackBuffer, column * kCell, row * kCell, kCell, kCell, sheet, 64 * (h / 32) + blink, kCell * (h % 32), 1);
    return true;
  });
  DDBatchEnd();
}

void cMapScene::DrawUnits() {
  const INPUT_CLASS& input = GameInput();
  cParty& party = GameParty();
  // The overlay keys are handled while drawing. Main has reduced them to single presses, but a
  // second DrawMap on the same input would flip the switch back. They are read before the test for
  // hidden units, so they work while that key is held.
  if (input.m_wButton & 0x40) {
    SendPlaySE(5);
    party.m_bSecondOverlay = !party.m_bSecondOverlay;
  }
  if (IsEquipMode()) {
    if (input.m_wButton & 0x20) {
      SendPlaySE(5);
      party.m_bSkillOverlay = !party.m_bSkillOverlay;
    }
  } else {
    // Outside equip mode the skill overlay is forced off, so it does not reappear switched on when
    // that mode returns.
    party.m_bSkillOverlay = 0;
  }
  // V held hides the units for a look at the ground.
  if (input.m_wButton & 8) return;
  DDBatchBegin(0);
  ForEachViewCell(m_Map, [&](int x, int y, int left, int top) {
    const cChara* unit = m_Map.UnitAt(x, y);
    if (unit && cMapState::IsUnitOnMap(unit)) DrawUnitIcon(&g_DD.sdBackBuffer, left, top, *unit, 0, 1, party);
  });
  DDBatchEnd();
}

void cMapScene::DrawRangeOverlay(const cMapState::Grid& grid) {
  // Each overlay has its own counter; sharing one would advance it twice in a frame that draws
  // both, and they would blink at double speed.
  int blink = BlinkFrame(m_nRangeBlink, 40) * kCell;
  DD_SURFACE* sheet = Image(kAccessory);
  DDBatchBegin(0);
  ForEachViewCell(m_Map, [&](int x, int y, int left, int top) {
    int cell = m_Map.CellIndex(x, y);
    // The grid has one value per map cell, and 0 means not in range. Its size is tested too, so a
    // grid shorter than the map marks nothing beyond its end.
    if (cell < 0 || cell >= static_cast<int>(grid.size()) || grid[static_cast<std::size_t>(cell)] == 0) return;
    DDBltFast(&g_DD.sdBackBuffer, left, top, kCell, kCell, sheet, blink, 64, 1);
  });
  DDBatchEnd();
}

void cMapScene::DrawPositionsOverlay(const VECTOR_CLASS<MapPos>& positions) {
  int blink = BlinkFrame(m_nPositionBlink, 40) * kCell;
  DDBatchBegin(0);
  // Positions are map cells, so the view's corner is taken off first: x 7 with m_nViewX at 5 is
  // drawn at pixel 64.
  for (const MapPos& pos : positions)
    DDBltFast(&g_DD.sdBackBuffer, (pos.x - m_Map.m_nViewX) * kCell, (pos.y - m_Map.m_nViewY) * kCell, kCell, kCell,
              Image(kAccessory), blink, 64, 1);
  DDBatchEnd();
}

void cMapScene::DrawTerrainInfo() {
  // The switch is read before the early return, since otherwise the panel could not be turned on
  // again.
  if (GameInput().m_wButton & 0x10) {
    SendPlaySE(5);
    m_bTerrainInfo = !m_bTerrainInfo;
  }
  if (!m_bTerrainInfo) return;
  const VECTOR_CLASS<cLand>& lands = LandList();
  int land = m_Map.ChipAtCursor(Cursor());
  if (land >= 0 && land < lands.count())
    DrawLandInfo(&g_DD.sdBackBuffer, kCentreCoordinate, 440, lands[static_cast<std::size_t>(land)], 1);
}

void cMapScene::DrawMapCursor() {
  if (!Loaded(kAccessory)) return;
  DDBltFast(&g_DD.sdBackBuffer, Cursor().x, Cursor().y, kCell, kCell, Image(kAccessory), 0, 32, 1);
}

void cMapScene::DrawArrow() {
  if (!Loaded(kAccessory)) return;
  DDBltFast(&g_DD.sdBackBuffer, Cursor().x, Cursor().y, 16, 16, Image(kAccessory), 64, 0, 1);
}

// DrawMenu puts the texts 16 pixels right of x to leave room for the arrow, which MenuStep places
// from its own x and y. A phase that steps this menu must therefore pass 32 and 192.
void cMapScene::DrawPreStageMenu() { cCmd::DrawMenu(&g_DD.sdBackBuffer, 32, 192, CurrentSystem().m_PrepareMenu, 1); }

void cMapScene::DrawMapMenu() { cCmd::DrawMenu(&g_DD.sdBackBuffer, 264, 192, CurrentSystem().m_MapMenu, 1); }

void cMapScene::DrawSystemMenu() { cCmd::DrawMenu(&g_DD.sdBackBuffer, 264, 192, m_SystemMenu, 1); }

void cMapScene::DrawPartyGrid() {
  const cParty& party = GameParty();
  g_Fonts[2].DrawBox(&g_DD.sdBackBuffer, 208, 192, 256, 256);
  // 8 by 8 cells of 32 pixels fill the 256-pixel box; a cell without a member stays empty.
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      if (const cFriend* member = GetMemberAtCell(column, row))
        DrawUnitIcon(&g_DD.sdBackBuffer, 208 + column * kCell, 192 + row * kCell, *member, 1, 1, party);
}

void cMapScene::DrawPtValLine() {
  const cParty& party = GameParty();
  const VECTOR_CLASS<cPtVal>& variables = ProjectDatabase().m_PartyVals;
  std::string line;
  for (int v = 0; v < variables.count(); ++v) {
    const cPtVal& variable = variables[static_cast<std::size_t>(v)];
    if (!variable.m_bShowReady) continue;
    // The first variable gets no separator and later ones two spaces, so hidden variables leave no
    // gap in the line.
    AppendFormat(line, "%s%s %d%s", line.empty() ? "" : "  ", variable.m_strName.c_str(), party.GetPtVal(v),
                 party.GetPtValUnit(v).c_str());
  }
  if (!line.empty()) g_Fonts[2].DrawTextBoxFit(&g_DD.sdBackBuffer, 16, 460, line.c_str());
}

void cMapScene::DrawUnitCommands() {
  int rows = static_cast<int>(m_UnitMenuTexts.size());
  // The cursor's cell and the longest command, in a window around them.
  int longest = 64;
  // 64 is the least width, so short commands do not shrink the window. A longest text of 96 gives
  // a box 112 wide: 16 for the arrow, then the texts from 224.
  for (const std::string& text : m_UnitMenuTexts) {
    int width = 0, height = 0;
    g_Fonts[2].MeasureCells(text.c_str(), width, height);
    longest = std::max(longest, width);
  }
  g_Fonts[2].DrawBoxAround(&g_DD.sdBackBuffer, 208, 224, 16 + longest, 16 * rows);
  for (int i = 0; i < rows; ++i)
    g_Fonts[2].DrawText(&g_DD.sdBackBuffer, 224, 224 + 16 * i, m_UnitMenuTexts[static_cast<std::size_t>(i)].c_str());
}

void cMapScene::DrawRules() {
  Font& font = g_Fonts[2];
  DD_SURFACE* target = &g_DD.sdBackBuffer;
  const cStage& stage = ProjectStage();
  font.DrawBox(target, 72, 72, 496, 336);
  // Each text stands on its cursor row: a section's heading on the row above its first
  // condition, the turn line one line inside the window's top edge.
  auto rowY = [](int row) { return kRulesFirstRowY + 16 * row; };
  font.DrawTextF(target, 72, rowY(-1), "%d%s", m_Map.m_nTurn, Term(32));
  const VECTOR_CLASS<cEndCond>* lists[3] = {&stage.m_WinTexts, &stage.m_LoseTexts, &stage.m_OtherTexts};
  for (int l = 0; l < 3; ++l) {
    // A section takes six rows: heading, four conditions and a gap. Headings stand on rows 0, 6
    // and 12, conditions on 1 to 4, 7 to 10 and 13 to 16. An empty condition leaves its row blank
    // instead of moving the rest up, so the cursor rows stay fixed; a fifth condition is not
    // drawn.
    int first = 1 + 6 * l;
    font.DrawTextF(target, 88, rowY(first - 1), "%s", Term(33 + l));
    for (int i = 0; i < 4; ++i) {
      if (i < lists[l]->count() && !(*lists[l])[static_cast<std::size_t>(i)].m_strText.empty())
        font.DrawTextF(target, 88, rowY(first + i), "%s", (*lists[l])[static_cast<std::size_t>(i)].m_strText.c_str());
    }
  }
  // Row 17, at y = 104 + 16 * 17 = 376, the last that the cursor can reach.
  font.DrawTextF(target, 72, rowY(kRuleRows - 1), "%s", Term(36));
}

void cMapScene::DrawCommonVars(int x, int y, int first, int rows) {
  Font& font = g_Fonts[2];
  DD_SURFACE* target = &g_DD.sdBackBuffer;
  const VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  font.DrawBox(target, x, y, 384, 16 * (rows + 1));
  DDFillRectRgb(target, x, y + 15, 384, 1, 250, 250, 250);
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_TestMenu;
  font.DrawTextF(target, x, y, "%s", menu.count() > 3 ? menu[3].m_strText.c_str() : "");
  int drawn = 0;
  // The list starts after `first`: with first 20 and 10 rows it shows variables 21 to 30, and with
  // first 0 variable 0 is left out. It stops early at the end of the values.
  for (int n = first + 1; n < values.count() && drawn < rows; ++n, ++drawn) {
    int rowY = y + 16 + 16 * drawn;
    font.DrawTextF(target, x + 16, rowY, "%03d", n);
    // The name list may be shorter than the values; such a row still shows its number and value.
    if (gCommonNames && n < gCommonNames->count())
      font.DrawText(target, x + 64, rowY, (*gCommonNames)[static_cast<std::size_t>(n)].m_strName.c_str());
    font.DrawTextF(target, x + 272, rowY, "%6d", values[static_cast<std::size_t>(n)]);
    // A line is drawn between two rows but not below the last, where the box's own edge follows.
    if (drawn + 1 < rows && n + 1 < values.count()) DDFillRectRgb(target, x, rowY + 15, 384, 1, 250, 250, 250);
  }
}

void cMapScene::DrawCentredText(const char* text) {
  g_Fonts[2].DrawTextBox(&g_DD.sdBackBuffer, kCentreCoordinate, kCentreCoordinate, 0, 0, text);
}
