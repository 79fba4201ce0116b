// The F-key system menu (retry, clear, turn skip, common variables, game end) and the phases that
// end a course of play: the battle start, the stage clear and the game over.

#include "game/scenes/map/cMapScene.h"

#include "game/core/editor_notice.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_effects.h"
#include "game/rules/event/cEventEngine.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/map_stage_page.h"
#include "game/sound/sound_effects.h"
#include "game/scenes/scene_ops.h"
#include "game/text/Font.h"
#include "shared/containers/format_string.h"
#include "shared/records/cPtVal.h"
#include "shared/boxes/message_box.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cChara.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

// The image holds two pictures of 128 rows: the stage clear is drawn from row 0 and the game over
// from row 128.
constexpr int kWordImage = 63;
constexpr int kPictureX = 160;
constexpr int kPictureY = 176;
constexpr int kMaxTurn = 999;
constexpr int kVarLimit = 999999;
// Values of the page's m_nGameClear that add something to the return to the world map; any other
// value adds nothing.
constexpr int kAfterClearNewCycle = 1;
constexpr int kAfterClearEndGame = 2;

// Direction step of the number entries: up +1, down -1, left -10, right +10 (one a frame).
int NumberStep(int directions) {
  // The first matching bit wins, so up and right held together (4 | 2) give 1, not 10 or 11.
  if (directions & 4) return 1;
  if (directions & 8) return -1;
  if (directions & 1) return -10;
  if (directions & 2) return 10;
  return 0;
}

// Null while there are no images. Callers also test lpDT and leave the picture out if it is
// missing, but the phase runs on.
DD_SURFACE* WordImage() { return g_DD.lpImages ? &g_DD.lpImages[kWordImage] : nullptr; }


}  // namespace

void cMapScene::SystemMenuPhase() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) {
    m_SystemMenu = CurrentSystem().m_TestMenu;
    // Outside test play these entries are hidden and not removed, since removing them would shift
    // the later entries and with them the phases they lead to.
    if (!bTestPlayMode)
      for (int command : {1, 2, 3})
        if (command < m_SystemMenu.count()) m_SystemMenu[static_cast<std::size_t>(command)].m_bShow = 0;
    m_nFlag = 1;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    GameCursor().Pop(1);
    GoTo(kPlayerCursor);
    return;
  }
  int command = MenuStep(m_SystemMenu, 264, 192, [this] { DrawSystemMenu(); });
  // Entry 0 leads to kConfirmRetry and entry 2 to the phase two places after it, so the menu and
  // the phase numbers must keep the same order.
  if (command >= 0) GoTo(command + kConfirmRetry);
}

// Answer 1 carries the command out, 2 returns to the system menu, and anything else keeps the
// question open. The other confirmations follow the same pattern.
void cMapScene::ConfirmRetry() {
  if (m_nFlag == 0) {
    OpenConfirmation();
    m_nFlag = 1;
  }
  int answer = ConfirmStep(43, 44);
  if (answer == 2) {
    GoTo(kSystemMenu);
  } else if (answer == 1) {
    GameCursor().ResetKeepTop();
    // A retry names the map scene as its own successor, so the stage starts again through a normal
    // scene change.
    SceneManager().m_nNextScene = kSceneMap;
    GoTo(kExit);
  }
}

void cMapScene::ConfirmClear() {
  if (m_nFlag == 0) {
    OpenConfirmation();
    m_nFlag = 1;
  }
  int answer = ConfirmStep(45, 46);
  if (answer == 2) {
    GoTo(kSystemMenu);
  } else if (answer == 1) {
    GameCursor().ResetKeepTop();
    // Goes through the ordinary clear phase, so the clear event, the joining guests and the reward
    // apply here too.
    GoTo(kStageClear);
  }
}

void cMapScene::ConfirmGameEnd() {
  if (m_nFlag == 0) {
    OpenConfirmation();
    m_nFlag = 1;
  }
  int answer = ConfirmStep(48, 49);
  if (answer == 2) {
    GoTo(kSystemMenu);
  } else if (answer == 1) {
    // Ending from this menu leads to the title scene and does not close the program.
    SceneManager().m_nNextScene = kSceneTitle;
    GoTo(kExit);
  }
}

