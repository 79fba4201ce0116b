/*
 * Builds a battle from test records placed in the program-wide lists, then lets a test drive it
 * frame by frame. SetUp saves those lists and the scene numbers before changing them, and TearDown
 * puts them back. In between, a test fills the battle request, runs frames with RunUntilState or
 * Tap and reads the scene's state. The request points at units owned by `records`, so these must
 * outlive both the scene and the request.
 */
#include "tests/game/scenes/battle_scene_fixture.h"

#include "game/render/chara_textures.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/stock_list.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/sound_effects.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cLand.h"
#include "shared/records/project_objects.h"
#include "tools/sample_project/sample_images.h"

BattleRecords::BattleRecords() {
  // The index is the skill number in list 0, so the order must follow the kinds the rules' fixture
  // gives; 0 and 6 stay nameless.
  const char* names[8] = {"", "斬撃", "ファイア", "ヒール", "ガード", "応援", "", "銅の剣"};
  for (int s = 0; s < 8; ++s) {
    cSkill& skill = skillAt(0, s);
    skill.m_strName = names[s];
    // Effects cycle through 1 to 3: skill 3 gets 1, skill 4 gets 2 and skill 5 gets 3. Both
    // animation numbers are 1, the entry SetUp fills in the database.
    skill.m_nEffect = 1 + s % 3;
    skill.m_nEffectAnim = 1;
    skill.m_nCharaAnim = 1;
    skill.m_nScale = 100;
    skill.m_nAlpha = 255;
    skill.m_nSound = 2;
  }
  skillAt(0, 4).m_bBattleQuick = 1;
  skillAt(0, 3).m_bBattleStock = 1;
  skillAt(0, 3).m_nMaxStock = 9;
  listAt(0).m_strName = "スキル";
  listAt(0).m_UseTable.assign(11, 1);
  listAt(0).m_bStockNeedsLearn = 0;
  for (int c = 1; c <= 2; ++c) {
    classAt(c).m_nScale = 100;
    classAt(c).m_nGraphic = c == 1 ? 1 : 6;
  }
  Give(a, 1, 2);
  Give(a, 2, 4);
  Give(a, 3, 3);
  // Value and current value are set together, so A starts full at 80 and B at 60.
  a.m_Param[0].m_nValue = a.m_Param[0].m_nCurrent = 80;
  b.m_Param[0].m_nValue = b.m_Param[0].m_nCurrent = 60;
}

void BattleSceneTest::SetUp() {
  savedDatabase = ProjectDatabase();
  savedLands = LandList();
  savedClasses = ClassList();
  const SCENE_MANAGER& scenes = SceneManager();
  savedScenes[0] = scenes.m_nScene;
  savedScenes[1] = scenes.m_nNextScene;
  savedScenes[2] = scenes.m_nPrevScene;
  records = std::make_unique<BattleRecords>();
  TextTest::SetUp();
  // A fatal assertion in the base SetUp only leaves that function, so without this check the code
  // below would go on with a half-made fixture.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WriteSampleImages(folder->path()));
  const int list[] = {6, 7, 10, 11, 12, 13, 14, 15, 52, 53, 62};
  ASSERT_TRUE(LoadImages(images, list, static_cast<int>(std::size(list))));
  cDatabase& db = ProjectDatabase();
  // Entry 0 is a blank record and entry 1 the real one, here and in both animation lists; the
  // land's m_nBattleBack of 1 refers to this background.
  db.m_Backs.assign(2, cEdBack());
  db.m_Backs[1].m_nDispType = 1;
  db.m_Backs[1].m_strPath = "image\\back\\Back_Grass.png";
  db.m_CharaAnims.assign(2, cCharaAnimPat());
  // Each row is cell, time and X move. The moves 16, 0 and -16 add up to 0, the times to 20, and
  // the effect starts with the second row.
  const int cells[3][3] = {{1, 6, 16}, {2, 8, 0}, {0, 6, -16}};
  for (int f = 0; f < 3; ++f) {
    cCharaAnim frame;
    frame.m_nCell = cells[f][0];
    frame.m_nTime = cells[f][1];
    frame.m_nMoveX = cells[f][2];
    frame.m_nMoveY = 0;
    frame.m_bInstantMove = 0;
    frame.m_bEffectStart = f == 1 ? 1 : 0;
    db.m_CharaAnims[1].m_vFrames.push_back(frame);
  }
  db.m_EffectAnims.assign(2, cEffectAnimPat());
  for (int f = 0; f < 4; ++f) {
    cEffectAnim frame;
    frame.m_nCell = f;
    frame.m_nTime = 5;
    frame.m_nMoveX = frame.m_nMoveY = 0;
    frame.m_bInstantMove = 0;
    db.m_EffectAnims[1].m_vFrames.push_back(frame);
  }
  cLand land;
  land.m_strName = "草原";
  land.m_strExplain = "見晴らしの良い草原";
  land.m_nBattleBack = 1;
  LandList().assign(1, land);
  records->system().m_nTurnMode = 1;
  records->system().m_nBaseActions[0] = 6;
  records->system().m_nBaseActions[1] = 2;
  records->system().m_nMaxActions[0] = records->system().m_nMaxActions[1] = 9;
  records->system().m_nActionOrderType = 0;
  // The class textures are made from the program's class list.
  ClassList() = records->project.classes;
  BuildCharaTextures();
  GameParty().m_Stock.assign(1, VECTOR_CLASS<cHasSkill>(4));
  ASSERT_EQ(ChangeStockEntry(GameParty().m_Stock[0], 0, 3, 2), 1);
  harness = std::make_unique<SceneHarness>(60);
  // The sender captures this fixture, so TearDown must remove it before the fixture is destroyed.
  SetPlaySeSender([this](int number) { sounds.push_back(number); });
  RegisterBattleScene();
  SceneManager().m_nScene = kSceneBattle;
}

