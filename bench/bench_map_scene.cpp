// Cost of a full stage-map frame on the sample's first stage: the background, a 20 x 15 view of
// chips, ten events with graphics, a move-range overlay over half the view, 30 units and a
// message window, then the present. BM_MapFrame changes one overlay cell every frame, so each
// frame is drawn; BM_MapFrameRepeated shows the same frame again, which the device finds
// repeated and does not draw. Works on a copy of the sample in a temporary folder.

#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/title/new_game.h"
#include "game/text/Font.h"
#include "game/windows/EVENT_WINDOWS.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

namespace {

// Builds a map scene by hand on the global project objects and times drawing it. LoadSample fills
// those objects from the project's files, refreshing the project context after each group of lists
// before it reads the next; once a load fails, the later ones are skipped and it answers false
// before any record is indexed. MapFrame then loads images and fonts, starts a new game, loads the
// stage and fills the scene with units, an overlay and a message. The device must exist before the
// images, and the records before the game. The two benchmarks differ in whether the overlay
// changes.
bool LoadSample(cEvent& startEvent) {
  bool ok = ProjectDatabase().LoadFiles() && LoadFresh(CurrentSystem(), ProjectPaths[kPathSystem]);
  RefreshProjectContext();
  InstallGameUnitRules();
  ok = ok && LoadFreshList(LandList(), ProjectPaths[kPathLand]) && LoadFreshList(SkillLists(), ProjectPaths[kPathSkill]);
  RefreshProjectContext();
  ok = ok && LoadFreshList(ClassList(), ProjectPaths[kPathClass]);
  RefreshProjectContext();
  ok = ok && LoadFreshList(FriendList(), ProjectPaths[kPathFriend]) && LoadFreshList(EnemyList(), ProjectPaths[kPathEnemy]);
  RefreshProjectContext();
  if (!ok) return false;
  for (int i = 0; i < FriendList().count(); ++i) FriendList()[i].m_nNumber = i;
  for (int i = 0; i < EnemyList().count(); ++i) EnemyList()[i].m_nNumber = i;
  for (int i = 0; i < ClassList().count(); ++i) ClassList()[i].m_nReserved = i;
  FriendList()[0].m_nClass = 0;
  EnemyList()[0].m_nClass = 0;
  for (cFriend& unit : FriendList()) unit.ApplyClass(0);
  SetCharaListsLoaded(true);
  return LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]) && LoadFresh(startEvent, ProjectPaths[kPathStartEvent]);
}

// Builds an action by hand with one text and 26 parameters, zero except for the five set here. A
// line break stays inside the single text entry.
cEventAct Message(const std::string& text) {
  cEventAct act;
  act.m_nKind = 1;
  act.m_Params.assign(26, 0);
  act.m_Params[0] = 7;
  act.m_Params[6] = 1;
  act.m_Params[7] = 1;
  act.m_Params[10] = 1;
  act.m_Params[12] = 1;
  act.m_Texts.assign(1, text);
  return act;
}

