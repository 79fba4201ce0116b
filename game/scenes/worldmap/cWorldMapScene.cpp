/*
 * Runs the world map screen, where the party walks over cells and picks stages. The cursor's
 * column and row are the party's position: MoveParty changes them, SetScroll derives the view from
 * them and LookUpEvent finds the event and page under them, so those two must follow a move.
 * DrawMap paints the layers into a buffer slot, and DrawFrame copies that buffer and adds the
 * party figure. Select hands over to ConfirmStage, which loads the stage file and ends in
 * EnterStage or LeaveConfirmation. The position is also written to the party record, where it
 * outlasts the scene.
 */
#include "game/scenes/worldmap/cWorldMapScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/rules/world/world_map_rules.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/scene_ops.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/picture_path.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kBackImage = 2;
constexpr int kAccessory = 11;
constexpr int kChipSheet = 44;
constexpr int kEventSheet = 45;
constexpr int kWorldBack = 46;
constexpr int kMapBuffer = 65;
constexpr int kCell = 32;
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;
// The figure stands on cell (9, 7) of the 20 by 15 view while the map scrolls beneath it.
// SetScroll's kPartyColumn and kPartyRow must match, or it is drawn beside its real cell.
constexpr int kPartyX = 288;
constexpr int kPartyY = 224;
constexpr int kConfirmTop = 272;
constexpr int kWorldMusic = 1;
constexpr int kTermChallenge = 29;
constexpr int kTermDecline = 30;
constexpr int kTermNoLeader = 31;

DD_SURFACE* Image(int index) { return g_DD.lpImages ? &g_DD.lpImages[index] : nullptr; }

const char* Term(int index) {
  const VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  return index < terms.count() ? terms[static_cast<std::size_t>(index)].c_str() : "";
}

const cEdBack* WorldBackRecord() {
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  int number = ProjectWorldMap().m_nBack;
  if (number < 0 || number >= backs.count()) return nullptr;
  return &backs[static_cast<std::size_t>(number)];
}

// Compares addresses, so the pointer has to come from the world map's own list; a copy, or null,
// gives kNoStageEvent.
int EventIndex(const cWorldEvent* event) {
  const VECTOR_CLASS<cWorldEvent>& events = ProjectWorldMap().m_Events;
  for (int i = 0; i < events.count(); ++i)
    if (&events[static_cast<std::size_t>(i)] == event) return i;
  return cParty::kNoStageEvent;
}

}  // namespace

int cWorldMapScene::s_nWalkCounter = 0;
bool cWorldMapScene::s_bStageLoaded = false;
int cWorldMapScene::s_nLastScrollX = -1;
int cWorldMapScene::s_nLastScrollY = -1;

cWorldMapScene::cWorldMapScene() {
  m_Handlers = {[this] { FadeIn(); }, [this] { Select(); }, [this] { ConfirmStage(); }, [this] { Exit(); }};
}

cWorldMapScene::~cWorldMapScene() {
  if (!g_DD.lpImages) return;
  for (int index : {kWorldBack, kChipSheet, kEventSheet, kMapBuffer, kBackImage}) DDReleaseSurface(Image(index));
}

void cWorldMapScene::Init() {
  const cSystem& system = CurrentSystem();
  const cWorldMap& world = ProjectWorldMap();
  cParty& party = GameParty();
  int music = party.m_Bgm.count() > kWorldMusic ? party.m_Bgm[kWorldMusic] : 0;
  BYTE loop = system.m_BgmLoop.count() > kWorldMusic ? system.m_BgmLoop[kWorldMusic] : 0;
  SceneManager().RequestBgm(music, loop, kWorldMusic);
  // The file name comes from the world map record, so it has to be in the table before LoadImages
  // runs.
  ImageTable[kWorldBack].szFileName = world.m_strBackImage;
  // The back image stays first, so that kWithBack + 1 with a count of 3 names the list without it.
  static const int kWithBack[] = {kWorldBack, kChipSheet, kEventSheet, kMapBuffer};
  bool withBack = world.m_bUseBackImage && !world.m_strBackImage.empty();
  bool loaded = g_DD.lpImages && (withBack ? LoadImages(g_DD.lpImages, kWithBack, 4)
                                           : LoadImages(g_DD.lpImages, kWithBack + 1, 3));
  if (!loaded) {
    PostCloseWindow(GetMainWindowHandle());
    return;
  }
  if (const cEdBack* back = WorldBackRecord()) LoadPicture(kBackImage, *back);
  for (cFriend& member : PartyMembers())
    if (member.m_nClass != 0) ResetAfterStage(member);
  ReportWorldPageRanges(world, party);
  CURSOR_CLASS& cursor = GameCursor();
  cursor.Reset();
  cursor.m_pCurrent->nColumn = party.m_nWorldX;
  cursor.m_pCurrent->nRow = party.m_nWorldY;
  cursor.m_pCurrent->x = kPartyX;
  cursor.m_pCurrent->y = kPartyY;
  SetScroll();
  // The party's facing on the world map is kept in the party's new-game word, which a new game
  // clears (facing down).
  m_nFacing = party.m_nNewGame;
  LookUpEvent();
  // Gives LeaveConfirmation a cell to return to even before the first step.
  m_Saved = *cursor.m_pCurrent;
  DrawMap();
  m_nSub = 0;
}

