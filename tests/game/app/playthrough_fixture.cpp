#include "tests/game/app/playthrough_fixture.h"

#include "game/app/game_data.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "platform/core/message_queue.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkill.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"

#include <algorithm>
#include <cstdlib>

namespace {

int CurrentScene() { return SceneManager().m_nScene; }

template <class T>
T* SceneOf(int id) {
  return CurrentScene() == id ? dynamic_cast<T*>(SceneManager().Scene(id)) : nullptr;
}

bool TitleIn(int state) {
  auto* title = SceneOf<cTitleScene>(kSceneTitle);
  return title && title->m_nState == state;
}
bool FormationIn(int state) {
  auto* ready = SceneOf<cReadyScene>(kSceneReady);
  return ready && ready->m_nState == state;
}
bool WorldMapIn(int state) {
  auto* world = SceneOf<cWorldMapScene>(kSceneWorldMap);
  return world && world->m_nState == state;
}
bool MapIn(int phase) {
  auto* map = SceneOf<cMapScene>(kSceneMap);
  return map && map->Phase() == phase;
}
cMapScene* StageMap() { return dynamic_cast<cMapScene*>(SceneManager().Scene(kSceneMap)); }
int CursorRow() { return GameCursor().m_pCurrent->nRow; }
int WorldX() { return GameCursor().m_pCurrent->nColumn; }
int WorldY() { return GameCursor().m_pCurrent->nRow; }
int Distance(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

cChara* NearestEnemy(const cMapState& map, int x, int y) {
  cChara* best = nullptr;
  int bestDistance = 1 << 30;
  for (cChara* enemy : map.m_EnemyList) {
    if (!cMapState::IsUnitOnMap(enemy)) continue;
    int d = Distance(enemy->m_nX, enemy->m_nY, x, y);
    if (d < bestDistance) best = enemy, bestDistance = d;
  }
  return best;
}

// Whether the unit may stand on (x, y) after its move: its own cell or a free cell of its range.
bool CanStop(const cMapState& map, const cChara& unit, int x, int y) {
  if (x == unit.m_nX && y == unit.m_nY) return true;
  return map.m_MoveRange[static_cast<std::size_t>(map.CellIndex(x, y))] != 0 && !map.UnitAt(x, y);
}

// The cell of the unit's move range that `score` rates lowest (ties: the first in reading order).
template <class Score>
MapPos BestStop(const cMapState& map, const cChara& unit, Score score) {
  MapPos best{unit.m_nX, unit.m_nY};
  long bestScore = score(best.x, best.y);
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      if (!CanStop(map, unit, x, y)) continue;
      long s = score(x, y);
      if (s < bestScore) best = MapPos{x, y}, bestScore = s;
    }
  return best;
}

// The row of the unit's first skill of recovery it can use on the map now, or -1.
int HealingRow(const cChara& unit) {
  if (unit.m_Slots.count() == 0) return -1;
  const VECTOR_CLASS<cAcqSkill>& slots = unit.m_Slots[0];
  for (int r = 0; r < slots.count(); ++r) {
    const cAcqSkill& slot = slots[static_cast<std::size_t>(r)];
    const cSkill* skill = SkillAt(0, slot.m_nSkill);
    if (skill && skill->m_nKind == 2 && cMapState::CanUseMapSkill(unit, slot)) return r;
  }
  return -1;
}
bool HasHealing(const cChara& unit) { return HealingRow(unit) >= 0; }
// Whether the unit holds a skill of `kind` at all (a healer short of SP still keeps back).
bool HasSkillOfKind(const cChara& unit, int kind) {
  if (unit.m_Slots.count() == 0) return false;
  for (const cAcqSkill& slot : unit.m_Slots[0]) {
    const cSkill* skill = SkillAt(0, slot.m_nSkill);
    if (skill && skill->m_nKind == kind && skill->m_bMapSkill) return true;
  }
  return false;
}

// Enemies other than `except` that could walk beside (x, y) and strike on their next turn,
// reckoned by their move power over open ground.
int Threats(const cMapState& map, int x, int y, const cChara* except) {
  int threats = 0;
  for (cChara* enemy : map.m_EnemyList) {
    if (enemy == except || !cMapState::IsUnitOnMap(enemy)) continue;
    const cClass* unitClass = ClassAt(enemy->m_nClass);
    int move = unitClass ? unitClass->m_nMove : 0;
    threats += Distance(enemy->m_nX, enemy->m_nY, x, y) <= move + 1 ? 1 : 0;
  }
  return threats;
}

bool Wounded(const cChara& unit) { return unit.m_Param[0].m_nCurrent * 10 < unit.m_Param[0].m_nValue * 7; }

}  // namespace

