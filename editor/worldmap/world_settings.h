#pragma once
// The values of the world-map settings dialog and what its OK does with them, apart from the
// window: clamping to the fields' ranges, resizing the map and the reference checks that pull
// the start cell and the events into the new size.

#include <string>

class cWorldMap;

struct WorldMapSettings {
  int nWidth = 20;
  int nHeight = 15;
  int nStartX = 0;
  int nStartY = 0;
  int nBack = 1;
  int bUseBackImage = 0;
  std::string strBackImage;

  static constexpr int kMaxWidth = 200;
  static constexpr int kMaxHeight = 150;

  static WorldMapSettings From(const cWorldMap& world);
  // Width 1-200, height 1-150, start x 0-199, start y 0-149, flag 0 or 1, background 1 or more.
  void Clamp();
};

// Clamps `settings`, writes them into `world`, resizes it (cells inside both sizes keep their
// chips) and runs its reference checks.
void ApplyWorldMapSettings(cWorldMap& world, WorldMapSettings settings);
