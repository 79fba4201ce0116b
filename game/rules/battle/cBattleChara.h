#pragma once
// One side of a battle: a copy of a map unit's values, skills and battle AI, its action value and
// action-time list, its damage reduction, its compatibility type of the last action and its
// popup. The battle (or a forecast, or the enemy AI) owns it; the map unit it came from is only
// referred to and is written back at the end.

#include "game/rules/battle/DamagePopup.h"
#include "game/rules/battle/cActTimeInfo.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cBattleAI.h"
#include "shared/records/cParam.h"
#include "shared/timing/ANIM_SEQUENCER.h"

#include <string>

class cChara;
class cLand;
class cSkill;
class TextQueue;
struct DD_SURFACE;

// How an action looks: the effect graphic and animation with its colour shift and size, the
// actor's character animation and the sound (database sound number, 0 none).
struct EffectParams {
  int effect = 0;
  int effectAnim = 0;
  int hue = 0;
  int saturation = 0;
  int value = 0;
  int alpha = 255;
  int scale = 100;
  int charaAnim = 0;
  int sound = 0;
};

// The sides of a battle.
enum BattleSlot { kSlotA = 0, kSlotB = 1 };
// The down flag: standing, just fell, fall shown.
enum DownState { kStanding = 0, kJustFell = 1, kFallShown = 2 };

class cBattleChara {
 public:
  cChara* m_pChara = nullptr;  // the map unit (not owned)
  std::string m_strName;
  int m_bEnemy = 0;            // side flag: actions come from the battle AI
  int m_nSlot = kSlotA;
  int m_bLeader = 0;
  int m_nClass = 0;
  cParam m_Param[9];           // m_nValue maximum, m_nCurrent current
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_Slots;
  VECTOR_CLASS<cBattleAI> m_BattleAI;
  int m_nTurn = 0;
  int m_nActionValue = 0;
  VECTOR_CLASS<cActTimeInfo> m_ActTime;
  int m_bAttacker = 0;
  int m_bActed = 0;
  int m_bQuickUsed = 0;
  int m_bReduction = 0;
  int m_nReduction = 0;
  int m_nReductionPercent = 100;
  int m_nDown = kStanding;
  int m_nCompatiType = 0;
  // Layout of the sprite (screen pixels): the sprite and the body rectangle, left top right bottom.
  int m_rcSprite[4] = {};
  int m_rcBody[4] = {};
  double m_dScale = 1.0;
  DamagePopup m_Popup;
  // Character animation: pattern 0 idle, pattern 1 the animation of the current action; the
  // offsets and velocities it moves the sprite by (pixels, pixels a tick).
  ANIM_SEQUENCER m_Anim;
  double m_dAnimX = 0.0;
  double m_dAnimY = 0.0;
  double m_dAnimVX = 0.0;
  double m_dAnimVY = 0.0;
  int m_nCharaAnim = 0;
  int m_nStartFrame = 0;   // the frame of pattern 1 at which the effect starts
  int m_nAnimFrame = -1;   // the frame of pattern 1 whose first tick was handled

  cBattleChara();
  // Clears the battle state (turn, action value, flags, reduction, popup).
  void Reset();

  // Built with the map unit recomputed first; in equipment mode the battle AI is the equipped
  // skill alone.
  void SetChara(cChara& unit);
  // Built as the map unit is, with its own battle-AI list.
  void SetCharaAsIs(cChara& unit);

  // Removes the corrections of `previous` (when given) and adds those of `terrain` to
  // parameters 2..8.
  void ApplyLandEffect(const cLand* terrain, const cLand* previous);
  void RestoreHpSp();

  const cAcqSkill* GetEquipSkill() const;
  int GetEquipSkillNum() const;
  int GetEquipSkillListNum() const;

  // 0..200: this unit's share of the two units' agility (as attacker or defender).
  int CalcActionAddValue(int otherAgility) const;

  // Damage with the random variance; answers the HP taken. blinkFrames: the hit blink.
  int TakeDamage(int change, int blinkFrames);
  // Healing (change below 0, no variance).
  void TakeHeal(int change);
  // A parameter change within [0, limit]; a line "%s + %d" / "%s - %d" goes to `messages`.
  void ChangeParam(int parameter, int delta, int limit, TextQueue* messages);

  // Sprite layout from the class's scale percentage at anchor (x, y); body centre.
  void SetLayout(int scalePercent, int x, int y);
  int GetCenterX() const;
  int GetCenterY() const;

  // Pattern 1 := the frames of character animation `anim` (durations times `frameFactor`), then
  // back to pattern 0; the start frame is the first frame marked as the effect's start. An
  // animation that does not exist leaves the unit idle.
  void SetCharaAnim(int anim, double frameFactor);
  // True while pattern 1 runs and has not yet reached its start frame.
  bool BeforeStartFrame() const;
  // The presentation of `skill` used by this unit: the skill's own, or a randomly drawn
  // weapon's when the skill follows the weapon's effect and the unit holds a weapon.
  void GetEffectParams(const cSkill& skill, EffectParams& out) const;

  // Drawing (the Game's battle windows define these). DrawSprite advances the animation one
  // tick; `speedFactor` is 60 / frames per second.
  void DrawSprite(DD_SURFACE* target, double speedFactor);
  // The popup above the body; true on the frame it ended.
  bool DrawPopup(DD_SURFACE* target);
  void DrawStatusWindow(DD_SURFACE* target, int x, int y, const cBattleChara& other,
                        int terrain) const;
  void DrawSkillWindow(DD_SURFACE* target, int x, int y, int list, int top, int rows,
                       int quick) const;
};

// Writes a battle unit back to its map unit (down flag, HP, SP, remaining uses, recomputation);
// a friend that fell for good goes to the party's fallen list and leaves its slot (class 0).
// Answers 1 when the map unit is down (the map scene then takes it off the grid). Nothing is
// written in a training battle (reported).
int RenewMapChara(cBattleChara& unit, bool training);

// Adds the terrain's corrections of parameters 2..8 to a map unit's current values.
void ApplyLandEffectToChara(cChara& unit, const cLand& terrain);

// The battle's largest HP change (the system's damage limit).
int BattleMaxDamage();
