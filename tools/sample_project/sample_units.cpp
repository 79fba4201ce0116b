/*
 * Builds the skills, classes, friends and enemies from constant tables. Helpers copy a row's
 * columns into a record, and the builders add what the rows leave out, such as flags, rewards and
 * enemy behaviour. Skills are placed by their number, while the other three lists take the order
 * of their tables after an empty entry 0. Units refer to classes and skills by number, so those
 * lists have to be built before the unit builders run their reference checks. The movement lists
 * made here also serve the enemies placed on the stages.
 */
#include "tools/sample_project/sample_units.h"

#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "tools/sample_project/sample_art.h"
#include "tools/sample_project/sample_ids.h"

#include <initializer_list>

namespace {

// The columns of a skill that differ between the sample's skills.
struct SkillRow {
  // Used directly as the index into the list's skills, so it must be unique, above 0 and below
  // kSampleSkillEnd.
  int number;
  const char* name;
  const char* help;
  // MakeSkill derives the battle flag from this: kinds 0 and 1 get it, the others do not.
  int kind;      // SkillKindNames
  int category;
  int target;    // SkillTargetNames: 0 the user's side, 1 the other side
  int power;
  int hitRate;
  int critical;
  int spCost;
  int effect;
  int charaAnim;
  int sound;
  // Set for the healing and strengthening skills, which are just the rows without the battle flag.
  bool mapSkill;
  int price;
};

// The order of the rows is free, since each one is stored at the index given by its number.
const SkillRow kSkills[] = {
    {kSkillSlash, "斬る", "剣で斬りつける。", 0, kCatSword, 1, 4, 95, 5, 0, kEffectSlash, kAnimAttack, kSoundSlash, false, 0},
    {kSkillThrust, "突く", "槍で鋭く突く。", 0, kCatLance, 1, 5, 85, 5, 0, kEffectImpact, kAnimAttack, kSoundHit, false, 0},
    {kSkillShoot, "射る", "弓で矢を放つ。", 0, kCatBow, 1, 4, 90, 10, 0, kEffectArrow, kAnimAttack, kSoundArrow, false, 0},
    {kSkillStaff, "杖で打つ", "杖で軽く打つ。", 0, kCatHoly, 1, 1, 90, 0, 0, kEffectImpact, kAnimAttack, kSoundHit, false, 0},
    {kSkillDive, "急降下", "空から舞い降りて斬る。", 0, kCatWing, 1, 5, 90, 5, 0, kEffectSlash, kAnimAttack, kSoundSlash, false, 0},
    {kSkillFire, "ファイア", "炎の魔法で攻撃する。", 1, kCatMagic, 1, 8, 100, 0, 4, kEffectFire, kAnimCast, kSoundMagic, false, 300},
    {kSkillBlizzard, "ブリザード", "氷の嵐で攻撃する。", 1, kCatMagic, 1, 12, 95, 0, 7, kEffectIce, kAnimCast, kSoundMagic, false, 800},
    {kSkillHeal, "ヒール", "味方のHPを回復する。", 2, kCatHoly, 0, 12, 100, 0, 4, kEffectHeal, kAnimCast, kSoundMagic, true, 300},
    {kSkillRecover, "リカバー", "味方のHPを大きく回復する。", 2, kCatHoly, 0, 25, 100, 0, 9, kEffectHeal, kAnimCast, kSoundMagic, true, 900},
    {kSkillProtect, "プロテクト", "守備を高める。", 5, kCatHoly, 0, 5, 100, 0, 5, kEffectSupport, kAnimCast, kSoundMagic, true, 500},
    {kSkillHaste, "ヘイスト", "敏捷を高める。", 5, kCatMagic, 0, 5, 100, 0, 5, kEffectThunder, kAnimCast, kSoundMagic, true, 500},
    {kSkillPowerSlash, "強斬り", "渾身の力で斬る。", 0, kCatSword, 1, 9, 80, 15, 5, kEffectSlash, kAnimAttack, kSoundSlash, false, 600},
    {kSkillHerb, "薬草", "HPを少し回復する。", 2, kCatHoly, 0, 10, 100, 0, 0, kEffectHeal, kAnimCast, kSoundMagic, true, 50},
};

// Columns that are the same for every skill are set here instead of in the table; fields not
// mentioned keep what a new cSkill holds.
cSkill MakeSkill(const SkillRow& row) {
  cSkill s;
  s.m_nIndex = row.number;
  s.m_strName = row.name;
  s.m_strHelp = row.help;
  s.m_nKind = row.kind;
  s.m_nCategory = row.category;
  s.m_nTarget = row.target;
  s.m_nEffectValue = row.power;
  s.m_nHitRate = row.hitRate;
  s.m_nCriticalRate = row.critical;
  s.m_nSPCost = row.spCost;
  s.m_nEffect = row.effect;
  s.m_nCharaAnim = row.charaAnim;
  s.m_nSound = row.sound;
  s.m_bMapSkill = row.mapSkill ? 1 : 0;
  // The two comparisons are joined before the choice is made: fire, kind 1, gives 1 and heal, kind
  // 2, gives 0.
  s.m_bBattleSkill = row.kind == 0 || row.kind == 1 ? 1 : 0;
  s.m_nPrice = row.price;
  s.m_nNeedSense = 1;
  // Has to come after the general values, because it replaces the needed sense of 1 with 0.
  if (row.number == kSkillHerb) {  // an item: limited uses, bought in the shop
    s.m_nResourceType = 1;
    s.m_nUseLimit = 3;
    s.m_nNeedSense = 0;
  }
  return s;
}

cCateg MakeCategory(const char* name, int symbol) {
  cCateg c;
  c.m_strName = name;
  c.m_nSymbol = symbol;
  c.m_dRate = 1.0;
  return c;
}

// Level-1 and level-cap values of a class, HP .. 敏捷.
struct ClassRow {
  const char* name;
  int graphic;
  int move;
  bool fly;
  int attack;
  // Both arrays use the same order of nine values. For the first class HP goes from 28 at level 1
  // to 64 at the level cap, which the builder sets to 20.
  int init[9];
  int final[9];
  std::initializer_list<std::pair<int, int>> senses;  // category, sense
};

// The position decides the class number: entry 0 of the built list is the empty class, so the
// first row becomes 1. Reordering rows would change the class of units that refer to them by
// number.
const ClassRow kClasses[] = {
    {"ソードマン", kGraphicSword, 5, false, kSkillSlash,
     {28, 4, 9, 7, 1, 2, 7, 6, 7}, {64, 20, 32, 24, 6, 12, 25, 22, 24}, {{kCatSword, 3}}},
    {"ランサー", kGraphicLance, 4, false, kSkillThrust,
     {30, 3, 9, 9, 0, 1, 5, 4, 5}, {68, 16, 32, 28, 4, 10, 20, 18, 18}, {{kCatLance, 3}}},
    {"アーチャー", kGraphicBow, 5, false, kSkillShoot,
     {24, 4, 8, 6, 1, 3, 9, 6, 7}, {56, 18, 28, 20, 6, 12, 30, 22, 24}, {{kCatBow, 3}}},
    {"メイジ", kGraphicMage, 4, false, kSkillStaff,
     {18, 14, 2, 3, 9, 7, 6, 5, 5}, {44, 50, 8, 12, 32, 26, 20, 18, 18}, {{kCatMagic, 3}, {kCatHoly, 1}}},
    {"ヒーラー", kGraphicHealer, 4, false, kSkillStaff,
     {22, 16, 3, 5, 7, 9, 5, 5, 6}, {50, 55, 10, 16, 26, 30, 18, 18, 20}, {{kCatHoly, 3}}},
    {"スカイナイト", kGraphicFlier, 7, true, kSkillDive,
     {22, 5, 7, 5, 2, 6, 6, 9, 9}, {54, 22, 26, 18, 8, 22, 22, 28, 30}, {{kCatWing, 3}, {kCatLance, 1}}},
    // The enemies' classes: a little weaker than the heroes' at the same level, so that the
    // party can win by numbers and care rather than by levels alone.
    {"山賊", kGraphicBandit, 5, false, kSkillSlash,
     {20, 2, 7, 4, 0, 1, 5, 4, 5}, {52, 12, 26, 18, 4, 8, 20, 16, 18}, {{kCatSword, 3}}},
    {"兵士", kGraphicSoldier, 4, false, kSkillThrust,
     {22, 2, 7, 6, 0, 1, 4, 3, 4}, {58, 10, 28, 24, 4, 8, 18, 14, 14}, {{kCatLance, 3}}},
    {"狩人", kGraphicHunter, 5, false, kSkillShoot,
     {17, 2, 6, 3, 0, 2, 7, 4, 5}, {46, 12, 24, 14, 4, 10, 26, 18, 20}, {{kCatBow, 3}}},
    {"妖術師", kGraphicSorcerer, 4, false, kSkillStaff,
     {16, 12, 2, 2, 7, 5, 5, 4, 4}, {42, 44, 8, 10, 28, 22, 18, 16, 16}, {{kCatMagic, 3}, {kCatHoly, 1}}},
    {"竜騎兵", kGraphicDragoon, 6, true, kSkillDive,
     {20, 4, 7, 5, 1, 4, 5, 6, 6}, {52, 18, 26, 18, 6, 18, 20, 24, 24}, {{kCatWing, 3}, {kCatLance, 1}}},
    {"将軍", kGraphicGeneral, 4, false, kSkillSlash,
     {26, 4, 8, 7, 1, 3, 6, 5, 5}, {64, 20, 30, 26, 6, 14, 24, 20, 20}, {{kCatSword, 3}}},
};

// Shared by friends and enemies, so that FillUnit can serve both.
struct UnitRow {
  int number;
  const char* name;
  const char* help;
  int unitClass;
  int level;
  // For an enemy the first entry doubles as the attack used in its movement list, so an enemy's
  // plan must not be empty and its basic attack belongs in front.
  std::initializer_list<std::pair<int, int>> plan;  // skill, level
};

// An empty name is meaningful: it makes the unit a recruit with a random name instead of a hero.
// The list position follows the row order while the number is stored as written, so the two have
// to be kept in step.
const UnitRow kFriends[] = {
    {kFriendLeader, "アレン", "辺境の村の若き剣士。", kClassSword, 2, {{kSkillSlash, 1}, {kSkillPowerSlash, 5}}},
    {kFriendLance, "リーナ", "アレンの幼なじみの槍使い。", kClassLance, 2, {{kSkillThrust, 1}}},
    {kFriendBow, "カイ", "森で育った寡黙な弓使い。", kClassBow, 1, {{kSkillShoot, 1}}},
    {kFriendHealer, "ミラ", "旅の僧侶。傷を癒す。", kClassHealer, 1,
     {{kSkillStaff, 1}, {kSkillHeal, 1}, {kSkillProtect, 3}, {kSkillRecover, 8}}},
    {kFriendMage, "", "酒場で雇える魔法使い。", kClassMage, 1,
     {{kSkillStaff, 1}, {kSkillFire, 1}, {kSkillHaste, 3}, {kSkillBlizzard, 6}}},
    {kFriendFlier, "", "酒場で雇える天馬の騎士。", kClassFlier, 1, {{kSkillDive, 1}}},
};

const UnitRow kEnemies[] = {
    {kEnemyBandit, "山賊", "街道を荒らす山賊。", kClassBandit, 1, {{kSkillSlash, 1}}},
    {kEnemySpear, "槍兵", "砦を守る兵士。", kClassSoldier, 2, {{kSkillThrust, 1}}},
    {kEnemyArcher, "弓兵", "遠くから狙う弓兵。", kClassHunter, 2, {{kSkillShoot, 1}}},
    {kEnemyWarlock, "魔術師", "炎を操る魔術師。", kClassSorcerer, 3, {{kSkillStaff, 1}, {kSkillFire, 1}}},
    {kEnemyWyvern, "飛竜騎士", "空から襲う騎士。", kClassDragoon, 3, {{kSkillDive, 1}}},
    {kEnemyCaptain, "黒鉄の将", "砦を支配する将軍。", kClassGeneral, 5, {{kSkillSlash, 1}}},
};

// Clears the plan first, so that entries left by the defaults do not mix with the row's. List 0 is
// the one skill list that BuildSampleSkills creates.
void SetLearnPlan(cChara& unit, const UnitRow& row) {
  unit.m_LearnPlan.clear();
  for (const auto& entry : row.plan) {
    cLearnSkill learn;
    learn.m_nList = 0;
    learn.m_nSkill = entry.first;
    learn.m_nLevel = entry.second;
    unit.m_LearnPlan.push_back(learn);
  }
}

// Expects a unit already reset to its defaults, as a later reset could undo these values. The
// callers then set what differs between friends and enemies.
void FillUnit(cChara& unit, const UnitRow& row) {
  unit.m_nNumber = row.number;
  unit.m_nClass = row.unitClass;
  unit.m_nLevel = row.level;
  unit.m_strName = row.name;
  unit.m_strHelp = row.help;
  for (int& grows : unit.m_bGrows) grows = 1;
  SetLearnPlan(unit, row);
}

// `action` is 1 for an entry that fights and 0 for one that waits; SampleEnemyMoveAI combines the
// two.
cMoveAI ChargeAI(int skill, int action) {
  cMoveAI ai;
  ai.m_nRange = 0;   // whole map
  ai.m_nTarget = 0;  // nearest player unit
  ai.m_nAction = action;
  ai.m_nList = 0;
  ai.m_nSkill = skill;
  return ai;
}

// A number without a row falls back to the first one, the bandit, so the caller gets a row with a
// usable plan.
const UnitRow& EnemyRow(int enemy) {
  for (const UnitRow& row : kEnemies)
    if (row.number == enemy) return row;
  return kEnemies[0];
}

}  // namespace

