// The project check's rules: a small clean project gives no finding, and each fixture below
// breaks exactly one rule of it and must give exactly that finding, with its level, place and
// text.

#include "platform/fs/file_system.h"
#include "platform/text/cp932.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/check/project_check.h"
#include "shared/project/required_pictures.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The spelling stored in the stage entry and printed in findings. The table rows compare places
// with it letter for letter, so changing it here also means changing the rows that write the path
// out with a cell or an event after it.
const char* const kStagePath = "data\\stg\\a.stg2";
constexpr int kStageClear = 24;
constexpr int kSoundAction = 14;
constexpr int kWarpAction = 5;
constexpr int kMessageAction = 1;
constexpr int kStatusAction = 16;
constexpr int kChangePartyAction = 23;

// Parameters are copied as given, without padding to the length the kind expects, and no text is
// attached. A caller that needs more positions passes the full vector, as Message does with 26
// zeros.
cEventAct Action(int kind, std::vector<int> params) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_Params.assign(params.begin(), params.end());
  return act;
}

// Two of every list (entry 0 a placeholder where the lists have one), a 4 x 4 stage with two
// position groups, an enemy at (1, 1) and an event at (2, 2) that clears the stage, and a world
// map whose one event starts it.
ProjectSnapshot CleanProject() {
  // The local lives until the function returns, so it covers each assignment below. The changes a
  // test makes to the returned snapshot come after the hold has ended.
  HoldRepairs hold;  // the records stay as built here
  ProjectSnapshot s;
  cDatabase& db = s.database;
  // With two entries, 1 is the highest number that exists. That is why so many rows of
  // kBrokenRules use 2 as the smallest number that must be reported.
  db.m_CompatiTypes.resize(2);
  db.m_PartyVals.resize(2);
  db.m_Pictures.resize(1);
  db.m_Backs.resize(2);
  db.m_Sounds.resize(2);
  db.m_Bgms.resize(2);
  db.m_CharaAnims.resize(2);
  db.m_EffectAnims.resize(2);
  s.system.m_nReadyBack = 1;
  s.classes.resize(2);
  for (cClass& c : s.classes) {  // as the load leaves them: one skill list of one category
    // These shapes have to agree with skillLists further down, which holds one list with
    // categoryCount 1. A class whose senses cover three lists draws the warning about values the
    // load repairs, as one of the rows shows.
    c.m_Sense.assign(1, VECTOR_CLASS<int>(1, 0));
    c.m_SlotLists.resize(1);
    // The count is taken from the system's own attribute list, so the table stays the right length
    // if that list changes. A wrong length would bring the repair warning into each test built on
    // this project.
    c.m_AttrResist.resize(static_cast<std::size_t>(s.system.m_Elem.count()), 100);
  }
  s.friends.resize(2);
  s.friends[1].m_strName = "アレン";
  s.enemies.resize(2);
  s.enemies[1].m_strName = "盗賊";
  s.lands.resize(2);
  // Entry 0 gets valid values too, because terrain 0 is a real terrain here and not a placeholder:
  // one row breaks its battle background and expects a finding for it.
  for (cLand& land : s.lands) {
    land.m_nMoveCost = 1;
    land.m_nBattleBack = 1;
  }
  s.skillLists.resize(1);
  s.skillLists[0].categoryCount = 1;
  // Skills 0 and 1 of list 0. The learning plan below names 0-1, the last one there is, so moving
  // it or another reference to skill 2 is enough to break it.
  s.skillLists[0].skills.resize(2);
  s.skillLists[0].skills[1].name = "ファイア";
  s.friends[1].m_LearnPlan.resize(1);
  s.friends[1].m_LearnPlan[0].m_nList = 0;
  s.friends[1].m_LearnPlan[0].m_nSkill = 1;

  s.worldMap.m_WorldChips.resize(2);
  s.worldMap.Resize(4, 4);
  s.worldMap.m_nStartX = 0;
  s.worldMap.m_nStartY = 0;
  s.worldMap.m_nBack = 1;
  s.worldMap.m_Events.resize(1);
  // Findings about this event are placed at "(1, 1)" and carry the event's name and page in their
  // text. The name is left unset here, so rows that expect it in the text set it themselves.
  s.worldMap.m_Events[0].m_nX = 1;
  s.worldMap.m_Events[0].m_nY = 1;
  s.worldMap.m_Events[0].m_Pages.resize(1);
  s.worldMap.m_Events[0].m_Pages[0].m_strStageFile = "DATA\\STG\\A.STG2";  // letter case does not matter

  StageSnapshot entry;
  entry.path = kStagePath;
  cStage& st = entry.stage;
  st.ResizeMap(4, 4);
  // Group 1 has the single cell (0, 3). One cell is enough while no opening event adds members;
  // the party tests rely on this count of one.
  st.m_nStartGroup = 1;
  st.m_nRewardType = 1;
  st.m_nBack = 1;
  st.m_nBgm = 1;
  st.m_GroupPos.resize(2);
  st.m_GroupPos[1].m_strName = "出撃";
  st.m_GroupPos[1].m_Cells.push_back(MapPos(0, 3));
  st.m_PutEnemy.resize(1);
  // The last existing enemy, on a cell no other enemy uses. Its move AI leads to group 1, so the
  // number, the cell and the destination can each be broken alone.
  st.m_PutEnemy[0].m_nEnemy = 1;
  st.m_PutEnemy[0].m_nX = 1;
  st.m_PutEnemy[0].m_nY = 1;
  st.m_PutEnemy[0].m_MoveAI.resize(1);
  st.m_PutEnemy[0].m_MoveAI[0].m_nDestGroup = 1;
  st.m_WinTexts.resize(1);
  st.m_WinTexts[0].m_nGroupPosNum = 1;
  st.m_Events.resize(1);
  cEvent& event = st.m_Events[0];
  event.m_nX = 2;
  event.m_nY = 2;
  event.m_strName = "宝箱";
  event.m_Pages.resize(1);
  event.m_Pages[0].m_nGroupPos = 1;
  event.m_Pages[0].m_nFriend = 1;
  // The order of these three actions is relied on elsewhere: m_Acts[0] is the sound, m_Acts[1] the
  // warp, and pop_back takes away the stage clear. New actions belong in the tests that need them,
  // or the expected line numbers shift.
  event.m_Pages[0].m_Acts.push_back(Action(kSoundAction, {1}));
  // Positions 1 and 2 are the target cell. On a 4 x 4 map, 3 is the highest coordinate, so (3, 3)
  // is still valid, while 4 in position 1 is reported as out of range and brought back to 3.
  event.m_Pages[0].m_Acts.push_back(Action(kWarpAction, {0, 3, 3, 0}));
  event.m_Pages[0].m_Acts.push_back(Action(kStageClear, {}));
  // The entry is copied into the list, so it must be complete by now: later changes to entry or st
  // would not reach the snapshot. Tests make theirs through Stage() and Page().
  s.stages.push_back(entry);
  return s;
}

