/*
 * Derives control states and picture positions from plain values; ApplyWorldEventKindRule alone
 * writes to the page.
 */
#include "editor/worldmap/world_event_page_rules.h"

#include "shared/records/cWorldEventPage.h"

WorldEventPageEnables WorldEventPageEnablesFor(const cWorldEventPage& page) {
  WorldEventPageEnables e;
  e.bCondValue = page.m_nGVal != 0;
  bool stage = page.m_nType == kWorldEventStage;
  e.bStageFields = stage;
  e.bStageOptions = stage;
  // A variation flag left set on a page of another kind enables nothing.
  e.bVariation = stage && page.m_bVariation != 0;
  return e;
}

void ApplyWorldEventKindRule(cWorldEventPage& page) {
  if (page.m_nType != kWorldEventStage) page.m_nStageNum = 0;
}

int WorldEventPreviewColumn(int stageNumber) { return stageNumber == 0 ? 32 : 0; }

// A partial row is not counted: 100 pixels give 3.
int WorldEventGraphicCount(int pictureHeight) { return pictureHeight > 0 ? pictureHeight / 32 : 0; }
