// The formation scene's training: two entries (members or enemies of the database), the
// ground and the wins asked for, the request the battle scene reads, and leaving for the battle
// and coming back with the cursors where they were.

#include "game/scenes/ready/cReadyScene.h"

#include "game/core/editor_notice.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/screen_fade.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/scenes/scene_ops.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/status_panel.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

// Lets the player set up a training battle and hands it to the battle scene. Training dispatches
// on m_nSub: a main menu leads to an entry menu, from there to a member grid or enemy list, then
// to a confirm menu or a skill view. The unit under the cursor travels in m_Candidate and reaches
// m_Entry only on confirmation. Kinds, indices, terrain and wins also live in the party's
// m_Training, from which TrainingEnter rebuilds the entries. Starting stores a request, fades out,
// changes scene and later resumes with a fade in.
constexpr int kMenuX = 128;
constexpr int kMenuY = 256;
constexpr int kConfirmX = 272;
constexpr int kConfirmY = 300;
constexpr int kEnemyX = 208;
constexpr int kEnemyY = 256;
constexpr int kMaxRows = 10;
constexpr int kMessageSub = 11;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }
void Se(int number) { SendPlaySE(number); }

// Returns null for a slot out of range and also for a slot whose class is 0, which counts as
// empty. Callers can therefore treat a non-null result as a selectable member.
cFriend* MemberAt(int slot) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  if (slot < 0 || slot >= members.count()) return nullptr;
  cFriend* unit = &members[static_cast<std::size_t>(slot)];
  return unit->m_nClass != 0 ? unit : nullptr;
}

// Compares kind and index rather than pointers, because member slot 2 and enemy choice 2 are
// different units. Two empty entries do not match, since the first must hold a unit.
bool SameUnit(const TrainingEntry& a, const TrainingEntry& b) {
  return a.pUnit && a.bEnemy == b.bEnemy && a.nIndex == b.nIndex;
}

// GetCursorPos takes a non-const reference, hence the cast. The result is a row, which the callers
// multiply by 16 to get pixels.
int MenuRow(const VECTOR_CLASS<cCmd>& menu, int command) {
  return cCmd::GetCursorPos(command, const_cast<VECTOR_CLASS<cCmd>&>(menu));
}

}  // namespace

// States 1 and 2 share TrainingMenu, which tells browsing from editing a value by m_nSub. An
// unlisted number falls back to the main menu state.
void cReadyScene::Training() {
  switch (m_nSub) {
    case 0: TrainingEnter(); break;
    case 1: case 2: TrainingMenu(); break;
    case 3: TrainingEntryMenu(); break;
    case 4: TrainingChoose(false); break;
    case 5: TrainingChoose(true); break;
    case 6: TrainingConfirm(); break;
    case 7: TrainingSkills(); break;
    case 9:
      DrawTraining(true);
      DrawCursorAtTop();
      // The screen is redrawn on each frame of the fade; the scene changes only once DDFadeOut
      // reports that it is done.
      if (DDFadeOut(SceneManager().m_nFadeStep)) {
        SCENE_MANAGER& manager = SceneManager();
        // Set before leaving, so that the next run of this screen goes on with the fade in rather
        // than with TrainingEnter, which would reset the cursor.
        m_nSub = 10;
        manager.m_bKeep = 1;
        // m_nNextScene was set by TrainingStart.
        manager.m_nScene = manager.m_nNextScene;
        manager.m_nPrevScene = kSceneReady;
        TrainingCursorCopy() = m_Cursor;
      }
      break;
    case 10: {
      // An empty stack means no cursor was saved, and the present one is kept.
      if (TrainingCursorCopy().m_Stack.count() > 0) m_Cursor = TrainingCursorCopy();
      const cParty& party = GameParty();
      const cSystem& system = CurrentSystem();
      // Either list may be too short to have an element 1; 0 is then passed in its place.
      SceneManager().RequestBgm(party.m_Bgm.count() > 1 ? party.m_Bgm[1] : 0,
                                system.m_BgmLoop.count() > 1 ? system.m_BgmLoop[1] : 0, 1);
      DrawTraining(true);
      DrawCursorAtTop();
      if (DDFadeIn(SceneManager().m_nFadeStep)) {
        // The keep flag raised on leaving is dropped only when the fade in has finished, and the
        // menu takes input from then on.
        SceneManager().m_bKeep = 0;
        m_nSub = 1;
      }
      break;
    }
    case kMessageSub: RunMessage(); break;
    default: m_nSub = 1; break;
  }
}