// Changes the map's turn directly while the number is shown, and m_nEntryTurn keeps the value that
// a cancel restores.
void cMapScene::SkipTurns() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  if (m_nFlag == 0) {
    // At turn 999 there is nothing left to skip, so the menu comes back at once.
    if (m_Map.m_nTurn > kMaxTurn - 1) {
      cursor.Pop(1);
      GoTo(kSystemMenu);
      return;
    }
    Cursor() = CURSOR_ENTRY{};
    m_nEntryTurn = m_Map.m_nTurn;
    m_nFlag = 1;
  }
  cursor.MoveGrid(input.m_wDir, 256 + 16 * GetMaxLineLength(Term(47)), 232, 0, 0, 1, 1);
  PlayMoveSe(input.m_wDir, 3, 0);
  // The entry turn is the lower limit, so turns can only be skipped forward. Entered at turn 12, a
  // step of -10 from 15 stops at 12, and +10 from 995 stops at 999.
  m_Map.m_nTurn = std::clamp(m_Map.m_nTurn + NumberStep(input.m_wDir), m_nEntryTurn, kMaxTurn);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    cursor.Pop(1);
    GoTo(kSystemMenu);
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    m_Map.m_nTurn = m_nEntryTurn;
    cursor.Pop(1);
    GoTo(kSystemMenu);
    return;
  }
  DrawMap();
  g_Fonts[2].DrawTextBoxF(&g_DD.sdBackBuffer, 240, 10000, 0, 0, "%s  %d", Term(47), m_Map.m_nTurn);
  DrawArrow();
}

// Flag 1 is the list and flag 2 the editing of one value. Edits go straight into the party's
// values, so there are two ways back: m_nEditOldValue for the variable being edited and
// m_CommonSnapshot for the whole visit.
void cMapScene::EditCommonVars() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  if (m_nFlag == 0) {
    m_CommonSnapshot.assign(values.begin(), values.end());
    m_nListTop = 0;
    Cursor() = CURSOR_ENTRY{};
    m_nFlag = 1;
  }
  // Value 0 is never listed: with 30 values, 29 are shown, and row 0 stands for variable 1.
  int shown = std::max(values.count() - 1, 0);
  m_nListRows = std::min(shown, 20);
  if (m_nFlag == 1) {
    cursor.MoveList(input.m_wDir, 1, m_nListTop, 64, 16, 144, m_nListRows, shown, 1, nullptr);
    PlayMoveSe(input.m_wDir, 3, 0);
    // With nothing shown the button is ignored, which also keeps the limits 1 to shown of the
    // clamp below in order.
    if ((input.m_wButton & 1) && shown > 0) {
      SendPlaySE(1);
      m_nEditVariable = std::clamp(Cursor().nRow + 1, 1, shown);
      m_nEditOldValue = values[static_cast<std::size_t>(m_nEditVariable)];
      // The list's entry stays beneath the new one, and the editing step reads its position to
      // line up with the row.
      cursor.Push(0);
      m_nFlag = 2;
      return;
    }
    if (input.m_wButton & 2) {
      SendPlaySE(2);
      // Called only on the way out that keeps the edits; the other exit puts the old values back
      // instead.
      GameParty().ClampPtVals();
      cursor.Pop(1);
      GoTo(kSystemMenu);
      return;
    }
    if (input.m_wButton & 4) {
      SendPlaySE(2);
      // Undoes the edits made since the menu entry was opened, including those already confirmed.
      // The loop stops at the shorter of the two lists.
      for (std::size_t i = 0; i < m_CommonSnapshot.size() && i < values.size(); ++i) values[i] = m_CommonSnapshot[i];
      cursor.Pop(1);
      GoTo(kSystemMenu);
      return;
    }
    DrawMap();
    DrawCommonVars(144, 48, m_nListTop, m_nListRows);
    g_Fonts[2].DrawTextBoxFit(&g_DD.sdBackBuffer, 144, 48 + 16 * m_nListRows + 20, "Ｃキーで全ての値の変更を取り消す");
    DrawArrow();
    return;
  }
  int& value = values[static_cast<std::size_t>(m_nEditVariable)];
  const CURSOR_ENTRY* row = cursor.GetMemory(1);
  int y = row ? row->y : 64;
  cursor.MoveGrid(input.m_wDir, 400, y, 0, 0, 1, 1);
  PlayMoveSe(input.m_wDir, 3, 0);
  // The step repeats for each frame a direction is reported and stops at the limit, so 999995 plus
  // 10 becomes 999999.
  value = std::clamp(value + NumberStep(input.m_wDir), -kVarLimit, kVarLimit);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    cursor.Pop(1);
    m_nFlag = 1;
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    // Restores this variable only; edits confirmed earlier in the list stay.
    value = m_nEditOldValue;
    cursor.Pop(1);
    m_nFlag = 1;
    return;
  }
  DrawMap();
  DrawCommonVars(144, 48, m_nListTop, m_nListRows);
  // Marks the row being edited in the list, since the active cursor now stands beside the value.
  if (row) DDBltFast(&g_DD.sdBackBuffer, row->x, row->y, 16, 16, &g_DD.lpImages[11], 80, 0, 1);
  DrawArrow();
}

