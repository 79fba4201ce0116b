// The stage map's rules: one enemy turn of 50 enemies against 12 friends on a 100 x 100 stage
// with rough ground and walls (every enemy's ranges, move-AI decision with its path searches,
// move and action end; no drawing), and one move range of move power 30 on an open 500 x 500
// stage.

#include "game/rules/map/cMapState.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/map_grid.h"
#include "shared/records/project_objects.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

VECTOR_CLASS<cClass> g_Classes;
VECTOR_CLASS<cSkillList> g_SkillLists;

void SetUpProject() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallGameUnitRules();
  CurrentSystem() = cSystem();
  g_Classes.resize(3);
  g_Classes[1].m_nMove = 5;
  g_Classes[2].m_nMove = 30;
  g_SkillLists.resize(1);
  g_SkillLists[0].m_Skills.resize(2);
  ProjectContext& context = CurrentProject();
  context.classes = &g_Classes;
  context.skillLists = &g_SkillLists;
  LandList().clear();
  for (int cost : {1, 2, 1}) {
    cLand land;
    land.m_nMoveCost = cost;
    land.m_bNoEntry = LandList().count() == 2;
    LandList().push_back(land);
  }
  GameParty().m_Keywords.assign(kKeywordCount, std::string());
}

void ShapeStage(cStage& stage, int width, int height, bool terrain) {
  stage.m_nWidth = width;
  stage.m_nHeight = height;
  stage.m_nShift = StageShiftForWidth(width);
  stage.m_nStride = 1 << stage.m_nShift;
  stage.m_Chips.assign(static_cast<std::size_t>(stage.m_nStride) * static_cast<std::size_t>(height), 0);
  if (!terrain) return;
  crt::srand(5);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int roll = crt::rand() % 100;
      stage.m_Chips[static_cast<std::size_t>((y << stage.m_nShift) + x)] = roll < 15 ? 1 : roll < 22 ? 2 : 0;
    }
}

cMoveAI Entry(int target, int action) {
  cMoveAI entry;
  entry.m_nTarget = target;
  entry.m_nAction = action;
  entry.m_nDestGroupIndex = -1;
  return entry;
}

// The stage of one enemy turn, as it stands when the turn starts.
struct TurnStage {
  cStage stage;
  std::unique_ptr<cMapState> state;
  std::deque<cFriend> friends;

  TurnStage() {
    ShapeStage(stage, 100, 100, true);
    std::vector<MapPos> friendCells, enemyCells;
    // Eight friends far off, four among the enemies.
    for (int i = 0; i < 8; ++i) friendCells.emplace_back(12 + (i % 4) * 25, 15 + (i / 4) * 25);
    for (const MapPos& p : {MapPos(8, 57), MapPos(53, 66), MapPos(7, 84), MapPos(52, 75)}) friendCells.push_back(p);
    for (int i = 0; i < 50; ++i) enemyCells.emplace_back(5 + (i % 10) * 9, 55 + (i / 10) * 9);
    stage.m_GroupPos.resize(1);
    stage.m_GroupPos[0].m_Cells = {MapPos(50, 5), MapPos(20, 40), MapPos(80, 30)};
    // No unit starts on a wall.
    for (const auto* cells : {&friendCells, &enemyCells})
      for (const MapPos& p : *cells) stage.m_Chips[static_cast<std::size_t>((p.y << stage.m_nShift) + p.x)] = 0;
    state = std::make_unique<cMapState>(stage, LandList());
    for (int i = 0; i < 12; ++i) {
      friends.emplace_back();
      cFriend& f = friends.back();
      f.m_nClass = 1;
      f.m_bPlaced = 1;
      f.m_Param[0].m_nValue = f.m_Param[0].m_nCurrent = 20 + i;
      state->PutUnit(f, friendCells[static_cast<std::size_t>(i)].x, friendCells[static_cast<std::size_t>(i)].y);
      state->m_FriendList.push_back(&f);
    }
    for (int i = 0; i < 50; ++i) {
      state->m_EnemyStore.push_back(std::make_unique<cEnemy>());
      cEnemy& e = *state->m_EnemyStore.back();
      e.m_nClass = 1;
      e.m_bEnemy = 1;
      e.m_bPlaced = 1;
      e.m_Param[0].m_nValue = e.m_Param[0].m_nCurrent = 30;
      // By turns: the nearest friend to fight, the weakest friend, the nearest ally, a random
      // friend, the nearest cell of a destination group.
      switch (i % 5) {
        case 0: e.m_MoveAI = {Entry(0, 1), Entry(0, 0)}; break;
        case 1: e.m_MoveAI = {Entry(4, 0)}; break;
        case 2: e.m_MoveAI = {Entry(7, 0), Entry(0, 0)}; break;
        case 3: e.m_MoveAI = {Entry(6, 1), Entry(6, 0)}; break;
        default: e.m_MoveAI = {Entry(10, 0), Entry(0, 0)}; e.m_MoveAI[0].m_nDestGroupIndex = 0; break;
      }
      state->PutUnit(e, enemyCells[static_cast<std::size_t>(i)].x, enemyCells[static_cast<std::size_t>(i)].y);
      state->m_EnemyList.push_back(&e);
    }
    state->m_nPlayerSide = 0;
  }

  // The enemy phases of one turn without their waits: every enemy decides, moves and ends its
  // action (a battle it asks for is not fought).
  int RunEnemyTurn(int* moved) {
    int battles = 0;
    state->StartTurn(1);
    while (cChara* unit = state->NextActingEnemy()) {
      cEnemy& enemy = static_cast<cEnemy&>(*unit);
      int x = enemy.m_nX, y = enemy.m_nY;
      state->PrepareEnemyRanges(enemy);
      cChara* target = state->ChooseAction(enemy);
      state->MoveUnitTo(enemy, enemy.m_nTargetX, enemy.m_nTargetY, &state->m_MoveRange);
      if (enemy.m_nX != x || enemy.m_nY != y) ++*moved;
      if (state->ApplyAIAction(enemy, target)) ++battles;
      state->EndAction(enemy);
    }
    return battles;
  }
};

void BM_EnemyTurn50On100x100(benchmark::State& bench) {
  SetUpProject();
  int battles = 0;
  int moved = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    TurnStage turn;
    moved = 0;
    bench.ResumeTiming();
    battles = turn.RunEnemyTurn(&moved);
    benchmark::DoNotOptimize(battles);
  }
  bench.counters["battles"] = battles;
  bench.counters["moved"] = moved;
}
BENCHMARK(BM_EnemyTurn50On100x100)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(9);

void BM_MoveRange30On500x500(benchmark::State& bench) {
  SetUpProject();
  cStage stage;
  ShapeStage(stage, 500, 500, false);
  cMapState state(stage, LandList());
  cFriend unit;
  unit.m_nClass = 2;
  unit.m_bPlaced = 1;
  state.PutUnit(unit, 250, 250);
  for (auto _ : bench) {
    state.CalcMoveRange(unit, 250, 250);
    benchmark::DoNotOptimize(state.m_MoveRange.data());
  }
}
BENCHMARK(BM_MoveRange30On500x500)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();

