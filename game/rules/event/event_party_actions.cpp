/*
 * Carries out event actions on the program's party: the bodies read their operands from the
 * action's parameter list, change the party through GameParty() or PartyMembers(), and leave
 * keyword texts for messages. For a number that changes, SetBeforeKeyword has to run before the
 * change and SetChangeAfterKeywords after it, because the difference is worked out from the stored
 * BEFORE text. The loops that add or remove friends stop at the first one that cannot be added or
 * found.
 */
#include "game/rules/event/event_party_actions.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cChara.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kVariableLow = -999999;
constexpr int kVariableHigh = 999999;
// Draws of one random-skill action; rarities of 1 % still take thousands of skills within it.
constexpr long long kMaxRandomSkillDraws = 10000000;

int Param(const cEventAct& act, int index) { return act.m_Params.at(index); }

std::string Decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Grown on demand, so a keyword index from 0 to kKeywordCount - 1 can be used at once; SetKeyword
// does not check the index itself.
std::vector<std::string>& Keywords() {
  cParty& party = GameParty();
  if (party.m_Keywords.count() < kKeywordCount) party.m_Keywords.resize(kKeywordCount);
  return party.m_Keywords;
}

// A repetition count from data, held to kMaxActionRepeats.
int Repeats(int count, const char* what) {
  // Zero and negative counts pass unchanged, and a loop up to them does nothing; 20000 comes back
  // as 9999 with a report line.
  if (count <= kMaxActionRepeats) return count;
  WriteReport("%s: %d repetitions asked, %d done", what, count, kMaxActionRepeats);
  return kMaxActionRepeats;
}

// Database friend `number`, or null (negative numbers included) without a report.
const cFriend* DatabaseFriend(int number) {
  const VECTOR_CLASS<cFriend>* friends = CurrentProject().friends;
  if (!friends || number < 0 || number >= friends->count()) return nullptr;
  return &(*friends)[static_cast<std::size_t>(number)];
}

int CountMembers() {
  int count = 0;
  for (const cFriend& unit : PartyMembers())
    if (unit.m_nClass != 0) ++count;
  return count;
}

}  // namespace

void SetKeyword(int keyword, const std::string& text) {
  std::vector<std::string>& keywords = Keywords();
  keywords[static_cast<std::size_t>(keyword)] = text;
}

void SetBeforeKeyword(int before) { SetKeyword(kKeyBefore, Decimal(before)); }

void SetChangeAfterKeywords(int after) {
  // BEFORE is parsed back from its text: with 500 stored and after = 700, CHANGE becomes 200 and
  // AFTER 700.
  int before = std::atoi(Keywords()[kKeyBefore].c_str());
  SetKeyword(kKeyChange, Decimal(after - before));
  SetKeyword(kKeyAfter, Decimal(after));
}

std::string SkillKeywordText(int list, int skill) {
  const cSkill* entry = SkillAt(list, skill);
  if (!entry) return std::string();
  const cSkillList* skillList = SkillListAt(list);
  // Symbol 0 is kept when the skill's category lies outside its list; symbol 12 gives the text
  // #P12 followed by the name.
  int symbol = 0;
  if (entry->m_nCategory >= 0 && entry->m_nCategory < skillList->m_Categories.count())
    symbol = skillList->m_Categories[static_cast<std::size_t>(entry->m_nCategory)].m_nSymbol;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "#P%d", symbol);
  return prefix + entry->m_strName;
}

void SetSkillKeyword(int list, int skill) {
  if (!SkillAt(list, skill)) {
    WriteReport("event action: skill %d of skill list %d does not exist", skill, list);
    return;
  }
  SetKeyword(kKeySkill, SkillKeywordText(list, skill));
}

void OperateEventVariable(int* variable, const cEventAct& act) {
  OperateValue(variable, Param(act, 1), Param(act, 0), kVariableLow, kVariableHigh);
}

