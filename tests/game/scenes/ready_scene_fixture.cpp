/*
 * Sets up a small project and party in memory, drives the formation scene over them by key taps,
 * and restores the global records it replaced. SetUp copies the globals into the saved members
 * before overwriting them, and TearDown writes them back. A test places units with PutMember,
 * calls Start to create the harness, then steers with Key, Keys and Choose and reads results
 * through Scene, Money and TakeSounds. Start has to come before the key helpers, because they use
 * the harness without checking that it exists.
 */
#include "tests/game/scenes/ready_scene_fixture.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/chara_textures.h"
#include "game/render/surface_list.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/sound_effects.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "tests/support/image_files.h"

#include <sys/stat.h>

void ReadySceneTest::SetUp() {
  TextTest::SetUp();
  savedSystem = CurrentSystem();
  savedLists = SkillLists();
  savedClasses = ClassList();
  savedEnemies = EnemyList();
  savedFriends = FriendList();
  savedLands = LandList();
  savedVariables = ProjectDatabase().m_PartyVals;
  savedHelps = ProjectDatabase().m_Helps;
  savedBacks = ProjectDatabase().m_Backs;
  savedParty = GameParty();
  savedContext = CurrentProject();

  // The cursor sheet: the active cursor, the remembered mark and the 32-pixel cursors in colours
  // of their own on the transparent colour.
  std::vector<std::uint32_t> sheet(96 * 64, 0xFFFF00FFu);
  // Paints one square cursor with a 2-pixel transparent margin, a 2-pixel frame and diagonal
  // stripes inside. For size 16 the painted area spans 2 to 13; inside the frame, (5, 7) is
  // coloured because 12 % 6 is 0, while (5, 6) stays transparent.
  auto cell = [&](int x0, int y0, int size, std::uint32_t colour) {
    for (int y = 2; y < size - 2; ++y)
      for (int x = 2; x < size - 2; ++x)
        if (x < 4 || y < 4 || x >= size - 4 || y >= size - 4 || (x + y) % 6 == 0)
          sheet[(y0 + y) * 96 + x0 + x] = colour;
  };
  cell(64, 0, 16, 0xFFFFFFFFu);
  cell(80, 0, 16, 0xFFFFC040u);
  cell(0, 0, 32, 0xFF40FF40u);
  cell(0, 32, 32, 0xFFFFFF40u);
  LoadBmp(images[11], "image\\Accessory.bmp", 96, 64, sheet);
  // The map-character sheet: a friend figure at (0, 0), an enemy figure at (32, 0).
  std::vector<std::uint32_t> figures(64 * 64, 0xFFFF00FFu);
  for (int y = 4; y < 30; ++y)
    for (int x = 8; x < 24; ++x) {
      // The head is a disc around (16, 8); the body is a 12-pixel-wide block starting at row 13.
      bool head = y < 12 && (x - 16) * (x - 16) + (y - 8) * (y - 8) < 16;
      bool body = y >= 13 && x >= 10 && x < 22;
      if (head || body) {
        figures[y * 64 + x] = head ? 0xFFF0C8A0u : 0xFF3070E0u;
        // The same shape goes 32 pixels to the right, so the two figures differ only in colour and
        // place.
        figures[y * 64 + x + 32] = head ? 0xFF90E090u : 0xFFD04040u;
      }
    }
  LoadBmp(images[48], "image\\MapChara.bmp", 64, 64, figures);
  // The class textures of class 1: a face in two colourings.
  CharaTextures().resize(4);
  // The two variants fill entries 2 and 3, which is why the list was sized to 4; entries 0 and 1
  // get no picture here.
  for (int variant = 0; variant < 2; ++variant) {
    std::vector<std::uint32_t> face(48 * 48, 0xFFFF00FFu);
    for (int y = 4; y < 44; ++y)
      for (int x = 8; x < 40; ++x) {
        bool head = (x - 24) * (x - 24) + (y - 16) * (y - 16) < 100;
        bool body = y >= 27 && x >= 12 && x < 36;
        if (head) face[y * 48 + x] = 0xFFF0C8A0u;
        if (body) face[y * 48 + x] = variant ? 0xFFD04040u : 0xFF3070E0u;
      }
    LoadBmp(CharaTextures()[static_cast<std::size_t>(2 + variant)], variant ? "image\\Face2.bmp" : "image\\Face1.bmp",
            48, 48, face);
  }
  WriteFile("image\\MapChip.bmp", MakeBmp(64, 64, 24, std::vector<std::uint32_t>(64 * 64, 0xFF305030u)));

  cSystem& system = CurrentSystem();
  system = cSystem();
  // Index 0, here and in the hire, revive, release and trade settings, is the 所持金 entry of the
  // party variables filled below, the one Money() reads. Index 1 is 難易度.
  system.m_nMoneyVariable = 0;
  system.m_nHireCostVariable = 0;
  system.m_nHireCost = 100;
  system.m_nHireCostPerLevel = 10;
  system.m_nReviveCostVariable = 0;
  system.m_nReviveCost = 50;
  system.m_nReviveCostPerLevel = 5;
  system.m_nReleaseVariable = 0;
  system.m_nReleasePrice = 40;
  system.m_nReleasePricePerLevel = 2;
  system.m_nSkillSellPercent = 50;
  system.m_nDifficultyVariable = 1;
  system.m_nBattleMode = 0;

  cSkillList list;
  list.m_strName = "魔法";
  list.m_nSlotType = 1;
  list.m_nFixedSlots = 4;
  list.m_bReserve = 1;
  list.m_nReserveSlots = 2;
  list.m_nTradeVariable = 0;
  list.m_bForgetToStock = 1;
  list.m_bForgetOnRelease = 1;
  list.m_bConfirmLearn = 0;
  list.m_bConfirmForget = 0;
  list.m_UseTable.assign(11, 1);
  list.m_Categories.resize(2);
  list.m_Skills.resize(5);
  const char* names[5] = {"", "ファイア", "ヒール", "サンダー", "ポーション"};
  const char* helps[5] = {"", "炎で攻撃する", "傷を治す", "雷を落とす", "少し回復する"};
  // Settings shared by the five skills; the lines after the loop set only what differs. Entry 0
  // has no name, so the named skills are 1 to 4.
  for (int s = 0; s < 5; ++s) {
    cSkill& skill = list.m_Skills[static_cast<std::size_t>(s)];
    skill.m_nIndex = s;
    skill.m_strName = names[s];
    skill.m_strHelp = helps[s];
    skill.m_nNeedSense = 0;
    skill.m_nKind = 1;
    skill.m_bBattleSkill = 1;
    skill.m_nSPCost = 4;
    skill.m_nMaxStock = 99;
  }
  list.m_Skills[1].m_nPrice = 100;
  // Skill 2 is the only one given a resource type, so PutMember hands it 4 uses and gives the
  // others 0.
  list.m_Skills[2].m_nResourceType = 1;
  list.m_Skills[2].m_nUseLimit = 4;
  list.m_Skills[2].m_nPrice = 80;
  list.m_Skills[3].m_nPrice = 0;
  list.m_Skills[4].m_nPrice = 30;
  list.m_Skills[4].m_nMaxStock = 5;
  // This becomes the only skill list, so its index is 0 and the per-list tables of units and party
  // below have one row each.
  SkillLists().assign(1, list);

  ClassList().resize(2);
  ClassList()[1].m_strName = "剣士";
  ClassList()[1].m_nMove = 5;
  ClassList()[1].m_nGraphic = 0;
  ClassList()[1].m_SlotLists.resize(1);

  // Entry 0 stays a default record; the usable friend sits at index 1 and carries that index as
  // its number.
  FriendList().assign(2, cFriend());
  FriendList()[1] = MakeUnit("ガイ", 2);
  FriendList()[1].m_nNumber = 1;
  FriendList()[1].m_bHireAgain = 1;
  // Clearing first means the three entries are new ones; resizing alone would keep records from an
  // earlier project.
  EnemyList().clear();
  EnemyList().resize(3);
  const char* enemyNames[3] = {"", "スライム", "ゴブリン"};
  for (int e = 1; e < 3; ++e) {
    cEnemy& enemy = EnemyList()[static_cast<std::size_t>(e)];
    enemy.m_strName = enemyNames[e];
    enemy.m_nClass = 1;
    enemy.m_nLevel = 3;
    enemy.m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(4));
  }
  EnemyList()[1].m_nTraining = 1;
  EnemyList()[2].m_nTraining = 0;  // only once defeated

  LandList().clear();
  LandList().resize(3);
  const char* landNames[3] = {"草原", "森", "山"};
  for (int l = 0; l < 3; ++l) {
    LandList()[static_cast<std::size_t>(l)].m_strName = landNames[l];
    // Only 森 (index 1) is closed to training; 草原 and 山 get 1.
    LandList()[static_cast<std::size_t>(l)].m_bTraining = l != 1;
  }

  // A reference to the project's own table, so the entries written here are the ones bound to the
  // party further down.
  VECTOR_CLASS<cPtVal>& vars = ProjectDatabase().m_PartyVals;
  vars.clear();
  vars.resize(2);
  vars[0].m_strName = "所持金";
  vars[0].m_strUnit = "G";
  vars[0].m_nGVal = 1;
  vars[0].m_nMin = 0;
  vars[0].m_nMax = 999999;
  vars[0].m_bShowReady = 1;
  vars[0].m_bShowSave = 1;
  vars[1].m_strName = "難易度";
  vars[1].m_nGVal = 2;
  vars[1].m_nMin = 0;
  vars[1].m_nMax = 5;
  vars[1].m_bShowReady = 1;
  ProjectDatabase().m_Helps.clear();
  ProjectDatabase().m_Backs.clear();
  // Called once the system, lists and variables are in place, so that it works on the test's
  // project and not the one before.
  RefreshProjectContext();
  InstallGameUnitRules();

  cParty& party = GameParty();
  party = cParty();
  // The order matters: the values are sized, then bound to the variables, and only then set. Money
  // starts at 1000 and difficulty at 2, both inside the ranges given above.
  party.m_CommonValues.assign(1000, 0);
  BindPtVals(vars, party.m_CommonValues);
  party.SetPtValRaw(0, 1000);
  party.SetPtValRaw(1, 2);
  party.m_Stock.assign(1, VECTOR_CLASS<cHasSkill>(6));
  party.m_ShopGoods.assign(1, VECTOR_CLASS<cHasSkill>());
  // One flag for each enemy entry, counting the unnamed entry 0.
  party.m_EnemyFlags.assign(3, 0);
  ClearPartyMembers();
  // The result is ignored, so a folder that already exists does not stop the setup.
  mkdir("user_data", 0755);

  // The callback holds a pointer to this fixture, so TearDown has to remove it before the fixture
  // is destroyed.
  SetPlaySeSender([this](int number) { sounds.push_back(number); });
  RegisterReadyScene();
  SCENE_MANAGER& manager = SceneManager();
  // Current and next scene are set alike, so that no other scene chosen by an earlier test remains
  // as the next one.
  manager.m_nScene = kSceneReady;
  manager.m_nNextScene = kSceneReady;
  manager.m_bKeep = 0;
}

