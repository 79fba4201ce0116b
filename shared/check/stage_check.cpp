// The rules of one stage: what its load would move or drop, and its likely mistakes.
#include "shared/check/check_rules.h"

#include "shared/check/ProjectSnapshot.h"
#include "shared/check/project_check.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/record_checks.h"
#include "shared/util/message_codes.h"
#include "shared/vocabulary/event_action_kinds.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kMessageKind = 1;
constexpr int kCommonVariableKind = 11;
constexpr int kStatusKind = 16;
constexpr int kChangePartyKind = 23;
constexpr int kStageClearKind = 24;
constexpr int kPartySlots = 64;

bool OutOf(int index, int count) { return IndexOutOfRange(index, count); }

// The members a new game starts with: the party changes of the opening event's first page, as
// the Game runs them over its 64 slots (a friend without a class joins no one; the leader, the
// first to join, never leaves). Needs the snapshot's context: the actions are read as loaded.
int StartPartySize(const ProjectSnapshot& s) {
  if (s.startEvent.m_Pages.empty()) return 0;
  std::vector<int> slots(kPartySlots, -1);  // friend number by slot
  for (const cEventAct& act : s.startEvent.m_Pages[0].m_Acts) {
    if (act.m_nKind != kChangePartyKind) continue;
    cEventAct held = act;
    held.CheckReferences();
    if (held.m_Params.count() < 2) continue;
    const int number = held.m_Params[0], count = held.m_Params[1];
    if (OutOf(number, s.friends.count()) || count == 0 || count == INT_MIN) continue;
    for (int i = 0; i < count && s.friends[static_cast<std::size_t>(number)].m_nClass != 0; ++i) {
      auto free = std::find(slots.begin(), slots.end(), -1);
      if (free == slots.end()) break;
      *free = number;
    }
    for (int i = 0; i < -count; ++i) {
      auto found = std::find(slots.begin() + 1, slots.end(), number);
      if (found == slots.end()) break;
      *found = -1;
    }
  }
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int n) { return n >= 0; }));
}

class StageRules {
 public:
  StageRules(const ProjectSnapshot& s, const StageSnapshot& st, const TextChecks& text, Findings& out)
      : m_S(s), m_Path(st.path), m_Stage(st.stage), m_Text(text), m_Out(out), m_nStartParty(StartPartySize(s)) {}

  void Run() {
    // The template of new stages is not played unless a world-map event starts it: its likely
    // mistakes are the stages' own to make, only what its load would move is reported.
    m_bWarn = Reached() || !SameProgramPath(m_Path, m_S.templateStage);
    CheckHeader();
    CheckCells();
    CheckEnemies();
    CheckGroups();
    CheckEndConditions();
    for (int e = 0; e < m_Stage.m_Events.count(); ++e) CheckEvent(e);
    if (!Reached()) Warning(Place(), "どのワールドマップのイベントからも始まらないステージです");
    CheckVictory();
  }

 private:
  const ProjectSnapshot& m_S;
  const std::string& m_Path;
  const cStage& m_Stage;
  const TextChecks& m_Text;
  Findings& m_Out;
  const int m_nStartParty;
  bool m_bWarn = true;

  FindingPlace Place(int x = -1, int y = -1) const {
    FindingPlace place;
    place.kind = FindingPlaceKind::Stage;
    place.stagePath = m_Path;
    place.x = x;
    place.y = y;
    return place;
  }
  FindingPlace EventPlace(int event, int page = -1, int line = -1) const {
    FindingPlace place = Place();
    const cEvent& e = m_Stage.m_Events[static_cast<std::size_t>(event)];
    place.kind = FindingPlaceKind::Event;
    place.x = e.m_nX;
    place.y = e.m_nY;
    place.event = event;
    place.page = page;
    place.line = line;
    place.name = e.m_strName;
    return place;
  }
  bool OffMap(int x, int y) const { return x >= m_Stage.m_nWidth || y >= m_Stage.m_nHeight; }
  int Groups() const { return m_Stage.m_GroupPos.count(); }
  void Error(const FindingPlace& place, std::string text) { AddFinding(m_Out, FindingLevel::Error, place, std::move(text)); }
  void Warning(const FindingPlace& place, std::string text) {
    if (m_bWarn) AddFinding(m_Out, FindingLevel::Warning, place, std::move(text));
  }