const PlaythroughTest::StageVisit& PlaythroughTest::Visit(int stage) {
  // The sites of the sample's world map and the way a player walks from one to the next along
  // the roads (the last step onto a site asks whether to enter); the swordsman and the lancer
  // start in front, the archer and the healer behind them.
  static const StageVisit kVisits[3] = {
      {1, {VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RIGHT}, {5, 4},
       {{2, 5}, {2, 6}, {1, 5}, {1, 6}}, "play_stage.png"},
      {2, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN}, {11, 6},
       {{2, 5}, {2, 6}, {1, 5}, {1, 6}}, "play_stage2.png"},
      {3, {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN}, {15, 10},
       {{1, 6}, {1, 7}, {0, 6}, {0, 7}}, "play_stage3.png"},
  };

  return kVisits[std::clamp(stage, 1, 3) - 1];
}

void PlaythroughTest::SetUp() {
  SampleGameTest::SetUp();
  if (HasFatalFailure()) return;
  harness = std::make_unique<SceneHarness>(kFrameRate);
  crt::srand(1);  // the same battles on every run
  SendMessageA(window, WM_ACTIVATEAPP, 1, 0);  // the player's window has the focus
  // As the program's start-up does: a close the game asks for reaches its window.
  SetMainWindowHandle(window);
  SetPostCloseHook([](HWND target) { PostMessageA(target, WM_CLOSE, 0, 0); });
  // The event thread reads the keys in frames of its own: decide goes down every 16th of them
  // and up the next, which answers every message of an event.
  cMapScene::SetEventFrameHook([this] {
    int n = eventFrames++;
    ScriptedKeys& keys = harness->keys();
    if (n % 16 == 8) keys.Press(kEventFrames + n, 'Z');
    if (n % 16 == 9) keys.Release(kEventFrames + n, 'Z');
    keys.Advance(kEventFrames + n);
  });
}

void PlaythroughTest::TearDown() {
  cMapScene::SetEventFrameHook(nullptr);
  SetPostCloseHook(nullptr);
  SetMainWindowHandle(nullptr);
  harness.reset();
  SampleGameTest::TearDown();
}

std::function<void()> PlaythroughTest::Keys(std::vector<int> keys) {
  return [this, keys] {
    for (int key : keys) {
      harness->keys().Tap(harness->frame(), key);
      harness->RunScene(2);
    }
  };
}

std::function<void()> PlaythroughTest::Walk(std::vector<int> keys) {
  return [this, keys] {
    for (int key : keys) {
      int x = WorldX(), y = WorldY();
      Keys({key})();
      for (int i = 0; i < 30 && WorldMapIn(cWorldMapScene::kSelect) && WorldX() == x && WorldY() == y; ++i)
        harness->RunScene(1);
    }
  };
}

std::function<void()> PlaythroughTest::Nothing() {
  return [] {};
}

std::function<void()> PlaythroughTest::FormationCommand(int command) {
  return [this, command] {
    auto* ready = SceneOf<cReadyScene>(kSceneReady);
    ASSERT_NE(ready, nullptr);
    int row = cCmd::GetCursorPos(command, ready->m_ReadyMenu);
    for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
    for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
    Keys({'Z'})();
  };
}