// Scenes are deleted first, while the harness, textures and records they were using still exist.
// The globals are restored after that, and the base fixture is torn down last.
void ReadySceneTest::TearDown() {
  SceneManager().DeleteAll();
  SceneManager().m_bKeep = 0;
  SCENE_MANAGER::SetFactory(kSceneReady, nullptr);
  SetPlaySeSender(nullptr);
  harness.reset();
  // Surfaces are released before the list is cleared, since afterwards there would be no entries
  // left to release.
  for (DD_SURFACE& texture : CharaTextures()) DDReleaseSurface(&texture);
  CharaTextures().clear();
  ClearPartyMembers();
  CurrentSystem() = savedSystem;
  SkillLists() = savedLists;
  ClassList() = savedClasses;
  EnemyList() = savedEnemies;
  FriendList() = savedFriends;
  LandList() = savedLands;
  ProjectDatabase().m_PartyVals = savedVariables;
  ProjectDatabase().m_Helps = savedHelps;
  ProjectDatabase().m_Backs = savedBacks;
  GameParty() = savedParty;
  CurrentProject() = savedContext;
  TextTest::TearDown();
}

cFriend ReadySceneTest::MakeUnit(const std::string& name, int level) {
  cFriend unit;
  unit.m_nClass = 1;
  unit.m_strName = name;
  unit.m_nLevel = level;
  // Value and current value are equal, so the unit starts at full. Each parameter has its own
  // number: 20 for index 0, up to 28 for index 8.
  for (int k = 0; k < 9; ++k) {
    unit.m_Param[k].m_nValue = 20 + k;
    unit.m_Param[k].m_nCurrent = 20 + k;
  }
  // Four slots and two reserve slots match the fixed and reserve counts of the skill list in
  // SetUp.
  unit.m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(4));
  unit.m_ReserveSlots.assign(1, VECTOR_CLASS<cAcqSkill>(2));
  for (cAcqSkill& entry : unit.m_Slots[0]) entry.m_nList = 0;
  for (cAcqSkill& entry : unit.m_ReserveSlots[0]) entry.m_nList = 0;
  // One row for the single skill list, holding two entries of value 3, as many as the list has
  // categories.
  unit.m_Sense.assign(1, VECTOR_CLASS<int>(2, 3));
  return unit;
}

