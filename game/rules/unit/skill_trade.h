#pragma once
// What the formation scene's skill commands cost and pay: restoring the uses of a limited skill
// and selling a held skill. A skill whose use limit is 0 has no per-use price; it costs and pays
// as one whole skill.

class cSkill;

// Restoring is allowed: limited uses that are counted, fewer left than the limit, and a price.
bool CanRestore(const cSkill& skill, int usesLeft);
// The price of one restored use: price / use limit; the whole price when the limit is 0.
int RestoreUnitPrice(const cSkill& skill);
// How many of `wanted` uses `money` pays for at the unit price (never below 0).
int AffordableUses(int wanted, int unitPrice, int money);
// The sale price of a held skill: `sellPrice` (the price with the selling percentage), or for a
// restorable limited skill sellPrice / use limit x uses left (sellPrice when the limit is 0).
int HeldSkillSalePrice(const cSkill& skill, int sellPrice, int usesLeft);
