#pragma once
// The world map: its size, start cell, background, chip types, the chip kind of every cell, the
// world events placed on it and the world-map editor's event palette. One record in
// "data\database\WorldMap.dat"; the program's world map is ProjectWorldMap().

#include "shared/files/cSerial.h"
#include "shared/records/cWorldChip.h"
#include "shared/records/cWorldEvent.h"

#include <string>

class cWorldMap : public cSerial {
 public:
  int m_nWidth;
  int m_nHeight;
  int m_nStride;  // 1 << m_nShift, the smallest power of two not below the width
  int m_nShift;   // bit length of width - 1
  int m_nStartX;
  int m_nStartY;
  int m_nBack;    // back-most background (since 66)
  int m_bUseBackImage;
  std::string m_strName;
  std::string m_strBackImage;
  VECTOR_CLASS<cWorldChip> m_WorldChips;
  VECTOR_CLASS<int> m_Cells;  // chip kind of cell (x, y) at y * m_nStride + x
  VECTOR_CLASS<cWorldEvent> m_Events;
  VECTOR_CLASS<cWorldEvent> m_EventPalette;

  cWorldMap();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  void CheckReferences();

  // --- Map size, event placement and stage numbers ---
  void Resize(int width, int height);
  void ClearCells();
  int HasEventAt(int x, int y) const;
  cWorldEvent* FindEventAt(int x, int y);
  int RemoveEventsAt(int x, int y);
  int RemoveEvent(const cWorldEvent* event);
  void PutEvent(const cWorldEvent& event, int x, int y);
  // The smallest stage number 1-999 that no stage page of a placed event other than `except`
  // uses; 0 when all are taken.
  int NextStageNumber(const cWorldEvent* except) const;
  void AssignStageNumbers(cWorldEvent& event, const cWorldEvent* except) const;

 private:
  // Streams older than 98 carry their own chip types: they become the ten standard ones.
  void UpgradeChips();
};
