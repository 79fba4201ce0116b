// The system pages' rules without a window: what each page's checks and combos enable, and the
// reference action counts of page 3.

#include "editor/database/system_page_rules.h"
#include "resources/database_system_dialogs.h"

#include <gtest/gtest.h>

#include <set>
