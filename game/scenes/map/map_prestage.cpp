// The preparation before the stage starts: the pre-stage menu, placing, exchanging and removing
// friends on the start cells, the map view, the rules, the start and the way back.

#include "game/scenes/map/cMapScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/windows/status_panel.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cChara.h"
#include "shared/records/cEndCond.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

namespace {

// Lets the player arrange the party on the start cells, look at the map and rules, and then start
// the stage or go back to the world map. The pre-stage menu is the hub: its command number selects
// a phase, and each phase returns to it at sub-state 1, popping the cursor where it was pushed.
// Placement acts on the map and party at once, so cancelling a phase does not undo it. Confirming
// the start builds the friend list from the placed members and begins the player's turn.
constexpr int kGridX = 208;
constexpr int kGridY = 192;

}  // namespace

void cMapScene::PreStageMenu() {
  if (m_nFlag == 0) m_nFlag = 1;
  int command = MenuStep(CurrentSystem().m_PrepareMenu, 32, 192, [this] {
    DrawPartyGrid();
    DrawPtValLine();
    DrawPreStageMenu();
  });
  if (command < 0) return;
  if (command == 4) {
    m_nReturnPhase = kPreStageMenu;
    m_nReturnSubState = m_nFlag;
  }
  // Commands are offsets from kPlaceFriends, so the phases must stand in the same order as the
  // menu's command numbers.
  GoTo(command + kPlaceFriends);
}

// Sub-state 1 chooses a member in the party grid, and 2 chooses the cell for that member on the
// map.
void cMapScene::PlaceFriends() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  if (m_nFlag == 0) {
    Cursor() = CURSOR_ENTRY{};
    m_nFlag = 1;
  }
  if (m_nFlag == 1) {
    // The grid has 8 by 8 cells of 32 pixels: column 2, row 1 lies at x = 208 + 64 = 272 and y =
    // 192 + 32 = 224.
    cursor.MoveGrid(input.m_wDir, kGridX, kGridY, 32, 32, 8, 8);
    PlayMoveSe(input.m_wDir, 3, 0);
    m_pChosenMember = GetMemberAtCell(Cursor().nColumn, Cursor().nRow);
    if (input.m_wButton & 1) {
      // An empty grid cell and a member with a fixed place are both refused here, so sub-state 2
      // can rely on a movable member.
      if (!m_pChosenMember || m_pChosenMember->m_bFixedPlace) {
        SendPlaySE(3);
      } else {
        SendPlaySE(1);
        cursor.Push(0);
        m_Map.CursorToViewCentre(Cursor());
        m_nFlag = 2;
      }
      return;
    }
    if (input.m_wButton & 2) {
      BackToPreStageMenu(2);
      return;
    }
    DrawMap();
    DrawPartyGrid();
    DrawPtValLine();
    DrawPreStageMenu();
    // The menu's remembered row stays in view, the unit's description below it.
    const CURSOR_ENTRY* menu = cursor.GetMemory(1);
    if (m_pChosenMember) DrawStatus(&g_DD.sdBackBuffer, 16, 16, *m_pChosenMember, 0, menu ? menu->y + 16 : 0);
    if (menu) DDBltFast(&g_DD.sdBackBuffer, menu->x, menu->y, 16, 16, &g_DD.lpImages[11], 80, 0, 1);
    DrawMapCursor();
    return;
  }
  if (input.m_wButton & 1) {
    // The sub-state stays at 2 after success as well, so the same member can be set on another
    // cell until the player cancels.
    SendPlaySE(m_Map.PlaceFriendAtCursor(m_pChosenMember, Cursor()) ? 1 : 3);
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    cursor.Pop(1);
    m_nFlag = 1;
    return;
  }
  MapCursorStep(nullptr, nullptr, StartCells());
}

