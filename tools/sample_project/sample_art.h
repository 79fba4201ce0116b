#pragma once
// The pictures of the sample project, each drawn by code. Colour-keyed pictures leave their
// empty parts in the transparent colour.

#include "tools/sample_project/Canvas.h"

// Terrain: stage chips (8 a row of 32 x 32), world-map chips, and the backgrounds.
Canvas MakeMapChips();
Canvas MakeWorldMapChips();
Canvas MakeBackground(int kind);  // 0 grass field, 1 forest, 2 hills, 3 fort, 4 night sky
// Interface pieces.
Canvas MakeWindowSkin();
Canvas MakeSymbols();
Canvas MakeAccessory();
Canvas MakePopupDigits();
Canvas MakeSmallDigits();
Canvas MakeTimeGauge();
Canvas MakeWords();
Canvas MakeTitle();
Canvas MakeGameMode();
Canvas MakePaletteSwatch();
Canvas MakeEventSheet();
Canvas MakeWorldEventSheet();
Canvas MakeCrest();  // the picture of the media list
Canvas MakeDebugGrid();
// Units and effects.
// Character sheets 0..7: rows of 48-pixel frames (0-3 walk, 4-6 attack, 7 hurt, 8 casting,
// 9 down); the colour layer keeps only the tunic, the part a class's colour change tints.
Canvas MakeCharacterSheet(int sheet);
Canvas MakeCharacterColorSheet(int sheet);
Canvas MakeMapCharaSheet();
Canvas MakeEffectSheet(int sheet);  // sheet 0..7

// The sample's unit graphics (rows of the character sheets), by class.
enum SampleGraphic {
  kGraphicSword = 1,
  kGraphicLance = 2,
  kGraphicBow = 3,
  kGraphicMage = 4,
  kGraphicHealer = 5,
  kGraphicFlier = 6,
  // The enemies' figures.
  kGraphicBandit = 7,
  kGraphicSoldier = 8,
  kGraphicHunter = 9,
  kGraphicSorcerer = 10,
  kGraphicDragoon = 11,
  kGraphicGeneral = 12,
};
constexpr int kSampleGraphicCount = 13;  // 0 draws nothing

// Stage chips by cell of the chip sheet.
enum SampleChip { kChipPlain, kChipForest, kChipHill, kChipWater, kChipRoad, kChipFort,
                  kChipWall, kChipBridge };
// World chips by cell of the world chip sheet.
enum SampleWorldChip { kWorldGrass, kWorldForest, kWorldHill, kWorldMountain, kWorldSea,
                       kWorldRoad, kWorldSand, kWorldBridge };

// The Editor's tool-bar strips (16 x 15 per button).
Canvas MakeToolBarPalette();
Canvas MakeToolBarTestPlay();
Canvas MakeToolBarPen();
Canvas MakeToolBarWorldPalette();
