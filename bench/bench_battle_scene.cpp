// Cost of a battle frame: the background, both units' status windows and sprites, the action
// order, the terrain box, the command window, a skill effect with its colour shift, both damage
// popups rising, then the present. The sample project's pictures in a temporary folder.

#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/text/Font.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_project/sample_images.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Fills the global lists with the few records the scene is set up from. Entry 0 of the classes,
// backgrounds and effect animations stays at its default, and the numbers used elsewhere start at
// 1.
void MakeRecords() {
  cSkillList list;
  list.m_strName = "スキル";
  list.m_UseTable.assign(11, 1);
  list.m_Categories.resize(1);
  list.m_Skills.resize(3);
  const char* names[3] = {"", "斬撃", "ファイア"};
  for (int s = 0; s < 3; ++s) {
    cSkill& skill = list.m_Skills[s];
    skill.m_nIndex = s;
    skill.m_strName = names[s];
    skill.m_bBattleSkill = 1;
    skill.m_nEffect = 2;
    // The number of the effect animation that is filled below.
    skill.m_nEffectAnim = 1;
    skill.m_nScale = 150;
    skill.m_nAlpha = 200;
    skill.m_nHue = 40;
  }
  SkillLists().assign(1, list);
  ClassList().resize(3);
  for (int c = 1; c <= 2; ++c) {
    ClassList()[c].m_nScale = 100;
    // Class 1 takes graphic 1 and class 2 takes graphic 6, which gives the two units different
    // graphics.
    ClassList()[c].m_nGraphic = c == 1 ? 1 : 6;
    ClassList()[c].m_nAttackList = 0;
    ClassList()[c].m_nAttackSkill = 1;
  }
  cDatabase& db = ProjectDatabase();
  db.m_Backs.assign(2, cEdBack());
  db.m_Backs[1].m_nDispType = 1;
  db.m_Backs[1].m_strPath = "image\\back\\Back_Grass.png";
  db.m_EffectAnims.assign(2, cEffectAnimPat());
  // Four frames showing cells 0 to 3 with a time of 5 each, 20 together, and no movement.
  for (int f = 0; f < 4; ++f) {
    cEffectAnim frame;
    frame.m_nCell = f;
    frame.m_nTime = 5;
    frame.m_nMoveX = frame.m_nMoveY = 0;
    frame.m_bInstantMove = 0;
    db.m_EffectAnims[1].m_vFrames.push_back(frame);
  }
  db.m_CharaAnims.assign(1, cCharaAnimPat());
  cLand land;
  land.m_strName = "草原";
  land.m_strExplain = "見晴らしの良い草原";
  // Refers to the grass background at index 1 above.
  land.m_nBattleBack = 1;
  LandList().assign(1, land);
  RefreshProjectContext();
}

void BM_BattleFrame(benchmark::State& state) {
  TempFolder folder;
  DD_SURFACE images[kImageCount];
  DDInit(nullptr, 640, 480, 32, false, true, images, ImageTable, kImageCount);
  DDSetTransmit(255, 0, 255);
  WriteSampleImages(folder.path());
  // Only these 14 entries of the image table are loaded. The count is taken from the array's size,
  // so an entry can be added without changing the call.
  const int list[] = {6, 7, 10, 11, 12, 13, 14, 15, 51, 52, 53, 60, 61, 62};
  // A failure here does not return: the benchmark loop then runs no iteration, and the clean-up at
  // the end still releases everything.
  if (!LoadImages(images, list, static_cast<int>(sizeof list / sizeof list[0])))
    state.SkipWithError("the sample pictures did not load");
  FONT_TABLE table[kFontCount];
  // Works on a copy, so that the shared font table keeps its own face names.
  std::memcpy(table, FontTable, sizeof table);
  for (FONT_TABLE& t : table) std::strcpy(t.szFace, "IPAGothic");
  CreateFonts(g_Fonts, table, kFontCount);
  MakeRecords();
  BuildCharaTextures();

  cFriend a;
  cEnemy b;
  const char* names[2] = {"アレン", "ゴブリン"};
  cChara* units[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    units[i]->m_nClass = 1 + i;
    units[i]->m_strName = names[i];
    units[i]->m_nLevel = 5;
    // The nine parameters run from 20 to 44 in steps of 3, with current and full value equal.
    for (int k = 0; k < 9; ++k) units[i]->m_Param[k].m_nValue = units[i]->m_Param[k].m_nCurrent = 20 + 3 * k;
    units[i]->m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(4));
  }
  b.m_bEnemy = 1;
  cBattleScene scene;
  BattleSetup setup;
  setup.unitA = &a;
  setup.unitB = &b;
  scene.SetBackground(0);
  scene.m_Battle.Start(setup);
  scene.m_Battle.m_UnitA.SetLayout(100, LayoutBattle[0].x, LayoutBattle[0].y);
  scene.m_Battle.m_UnitB.SetLayout(100, LayoutBattle[1].x, LayoutBattle[1].y);
  // The battle is started but not run. Actor, target and action are set by hand to hold it at the
  // moment when unit A uses a skill on unit B. The pointers lead into the scene's own battle and
  // are valid as long as the scene is.
  scene.m_Battle.m_pActor = &scene.m_Battle.m_UnitA;
  scene.m_Battle.m_pTarget = &scene.m_Battle.m_UnitB;
  scene.m_Battle.m_nAction = kActSkill;
  // Starts both popups from the beginning, 123 on unit A and 45 on unit B; used before the first
  // frame and whenever they have finished.
  auto restartPopups = [&] {
    int values[2] = {123, 45};
    int i = 0;
    for (cBattleChara* unit : {&scene.m_Battle.m_UnitA, &scene.m_Battle.m_UnitB}) {
      unit->m_Popup.bShown = 1;
      unit->m_Popup.nValue = values[i++];
      unit->m_Popup.nKind = kPopupDamage;
      unit->m_Popup.Start();
    }
  };
  scene.SetupEffect(scene.m_Battle.m_UnitA, kActSkill, 0, 2, scene.m_Battle.m_UnitB);
  restartPopups();

  // The effect and the popups are started again as soon as their draw call reports the end.
  // Without that, later frames would draw less and the average would depend on the number of
  // iterations.
  for (auto _ : state) {
    scene.DrawScreen();
    scene.DrawCommandWindow();
    if (scene.DrawEffect()) scene.SetupEffect(scene.m_Battle.m_UnitA, kActSkill, 0, 2, scene.m_Battle.m_UnitB);
    if (scene.DrawPopups()) restartPopups();
    DDEndScene();
    // Four null arguments present the whole back buffer to the device's own window. It has to
    // follow the end of the scene, and it counts as part of the frame.
    lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
  // Textures, fonts and surfaces go before the renderer is shut down. The renderer state and the
  // record lists are then reset, because the function runs again for each repetition and must find
  // them empty.
  ReleaseCharaTextures();
  for (Font& f : g_Fonts) f.Release();
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
  DDUnInit();
  g_DD = DD_RENDERER();
  SkillLists().clear();
  ClassList().clear();
  LandList().clear();
  ProjectDatabase() = cDatabase();
}
// Nine repetitions, of which only the aggregates such as mean and median are printed.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