// Replaces the whole party entry and returns a reference to it, so later changes by the test reach
// the party itself. At most four skills fit, with indices 0 to 4.
cFriend& ReadySceneTest::PutMember(int slot, const std::string& name, int level, std::initializer_list<int> skills) {
  cFriend& unit = PartyMembers()[static_cast<std::size_t>(slot)];
  unit = MakeUnit(name, level);
  int j = 0;
  for (int skill : skills) {
    cAcqSkill& entry = unit.m_Slots[0][static_cast<std::size_t>(j++)];
    entry.m_nSkill = skill;
    const cSkill& record = SkillLists()[0].m_Skills[static_cast<std::size_t>(skill)];
    // With skills {1, 2}, slot 0 gets skill 1 with 0 uses and slot 1 gets skill 2 with 4.
    entry.m_nUses = record.m_nResourceType ? record.m_nUseLimit : 0;
  }
  return unit;
}

void ReadySceneTest::Start() {
  harness = std::make_unique<SceneHarness>(60);
  ASSERT_TRUE(RunUntilState(kReadyMenu));
  // Drops sounds made while the scene was opening, so a test sees only those that follow.
  sounds.clear();
}

// The state is checked before each frame, so a scene already there runs none. The check after the
// loop catches a state reached on the last frame.
bool ReadySceneTest::RunUntilState(int state, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (Scene() && Scene()->m_nState == state) return true;
    harness->RunScene(1);
  }
  return Scene() && Scene()->m_nState == state;
}