// Builds the choice lists first, then the entries, because an enemy entry points into
// m_EnemyChoices. Adding to that list after the pointers are taken could leave them dangling.
void cReadyScene::TrainingEnter() {
  cParty& party = GameParty();
  cTraining& training = party.m_Training;
  *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kMenuX, kMenuY};
  m_Entry[0] = m_Entry[1] = TrainingEntry();
  m_Candidate = TrainingEntry();
  // The choices.
  m_EnemyChoices.clear();
  bool every = bTestPlayMode && ProjectTestPlay().m_nTraining == 2;
  const VECTOR_CLASS<cEnemy>& enemies = EnemyList();
  // Enemy record 0 is skipped. Value 1 in m_nTraining admits an enemy outright, 0 admits it only
  // if the party's flag for it is set, and other values pass only in a test play with its training
  // setting at 2.
  for (int i = 1; i < enemies.count(); ++i) {
    const cEnemy& enemy = enemies[static_cast<std::size_t>(i)];
    bool flag = i < party.m_EnemyFlags.count() && party.m_EnemyFlags[static_cast<std::size_t>(i)] != 0;
    if (every || (enemy.m_nTraining == 0 && flag) || enemy.m_nTraining == 1) m_EnemyChoices.push_back(enemy);
  }
  m_TerrainChoices.clear();
  // Choice 0 is -1, meaning no particular land. If lands 0 and 2 allow training, the list is -1,
  // 0, 2, so choice 2 stands for land 2.
  m_TerrainChoices.push_back(-1);
  const VECTOR_CLASS<cLand>& lands = LandList();
  for (int i = 0; i < lands.count(); ++i)
    if (lands[static_cast<std::size_t>(i)].m_bTraining) m_TerrainChoices.push_back(i);
  // The saved entries.
  for (int e = 0; e < 2; ++e) {
    // For an enemy, m_nUnit is a position in m_EnemyChoices, not a database number. A saved 5 with
    // only three choices turns the entry into member slot 0, which keeps the indexing below in
    // range.
    if (training.m_nKind[e] == 1 && (training.m_nUnit[e] < 0 || training.m_nUnit[e] >= m_EnemyChoices.count())) {
      training.m_nKind[e] = 0;
      training.m_nUnit[e] = 0;
    }
    TrainingEntry& entry = m_Entry[e];
    entry.bEnemy = training.m_nKind[e] == 1;
    entry.nIndex = training.m_nUnit[e];
    if (entry.bEnemy) {
      cEnemy& enemy = m_EnemyChoices[static_cast<std::size_t>(entry.nIndex)];
      entry.pUnit = enemy.m_nClass != 0 ? &enemy : nullptr;
    } else {
      entry.pUnit = MemberAt(entry.nIndex);
    }
  }
  // Entry 2 moves on when both name the same unit.
  if (SameUnit(m_Entry[0], m_Entry[1])) {
    TrainingEntry& second = m_Entry[1];
    int start = second.nIndex;
    int at = start;
    bool found = false;
    // Walks forward with wraparound to the next unit whose class is not 0 and gives up on
    // returning to the start. With both entries on member slot 0, slot 1 empty and slot 2 filled,
    // entry 2 gets slot 2.
    for (int step = 0; step < 999 && !found; ++step) {
      if (second.bEnemy) {
        at = (at + 1) % std::max(1, m_EnemyChoices.count());
        if (at == start) break;
        cEnemy& enemy = m_EnemyChoices[static_cast<std::size_t>(at)];
        if (enemy.m_nClass != 0) found = true;
      } else {
        at = (at + 1) % kPartySlots;
        if (at == start) break;
        if (MemberAt(at)) found = true;
      }
    }
    if (found) {
      second.nIndex = at;
      second.pUnit = second.bEnemy ? static_cast<cChara*>(&m_EnemyChoices[static_cast<std::size_t>(at)]) : MemberAt(at);
    } else if (!m_Entry[0].bEnemy && m_EnemyChoices.count() > 0) {
      second.bEnemy = 1;
      second.nIndex = 0;
      cEnemy& enemy = m_EnemyChoices[0];
      second.pUnit = enemy.m_nClass != 0 ? &enemy : nullptr;
    }
    // Written back so that the party's saved choice agrees with the entry on screen.
    training.m_nKind[1] = second.bEnemy;
    training.m_nUnit[1] = second.nIndex;
  }
  if (training.m_nTerrain < 0 || training.m_nTerrain >= m_TerrainChoices.count()) training.m_nTerrain = 0;
  m_nScroll = 0;
  m_nListCount = CountSkillLists(kUseFormationTraining);
  Enter(1);
}

