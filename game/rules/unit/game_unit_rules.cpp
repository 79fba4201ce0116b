/*
 * Connects the shared unit code to the Game's functions through two hooks and holds the
 * program-wide switches that unit building, loading and save scanning read. The hooks have to be
 * installed before units are calculated or loaded, otherwise those steps run without the Game's
 * additions.
 */
#include "game/rules/unit/game_unit_rules.h"

#include "game/rules/unit/unit_equipment.h"
#include "game/rules/unit/unit_status.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/rules/unit_params.h"

namespace {

// Default options apply until SetGameDrawOptions replaces them.
UnitDrawOptions gOptions;
bool gCharaListsLoaded = false;
bool gScanning = false;

}  // namespace

void InstallGameUnitRules() {
  SetCalcParamTail(&DeriveCompatiType);
  SetFriendLoadHook(&FinishFriendLoad);
}

const UnitDrawOptions& GameDrawOptions() { return gOptions; }

void SetGameDrawOptions(const UnitDrawOptions& options) { gOptions = options; }

UnitDrawOptions DrawOptionsFromTestPlay(const cTestPlay& settings) {
  UnitDrawOptions options;
  options.noRandomGrowth = settings.m_bNoRandomGrowth != 0;
  options.noRandomSense = settings.m_bNoRandomSense != 0;
  options.skillMode = settings.m_nRandomSkillMode;
  options.levelMode = settings.m_nRandomSkillLevel;
  return options;
}

bool CharaListsLoaded() { return gCharaListsLoaded; }

void SetCharaListsLoaded(bool loaded) { gCharaListsLoaded = loaded; }

bool ScanningSaveSlots() { return gScanning; }

void SetScanningSaveSlots(bool scanning) { gScanning = scanning; }

// Read from the current system record at each call, so a changed battle mode takes effect at once.
bool IsEquipMode() { return CurrentSystem().m_nBattleMode == 1; }
