#pragma once
// The state of one stage in play, apart from its drawing: the units taking part and the per-cell
// grids (who stands where, move and attack ranges, enemy group threat, the enemy's path search),
// the turn, whose side moves, the acting and target units, the enemy AI's choice and the event
// bookkeeping that the rules read. The map scene owns one instance and draws it; tests drive it
// without a window. Enemy units are owned here (m_EnemyStore) and never move in memory while the
// stage runs, so the unit grid and the lists hold plain pointers to them; friends are the party's
// member records, which stay put for the whole stage.
//
// Every grid has one value per cell, addressed by CellIndex. The range and path walks keep the
// visit order of a recursive depth-first walk, on explicit stacks, so no map size or move power
// can exhaust a thread's stack (event threads included); where a walk's answer is a least cost,
// a least-cost search gives it (map_distances.cpp, map_path.cpp).

#include "game/rules/map/MapEventSink.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/MapPos.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cAcqSkill;
class cChara;
class cEnemy;
class cEvent;
class cEventPage;
class cGroupPos;
class cHasSkill;
class cLand;
class cMoveAI;
class cPutEnemy;
class cSkill;
class cStage;
struct CURSOR_ENTRY;

// The battle the enemy AI asks for: what the map scene copies into the battle request.
struct MapBattleOrder {
  cChara* pFriend = nullptr;  // the friend-side unit, attacker or not
  cChara* pEnemy = nullptr;   // the enemy-side unit
  int nTerrain = 0;           // chip number of the attacked unit's cell
  int bFriendAttacks = 0;     // the side that moved (1 the friends)
};

class cMapState {
 public:
  using Grid = std::vector<int>;
  using UnitList = std::vector<cChara*>;

  // Number of enemy group grids and of group-shown flags (group numbers 0..100).
  static constexpr int kGroupGridCount = 100;
  static constexpr int kGroupFlagCount = 101;

  // The stage and terrain list the rules read; both must outlive the state. The grids are sized
  // for the stage's map at once (ResizeGrids again after the stage changes size).
  cMapState(cStage& stage, const VECTOR_CLASS<cLand>& lands);
  ~cMapState();
  cMapState(const cMapState&) = delete;
  cMapState& operator=(const cMapState&) = delete;

  // Where event timings go (null: no event fires, as in a stage without events).
  void SetEventSink(MapEventSink* sink) { m_pEvents = sink; }

  // ---- Set-up (map_state.cpp) ----
  // The per-stage values of a fresh scene: turn 1, the friends' side, empty lists, group 0 shown,
  // no outcome; clearedBefore chooses the first-attempt page condition.
  void ResetForStage(int clearedBefore);
  // Every grid sized to the stage's cells and zeroed, the terrain of every cell read once.
  void ResizeGrids();
  // The stage setting that shows every enemy group from the start: groups 1..100 shown, 0 not.
  void ShowAllGroups();
  // Group `group` comes onto the map; 0 (with a report line) for a number outside 0..100.
  int ShowGroup(int group);
  // The rules' part of setting a stage up: the per-stage values, the grids, the groups shown from
  // the start, the party members reset for the stage (the leader found among them) and the
  // stage's enemies placed.
  void SetUpStage(int clearedBefore);
  // The first enemy of the list that may act now, or null when the enemies' turn is over.
  cChara* NextActingEnemy() const;

  // ---- Cells (map_state.cpp) ----
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int CellCount() const { return static_cast<int>(m_UnitGrid.size()); }
  bool IsOnMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  // x and y clamped into the map; y below 0 gives row 0 with x kept.
  int CellIndex(int x, int y) const;
  int PosCellIndex(const MapPos& pos) const { return CellIndex(pos.x, pos.y); }
  int CursorCellIndex(const CURSOR_ENTRY& cursor) const;
  int ChipAt(int x, int y) const;
  int ChipAtCursor(const CURSOR_ENTRY& cursor) const;
  // The terrain's move cost of a cell (negative costs count 0) and its no-entry flag.
  int MoveCostAt(int cell) const { return m_Cost[static_cast<std::size_t>(cell)]; }
  bool IsImpassable(int cell) const { return m_NoEntry[static_cast<std::size_t>(cell)] != 0; }

