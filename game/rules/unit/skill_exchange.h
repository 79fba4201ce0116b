#pragma once
// Exchanging two skill entries of one skill list of a unit, each an acquired slot or a reserve
// entry: the held skills, uses and marks change places, the slot definitions stay.

class cChara;

// 1 when swapped; 0 (nothing changed) when an entry does not exist or an acquired slot would
// refuse the other entry's skill. Reserve entries take any skill.
int SwapSkillEntries(cChara& unit, int list, int aReserve, int a, int bReserve, int b);
