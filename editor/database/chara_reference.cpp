#include "editor/database/chara_reference.h"

#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"

namespace {

// The record at its level: the class step on one copy, the growth built from it on a second
// copy, then the level replayed without random numbers.
void ValuesAtLevel(const cChara& record, const int* enemyRates, int scaleAll, int (&values)[kParamCount]) {
  cChara source = record;
  source.ApplyClass(0);
  cChara unit = record;
  unit.InitFromRecord(0, 0, 1, 0, source);
  unit.SetLevel(record.m_nLevel, 1, 1, 0);
  if (enemyRates) unit.ScaleParams(enemyRates, scaleAll);
  for (int k = 0; k < kParamCount; ++k) values[k] = enemyRates ? unit.m_Param[k].m_nCurrent : unit.m_Param[k].m_nValue;
}

}  // namespace

bool ComputeCharaReference(const cChara& record, const int* enemyRates, CharaReference& out) {
  if (record.m_nClass <= 0 || record.m_nClass >= ClassList().count()) return false;
  ValuesAtLevel(record, enemyRates, 0, out.own);
  cChara classOnly = record;
  for (int k = 0; k < kParamCount; ++k) classOnly.m_nInitValue[k] = classOnly.m_nFinalValue[k] = 0;
  ValuesAtLevel(classOnly, enemyRates, 1, out.byClass);
  return true;
}