  void CheckHeader() {
    if (OutOf(m_Stage.m_nStartGroup, Groups()))
      Error(Place(), FindingText("初期位置の位置グループ %d はありません（位置グループ 0 になります）", m_Stage.m_nStartGroup));
    else CheckStartCells();
    if (OutOf(m_Stage.m_nRewardType, m_S.database.m_PartyVals.count()))
      Error(Place(), FindingText("報酬のパーティ変数 %d はありません（パーティ変数 1 になります）", m_Stage.m_nRewardType));
    if (OutOf(m_Stage.m_nBack, m_S.database.m_Backs.count()))
      Error(Place(), FindingText("背景 %d はありません（背景 1 になります）", m_Stage.m_nBack));
    if (OutOf(m_Stage.m_nBgm, m_S.database.m_Bgms.count()))
      Error(Place(), FindingText("音楽 %d はありません（音楽なしになります）", m_Stage.m_nBgm));
  }

  // The player places members by hand, one on each start cell; those left over sit the stage out.
  void CheckStartCells() {
    const int group = m_Stage.m_nStartGroup;
    std::vector<MapPos> cells;
    for (const MapPos& cell : m_Stage.m_GroupPos[static_cast<std::size_t>(group)].m_Cells)
      if (cell.x >= 0 && cell.y >= 0 && !OffMap(cell.x, cell.y) &&
          std::none_of(cells.begin(), cells.end(), [&](const MapPos& c) { return c.x == cell.x && c.y == cell.y; }))
        cells.push_back(cell);
    const int party = m_nStartParty;
    const int places = static_cast<int>(cells.size());
    if (places == 0)
      Warning(Place(), FindingText("初期位置の位置グループ %d にマスがありません（味方を配置できません）", group));
    else if (places < party)
      Warning(Place(), FindingText("初期位置の位置グループ %d のマスは %d マスで、最初のパーティー %d 人より少なくなっています（%d 人は出撃できません）",
                                   group, places, party, party - places));
  }