// The reference points into s.stages and holds until that vector is resized or the snapshot goes
// away.
cStage& Stage(ProjectSnapshot& s) { return s.stages[0].stage; }

// A temporary project folder holding every required picture as an empty file (the check's
// default media checks only look for a file): the records' rules are seen without the
// pictures' findings.
class PictureFolder : public TempFolder {
 public:
  // The files are made from the same table the check reads, so a picture added to that table needs
  // no change here.
  PictureFolder() {
    for (const RequiredPicture& picture : RequiredPictures()) {
      std::string file = picture.file;
      // A name ending in ".*" stands for a choice of formats and is created as PNG: in "a\b.*" the
      // one character "*" is replaced, giving "a\b.png". The size test comes first because size()
      // - 2 would wrap around for a shorter name and make compare throw.
      if (file.size() > 2 && file.compare(file.size() - 2, 2, ".*") == 0) file.replace(file.size() - 1, 1, "png");
      // The table's separators are backslashes, while WriteBytes is given paths with forward
      // slashes throughout these tests.
      std::replace(file.begin(), file.end(), '\\', '/');
      WriteBytes(file, "");
    }
  }
};

// A message showing `text` in a window of the fixed size or one sized to the text; `erase`
// makes it the action that erases a window.
cEventAct Message(const std::string& text, bool fixed, bool erase = false) {
  // All 26 positions exist, so a row can switch on others, such as 16 and 17 for a picture. Left
  // at zero, they add no finding of their own.
  cEventAct act = Action(kMessageAction, std::vector<int>(26, 0));
  act.m_Params[11] = fixed ? 1 : 0;
  act.m_Params[15] = erase ? 1 : 0;
  act.m_Texts.push_back(text);
  return act;
}

// The opening event of a new game with `acts` on its first page; friend 1 has a class, so that
// it can join.
void SetOpening(ProjectSnapshot& s, std::vector<cEventAct> acts) {
  s.friends[1].m_nClass = 1;
  // One page is enough, as the opening's first page is the one filled. assign replaces what the
  // page held, so a second call does not add to the first.
  s.startEvent.m_Pages.resize(1);
  s.startEvent.m_Pages[0].m_Acts.assign(acts.begin(), acts.end());
}

// A status operation on a common variable: `left` the variable set (0 for none: the operation
// then works on a unit's status), `right` the variable read (0 for none: a constant).
cEventAct StatusOperation(int left, int right) {
  // Zero means "no variable" on either side, so any other number, negative ones included, is
  // written as a variable. StatusOperation(5, -1) therefore sets params[6] = 3 and params[11] =
  // -1, which gives the finding about the right-hand variable -1.
  std::vector<int> params(16, 0);
  if (left != 0) {
    params[0] = 1;  // a variable on the left
    params[1] = 0;  // a common one
    params[2] = left;
  }
  if (right != 0) {
    params[6] = 3;   // a variable on the right
    params[10] = 0;  // a common one
    params[11] = right;
  }
  return Action(kStatusAction, params);
}
cEventPage& Page(ProjectSnapshot& s) { return Stage(s).m_Events[0].m_Pages[0]; }

// The findings' lines as the check prints them (CP932).
std::string Joined(const std::vector<CheckFinding>& findings) {
  // Each finding takes one line ended by a newline, with tabs between level, place and text. Tests
  // compare this with their string literals byte for byte, so the literals must have the same
  // encoding as the findings; Lines() converts for display and is not what gets compared.
  std::string text;
  for (const CheckFinding& f : findings) text += FindingLine(f) + "\n";
  return text;
}

// The same, readable in a failure message.
std::string Lines(const std::vector<CheckFinding>& findings) { return Cp932ToUtf8(Joined(findings)); }

TEST(ProjectCheck, CleanProjectHasNoFinding) {
  PictureFolder folder;
  const ProjectSnapshot s = CleanProject();
  // No message measure is passed here, so the widths of message lines play no part in this test.
  const std::vector<CheckFinding> findings = CheckProject(s);
  EXPECT_TRUE(findings.empty()) << Lines(findings);
  EXPECT_EQ(CheckExitCode(findings), 0);
}

struct BrokenRule {
  const char* rule;
  // Gets a fresh clean project. It must break one thing without side effects: if the change also
  // upsets another rule, the row fails on the number of findings.
  std::function<void(ProjectSnapshot&)> breakIt;
  // Also decides the exit code the row expects: 1 for an error, 3 for a warning.
  FindingLevel level;
  const char* place;  // FindingPlaceText
  const char* text;   // the finding's whole text
};

