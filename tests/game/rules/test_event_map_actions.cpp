// The event actions on the stage map and its units, called as the event thread calls them (one
// handler call with the running event, page, action and timing set): cursor, warp, enemy groups
// and copies, forced placement and start positions before the stage starts, map chips, event
// graphics, and the map's own steps of the party actions.

#include "game/rules/event/event_party_actions.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cGroupPos.h"
#include "tests/game/rules/event_engine_fixture.h"

#include <climits>

namespace {

// Runs the stage map's event actions one at a time through the event engine and checks what each
// leaves behind. Every test starts with one event at (2, 0) holding one page, a blank start group
// 0, and a start group 1 centred on (4, 3). A test builds an action with Act, hands it to Run,
// then reads the map state, the stage's chips, the cursor or the host's messages. Units that must
// exist first are added through the fixture or through the party functions.
class MapActionTest : public EventEngineTest {
 protected:
  MapActionTest() {
    engine->SetCursor(&cursor);
    event = &AddEvent(2, 0);
    page = &AddPage(*event, 0, {});
    stage.m_GroupPos.clear();
    cGroupPos none;
    stage.m_GroupPos.push_back(none);
    cGroupPos group;
    group.m_nCenterX = 4;
    group.m_nCenterY = 3;
    group.m_Cells = {MapPos(4, 3), MapPos(5, 4)};
    stage.m_GroupPos.push_back(group);
    project.enemies.resize(2);
    project.enemies[1].m_nClass = 1;
    project.enemies[1].m_strName = "Orc";
    // Attach comes after the resize, as in MakeFriends, so that it sees the table at its final
    // size.
    project.Attach();
  }

  // One handler call as the event thread makes it; answers the handler's result.
  int Run(const cEventAct& act, int timing = 0) {
    // Timing 21 is what the tests pass for "before the stage starts"; with the default 0 the
    // actions tied to that moment are refused.
    engine->m_nCurrentTiming = timing;
    engine->m_pCurrentEvent = event;
    engine->m_pCurrentPage = page;
    // The engine holds only the address. A temporary Act(...) lives until the caller's full
    // expression ends, so the pointer must be set again before the engine runs another action.
    engine->m_pCurrentAction = &act;
    // Each call begins at step 0, so an action left waiting by an earlier call is not resumed.
    engine->m_nActionStep = 0;
    return engine->RunCurrentAction();
  }

  // The number 1 ties the unit to the "Orc" record, which a fresh copy can be built from. Callers
  // keep the returned reference while adding more enemies.
  cEnemy& GroupEnemy(int x, int y, int group) {
    cEnemy& e = AddEnemy(x, y);
    e.m_bGroup = 1;
    e.m_nGroup = group;
    e.m_nNumber = 1;
    return e;
  }

  // Database friends 1 "Guest" and 2 "Member".
  void MakeFriends() {
    // Friend numbers are used directly as indexes, so numbers 1 and 2 need three records and
    // record 0 stays unused.
    project.friends.resize(3);
    project.Attach();
    for (int n = 1; n < 3; ++n) {
      cFriend& record = project.friends[static_cast<std::size_t>(n)];
      record.m_nClass = 1;
      record.m_bRandomName = 0;
      record.m_strName = n == 1 ? "Guest" : "Member";
      record.ApplyClass(0);
    }
  }

  int ChipAt(int x, int y) const { return stage.m_Chips[static_cast<std::size_t>(state->CellIndex(x, y))]; }