int DoCommonVariable(const cEventAct& act) {
  cParty& party = GameParty();
  int number = Param(act, 0);
  if (number < 0 || number >= party.m_CommonValues.count()) {
    WriteReport("common variable operation: variable %d does not exist (%d variables)", number,
                party.m_CommonValues.count());
    return 1;
  }
  int& value = party.m_CommonValues[static_cast<std::size_t>(number)];
  SetBeforeKeyword(value);
  OperateValue(&value, Param(act, 2), Param(act, 1), kVariableLow, kVariableHigh);
  party.ClampPtVals();
  // Read back after ClampPtVals, so AFTER and CHANGE describe the value the party keeps and not
  // the raw result of the operation.
  SetChangeAfterKeywords(party.m_CommonValues[static_cast<std::size_t>(number)]);
  return 1;
}

int DoChangeBgm(const cEventAct& act) {
  GameParty().SetBgm(Param(act, 1), Param(act, 0));
  return 1;
}

int DoMoney(const cEventAct& act) {
  cParty& party = GameParty();
  SetBeforeKeyword(party.GetMoney());
  party.AddMoney(Param(act, 0));
  // Money is read again, so CHANGE shows what AddMoney really did rather than Param(0).
  SetChangeAfterKeywords(party.GetMoney());
  return 1;
}

int DoStock(const cEventAct& act) {
  GameParty().ChangeStock(Param(act, 0), Param(act, 1), Param(act, 2));
  SetSkillKeyword(Param(act, 0), Param(act, 1));
  return 1;
}

int DoAddShopItem(const cEventAct& act) {
  cParty& party = GameParty();
  // A non-zero Param(2) makes the goods unlimited and leaves Param(3) unused.
  int count = Param(act, 2) ? cParty::kUnlimited : Param(act, 3);
  party.AddShopItem(Param(act, 0), Param(act, 1), count);
  party.SortShop();
  SetSkillKeyword(Param(act, 0), Param(act, 1));
  return 1;
}

// Picks a candidate at random, keeps it only if a roll against its rarity succeeds, and repeats
// until count skills are taken. Rarity thus acts as a weight: of two candidates with rarities 50
// and 10, the first comes out about five times as often. The same skill can be taken more than
// once.
int DoRandomSkill(const cEventAct& act) {
  int list = Param(act, 0);
  int low = Param(act, 1);
  int high = Param(act, 2);
  int destination = Param(act, 3);
  int count = Repeats(Param(act, 4), "random skill");
  const cSkillList* skillList = SkillListAt(list);
  if (!skillList) return 0;
  std::vector<int> candidates;
  for (int s = 0; s < skillList->m_Skills.count(); ++s) {
    const cSkill& skill = skillList->m_Skills[static_cast<std::size_t>(s)];
    // At least one end of the skill's rank range must lie from low to high: with 3 to 5, a skill
    // of ranks 1 to 4 counts and one of 6 to 8 does not.
    bool lowIn = skill.m_nRankMin >= low && skill.m_nRankMin <= high;
    bool highIn = skill.m_nRankMax >= low && skill.m_nRankMax <= high;
    if ((lowIn || highIn) && skill.m_nRarity > 0) candidates.push_back(s);
  }
  if (candidates.empty()) return 0;
  cParty& party = GameParty();
  // SKILL names the list's last skill when the loop takes none, as with a count of 0.
  int last = skillList->m_Skills.count() - 1;
  long long draws = 0;
  for (int taken = 0; taken < count;) {
    // Failed rolls count as draws too, so the loop ends even if the rolls keep failing.
    if (++draws > kMaxRandomSkillDraws) {
      WriteReport("random skill: %d of %d skills taken within %lld draws", taken, count,
                  kMaxRandomSkillDraws);
      break;
    }
    int s = candidates[static_cast<std::size_t>(crt::rand()) % candidates.size()];
    if (!RollPercent(skillList->m_Skills[static_cast<std::size_t>(s)].m_nRarity)) continue;
    if (destination == 0) {
      party.ChangeStock(list, s, +1);
    } else if (destination == 1) {
      party.AddShopItem(list, s, 1);
      party.SortShop();
    }
    last = s;
    ++taken;
  }
  SetSkillKeyword(list, last);
  return 1;
}

