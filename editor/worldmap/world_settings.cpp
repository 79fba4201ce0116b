/*
 * Carries the settings as a separate copy: From reads them out of the map, and the map changes
 * only when ApplyWorldMapSettings writes them back.
 */
#include "editor/worldmap/world_settings.h"

#include "shared/records/cWorldMap.h"

#include <algorithm>

WorldMapSettings WorldMapSettings::From(const cWorldMap& world) {
  WorldMapSettings s;
  s.nWidth = world.m_nWidth;
  s.nHeight = world.m_nHeight;
  s.nStartX = world.m_nStartX;
  s.nStartY = world.m_nStartY;
  s.nBack = world.m_nBack;
  s.bUseBackImage = world.m_bUseBackImage;
  s.strBackImage = world.m_strBackImage;
  return s;
}

void WorldMapSettings::Clamp() {
  nWidth = std::clamp(nWidth, 1, kMaxWidth);
  nHeight = std::clamp(nHeight, 1, kMaxHeight);
  // The limit is the largest map, not the chosen size: with a width of 20, a start x of 150 passes
  // here and is left to CheckReferences.
  nStartX = std::clamp(nStartX, 0, kMaxWidth - 1);
  nStartY = std::clamp(nStartY, 0, kMaxHeight - 1);
  bUseBackImage = bUseBackImage ? 1 : 0;
  nBack = std::max(nBack, 1);
}

void ApplyWorldMapSettings(cWorldMap& world, WorldMapSettings settings) {
  settings.Clamp();
  world.m_nStartX = settings.nStartX;
  world.m_nStartY = settings.nStartY;
  world.m_nBack = settings.nBack;
  world.m_bUseBackImage = settings.bUseBackImage;
  world.m_strBackImage = settings.strBackImage;
  // The resize must come first, because the reference checks work on the new size.
  world.Resize(settings.nWidth, settings.nHeight);
  world.CheckReferences();
}