bool PlaythroughTest::Play(const Script& steps) {
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const Step& step = steps[n];
    step.act();
    if (::testing::Test::HasFatalFailure()) return false;
    int frames = 0;
    while (!step.reached() && frames < step.limit) {
      harness->RunScene(1);
      ++frames;
      NoteScene();
    }
    NoteScene();
    if (step.reached() && !step.picture.empty()) SceneHarness::SavePng(OutputPng(step.picture));
    if (!step.reached()) {
      ADD_FAILURE() << "step " << n + 1 << " \"" << step.what << "\" never reached \"" << step.waitsFor
                    << "\" (scene " << CurrentScene() << ", cursor " << GameCursor().m_pCurrent->nColumn << ", "
                    << GameCursor().m_pCurrent->nRow << ")";
      return false;
    }
  }
  return true;
}

void PlaythroughTest::NoteScene() {
  if (scenes.empty() || scenes.back() != CurrentScene()) scenes.push_back(CurrentScene());
}

// ---- Scripts ----

PlaythroughTest::Script PlaythroughTest::NewGame() {
  return {
      {"wait for the title", Nothing(), "the title menu", [] { return TitleIn(cTitleScene::kMenu); }, 300,
       "play_title.png"},
      {"decide on 初めから", Keys({'Z'}), "the formation menu after the opening event",
       [] { return FormationIn(kReadyMenu); }},
  };
}

PlaythroughTest::Script PlaythroughTest::SaveInTheFormation() {
  return {
      {"セーブ, the first slot, yes", [this] {
         FormationCommand(kSaveCommand)();
         Keys({'Z', VK_UP, 'Z'})();
       },
       "the save file written", [this] { return !folder.ReadBytes("project/user_data/SaveData01.dat").empty(); }},
      {"cancel: the formation menu", Keys({'X'}), "the formation menu", [] { return FormationIn(kReadyMenu); }},
  };
}

PlaythroughTest::Script PlaythroughTest::QuitAndContinue() {
  return {
      {"ゲーム終了, yes", [this] {
         FormationCommand(kQuitCommand)();
         Keys({VK_UP, 'Z'})();
       },
       "the title menu", [] { return TitleIn(cTitleScene::kMenu); }},
      {"続きから", [this] {
         for (int i = 0; i < 4 && CursorRow() < cTitleScene::kContinue; ++i) Keys({VK_DOWN})();
         for (int i = 0; i < 4 && CursorRow() > cTitleScene::kContinue; ++i) Keys({VK_UP})();
         Keys({'Z'})();
       },
       "the load list on the newest save", [] { return TitleIn(cTitleScene::kLoadList) && CursorRow() == 0; }},
      {"decide on it", Keys({'Z'}), "the formation menu", [] { return FormationIn(kReadyMenu); }},
  };
}

PlaythroughTest::Script PlaythroughTest::ToWorldMap() {
  return {{"cancel: leave the formation for the world map", Keys({'X'}), "the world map",
           [] { return WorldMapIn(cWorldMapScene::kSelect); }}};
}

PlaythroughTest::Script PlaythroughTest::ToFormation() {
  return {{"cancel: the formation", Keys({'X'}), "the formation menu", [] { return FormationIn(kReadyMenu); }}};
}

PlaythroughTest::Script PlaythroughTest::ToStage(int stage) {
  const StageVisit& visit = Visit(stage);
  std::vector<int> walk = visit.walk;
  int last = walk.back();
  walk.pop_back();
  MapPos site = visit.site;
  MapPos before = site;
  if (last == VK_RIGHT) before.x -= 1;
  if (last == VK_LEFT) before.x += 1;
  if (last == VK_DOWN) before.y -= 1;
  if (last == VK_UP) before.y += 1;
  return {
      {"walk along the road", Walk(walk), "the party beside the site of stage " + std::to_string(stage),
       [before] { return WorldMapIn(cWorldMapScene::kSelect) && WorldX() == before.x && WorldY() == before.y; },
       300, stage == 1 ? "play_world_map.png" : ""},
      {"step onto the site", Walk({last}), "the question whether to enter stage " + std::to_string(stage),
       [] {
         auto* world = SceneOf<cWorldMapScene>(kSceneWorldMap);
         return world && world->m_nState == cWorldMapScene::kConfirm &&
                world->SubState() == cWorldMapScene::kChoose;
       }},
      {"up onto 'enter', decide", Keys({VK_UP, 'Z'}), "the world map closing for the stage map",
       [stage] { return SceneManager().m_nNextScene == kSceneMap && GameParty().m_nStageEventNum == stage; }},
  };
}