void cMapScene::StartBattle() {
  cParty& party = GameParty();
  cChara* acting = m_Map.m_pActingUnit;
  cChara* target = m_Map.m_pTargetUnit;
  // Makes room for both battle names before they are written by index.
  if (party.m_Keywords.count() < kKeywordCount) party.m_Keywords.resize(kKeywordCount);
  // The sides follow the acting unit's m_bEnemy: if an enemy acts, its target is the friend.
  // Without an acting unit the friend side is null and the target counts as the enemy.
  cChara* friendSide = acting && acting->m_bEnemy ? target : acting;
  cChara* enemySide = acting && acting->m_bEnemy ? acting : target;
  party.m_Keywords[kKeyBattleFriend] = friendSide ? friendSide->m_strName : std::string();
  party.m_Keywords[kKeyBattleEnemy] = enemySide ? enemySide->m_strName : std::string();
  // The names and units are set before the events fire, so that the events find the coming
  // battle's data in place.
  m_Engine.SetBattleUnits(friendSide, enemySide);
  // An event that takes over ends this call, so the second event and the battle scene are reached
  // only if the ones before let it pass.
  if (Took(FireEvent(acting, 10))) return;
  if (Took(FireEvent(acting, 17))) return;
  SceneManager().m_nNextScene = kSceneBattle;
  GoTo(kExit);
}

