/*
 * Derives from a page's stored values which condition controls are usable, and builds the texts of
 * the choice lists. PageControlEnables gathers the states in one vector, the target part coming
 * from TargetEnables. Nothing here touches a window or changes the page, so the caller applies the
 * result and must ask again after a value changes.
 */
#include "editor/event/event_page_rules.h"

#include "editor/framework/name_lists.h"
#include "resources/event_dialogs.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cGroupPos.h"
#include "shared/util/text_util.h"

namespace {

constexpr int kTimingCommandAlly = 3;
constexpr int kTimingCommandHolder = 16;
constexpr int kAreaNone = 0;
constexpr int kAreaGroup = 3;

// An area of 0 turns the whole target block off, whatever the other fields hold. Otherwise the
// target picks the sides: 1 and 4 enable the ally choice, 2 the enemy controls, 3 and 5 both. For
// example, area 3 with target 4 enables the group and ally choices and leaves the enemy controls
// disabled.
void TargetEnables(const cEventPage& page, std::vector<ControlEnable>& out) {
  bool any = page.m_nArea != kAreaNone;
  int who = page.m_nTarget;
  bool ally = any && (who == 1 || who == 3 || who == 4 || who == 5);
  bool enemy = any && (who == 2 || who == 3 || who == 5);
  out.push_back({IDC_EVS_WHO, any});
  out.push_back({IDC_EVS_PRESENCE, any});
  out.push_back({IDC_EVS_GROUP, any && page.m_nArea == kAreaGroup});
  out.push_back({IDC_EVS_ALLY, ally});
  out.push_back({IDC_EVS_ENEMY_GROUP, enemy});
  // A number box needs both an enemy target and its own tick, so a tick left over from an earlier
  // target does not enable it.
  out.push_back({IDC_EVS_ENEMY_GROUP_NO, enemy && page.m_bEnemyGroup != 0});
  out.push_back({IDC_EVS_ENEMY_ID, enemy});
  out.push_back({IDC_EVS_ENEMY_ID_NO, enemy && page.m_bEnemyID != 0});
}

}  // namespace

std::vector<ControlEnable> PageControlEnables(const cEventPage& page) {
  std::vector<ControlEnable> out;
  bool turnA = page.m_bTurnA != 0;
  bool turnB = page.m_bTurnB != 0;
  bool eventVar = page.m_bEventVarCond != 0;
  // Variable 0 stands for the "no condition" row of the list, so the value and comparison controls
  // need a variable of 1 or more.
  bool commonVar = page.m_nGVal >= 1;
  bool command = page.m_nTiming == kTimingCommandAlly || page.m_nTiming == kTimingCommandHolder;
  out.push_back({IDC_EVS_TURN_A_BASE, turnA});
  out.push_back({IDC_EVS_TURN_A_STEP, turnA});
  out.push_back({IDC_EVS_LABEL_PLUS, turnA});
  out.push_back({IDC_EVS_LABEL_MULTIPLE, turnA});
  out.push_back({IDC_EVS_TURN_B_FROM, turnB});
  out.push_back({IDC_EVS_TURN_B_TO, turnB});
  out.push_back({IDC_EVS_LABEL_RANGE, turnB});
  out.push_back({IDC_EVS_EVENTVAR_VALUE, eventVar});
  out.push_back({IDC_EVS_EVENTVAR_COMPARE, eventVar});
  out.push_back({IDC_EVS_GVAL_VALUE, commonVar});
  out.push_back({IDC_EVS_GVAL_COMPARE, commonVar});
  out.push_back({IDC_EVS_COMMAND, command});
  TargetEnables(page, out);
  return out;
}

std::vector<std::string> ConditionVariableTexts(const VECTOR_CLASS<cGValInfo>& variables) {
  std::vector<std::string> texts;
  MakeNameList(texts, variables, "コモン変数条件なし", 0, true, 3, 0);
  // Keeps the "no condition" row present even when the name list comes back empty, so value 0
  // still has an item to show.
  if (texts.empty()) texts.push_back("コモン変数条件なし");
  return texts;
}

std::vector<std::string> PositionGroupTexts(const VECTOR_CLASS<cGroupPos>& groups) {
  std::vector<std::string> texts;
  // No leading "none" row here: the first text belongs to group 1, so a combo using this list
  // needs a base of 1.
  MakeNameList(texts, groups, nullptr, 1, true, 2, 0);
  return texts;
}

std::vector<std::string> AllyTexts(const VECTOR_CLASS<cFriend>& friends) {
  std::vector<std::string> texts;
  MakeNameList(texts, friends, "条件なし", 0, true, 3, 0);
  if (texts.empty()) texts.push_back("条件なし");
  return texts;
}

std::string PageLine(const cEventPage& page) {
  std::string line;
  AppendFormat(line, "ｱｸｼｮﾝ×%d", page.m_Acts.count());
  return line;
}
