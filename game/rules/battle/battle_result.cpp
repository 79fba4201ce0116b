// cBattle: regeneration after the battle, the result lines and the rewards.

#include "game/rules/battle/cBattle.h"

#include "game/rules/party/cParty.h"
#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cLand.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <cstdint>

namespace {

// Positions in the system's m_Terms list, read through Term().
constexpr int kTermWins = 26;
constexpr int kTermVictory = 27;
constexpr int kTermDefeated = 52;
constexpr int kTermDied = 53;
constexpr int kTermNewSkill = 54;

// An index outside the list gives an empty string, so a result line is still built, just without
// that word.
std::string Term(int index) {
  const VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  return IndexOutOfRange(index, terms.count()) ? std::string() : terms[static_cast<std::size_t>(index)];
}

const cParamInfo* ParamEntry(int index) {
  const VECTOR_CLASS<cParamInfo>& table = CurrentSystem().m_ParamInfo;
  return IndexOutOfRange(index, table.count()) ? nullptr : &table[static_cast<std::size_t>(index)];
}

std::string ParamName(int index) {
  const cParamInfo* entry = ParamEntry(index);
  return entry ? entry->m_strName : std::string();
}

// A sub-effect amount: its value, or the percentage of the maximum.
int EffectAmount(int value, int percent, int maximum) { return percent ? ApplyPercent(maximum, value) : value; }

}  // namespace

void AppendPadded(std::string& line, const std::string& text, int width) {
  line += text;
  for (int count = CountTextChars(text.c_str()); count < width; ++count) line += " ";
}

// Adds up the bonuses for parameters 0 and 1 (HP and SP) before clamping once, so a loss from one
// skill can be offset by a gain from another or from the terrain, whatever their order.
void cBattle::RegenerateAfterBattle(cBattleChara& unit) {
  const cLand* terrain = Terrain();
  for (int k = 0; k < 2; ++k) {
    int maximum = unit.m_Param[k].m_nValue;
    std::int64_t sum = 0;
    for (const VECTOR_CLASS<cAcqSkill>& set : unit.m_Slots) {
      for (const cAcqSkill& entry : set) {
        const cSkill* skill = entry.m_nSkill != 0 ? HeldSkill(entry) : nullptr;
        if (!skill) continue;
        // Weapon and armour skills count through sub-effect A wherever they are held; other skills
        // count through sub-effect B, and only in equipment mode when the entry is marked.
        if (skill->m_nKind == kKindWeapon || skill->m_nKind == kKindArmour)
          sum += EffectAmount(skill->m_nSubEffectA[k], skill->m_bSubEffectAPercent, maximum);
        else if (IsEquipMode() && entry.m_bMarked)
          sum += EffectAmount(skill->m_nSubEffectB[k], skill->m_bSubEffectBPercent, maximum);
      }
    }
    if (terrain) sum += EffectAmount(terrain->m_aParamCorrect[k], terrain->m_bParamPercent, maximum);
    std::int64_t value = unit.m_Param[k].m_nCurrent + sum;
    // Regeneration can be negative but must not fell a standing unit, so HP stops at 1: 30 HP with
    // a sum of -45 ends at 1, while SP would end at 0.
    int lo = k == 0 ? 1 : 0;
    // The upper bound is raised to lo as well, which keeps the range valid when the maximum is 0.
    value = std::min<std::int64_t>(std::max<std::int64_t>(value, lo), std::max(maximum, lo));
    unit.m_Param[k].m_nCurrent = static_cast<int>(value);
  }
}

// Regeneration has to come first: a level-up in the map result adds its rises to the regenerated
// values. Fallen units are left as they are.
void cBattle::MakeResult() {
  if (m_UnitA.m_nDown == kStanding) RegenerateAfterBattle(m_UnitA);
  if (m_UnitB.m_nDown == kStanding) RegenerateAfterBattle(m_UnitB);
  if (m_bTraining) MakeTrainingResult();
  else MakeMapResult();
}

// With a training count the fight is one of a series and adds to the win counters; without one, a
// fall simply names the victor. If nobody fell, no line is pushed and no win is counted.
void cBattle::MakeTrainingResult() {
  bool aDown = m_UnitA.m_nDown != kStanding;
  bool bDown = m_UnitB.m_nDown != kStanding;
  std::string line;
  if (m_nTrainingCount > 0) {
    const cBattleChara* winner = nullptr;
    int wins = 0;
    if (bDown) {
      winner = &m_UnitA;
      wins = ++m_nWinsA;
    } else if (aDown) {
      winner = &m_UnitB;
      wins = ++m_nWinsB;
    }
    if (!winner) return;
    // The win just counted is included: with a count of 3, a winner going from 2 to 3 ends the
    // series and the line shows both totals. WriteBackTraining later reads m_bTrainingOver to
    // refill both units.
    if (wins >= m_nTrainingCount) {
      m_bTrainingOver = true;
      AppendFormat(line, "%d - %d %s%s", m_nWinsA, m_nWinsB, winner->m_strName.c_str(), Term(kTermVictory).c_str());
    } else {
      AppendFormat(line, "%s %d%s", winner->m_strName.c_str(), wins, Term(kTermWins).c_str());
    }
  } else if (aDown) {
    AppendFormat(line, "%s%s", m_UnitB.m_strName.c_str(), Term(kTermVictory).c_str());
  } else if (bDown) {
    AppendFormat(line, "%s%s", m_UnitA.m_strName.c_str(), Term(kTermVictory).c_str());
  } else {
    return;
  }
  m_Results.Push(line);
}