int DoFriendShop(const cEventAct& act) {
  int number = Param(act, 0);
  int count = Param(act, 1);
  const cFriend* record = DatabaseFriend(number);
  if (!record) return 1;
  cParty& party = GameParty();
  if (count > 0) {
    cFriend copy = *record;
    copy.m_nNumber = number;
    count = Repeats(count, "friend shop");
    for (int i = 0; i < count; ++i) {
      int before = party.m_Scouts.count();
      std::string name;
      if (!party.AddScout(copy, &name)) break;  // the record is not in use
      if (party.m_Scouts.count() > before) SetKeyword(kKeyChara, name);
    }
    return 1;
  }
  // The most negative count has no opposite: it removes nothing.
  if (count == INT_MIN) return 1;
  // The search starts over for each removal, so -2 takes the first two matching scouts; 0 removes
  // none.
  for (int i = 0; i < -count; ++i) {
    int found = -1;
    for (int c = 0; c < party.m_Scouts.count() && found < 0; ++c) {
      const cFriend& candidate = party.m_Scouts[static_cast<std::size_t>(c)];
      if (candidate.m_nClass != 0 && candidate.m_nNumber == number) found = c;
    }
    if (found < 0) break;
    // The name is saved first, since the record is gone after EraseAt.
    SetKeyword(kKeyChara, party.m_Scouts[static_cast<std::size_t>(found)].m_strName);
    party.m_Scouts.EraseAt(found);
  }
  return 1;
}

void ChangePartyMembers(int number, int count, const std::function<void(const cChara&)>& leaveMap) {
  const cFriend* record = DatabaseFriend(number);
  // INT_MIN is turned away because -count below would overflow.
  if (!record || count == 0 || count == INT_MIN) return;
  cParty& party = GameParty();
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  if (count > 0) {
    cFriend copy = *record;
    copy.m_nNumber = number;
    for (int i = 0; i < count; ++i) {
      std::string name;
      if (copy.m_nClass == 0 || !party.AddMember(copy, true, &name)) break;  // every slot is used
      SetKeyword(kKeyChara, name);
      // One member right after an addition means the party was empty before, so a leader has to be
      // set.
      if (CountMembers() == 1) party.SetLeader(0);
    }
    return;
  }
  for (int i = 0; i < -count; ++i) {
    int found = -1;
    for (int m = 0; m < members.count() && found < 0; ++m) {
      const cFriend& unit = members[static_cast<std::size_t>(m)];
      // The leader is never removed: -3 with two matches, one of them the leader, clears one slot
      // and stops.
      if (unit.m_nClass != 0 && !unit.m_bLeader && unit.m_nNumber == number) found = m;
    }
    if (found < 0) return;
    cFriend& unit = members[static_cast<std::size_t>(found)];
    // Called while the unit's data is still intact; the next line wipes it.
    if (leaveMap) leaveMap(unit);
    // The slot is emptied in place and not erased: the map's friend list can hold pointers to
    // members, and erasing would shift later members under them.
    unit = cFriend();
    unit.m_nClass = 0;
  }
}

int DoChangeParty(const cEventAct& act) {
  ChangePartyMembers(Param(act, 0), Param(act, 1), nullptr);
  return 1;
}

void AcquireSkill(const std::vector<cChara*>& targets, const cEventAct& act) {
  int list = Param(act, 0);
  int skill = Param(act, 1);
  const cSkillList* skillList = SkillListAt(list);
  if (!skillList) return;
  // A copy is walked, so a change to the caller's list while skills are added cannot upset the
  // loop.
  std::vector<cChara*> copy = targets;
  for (cChara* unit : copy) {
    if (!unit || unit->m_bEnemy) continue;
    unit->AddSkill(list, skill, skillList->m_bDuplicate ? 0 : 1);
    SetSkillKeyword(list, skill);
  }
}
