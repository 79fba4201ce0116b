#pragma once
// The party member list: 64 friend slots, created once and never resized; a slot is occupied
// when its unit has a class. The formation grid shows slot i at column i % 8, row i / 8.

#include "shared/containers/VECTOR_CLASS.h"

class cFriend;

constexpr int kPartySlots = 64;
constexpr int kPartyColumns = 8;

// The program's member list (64 empty slots at first).
VECTOR_CLASS<cFriend>& PartyMembers();
// Empties every slot (a new game); the list keeps its 64 slots.
void ClearPartyMembers();

// First free slot, or -1.
int FindFreeMemberSlot(const VECTOR_CLASS<cFriend>& members);
// The occupied member at a grid cell, or null.
cFriend* GetMemberAtCell(int column, int row);
// The first occupied, not fallen member made from database friend `number`, or -1.
int FindMemberByChara(int number);
// The first occupied slot with the leader flag, or -1.
int GetLeaderIndex();
// Exchanges the whole units of two slots (bad slots: nothing, reported).
void SwapMembers(int a, int b);