// Sub-state 1 picks the first cell and 2 the second. The first lives only in the cursor memory, so
// the push after the first choice is what carries it over.
void cMapScene::SwapFriends() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  if (m_nFlag == 0) {
    m_Map.CursorToViewCentre(Cursor());
    m_nFlag = 1;
  }
  if (input.m_wButton & 1) {
    const CURSOR_ENTRY at = Cursor();
    if (!CanSwapCell(at.nColumn, at.nRow)) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(1);
    if (m_nFlag == 1) {
      cursor.Push(1);
      m_nFlag = 2;
      return;
    }
    const CURSOR_ENTRY* first = cursor.GetMemory(1);
    if (first) {
      MapPos a{first->nColumn, first->nRow};
      MapPos b{at.nColumn, at.nRow};
      // Both units are looked up before either is placed, since the first placement changes what
      // stands on the cells. With A at (2, 5) and B at (4, 5), B goes to (2, 5) and then A to (4,
      // 5). If one cell is empty, the other unit simply moves there.
      cChara* unitA = m_Map.UnitAt(a.x, a.y);
      cChara* unitB = m_Map.UnitAt(b.x, b.y);
      if (unitB) m_Map.PlaceFriendAt(unitB, a);
      if (unitA) m_Map.PlaceFriendAt(unitA, b);
    }
    cursor.Pop(2);
    m_Map.CentreView(Cursor());
    m_nFlag = 1;
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    // Cancelling the second choice only drops the first cell; cancelling again leaves the phase.
    if (m_nFlag == 1) {
      cursor.Pop(1);
      GoTo(kPreStageMenu, 1);
    } else {
      cursor.Pop(2);
      m_Map.CentreView(Cursor());
      m_nFlag = 1;
    }
    return;
  }
  MapCursorStep(nullptr, nullptr, StartCells());
  // Marks the first cell after the map step, converting it to screen pixels: column 7 with the
  // view at column 3 is drawn at x = 128.
  if (m_nFlag == 2) {
    if (const CURSOR_ENTRY* first = cursor.GetMemory(1))
      DDBltFast(&g_DD.sdBackBuffer, (first->nColumn - m_Map.m_nViewX) * 32, (first->nRow - m_Map.m_nViewY) * 32, 32, 32,
                &g_DD.lpImages[11], 32, 32, 1);
  }
}

void cMapScene::RemoveFriends() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) {
    m_Map.CursorToViewCentre(Cursor());
    m_nListTop = 0;
    m_nFlag = 1;
  }
  if (input.m_wButton & 1) {
    cChara* unit = m_Map.UnitAtCursor(Cursor());
    // The removal happens inside this condition, and the earlier tests keep UnplaceFriend from
    // being called for an empty cell or an enemy.
    bool removable = unit && !unit->m_bEnemy && m_Map.UnplaceFriend(unit);
    SendPlaySE(removable ? 1 : 3);
    return;
  }
  if (input.m_wButton & 2) {
    BackToPreStageMenu(2);
    return;
  }
  MapCursorStep(nullptr, nullptr, StartCells());
}

void cMapScene::ViewMap() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) {
    m_Map.CursorToViewCentre(Cursor());
    m_nFlag = 1;
  }
  if (m_nFlag == 2) {
    SkillWindowOfUnit();
    return;
  }
  if (input.m_wButton & 1) {
    OpenSkillWindowOfUnit();
    return;
  }
  if (input.m_wButton & 2) {
    BackToPreStageMenu(2);
    return;
  }
  MapCursorStep(nullptr, nullptr, StartCells());
}