// Rows do not depend on each other or on their order. Most texts end in brackets with what follows
// from the broken value, so a change in that behaviour needs a change of text here as well as in
// the check. Numbers tend to sit just past the valid range, to catch a limit that is off by one.
const BrokenRule kBrokenRules[] = {
    {"unit class", [](ProjectSnapshot& s) { s.friends[1].m_nClass = 5; }, FindingLevel::Error,
     "味方ユニット 1「アレン」", "クラス 5 はありません（クラス 1 として遊ばれます）"},
    {"unit reward variable", [](ProjectSnapshot& s) { s.enemies[1].m_nRewardVariable = 2; }, FindingLevel::Error,
     "敵ユニット 1「盗賊」", "撃破時の獲得金のパーティ変数 2 はありません（パーティ変数 1 になります）"},
    {"unit compatibility type", [](ProjectSnapshot& s) { s.enemies[1].m_nCompatiType = -1; }, FindingLevel::Error,
     "敵ユニット 1「盗賊」", "相性タイプ -1 はありません（相性タイプ 0 になります）"},
    {"learning entry of a vanished skill", [](ProjectSnapshot& s) { s.friends[1].m_LearnPlan[0].m_nSkill = 2; },
     FindingLevel::Error, "味方ユニット 1「アレン」", "習得スキル 0-2 はありません（習得表から消えます）"},
    {"skill compatibility type", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].compatiType = 2; },
     FindingLevel::Error, "スキル 0-1「ファイア」", "相性タイプ 2 はありません（相性タイプ 0 になります）"},
    {"skill attribute", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].attribute = 7; }, FindingLevel::Error,
     "スキル 0-1「ファイア」", "属性 7 はありません（属性 0 になります）"},
    {"skill learning class", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].learnClass = 2; },
     FindingLevel::Error, "スキル 0-1「ファイア」", "習得できるクラス 2 はありません（全クラス習得可になります）"},
    {"skill category", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].category = 3; }, FindingLevel::Error,
     "スキル 0-1「ファイア」", "分類 3 はありません（分類 0 になります）"},
    {"terrain move cost", [](ProjectSnapshot& s) { s.lands[1].m_nMoveCost = 0; }, FindingLevel::Error, "地形 1",
     "移動コスト 0 は 1 より小さい値です（1 になります）"},
    {"terrain battle background", [](ProjectSnapshot& s) { s.lands[0].m_nBattleBack = 2; }, FindingLevel::Error,
     "地形 0", "戦闘背景 2 はありません（背景 1 になります）"},
    {"formation background", [](ProjectSnapshot& s) { s.system.m_nReadyBack = 9; }, FindingLevel::Error, "システム",
     "出撃準備の背景 9 はありません（背景 1 になります）"},
    {"scene music", [](ProjectSnapshot& s) { s.system.m_Bgm[2] = 4; }, FindingLevel::Error, "システム",
     "場面 3 の音楽 4 はありません（音楽なしになります）"},
    {"missing music file",
     [](ProjectSnapshot& s) {
       // The name is needed for the place "音楽 1「戦闘」". The path names a file PictureFolder does not
       // create, so the default media check finds nothing there.
       s.database.m_Bgms[1].m_strName = "戦闘";
       s.database.m_Bgms[1].m_strPath = "bgm\\battle.mid";
     },
     FindingLevel::Error, "音楽 1「戦闘」", "ファイル bgm\\battle.mid がありません"},
    {"world map start", [](ProjectSnapshot& s) { s.worldMap.m_nStartY = 4; }, FindingLevel::Error,
     "ワールドマップ (0, 4)", "開始位置がマップ (4 x 4) の外にあります（端のマスになります）"},
    {"world map background", [](ProjectSnapshot& s) { s.worldMap.m_nBack = 2; }, FindingLevel::Error, "ワールドマップ",
     "背景 2 はありません（背景 1 になります）"},
    {"world map chip", [](ProjectSnapshot& s) { s.worldMap.m_Cells[static_cast<std::size_t>(2 * s.worldMap.m_nStride + 1)] = 2; },
     FindingLevel::Error, "ワールドマップ (1, 2)", "チップ 2 はありません（チップ 0 になります）"},
    {"stage start group", [](ProjectSnapshot& s) { Stage(s).m_nStartGroup = 2; }, FindingLevel::Error, kStagePath,
     "初期位置の位置グループ 2 はありません（位置グループ 0 になります）"},
    {"stage reward variable", [](ProjectSnapshot& s) { Stage(s).m_nRewardType = 2; }, FindingLevel::Error, kStagePath,
     "報酬のパーティ変数 2 はありません（パーティ変数 1 になります）"},
    {"stage background", [](ProjectSnapshot& s) { Stage(s).m_nBack = 2; }, FindingLevel::Error, kStagePath,
     "背景 2 はありません（背景 1 になります）"},
    {"stage music", [](ProjectSnapshot& s) { Stage(s).m_nBgm = 2; }, FindingLevel::Error, kStagePath,
     "音楽 2 はありません（音楽なしになります）"},
    {"stage terrain, counted and led to the first cell",
     [](ProjectSnapshot& s) {
       cStage& st = Stage(s);
       // An index is y * stride + x, so this is cell (0, 2) and the next line is cell (3, 1). The
       // lower cell is written first on purpose: the finding must still name (3, 1), the first in
       // row order, with that cell's terrain 2 and not the 9, and count both cells.
       st.m_Chips[static_cast<std::size_t>(2 * st.m_nStride + 0)] = 9;
       st.m_Chips[static_cast<std::size_t>(1 * st.m_nStride + 3)] = 2;
     },
     FindingLevel::Error, "data\\stg\\a.stg2 (3, 1)", "地形 2 はありません（このマスを含む 2 マスが地形 0 になります）"},
    {"placed enemy number", [](ProjectSnapshot& s) { Stage(s).m_PutEnemy[0].m_nEnemy = 2; }, FindingLevel::Error,
     "data\\stg\\a.stg2 (1, 1)", "配置された敵 2 はありません"},
    {"placed enemy off the map", [](ProjectSnapshot& s) { Stage(s).m_PutEnemy[0].m_nX = 4; }, FindingLevel::Error,
     "data\\stg\\a.stg2 (4, 1)", "配置された敵がマップの外にあります（配置なしになります）"},
    {"move AI skill", [](ProjectSnapshot& s) { Stage(s).m_PutEnemy[0].m_MoveAI[0].m_nSkill = 2; }, FindingLevel::Error,
     "data\\stg\\a.stg2 (1, 1)", "移動AI 1 のスキル 0-2 はありません（スキルなしになります）"},
    {"move AI destination", [](ProjectSnapshot& s) { Stage(s).m_PutEnemy[0].m_MoveAI[0].m_nDestGroup = -1; },
     FindingLevel::Error, "data\\stg\\a.stg2 (1, 1)",
     "移動AI 1 の目的地の位置グループ -1 はありません（位置グループ 0 になります）"},
    {"position group cell off the map", [](ProjectSnapshot& s) { Stage(s).m_GroupPos[1].m_Cells.push_back(MapPos(5, 0)); },
     FindingLevel::Error, "data\\stg\\a.stg2 (5, 0)",
     "位置グループ 1「出撃」のマスがマップの外にあります（グループから消えます）"},
    {"end condition group", [](ProjectSnapshot& s) { Stage(s).m_WinTexts[0].m_nGroupPosNum = 2; }, FindingLevel::Error,
     kStagePath, "勝利条件 1 の位置グループ 2 はありません（位置グループ 1 になります）"},
    {"end condition cell", [](ProjectSnapshot& s) { Stage(s).m_WinTexts[0].m_Pos = MapPos(2, 6); }, FindingLevel::Error,
     "data\\stg\\a.stg2 (2, 6)", "勝利条件 1 のマスがマップの外にあります（端のマスになります）"},
    {"event off the map", [](ProjectSnapshot& s) { Stage(s).m_Events[0].m_nX = 7; }, FindingLevel::Error,
     "data\\stg\\a.stg2 イベント 1「宝箱」", "イベントがマップの外にあります（読み込み時に消えます）"},
    {"event page position group", [](ProjectSnapshot& s) { Page(s).m_nGroupPos = 3; }, FindingLevel::Error,
     "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1", "条件の位置グループ 3 はありません（位置グループ 0 になります）"},
    {"event page ally", [](ProjectSnapshot& s) { Page(s).m_nFriend = 2; }, FindingLevel::Error,
     "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1", "条件の味方ユニット 2 はありません（指定なしになります）"},
    {"action naming a sound that does not exist", [](ProjectSnapshot& s) { Page(s).m_Acts[0].m_Params[0] = 5; },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 1 行目",
     "「効果音の再生」のパラメータ 1 の値 5 は範囲外です（1 になります）"},
    {"warp off the map", [](ProjectSnapshot& s) { Page(s).m_Acts[1].m_Params[1] = 4; }, FindingLevel::Error,
     "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 2 行目", "「ワープ」のパラメータ 2 の値 4 は範囲外です（3 になります）"},
    {"message naming a picture that does not exist",
     [](ProjectSnapshot& s) {
       std::vector<int> params(26, 0);
       params[16] = 1;
       params[17] = 1;  // the one picture is entry 0
       Page(s).m_Acts.insert(Page(s).m_Acts.begin(), Action(1, params));
     },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 1 行目",
     "メッセージのピクチャー 1 はありません（表示されません）"},
    {"action naming a common variable that does not exist",
     [](ProjectSnapshot& s) { Page(s).m_Acts.insert(Page(s).m_Acts.begin() + 2, Action(11, {1000, 0, 1})); },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 3 行目",
     "コモン変数 1000 はありません（この動作は何もしません）"},
    {"event page condition on a common variable that does not exist", [](ProjectSnapshot& s) { Page(s).m_nGVal = 1000; },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1", "条件のコモン変数 1000 はありません（値 0 として比べられます）"},
    {"world-map page condition on a common variable that does not exist",
     [](ProjectSnapshot& s) {
       // A world-map finding is placed by cell alone, so the event is told apart by its name in
       // the text. The consequence differs from that of a stage event: there a missing variable is
       // compared as 0, here the page does not run.
       s.worldMap.m_Events[0].m_strName = "砦";
       s.worldMap.m_Events[0].m_Pages[0].m_nGVal = -3;
     },
     FindingLevel::Error, "ワールドマップ (1, 1)", "イベント「砦」のページ 1 の条件のコモン変数 -3 はありません（このページは動きません）"},
    {"message code naming a common variable that does not exist",
     [](ProjectSnapshot& s) { Page(s).m_Acts.insert(Page(s).m_Acts.begin(), Message("所持金は #C5 と #C1000_z3. G", true)); },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 1 行目",
     "メッセージの「#C1000_z3.」が示すコモン変数はありません（1 から 999 までです。文字のまま表示されます）"},
    {"world-map event starting a stage file that is not there",
     [](ProjectSnapshot& s) {
       cWorldEvent& event = s.worldMap.m_Events[0];
       event.m_strName = "砦";
       // The broken file goes on a second page, so the first still starts the stage. Changing page
       // 1 instead would also bring the warning about a stage nothing starts.
       event.m_Pages.resize(2);
       event.m_Pages[1].m_strStageFile = "data\\stg\\gone.stg2";
     },
     FindingLevel::Error, "ワールドマップ (1, 1)", "イベント「砦」のページ 2 のステージ data\\stg\\gone.stg2 がありません"},
    {"action of an unknown kind", [](ProjectSnapshot& s) { Page(s).m_Acts[0].m_nKind = 40; }, FindingLevel::Error,
     "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 1 行目", "動作の種類 40 はありません（空の動作になります）"},
    {"stage no world-map event starts",
     [](ProjectSnapshot& s) {
       // As a road, the page needs no stage file, so clearing the path gives no error of its own.
       // What remains is that nothing starts the stage any more.
       s.worldMap.m_Events[0].m_Pages[0].m_nType = 1;  // a road
       s.worldMap.m_Events[0].m_Pages[0].m_strStageFile.clear();
     },
     FindingLevel::Warning, kStagePath, "どのワールドマップのイベントからも始まらないステージです"},
    {"start group without cells", [](ProjectSnapshot& s) { Stage(s).m_GroupPos[1].m_Cells.clear(); },
     FindingLevel::Warning, kStagePath, "初期位置の位置グループ 1 にマスがありません（味方を配置できません）"},
    {"enemy on a cell its terrain forbids",
     [](ProjectSnapshot& s) {
       s.lands[1].m_bNoEntry = 1;
       s.lands[1].m_strName = "岩山";
       cStage& st = Stage(s);
       // Cell (1, 1), where the enemy stands, is moved to terrain 1, which was just closed to
       // entry. The other cells are left alone, and the terrain's name appears in the text.
       st.m_Chips[static_cast<std::size_t>(1 * st.m_nStride + 1)] = 1;
     },
     FindingLevel::Warning, "data\\stg\\a.stg2 (1, 1)", "配置された敵の地形「岩山」は進入不可です"},
    {"start group with fewer cells than the opening party",
     [](ProjectSnapshot& s) { SetOpening(s, {Action(kChangePartyAction, {1, 2})}); }, FindingLevel::Warning, kStagePath,
     "初期位置の位置グループ 1 のマスは 1 マスで、最初のパーティー 2 人より少なくなっています（1 人は出撃できません）"},
    {"status operation setting a common variable that does not exist",
     [](ProjectSnapshot& s) { Page(s).m_Acts.insert(Page(s).m_Acts.begin() + 1, StatusOperation(1000, 0)); },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 2 行目",
     "操作するコモン変数 1000 はありません（この動作は何もしません）"},
    {"status operation reading a common variable that does not exist",
     [](ProjectSnapshot& s) { Page(s).m_Acts.insert(Page(s).m_Acts.begin() + 1, StatusOperation(5, -1)); },
     FindingLevel::Error, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 2 行目",
     "右辺のコモン変数 -1 はありません（0 として計算されます）"},
    {"message line wider than its window",
     [](ProjectSnapshot& s) {
       Page(s).m_Acts.insert(Page(s).m_Acts.begin(), Message("宝箱を開けた。\n中には古い地図と三十一文字ちょうどの長い長い長い長い説明文が。", true));
     },
     FindingLevel::Warning, "data\\stg\\a.stg2 イベント 1「宝箱」 ページ 1 1 行目",
     "メッセージの 2 行目「中には古い地図と三十一文字ちょうどの長い長い長い長い説明文が。」は幅 496 ドットで、ウィンドウの 480 ドットに収まりません"},
    {"class graphic past the character sheets", [](ProjectSnapshot& s) { s.classes[1].m_nGraphic = 160; },
     FindingLevel::Error, "クラス 1", "グラフィック 160 はありません（0 から 159 までです。表示されません）"},
    {"class graphic on a sheet that is not there", [](ProjectSnapshot& s) { s.classes[1].m_nGraphic = 20; },
     FindingLevel::Error, "クラス 1", "グラフィック 20 の画像 image\\Character2.png がありません（表示されません）"},
    {"class attack skill past its list", [](ProjectSnapshot& s) { s.classes[1].m_nAttackSkill = 2; }, FindingLevel::Error,
     "クラス 1", "通常攻撃のスキル 0-2 はありません（通常攻撃ができません）"},
    {"class attack list past the lists", [](ProjectSnapshot& s) { s.classes[1].m_nAttackList = 1; }, FindingLevel::Error,
     "クラス 1", "通常攻撃のスキル 1-1 はありません（通常攻撃ができません）"},
    {"class value the load repairs", [](ProjectSnapshot& s) { s.classes[1].m_nMaxLevel = 1000; }, FindingLevel::Warning,
     "クラス 1", "読み込み時に直される値があります（最大レベル、素質、属性耐性またはスロットの数。保存すると直ります）"},
    {"class senses of a skill list the project lacks", [](ProjectSnapshot& s) { s.classes[1].m_Sense.resize(3); },
     FindingLevel::Warning, "クラス 1", "読み込み時に直される値があります（最大レベル、素質、属性耐性またはスロットの数。保存すると直ります）"},
    {"skill character animation", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].charaAnim = 2; }, FindingLevel::Error,
     "スキル 0-1「ファイア」", "キャラアニメ 2 はありません（表示されません）"},
    {"skill effect animation", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].effectAnim = -1; }, FindingLevel::Error,
     "スキル 0-1「ファイア」", "エフェクトアニメ -1 はありません（表示されません）"},
    {"skill sound", [](ProjectSnapshot& s) { s.skillLists[0].skills[1].sound = 2; }, FindingLevel::Error,
     "スキル 0-1「ファイア」", "効果音 2 はありません（鳴りません）"},
    {"enemy battle AI naming a skill that does not exist",
     [](ProjectSnapshot& s) {
       s.enemies[1].m_BattleAI.resize(1);
       s.enemies[1].m_BattleAI[0].m_nAction = 1;
       s.enemies[1].m_BattleAI[0].m_nList = 0;
       // List 0 holds skills 0 and 1, so 2 is the first number past its end.
       s.enemies[1].m_BattleAI[0].m_nSkill = 2;
     },
     FindingLevel::Error, "敵ユニット 1「盗賊」", "戦闘AI 1 のスキル 0-2 はありません（スキル 0-0 になります）"},
    {"two enemies on one cell", [](ProjectSnapshot& s) { Stage(s).m_PutEnemy.push_back(Stage(s).m_PutEnemy[0]); },
     FindingLevel::Error, "data\\stg\\a.stg2 (1, 1)", "このマスには敵がもう配置されています（一つのマスに二体は出撃できません）"},
    {"map chips fewer than the map's cells", [](ProjectSnapshot& s) { Stage(s).m_Chips.resize(5); }, FindingLevel::Error,
     kStagePath, "マップチップが 5 個しかありません（32 個必要です。足りないマスは地形 0 になります）"},
    {"world-map stage number past the cleared flags",
     [](ProjectSnapshot& s) {
       s.worldMap.m_Events[0].m_strName = "砦";
       // One past the highest stage number, 999. The page keeps its stage file, and the stage
       // still counts as started: the check reports the number and nothing about an unstarted
       // stage.
       s.worldMap.m_Events[0].m_Pages[0].m_nStageNum = 1000;
     },
     FindingLevel::Error, "ワールドマップ (1, 1)",
     "イベント「砦」のページ 1 のステージ番号 1000 は範囲外です（0 から 999 まで。このページは動きません）"},
    {"world-map stage page without a stage file",
     [](ProjectSnapshot& s) {
       s.worldMap.m_Events[0].m_strName = "砦";
       // The added page has no stage file, and its type is left at the default, which counts as a
       // page that starts a stage. Page 1 is untouched, so the stage itself draws no warning.
       s.worldMap.m_Events[0].m_Pages.resize(2);
     },
     FindingLevel::Error, "ワールドマップ (1, 1)", "イベント「砦」のページ 2 にステージファイルがありません（ゲームが止まります）"},
    {"stage without a way to win", [](ProjectSnapshot& s) { Page(s).m_Acts.pop_back(); }, FindingLevel::Warning,
     kStagePath, "「ステージクリア」の動作がどのイベントにもありません（勝つことができません）"},
};