void cWorldMapScene::LookUpEvent() {
  const CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
  m_pEvent = FindWorldEvent(ProjectWorldMap(), at.nColumn, at.nRow);
  m_pPage = GetActivePage(m_pEvent, GameParty());
}

void cWorldMapScene::SetScroll() {
  const CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
  // Goes negative when the party is nearer the left or top edge than its place in the view; the
  // drawing methods allow for that.
  m_nScrollX = at.nColumn - kPartyColumn;
  m_nScrollY = at.nRow - kPartyRow;
}

void cWorldMapScene::FadeIn() {
  DrawFrame();
  if (!DDFadeIn(SceneManager().m_nFadeStep)) return;
  cParty& party = GameParty();
  // With m_bWentBack set on an uncleared stage, the party is put back on the cell that MoveParty
  // recorded before the last step. Staying on an impassable stage page would make Select open the
  // confirmation again at once. The flag is spent even when the stage is cleared and the party
  // stays.
  if (m_pPage && m_pPage->m_nType == kWorldStage && party.m_bWentBack) {
    party.m_bWentBack = 0;
    if (!IsStageCleared(m_pPage, party)) {
      CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
      at.nColumn = party.m_nWorldCursorX;
      at.nRow = party.m_nWorldCursorY;
      party.m_nWorldX = at.nColumn;
      party.m_nWorldY = at.nRow;
      SetScroll();
      LookUpEvent();
      DrawMap();
    }
  }
  m_nState = kSelect;
}

void cWorldMapScene::MoveParty() {
  const int directions = GameInput().m_wDir;
  CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
  cParty& party = GameParty();
  // The low four bits are the directions. The cell is noted before the step, in the party record
  // for FadeIn and in m_Saved for LeaveConfirmation.
  if (directions & 0x0F) {
    party.m_nWorldCursorX = at.nColumn;
    party.m_nWorldCursorY = at.nRow;
    m_Saved = at;
  }
  int x = at.nColumn, y = at.nRow;
  bool allowed = StepWorldParty(ProjectWorldMap(), party, directions, x, y, m_nFacing);
  if (allowed) {
    at.nColumn = x;
    at.nRow = y;
    SetScroll();
    party.m_nNewGame = m_nFacing;
    if (m_nScrollX != s_nLastScrollX || m_nScrollY != s_nLastScrollY) DrawMap();
  }
  LookUpEvent();
  at.x = kPartyX;
  at.y = kPartyY;
}

void cWorldMapScene::Select() {
  MoveParty();
  const INPUT_CLASS& input = GameInput();
  PlayMoveSe(input.m_wDir, 3, 0);
  LookUpEvent();
  const cParty& party = GameParty();
  // A stage page whose stage number lies outside the cleared flags is refused (reported at Init).
  if (m_pPage && m_pPage->m_nType == kWorldStage && IsStageNumberValid(party, m_pPage->m_nStageNum)) {
    // An impassable stage page opens by merely standing on it. A passable one waits for button bit
    // 1 and opens if it may be replayed or is not cleared yet.
    bool open = !IsPassable(m_pPage, party);
    if (!open && (input.m_wButton & 1)) open = m_pPage->m_bReplay || !IsStageCleared(m_pPage, party);
    if (open) {
      OpenConfirmation();
      return;
    }
  }
  if (input.m_wButton & 2) {
    SendPlaySE(4);
    cParty& writable = GameParty();
    writable.m_nWorldX = GameCursor().m_pCurrent->nColumn;
    writable.m_nWorldY = GameCursor().m_pCurrent->nRow;
    m_nSub = 0;
    m_nState = kExit;
    SceneManager().m_nNextScene = kSceneReady;
    return;
  }
  DrawFrame();
}

void cWorldMapScene::OpenConfirmation() {
  cParty& party = GameParty();
  CURSOR_CLASS& cursor = GameCursor();
  party.m_nWorldX = cursor.m_pCurrent->nColumn;
  party.m_nWorldY = cursor.m_pCurrent->nRow;
  // The choice gets its own entry, so the party's cell survives underneath; both LeaveConfirmation
  // and the way into the stage pop it.
  cursor.Push(0);
  m_nState = kConfirm;
  m_nSub = kLoadStage;
}

