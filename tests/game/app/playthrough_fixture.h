#pragma once
// The sample played as a player plays it: the real start-up, then keys pressed through the input
// layer frame by frame on the fake clock (no window on screen, no sound device). A script is a
// list of steps, each with what the player does and what it waits for; this fixture holds the
// steps the scripts share (the title, the formation's save and quit, the walk on the world map,
// a stage from its preparation to its clear) and the player's way of fighting.

#include "game/rules/map/cMapState.h"
#include "tests/game/app/sample_game_fixture.h"
#include "tests/support/scene_harness.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cChara;

class PlaythroughTest : public SampleGameTest {
 protected:
  struct Step {
    Step(std::string what_, std::function<void()> act_, std::string waitsFor_, std::function<bool()> reached_,
         int limit_ = 300, std::string picture_ = "")
        : what(std::move(what_)), act(std::move(act_)), waitsFor(std::move(waitsFor_)),
          reached(std::move(reached_)), limit(limit_), picture(std::move(picture_)) {}
    std::string what;               // what the player does
    std::function<void()> act;      // the keys of the step
    std::string waitsFor;           // what the step waits for
    std::function<bool()> reached;
    int limit;                      // frames
    std::string picture;            // a PNG of the screen once reached
  };
  using Script = std::vector<Step>;

  // A stage of the sample as the player reaches and plays it.
  struct StageVisit {
    int number;
    std::vector<int> walk;   // arrow keys from the previous site (or the start) onto the site
    MapPos site;             // the site's cell on the world map
    MapPos starts[4];        // where the four heroes are placed
    std::string picture;     // a PNG of the first player turn ("" none)
  };
  static const StageVisit& Visit(int stage);

  void SetUp() override;
  void TearDown() override;

  // ---- What the player does ----
  // Keys tapped one after the other, each held for one frame and released for one.
  std::function<void()> Keys(std::vector<int> keys);
  // Arrow keys on the world map, each tapped once the party stands still after the last.
  std::function<void()> Walk(std::vector<int> keys);
  static std::function<void()> Nothing();
  // Moves the formation menu's cursor onto command `command` and decides.
  std::function<void()> FormationCommand(int command);

  // Runs the steps in order; answers false at the first one whose wait is not met, after
  // naming it.
  bool Play(const Script& steps);
  // The scene ids in the order the game showed them.
  void NoteScene();

  // ---- Scripts ----
  // From the title to the formation menu of a new game.
  Script NewGame();
  // From the formation menu: saved in the first slot of the save menu, back at the menu.
  Script SaveInTheFormation();
  // From the formation menu to the title, then the newest save continued.
  Script QuitAndContinue();
  // From the formation menu to the world map, and back.
  Script ToWorldMap();
  Script ToFormation();
  // From the world map: the walk onto the stage's site, its question accepted.
  Script ToStage(int stage);
  // The stage from its preparation through its opening message to the player's first turn.
  Script StartStage(int stage);
  // From the first player turn: fought to the clear; the stage map leaves.
  Script FightToTheClear(int stage);

  // ---- The party ----
  // Levels of the party's members in slot order.
  static std::vector<int> Levels();
  // Members standing (not fallen) after the last stage.
  static int Heroes();
  // The members in slot order with level, HP and whether fallen, for failure messages.
  static std::string PartyReport();
  // The party as a player has it after clearing stages 1 .. cleared: those stages cleared,
  // the party on the last one's site, the heroes at `levels` (raised with experience, as the
  // growth draws give), the money of the opening and of every reward so far.
  static void PrepareParty(int cleared, const std::vector<int>& levels);
  // Money a player holds after clearing stages 1 .. cleared: the opening's and every reward.
  static int MoneyAfter(int cleared);

  static constexpr int kSaveCommand = 9 - 2;   // セーブ of the formation menu
  static constexpr int kQuitCommand = 14 - 2;  // ゲーム終了 of the formation menu
  // The game runs at 20 frames a second: the scenes scale their steps by the frame rate, so the
  // same play takes a third of the frames (and of the time under the sanitizers).
  static constexpr int kFrameRate = 20;

  std::unique_ptr<SceneHarness> harness;
  std::vector<int> scenes;
  // Stages on which a unit fell and another unit then stood on the cell where it fell.
  int fallenCellsEntered = 0;
  std::string battlePicture;   // a PNG of the first battle's command menu ("" none)
  std::string clearPicture;    // a PNG of the next clear picture ("" none)

 private:
  // ---- The stage map ----
  void CursorTo(int x, int y);
  std::function<void()> PrepareCommand(int command);
  std::function<void()> PlaceHeroes(int stage);
  void UnitCommand(int command);
  // One hero's turn; HealWith answers false when no friend needs its healing.
  void ActWith(cChara& hero);
  bool HealWith(cChara& healer);
  void EndTurn();
  std::function<void()> Fight();
  // Notes the cells where units of the stage fell, and whether one was entered since.
  void NoteFallenCells();

  static constexpr int kEventFrames = 1000000;
  static constexpr int kMostFightFrames = 40000;
  std::atomic<int> eventFrames{0};
  bool battlePictured = false;
  std::vector<MapPos> fallenCells;  // of the stage being fought
  bool fallenCellEntered = false;
};
