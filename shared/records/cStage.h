#pragma once
// One stage: the map chips, position groups, placed enemies, events and the texts of its end
// conditions, with its rewards and settings. One record in a stage file ("data\stg\*.stg2");
// the program's open stage is ProjectStage().

#include "shared/files/cSerial.h"
#include "shared/records/cEndCond.h"
#include "shared/records/cEvent.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cPutEnemy.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// Map sides the Editor offers; a stage file stating another size is refused.
constexpr int kMaxStageSide = 64;

class cStage : public cSerial {
 public:
  int m_nWidth;
  int m_nHeight;
  int m_nStride;               // 1 << m_nShift, always above the width
  int m_nShift;                // bit length of the width
  int m_nStartGroup;           // the friends' start positions: index into m_GroupPos
  int m_nRewardType;           // party variable of the clear reward (since 87)
  int m_nReward;
  int m_nRewardTurnCut;        // since 118
  int m_bRewardTurnCutPercent; // since 127
  int m_nRepeatRewardPercent;
  int m_nExpPercent;
  int m_nExpClearedPercent;
  int m_nMoneyPercent;         // since 87
  int m_nMoneyClearedPercent;  // since 87
  std::string m_strName;
  int m_nBack;                 // since 66
  int m_nBgm;
  int m_bAllGroupsAppear;      // since 47
  int m_bShowClear;            // since 84
  int m_bShowGameOver;         // since 84
  VECTOR_CLASS<int> m_Chips;   // terrain index of cell (x, y) at y * m_nStride + x
  VECTOR_CLASS<cGroupPos> m_GroupPos;
  VECTOR_CLASS<cPutEnemy> m_PutEnemy;
  VECTOR_CLASS<cEvent> m_OldEvents;  // read from streams older than 108 only; never written
  VECTOR_CLASS<cEvent> m_Events;
  VECTOR_CLASS<cEndCond> m_WinTexts;
  VECTOR_CLASS<cEndCond> m_LoseTexts;
  VECTOR_CLASS<cEndCond> m_OtherTexts;
  // Run-time value of the Game's map scene; not part of the stream.
  int m_nRuntime = 0;

  cStage();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  void CheckReferences();

  // --- Map size and event placement ---
  // The placement calls keep an index of the cells that hold events, so that placing one costs
  // the same however many the stage has. The index follows m_Events by its address and count;
  // code that moves an event to another cell in place calls EventsChanged().
  void ResizeMap(int width, int height);
  void ClearChips();
  int HasEventAt(int x, int y) const;
  cEvent* FindEventAt(int x, int y);
  int RemoveEventsAt(int x, int y);
  int RemoveEvent(const cEvent* event);
  void PutEvent(const cEvent& event, int x, int y);
  void EventsChanged() const { m_EventIndex.valid = false; }

 private:
  BOOL ExchangeLists(int mode, const cStage* o, HANDLE file, int version);
  // The number of events at each cell that holds any, rebuilt when m_Events changed.
  std::unordered_map<std::uint64_t, int>& EventIndex() const;
  int EventsAt(int x, int y) const;
  void EventIndexFollowsList() const;

  // A copy of a stage starts without an index and builds its own.
  struct EventCellIndex {
    std::unordered_map<std::uint64_t, int> cells;
    const cEvent* data = nullptr;  // m_Events as indexed
    std::size_t count = 0;
    bool valid = false;
    EventCellIndex() = default;
    EventCellIndex(const EventCellIndex&) {}
    EventCellIndex& operator=(const EventCellIndex&) {
      valid = false;
      return *this;
    }
  };
  mutable EventCellIndex m_EventIndex;
};