// Setup runs on every call, outside the timed loop. A failed step reports through SkipWithError
// and returns, so no frame is timed on a half-built scene.
void MapFrame(benchmark::State& state, bool changing) {
  // Declared first, so it is destroyed last, after the records and images below.
  TempFolder folder;
  std::error_code error;
  // With an error code the copy does not throw; the result is tested together with LoadSample.
  std::filesystem::copy(DRAVENFOLD_SAMPLE_FOLDER, folder.path(), std::filesystem::copy_options::recursive, error);
  DD_SURFACE images[kImageCount];
  DDInit(nullptr, 640, 480, 32, false, true, images, ImageTable, kImageCount);
  cEvent startEvent;
  if (error || !LoadSample(startEvent)) {
    state.SkipWithError("the sample project did not load");
    return;
  }
  const cSystem& system = CurrentSystem();
  DDSetTransmit(static_cast<BYTE>(system.m_byTransparentR), static_cast<BYTE>(system.m_byTransparentG),
                static_cast<BYTE>(system.m_byTransparentB));
  LoadImages(images, StartupImages, kStartupImageCount);
  FONT_TABLE table[kFontCount];
  // The face name is changed in a local copy, which leaves the shared FontTable as it was.
  std::memcpy(table, FontTable, sizeof table);
  for (FONT_TABLE& t : table) std::strcpy(t.szFace, "IPAGothic");
  CreateFonts(g_Fonts, table, kFontCount);
  StartNewGame(startEvent);
  GameParty().SetLeader(0);
  const cWorldEvent* stageEvent = nullptr;
  // The loop does not stop at a match, so the last event whose first page names stage 1 wins. The
  // pointer leads into the world map's own list, which must not change while it is used.
  for (const cWorldEvent& event : ProjectWorldMap().m_Events)
    if (event.m_Pages[0].m_nStageNum == 1) stageEvent = &event;
  if (!stageEvent || !LoadFresh(ProjectStage(), stageEvent->m_Pages[0].m_strStageFile)) {
    state.SkipWithError("the first stage did not load");
    return;
  }
  cStage& stage = ProjectStage();
  for (int i = 0; i < 10; ++i) {
    cEvent event;
    event.m_Pages[0].m_nGraphic = i;
    // Graphics 0 to 9 stand side by side at x 4 to 13 in row 12, inside the 20 x 15 view.
    stage.PutEvent(event, 4 + i, 12);
  }
  SceneManager().m_nPrevScene = kSceneWorldMap;
  {
    // The inner block destroys the scene before the fonts and the device are released below.
    cMapScene scene;
    scene.Init();
    cMapState& map = scene.Map();
    int placed = 0;
    // At most four party members are placed, from x 5 to x 8 in row 0; members of class 0 are
    // passed over and use up no position.
    for (int i = 0; i < PartyMembers().count() && placed < 4; ++i)
      if (PartyMembers()[i].m_nClass != 0) map.PlaceUnitNear(PartyMembers()[i], 1, 5 + placed++, 0);
    VECTOR_CLASS<cMoveAI> none;
    // Rows of seven cells, x 5 to 11, are filled until party and enemies together make 30. The
    // enemy list's size is read again at each step, so the total rests on the units really in the
    // list, not on the number of calls.
    for (int y = 0; placed + static_cast<int>(map.m_EnemyList.size()) < 30; ++y)
      for (int x = 5; x < 12 && placed + static_cast<int>(map.m_EnemyList.size()) < 30; ++x)
        map.PlaceEnemyAt(-1, 1 + (x + y) % (EnemyList().count() - 1), x, y, none, 1);
    map.m_nViewX = 0;
    map.m_nViewY = 0;
    // Marks the even cells, which leaves cell 1 free for the timed loop to switch.
    for (int cell = 0; cell < map.CellCount(); cell += 2) map.m_MoveRange[static_cast<std::size_t>(cell)] = 1;
    BeginMessage(scene.Windows(), Message("アレン「山賊が村へ向かっている！」\nリーナ「橋を渡らせないで！」"), scene);
    // Without images or the message the frame would cost less, and the figure would mislead.
    if (!scene.ImagesLoaded() || scene.Windows().MessageList.count() != 1) {
      state.SkipWithError("the scene could not be set up");
      return;
    }
    state.counters["units"] = placed + static_cast<double>(map.m_EnemyList.size());
    // The device's count runs on from earlier frames, so the loop's share is taken as a
    // difference.
    const int repeatedBefore = lpDevice->framesRepeated();
    int frames = 0;
    for (auto _ : state) {
      // Alternates 0, 1, 0, 1, so two frames in a row never have the same overlay.
      if (changing) map.m_MoveRange[1] = frames & 1;
      scene.DrawMap(&map.m_MoveRange, nullptr);
      DDEndScene();
      lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
      ++frames;
    }
    state.counters["repeated"] = lpDevice->framesRepeated() - repeatedBefore;
  }
  for (Font& font : g_Fonts) font.Release();
  DDUnInit();
}

void BM_MapFrame(benchmark::State& state) { MapFrame(state, true); }
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapFrameRepeated(benchmark::State& state) { MapFrame(state, false); }
BENCHMARK(BM_MapFrameRepeated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
