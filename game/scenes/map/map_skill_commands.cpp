// The list windows over the map: equipping a skill, using a map skill or a stock entry on a unit
// in reach, the stock view of the map menu, and the skill choice of the battle and wait commands
// in equipment mode.

#include "game/scenes/map/cMapScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/sound_effects.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/util/text_util.h"
#include "game/rules/party/cHasSkill.h"

#include <algorithm>

namespace {

// Each window passes its use number to the list navigation, so opening, switching and counting
// lists agree on which lists take part.
constexpr int kEquipUse = 5;
constexpr int kMapSkillUse = 6;
constexpr int kStockUse = 7;
constexpr int kListX = 16;
constexpr int kListBaseY = 216;
constexpr int kMaxRows = 10;
constexpr int kMaxViewRows = 20;
// Stock windows on the map are the wide kind, so the count column lies inside the window. No
// list window on the map has a reserve view, so the key guide never offers one.
constexpr int kStockWide = 1;
constexpr int kNoReserveHint = 1;

// The list window's top: below the status panel and the unit's description under it.
int ListWindowY(const cChara& unit) { return kListBaseY + 16 * CountLines(unit.m_strHelp); }

// Gives null for a list number outside the unit's slots. ListStep treats null as an empty list,
// and code that acts on a returned row may dereference the result, because such a row proves that
// the list exists.
const VECTOR_CLASS<cAcqSkill>* SkillsOf(const cChara& unit, int list) {
  return list >= 0 && list < unit.m_Slots.count() ? &unit.m_Slots[static_cast<std::size_t>(list)] : nullptr;
}

// Keeps the same range rule for the party's stock: null stands for a list that is not there.
VECTOR_CLASS<cHasSkill>* StockOf(int list) {
  StockLists& stock = GameParty().m_Stock;
  return list >= 0 && list < stock.count() ? &stock[static_cast<std::size_t>(list)] : nullptr;
}

}  // namespace

// Drops the list's cursor entry first, so that the view is centred on the entry below the one now
// current. It plays no sound itself, which lets a cancel and a refusal share it with different
// sounds.
void cMapScene::ReturnToUnitMenu() {
  CURSOR_CLASS& cursor = GameCursor();
  cursor.Pop(1);
  if (cursor.m_pPrevious) m_Map.CentreView(*cursor.m_pPrevious);
  GoTo(kMoveCommand, 2);
}

void cMapScene::LeaveToUnitMenu() {
  SendPlaySE(3);
  ReturnToUnitMenu();
}

// Runs one frame of a list window. It returns the chosen row, kListCancel, or kListWaiting once
// the frame is drawn; on a choice or a cancel it returns before drawing anything. A returned row
// is within the current list, so callers index with it unchecked.
int cMapScene::ListStep(cChara& unit, int use, bool stock, int colourMode) {
  const INPUT_CLASS& input = GameInput();
  m_bLatchListKeys = 1;
  // The list switch comes before the count, so that the count, the cursor limits and the returned
  // row belong to the new list.
  if (input.m_wButton & 4) {
    SendPlaySE(5);
    const void* none = nullptr;
    NextSkillListReset(&m_Map.m_nSkillListNo, &none, &Cursor().nRow, use);
  }
  int count = 0;
  if (stock) {
    const VECTOR_CLASS<cHasSkill>* entries = StockOf(m_Map.m_nSkillListNo);
    count = entries ? entries->count() : 0;
  } else {
    const VECTOR_CLASS<cAcqSkill>* skills = SkillsOf(unit, m_Map.m_nSkillListNo);
    count = skills ? skills->count() : 0;
  }
  // A list of 14 entries shows 10 rows, while MoveList still gets the full count and can scroll to
  // the rest.
  m_nListRows = std::min(count, kMaxRows);
  // With a two-line description the window starts at 216 + 32 = 248, its first row at 264 and the
  // skill help at 224.
  const int listY = ListWindowY(unit);
  GameCursor().MoveList(input.m_wDir, 1, m_nListTop, listY + 16, 16, kListX, m_nListRows, count, 1, nullptr);
  PlayMoveSe(input.m_wDir, 3, 0);
  int row = Cursor().nRow;
  // In an empty or absent list count is 0, so no row passes this test and the button has no
  // effect.
  if ((input.m_wButton & 1) && row >= 0 && row < count) return row;
  if (input.m_wButton & 2) return kListCancel;
  DrawMap();
  DrawStatus(&g_DD.sdBackBuffer, 16, 16, unit, 0);
  if (stock) {
    if (const VECTOR_CLASS<cHasSkill>* entries = StockOf(m_Map.m_nSkillListNo)) {
      DrawStockWindowInMode(&g_DD.sdBackBuffer, kListX, listY, *entries, m_Map.m_nSkillListNo, m_nListTop, m_nListRows,
                            kStockWide, 0, colourMode);
      if (row >= 0 && row < entries->count())
        DrawSkillHelp(&g_DD.sdBackBuffer, 16, listY - 24, m_Map.m_nSkillListNo,
                      (*entries)[static_cast<std::size_t>(row)].m_nSkill);
    }
    DrawNextStockWindow(&g_DD.sdBackBuffer, 296, listY, GameParty().m_Stock, m_Map.m_nSkillListNo, use, kMaxRows);
  } else {
    DrawSkillWindowEx(&g_DD.sdBackBuffer, kListX, listY, unit, m_Map.m_nSkillListNo, m_nListTop, m_nListRows, colourMode,
                      nullptr, 0);
    const VECTOR_CLASS<cAcqSkill>* skills = SkillsOf(unit, m_Map.m_nSkillListNo);
    if (skills && row >= 0 && row < skills->count())
      DrawSkillHelp(&g_DD.sdBackBuffer, 16, listY - 24, m_Map.m_nSkillListNo,
                    (*skills)[static_cast<std::size_t>(row)].m_nSkill);
    DrawNextSkillWindow(248, listY, unit, m_Map.m_nSkillListNo, use);
  }
  DrawSkillGuide(&g_DD.sdBackBuffer, kListX, listY, m_Map.m_nSkillListNo, m_nListRows, CountSkillLists(use), 0, 0,
                 kNoReserveHint, 0, 0);
  DrawArrow();
  return kListWaiting;
}

