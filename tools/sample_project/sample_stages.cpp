/*
 * Turns three hand-drawn stage designs into stage records. Each design holds a character map,
 * start cells, enemy placements and texts; BuildSampleStage translates them into map chips, a
 * start group, placed enemies, goals and three events. Enemy movement comes from the same function
 * that fills the enemy list, so a placed enemy behaves like its record. The template stage uses no
 * design and is just a record reset to its defaults.
 */
#include "tools/sample_project/sample_stages.h"

#include "shared/records/cEndCond.h"
#include "tools/sample_project/sample_events.h"
#include "tools/sample_project/sample_ids.h"
#include "tools/sample_project/sample_units.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Cells count from 0, x to the right and y down. The captain at 13, 5 of the third stage stands on
// the 'F' in the sixth row.
struct Placement {
  int enemy;
  int x, y;
};

struct StageDesign {
  const char* name;
  const char* opening;
  const char* ending;  // shown before the clear; empty for none
  const char* rows[15];  // 20 cells each
  // Must not be empty: the first cell also becomes the centre of the start group.
  std::initializer_list<std::pair<int, int>> starts;
  std::initializer_list<Placement> enemies;
  int reward;
  int bgm;  // music list entry: 3 the stage piece, 4 the battle piece
};

// Stage n is entry n - 1. Each row string needs its full 20 characters, because the builder reads
// that many without checking the length.
const StageDesign kStages[kSampleStageCount] = {
    {"始まりの草原",
     "アレン「山賊が村へ向かっている！」\nリーナ「橋を渡らせないで！」",
     "",
     {"..ff......~~....hh..", ".fff......~~.....h..", "..f.......~~........",
      ".........~~.....ff..", "........~~......fff.", "........~~..........",
      "========bb==========", "........~~..........", ".hh.....~~....f.....",
      ".h.......~~..fff....", "..........~~..f.....", "...ff.....~~........",
      "..fff......~~....hh.", "...f.......~~....h..", "...........~~......."},
     {{1, 5}, {2, 5}, {1, 6}, {2, 6}, {1, 7}, {2, 7}},
     {{kEnemyBandit, 14, 5}, {kEnemyBandit, 15, 7}, {kEnemyBandit, 16, 3},
      {kEnemyArcher, 17, 8}},
     300, 3},
    {"霧の森",
     "カイ「この森には弓兵が潜んでいる。」\nミラ「木の陰を使って進みましょう。」",
     "",
     {"ffffff..ffff..ffffff", "fff....ffff....fffff", "ff..=======.....ffff",
      "f..==.ff..==.hh..fff", "..==..fff..==hh...ff", "===...ff....====...f",
      "......f..ff....==...", "..ff....ffff....====", ".ffff....ff..f......",
      "..ff..hh.....fff..ff", "......hh..f...f..fff", "ff.......fff.....fff",
      "fff..ff...f...ffffff", "ffff.fff......ffffff", "fffffffff..fffffffff"},
     {{0, 5}, {1, 5}, {2, 5}, {0, 6}, {1, 6}, {2, 6}},
     {{kEnemyBandit, 12, 3}, {kEnemyArcher, 14, 4}, {kEnemySpear, 15, 6},
      {kEnemyArcher, 13, 9}, {kEnemyWarlock, 18, 7}, {kEnemyBandit, 17, 10}},
     500, 3},
    {"黒鉄の砦",
     "アレン「あれが黒鉄の砦だ。」\n黒鉄の将「ここまで来たか。返り討ちにしてくれる！」",
     "黒鉄の砦は落ち、王国に平和が戻った。\nアレン「みんな、よく戦ってくれた。」\n― おわり ―",
     {"hh.....#############", "h......#...........#", "..ff...#..F.....F..#",
      ".fff...#...........#", "..f....#....###....#", ".......#....#F#....#",
      "=======F....=.=....#", ".......#.....=.....#", "..hh...#..F..=..F..#",
      "..h....#.....=.....#", ".......#.....=.....#", "...ff..###.=====.###",
      "..fff.....=.....=...", "...f.....==.....==..", "........==.......==."},
     {{0, 6}, {1, 6}, {0, 7}, {1, 7}, {0, 5}, {1, 5}},
     {{kEnemySpear, 8, 7}, {kEnemySpear, 10, 2}, {kEnemyArcher, 16, 2},
      {kEnemyArcher, 16, 8}, {kEnemyWarlock, 10, 8}, {kEnemyWyvern, 15, 12},
      {kEnemyWyvern, 11, 13}, {kEnemyCaptain, 13, 5}},
     1000, 4},
};