PlaythroughTest::Script PlaythroughTest::StartStage(int stage) {
  return {
      {"wait for the stage", Nothing(), "the preparation menu", [] { return MapIn(cMapScene::kPreStageMenu); }, 600},
      {"配置: the four heroes onto the start cells", PlaceHeroes(stage), "four heroes placed, the preparation menu",
       [] {
         int placed = 0;
         for (const cFriend& unit : PartyMembers()) placed += unit.m_nClass != 0 && unit.m_bPlaced ? 1 : 0;
         return placed == 4 && MapIn(cMapScene::kPreStageMenu);
       }},
      {"攻略開始, yes", [this] {
         PrepareCommand(cMapScene::kStartStage - cMapScene::kPlaceFriends)();
         Keys({VK_UP, 'Z'})();
       },
       "the player's first turn after the opening message", [] { return MapIn(cMapScene::kPlayerCursor); }, 2000,
       Visit(stage).picture},
  };
}

PlaythroughTest::Script PlaythroughTest::FightToTheClear(int stage) {
  return {
      {"fight: the healer heals a wounded friend, the others go for the nearest enemy and attack it when "
       "beside it, else wait; every battle is fought with decide; decide through the clear",
       Fight(), "stage " + std::to_string(stage) + " cleared and the stage map gone (to the world map, or the end)",
       [stage] {
         if (GameParty().m_Cleared[static_cast<std::size_t>(stage)] != 1) return false;
         return CurrentScene() == kSceneWorldMap ? WorldMapIn(cWorldMapScene::kSelect)
                                                 : CurrentScene() != kSceneMap && CurrentScene() != kSceneBattle;
       },
       600},
  };
}

// ---- The party ----

std::vector<int> PlaythroughTest::Levels() {
  std::vector<int> levels;
  for (const cFriend& unit : PartyMembers())
    if (unit.m_nClass != 0) levels.push_back(unit.m_nLevel);
  return levels;
}

int PlaythroughTest::Heroes() {
  int standing = 0;
  for (const cFriend& unit : PartyMembers()) standing += unit.m_nClass != 0 && !unit.m_bDown ? 1 : 0;
  return standing;
}

std::string PlaythroughTest::PartyReport() {
  std::string text;
  for (const cFriend& unit : PartyMembers())
    if (unit.m_nClass != 0)
      text += "slot " + std::to_string(&unit - &PartyMembers()[0]) + ": LV " + std::to_string(unit.m_nLevel) +
              " HP " + std::to_string(unit.m_Param[0].m_nCurrent) + "/" + std::to_string(unit.m_Param[0].m_nValue) +
              (unit.m_bDown ? " fallen" : "") + "; ";
  for (const cFriend& unit : GameParty().m_Fallen)
    text += "fallen: LV " + std::to_string(unit.m_nLevel) + "; ";
  return text;
}

int PlaythroughTest::MoneyAfter(int cleared) {
  int money = 500;
  for (int stage = 1; stage <= cleared; ++stage) {
    cStage record;
    if (!LoadFresh(record, "data\\stg\\Stage0" + std::to_string(stage) + ".stg2")) return -1;
    money += record.m_nReward;
    for (const cPutEnemy& put : record.m_PutEnemy) money += EnemyList()[put.m_nEnemy].m_nReward;
  }
  return money;
}

