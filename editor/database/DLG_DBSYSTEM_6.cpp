/*
 * Binds page 6's menus and terms, then three initial window settings.
 */
#include "editor/database/DLG_DBSYSTEM_6.h"

DLG_DBSYSTEM_6::DLG_DBSYSTEM_6(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  cSystem& s = CurrentSystem();
  BindMenusAndTerms(6);
  AddNumber<short>(m_Shorts, kSys6ConfigInits[0].edit, kSys6ConfigInits[0].spin, &s.m_nWindowColor, 0, 359, 1);
  // Brightness and alpha run from -255 to 255, which a byte could not hold, hence short.
  AddNumber<short>(m_Shorts, kSys6ConfigInits[1].edit, kSys6ConfigInits[1].spin, &s.m_nWindowBrightness, -255, 255,
                   1);
  AddNumber<short>(m_Shorts, kSys6ConfigInits[2].edit, kSys6ConfigInits[2].spin, &s.m_nWindowAlpha, -255, 255, 1);
}