void cReadyScene::DrawTrainingWindow() {
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_TrainingMenu;
  const cTraining& training = GameParty().m_Training;
  std::string terrain = SystemTerm(24);
  int choice = training.m_nTerrain;
  // Choice 0 keeps the system term as its name; higher choices are translated to a land number
  // through m_TerrainChoices.
  if (choice > 0 && choice < m_TerrainChoices.count()) {
    int land = m_TerrainChoices[static_cast<std::size_t>(choice)];
    if (land >= 0 && land < LandList().count()) terrain = LandList()[static_cast<std::size_t>(land)].m_strName;
  }
  int width = cCmd::GetMenuWidth(menu, 16);
  if (menu.count() > 4) {
    // The extra 2 covers the left margin and the space before the name; the 3 below covers margin,
    // space and the single digit of the wins. A label of length 4 and a terrain of length 5 need
    // 11 columns, or 176 pixels.
    int t = GetMaxLineLength(menu[3].m_strText.c_str()) + GetMaxLineLength(terrain.c_str()) + 2;
    int w = GetMaxLineLength(menu[4].m_strText.c_str()) + 3;
    width = std::max(width, std::max(t, w) * 16);
  }
  Font& font = g_Fonts[2];
  font.DrawBox(Back(), kMenuX, kMenuY, width, cCmd::GetEnableCount(menu) * 16);
  cCmd::DrawMenu(Back(), kMenuX, kMenuY, menu, 0);
  if (menu.count() > 4 && menu[3].m_bShow)
    font.DrawTextF(Back(), kMenuX + 16 + GetMaxLineLength(menu[3].m_strText.c_str()) * 16, kMenuY + 16 * MenuRow(menu, 3),
                   " %s", terrain.c_str());
  if (menu.count() > 4 && menu[4].m_bShow)
    font.DrawTextF(Back(), kMenuX + 16 + GetMaxLineLength(menu[4].m_strText.c_str()) * 16, kMenuY + 16 * MenuRow(menu, 4),
                   " %d", training.m_nWins);
}

// With entries false only the scene is drawn, which leaves room for the status panel and menus of
// the deeper states.
void cReadyScene::DrawTraining(bool entries) {
  DrawScene(false, false);
  if (!entries) return;
  const int pictureX[2] = {64, 480};
  const int nameX[2] = {64, 512};
  for (int e = 0; e < 2; ++e) {
    const cChara* unit = m_Entry[e].pUnit;
    if (!unit) continue;
    DrawPortrait(Back(), pictureX[e], 64, *unit, 1, e == 0 ? 1 : 0);
    g_Fonts[2].DrawTextBoxFit(Back(), nameX[e], 168, unit->m_strName.c_str());
  }
  DrawTrainingWindow();
}

