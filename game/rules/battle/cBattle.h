#pragma once
// One battle between two units as rules only: the two battle units, the battle clock and who
// acts when, the action chosen (by the player's menus through the scene, or by the battle AI),
// its calculation and execution, and the result with its rewards. The battle scene drives it
// and draws it; RunToEnd fights a whole battle with no scene (both sides by the battle AI).

#include "game/rules/battle/TextQueue.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/battle/cBattleChara.h"

#include <functional>
#include <vector>

class cAcqSkill;
class cChara;
class cHasSkill;
class cLand;
class cBattleAICond;

// What a battle starts from (the battle request of the scenes).
struct BattleSetup {
  cChara* unitA = nullptr;
  bool unitAAsIs = false;  // built as it is, with its own battle AI
  cChara* unitB = nullptr;
  bool unitBAsIs = true;
  int terrain = 0;
  int attackerIsA = 1;     // 1: unit A attacks
  bool training = false;
  int trainingCount = 0;   // wins that end a training (0: never)
  int winsA = 0;
  int winsB = 0;
  int expPercent = 100;    // the stage's experience and reward percentages
  int rewardPercent = 100;
  double frameFactor = 1.0;  // frames per second / 60
};

// One executed action, for the scene's log and for tests.
struct BattleLogEntry {
  int slot;       // the clock's slot
  int actor;      // 0 unit A, 1 unit B
  int action;     // BattleAction
  int skill;      // skill index (0 for a normal attack)
  int hit;        // 1 when the action took effect
  int kind;       // popup kind of the target (PopupKind) or -1 without a popup
  int value;      // popup value
  int hpA;
  int hpB;
};

class cBattle {
 public:
  cBattleChara m_UnitA;
  cBattleChara m_UnitB;
  cBattleChara* m_pAttacker = nullptr;
  cBattleChara* m_pDefender = nullptr;
  cBattleChara* m_pActor = nullptr;
  cBattleChara* m_pTarget = nullptr;
  int m_nSlot = 0;
  int m_nLength = 0;
  int m_bUnitAActs = 0;
  int m_bAttackerActed = 0;  // the attacker acted in the current slot
  int m_nTerrain = 0;
  int m_nAction = kActNone;
  int m_bQuick = 0;
  int m_nSkillList = 0;
  int m_nSkill = 0;
  cAcqSkill* m_pAcqSkill = nullptr;  // the actor's held skill the action uses
  cHasSkill* m_pStock = nullptr;     // the party's stock entry the action uses
  int m_nExtra = 0;
  cBattleCalc m_Calc;
  TextQueue m_Messages;
  TextQueue m_Results;
  bool m_bTraining = false;
  int m_nTrainingCount = 0;
  int m_nWinsA = 0;
  int m_nWinsB = 0;
  bool m_bTrainingOver = false;
  int m_nExpPercent = 100;
  int m_nRewardPercent = 100;
  double m_dFrameFactor = 1.0;
  std::vector<BattleLogEntry> m_Log;
  // Sound requests of the rules (sound effect 15 for a critical skill hit); none by default.
  std::function<void(int)> m_PlaySE;

  // Builds both units, sides, terrain corrections and the first action-time lists.
  void Start(const BattleSetup& setup);

  // ---- Clock ----
  void BeginAction(cBattleChara& unit);
  // 0 nobody acts, 1 unit A acts, 2 unit B acts.
  int NextActor();
  // One step: 1 or 2 (who acts), 0 nobody yet, 3 time is up.
  int AdvanceSlot();
  void MakeActTimeList(cBattleChara& attacker, cBattleChara& defender, int first, int* length, int flag);
  static void RemoveOpenActTimes(cBattleChara& unit, int slot, int flag);
  void RebuildActTime(int flag);
  void ShiftActionTime(int amount, cBattleChara* unit);

  // ---- Calculation and execution ----
  int SetupCalc();
  int ExecAction();
  int ExecAttack(cBattleChara& actor, cBattleChara& target);
  int ExecSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecDamageSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target);
  int ExecRecoverySkill(cBattleChara& user, const cSkill& skill, cBattleChara* target);
  int ExecReductionSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target);
  int ExecTimeSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target);
  int ExecTerrainSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target);
  void ApplySubEffects(const cSkill& skill, cBattleChara* target);

  // ---- Battle AI ----
  void AIChoose(cBattleChara& actor, cBattleChara& target);
  int AISelect(cBattleChara& actor, cBattleChara& target, int quickPass);
  bool CheckAIConditions(const cBattleChara& actor, const VECTOR_CLASS<cBattleAICond>& conditions,
                         const cBattleChara& target) const;
  static bool IsQuickSkill(int action, int skillList, int skill);
  static bool CanUseInBattle(const cBattleChara& unit, const cAcqSkill& entry, int quick);
  static bool CanUseStockInBattle(const cBattleChara& unit, const cHasSkill& entry);

  // ---- Result ----
  void RegenerateAfterBattle(cBattleChara& unit);
  void MakeResult();

  // Fights until a unit falls or time runs out, every action chosen by the battle AI (a
  // friend without battle-AI entries attacks). Answers the number of actions taken.
  int RunToEnd();
  // Writes both units back to their map units after a map battle (in equipment mode a unit
  // whose equipped skill can no longer be used re-equips its class's normal attack first);
  // answers which fell (bit 0 A, bit 1 B). Nothing is written in training (reported).
  int WriteBack();
  // After a training battle: both map units' HP and SP become the battle units' maxima when the
  // training is over or a unit fell, else their current values.
  void WriteBackTraining();

  cBattleChara& Other(const cBattleChara& unit) { return &unit == &m_UnitA ? m_UnitB : m_UnitA; }
  const cLand* Terrain() const;

 private:
  int BlinkFrames() const;
  void ApplyHpChange(cBattleChara& target, int change);
  void MissPopup(cBattleChara* target);
  // Whether the skill reaches `target` by the hit roll: no target is reported (`kind` names the
  // skill in the line) and rolls nothing; a miss shows the miss popup.
  bool HitsTarget(const cSkill& skill, cBattleChara* target, const char* kind);
  void Log(int hit, const cBattleChara* target);
  void MakeTrainingResult();
  void MakeMapResult();
  void MakeLevelUpLine(cChara& chara);
};

// Appends `text` and blanks until the appended part counts `width` characters (a double-byte
// character counts 1); a longer text is appended unchanged.
void AppendPadded(std::string& line, const std::string& text, int width);

// The terrain of a training battle: entry `choice` of the list when it is not 0, else a draw
// from 1 to size - 1 (entry 0 never). A list of one or no entry, or a choice outside the list,
// keeps `current` with a report line.
int PickTrainingTerrain(int choice, const VECTOR_CLASS<int>* list, int current);