void PlaythroughTest::PrepareParty(int cleared, const std::vector<int>& levels) {
  cParty& party = GameParty();
  for (int stage = 1; stage <= cleared; ++stage) party.m_Cleared[static_cast<std::size_t>(stage)] = 1;
  party.m_nWorldX = Visit(cleared).site.x;
  party.m_nWorldY = Visit(cleared).site.y;
  party.AddMoney(MoneyAfter(cleared) - party.GetMoney());
  std::size_t n = 0;
  for (cFriend& unit : PartyMembers()) {
    if (unit.m_nClass == 0 || n >= levels.size()) continue;
    for (int guard = 0; guard < 99 && unit.m_nLevel < levels[n]; ++guard) {
      unit.m_nExp = 100;
      unit.GainLevels(0);
    }
    ++n;
  }
}

// ---- The stage map ----

void PlaythroughTest::CursorTo(int x, int y) {
  for (int i = 0; i < 80; ++i) {
    const CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
    if (at.nColumn == x && at.nRow == y) return;
    int key = at.nColumn < x ? VK_RIGHT : at.nColumn > x ? VK_LEFT : at.nRow < y ? VK_DOWN : VK_UP;
    Keys({key})();
  }
  ADD_FAILURE() << "the map cursor never reached (" << x << ", " << y << "); it stands on ("
                << GameCursor().m_pCurrent->nColumn << ", " << GameCursor().m_pCurrent->nRow << "), phase "
                << (StageMap() ? StageMap()->Phase() : -1) << "." << (StageMap() ? StageMap()->SubState() : -1);
}

std::function<void()> PlaythroughTest::PrepareCommand(int command) {
  return [this, command] {
    int row = cCmd::GetCursorPos(command, CurrentSystem().m_PrepareMenu);
    for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
    for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
    Keys({'Z'})();
  };
}

std::function<void()> PlaythroughTest::PlaceHeroes(int stage) {
  return [this, stage] {
    const StageVisit& visit = Visit(stage);
    PrepareCommand(cMapScene::kPlaceFriends - cMapScene::kPlaceFriends)();
    for (int hero = 0; hero < 4; ++hero) {
      if (hero > 0) Keys({VK_RIGHT})();  // the next party slot
      Keys({'Z'})();
      CursorTo(visit.starts[hero].x, visit.starts[hero].y);
      Keys({'Z', 'X'})();
    }
    Keys({'X'})();
  };
}

void PlaythroughTest::UnitCommand(int command) {
  const std::vector<int>& menu = StageMap()->UnitMenu();
  auto at = std::find(menu.begin(), menu.end(), command);
  ASSERT_NE(at, menu.end()) << "no command " << command << " in the unit menu";
  for (int i = 0; i < at - menu.begin(); ++i) Keys({VK_DOWN})();
  Keys({'Z'})();
}