// Checks for empty entries before equal ones, so a missing unit gives just the refusal sound and a
// duplicate also gives a message. Nothing is requested in either case.
void cReadyScene::TrainingStart() {
  if (!m_Entry[0].pUnit || !m_Entry[1].pUnit) {
    Se(3);
    return;
  }
  if (SameUnit(m_Entry[0], m_Entry[1])) {
    Se(3);
    ShowMessage(SystemTerm(25), 1, kMessageSub);
    return;
  }
  Se(1);
  // Either 0 or 1, drawn anew for each start.
  int side = crt::rand() % 2;
  const cTraining& training = GameParty().m_Training;
  cChara* a = m_Entry[0].pUnit;
  cChara* b = m_Entry[1].pUnit;
  // The request function depends on the kinds in order: member against member, member against
  // enemy, enemy against member, enemy against enemy.
  if (!m_Entry[0].bEnemy && !m_Entry[1].bEnemy) SetBattleRequest12(a, b, m_TerrainChoices, training.m_nTerrain, training.m_nWins, side);
  else if (!m_Entry[0].bEnemy) SetBattleRequest14(a, b, m_TerrainChoices, training.m_nTerrain, training.m_nWins, side);
  else if (!m_Entry[1].bEnemy) SetBattleRequest32(a, b, m_TerrainChoices, training.m_nTerrain, training.m_nWins, side);
  else SetBattleRequest34(a, b, m_TerrainChoices, training.m_nTerrain, training.m_nWins, side);
  // Only starts the fade; the scene itself is switched by state 9.
  m_nSub = 9;
  SceneManager().m_nNextScene = kSceneBattle;
}

void cReadyScene::TrainingMenu() {
  INPUT_CLASS& in = GameInput();
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_TrainingMenu;
  cTraining& training = GameParty().m_Training;
  if (m_nSub == 2) {
    // The edit writes straight into the party's settings, so the window shows the new value at
    // once. This is why m_nOldValue is needed for cancelling.
    int* value = m_nConfigCommand == 3 ? &training.m_nTerrain : &training.m_nWins;
    // The terrain list holds at least the -1 choice, so the limit is never below 0. Wins run from
    // 0 to 9; pressing up at 9 gives min(9, 10) and stays at 9.
    int high = m_nConfigCommand == 3 ? m_TerrainChoices.count() - 1 : 9;
    if (in.m_wDir & (kDirUp | kDirDown)) {
      *value = std::max(0, std::min(high, *value + ((in.m_wDir & kDirUp) ? 1 : -1)));
      Se(0);
    }
    if (in.m_wButton & (kBtnZ | kBtnX)) {
      // Confirm is tested first, so it wins when both buttons arrive in one frame.
      if (in.m_wButton & kBtnZ) {
        Se(1);
      } else {
        Se(2);
        *value = m_nOldValue;
      }
      m_Cursor.Pop(1);
      m_nSub = 1;
      return;
    }
    DrawTraining(true);
    if (m_Cursor.m_pPrevious) {
      DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
      int length = GetMaxLineLength(menu[static_cast<std::size_t>(m_nConfigCommand)].m_strText.c_str());
      // Places the cursor beside the value, just after the label's text, while the mark stays on
      // the menu row.
      DrawCursor(kMenuX + 16 + length * 16, m_Cursor.m_pPrevious->y);
    }
    return;
  }
  int rows = cCmd::GetEnableCount(menu);
  if (MoveMenuRow(m_Cursor, in.m_wDir, kMenuX, kMenuY, rows)) Se(0);
  if (in.m_wButton & kBtnZ) {
    // The row is translated to a command number, and the cases below rely on that number rather
    // than on the position in the menu.
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
    switch (command) {
      case 0: TrainingStart(); break;
      case 1: case 2:
        Se(1);
        // Commands 1 and 2 become entries 0 and 1; the deeper states use this index to know which
        // side they change.
        m_nEditEntry = command - 1;
        m_Cursor.PushAt(0, 0);
        Enter(3);
        break;
      case 3: case 4:
        Se(1);
        m_nConfigCommand = command;
        m_nOldValue = command == 3 ? training.m_nTerrain : training.m_nWins;
        m_Cursor.Push(1);
        m_nSub = 2;
        break;
      case 5:
        Se(1);
        ToMainMenu();
        break;
      default: break;
    }
    return;
  }
  if (CancelToMainMenu()) return;
  DrawTraining(true);
  DrawCursorAtTop();
}

