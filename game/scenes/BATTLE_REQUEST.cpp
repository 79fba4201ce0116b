/*
 * Fills the one shared request record that describes the next battle and turns it into the battle
 * rules' setup. The SetBattleRequest functions differ only in the slots they pass to Fill, which
 * resets the wins and chooses the terrain. PickTrainingTerrain may then replace that terrain, so
 * it has to run before BattleSetupFromRequest copies the values out.
 */
#include "game/scenes/BATTLE_REQUEST.h"

#include "game/rules/battle/cBattle.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"

namespace {

// Fills the common fields; `slotA` and `slotB` are 1-based slot numbers.
void Fill(int slotA, int slotB, cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index,
          int value1, int value2) {
  BATTLE_REQUEST& r = BattleRequestRecord();
  r.bActive = 1;
  r.nCleared1 = r.nCleared2 = 0;
  r.nIndex = index;
  // Only the address is kept, and PickTrainingTerrain reads it later, so the list must outlive the
  // request.
  r.pList = &list;
  r.nValue1 = value1;
  r.nValue2 = value2;
  cChara** slots[4] = {&r.u1, &r.u2, &r.u3, &r.u4};
  for (cChara** slot : slots) *slot = nullptr;
  *slots[slotA - 1] = a;
  *slots[slotB - 1] = b;
  int at = index;
  // Index 0 asks for a draw: with five entries, rand() % 4 + 1 gives 1 to 4, never entry 0.
  if (index == 0) {
    // A list with no entry past 0 has nothing to draw from: entry 0 stands.
    at = list.count() > 1 ? crt::rand() % (list.count() - 1) + 1 : 0;
    if (list.count() <= 1) WriteReport("SetBattleRequest: no entry to draw from (%d)", list.count());
  }
  // An empty list ends here too, with value 0; the units and the active flag stay stored.
  if (at < 0 || at >= list.count()) {
    WriteReport("SetBattleRequest: index %d outside the list (%d)", at, list.count());
    r.nValue = 0;
    return;
  }
  r.nValue = list[static_cast<std::size_t>(at)];
}

}  // namespace

BATTLE_REQUEST& BattleRequestRecord() {
  static BATTLE_REQUEST request;
  return request;
}

void SetBattleRequest14(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int v1, int v2) {
  Fill(1, 4, a, b, list, index, v1, v2);
}
void SetBattleRequest12(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int v1, int v2) {
  Fill(1, 2, a, b, list, index, v1, v2);
}
void SetBattleRequest32(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int v1, int v2) {
  Fill(3, 2, a, b, list, index, v1, v2);
}
void SetBattleRequest34(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int v1, int v2) {
  Fill(3, 4, a, b, list, index, v1, v2);
}

void PickTrainingTerrain(BATTLE_REQUEST& request, int attackerIsA) {
  request.nValue2 = attackerIsA;
  // Outside training the terrain chosen earlier stands.
  if (request.bActive) request.nValue = PickTrainingTerrain(request.nIndex, request.pList, request.nValue);
}

BattleSetup BattleSetupFromRequest(const BATTLE_REQUEST& request) {
  BattleSetup setup;
  // The recomputed slot wins over the as-is slot when both are filled.
  setup.unitA = request.u1 ? request.u1 : request.u3;
  setup.unitAAsIs = request.u1 == nullptr;
  setup.unitB = request.u2 ? request.u2 : request.u4;
  setup.unitBAsIs = request.u2 == nullptr;
  setup.terrain = request.nValue;
  setup.attackerIsA = request.nValue2;
  setup.training = request.bActive != 0;
  setup.trainingCount = request.nValue1;
  setup.winsA = request.nCleared1;
  setup.winsB = request.nCleared2;
  return setup;
}