void cWorldMapScene::LoadStageFile() {
  const std::string& path = m_pPage->m_strStageFile;
  // Cleared first, so that a refused path or a failed read leaves it false, and ConfirmStage then
  // turns a yes into going back.
  s_bStageLoaded = false;
  if (!IsInsideProjectFolder(path)) {
    WriteReport("stage file %s: outside the project folder; not opened", path.c_str());
  } else {
    s_bStageLoaded = LoadFresh(ProjectStage(), path) != 0;
  }
  if (!s_bStageLoaded) ErrorBoxF("ステージファイル %s が読み込めません！", path.c_str());
}

std::string cWorldMapScene::ConfirmationText() const {
  std::string text;
  // The space before each choice leaves room for the cursor, which is drawn at the text's left
  // edge.
  FormatString(text, "%s\n %s\n %s", m_pPage->m_strStageName.c_str(), Term(kTermChallenge), Term(kTermDecline));
  return text;
}

void cWorldMapScene::EnterStage() {
  cParty& party = GameParty();
  party.m_nNewGame = m_nFacing;
  party.m_nStageEvent = EventIndex(m_pEvent);
  party.m_nStageEventNum = m_pPage->m_nStageNum;
  m_nSub = 0;
  m_nState = kExit;
  SceneManager().m_nNextScene = kSceneMap;
}

void cWorldMapScene::ConfirmStage() {
  if (!m_pPage) {
    LeaveConfirmation();
    return;
  }
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  // Runs on the first call after OpenConfirmation and falls through to the choice in the same
  // call. Row 1, the decline line, is preselected.
  if (m_nSub == kLoadStage) {
    SendPlaySE(1);
    LoadStageFile();
    cursor.m_pCurrent->nRow = 1;
    m_nSub = kChoose;
  }
  if (m_nSub == kNoLeader) {
    if (input.m_wButton & 1) {
      SendPlaySE(1);
      LeaveConfirmation();
      return;
    }
    DrawFrame();
    g_Fonts[2].DrawTextBox(&g_DD.sdBackBuffer, kCentreCoordinate, kCentreCoordinate, 0, 0, Term(kTermNoLeader));
    return;
  }
  std::string text = ConfirmationText();
  // Half of 16 pixels per character centres the longest line: 20 characters give left 160, and the
  // text spans 160 to 480.
  int left = 320 - 8 * GetMaxLineLength(text.c_str());
  cursor.MoveGrid(input.m_wDir, left, kConfirmTop + 16, 0, 16, 1, 2);
  PlayMoveSe(input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    if (cursor.m_pCurrent->nRow != 0 || !s_bStageLoaded) {
      LeaveConfirmation();
    } else if (GetLeaderIndex() < 0) {
      SendPlaySE(3);
      m_nSub = kNoLeader;
    } else {
      cursor.Pop(1);
      EnterStage();
    }
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    LeaveConfirmation();
    return;
  }
  DrawFrame();
  g_Fonts[2].DrawTextBoxF(&g_DD.sdBackBuffer, left, kConfirmTop, 0, 0, "%s", text.c_str());
  DDBltFast(&g_DD.sdBackBuffer, cursor.m_pCurrent->x, cursor.m_pCurrent->y, 16, 16, Image(kAccessory), 64, 0, 1);
}

void cWorldMapScene::LeaveConfirmation() {
  CURSOR_CLASS& cursor = GameCursor();
  cursor.Pop(1);
  // Stepping back is needed on an impassable page, where Select would otherwise reopen the
  // confirmation on its next call. On a passable page the party stays put. The pop comes first, so
  // that m_Saved overwrites the map's cursor entry and not the choice's.
  if (!IsPassable(m_pPage, GameParty())) {
    *cursor.m_pCurrent = m_Saved;
    cParty& party = GameParty();
    party.m_nWorldX = m_Saved.nColumn;
    party.m_nWorldY = m_Saved.nRow;
    SetScroll();
    LookUpEvent();
    if (m_nScrollX != s_nLastScrollX || m_nScrollY != s_nLastScrollY) DrawMap();
  }
  m_nSub = 0;
  m_nState = kSelect;
}

void cWorldMapScene::Exit() {
  DrawFrame();
  if (!DDFadeOut(SceneManager().m_nFadeStep)) return;
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  GameCursor().Reset();
  SCENE_MANAGER& scenes = SceneManager();
  scenes.m_nScene = scenes.m_nNextScene;
  scenes.m_nPrevScene = kSceneWorldMap;
}

void cWorldMapScene::DrawMap() {
  DD_SURFACE* buffer = Image(kMapBuffer);
  if (!buffer || !buffer->lpDT) return;
  // Every redraw remembers its scroll, also those of Init and FadeIn: a move back to the scroll
  // of an earlier visit must not keep a buffer drawn for another view.
  s_nLastScrollX = m_nScrollX;
  s_nLastScrollY = m_nScrollY;
  // DrawChips skips cells outside the world, so this black remains visible beyond the edges where
  // no back covers it.
  ClearRect(buffer, 0, 0, 640, 480, 0xFF000000u);
  DrawBack();
  DrawChips();
  DrawEvents();
}