  // ---- Unit grid (map_state.cpp) ----
  cChara* UnitAt(int x, int y) const;
  cChara* UnitAtCursor(const CURSOR_ENTRY& cursor) const;
  cChara* UnitAtPos(const MapPos& pos) const { return UnitAt(pos.x, pos.y); }
  void PutUnit(cChara& unit, int x, int y);
  int MoveUnitTo(cChara& unit, int x, int y, const Grid* range);
  void RemoveUnitFromGrid(const cChara& unit);
  int PlaceUnitNear(cChara& unit, int x, int y, int exact);
  int UnplaceFriend(cChara* unit);
  // pos must be one of the cells of the start position group.
  int PlaceFriendAt(cChara* unit, const MapPos& pos);
  int PlaceFriendAtCursor(cChara* unit, const CURSOR_ENTRY& cursor);
  int FindLeaderCell() const;
  static cChara* FindEnemyById(const UnitList& enemies, int id);
  bool IsUnitOnGrid(const cChara& unit, const Grid& grid) const;
  bool IsGroupShown(const cChara& unit) const;
  // The stage's position group `index`, or null (with a report line) outside its list.
  const cGroupPos* GroupAt(int index, const char* who) const;

  // ---- View, cursor and unit predicates (map_state.cpp) ----
  void CentreView(const CURSOR_ENTRY& cursor);
  void CursorToViewCentre(CURSOR_ENTRY& cursor) const;
  void MoveCursorTo(CURSOR_ENTRY& cursor, int x, int y);
  // directions: bit 0 left, 1 right, 2 up, 3 down; fast moves three cells.
  void MoveMapCursor(CURSOR_ENTRY& cursor, int directions, bool fast);
  static bool IsPlaced(const cChara& unit);
  static bool IsUnitOnMap(const cChara* unit);
  bool CanAct(const cChara* unit) const;
  static bool IsOpponent(const cChara* unit, const cChara& other);
  static bool IsUnitAtCell(const cChara* unit, const MapPos& pos);
  static bool IsUnitInPositions(const cChara* unit, const VECTOR_CLASS<MapPos>& positions);
  static bool IsPosInList(const MapPos& pos, const VECTOR_CLASS<MapPos>& list);
  static bool IsCellInList(int x, int y, const VECTOR_CLASS<MapPos>& list);
  bool IsNextToTarget(int x, int y) const;
  // Ends the unit's action: acted flag, ACTCHARA, the action-end timings; true when an event took
  // over.
  bool EndAction(cChara& unit);

  // ---- Ranges (map_ranges.cpp) ----
  void CalcMoveRange(cChara& unit, int x, int y);
  void CalcAttackReach(cChara& unit, int x, int y);
  void CalcTargetRange(cChara& unit, int x, int y, int keepOrigin);
  void CalcReachRegion(cChara& unit, int x, int y);
  void BuildGroupRange(int group);
  // Every group grid emptied and rebuilt for groups 1..99 (start of the enemy turn).
  void RebuildGroupRanges();
  // The nearest cell without an on-map unit from (x, y); false when there is none.
  bool FindNearestFreeCell(int x, int y, int* outX, int* outY);

