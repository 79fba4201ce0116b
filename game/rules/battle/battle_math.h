#pragma once
// The small value operations of the battle and event rules: the value operation with its
// clamp, percentages, clamped deltas, comparisons and percent rolls with the rules' generator.

// OperateValue's operations.
enum ValueOp { kOpSet = 0, kOpAdd = 1, kOpSub = 2, kOpMul = 3, kOpDiv = 4, kOpMod = 5, kOpPercent = 6 };

// Applies `op` with `operand` to *value (products wrap in 32 bits, as the rule expects, and a
// wrapped product takes the bound on its side; a division or remainder by 0 is skipped), then
// clamps the value to [lo, hi].
void OperateValue(int* value, int operand, int op, int lo, int hi);
// With the percent flag the operand first becomes ApplyPercent(base, operand).
void OperateValueByPercent(int* value, int operand, int op, int percent, int base, int lo, int hi);
// *value += delta clamped to [lo, hi]; *applied := new - old (when given). Answers the new value.
int AddClampedDelta(int* value, int delta, int lo, int hi, int* applied);

// 1 when a and b stand in relation `op` (0 =, 1 !=, 2 >=, 3 <=, 4 >, 5 <, 6 |a| a multiple of b
// or b 0, 7 b not 0 and |a| not a multiple), else 0.
int CompareValue(int a, int b, int op);

// The chance in percent that RollPercent succeeds: 0 for 0 and below, 100 for 100 and above.
int RollChance(int percent);
// True when the chance is at least a roll of 1 to 100; no roll for 0 and below.
bool RollPercent(int percent);
