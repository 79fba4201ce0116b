#include "game/app/test_play_keys.h"

#include "game/core/THREAD_CLASS.h"
#include "game/core/editor_notice.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cFriend.h"

#include <functional>

namespace {

constexpr const char* kCaption = "テストコマンド";
// Formation scene state: its main menu before a command is chosen.
constexpr int kFormationMainMenu = 1;

bool Occupied(const cChara& unit) { return unit.m_nClass != 0; }

// One level up for a party member: 100 experience points turned into a level (none at the cap).
void RaiseOneLevel(cChara& unit) {
  if (!Occupied(unit)) return;
  unit.m_nExp = 100;
  unit.GainLevels(0);
}

void RaiseFirstMember() {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  if (members.count() > 0) RaiseOneLevel(members[0]);
}

void RaiseEveryMember() {
  for (cFriend& member : PartyMembers()) RaiseOneLevel(member);
}

// The running battle, or null.
cBattleScene* RunningBattle() { return dynamic_cast<cBattleScene*>(SceneManager().m_pBattle); }

bool OnStageMap() { return SceneManager().m_nScene == kSceneMap && SceneManager().m_pMap != nullptr; }

// The friends of the stage in play are the party's members placed on its map; fallen ones
// are left alone.
void ForEachFriendOnMap(const std::function<void(cChara&)>& action) {
  for (cFriend& member : PartyMembers())
    if (Occupied(member) && member.m_bPlaced && !member.m_bDown) action(member);
}

bool AskYes(const char* question) { return MesBox(question, kCaption, MB_YESNO) == IDYES; }

void LetFriendsActAgain() {
  if (!OnStageMap()) return;
  ForEachFriendOnMap([](cChara& unit) { unit.m_bActed = 0; });
}

void RecoverFriends() {
  if (cBattleScene* battle = RunningBattle()) {
    battle->m_Battle.m_UnitA.RestoreHpSp();
    return;
  }
  if (!OnStageMap() || !AskYes("味方全員を全回復させますか？")) return;
  ForEachFriendOnMap([](cChara& unit) { RecoverAll(unit); });
}

void DropFriendsToOneHp() {
  if (cBattleScene* battle = RunningBattle()) {
    battle->m_Battle.m_UnitA.m_Param[0].m_nCurrent = 1;
    return;
  }
  if (!OnStageMap() || !AskYes("味方全員のHPを1にしますか？")) return;
  ForEachFriendOnMap([](cChara& unit) { unit.m_Param[0].m_nCurrent = 1; });
}

void GrantAllSkills() {
  const cScene* formation = SceneManager().m_pReady;
  if (!formation || formation->m_nState != kFormationMainMenu) {
    MesBox("テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行できます。",
           kCaption, MB_OK);
    return;
  }
  if (!AskYes("全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？")) return;
  GameParty().ObtainAllSkills();
  for (cFriend& member : PartyMembers())
    if (Occupied(member)) LearnAllSkills(member);
}

void Act(int virtualKey) {
  switch (virtualKey) {
    case VK_F1: RaiseFirstMember(); break;
    case VK_F2: RaiseEveryMember(); break;
    case VK_F3: GameParty().AddMoney(100); break;
    case VK_F4: GameParty().AddScoutPower(10); break;
    case VK_F5: LetFriendsActAgain(); break;
    case VK_F6: RecoverFriends(); break;
    case VK_F7: DropFriendsToOneHp(); break;
    case VK_F8: GrantAllSkills(); break;
    default: break;
  }
}

}  // namespace

bool HandleTestPlayKey(int virtualKey) {
  if (bTestPlayMode != 1) return false;
  if (virtualKey < VK_F1 || virtualKey > VK_F8) return false;
  if (SceneManager().m_nScene == kSceneTitle) return false;
  SuspendGameThreads();
  Act(virtualKey);
  ResumeGameThreads();
  return true;
}
