#pragma once
// Moving skills between a unit's slots, its reserve and the party's stock: setting a skill into a
// slot, swapping two slots, putting a skill aside, forgetting, setting from the stock, the check
// after loading or database changes, and learning every skill (a test key). Swapping never moves
// the slot definitions.

class cChara;
class cParty;

// The slot definition of that entry takes `category` and the unit's sense reaches `minSense`.
int SlotAcceptsCategory(const cChara& unit, int list, int position, int category, int minSense);
// 1 when the entry took the skill (a use-counted skill starts with its use limit).
int SetSkillAt(cChara& unit, int list, int position, int skill, int noDuplicate);
int SwapSkills(cChara& unit, int list, int a, int b);
// Swaps the entry with the first empty reserve entry; 0 for an empty entry, no reserve, an enemy
// or a full reserve.
int MoveToReserve(cChara& unit, int list, int position);

// ForgetSkill's answers.
enum ForgetResult { kForgotten = 0, kCannotForget = 1, kStockFull = 2 };
// 0 forgotten (or the entry was empty), 1 the skill cannot be forgotten, 2 it could not go to
// the stock (no owner or the stock is full); only 0 empties the entry.
int ForgetSkill(cChara& unit, int list, int position, int toStock, cParty* owner);
int CanForgetRestored(const cChara& unit, int list, int position, int check);
int ForgetAllOnDeath(cChara& unit);
int ForgetAllOnRelease(cChara& unit);

// SetSkillFromStock's answers.
enum FromStockResult {
  kFromStockDone = 0,
  kFromStockReserveFull = 1,
  kFromStockCannotForget = 2,
  kFromStockStockFull = 3,
  kFromStockRefused = 4,
};
int SetSkillFromStock(cChara& unit, int list, int position, int skill, cParty& owner);

// Rebuilds the slots and moves, forgets or drops skills the slots no longer accept (not while
// the save slots are scanned); then CalcParam.
void ValidateSkills(cChara& unit);
// Empties the slots and adds every skill of the lists whose test switch asks for it.
void LearnAllSkills(cChara& unit);