  // ---- Enemy path search (map_path.cpp, map_distances.cpp) ----
  // Path costs from (sx, sy) toward U's cell (tx, ty); true when U's cell was reached. The grid
  // itself is computed when first asked for (PathCostGrid, or ChooseDestination when its choice
  // depends on it).
  bool CalcPathCost(cChara& unit, int tx, int ty, int sx, int sy);
  // -1 no way near, path cost + 1, or 100000 + path cost from the approach cell (ax, ay) + 1.
  // It leaves the path cost grid to the next CalcPathCost.
  int ApproachCost(cChara& unit, int tx, int ty, int sx, int sy, int* ax, int* ay);
  void ChooseDestination(cChara& unit, int x, int y, int gx, int gy);
  // The grid of the last CalcPathCost: the cost of the path found to every visited cell,
  // 1000000 for cells not visited.
  const Grid& PathCostGrid();
  // Whether the last CalcPathCost's grid has been computed (ChooseDestination computes it only
  // when its choice needs it).
  bool PathCostComputed() const { return m_Query.bGridReady; }
  // Call after the stage's chips changed: every cell's terrain is read again.
  void TerrainChanged();

  // ---- Event pages and target filters (map_pages.cpp) ----
  bool PageConditionsHold(const cEventPage& page, const cEvent& event) const;
  const cEventPage* CurrentPageOf(const cEvent& event) const;
  bool MatchPageTarget(cChara* unit, const cEvent& event, const cEventPage& page, UnitList* list);
  bool FilterTargets(UnitList* list, cChara* unit, const cEvent& event, int area, int target,
                     int groupPos, int friendCond, int groupFlag, int group, int idFlag, int id);
  bool HasSpecialEvent(cChara* unit, std::string* name);
  // The unit that holds the stage event (set when held events are bound to units), or null.
  cChara* HolderOf(const cEvent& event) const;
  void SetEventHolder(int eventIndex, cChara* unit);
  void ClearEventHolders() { m_EventHolder.clear(); }

  // ---- Enemy units of the stage (stage_enemies.cpp) ----
  // Places the placement's enemy; inserts at `index` (0 the front, inside the list before that
  // element, else the end) into the store and the enemy list. 1 or 0 as described there.
  int PlaceEnemy(int index, const cPutEnemy& placement, int exact);
  int PlaceStageEnemies();
  int PlaceEnemyAt(int index, int enemyNumber, int x, int y, const VECTOR_CLASS<cMoveAI>& moveAI,
                   int exact);
  int CopyEnemy(int index, const cChara& source, int exact);
  // The placement's values on the unit; the move-AI entries linked to the stage's groups.
  void ApplyPlacement(cEnemy& unit, const cPutEnemy& placement) const;

  // ---- Turns (map_turns.cpp) ----
  bool StartTurn(int side);
  bool EndTurn(int side);

  // ---- Skills used on the map (map_skills.cpp) ----
  bool CanBeSkillTarget(const cChara* unit, const cChara& user, const cSkill& skill) const;
  static bool CanSelectBattleSkill(const cChara& unit, const cAcqSkill& skill, int checkCost);
  static bool CanUseMapSkill(const cChara& unit, const cAcqSkill& skill);
  static bool CanUseStockSkill(const cChara& unit, const cHasSkill& entry);
  bool CanTargetWithSkill(const cChara* target, const cChara& user, const cAcqSkill& skill) const;
  bool UseMapSkill(cChara& target, cChara& user, const cSkill& skill, cAcqSkill* acquired,
                   const cHasSkill* stock);
  bool UseMapSkillFromList(cChara& target, cChara& user, cAcqSkill& acquired);
  bool UseMapSkillFromStock(cChara& target, cChara& user, const cHasSkill& stock);
  static bool ApplyMapHeal(cChara& target, int hp, int sp, int hitRate, int criticalRate,
                           int attribute);

  // ---- Enemy AI (map_enemy_ai.cpp) ----
  // The ranges of the enemy's turn from its cell: reach region, move range, attack reach and the
  // target range around it with its origin.
  void PrepareEnemyRanges(cChara& unit);
  cChara* ChooseAction(cEnemy& unit);
  bool ChooseFriendTarget(cEnemy& unit, const cMoveAI& entry, cChara** target);
  bool ChooseEnemyTarget(cEnemy& unit, const cMoveAI& entry, cChara** target);
  bool ChooseDestinationTarget(cEnemy& unit, const cMoveAI& entry, cChara** target);
  // true when a battle is to start (m_BattleOrder then names it).
  bool ApplyAIAction(cChara& unit, cChara* target);