void cWorldMapScene::DrawBack() {
  DD_SURFACE* buffer = Image(kMapBuffer);
  const cWorldMap& world = ProjectWorldMap();
  if (const cEdBack* back = WorldBackRecord()) m_Back.Draw(buffer, Image(kBackImage), *back);
  if (!world.m_bUseBackImage || !Image(kWorldBack)->lpDT) return;
  // A negative scroll moves the destination, a positive one the source: scroll -3 puts the picture
  // at x 96 from source 0, and scroll 5 puts source 160 at x 0.
  int x = m_nScrollX < 0 ? -m_nScrollX * kCell : 0;
  int sx = m_nScrollX < 0 ? 0 : m_nScrollX * kCell;
  int y = m_nScrollY < 0 ? -m_nScrollY * kCell : 0;
  int sy = m_nScrollY < 0 ? 0 : m_nScrollY * kCell;
  DDBltFast(buffer, x, y, 640, 480, Image(kWorldBack), sx, sy, 0);
}

void cWorldMapScene::DrawChips() {
  DD_SURFACE* buffer = Image(kMapBuffer);
  const cWorldMap& world = ProjectWorldMap();
  DDBatchBegin(0);
  for (int row = 0; row < kViewRows; ++row) {
    int wy = m_nScrollY + row;
    if (wy < 0 || wy >= world.m_nHeight) continue;
    for (int column = 0; column < kViewColumns; ++column) {
      int wx = m_nScrollX + column;
      if (wx < 0 || wx >= world.m_nWidth) continue;
      // Each lookup is checked before the next one uses it: cell number, chip kind, then chip
      // graphic. A negative graphic leaves the back showing.
      int cell = WorldCellIndex(world, wx, wy);
      if (cell < 0 || cell >= world.m_Cells.count()) continue;
      int kind = world.m_Cells[static_cast<std::size_t>(cell)];
      if (kind < 0 || kind >= world.m_WorldChips.count()) continue;
      int g = world.m_WorldChips[static_cast<std::size_t>(kind)].m_nChip;
      if (g < 0) continue;
      // The sheet has 8 chips a row, so chip 19 is read from (96, 64).
      DDBltFast(buffer, column * kCell, row * kCell, kCell, kCell, Image(kChipSheet), (g % 8) * kCell,
                (g / 8) * kCell, 1);
    }
  }
  DDBatchEnd();
}

void cWorldMapScene::DrawEvents() {
  DD_SURFACE* buffer = Image(kMapBuffer);
  const cParty& party = GameParty();
  DDBatchBegin(0);
  for (const cWorldEvent& event : ProjectWorldMap().m_Events) {
    int column = event.m_nX - m_nScrollX, row = event.m_nY - m_nScrollY;
    if (column < 0 || column >= kViewColumns || row < 0 || row >= kViewRows) continue;
    const cWorldEventPage* page = GetActivePage(&event, party);
    if (!page || page->m_nGraphic < 0) continue;
    // The sheet's second column shows cleared stages: graphic 3 is read from (0, 96) or, once
    // cleared, (32, 96). The choice stays in the buffer until the next DrawMap.
    int sx = IsStageCleared(page, party) ? kCell : 0;
    DDBltFast(buffer, column * kCell, row * kCell, kCell, kCell, Image(kEventSheet), sx, page->m_nGraphic * kCell, 1);
  }
  DDBatchEnd();
}

void cWorldMapScene::DrawParty() {
  // Source corner per facing; the second walking picture lies one cell to its right. A facing
  // outside 0 to 3 falls back to the first row.
  static const int kSource[4][2] = {{0, 128}, {64, 128}, {64, 160}, {0, 160}};
  int facing = m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0;
  int sx = kSource[facing][0], sy = kSource[facing][1];
  ++s_nWalkCounter;
  // Counts 1 to 40 show the first picture and 41 to 80 the second, then the counter restarts, so
  // each is shown for 40 calls.
  if (s_nWalkCounter > 40) sx += kCell;
  if (s_nWalkCounter >= 80) s_nWalkCounter = 0;
  DDBltFast(&g_DD.sdBackBuffer, kPartyX, kPartyY, kCell, kCell, Image(kAccessory), sx, sy, 1);
}

// The party goes onto the back buffer and not into the map buffer, so the same map can be copied
// again under the next walking picture.
void cWorldMapScene::DrawFrame() {
  DDBltFast(&g_DD.sdBackBuffer, 0, 0, 640, 480, Image(kMapBuffer), 0, 0, 0);
  DrawParty();
}