  // One finding per stage: it leads to the first such cell and counts the others.
  void CheckCells() {
    // The map's chips are a row of m_nStride for each of its rows; the cells of a shorter list
    // play as terrain 0.
    const std::size_t needed = m_Stage.m_nWidth > 0 && m_Stage.m_nHeight > 0 && m_Stage.m_nStride > 0
                                   ? static_cast<std::size_t>(m_Stage.m_nStride) * static_cast<std::size_t>(m_Stage.m_nHeight)
                                   : 0;
    if (m_Stage.m_Chips.size() < needed)
      Error(Place(), FindingText("マップチップが %zu 個しかありません（%zu 個必要です。足りないマスは地形 0 になります）",
                                 m_Stage.m_Chips.size(), needed));
    int count = 0, firstX = -1, firstY = -1, firstLand = 0;
    for (int y = 0; y < m_Stage.m_nHeight; ++y)
      for (int x = 0; x < m_Stage.m_nWidth; ++x) {
        const std::size_t index =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Stage.m_nStride) + static_cast<std::size_t>(x);
        if (index >= m_Stage.m_Chips.size() || !OutOf(m_Stage.m_Chips[index], m_S.lands.count())) continue;
        if (count++ == 0) {
          firstX = x;
          firstY = y;
          firstLand = m_Stage.m_Chips[index];
        }
      }
    if (count > 0)
      Error(Place(firstX, firstY),
            FindingText("地形 %d はありません（このマスを含む %d マスが地形 0 になります）", firstLand, count));
  }

  void CheckMoveAI(const cPutEnemy& enemy, const FindingPlace& place) {
    for (int i = 0; i < enemy.m_MoveAI.count(); ++i) {
      const cMoveAI& ai = enemy.m_MoveAI[static_cast<std::size_t>(i)];
      if (OutOf(ai.m_nList, static_cast<int>(m_S.skillLists.size())) || OutOf(ai.m_nSkill, SkillCountIn(m_S, ai.m_nList)))
        Error(place, FindingText("移動AI %d のスキル %d-%d はありません（スキルなしになります）", i + 1, ai.m_nList, ai.m_nSkill));
      if (OutOf(ai.m_nDestGroup, Groups()))
        Error(place, FindingText("移動AI %d の目的地の位置グループ %d はありません（位置グループ 0 になります）", i + 1,
                                 ai.m_nDestGroup));
    }
  }

  // The terrain of a cell on the map, or null when its index names none.
  const cLand* LandAt(int x, int y) const {
    if (x < 0 || y < 0 || OffMap(x, y)) return nullptr;
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Stage.m_nStride) + static_cast<std::size_t>(x);
    if (index >= m_Stage.m_Chips.size() || OutOf(m_Stage.m_Chips[index], m_S.lands.count())) return nullptr;
    return &m_S.lands[static_cast<std::size_t>(m_Stage.m_Chips[index])];
  }

  void CheckEnemies() {
    std::vector<MapPos> taken;
    for (const cPutEnemy& enemy : m_Stage.m_PutEnemy) {
      const FindingPlace place = Place(enemy.m_nX, enemy.m_nY);
      if (enemy.m_nX >= 0 && enemy.m_nY >= 0 && !OffMap(enemy.m_nX, enemy.m_nY)) {
        if (std::any_of(taken.begin(), taken.end(), [&](const MapPos& c) { return c.x == enemy.m_nX && c.y == enemy.m_nY; }))
          Error(place, "このマスには敵がもう配置されています（一つのマスに二体は出撃できません）");
        else taken.push_back(MapPos{enemy.m_nX, enemy.m_nY});
      }
      if (OutOf(enemy.m_nEnemy, m_S.enemies.count()))
        Error(place, FindingText("配置された敵 %d はありません", enemy.m_nEnemy));
      if (OffMap(enemy.m_nX, enemy.m_nY))
        Error(place, "配置された敵がマップの外にあります（配置なしになります）");
      const cLand* land = LandAt(enemy.m_nX, enemy.m_nY);
      if (land && land->m_bNoEntry)
        Warning(place, "配置された敵の地形「" + land->m_strName + "」は進入不可です");
      CheckMoveAI(enemy, place);
    }
  }

  void CheckGroups() {
    for (int g = 0; g < Groups(); ++g) {
      const cGroupPos& group = m_Stage.m_GroupPos[static_cast<std::size_t>(g)];
      for (const MapPos& cell : group.m_Cells)
        if (OffMap(cell.x, cell.y))
          Error(Place(cell.x, cell.y),
                FindingText("位置グループ %d「%s」のマスがマップの外にあります（グループから消えます）", g, group.m_strName.c_str()));
      if (OffMap(group.m_nCenterX, group.m_nCenterY))
        Error(Place(group.m_nCenterX, group.m_nCenterY),
              FindingText("位置グループ %d「%s」の中心がマップの外にあります（0 になります）", g, group.m_strName.c_str()));
    }
  }

  void CheckEndConditions() {
    const char* kinds[] = {"勝利条件", "敗北条件", "その他の条件"};
    const VECTOR_CLASS<cEndCond>* lists[] = {&m_Stage.m_WinTexts, &m_Stage.m_LoseTexts, &m_Stage.m_OtherTexts};
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < lists[k]->count(); ++i) {
        const cEndCond& cond = (*lists[k])[static_cast<std::size_t>(i)];
        if (OutOf(cond.m_nGroupPosNum, Groups()))
          Error(Place(), FindingText("%s %d の位置グループ %d はありません（位置グループ 1 になります）", kinds[k], i + 1,
                                     cond.m_nGroupPosNum));
        if (OffMap(cond.m_Pos.x, cond.m_Pos.y))
          Error(Place(cond.m_Pos.x, cond.m_Pos.y),
                FindingText("%s %d のマスがマップの外にあります（端のマスになります）", kinds[k], i + 1));
        if (OutOf(cond.m_nShowGroupPosNum, Groups()))
          Error(Place(), FindingText("%s %d の表示する位置グループ %d はありません（なしになります）", kinds[k], i + 1,
                                     cond.m_nShowGroupPosNum));
      }
  }

  // Common variables an action names: the Game keeps variables 0 to 999 and passes over an
  // operation on any other, or reads it as 0.
  void CheckVariables(const cEventAct& act, const FindingPlace& place) {
    const VECTOR_CLASS<int>& p = act.m_Params;
    if (act.m_nKind == kCommonVariableKind && !p.empty() && OutOf(p[0], kGValInfoCount))
      Error(place, FindingText("コモン変数 %d はありません（この動作は何もしません）", p[0]));
    if (act.m_nKind != kStatusKind || p.count() < 12) return;
    // Parameter 0 is 1 for a variable on the left, parameter 1 is 0 for a common one (2 names it);
    // parameter 6 is 3 for a variable on the right, parameter 10 is 0 for a common one (11).
    if (p[0] == 1 && p[1] == 0 && OutOf(p[2], kGValInfoCount))
      Error(place, FindingText("操作するコモン変数 %d はありません（この動作は何もしません）", p[2]));
    if (p[6] == 3 && p[10] == 0 && OutOf(p[11], kGValInfoCount))
      Error(place, FindingText("右辺のコモン変数 %d はありません（0 として計算されます）", p[11]));
  }

  // A message's lines against its window: parameter 12 set keeps the fixed size, else the window
  // takes the text's size; parameter 16 set erases a window and shows no text.
  void CheckMessageWidth(const cEventAct& act, const FindingPlace& place) {
    if (!m_Text.messageLine || act.m_Texts.empty() || act.m_Params.count() < 16 || act.m_Params[15] != 0) return;
    const int limit = act.m_Params[11] != 0 ? m_Text.fixedMessageWidth : m_Text.fittedMessageWidth;
    const std::string& text = act.m_Texts[0];
    int number = 1;
    // A line feed is never the second byte of a double-byte character.
    for (std::size_t start = 0; start <= text.size(); ++number) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      const int width = m_Text.messageLine(line);
      if (width > limit)
        Warning(place, FindingText("メッセージの %d 行目「%s」は幅 %d ドットで、ウィンドウの %d ドットに収まりません", number,
                                   line.c_str(), width, limit));
      start = end + 1;
    }
  }

  // "#C" codes of a message that name no common variable: the Game shows them as typed.
  void CheckMessageCodes(const cEventAct& act, const FindingPlace& place) {
    if (act.m_Texts.empty()) return;
    for (const std::string& code : CodesOfMissingVariables(act.m_Texts[0]))
      Error(place, FindingText("メッセージの「%s」が示すコモン変数はありません（%d から %d までです。文字のまま表示されます）",
                               code.c_str(), kFirstCodeVariable, kLastCodeVariable));
  }

  // An action's parameters are held to the limits of its kind when it is read: each value the
  // limits would change is a finding.
  void CheckAction(const cEventAct& act, const FindingPlace& place) {
    if (act.m_nKind < 0 || act.m_nKind >= kEventActionKindCount) {
      Error(place, FindingText("動作の種類 %d はありません（空の動作になります）", act.m_nKind));
      return;
    }
    // A message shows a picture beside its text when parameter 17 is set; 18 names it.
    if (act.m_nKind == kMessageKind && act.m_Params.count() > 17 && act.m_Params[16] != 0 &&
        OutOf(act.m_Params[17], m_S.database.m_Pictures.count()))
      Error(place, FindingText("メッセージのピクチャー %d はありません（表示されません）", act.m_Params[17]));
    CheckVariables(act, place);
    if (act.m_nKind == kMessageKind) {
      CheckMessageWidth(act, place);
      CheckMessageCodes(act, place);
    }
    cEventAct held = act;
    held.CheckReferences();
    const int count = std::min(act.m_Params.count(), held.m_Params.count());
    for (int k = 0; k < count; ++k) {
      const int was = act.m_Params[static_cast<std::size_t>(k)];
      const int now = held.m_Params[static_cast<std::size_t>(k)];
      if (was != now)
        Error(place, FindingText("「%s」のパラメータ %d の値 %d は範囲外です（%d になります）",
                                 EventActionKinds[act.m_nKind].name, k + 1, was, now));
    }
  }

  void CheckEvent(int e) {
    const cEvent& event = m_Stage.m_Events[static_cast<std::size_t>(e)];
    if (OffMap(event.m_nX, event.m_nY)) Error(EventPlace(e), "イベントがマップの外にあります（読み込み時に消えます）");
    for (int p = 0; p < event.m_Pages.count(); ++p) {
      const cEventPage& page = event.m_Pages[static_cast<std::size_t>(p)];
      if (OutOf(page.m_nGroupPos, Groups()))
        Error(EventPlace(e, p), FindingText("条件の位置グループ %d はありません（位置グループ 0 になります）", page.m_nGroupPos));
      if (page.m_nGVal != 0 && OutOf(page.m_nGVal, kGValInfoCount))
        Error(EventPlace(e, p), FindingText("条件のコモン変数 %d はありません（値 0 として比べられます）", page.m_nGVal));
      if (OutOf(page.m_nFriend, m_S.friends.count()))
        Error(EventPlace(e, p), FindingText("条件の味方ユニット %d はありません（指定なしになります）", page.m_nFriend));
      for (int a = 0; a < page.m_Acts.count(); ++a) CheckAction(page.m_Acts[static_cast<std::size_t>(a)], EventPlace(e, p, a));
    }
  }

  bool Reached() const {
    for (const cWorldEvent& event : m_S.worldMap.m_Events)
      for (const cWorldEventPage& page : event.m_Pages)
        if (SameProgramPath(page.m_strStageFile, m_Path)) return true;
    return false;
  }

  void CheckVictory() {
    for (const cEvent& event : m_Stage.m_Events)
      for (const cEventPage& page : event.m_Pages)
        for (const cEventAct& act : page.m_Acts)
          if (act.m_nKind == kStageClearKind) return;
    Warning(Place(), "「ステージクリア」の動作がどのイベントにもありません（勝つことができません）");
  }
};

}  // namespace

void CheckStage(const ProjectSnapshot& snapshot, const StageSnapshot& stage, const TextChecks& text, Findings& out) {
  ProjectContext& context = CurrentProject();
  context.stageWidth = stage.stage.m_nWidth;
  context.stageHeight = stage.stage.m_nHeight;
  context.stageGroupCount = stage.stage.m_GroupPos.count();
  StageRules(snapshot, stage, text, out).Run();
}