  // The engine gets this entry's address in the constructor, so cursor moves can be read here
  // directly.
  CURSOR_ENTRY cursor{};
  cEvent* event = nullptr;
  cEventPage* page = nullptr;
};

TEST_F(MapActionTest, TheCursorGoesToTheChosenCellAndTheViewCentresOnIt) {
  cFriend& leader = AddFriend(1, 2);
  state->m_pLeader = &leader;
  struct Case {
    int target, expectX, expectY;
  };
  // Target 0 is the event's cell, 1 the leader's, 2 the centre of start group 1 and 3 the cell
  // given in the action.
  const Case cases[] = {{0, 2, 0}, {1, 1, 2}, {2, 4, 3}, {3, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run(Act(4, {c.target, 1, 5, 1})), 1);
    EXPECT_EQ(cursor.nColumn, c.expectX) << c.target;
    EXPECT_EQ(cursor.nRow, c.expectY) << c.target;
    // The view is not held at the map's edge: for column 2 it starts at 2 - 9 = -7.
    EXPECT_EQ(state->m_nViewX, c.expectX - 9);
  }
  leader.m_bDown = 1;
  // Puts the cursor back on the event's column 2 first, so the next call would show a move to the
  // leader's column 1.
  Run(Act(4, {0, 1, 0, 0}));
  Run(Act(4, {1, 1, 0, 0}));
  EXPECT_EQ(cursor.nColumn, 2);  // a leader that is down: the cursor stays
  // An unknown target moves nothing, even with the valid cell (5, 4) in the action.
  Run(Act(4, {7, 1, 5, 4}));
  EXPECT_EQ(cursor.nColumn, 2);
}

TEST_F(MapActionTest, WarpMovesTheFirstTargetOntoAFreeCellOnly) {
  cFriend& a = AddFriend(1, 1);
  cFriend& b = AddFriend(3, 3);
  // Both units are targets, but only the first may move; b also serves as the occupant of the
  // refused cell.
  state->m_EventTargets = {&a, &b};
  Run(Act(5, {0, 3, 3, 0}));  // b's cell
  EXPECT_EQ(state->UnitAt(1, 1), &a);
  Run(Act(5, {0, 1, 1, 1}));  // its own cell
  EXPECT_EQ(state->UnitAt(1, 1), &a);
  Run(Act(5, {0, 5, 4, 0}));
  // A move has to update both the map's occupant of each cell and the unit's own coordinates, so
  // both are checked.
  EXPECT_EQ(state->UnitAt(5, 4), &a);
  EXPECT_EQ(state->UnitAt(1, 1), nullptr);
  EXPECT_EQ(a.m_nX, 5);
  Run(Act(5, {0, -1, 2, 0}));  // off the map: refused
  EXPECT_EQ(a.m_nX, 5);
  EXPECT_TRUE(Reported("off the map"));
  Run(Act(5, {1, 0, 0, 0}));  // no leader
  EXPECT_EQ(state->UnitAt(0, 0), nullptr);
}

TEST_F(MapActionTest, AWarpedUnitCarriesItsHeldEvent) {
  cFriend& a = AddFriend(2, 0);
  event->m_bHeld = 1;
  // The unit already stands on the event's cell and the held flag is set before this call, which
  // is what ties the two together.
  engine->AttachEventsToUnits();
  state->m_EventTargets = {&a};
  Run(Act(5, {0, 4, 4, 0}));
  EXPECT_EQ(event->m_nX, 4);
  EXPECT_EQ(event->m_nY, 4);
}

TEST_F(MapActionTest, HiddenGroupsLeaveTheMapAndComeBackAtTheirCells) {
  // Enemies added by hand do not mark their group as shown, and hiding a group that counts as
  // hidden does nothing.
  state->m_GroupShown[2] = 1;
  cEnemy& e1 = GroupEnemy(1, 1, 2);
  cEnemy& e2 = GroupEnemy(2, 2, 2);
  cEnemy& other = GroupEnemy(3, 3, 3);
  e1.m_bHasMoved = 1;
  Run(Act(6, {2, 0, 0}));
  EXPECT_EQ(state->m_GroupShown[2], 0);
  EXPECT_EQ(e1.m_bPlaced, 0);
  EXPECT_EQ(e1.m_bHasMoved, 0);
  EXPECT_EQ(state->UnitAt(1, 1), nullptr);
  EXPECT_EQ(state->UnitAt(2, 2), nullptr);
  EXPECT_EQ(state->UnitAt(3, 3), &other);
  // Hidden units stay in the enemy list and keep their coordinates, which is how the next call can
  // bring them back.
  EXPECT_EQ(state->m_EnemyList.size(), 3u);
  Run(Act(6, {2, 1, 0}));
  EXPECT_EQ(state->UnitAt(1, 1), &e1);
  EXPECT_EQ(state->UnitAt(2, 2), &e2);
  EXPECT_EQ(e2.m_bPlaced, 1);
}

TEST_F(MapActionTest, ShowingAGroupPutsUnitsNearTheirCellUnlessExact) {
  state->m_GroupShown[4] = 1;
  cEnemy& e = GroupEnemy(1, 1, 4);
  Run(Act(6, {4, 0, 0}));
  cFriend& blocker = AddFriend(1, 1);
  Run(Act(6, {4, 1, 1}));  // exact: the cell is taken
  EXPECT_EQ(e.m_bPlaced, 0);
  EXPECT_EQ(state->UnitAt(1, 1), &blocker);
  // Hides the group again so that the next show is a real change, whatever the exact attempt left
  // behind.
  Run(Act(6, {4, 0, 0}));
  Run(Act(6, {4, 1, 0}));
  EXPECT_EQ(e.m_bPlaced, 1);
  EXPECT_EQ(state->UnitAt(e.m_nX, e.m_nY), &e);
  // The two pointers have different types, so one is cast to the common base to be compared.
  EXPECT_NE(&e, static_cast<cChara*>(&blocker));
  EXPECT_FALSE(e.m_nX == 1 && e.m_nY == 1);
}

TEST_F(MapActionTest, TheGroupRangeIsRebuiltOnlyOnAChangeAndNotBeforeTheStageStarts) {
  state->m_GroupShown[5] = 1;
  GroupEnemy(1, 1, 5);
  // Fills every group's grid with 7 as a marker; a rebuild overwrites it, and cell 0 of group 5 is
  // the one watched.
  state->m_GroupRange.assign(cMapState::kGroupGridCount, cMapState::Grid(static_cast<std::size_t>(state->CellCount()), 7));
  auto untouched = [&] { return state->m_GroupRange[5][0] == 7; };
  // The group does become hidden here, but at timing 21 its range is left alone. The next call
  // therefore finds nothing to change.
  Run(Act(6, {5, 0, 0}), 21);
  EXPECT_TRUE(untouched());
  Run(Act(6, {5, 0, 0}), 0);  // already hidden: nothing
  EXPECT_TRUE(untouched());
  Run(Act(6, {5, 1, 0}), 0);
  EXPECT_FALSE(untouched());
  Run(Act(6, {101, 1, 0}));
  EXPECT_TRUE(Reported("group 101"));
}

TEST_F(MapActionTest, EnemyCopiesStandBeforeTheirSourceWithItsStateOrFresh) {
  cEnemy& source = GroupEnemy(2, 2, 6);
  // A current value of 9 marks the source, so a copy that takes over its state can be told from
  // one built afresh.
  source.m_Param[0].m_nCurrent = 9;
  Run(Act(7, {6, 0, 0}));
  ASSERT_EQ(state->m_EnemyList.size(), 2u);
  cChara* copy = state->m_EnemyList[0];
  EXPECT_EQ(state->m_EnemyList[1], &source);
  EXPECT_EQ(copy->m_Param[0].m_nCurrent, 9);
  // The copy leaves the group. Otherwise the second run would copy it as well and the list would
  // grow to four instead of three.
  EXPECT_EQ(copy->m_bGroup, 0);
  EXPECT_EQ(copy->m_bPlaced, 1);
  EXPECT_EQ(source.m_bActed, 1);
  source.m_bActed = 0;
  Run(Act(7, {6, 0, 1}));
  ASSERT_EQ(state->m_EnemyList.size(), 3u);
  // The new copy goes directly before the source, so the order is first copy, fresh copy, source.
  EXPECT_NE(state->m_EnemyList[1]->m_Param[0].m_nCurrent, 9);
  EXPECT_EQ(state->m_EnemyList[2], &source);
}

// The copy of a source standing on its cell cannot be put there exactly; it is still listed in
// front of the source, and the walk must step over both.
TEST_F(MapActionTest, AnExactCopyOntoTheSourcesCellIsNotPlacedAndTheWalkEnds) {
  cEnemy& source = GroupEnemy(2, 2, 6);
  GroupEnemy(4, 4, 6);
  Run(Act(7, {6, 1, 0}));
  // Two sources and two copies: each copy sits in front of its own source, and the walk ends
  // without copying a copy.
  ASSERT_EQ(state->m_EnemyList.size(), 4u);
  EXPECT_EQ(state->m_EnemyList[0]->m_bPlaced, 0);
  EXPECT_EQ(state->m_EnemyList[1], &source);
  // The source is marked as having acted only when its copy reached the map, as in the test above.
  EXPECT_EQ(source.m_bActed, 0);
  EXPECT_EQ(state->UnitAt(2, 2), &source);
}

TEST_F(MapActionTest, ForcedPlacementBeforeTheStartPlacesAGuestOrAPartyMember) {
  // The guest list outlives a single test, so it is emptied here as well as at the end, which a
  // failed ASSERT would skip.
  GuestFriends().clear();
  MakeFriends();
  Run(Act(8, {1, 0, 0, 3, 2, 1}), 21);
  ASSERT_EQ(GuestFriends().size(), 1u);
  cFriend& guest = GuestFriends().front();
  EXPECT_EQ(state->UnitAt(3, 2), &guest);
  EXPECT_EQ(guest.m_bPlaced, 1);
  EXPECT_EQ(guest.m_bFixedPlace, 1);
  EXPECT_EQ(guest.m_bEventUnit, 1);
  EXPECT_EQ(guest.m_bEventUnitStays, 1);
  EXPECT_EQ(state->m_FriendList.back(), &guest);
  EXPECT_EQ(GameParty().m_Keywords[kKeyChara], "Guest");

  ChangePartyMembers(2, 1, nullptr);
  // The third value 1 selects the event's cell, so the 0, 0 given as coordinates is not used.
  Run(Act(8, {2, 1, 1, 0, 0, 0}), 21);  // at the event's cell
  EXPECT_EQ(state->UnitAt(2, 0), &PartyMembers()[0]);
  EXPECT_EQ(PartyMembers()[0].m_bPlaced, 1);
  std::size_t friends = state->m_FriendList.size();
  Run(Act(8, {2, 1, 0, 1, 1, 0}), 21);  // every such member is placed
  // Rows -1 and 5 lie outside the five rows 0 to 4. The refusal must leave no guest behind, hence
  // the size check below.
  Run(Act(8, {1, 0, 0, 3, -1, 0}), 21);
  Run(Act(8, {1, 0, 0, 3, 5, 0}), 21);
  EXPECT_EQ(state->m_FriendList.size(), friends);
  EXPECT_EQ(GuestFriends().size(), 1u);
  host.testPlay = true;
  Run(Act(8, {1, 0, 0, 1, 1, 0}), 0);
  EXPECT_EQ(state->m_FriendList.size(), friends);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "イベントエラー！\n「味方の強制配置」は「ステージ開始前」のみ有効です。");
  GuestFriends().clear();
}