TEST(ProjectCheck, EachBrokenRuleGivesItsOneFinding) {
  PictureFolder folder;
  for (const BrokenRule& row : kBrokenRules) {
    SCOPED_TRACE(row.rule);
    // Built anew for each row, so one row's damage cannot reach the next.
    ProjectSnapshot s = CleanProject();
    row.breakIt(s);
    // The measures are passed for the row with the too wide message line; without them texts are
    // not measured and that row would find nothing.
    const std::vector<CheckFinding> findings = CheckProject(s, MediaChecks(), GameMessageMeasures());
    // ASSERT protects the findings[0] accesses below. It also leaves the whole test, so after a
    // row with the wrong count the later rows are not run.
    ASSERT_EQ(findings.size(), 1u) << Lines(findings);
    EXPECT_EQ(findings[0].level, row.level);
    EXPECT_EQ(FindingPlaceText(findings[0].place), row.place);
    EXPECT_EQ(findings[0].text, row.text);
    EXPECT_EQ(CheckExitCode(findings), row.level == FindingLevel::Error ? 1 : 3);
  }
}

// Enemy 0 is the list's hidden "none": nothing of it is reported, whatever it holds.
TEST(ProjectCheck, HiddenEnemyRecordIsNotChecked) {
  PictureFolder folder;
  ProjectSnapshot s = CleanProject();
  // Both values lie outside their lists, and on enemy 1 a negative compatibility type is an error,
  // as a row above shows. The empty result therefore comes from skipping entry 0.
  s.enemies[0].m_nClass = 9;
  s.enemies[0].m_nCompatiType = -4;
  EXPECT_TRUE(CheckProject(s).empty()) << Lines(CheckProject(s));
}