// Flag 0 fires the event and settles the guests and the reward once, flag 1 plays the opening
// effect, and flag 2 holds the picture until the decide button and then leaves.
void cMapScene::StageClear() {
  const cStage& stage = ProjectStage();
  cParty& party = GameParty();
  const SCENE_MANAGER& scenes = SceneManager();
  if (m_nFlag == 0) {
    int outcome = FireEvent(nullptr, 22);
    // Any other outcome returns while the flag is still 0, before guests or reward are touched, so
    // neither is handled twice.
    if (outcome != 0 && outcome != 1) return;
    if (stage.m_bShowClear) SendPlaySE(17);
    m_nEffect = 240;
    VECTOR_CLASS<cFriend>& members = PartyMembers();
    for (cFriend& guest : GuestFriends()) {
      // Skipped are guests with class 0, those not meant to stay and those who are down. A guest
      // for whom no member slot is free does not join either.
      if (guest.m_nClass == 0 || !guest.m_bEventUnitStays || guest.m_bDown) continue;
      int slot = FindFreeMemberSlot(members);
      if (slot >= 0) {
        members[static_cast<std::size_t>(slot)] = guest;
        members[static_cast<std::size_t>(slot)].m_bPlaced = 0;
      }
    }
    // Worked out before this clear is recorded, from the m_nClearedBefore the map holds. The
    // result is kept because the picture step shows it later.
    m_nShownReward = CalcReward(stage.m_nReward, stage.m_nRewardTurnCut, stage.m_bRewardTurnCutPercent != 0,
                                m_Map.m_nTurn, m_Map.m_nClearedBefore != 0, stage.m_nRepeatRewardPercent);
    party.AddPtVal(stage.m_nRewardType, m_nShownReward);
    m_nFlag = 1;
    // Without a picture the effect is skipped, and this same call runs on to the end of the phase.
    if (!stage.m_bShowClear) {
      m_nEffect = 0;
      m_nFlag = 2;
    }
  }
  const bool decide = (GameInput().m_wButton & 1) != 0;
  if (m_nFlag == 1) {
    if (decide || m_nEffect <= 0) {
      m_nFlag = 2;
      // Returning here keeps the press that cuts the effect short from also dismissing the still
      // picture in this frame.
      return;
    }
    m_nEffect -= EffectStep(scenes.m_nFrameRate);
    DrawMap();
    // The last step may take the effect below zero, so 0 is the least that is drawn.
    if (DD_SURFACE* word = WordImage(); word && word->lpDT)
      DDBltComb(&g_DD.sdBackBuffer, kPictureX, kPictureY, 320, 128, 8, std::max(m_nEffect, 0), word, 0, 0, 1, 0);
    return;
  }
  if (stage.m_bShowClear && !decide) {
    DrawMap();
    if (DD_SURFACE* word = WordImage(); word && word->lpDT)
      DDBltFast(&g_DD.sdBackBuffer, kPictureX, kPictureY, 320, 128, word, 0, 0, 1);
    if (m_nShownReward > 0) {
      const VECTOR_CLASS<cPtVal>& variables = ProjectDatabase().m_PartyVals;
      const char* name = stage.m_nRewardType >= 0 && stage.m_nRewardType < variables.count()
                             ? variables[static_cast<std::size_t>(stage.m_nRewardType)].m_strName.c_str()
                             : "";
      std::string line;
      FormatString(line, "%s + %d", name, m_nShownReward);
      // Centred at 8 pixels a character: a line of 12 characters starts at 320 - 96 = 224.
      g_Fonts[2].DrawText(&g_DD.sdBackBuffer, 320 - 8 * GetMaxLineLength(line.c_str()), 320, line.c_str());
    }
    return;
  }
  SendPlaySE(1);
  int number = party.m_nStageEventNum;
  if (number >= 0 && number < party.m_Cleared.count()) party.m_Cleared[static_cast<std::size_t>(number)] = 1;
  const cWorldEventPage* page = EnteredStagePage();
  // Without a page the value is 0, so the party just returns to the world map.
  int afterClear = page ? page->m_nGameClear : 0;
  party.InitKeywords();
  SceneManager().m_nNextScene = kSceneWorldMap;
  if (afterClear == kAfterClearNewCycle) party.AdvanceWorldMap();
  // The Game ends: the close is posted by Exit once the fade is out, in place of a scene switch.
  if (afterClear == kAfterClearEndGame) m_bCloseAfterExit = true;
  GoTo(kExit);
}

// Follows the steps of StageClear with a shrinking wave as its effect, but fires no event, pays
// nothing and ends at the title.
void cMapScene::GameOver() {
  const cStage& stage = ProjectStage();
  const bool decide = (GameInput().m_wButton & 1) != 0;
  if (m_nFlag == 0) {
    m_nEffect = 200;
    m_nFlag = 1;
    // As with the clear, a stage without the picture finishes within this call.
    if (!stage.m_bShowGameOver) {
      m_nEffect = 0;
      m_nFlag = 2;
    }
  }
  DD_SURFACE* word = WordImage();
  bool hasWord = word && word->lpDT;
  if (m_nFlag == 1) {
    if (decide || m_nEffect <= 0) {
      m_nFlag = 2;
      return;
    }
    m_nEffect -= EffectStep(SceneManager().m_nFrameRate);
    DrawMap();
    // Five full periods over the 128 rows: 14.0625 degrees a row.
    if (hasWord)
      DDBltWave(&g_DD.sdBackBuffer, kPictureX, kPictureY, 320, 128, 5.0, std::max(m_nEffect, 0), 0.0, 1, word, 0, 128,
                1, 0);
    return;
  }
  if (stage.m_bShowGameOver && !decide) {
    DrawMap();
    if (hasWord) DDBltFast(&g_DD.sdBackBuffer, kPictureX, kPictureY, 320, 128, word, 0, 128, 1);
    return;
  }
  GameParty().InitKeywords();
  SceneManager().m_nNextScene = kSceneTitle;
  GoTo(kExit);
}