TEST_F(MapActionTest, StartPositionsChangeOnlyBeforeTheStart) {
  stage.m_nStartGroup = 0;
  host.testPlay = true;
  Run(Act(9, {1}), 0);
  EXPECT_EQ(stage.m_nStartGroup, 0);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "イベントエラー！\n「初期位置の変更」は「ステージ開始前」のみ有効です。");
  Run(Act(9, {1}), 21);
  EXPECT_EQ(stage.m_nStartGroup, 1);
  EXPECT_EQ(cursor.nColumn, 4);
  EXPECT_EQ(cursor.nRow, 3);
  // Only groups 0 and 1 exist, so number 9 leaves the earlier choice in place.
  Run(Act(9, {9}), 21);
  EXPECT_EQ(stage.m_nStartGroup, 1);
}

TEST_F(MapActionTest, MapChipsChangeOverEachAreaAndScope) {
  struct Case {
    int ex, ey, area, scope;
    std::vector<MapPos> changed;
  };
  // Areas 1 to 5 are the event's own cell and the ones above, below, left and right of it; 6 is
  // the cells of start group 1, and 9 is unknown.
  const Case cases[] = {
      {2, 0, 1, 0, {MapPos(2, 0)}},
      {2, 0, 2, 0, {}},  // above row 0: nothing
      {2, 0, 3, 0, {MapPos(2, 1)}},
      {0, 2, 4, 0, {}},
      {0, 2, 5, 0, {MapPos(1, 2)}},
      {5, 4, 5, 0, {}},
      {5, 4, 3, 0, {}},
      {5, 4, 6, 0, {MapPos(4, 3), MapPos(5, 4)}},
      {5, 4, 9, 0, {}},
  };
  for (const Case& c : cases) {
    std::fill(stage.m_Chips.begin(), stage.m_Chips.end(), 0);
    event->m_nX = c.ex;
    event->m_nY = c.ey;
    Run(Act(12, {c.area, c.scope, 0, 2, 1}));
    // All 30 cells are compared, so a neighbour beyond the edge that wrapped onto another row
    // would be noticed.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        bool expected = false;
        for (const MapPos& p : c.changed) expected = expected || (p.x == x && p.y == y);
        EXPECT_EQ(ChipAt(x, y), expected ? 2 : 0) << "area " << c.area << " at " << x << "," << y;
      }
  }
  std::fill(stage.m_Chips.begin(), stage.m_Chips.end(), 0);
  stage.m_Chips[static_cast<std::size_t>(state->CellIndex(3, 3))] = 1;
  Run(Act(12, {0, 1, 1, 4, 1}));  // every cell, only those holding chip 1
  EXPECT_EQ(ChipAt(3, 3), 4);
  EXPECT_EQ(ChipAt(0, 0), 0);
  // With scope 0 the chip to look for is ignored: (5, 4) holds 0, not 1, and still becomes 4.
  Run(Act(12, {0, 0, 1, 4, 1}));
  EXPECT_EQ(ChipAt(5, 4), 4);
}