// Replaces whatever the lists held with a single skill list, number 0, which the classes, learn
// plans and AI entries below refer to.
void BuildSampleSkills(VECTOR_CLASS<cSkillList>& lists) {
  lists.assign(1, cSkillList());
  cSkillList& list = lists[0];
  list.m_nIndex = 0;
  list.m_strName = "スキル";
  list.m_nFixedSlots = 6;
  list.m_nReserveSlots = 20;
  list.m_nTradeVariable = kMoneyPartyVariable;
  // F8 in a test play stocks and teaches this list's skills.
  list.m_bTestGetAll = 1;
  list.m_bTestLearnAll = 1;
  // The second argument is a symbol number, separate from the position: the fourth category uses
  // symbol 4 and the sixth symbol 12.
  list.m_Categories = {MakeCategory("剣", 0), MakeCategory("槍", 1), MakeCategory("弓", 2),
                       MakeCategory("魔", 4), MakeCategory("聖", 5), MakeCategory("翼", 12)};
  list.m_Slots[0].m_bAnyCategory = 1;
  list.m_Slots[0].m_nEmptySymbol = 14;
  // Sized before the rows are stored, so each number is a valid index. Entry 0 stands for no
  // skill, and a number without a row would stay a blank skill.
  list.m_Skills.assign(kSampleSkillEnd, cSkill());
  list.m_Skills[0].m_strName = "なし";
  for (const SkillRow& row : kSkills) list.m_Skills[static_cast<std::size_t>(row.number)] = MakeSkill(row);
}