// Each picture both programs' tables require is looked for, the PNG file first, then the BMP file.
TEST(ProjectCheck, RequiredPicturesAreLookedFor) {
  PictureFolder folder;
  const ProjectSnapshot s = CleanProject();
  // Also proves that the fixture had created the file. Without that, the findings below could
  // appear for the wrong reason.
  ASSERT_TRUE(RemoveFile("image\\MapChip.png"));
  ASSERT_TRUE(RemoveFile("image\\Title.png"));
  EXPECT_EQ(Joined(CheckProject(s)),
            "エラー\tプロジェクト\t必要な画像 image\\MapChip.png がありません（エディタもゲームも起動できません）\n"
            "エラー\tプロジェクト\t必要な画像 image\\Title.png がありません（ゲームが止まります）\n");
  // The map chips come back as BMP and the title as PNG, so the first shows that the second format
  // is enough, and the title is left for the damaged-file case.
  folder.WriteBytes("image/MapChip.bmp", "");
  folder.WriteBytes("image/Title.png", "");
  MediaChecks media;
  // Rejects the title picture alone. Its file exists again, so the finding must now say damaged or
  // unreadable instead of missing.
  media.picture = [](const std::string& path) { return path != "image\\Title.png"; };
  EXPECT_EQ(Joined(CheckProject(s, media)),
            "エラー\tプロジェクト\t画像 image\\Title.png が壊れているか、読めない形式です（ゲームが止まります）\n");
}