  // ---- Members ----
  cChara* m_pLeader = nullptr;
  UnitList m_FriendList;
  std::vector<std::unique_ptr<cEnemy>> m_EnemyStore;  // owns the stage's enemies
  UnitList m_EnemyList;                               // the same enemies, in placement order
  std::vector<cChara*> m_UnitGrid;
  Grid m_ReachRegion;
  Grid m_MoveRange;
  Grid m_AttackReach;
  Grid m_TargetRange;
  std::vector<Grid> m_GroupRange;
  Grid m_ApproachSeen;
  Grid m_PathCostFromUnit;
  Grid m_FreeCellSearch;
  int m_nAIAction = 0;
  int m_nSkillListNo = 0;
  int m_nSkillNo = 0;
  int m_nViewX = 0;
  int m_nViewY = 0;
  int m_nTurn = 1;
  int m_nPlayerSide = 1;  // 1 while the friends move
  std::vector<int> m_GroupShown;
  cChara* m_pActingUnit = nullptr;
  cChara* m_pTargetUnit = nullptr;
  cChara* m_pAIUnit = nullptr;
  UnitList m_EventTargets;
  int m_nEventOutcome = 0;  // 0 none, 1 stage clear, 2 game over, 3 turned back
  int m_nClearedBefore = 0;
  int m_nActAgain = 0;
  MapBattleOrder m_BattleOrder;
  int m_bMapSkillUsed = 0;  // the enemy's recovery took effect (the scene plays its sound)

 private:
  // The scratch state the searches share: the current unit and its move power, a target cell, a
  // best value, a result cell and two best scores.
  struct RangeSearch {
    cChara* pUnit = nullptr;
    int nMove = 0;
    bool bFly = false;
    int nTargetX = 0;
    int nTargetY = 0;
    int nBest = 0;
    int nResultX = -1;
    int nResultY = -1;
    int nBestScore = 0;
    int nBestBalance = 0;
  };
  // One pending visit of a walk: a cell and the points left on entering it.
  struct Visit {
    int x;
    int y;
    int r;
  };

  // A depth-first walk on m_Stack from (x, y) with r points: `visit` takes each pending visit as
  // it leaves the stack and pushes the visits it leads to.
  template <class OnVisit>
  void Walk(int x, int y, int r, OnVisit visit) {
    m_Stack.clear();
    m_Stack.push_back({x, y, r});
    while (!m_Stack.empty()) {
      Visit v = m_Stack.back();
      m_Stack.pop_back();
      visit(v);
    }
  }