void BuildSampleClasses(VECTOR_CLASS<cClass>& classes) {
  classes.clear();
  // Takes position 0, so that a class number of 0 means none and the real classes start at 1.
  cClass none;
  none.ResetToDefault();
  none.m_strName = "なし";
  none.m_nGraphic = 0;
  classes.push_back(none);
  for (const ClassRow& row : kClasses) {
    cClass c;
    c.ResetToDefault();
    c.m_strName = row.name;
    c.m_nGraphic = row.graphic;
    c.m_nMove = row.move;
    c.m_bFly = row.fly ? 1 : 0;
    c.m_nMaxLevel = 20;
    // List and skill number together name the class's basic attack.
    c.m_nAttackList = 0;
    c.m_nAttackSkill = row.attack;
    for (int k = 0; k < 9; ++k) {
      c.m_nInitValue[k] = row.init[k];
      c.m_nFinalValue[k] = row.final[k];
    }
    // Only the listed categories are changed; the others keep their default. The mage gets 3 for
    // magic and 1 for holy.
    for (const auto& sense : row.senses)
      c.m_Sense[0][static_cast<std::size_t>(sense.first)] = sense.second;
    // Read before the push, when the count equals the position this class is about to take: 1 for
    // the first row.
    c.m_nReserved = classes.count();  // a class's own number is its position, as the Editor stores it
    classes.push_back(c);
  }
}

