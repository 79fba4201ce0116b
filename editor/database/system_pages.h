#pragma once
// The ten system pages of the database sheet, for the sheet that builds them.

#include "editor/database/DLG_DBSYSTEM.h"
#include "editor/database/DLG_DBSYSTEM_10.h"
#include "editor/database/DLG_DBSYSTEM_2.h"
#include "editor/database/DLG_DBSYSTEM_3.h"
#include "editor/database/DLG_DBSYSTEM_4.h"
#include "editor/database/DLG_DBSYSTEM_5.h"
#include "editor/database/DLG_DBSYSTEM_6.h"
#include "editor/database/DLG_DBSYSTEM_7.h"
#include "editor/database/DLG_DBSYSTEM_8.h"
#include "editor/database/DLG_DBSYSTEM_9.h"