// A careful player's turn for one hero. A healer heals the most wounded friend it can reach,
// else keeps near the leader out of the enemies' reach. A badly wounded hero falls back beside
// the healer. The others attack an enemy they can step beside where few other enemies can
// strike back (at most one for the leader, two for the others) and that has no more HP left than
// the hero, the weakest first; with no such enemy a hero already within the enemies' reach holds
// its ground, and one out of reach closes in only as far as no enemy can reach, to let them
// come (the last enemy, which may wait for them, the strongest hero walks up to).
void PlaythroughTest::ActWith(cChara& hero) {
  cMapState& map = StageMap()->Map();
  CursorTo(hero.m_nX, hero.m_nY);
  Keys({'Z'})();
  if (!MapIn(cMapScene::kMoveCommand)) return;
  if (HealWith(hero)) return;
  cChara* healer = nullptr;
  for (cChara* unit : map.m_FriendList)
    if (cMapState::IsUnitOnMap(unit) && unit != &hero && HasHealing(*unit)) healer = unit;
  cChara* leader = map.m_pLeader;
  cChara* target = nullptr;
  MapPos goal{hero.m_nX, hero.m_nY};
  if (HasSkillOfKind(hero, 2)) {
    goal = BestStop(map, hero, [&](int x, int y) -> long {
      int d = leader && leader != &hero ? Distance(leader->m_nX, leader->m_nY, x, y) : 0;
      return Threats(map, x, y, nullptr) * 1000L + (d <= 1 ? 0 : d);
    });
  } else if (healer && hero.m_Param[0].m_nCurrent * 2 < hero.m_Param[0].m_nValue) {
    goal = BestStop(map, hero, [&](int x, int y) -> long {
      int d = Distance(healer->m_nX, healer->m_nY, x, y);
      return Threats(map, x, y, nullptr) * 1000L + (d == 1 ? 0 : 10 * d);
    });
  } else {
    long best = 1L << 40;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        if (!CanStop(map, hero, x, y)) continue;
        for (cChara* enemy : map.m_EnemyList) {
          if (!cMapState::IsUnitOnMap(enemy) || Distance(enemy->m_nX, enemy->m_nY, x, y) != 1) continue;
          int threats = Threats(map, x, y, enemy);
          if (threats > (hero.m_bLeader ? 1 : 2)) continue;
          if (enemy->m_Param[0].m_nCurrent > hero.m_Param[0].m_nCurrent) continue;  // the odds
          long score = threats * 1000L + enemy->m_Param[0].m_nCurrent;
          if (score < best) best = score, target = enemy, goal = MapPos{x, y};
        }
      }
    int enemies = 0;
    for (cChara* enemy : map.m_EnemyList) enemies += cMapState::IsUnitOnMap(enemy) ? 1 : 0;
    // The last enemy may wait for the heroes: the strongest of them walks up to it.
    bool strongest = true;
    for (cChara* unit : map.m_FriendList)
      if (cMapState::IsUnitOnMap(unit) && unit->m_Param[0].m_nCurrent > hero.m_Param[0].m_nCurrent) strongest = false;
    bool engage = enemies == 1 && strongest;
    if (!target && (engage || Threats(map, hero.m_nX, hero.m_nY, nullptr) == 0))
      goal = BestStop(map, hero, [&map, engage](int x, int y) -> long {
        cChara* enemy = NearestEnemy(map, x, y);
        return (engage ? 0 : Threats(map, x, y, nullptr) * 1000L) +
               (enemy ? Distance(enemy->m_nX, enemy->m_nY, x, y) : 0);
      });
  }
  CursorTo(goal.x, goal.y);
  Keys({'Z'})();
  const std::vector<int>& menu = StageMap()->UnitMenu();
  if (target && std::find(menu.begin(), menu.end(), 1) != menu.end()) {
    UnitCommand(1);  // 戦闘
    CursorTo(target->m_nX, target->m_nY);
    Keys({'Z'})();
  } else {
    UnitCommand(2);  // 待機
  }
}

// A hero with a map skill of recovery walks beside the most wounded friend and uses it on
// that friend; false (nothing done) when no friend is wounded, none can be reached, or the hero
// has no such skill it can use now.
bool PlaythroughTest::HealWith(cChara& healer) {
  cMapState& map = StageMap()->Map();
  int row = HealingRow(healer);
  if (row < 0) return false;
  cChara* patient = nullptr;
  for (cChara* unit : map.m_FriendList)
    if (cMapState::IsUnitOnMap(unit) && Wounded(*unit) &&
        (!patient || unit->m_Param[0].m_nCurrent * patient->m_Param[0].m_nValue <
                         patient->m_Param[0].m_nCurrent * unit->m_Param[0].m_nValue))
      patient = unit;
  if (!patient) return false;
  // Beside the patient, as far from the enemies as the cells beside it allow.
  MapPos goal = BestStop(map, healer, [&](int x, int y) -> long {
    int d = Distance(patient->m_nX, patient->m_nY, x, y);
    cChara* enemy = NearestEnemy(map, x, y);
    int near = enemy ? std::max(0, 6 - Distance(enemy->m_nX, enemy->m_nY, x, y)) : 0;
    int danger = Threats(map, x, y, nullptr) * 10 + near;
    return (d <= 1 ? 0 : 100 + d) * 1000 + danger;
  });
  if (Distance(patient->m_nX, patient->m_nY, goal.x, goal.y) > 1) return false;
  CursorTo(goal.x, goal.y);
  Keys({'Z'})();
  const std::vector<int>& menu = StageMap()->UnitMenu();
  if (std::find(menu.begin(), menu.end(), 4) == menu.end()) {
    UnitCommand(2);  // 待機
    return true;
  }
  UnitCommand(4);  // スキル
  for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
  for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
  Keys({'Z'})();
  CursorTo(patient->m_nX, patient->m_nY);
  Keys({'Z'})();
  EXPECT_FALSE(MapIn(cMapScene::kSkillCommand)) << healer.m_strName << "'s healing of " << patient->m_strName
                                                << " was refused";
  return true;
}