// A '.' has no case of its own: it and any unlisted character become plain, so a mistyped cell
// turns into plain land without an error.
int LandOf(char c) {
  switch (c) {
    case 'f': return kLandForest;
    case 'h': return kLandHill;
    case '~': return kLandWater;
    case '=': return kLandRoad;
    case 'F': return kLandFort;
    case '#': return kLandWall;
    case 'b': return kLandBridge;
    default: return kLandPlain;
  }
}

cEndCond Goal(const char* text, int target) {
  cEndCond c;
  c.m_strText = text;
  c.m_nTarget = target;
  return c;
}

// Out-of-range numbers go to the nearest stage: 0 gives the first design and 9 the third.
const StageDesign& DesignOf(int number) {
  return kStages[std::clamp(number, 1, kSampleStageCount) - 1];
}

}  // namespace

const char* SampleStageName(int number) { return DesignOf(number).name; }

// Uses the number as given, without the clamping of DesignOf, and writes it as one digit: 2 gives
// "data\stg\Stage02.stg2".
std::string SampleStagePath(int number) {
  return std::string("data\\stg\\Stage0") + static_cast<char>('0' + number) + ".stg2";
}

cStage BuildSampleStage(int number) {
  const StageDesign& d = DesignOf(number);
  cStage stage;
  stage.m_strName = d.name;
  // The chips lie row by row, and the step between rows is the record's own stride, not the 20
  // cells drawn here. Cell x 3, y 2 is at 2 * stride + 3.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x)
      stage.m_Chips[static_cast<std::size_t>(y * stage.m_nStride + x)] = LandOf(d.rows[y][x]);
  // The friends start in group 1: the stage settings and the group list show groups from 1 on,
  // so the designer sees and edits the start cells there.
  cGroupPos& start = stage.m_GroupPos[1];
  start.m_strName = "味方の初期位置";
  for (const auto& cell : d.starts) {
    MapPos pos;
    pos.x = cell.first;
    pos.y = cell.second;
    start.m_Cells.push_back(pos);
  }
  // The centre is simply the first start cell, 1, 5 in the first stage, not an average of all of
  // them.
  start.m_nCenterX = d.starts.begin()->first;
  start.m_nCenterY = d.starts.begin()->second;
  // Must name the same group that was filled above.
  stage.m_nStartGroup = 1;
  for (const Placement& p : d.enemies) {
    cPutEnemy put;
    put.m_nEnemy = p.enemy;
    put.m_nX = p.x;
    put.m_nY = p.y;
    // Copied into the placement itself, so each placed enemy carries its own movement list.
    put.m_MoveAI = SampleEnemyMoveAI(p.enemy);
    stage.m_PutEnemy.push_back(put);
  }
  stage.m_nReward = d.reward;
  // The same variable that enemy rewards and the skill list's trade use, so all of them share one
  // purse.
  stage.m_nRewardType = kMoneyPartyVariable;
  stage.m_nBack = kBackNight;
  stage.m_nBgm = d.bgm;
  stage.m_WinTexts.push_back(Goal("敵を全て倒す", 0));
  stage.m_LoseTexts.push_back(Goal("リーダーが倒れる", 1));
  // Invisible events in the bottom-right corner cells.
  cEvent events[3] = {MakeOpeningEvent(d.opening), MakeAllDefeatedEvent(d.ending), MakeLeaderDownEvent()};
  // Placed from the right edge leftwards in the bottom row: the opening at x 19, the victory at 18
  // and the leader's fall at 17.
  for (int i = 0; i < 3; ++i) stage.PutEvent(events[i], 19 - i, 14);
  return stage;
}

cStage BuildDefaultStage() {
  cStage stage;
  stage.ResetToDefault();
  return stage;
}