void cReadyScene::TrainingEntryMenu() {
  INPUT_CLASS& in = GameInput();
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_TrainingSideMenu;
  int rows = cCmd::GetEnableCount(menu);
  if (MoveMenuRow(m_Cursor, in.m_wDir, kMenuX, kMenuY, rows)) Se(0);
  TrainingEntry& entry = m_Entry[m_nEditEntry];
  if (in.m_wButton & kBtnZ) {
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
    if (command == 0) {
      Se(1);
      m_Cursor.Push(0);
      *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kGridX, kGridY};
      Enter(4);
    } else if (command == 1) {
      // Refused here, so the enemy chooser is not opened with an empty list.
      if (m_EnemyChoices.empty()) {
        Se(3);
        return;
      }
      Se(1);
      m_nScroll = 0;
      m_Cursor.Push(0);
      Enter(5);
    } else if (command == 2) {
      // The null test comes first because the unit is passed on to the list selection. If no list
      // can be selected the menu stays open.
      if (!entry.pUnit || !SelectCharaSkillList(&m_nList, kUseFormationTraining, entry.pUnit)) {
        Se(3);
        return;
      }
      m_bReserveView = 0;
      Se(1);
      // TrainingSkills reads its unit from m_Candidate, so the entry is put there even though
      // nothing is being chosen. The flag below sends it back to state 3 instead of 6.
      m_Candidate = entry;
      m_bReturnToEntryMenu = 1;
      m_nScroll = 0;
      m_Cursor.Push(0);
      Enter(7);
    } else if (command == 3) {
      Se(1);
      BackTo(1);
    }
    return;
  }
  if (CancelTo(1)) return;
  DrawTraining(false);
  if (entry.pUnit) DrawStatus(Back(), 16, 16, *entry.pUnit, 0);
  cCmd::DrawMenu(Back(), kMenuX, kMenuY, menu, 1);
  DrawCursorAtTop();
}

// Rebuilds m_Candidate from the cursor on each frame before looking at the buttons, so confirming
// takes the unit now under the cursor. An empty slot or a class of 0 leaves pUnit null, and
// confirming is then refused.
void cReadyScene::TrainingChoose(bool enemy) {
  INPUT_CLASS& in = GameInput();
  if (enemy) {
    int total = m_EnemyChoices.count();
    int rows = std::min(total, kMaxRows);
    if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kEnemyY, 16, kEnemyX, rows, total, 1, nullptr)) Se(0);
    int row = m_Cursor.m_pCurrent->nRow;
    m_Candidate = TrainingEntry();
    if (row < total && m_EnemyChoices[static_cast<std::size_t>(row)].m_nClass != 0)
      m_Candidate = TrainingEntry{&m_EnemyChoices[static_cast<std::size_t>(row)], 1, row};
  } else {
    MoveGridCell();
    // Cells are numbered row by row: column 1 on row 2 is slot 1 + 2 * kPartyColumns.
    int slot = m_Cursor.m_pCurrent->nColumn + kPartyColumns * m_Cursor.m_pCurrent->nRow;
    m_Candidate = TrainingEntry{MemberAt(slot), 0, slot};
  }
  if (in.m_wButton & kBtnZ) {
    if (!m_Candidate.pUnit) {
      Se(3);
      return;
    }
    Se(1);
    m_Cursor.PushAt(0, 0);
    Enter(6);
    return;
  }
  if (CancelTo(3)) return;
  DrawTraining(false);
  if (m_Candidate.pUnit) DrawStatus(Back(), 16, 16, *m_Candidate.pUnit, 0);
  if (enemy) {
    int rows = std::min(m_EnemyChoices.count(), kMaxRows);
    g_Fonts[2].DrawBox(Back(), kEnemyX, kEnemyY, 256, rows * 16);
    // At most 10 names are shown, beginning at the scroll offset. With 25 enemies and a scroll of
    // 4, choices 4 to 13 appear.
    for (int r = 0; r < rows; ++r)
      g_Fonts[2].DrawText(Back(), kEnemyX + 16, kEnemyY + 16 * r,
                          m_EnemyChoices[static_cast<std::size_t>(m_nScroll + r)].m_strName.c_str());
    DrawCursorAtTop();
  } else {
    DrawPartyGrid(Back(), kGridX, kGridY, 0);
    DrawGridCursor(m_Cursor.m_pCurrent->x, m_Cursor.m_pCurrent->y);
  }
}

