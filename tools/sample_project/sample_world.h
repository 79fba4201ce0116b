#pragma once
// The sample project's world map: land, sea and roads, with the three stages in order.

#include "shared/records/cWorldMap.h"

cWorldMap BuildSampleWorldMap();