void PlaythroughTest::EndTurn() {
  CursorTo(0, 0);
  Keys({'Z'})();
  if (!MapIn(cMapScene::kMapMenu)) return;
  int row = cCmd::GetCursorPos(cMapScene::kConfirmTurnEnd - cMapScene::kSearch, CurrentSystem().m_MapMenu);
  for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
  for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
  Keys({'Z', VK_UP, 'Z'})();
}

// Plays turns until the stage map leaves: each hero acts in turn on the player's turn, every
// battle is fought with decide (the attack command and its confirmation), the enemies' turns
// run by themselves, decide goes through the clear picture.
void PlaythroughTest::NoteFallenCells() {
  cMapScene* scene = StageMap();
  if (!scene) return;
  cMapState& map = scene->Map();
  for (const cMapState::UnitList* list : {&map.m_FriendList, &map.m_EnemyList})
    for (cChara* unit : *list) {
      MapPos cell{unit->m_nX, unit->m_nY};
      bool known = std::find(fallenCells.begin(), fallenCells.end(), cell) != fallenCells.end();
      if (unit->m_bDown && !known) fallenCells.push_back(cell);
      if (cMapState::IsUnitOnMap(unit) && known) fallenCellEntered = true;
    }
}

std::function<void()> PlaythroughTest::Fight() {
  return [this] {
    fallenCells.clear();
    fallenCellEntered = false;
    for (int frames = 0;
         frames < kMostFightFrames && (CurrentScene() == kSceneMap || CurrentScene() == kSceneBattle);) {
      NoteScene();
      NoteFallenCells();
      if (HasFailure()) return;
      if (CurrentScene() == kSceneBattle) {
        auto* battle = SceneOf<cBattleScene>(kSceneBattle);
        if (!battlePictured && !battlePicture.empty() && battle && battle->m_nState == kBsCommandMenu)
          battlePictured = SceneHarness::SavePng(OutputPng(battlePicture));
        Keys({'Z'})();
        harness->RunScene(4);
        frames += 8;
        continue;
      }
      if (MapIn(cMapScene::kPlayerCursor) && StageMap()->SubState() == 1) {
        cChara* next = nullptr;
        for (cChara* unit : StageMap()->Map().m_FriendList)
          if (cMapState::IsUnitOnMap(unit) && StageMap()->Map().CanAct(unit)) {
            next = unit;
            break;
          }
        if (next)
          ActWith(*next);
        else
          EndTurn();
        frames += 40;
        continue;
      }
      if (MapIn(cMapScene::kStageClear) && StageMap()->SubState() == 2 && !clearPicture.empty()) {
        harness->RunScene(1);  // the frame that draws the picture with the reward
        SceneHarness::SavePng(OutputPng(clearPicture));
        clearPicture.clear();
      }
      if ((MapIn(cMapScene::kStageClear) || MapIn(cMapScene::kGameOver)) && StageMap()->SubState() == 2) Keys({'Z'})();
      harness->RunScene(1);
      ++frames;
    }
    if (fallenCellEntered) ++fallenCellsEntered;
  };
}
