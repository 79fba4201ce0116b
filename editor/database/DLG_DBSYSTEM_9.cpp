#include "editor/database/DLG_DBSYSTEM_9.h"

#include "shared/records/cIni.h"

DLG_DBSYSTEM_9::DLG_DBSYSTEM_9(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  BindMenusAndTerms(9);
  // Row i edits key i. Only a key of kind 0 has a default value; the default edit of a row of
  // another kind (only a file made elsewhere holds one) stays unbound and disabled, so no row
  // shows another row's value.
  VECTOR_CLASS<cIni>& ini = CurrentSystem().m_Ini;
  for (int i = 0; i < 6; ++i) {
    const SystemIniRow& row = kSys9Ini[i];
    if (i >= ini.count()) {
      m_Unbound.insert(m_Unbound.end(), {row.key, row.value});
      continue;
    }
    AddText(row.key, &ini[i].m_strKey, kIniKeyMaxBytes, false);
    if (ini[i].m_nReserved == 0)
      AddInt(row.value, row.spin, &ini[i].m_nDefault, 0, 99);
    else
      m_Unbound.push_back(row.value);
  }
}