void cReadyScene::TrainingConfirm() {
  INPUT_CLASS& in = GameInput();
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_TrainingCharaMenu;
  int rows = cCmd::GetEnableCount(menu);
  if (MoveMenuRow(m_Cursor, in.m_wDir, kConfirmX, kConfirmY, rows)) Se(0);
  // Going back must reach the chooser the candidate came from, as the two use different cursors
  // and lists.
  int chooser = m_Candidate.bEnemy ? 5 : 4;
  if (in.m_wButton & kBtnZ) {
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
    if (command == 0) {
      Se(1);
      // The pointer entry serves this visit, while kind and index are saved in the party for
      // TrainingEnter. Both must change together. A unit equal to the other entry is accepted here
      // and rejected only by TrainingStart.
      m_Entry[m_nEditEntry] = m_Candidate;
      cTraining& training = GameParty().m_Training;
      training.m_nKind[m_nEditEntry] = m_Candidate.bEnemy;
      training.m_nUnit[m_nEditEntry] = m_Candidate.nIndex;
      BackTo(1);
    } else if (command == 1) {
      if (!SelectCharaSkillList(&m_nList, kUseFormationTraining, m_Candidate.pUnit)) {
        Se(3);
        return;
      }
      m_bReserveView = 0;
      Se(1);
      m_bReturnToEntryMenu = 0;
      // The skill view shares m_nScroll, so the enemy list's offset is put aside and restored by
      // TrainingSkills on the way back.
      m_nLowerScroll = m_nScroll;
      m_nScroll = 0;
      m_Cursor.Push(0);
      Enter(7);
    } else if (command == 2) {
      Se(1);
      BackTo(chooser);
    }
    return;
  }
  if (CancelTo(chooser)) return;
  DrawTraining(false);
  if (m_Candidate.pUnit) DrawStatus(Back(), 16, 16, *m_Candidate.pUnit, 0);
  cCmd::DrawMenu(Back(), kConfirmX, kConfirmY, menu, 1);
  DrawCursorAtTop();
}

void cReadyScene::TrainingSkills() {
  INPUT_CLASS& in = GameInput();
  cChara* unit = m_Candidate.pUnit;
  if (!unit) {
    BackTo(m_bReturnToEntryMenu ? 3 : 6);
    return;
  }
  // Equipping needs equip mode, the normal view rather than the reserve one, and a party member;
  // enemies can only be looked at.
  if ((in.m_wButton & kBtnZ) && IsEquipMode() && !m_bReserveView && !m_Candidate.bEnemy) {
    if (EquipSkill(*unit, m_nList, m_Cursor.m_pCurrent->nRow)) Se(7);
    else Se(3);
    return;
  }
  // Any other confirm press ends the frame here, before SkillView can handle it.
  if ((in.m_wButton & kBtnZ)) return;
  if (!SkillView(*unit, kUseFormationTraining)) {
    // Only the path from the confirm menu saved an offset; the entry menu has no list to restore.
    if (!m_bReturnToEntryMenu) m_nScroll = m_nLowerScroll;
    BackTo(m_bReturnToEntryMenu ? 3 : 6);
    return;
  }
  DrawTraining(false);
  DrawStatus(Back(), 16, 16, *unit, 0);
  DrawSkillView(*unit, kUseFormationTraining);
}