// Opens on the equipped skill if its list may be used here, with that skill as the top row.
// Otherwise SelectSkillList picks the list, and false means that there is none to show.
bool cMapScene::OpenEquipList(cChara& unit, int use) {
  Cursor() = CURSOR_ENTRY{};
  int list = -1, position = -1;
  FindEquipSkill(unit, &list, &position);
  if (list >= 0 && position >= 0 && IsSkillListUsable(list, use)) {
    m_Map.m_nSkillListNo = list;
    Cursor().nRow = position;
    m_nListTop = position;
    return true;
  }
  if (!SelectSkillList(&m_Map.m_nSkillListNo, 0, use)) return false;
  m_nListTop = Cursor().nRow;
  return true;
}

// The list stays open after a skill is equipped, so the player can go on choosing; cancel is the
// way out.
void cMapScene::EquipCommand() {
  cChara* unit = m_Map.m_pActingUnit;
  if (m_nFlag == 0) {
    // Flag 1 is reached only past this test, which is why the later frames use the unit without
    // checking it again.
    if (!unit || !IsEquipMode() || !OpenEquipList(*unit, kEquipUse)) {
      LeaveToUnitMenu();
      return;
    }
    m_nFlag = 1;
  }
  int row = ListStep(*unit, kEquipUse, false, 4);
  if (row == kListCancel) {
    SendPlaySE(2);
    ReturnToUnitMenu();
  } else if (row >= 0) {
    const cAcqSkill& skill = (*SkillsOf(*unit, m_Map.m_nSkillListNo))[static_cast<std::size_t>(row)];
    if (!cMapState::CanSelectBattleSkill(*unit, skill, 0)) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(7);
    m_Map.m_nSkillNo = row;
    EquipSkill(*unit, m_Map.m_nSkillListNo, row);
  }
}

void cMapScene::SkillCommand() { UseFromList(false); }

void cMapScene::StockCommand() { UseFromList(true); }

