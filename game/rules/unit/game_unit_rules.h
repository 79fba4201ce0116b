#pragma once
// Program-wide state of the Game's unit rules: the switches of a test play that change the random
// steps of building a unit, whether the database's character lists are loaded, and whether the
// save slots are being scanned. InstallGameUnitRules puts the Game's own steps into the shared
// record code (the compatibility type at the end of CalcParam, the friend's load).

#include "shared/rules/UnitDrawOptions.h"

// The Game's steps in the shared unit code. Called once at start-up (and by tests).
void InstallGameUnitRules();

// The draw options of the running Game: all off outside a test play.
const UnitDrawOptions& GameDrawOptions();
void SetGameDrawOptions(const UnitDrawOptions& options);

class cTestPlay;
// The options a test play takes from its settings record.
UnitDrawOptions DrawOptionsFromTestPlay(const cTestPlay& settings);

// Set by the start-up once the friend and enemy lists are loaded: from then on every friend that
// is loaded (party members of a save file) is rebuilt from its database entry.
bool CharaListsLoaded();
void SetCharaListsLoaded(bool loaded);

// Set while the save slots are scanned: loaded units then keep their skills where they are.
bool ScanningSaveSlots();
void SetScanningSaveSlots(bool scanning);

// The system's battle mode 1 (オート): every unit equips one skill for battle.
bool IsEquipMode();

// Skill kinds.
enum SkillKind {
  kKindPhysical = 0,
  kKindMagic = 1,
  kKindRecovery = 2,
  kKindReduction = 3,
  kKindTime = 4,
  kKindSupport = 5,
  kKindTerrain = 6,
  kKindWeapon = 7,
  kKindArmour = 8,
};

// Scene uses: the index into every skill list's use table.
enum SceneUse {
  kUseFormation = 0,
  kUseFormationStock = 1,
  kUseFormationShop = 2,
  kUseFormationTraining = 3,
  kUseMap = 4,
  kUseMapAutoCommands = 5,
  kUseMapSkill = 6,
  kUseMapStock = 7,
  kUseBattleSkill = 8,
  kUseBattleQuick = 9,
  kUseBattleStock = 10,
  kSceneUseCount = 11,
};