TEST_F(MapActionTest, ChangedChipsChangeTheTerrainUnitsMoveOver) {
  EXPECT_FALSE(state->IsImpassable(state->CellIndex(2, 0)));
  Run(Act(12, {1, 0, 0, 3, 1}));  // the event's cell becomes a wall
  // Passability has to follow the new chip at once, while the cell below keeps its cost of 1.
  EXPECT_TRUE(state->IsImpassable(state->CellIndex(2, 0)));
  EXPECT_EQ(state->MoveCostAt(state->CellIndex(2, 1)), 1);
}

TEST_F(MapActionTest, AWaitOfTheLargestTimeDoesNotWrapIntoNoWait) {
  // A result of 0 means the wait is still running, 1 that it is over. Time arithmetic that
  // overflowed to a negative number would end the wait at once, as -5 does.
  EXPECT_EQ(Run(Act(3, {INT_MAX})), 0);
  EXPECT_EQ(engine->m_nActionStep, 1);
  EXPECT_EQ(Run(Act(3, {-5})), 1);
  EXPECT_EQ(Run(Act(3, {0})), 1);
  // A wait step the action does not know does nothing.
  cEventAct wait = Act(3, {0});
  // Run would set the step back to 0, so the engine is driven directly here, with a named action
  // that outlives the call.
  engine->m_pCurrentAction = &wait;
  engine->m_nActionStep = 2;
  EXPECT_EQ(engine->RunCurrentAction(), 0);
}

