#pragma once
// Growth of a unit's nine parameters: the per-level growth tables, the carries, the random
// bonus points and the conversion of experience into levels. Growth amounts are hundredths of a
// point; parameter values are whole points.

#include "shared/rules/UnitDrawOptions.h"

class cChara;
class cSystem;

// The gain of one level step and the carry left for the next, from the sum s of planned growth,
// carry and bonus (hundredths). A negative sum rounds its gain down, so -100 gives -2 and 100.
struct GrowthStep {
  int gain;
  int carry;
};
GrowthStep SplitGrowth(int sum);

// All carries 50 (enemies, noRandom, random growth off, or options.noRandomGrowth; the option
// with keepRandom leaves the stored starting carries as they are); with keepRandom the stored
// starting carries; else nine draws of 0..90.
void ResetGrowthCarry(cChara& unit, int noRandom, int keepRandom, const UnitDrawOptions& options);

// Sizes the growth tables to the level cap and fills them from the start and end values and the
// growth timing.
void BuildGrowthTables(cChara& unit);

// How b is worked out from the growth timing t, the level cap L and w = -0.05 (2 + 8 / (L - 2)).
// The Game and the Editor write the same sum in another order, which can round differently.
using GrowthOffsetRule = double (*)(double timing, int levels, double w);

// Sizes the growth tables to the level cap L and fills level n with (n * a + b) times the rounded
// per-level share of end minus start value, in hundredths: a = t / (5L - 10) and b by `offset`
// for L above 2, else both 0. The Game passes its own rule.
void BuildGrowthTables(cChara& unit, GrowthOffsetRule offset);

// The growth timing of a new unit: the record's when random growth is off; else the middle of
// the system's range with noRandom, a draw unless keep is set, the unit's own with keep.
void DrawGrowthTiming(cChara& unit, const cChara& source, int noRandom, int keep,
                      const cSystem& system);

// The system's random changes: moves points between eligible parameters of counter[].
using RandomChangeRule = void (*)(const cChara& unit, const cSystem& system, int counter[]);

// Hands out the random bonus points over the eligible parameters, makes the random changes, and
// places the points on random levels of the bonus tables (which must already hold one entry per
// level). The Game draws its changes by a rule of its own.
void DistributeBonusPoints(cChara& unit, const cSystem& system, int scout);
void DistributeBonusPoints(cChara& unit, const cSystem& system, int scout, RandomChangeRule changes);

// Parameter k takes random growth: it grows and its rate is above 0.
bool TakesRandomGrowth(const cChara& unit, const cSystem& system, int k);

// Hands `total` bonus points out over the eligible parameters in steps of the system's minimum
// unit, adding hundredths to counter[k]; a step of 0 or less hands out nothing (report line).
void HandOutBonusPoints(const cChara& unit, const cSystem& system, int total, int counter[]);

// Spreads each counter over random levels of the bonus tables, one hundredth per draw.
void PlaceBonusOnLevels(cChara& unit, const int counter[]);

// Converts experience into levels (cChara::GainLevels).
void GainUnitLevels(cChara& unit, int noRandom);

// Replays growth from level 1 (cChara::SetLevel).
void SetUnitLevel(cChara& unit, int level, int exp, int noRandom, int keepRandom,
                  const UnitDrawOptions& options);

// Scales the values by percentages (cChara::ScaleParams) without the recalculation.
void ScaleUnitParams(cChara& unit, const int percent[9], int all);