// Sub-state 1 is the list of rules, 3 shows a rule's target on the map, and 2 is a unit's skill
// window opened from 3. The rows hold pointers into the stage's own lists, so those lists must not
// change while the rules are shown.
void cMapScene::ShowRules() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  const cStage& stage = ProjectStage();
  if (m_nFlag == 0) {
    m_RuleRows.assign(kRuleRows, nullptr);
    const VECTOR_CLASS<cEndCond>* lists[3] = {&stage.m_WinTexts, &stage.m_LoseTexts, &stage.m_OtherTexts};
    m_bNoRules = true;
    for (int l = 0; l < 3; ++l) {
      // Each list gets a block of six rows, starting at row 1, and shows at most four entries:
      // entry 2 of the second list lands in row 1 + 6 + 2 = 9. The rows between stay null and
      // cannot be selected. The highest index is 16, so kRuleRows must be at least 17.
      for (int i = 0; i < 4 && i < lists[l]->count(); ++i)
        m_RuleRows[static_cast<std::size_t>(1 + 6 * l + i)] = &(*lists[l])[static_cast<std::size_t>(i)];
      if (lists[l]->count() > 0) m_bNoRules = false;
    }
    Cursor() = CURSOR_ENTRY{};
    m_nFlag = 1;
  }
  if (m_nFlag == 2) {
    SkillWindowOfUnit(3);
    return;
  }
  if (m_nFlag == 3) {
    if (input.m_wButton & 1) {
      OpenSkillWindowOfUnit();
      return;
    }
    if (input.m_wButton & 2) {
      SendPlaySE(2);
      cursor.Pop(1);
      m_nFlag = 1;
      return;
    }
    // The cursor is on the map by now, so the chosen rule is found again through the row
    // remembered when it was opened.
    const cEndCond* cond = m_RuleRows[static_cast<std::size_t>(std::clamp(cursor.GetMemory(1) ? cursor.GetMemory(1)->nRow : 0, 0, kRuleRows - 1))];
    const cGroupPos* shown = cond && cond->m_nShowGroupPosNum > 0 ? m_Map.GroupAt(cond->m_nShowGroupPosNum, "rules") : nullptr;
    MapCursorStep(nullptr, nullptr, shown ? &shown->m_Cells : nullptr);
    return;
  }
  cursor.MoveGrid(input.m_wDir, 72, kRulesFirstRowY, 0, 16, 1, kRuleRows);
  PlayMoveSe(input.m_wDir, 2, 0);
  // Without this test the search below would never end when every row is null.
  if (!m_bNoRules) {
    int row = Cursor().nRow;
    if (!m_RuleRows[static_cast<std::size_t>(std::clamp(row, 0, kRuleRows - 1))]) {
      int step = (input.m_wDir & 4) ? -1 : 1;
      do {
        // Skips null rows in the direction of movement. Adding kRuleRows keeps the remainder from
        // going negative: stepping back from row 0 gives the last row, not -1. Going down from row
        // 4 passes 5 and 6 and stops at 7 if the second list has an entry.
        row = (row + step + kRuleRows) % kRuleRows;
      } while (!m_RuleRows[static_cast<std::size_t>(row)]);
      Cursor().nRow = row;
      // The pixel position must follow the row, as MoveGrid had placed the arrow on the skipped
      // one.
      Cursor().y = kRulesFirstRowY + 16 * row;
      return;
    }
  }
  if ((input.m_wButton & 1) && !m_bNoRules) {
    const cEndCond* cond = m_RuleRows[static_cast<std::size_t>(std::clamp(Cursor().nRow, 0, kRuleRows - 1))];
    if (!cond || !cond->HasTarget()) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(1);
    cursor.Push(0);
    switch (cond->m_nTarget) {
      case 1:
        // A leader or enemy that is missing or off the map has no cell to show, so the cursor goes
        // to the view's centre instead.
        if (m_Map.m_pLeader && cMapState::IsUnitOnMap(m_Map.m_pLeader))
          m_Map.MoveCursorTo(Cursor(), m_Map.m_pLeader->m_nX, m_Map.m_pLeader->m_nY);
        else
          m_Map.CursorToViewCentre(Cursor());
        break;
      case 2: {
        cChara* unit = cMapState::FindEnemyById(m_Map.m_EnemyList, cond->m_nCharaID);
        if (unit && cMapState::IsUnitOnMap(unit))
          m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
        else
          m_Map.CursorToViewCentre(Cursor());
        break;
      }
      case 3:
        if (const cGroupPos* group = m_Map.GroupAt(cond->m_nGroupPosNum, "rules"))
          m_Map.MoveCursorTo(Cursor(), group->m_nCenterX, group->m_nCenterY);
        break;
      case 4: m_Map.MoveCursorTo(Cursor(), cond->m_Pos.x, cond->m_Pos.y); break;
      default: break;
    }
    m_nFlag = 3;
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    cursor.Pop(1);
    GoTo(m_nReturnPhase, m_nReturnSubState);
    return;
  }
  DrawMap();
  DrawRules();
  DrawArrow();
}