// Needs the classes and skills in place, with the project context refreshed, because each record
// checks its references before it is added.
void BuildSampleFriends(VECTOR_CLASS<cFriend>& friends) {
  friends.clear();
  cFriend none;
  none.ResetToDefault();
  none.m_strName = "なし";
  none.m_bRandomName = 0;
  none.m_bRecruitable = 0;
  friends.push_back(none);
  for (const UnitRow& row : kFriends) {
    cFriend f;
    f.ResetToDefault();
    FillUnit(f, row);
    // Decides two opposite flags: アレン gets a fixed name and cannot be recruited, while the unnamed
    // mage gets a random name and can.
    bool named = row.name[0] != '\0';
    f.m_bRandomName = named ? 0 : 1;
    // The mage draws from name file 0; every other row carries 1.
    f.m_nRandomNameFile = row.number == kFriendMage ? 0 : 1;
    f.m_bRandomSkill = 0;
    f.m_bLeader = row.number == kFriendLeader ? 1 : 0;
    f.m_bRecruitable = named ? 0 : 1;  // the four heroes join through the opening event
    f.m_bNoRelease = row.number == kFriendLeader ? 1 : 0;
    // Comes after all fields are set, so that the check sees the final class and skill numbers.
    f.CheckReferences();
    friends.push_back(f);
  }
}