// The stage new stages are made from is a template: unplayed, it is not warned about; started by
// a world-map event, it is a stage like any other.
TEST(ProjectCheck, TemplateStageIsWarnedAboutOnlyWhenPlayed) {
  PictureFolder folder;
  ProjectSnapshot s = CleanProject();
  // Differs from kStagePath in letter case, so the test also needs the template to be recognised
  // whatever the case.
  s.templateStage = "Data\\Stg\\A.stg2";
  // Takes away the stage clear. The world-map event still starts the stage here, so being the
  // template does not hide the warning.
  Page(s).m_Acts.pop_back();
  EXPECT_EQ(Joined(CheckProject(s)), "警告\tdata\\stg\\a.stg2\t「ステージクリア」の動作がどのイベントにもありません（勝つことができません）\n");
  s.worldMap.m_Events[0].m_Pages[0].m_nType = 1;  // a road: no stage page starts it
  s.worldMap.m_Events[0].m_Pages[0].m_strStageFile.clear();
  // Two warnings are absent at once: the missing stage clear, and the stage that no world-map
  // event starts.
  EXPECT_TRUE(CheckProject(s).empty()) << Lines(CheckProject(s));
  Stage(s).m_GroupPos[1].m_Cells.clear();
  EXPECT_TRUE(CheckProject(s).empty()) << Lines(CheckProject(s));
  // Being an unplayed template silences the warnings above, but not a reference to music that does
  // not exist.
  Stage(s).m_nBgm = 7;
  EXPECT_EQ(CheckProject(s).size(), 1u) << Lines(CheckProject(s));
}

