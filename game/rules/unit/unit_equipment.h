#pragma once
// The Game's queries and operations on a unit's parameters, equipment and held skills: which
// skill is equipped and equipping one, finding held skills, whether a held skill can be used and
// what using it costs, full recovery, the resets around a stage and the formation prices. They
// work on the records of the database lists and the system record; the caller owns the unit.

#include "shared/containers/VECTOR_CLASS.h"

class cAcqSkill;
class cChara;
class cEvent;
class cFriend;
class cParam;
class cSkill;

using AcqSkillLists = VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>;

// The skill record an acquired entry holds (its own list and number), or null.
const cSkill* HeldSkill(const cAcqSkill& entry);

// CalcParam's last step in the Game: the unit's current compatibility type (the equipped
// skill's own type in equipment mode, otherwise the weapons' shared type).
void DeriveCompatiType(cChara& unit);

// Outside equipment mode (0, 0); in it the first equipped entry, or (-1, -1). Either output may
// be null.
void FindEquipSkillPos(int* list, int* position, const AcqSkillLists& slots);
void FindEquipSkill(const cChara& unit, int* list, int* position);
int GetEquipSkillNum(const cChara& unit);      // position
int GetEquipSkillListNum(const cChara& unit);  // skill list
// The entry found by FindEquipSkill, or null when the list is -1.
cAcqSkill* GetEquipSkill(cChara& unit);
const cAcqSkill* GetEquipSkill(const cChara& unit);

// Equips the entry (list or position -1: equips nothing); 0 and no change when its skill may
// not be equipped, else 1. CalcParam runs either way.
int EquipSkill(cChara& unit, int list, int position);
// Equips the class's normal attack; 0 (nothing done) when the class has none.
int EquipClassSkill(cChara& unit);
// Equipment mode is on and the skill list's equip command (command 2) is shown.
int SkillListOffersEquip(int list);

// Position of the first entry of `list` holding `skill`; 0 when none.
int GetAcqSkillNum(const cChara& unit, int list, int skill);
// Entries holding a skill, over all skill lists.
int CountAcqSkills(const cChara& unit);
// Occupied slots (class not 0).
int CountCharas(const VECTOR_CLASS<cFriend>& units);

// 1 when the entry's skill can be used with `currentSP`.
int CanUse(const cAcqSkill& entry, int currentSP);
// Takes one use or the SP cost (from the SP parameter).
void Consume(cAcqSkill& entry, cParam& sp);

int IsOnMap(const cChara& unit);
// The event the unit carries (an index into the stage's events) moves to the unit's cell; 0
// when it carries none (or the index names no event, reported), else 1.
int MoveLinkedEvent(const cChara& unit, VECTOR_CLASS<cEvent>& stageEvents);

// Scene id of the map scene (FindBattleSkill_OneOver may run only there).
constexpr int kMapSceneId = 3;
// 1 when the unit holds a battle skill (always 1 outside equipment mode); outside the map scene
// a reported programming error that answers 1.
int FindBattleSkill_OneOver(const cChara& unit, int currentScene);

// The remembered (list, position) for the map skill, battle skill and quick commands, or the
// first usable list at position 0.
int GetMapSkillPos(const cChara& unit, int* list, int* position);
int GetBattleSkillPos(const cChara& unit, int* list, int* position);
int GetQuickSkillPos(const cChara& unit, int* list, int* position);

void RecoverAll(cChara& unit);
void ResetMapState(cChara& unit);
void ResetAfterStage(cChara& unit);
void ResetForStage(cChara& unit);

// Formation prices: 0 for an empty slot, else base + level x per-level rate (the release price
// also 0 for a friend that may not be released).
int GetHireCost(const cChara& unit);
int GetReviveCost(const cChara& unit);
int GetReleasePrice(const cChara& unit);