  void ReadTerrain();
  int FireTiming(cChara* unit, int timing);
  bool IsBlockedFor(int cell) const;
  bool IsStandableFor(int cell) const;
  void SetSearchUnit(cChara& unit);
  // The neighbours of (x, y) that lie on the map in up, down, left, right order.
  int Neighbours(int x, int y, MapPos out[4]) const;
  // The neighbours ordered toward the search target: the vertical pair first (toward the target
  // when `orderVertical`, else up before down), then the horizontal pair toward it.
  int NeighboursToward(int x, int y, bool orderVertical, MapPos out[4]) const;
  void FillMoveRange(int x, int y, int r, bool flying);
  void FillAttackReach(int x, int y, int r);
  void FillTargetRange(int x, int y, int r);
  void FillReachRegion(int x, int y);
  void FillPath(int sx, int sy, bool toUnit, bool flying, bool orderVertical);
  void FillFromUnit(int x, int y);
  void FindApproachCell(int sx, int sy, int targetX, int targetY);
  // Walks U's move range rating the free cells; with `fast`, cells whose path cost the last
  // CalcPathCost did not settle rate as unknown. Answers the best score.
  int WalkDestinations(int x, int y, int r, bool flying, bool fast);
  void FillExactPathCost();
  // Least costs over the grid from (x0, y0) with the rules of the path walks (below); stops when
  // (stopX, stopY) is settled and answers its cost (kUnreached when it never is).
  enum class CostRule { Forward, ForwardToUnit, Reverse };
  int Distances(int x0, int y0, CostRule rule, int stopX, int stopY, Grid& out);
  const std::vector<int>& EnterCosts(int move, bool flying);
  void PrepareApproach(int tx, int ty);
  bool PassesRangeFilter(const cChara& candidate, const cMoveAI& entry) const;
  bool EvaluateConditions(const cEnemy& unit, cMoveAI& entry) const;
  bool CanUseEntrySkill(cEnemy& unit, const cMoveAI& entry) const;
  int EffectivenessScore(cEnemy& unit, cChara& target, int kind, bool* usable);
  bool HeadFor(cEnemy& unit, int gx, int gy);
  int EventIndexOf(const cEvent& event) const;
  bool FilterList(UnitList* list, const UnitList& units, const cEvent& event, int area,
                  int groupPos, int friendCond, int groupFlag, int group, int idFlag, int id);
  bool CheckOneUnit(UnitList* list, cChara* unit, const cEvent& event, int area, int groupPos,
                    int friendCond, int groupFlag, int group, int idFlag, int id);
  bool UnitPassesFilter(const cChara& unit, const cEvent& event, int area, int groupPos,
                        int friendCond, int groupFlag, int group, int idFlag, int id);

  cStage& m_Stage;
  const VECTOR_CLASS<cLand>& m_Lands;
  MapEventSink* m_pEvents = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nShift = 0;
  std::vector<int> m_Cost;                 // terrain move cost per cell
  std::vector<std::uint8_t> m_NoEntry;     // terrain no-entry flag per cell
  int m_nLargestCost = 1;                  // the largest of m_Cost
  std::vector<int> m_EnterCost;            // EnterCosts for m_nEnterMove and m_bEnterFly
  int m_nEnterMove = 0;
  bool m_bEnterFly = false;
  bool m_bEnterValid = false;
  Grid m_AttackSeen;                       // steps left when FillAttackReach last came by, + 1
  Grid m_WalkSeen;                         // cells the destination walk has rated
  Grid m_PathCost;                         // the last CalcPathCost's grid, once computed
  Grid m_SettledCost;                      // its least costs settled before U's cell
  Grid m_CostToUnit;                       // least cost from each cell to U's cell
  std::vector<std::pair<int, int>> m_Heap; // (cost, cell) of the least-cost searches
  std::vector<std::vector<int>> m_Buckets; // their cells by cost, for small steps
  // The last CalcPathCost: its arguments, the cost of U's cell and whether the grid is computed.
  struct PathQuery {
    cChara* pUnit = nullptr;
    int tx = 0, ty = 0, sx = 0, sy = 0;
    int nUnitCost = 0;
    bool bGridReady = true;
  } m_Query;
  // What m_CostToUnit and m_PathCostFromUnit were computed for.
  struct ApproachKey {
    bool bValid = false;
    int tx = 0, ty = 0, nMove = 0;
    bool bFly = false;
    bool operator==(const ApproachKey& o) const {
      return bValid && o.bValid && tx == o.tx && ty == o.ty && nMove == o.nMove && bFly == o.bFly;
    }
  } m_ApproachKey;
  bool m_bFromUnitReady = false;
  // The move power the reach region was flooded with from a cell it entered (else kNoReachMove).
  static constexpr int kNoReachMove = -1;
  int m_nReachMove = kNoReachMove;
  std::vector<Visit> m_Stack;              // the walks' pending visits
  RangeSearch m_Search;
  std::vector<cChara*> m_EventHolder;      // per stage event
};