TEST_F(MapActionTest, TheEventGraphicOfTheRunningPageChanges) {
  Run(Act(13, {17}));
  EXPECT_EQ(page->m_nGraphic, 17);
}

TEST_F(MapActionTest, PartyStepsOfTheMapAct) {
  event->m_nVariable = 3;
  Run(Act(10, {3, 4}));
  // Operation 3 multiplies: 3 * 4 = 12, which the status operation below raises by 8 to 20.
  EXPECT_EQ(event->m_nVariable, 12);
  Run(Act(14, {0x10005}));
  // 0x10005 is 65536 + 5, and only the 5 reaches the host.
  EXPECT_EQ(host.sounds, (std::vector<int>{5}));
  // A status operation on the event's variable.
  Run(Act(16, {1, 1, 1, 0, 0, 1, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(event->m_nVariable, 20);
  // A member that leaves the party leaves the map.
  MakeFriends();
  // Two members are needed because the leader is not removed; the one in the second slot is taken
  // off the map and its class becomes 0, which marks a free slot.
  ChangePartyMembers(1, 2, nullptr);
  cFriend& second = PartyMembers()[1];
  ASSERT_EQ(second.m_nClass, 1);
  state->PutUnit(second, 4, 4);
  Run(Act(23, {1, -1}));
  EXPECT_EQ(state->UnitAt(4, 4), nullptr);
  EXPECT_EQ(second.m_nClass, 0);
}

}  // namespace