void ReadySceneTest::Key(int vk) {
  harness->keys().Tap(harness->frame(), vk);
  harness->RunScene(2);
}

void ReadySceneTest::Keys(std::initializer_list<int> vks) {
  for (int vk : vks) Key(vk);
}

// Steps the cursor one row per tap: from row 0 to a command on row 2 takes two Down taps. The
// loops end only when the row matches, so the main menu must be taking keys.
void ReadySceneTest::Choose(int command) {
  int row = cCmd::GetCursorPos(command, Scene()->m_ReadyMenu);
  while (Scene()->m_Cursor.m_pCurrent->nRow < row) Key(VK_DOWN);
  while (Scene()->m_Cursor.m_pCurrent->nRow > row) Key(VK_UP);
  // Cursor sounds are discarded here, leaving only what the decision itself causes.
  sounds.clear();
  Key('Z');
}

cReadyScene* ReadySceneTest::Scene() const { return static_cast<cReadyScene*>(SceneManager().m_pReady); }

int ReadySceneTest::Money() const { return GameParty().GetPtVal(0); }

// Swapping empties the record, so a second call with no frames between returns nothing.
std::vector<int> ReadySceneTest::TakeSounds() {
  std::vector<int> taken;
  taken.swap(sounds);
  return taken;
}

void ReadySceneTest::SavePicture(const std::string& name) {
  EXPECT_TRUE(SceneHarness::SavePng(std::string(DRAVENFOLD_TEST_OUTPUT) + "/" + name));
}