void cMapScene::StartStagePrompt() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) {
    // The stage cannot start until the leader stands on a cell; otherwise sub-state 1 shows a
    // message until it is confirmed.
    if (m_Map.FindLeaderCell() >= 0) {
      OpenConfirmation();
      m_nFlag = 2;
    } else {
      SendPlaySE(3);
      m_nFlag = 1;
    }
  }
  if (m_nFlag == 1) {
    if (input.m_wButton & 1) {
      BackToPreStageMenu(1);
      return;
    }
    DrawMap();
    DrawCentredText(Term(31));
    return;
  }
  int answer = ConfirmStep(37, 38);
  if (answer == 2) {
    GoTo(kPreStageMenu, 1);
  } else if (answer == 1) {
    // Rebuilt from scratch, so a second start leaves no duplicates. It stores pointers to the
    // party's own members, which must stay in place while the list is used, and it is complete
    // before events are attached and the turn starts.
    m_Map.m_FriendList.clear();
    for (cFriend& member : PartyMembers())
      if (member.m_nClass != 0 && member.m_bPlaced) m_Map.m_FriendList.push_back(&member);
    m_Engine.AttachEventsToUnits();
    if (m_Map.StartTurn(0)) return;
    GoTo(kPlayerCursor);
  }
}

void cMapScene::ConfirmTurnBack() {
  if (m_nFlag == 0) {
    OpenConfirmation();
    m_nFlag = 2;
  }
  int answer = ConfirmStep(39, 40);
  if (answer == 2) {
    GoTo(kPreStageMenu, 1);
  } else if (answer == 1) {
    // The return mark and the next scene are set before the exit phase is entered.
    GameParty().m_bWentBack = 1;
    SceneManager().m_nNextScene = kSceneWorldMap;
    GoTo(kExit);
  }
}

// Shared by the free cursor, the map view and the rules; each of them must treat sub-state 2 as
// the skill window. On refusal the sub-state is left as it was and nothing is pushed.
void cMapScene::OpenSkillWindowOfUnit() {
  cChara* unit = m_Map.UnitAtCursor(Cursor());
  if (!unit || !cMapState::IsUnitOnMap(unit)) return;
  m_Map.m_pActingUnit = unit;
  if (!SelectCharaSkillList(&m_Map.m_nSkillListNo, kMapLookUse, unit)) {
    SendPlaySE(3);
    return;
  }
  SendPlaySE(1);
  m_nListTop = 0;
  GameCursor().Push(0);
  m_nFlag = 2;
}

// backTo is the sub-state to resume: the rules pass 3, because their sub-state 1 is the list and
// not the map.
void cMapScene::SkillWindowOfUnit(int backTo) {
  cChara* unit = m_Map.m_pActingUnit;
  if (!unit) {
    m_nFlag = backTo;
    return;
  }
  if (ListStep(*unit, kMapLookUse, false, 0) == kListCancel) {
    SendPlaySE(2);
    GameCursor().Pop(1);
    m_nFlag = backTo;
  }
}

void cMapScene::BackToPreStageMenu(int sound) {
  SendPlaySE(sound);
  GameCursor().Pop(1);
  GoTo(kPreStageMenu, 1);
}
