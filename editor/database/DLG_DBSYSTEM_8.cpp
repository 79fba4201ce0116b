/*
 * Leaves all of its binding to BindMenusAndTerms, called for page 8.
 */
#include "editor/database/DLG_DBSYSTEM_8.h"

DLG_DBSYSTEM_8::DLG_DBSYSTEM_8(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  BindMenusAndTerms(8);
}