// Only unit A earns anything here. The outcome line is pushed first, then one entry with
// experience and reward, then the level-up line, and m_Results keeps that order.
void cBattle::MakeMapResult() {
  bool aDown = m_UnitA.m_nDown != kStanding;
  bool bDown = m_UnitB.m_nDown != kStanding;
  cChara* a = m_UnitA.m_pChara;
  cChara* b = m_UnitB.m_pChara;
  std::string line;
  if (aDown) {
    AppendFormat(line, "%s%s", m_UnitA.m_strName.c_str(), Term(kTermDied).c_str());
    m_Results.Push(line);
  } else if (bDown) {
    AppendFormat(line, "%s%s", m_UnitB.m_strName.c_str(), Term(kTermDefeated).c_str());
    m_Results.Push(line);
    VECTOR_CLASS<int>& flags = GameParty().m_EnemyFlags;
    // The flag is indexed by the fallen unit's own number; a number outside the list is skipped.
    if (b && !IndexOutOfRange(b->m_nNumber, flags.count())) flags[static_cast<std::size_t>(b->m_nNumber)] = 1;
  }
  // Everything below changes unit A's map unit or the party, so it needs A standing and backed by
  // a map unit.
  if (aDown || !a) return;
  std::string text;
  int level = b ? b->m_nLevel : 0;
  // Without a map unit on side B, level 0 and no fixed experience are used. The stage percentage
  // is applied to the answer, so it scales fixed experience too.
  int exp = CalcExp(*a, level, bDown ? 1 : 0, b ? b->m_bFixedExp : 0, b ? b->m_nFixedExp : 0);
  exp = ApplyPercent(exp, m_nExpPercent);
  if (exp < 0) exp = 0;
  // At the maximum level no experience is added or shown, but the reward below is still paid.
  if (a->m_nLevel < a->m_nMaxLevel && exp > 0) {
    a->m_nExp += exp;
    AppendFormat(text, "%s + %d", ParamName(10).c_str(), exp);
  }
  if (bDown && b) {
    int reward = ApplyPercent(b->m_nReward, m_nRewardPercent);
    if (reward > 0) {
      GameParty().AddPtVal(b->m_nRewardVariable, reward);
      const VECTOR_CLASS<cPtVal>& variables = ProjectDatabase().m_PartyVals;
      std::string name = IndexOutOfRange(b->m_nRewardVariable, variables.count())
                             ? std::string()
                             : variables[static_cast<std::size_t>(b->m_nRewardVariable)].m_strName;
      AppendFormat(text, "\n%s + %d", name.c_str(), reward);
    }
  }
  if (!text.empty()) m_Results.Push(text);
  // Must follow the addition to m_nExp, since this is where the new experience is turned into
  // levels.
  MakeLevelUpLine(*a);
}

// Expects unit A's map unit, because the rises are also carried into m_UnitA at the end.
void cBattle::MakeLevelUpLine(cChara& chara) {
  // A full copy from before the gain; levels, parameters and skill count are all reported as
  // differences from it.
  cChara before = chara;
  chara.GainLevels(0);
  int k = chara.m_nLevel - before.m_nLevel;
  // Without a new level there is no line, no scout power and no change to the battle unit.
  if (k <= 0) return;
  std::string line;
  AppendFormat(line, "%s + %d", ParamName(9).c_str(), k);
  int width = 1;
  // All nine names are measured, hidden ones included, so the amounts start in one column.
  for (int p = 0; p < 9; ++p) width = std::max(width, CountTextChars(ParamName(p).c_str()));
  for (int p = 0; p < 9; ++p) {
    const cParamInfo* entry = ParamEntry(p);
    if (!entry || !entry->m_bShow) continue;
    line += "\n";
    AppendPadded(line, entry->m_strName, width);
    AppendFormat(line, " + %d", chara.m_Param[p].m_nValue - before.m_Param[p].m_nValue);
  }
  if (CountAcqSkills(chara) > CountAcqSkills(before)) line += "\n" + Term(kTermNewSkill);
  m_Results.Push(line);
  if (CurrentSystem().m_bScout) GameParty().AddScoutPower(k);
  int hpRise = chara.m_Param[0].m_nValue - before.m_Param[0].m_nValue;
  int spRise = chara.m_Param[1].m_nValue - before.m_Param[1].m_nValue;
  // The battle unit takes the new maxima too, so its windows never show a value above its maximum.
  for (int k = 0; k < 2; ++k) m_UnitA.m_Param[k].m_nValue = chara.m_Param[k].m_nValue;
  // The current value rises by as much as the maximum did: 40 of 50 HP becomes 45 of 55 when the
  // maximum grows by 5.
  AddClamped(m_UnitA.m_Param[0].m_nCurrent, hpRise, 1, chara.m_Param[0].m_nValue);
  AddClamped(m_UnitA.m_Param[1].m_nCurrent, spRise, 0, chara.m_Param[1].m_nValue);
}