// Both commands share these steps: flag 0 opens the list, flag 1 chooses a row and flag 3 picks
// the target on the map. The list number and m_nSkillNo carry the choice from the list to the
// target step.
void cMapScene::UseFromList(bool stock) {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  cChara* unit = m_Map.m_pActingUnit;
  int use = stock ? kStockUse : kMapSkillUse;
  if (m_nFlag == 0) {
    Cursor() = CURSOR_ENTRY{};
    // Without an acting unit found stays 0, so the command is refused in the same way as when
    // there is nothing to use.
    int found = 0;
    if (unit)
      found = stock ? GameParty().GetMapStockSelection(&m_Map.m_nSkillListNo, &Cursor().nRow)
                    : GetMapSkillPos(*unit, &m_Map.m_nSkillListNo, &Cursor().nRow);
    if (!found) {
      LeaveToUnitMenu();
      return;
    }
    m_nListTop = Cursor().nRow;
    m_nFlag = 1;
  }
  if (m_nFlag == 1) {
    int row = ListStep(*unit, use, stock, stock ? 0 : 2);
    if (row == kListCancel) {
      SendPlaySE(2);
      ReturnToUnitMenu();
      return;
    }
    if (row < 0) return;
    bool usable = stock ? cMapState::CanUseStockSkill(*unit, (*StockOf(m_Map.m_nSkillListNo))[static_cast<std::size_t>(row)])
                        : cMapState::CanUseMapSkill(*unit, (*SkillsOf(*unit, m_Map.m_nSkillListNo))[static_cast<std::size_t>(row)]);
    // A refused row leaves the flag at 1, so the list simply continues in the next frame.
    if (!usable) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(1);
    m_Map.m_nSkillNo = row;
    // Fills m_TargetRange around the unit's own cell. The target step reads it both to accept a
    // cell and to move the map cursor.
    m_Map.CalcTargetRange(*unit, unit->m_nX, unit->m_nY, 1);
    // The map cursor gets an entry of its own on top of the list's, so that cancelling the target
    // can uncover the list at the row it was left on.
    cursor.PushAt(unit->m_nX, unit->m_nY);
    m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
    m_nFlag = 3;
    // Returning here keeps the press that chose the row from also confirming a target in this
    // frame.
    return;
  }
  if (input.m_wButton & 1) {
    cChara* target = m_Map.UnitAtCursor(Cursor());
    m_Map.m_pTargetUnit = target;
    int cell = m_Map.CursorCellIndex(Cursor());
    // The cell number is checked against both ends before it indexes the range; a nonzero entry
    // means that the cell is in reach.
    bool inRange = cell >= 0 && cell < m_Map.CellCount() && m_Map.m_TargetRange[static_cast<std::size_t>(cell)] != 0;
    bool used = false;
    if (target && inRange) {
      if (stock)
        used = m_Map.UseMapSkillFromStock(*target, *unit, (*StockOf(m_Map.m_nSkillListNo))[static_cast<std::size_t>(m_Map.m_nSkillNo)]);
      else
        used = m_Map.UseMapSkillFromList(*target, *unit,
                                         unit->m_Slots[static_cast<std::size_t>(m_Map.m_nSkillListNo)][static_cast<std::size_t>(m_Map.m_nSkillNo)]);
    }
    // No unit on the cell, a cell out of reach and a use that failed all end here, and the target
    // step goes on.
    if (!used) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(16);
    // The position is noted only after a successful use: in the party for the stock, which all
    // units share, and in the unit for its own skills.
    if (stock) {
      GameParty().m_nCursorMemory[0] = m_Map.m_nSkillListNo;
      GameParty().m_nCursorMemory[1] = m_Map.m_nSkillNo;
    } else {
      unit->m_nMapSkillList = m_Map.m_nSkillListNo;
      unit->m_nMapSkillSlot = m_Map.m_nSkillNo;
    }
    // A successful use leads on to the wait command, not back to the list.
    GoTo(kWaitCommand, 3);
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    // Uncovers the list's cursor entry, and flag 1 then resumes the list without opening it
    // afresh.
    cursor.Pop(1);
    m_nFlag = 1;
    return;
  }
  MapCursorStep(&m_Map.m_pTargetUnit, &m_Map.m_TargetRange, nullptr);
}

// Only shows the stock: the decide button is not read, so cancel and the list switch are the only
// actions besides moving.
void cMapScene::ViewStock() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) {
    Cursor() = CURSOR_ENTRY{};
    m_nListTop = 0;
    SelectFirstStockedSkillList(&m_Map.m_nSkillListNo, kStockUse, GameParty().m_Stock);
    m_nFlag = 1;
  }
  m_bLatchListKeys = 1;
  if (input.m_wButton & 4) {
    SendPlaySE(5);
    const void* none = nullptr;
    NextSkillListReset(&m_Map.m_nSkillListNo, &none, &Cursor().nRow, kStockUse);
  }
  // Looked up after the list switch, so that the rows and the help come from the list now shown. A
  // missing list counts as empty and draws no window.
  const VECTOR_CLASS<cHasSkill>* entries = StockOf(m_Map.m_nSkillListNo);
  int count = entries ? entries->count() : 0;
  // The cursor is limited to the rows that exist, although the window below is drawn with all 20.
  m_nListRows = std::min(count, kMaxViewRows);
  GameCursor().MoveList(input.m_wDir, 1, m_nListTop, 64, 16, 16, m_nListRows, count, 1, nullptr);
  PlayMoveSe(input.m_wDir, 3, 0);
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    GameCursor().Pop(1);
    GoTo(kMapMenu);
    return;
  }
  DrawMap();
  DrawPtValLine();
  if (entries) {
    DrawStockWindow(&g_DD.sdBackBuffer, 16, 48, *entries, m_Map.m_nSkillListNo, m_nListTop, kMaxViewRows, kStockWide, 0,
                    std::string(), std::string());
    int row = Cursor().nRow;
    if (row >= 0 && row < count)
      DrawSkillHelp(&g_DD.sdBackBuffer, 16, 24, m_Map.m_nSkillListNo, (*entries)[static_cast<std::size_t>(row)].m_nSkill);
  }
  DrawNextStockWindow(&g_DD.sdBackBuffer, 296, 48, GameParty().m_Stock, m_Map.m_nSkillListNo, kStockUse, kMaxViewRows);
  // Under the window, which always has room for its 20 rows.
  DrawSkillGuide(&g_DD.sdBackBuffer, 16, 48, m_Map.m_nSkillListNo, kMaxViewRows, CountSkillLists(kStockUse), 0, 0,
                 kNoReserveHint, 0, 0);
  DrawArrow();
}