// The first party is what the opening event's party changes leave; each start cell, on the map
// and counted once, places one member.
TEST(ProjectCheck, StartGroupIsMeasuredAgainstTheOpeningParty) {
  PictureFolder folder;
  struct Case {
    const char* what;
    std::vector<cEventAct> opening;
    std::vector<MapPos> extraCells;  // besides (0, 3)
    // The party size the warning must name. The cases with a finding all have one usable cell, so
    // the number left behind is party - 1.
    int party;                       // 0: no finding
  };
  // The parameters are the friend and the change in number. Joining 3 and losing 1 leaves 2, which
  // two cells can hold. In the leader case, 2 - 2 stops at 1 and the next one makes 2; were the
  // leader to leave, the party would end at 1 and fit. (0, 3) repeats the existing cell and x = 4
  // is off the map, so one place remains. A change of 70 is cut to 64, leaving 63 without a place.
  const Case cases[] = {
      {"as many cells as members", {Action(kChangePartyAction, {1, 2})}, {MapPos(1, 3)}, 0},
      {"a member who leaves again", {Action(kChangePartyAction, {1, 3}), Action(kChangePartyAction, {1, -1})},
       {MapPos(1, 3)}, 0},
      {"the leader never leaves",
       {Action(kChangePartyAction, {1, 2}), Action(kChangePartyAction, {1, -2}), Action(kChangePartyAction, {1, 1})}, {}, 2},
      {"a cell listed twice and one off the map place no one more",
       {Action(kChangePartyAction, {1, 2})}, {MapPos(0, 3), MapPos(4, 3)}, 2},
      {"no more than 64 members", {Action(kChangePartyAction, {1, 70})}, {}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectSnapshot s = CleanProject();
    SetOpening(s, c.opening);
    for (const MapPos& cell : c.extraCells) Stage(s).m_GroupPos[1].m_Cells.push_back(cell);
    std::string warnings;
    // Collecting the warnings into one string lets a single comparison cover both the text and the
    // number: a second warning would make the string differ.
    for (const CheckFinding& f : CheckProject(s))
      if (f.level == FindingLevel::Warning) warnings += f.text;
    if (c.party == 0) {
      EXPECT_EQ(warnings, "") << Cp932ToUtf8(warnings);
    } else {
      EXPECT_EQ(warnings, FindingText("初期位置の位置グループ 1 のマスは 1 マスで、最初のパーティー %d 人より少なくなっています（%d 人は出撃できません）",
                                      c.party, c.party - 1))
          << Cp932ToUtf8(warnings);
    }
  }
}

// A message window of the fixed size holds 30 cells of the message font; one sized to its text
// runs off the screen past 39. A picture code takes one cell; an erasing action shows no text.
TEST(ProjectCheck, MessageLinesAreMeasuredAgainstTheirWindow) {
  PictureFolder folder;
  struct Case {
    const char* what;
    cEventAct message;
    const char* finding;  // "" for none
  };
  // A cell is 16 dots wide: 30 * 16 = 480 just fits the fixed window, and 31 cells make 496. For a
  // window sized to its text the limit is 638 dots, so 39 cells (624) pass and 40 (640) do not.
  const std::string cells30(30, 'a'), cells39(39, 'a');
  // In the picture case, 29 letters and the code "#P12." make 30 cells; counted as five
  // characters, the code would push the line to 34 and give a finding. Two lines of 30 show that a
  // line break starts the count again.
  const Case cases[] = {
      {"30 cells in the fixed window", Message(cells30, true), ""},
      {"31 cells in the fixed window", Message(cells30 + "b", true),
       "メッセージの 1 行目「aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab」は幅 496 ドットで、ウィンドウの 480 ドットに収まりません"},
      {"a picture code is one cell", Message(std::string(29, 'a') + "#P12.", true), ""},
      {"each line on its own", Message(cells30 + "\n" + cells30, true), ""},
      {"39 cells in a window sized to its text", Message(cells39, false), ""},
      {"40 cells in a window sized to its text", Message(cells39 + "b", false),
       "メッセージの 1 行目「aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab」は幅 640 ドットで、ウィンドウの 638 ドットに収まりません"},
      {"an erasing action", Message(cells39 + "b", true, true), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectSnapshot s = CleanProject();
    // Appended after the stage clear, so the existing actions keep their lines. Just the texts are
    // compared, not the places.
    Page(s).m_Acts.push_back(c.message);
    std::string texts;
    for (const CheckFinding& f : CheckProject(s, MediaChecks(), GameMessageMeasures())) texts += f.text;
    EXPECT_EQ(texts, c.finding) << Cp932ToUtf8(texts);
  }
  // Without a measure the texts are not looked at.
  ProjectSnapshot s = CleanProject();
  // With a measure this message would be reported, since 40 cells do not fit the fixed window.
  Page(s).m_Acts.push_back(Message(cells39 + "b", true));
  EXPECT_TRUE(CheckProject(s).empty()) << Lines(CheckProject(s));
}

TEST(ProjectCheck, EventPlacesCarryEventPageAndLine) {
  PictureFolder folder;
  ProjectSnapshot s = CleanProject();
  // Position 2 is the warp's y; 9 lies below the 4 rows of the map.
  Page(s).m_Acts[1].m_Params[2] = 9;
  const std::vector<CheckFinding> findings = CheckProject(s);
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  const FindingPlace& place = findings[0].place;
  EXPECT_EQ(place.kind, FindingPlaceKind::Event);
  EXPECT_EQ(place.stagePath, kStagePath);
  EXPECT_EQ(place.event, 0);
  EXPECT_EQ(place.page, 0);
  EXPECT_EQ(place.line, 1);
}

TEST(ProjectCheck, MediaFilesAreCheckedAsTheirKind) {
  PictureFolder folder;
  // The file has to exist, or the finding would be about a missing file. The verdict on its
  // content comes from the substitute check below, which does not read it.
  folder.WriteBytes("bgm/battle.mid", "not a standard MIDI file");
  ProjectSnapshot s = CleanProject();
  s.database.m_Bgms[1].m_strPath = "bgm\\battle.mid";
  std::vector<std::string> asked;
  MediaChecks media;
  // Answers false to whatever it is asked and notes the path. The test then sees that the check
  // asked once, with the path as the record spells it.
  media.music = [&](const std::string& path) {
    asked.push_back(path);
    return false;
  };
  const std::vector<CheckFinding> findings = CheckProject(s, media);
  EXPECT_EQ(asked, std::vector<std::string>{"bgm\\battle.mid"});
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_EQ(findings[0].text, "ファイル bgm\\battle.mid が壊れているか、読めない形式です");

  media.music = [](const std::string&) { return true; };
  EXPECT_TRUE(CheckProject(s, media).empty());
}

// Paths from the records that lead out of the project folder, by "..", from the root or through
// a link, are reported and never opened.
TEST(ProjectCheck, MediaPathsOutsideTheProjectAreNeverOpened) {
  PictureFolder folder;
  // The link lies in the project's image folder, so its path looks like an ordinary one. Its
  // target shows that it leads outside, which a comparison of the path text alone would miss.
  ASSERT_EQ(symlink("/etc/hostname", (folder.path() + "/image/link.png").c_str()), 0);
  ProjectSnapshot s = CleanProject();
  // Entry 0 stays as it was; entries 1 to 3 each take one way out: a parent folder, an absolute
  // path and the link.
  s.database.m_Pictures.resize(4);
  s.database.m_Pictures[1].m_strPath = "..\\outside.png";
  s.database.m_Pictures[2].m_strPath = "/etc/hostname";
  s.database.m_Pictures[3].m_strPath = "image\\link.png";
  int asked = 0;  // of the three (the required pictures are asked about too)
  MediaChecks media;
  media.picture = [&](const std::string& path) {
    // Each comparison adds 1 when it matches. Returning true for everything keeps the required
    // pictures from adding findings.
    for (int i = 1; i <= 3; ++i) asked += path == s.database.m_Pictures[static_cast<std::size_t>(i)].m_strPath;
    return true;
  };
  const std::vector<CheckFinding> findings = CheckProject(s, media);
  // Zero means the three paths were turned away before the picture check was called, and not
  // opened and rejected afterwards.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Joined(findings),
            "エラー\t画像 1\tファイル ..\\outside.png はプロジェクトのフォルダの外を指しています\n"
            "エラー\t画像 2\tファイル /etc/hostname はプロジェクトのフォルダの外を指しています\n"
            "エラー\t画像 3\tファイル image\\link.png はプロジェクトのフォルダの外を指しています\n");
}

TEST(ProjectCheck, ExitCodeAndLineFormat) {
  std::vector<CheckFinding> findings(1);
  findings[0].level = FindingLevel::Warning;
  findings[0].place.kind = FindingPlaceKind::Stage;
  findings[0].place.stagePath = kStagePath;
  findings[0].place.x = 3;
  // Zero is a real row and must be printed, giving "(3, 0)".
  findings[0].place.y = 0;
  findings[0].text = "テキスト";
  EXPECT_EQ(FindingLine(findings[0]), "警告\tdata\\stg\\a.stg2 (3, 0)\tテキスト");
  EXPECT_EQ(CheckExitCode(findings), 3);
  // The warning stays first and the error comes second, so exit code 1 shows that the code follows
  // the gravest finding and not the first.
  findings.push_back(findings[0]);
  findings[1].level = FindingLevel::Error;
  EXPECT_EQ(CheckExitCode(findings), 1);
  EXPECT_EQ(CountFindings(findings, FindingLevel::Error), 1);
  EXPECT_EQ(CheckExitCode({}), 0);
}

// Files are read as they are: what the records' own load would move is still there to report,
// and the program's loaded project is not touched by the reading.
TEST(ProjectCheck, ReadsFilesBeforeTheLoadRepairsThem) {
  // A plain folder without the required pictures or the database files, so reading has to cope
  // with files that are not there.
  TempFolder folder;
  const std::string stagePath = "data\\stg\\far.stg2";
  ASSERT_TRUE(CreateFolder("data"));
  ASSERT_TRUE(CreateFolder("data\\stg"));
  {
    // Ends with this block, before the project is read, so the reading below has to see to it by
    // itself that nothing is repaired.
    HoldRepairs hold;  // write the broken stage as it is
    cStage stage;
    stage.ResizeMap(4, 4);
    stage.m_nBgm = 42;
    stage.m_Events.resize(1);
    // Outside the 4 x 4 map. A normal load drops such an event, so finding it again later proves
    // that the file was read unrepaired.
    stage.m_Events[0].m_nX = 9;
    ASSERT_TRUE(stage.SaveFile(stagePath));
  }
  // An arbitrary mark in the shared project context; it would change if reading the stage or the
  // lists wrote its counts there.
  CurrentProject().bgmCount = 77;
  ProjectSnapshot snapshot;
  ReadProjectSnapshot(snapshot);
  EXPECT_EQ(CurrentProject().bgmCount, 77);
  ASSERT_EQ(snapshot.stages.size(), 1u);
  EXPECT_EQ(snapshot.stages[0].path, stagePath);
  EXPECT_EQ(snapshot.stages[0].stage.m_nBgm, 42);
  EXPECT_EQ(snapshot.stages[0].stage.m_Events.count(), 1);
  // The database files are not there: each is named once as unreadable.
  EXPECT_FALSE(snapshot.unreadable.empty());
  // Reading must leave no hold behind, or later loads in the same program would go unrepaired.
  EXPECT_FALSE(RepairsHeld());
  // The context is shared by the whole process, so the mark is cleared before other tests run.
  CurrentProject() = ProjectContext();

  // With the lists unread, only the unreadable files are findings: every reference would look
  // broken against lists of no entries.
  EXPECT_FALSE(snapshot.listsRead);
  std::vector<CheckFinding> findings = CheckProject(snapshot);
  // The counts being equal also means that the missing pictures, the music number and the event
  // off the map are all held back while the lists are unread.
  EXPECT_EQ(findings.size(), snapshot.unreadable.size()) << Lines(findings);
  EXPECT_NE(Joined(findings).find("data\\database\\Class.dat を読み込めません"), std::string::npos) << Lines(findings);

  // Set by hand to open up the remaining rules. With two pieces of music, 42 is out of range, and
  // the event's position can be judged as well.
  snapshot.listsRead = true;
  snapshot.database.m_Bgms.resize(2);
  findings = CheckProject(snapshot);
  // Searched for two texts instead of compared as a whole, since the other empty lists and the
  // missing pictures may add findings of their own.
  const std::string lines = Joined(findings);
  EXPECT_NE(lines.find("音楽 42 はありません"), std::string::npos) << Lines(findings);
  EXPECT_NE(lines.find("イベントがマップの外にあります"), std::string::npos) << Lines(findings);
}

}  // namespace
