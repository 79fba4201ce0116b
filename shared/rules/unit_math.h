#pragma once
// Small arithmetic steps of the unit rules: clamped additions, percentages, truncation of
// doubles and draws from a range with the rules' generator.

class cSystem;

// Adds delta to value in place, then clamps it to [lo, hi]; answers the new value.
int AddClamped(int& value, int delta, int lo, int hi);

// a times p (a 32-bit product) divided by 100, rounded half away from zero.
int ApplyPercent(int a, int p);

// Truncates toward zero; values beyond the int range saturate and NaN gives 0, so that designer
// values never reach an undefined conversion.
int TruncToInt(double value);

// lo + rand() % (hi - lo + 1): one draw. An empty range (hi - lo + 1 <= 0: a maximum below the
// minimum, or a remainder by zero) answers lo without a draw and writes a report line naming
// `what`.
int DrawInRange(int lo, int hi, const char* what);

// The upper limit of unit parameter k from the system's parameter table (999 when the table
// has no entry for it).
int ParamMax(const cSystem& system, int k);
