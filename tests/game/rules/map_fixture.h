#pragma once
// Small hand-made stages for the map rule tests. A stage is drawn as text, one string a row:
//   '.' plain (cost 1), '~' rough (cost 2), '^' hill (cost 3), '#' wall (no entry), '_' road
//   (cost 0).
// Units are added by cell; friends live in the fixture, enemies in the state's store. Grids are
// read back as text with one digit a cell ('+' above 9), so expectations are drawn the same way.

#include "game/rules/map/cMapState.h"
#include "shared/records/cClass.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/map_grid.h"
#include "shared/records/project_objects.h"
#include "tests/game/rules/unit_fixture.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class MapTest : public UnitTest {
 protected:
  MapTest() : m_savedLands(LandList()) {
    LandList().clear();
    AddLand(1, 0);  // '.'
    AddLand(2, 0);  // '~'
    AddLand(3, 0);  // '^'
    AddLand(1, 1);  // '#'
    AddLand(0, 0);  // '_'
    // Class 1 walks 3, class 2 flies 3.
    classAt(1).m_nMove = 3;
    classAt(2) = classAt(1);
    classAt(2).m_bFly = 1;
    GameParty().m_Keywords.assign(kKeywordCount, std::string());
    GameParty().m_CommonValues.assign(10, 0);
  }
  ~MapTest() override {
    state.reset();
    LandList() = m_savedLands;
  }

  static int LandOf(char c) {
    switch (c) {
      case '~': return 1;
      case '^': return 2;
      case '#': return 3;
      case '_': return 4;
      default: return 0;
    }
  }

  void Build(const std::vector<std::string>& rows) {
    int height = static_cast<int>(rows.size());
    int width = height ? static_cast<int>(rows[0].size()) : 0;
    stage.m_nWidth = width;
    stage.m_nHeight = height;
    stage.m_nShift = StageShiftForWidth(width);
    stage.m_nStride = 1 << stage.m_nShift;
    stage.m_Chips.assign(static_cast<std::size_t>(stage.m_nStride) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        stage.m_Chips[static_cast<std::size_t>((y << stage.m_nShift) + x)] = LandOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    state = std::make_unique<cMapState>(stage, LandList());
  }

  // A class like class 1 with its own move power.
  int MakeClass(int move, bool fly) {
    cClass c = classAt(1);
    c.m_nMove = move;
    c.m_bFly = fly ? 1 : 0;
    project.classes.push_back(c);
    return project.classes.count() - 1;
  }

  static void SetStats(cChara& u, int hp, int others) {
    for (int k = 0; k < 9; ++k) {
      u.m_Param[k].m_nValue = u.m_Param[k].m_nCurrent = k == 0 ? hp : others;
    }
  }

  cFriend& AddFriend(int x, int y, int cls = 1) {
    friends.emplace_back();
    cFriend& u = friends.back();
    u.m_nClass = cls;
    u.m_bEnemy = 0;
    u.m_bPlaced = 1;
    u.m_strName = "F" + std::to_string(friends.size());
    SetStats(u, 30, 10);
    state->PutUnit(u, x, y);
    state->m_FriendList.push_back(&u);
    return u;
  }

  cEnemy& AddEnemy(int x, int y, int cls = 1) {
    state->m_EnemyStore.push_back(std::make_unique<cEnemy>());
    cEnemy& u = *state->m_EnemyStore.back();
    u.m_nClass = cls;
    u.m_bEnemy = 1;
    u.m_bPlaced = 1;
    u.m_strName = "E" + std::to_string(state->m_EnemyStore.size());
    SetStats(u, 30, 10);
    state->PutUnit(u, x, y);
    state->m_EnemyList.push_back(&u);
    return u;
  }

  std::vector<std::string> Show(const cMapState::Grid& grid) const {
    std::vector<std::string> rows;
    for (int y = 0; y < stage.m_nHeight; ++y) {
      std::string row;
      for (int x = 0; x < stage.m_nWidth; ++x) {
        int v = grid[static_cast<std::size_t>(state->CellIndex(x, y))];
        row += v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '+';
      }
      rows.push_back(row);
    }
    return rows;
  }

  int PathCostAt(int x, int y) const {
    return state->PathCostGrid()[static_cast<std::size_t>(state->CellIndex(x, y))];
  }

  cStage stage;
  std::unique_ptr<cMapState> state;
  std::deque<cFriend> friends;

 private:
  void AddLand(int cost, int noEntry) {
    cLand land;
    land.m_nMoveCost = cost;
    land.m_bNoEntry = noEntry;
    LandList().push_back(land);
  }

  VECTOR_CLASS<cLand> m_savedLands;
};

// Records the trigger timings fired and takes over at the ones asked for.
class RecordingEvents : public MapEventSink {
 public:
  int FireEvent(cChara* unit, int timing) override {
    fired.push_back(timing);
    units.push_back(unit);
    for (int t : takeOver)
      if (t == timing) return 1;
    return 0;
  }
  std::vector<int> fired;
  std::vector<cChara*> units;
  std::vector<int> takeOver;
};
