#pragma once
// The request a scene fills before it switches to the battle scene: the units in their four
// slots and the chosen background-list value. One program-wide record (BattleRequestRecord()).

#include "shared/containers/VECTOR_CLASS.h"

class cChara;
struct BattleSetup;

// For the battle: bActive is the training flag; u1 and u2 are units A and B to be recomputed, u3
// and u4 units A and B taken as they are; nValue the terrain, nIndex the training ground choice,
// pList the training grounds, nValue1 the wins that end a training, nValue2 1 when unit A
// attacks, nCleared1 and nCleared2 the training wins of A and B.
struct BATTLE_REQUEST {
  int bActive = 0;
  cChara* u1 = nullptr;
  cChara* u2 = nullptr;
  cChara* u3 = nullptr;
  cChara* u4 = nullptr;
  int nValue = 0;  // the chosen entry of the list
  int nIndex = 0;  // the index given
  const VECTOR_CLASS<int>* pList = nullptr;
  int nValue1 = 0;
  int nValue2 = 0;
  int nCleared1 = 0;
  int nCleared2 = 0;
};

BATTLE_REQUEST& BattleRequestRecord();

// Each stores unit a and unit b into two slots (named by the digits) and clears the other two.
// The chosen value is the list's entry at `index`, or for index 0 the entry at a random index
// from 1 to size - 1.
void SetBattleRequest14(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int value1, int value2);
void SetBattleRequest12(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int value1, int value2);
void SetBattleRequest32(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int value1, int value2);
void SetBattleRequest34(cChara* a, cChara* b, const VECTOR_CLASS<int>& list, int index, int value1, int value2);

// Stores the attacking side; in a training battle the terrain becomes a training ground (the
// choice, or a draw past entry 0).
void PickTrainingTerrain(BATTLE_REQUEST& request, int attackerIsA);

// The battle rules' start from a request.
BattleSetup BattleSetupFromRequest(const BATTLE_REQUEST& request);