void BattleSceneTest::TearDown() {
  // The scenes go first, while the units, textures and harness they may use still exist.
  // googletest also calls TearDown after a failed SetUp, when `harness` can still be null; reset
  // accepts that.
  SceneManager().DeleteAll();
  SceneManager().m_bKeep = SceneManager().m_bRecreate = 0;
  // The tests run the battle as the current scene; later tests of the program expect the
  // scene they found.
  SceneManager().m_nScene = savedScenes[0];
  SceneManager().m_nNextScene = savedScenes[1];
  SceneManager().m_nPrevScene = savedScenes[2];
  SCENE_MANAGER::SetFactory(kSceneBattle, nullptr);
  SetPlaySeSender(nullptr);
  // The request still points at records->a and records->b, so it is emptied before the records are
  // destroyed.
  BattleRequestRecord() = BATTLE_REQUEST();
  harness.reset();
  ReleaseCharaTextures();
  TextTest::TearDown();
  records.reset();
  ProjectDatabase() = savedDatabase;
  LandList() = savedLands;
  ClassList() = savedClasses;
}

void BattleSceneTest::RequestMapBattle() {
  BATTLE_REQUEST& r = BattleRequestRecord();
  // The whole record is replaced first, so no field of an earlier training request remains.
  r = BATTLE_REQUEST();
  r.u1 = &records->a;
  r.u4 = &records->b;
  r.nValue = 0;
  r.nValue2 = 1;
}

void BattleSceneTest::RequestTraining(int winsNeeded) {
  // As the formation scene's training fills it: A recomputed, B as it is, the training grounds.
  trainingGrounds.assign(2, 0);
  BattleRequestRecord() = BATTLE_REQUEST();
  SetBattleRequest14(&records->a, &records->b, trainingGrounds, 1, winsNeeded, 1);
}

cBattleScene* BattleSceneTest::Scene() const {
  // The cast gives null both when no battle exists and when the object is of another type; State
  // turns that into -2.
  return dynamic_cast<cBattleScene*>(SceneManager().m_pBattle);
}

int BattleSceneTest::State() const {
  cBattleScene* scene = Scene();
  return scene ? scene->m_nState : -2;
}

bool BattleSceneTest::RunUntilState(int state, int limit) {
  for (int i = 0; i < limit; ++i) {
    // The state is tested before each frame, so one already reached costs no frame; the test after
    // the loop catches a state reached in the last allowed frame.
    if (State() == state) return true;
    harness->RunScene(1);
  }
  return State() == state;
}

void BattleSceneTest::Tap(int virtualKey) {
  // Pressed for one frame, then one frame released, so that the next tap is a new press.
  harness->keys().Tap(harness->frame(), virtualKey);
  harness->RunScene(2);
}

std::string BattleSceneTest::OutputPath(const std::string& name) const {
  return std::string(DRAVENFOLD_TEST_OUTPUT) + "/" + name;
}