void BuildSampleEnemies(VECTOR_CLASS<cEnemy>& enemies) {
  enemies.clear();
  cEnemy none;
  none.ResetToDefault();
  none.m_strName = "なし";
  enemies.push_back(none);
  for (const UnitRow& row : kEnemies) {
    cEnemy e;
    e.ResetToDefault();
    FillUnit(e, row);
    e.m_bRandomName = 0;
    e.m_nRewardVariable = kMoneyPartyVariable;
    // Grows with the level: 40 for a level 1 bandit and 200 for the level 5 captain.
    e.m_nReward = 40 * row.level;
    e.m_MoveAI = SampleEnemyMoveAI(row.number);
    // The warlock's basic attack is its staff, so the fire spell needs an entry of its own. It is
    // inserted ahead of the entries the defaults supplied, not appended after them.
    if (row.number == kEnemyWarlock) {
      cBattleAI magic;
      magic.m_nAction = 1;  // skill
      magic.m_nList = 0;
      magic.m_nSkill = kSkillFire;
      magic.m_nPriorityLevel = 1;
      e.m_BattleAI.insert(e.m_BattleAI.begin(), magic);
    }
    e.CheckReferences();
    enemies.push_back(e);
  }
}

// Gives an ordinary enemy two entries, fight and then wait, and the captain a single fighting one.
// Both the enemy list and the stage builder call it, so a change here affects records and placed
// enemies alike.
VECTOR_CLASS<cMoveAI> SampleEnemyMoveAI(int enemy) {
  // The warlock's first skill is the staff, so its movement entries name that and not the fire
  // spell.
  int attack = EnemyRow(enemy).plan.begin()->first;
  VECTOR_CLASS<cMoveAI> list;
  list.push_back(ChargeAI(attack, 1));
  if (enemy == kEnemyCaptain) {
    // Replaces the whole-map range set by ChargeAI. Returning here leaves out the waiting entry
    // that would make the captain walk towards the party.
    list[0].m_nRange = 1;  // waits until the party is in reach
    return list;
  }
  // A battle entry acts only on a unit within reach; the wait entry after it walks towards the
  // nearest one, so the enemy charges instead of standing until someone comes.
  list.push_back(ChargeAI(attack, 0));
  return list;
}
