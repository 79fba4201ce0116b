/*
 * Keeps a unit's senses, by skill list and category, as a class base plus a bonus. The unit's
 * m_Sense gives the shape, and the base and bonus tables are fitted to it before they are indexed.
 * Random raising fills the bonus by handing out a drawn total in steps, and rebuilding later joins
 * base and bonus again or works the bonus out of the sum, depending on the unit's growth version.
 */
#include "shared/rules/unit_senses.h"

#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <cmath>
#include <vector>

namespace {

// From this version on the stored bonus leads and the sense is derived; below it the stored sense
// leads.
constexpr int kGrowthVersionSplitSenses = 232;
constexpr int kSenseCap = 99;

using SenseTable = VECTOR_CLASS<VECTOR_CLASS<int>>;

int SenseOr0(const SenseTable& table, int list, int category) {
  if (IndexOutOfRange(list, table.count())) return 0;
  const VECTOR_CLASS<int>& row = table[static_cast<std::size_t>(list)];
  return IndexOutOfRange(category, row.count()) ? 0 : row[static_cast<std::size_t>(category)];
}

// Gives `table` the shape of `shape`, keeping what fits.
void ShapeLike(SenseTable& table, const SenseTable& shape) {
  table.resize(shape.size());
  for (std::size_t i = 0; i < shape.size(); ++i) table[i].resize(shape[i].size(), 0);
}

double CategoryRate(const cSkillList& list, int category) {
  return list.m_Categories[static_cast<std::size_t>(category)].m_dRate;
}

// Guards HandOutSenses, whose loop would never end if no category had a positive rate. It also
// ensures there is at least one list to divide by.
bool AnyPositiveRate() {
  for (int i = 0; i < SkillListCount(); ++i) {
    const cSkillList& list = *SkillListAt(i);
    for (int j = 0; j < list.m_Categories.count(); ++j)
      if (CategoryRate(list, j) > 0) return true;
  }
  return false;
}

// Steps of the total, each on a drawn category with a positive rate. A list without categories
// cannot take a category draw, so it counts as a miss and is drawn again.
std::vector<std::vector<double>> HandOutSenses(double total, double step) {
  int lists = SkillListCount();
  std::vector<std::vector<double>> table(static_cast<std::size_t>(lists));
  for (int i = 0; i < lists; ++i)
    table[static_cast<std::size_t>(i)].assign(SkillListAt(i)->m_Categories.size(), 0.0);
  while (total > 0) {
    unsigned list = static_cast<unsigned>(crt::rand()) % static_cast<unsigned>(lists);
    const cSkillList& skillList = *SkillListAt(static_cast<int>(list));
    unsigned categories = static_cast<unsigned>(skillList.m_Categories.count());
    if (categories == 0) continue;
    unsigned category = static_cast<unsigned>(crt::rand()) % categories;
    double rate = CategoryRate(skillList, static_cast<int>(category));
    // Written this way round so that a NaN rate counts as a miss too.
    if (!(rate > 0)) continue;
    if (total < step) {
      step = total;
      total = 0;
    } else if (total - step == total) {
      // With a huge total, subtracting the step can leave a double unchanged, such as 1e17 - 1,
      // and the loop would run forever.
      WriteReport("random sense: step %g makes no progress on %g, stopped", step, total);
      break;
    } else {
      total -= step;
    }
    // Fractions add up here and are cut off only once the whole total is handed out.
    table[list][category] += rate * step;
  }
  return table;
}

}  // namespace

void ResetSensesToClass(cChara& unit) {
  const cClass* unitClass = ClassAt(unit.m_nClass);
  if (!unitClass) return;
  unit.m_BaseSense = unitClass->m_Sense;
  // Cleared before shaping, since ShapeLike keeps the old entries that fit.
  unit.m_SenseBonus.clear();
  ShapeLike(unit.m_SenseBonus, unit.m_BaseSense);
  unit.m_Sense = unit.m_BaseSense;
}

void RebuildSenses(cChara& unit) {
  const cClass* unitClass = ClassAt(unit.m_nClass);
  if (!unitClass) {
    WriteReport("cChara: class %d does not exist; senses kept", unit.m_nClass);
    return;
  }
  ShapeLike(unit.m_BaseSense, unit.m_Sense);
  ShapeLike(unit.m_SenseBonus, unit.m_Sense);
  bool split = unit.m_nGrowthVersion >= kGrowthVersionSplitSenses;
  for (std::size_t i = 0; i < unit.m_Sense.size(); ++i) {
    for (std::size_t j = 0; j < unit.m_Sense[i].size(); ++j) {
      // The class table may be smaller than the unit's; entries it lacks count as 0.
      int base = SenseOr0(unitClass->m_Sense, static_cast<int>(i), static_cast<int>(j));
      unit.m_BaseSense[i][j] = base;
      // With base 50, a stored bonus of 10 gives sense 60; in the other branch a stored sense of
      // 60 gives bonus 10.
      if (split)
        unit.m_Sense[i][j] = base + unit.m_SenseBonus[i][j];
      else
        unit.m_SenseBonus[i][j] = unit.m_Sense[i][j] - base;
    }
  }
}

void RaiseSensesAtRandom(cChara& unit, const cSystem& system, int scout) {
  if (!AnyPositiveRate()) return;
  int r = DrawInRange(system.m_nRandomSenseMin, system.m_nRandomSenseMax, "random sense");
  double total = r + scout * system.m_dRandomSensePerScout;
  if (system.m_bRandomSenseCapped && total > system.m_nRandomSenseMax)
    total = system.m_nRandomSenseMax;
  double step = system.m_nSenseStep;
  // Neither a step of 0 or less nor an infinite total would let the hand-out finish. Setting the
  // total to 0 skips its loop, and the code below still writes a bonus of 0 everywhere.
  if (step <= 0 || !std::isfinite(total)) {
    // The negated test is also true for NaN, so that case is reported as well.
    if (!(total <= 0)) WriteReport("random sense: step %g or total %g unusable, none raised",
                                   step, total);
    total = 0;
  }
  std::vector<std::vector<double>> table = HandOutSenses(total, step);
  ShapeLike(unit.m_SenseBonus, unit.m_Sense);
  for (std::size_t i = 0; i < unit.m_Sense.size(); ++i) {
    for (std::size_t j = 0; j < unit.m_Sense[i].size(); ++j) {
      double raised = i < table.size() && j < table[i].size() ? table[i][j] : 0.0;
      // Replaces the earlier bonus instead of adding to it, so a repeated call does not build up.
      unit.m_SenseBonus[i][j] = TruncToInt(raised);
      int sense = SenseOr0(unit.m_BaseSense, static_cast<int>(i), static_cast<int>(j)) +
                  unit.m_SenseBonus[i][j];
      // A sum of 100 or more is held at 99: base 95 with bonus 8 gives 99.
      unit.m_Sense[i][j] = sense >= 100 ? kSenseCap : sense;
    }
  }
}
