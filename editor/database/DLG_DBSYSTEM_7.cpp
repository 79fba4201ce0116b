/*
 * Leaves all of its binding to BindMenusAndTerms, called for page 7.
 */
#include "editor/database/DLG_DBSYSTEM_7.h"

DLG_DBSYSTEM_7::DLG_DBSYSTEM_7(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  BindMenusAndTerms(7);
}
