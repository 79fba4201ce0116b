#pragma once
// One page of a stage event: when it may run (appearance conditions, trigger timing, target
// condition) and its actions. Owned by its event's page list.

#include "shared/files/cSerial.h"
#include "shared/records/cEventAct.h"

#include <string>

class cEventPage : public cSerial {
 public:
  int m_nGraphic;
  int m_bTurnA;            // turn condition A: base and step
  int m_nTurnABase;
  int m_nTurnAStep;
  int m_bTurnB;            // turn condition B: from..to
  int m_nTurnBFrom;
  int m_nTurnBTo;
  int m_bEventVarCond;
  int m_nEventVarValue;
  int m_nEventVarCompare;  // ComparisonNames
  int m_nGVal;             // common variable of the condition; 0 none
  int m_nGValValue;
  int m_nGValCompare;
  int m_bFirstOnly;        // only while the stage has not been cleared before
  int m_nArea;             // EventAreaNames
  int m_nTarget;           // EventTargetNames
  int m_nPresence;         // PresenceCondNames
  int m_nFriend;           // ally condition: player character; 0 any
  int m_nGroupPos;         // position group of the area
  int m_bEnemyGroup;
  int m_nEnemyGroup;
  int m_bEnemyID;
  int m_nEnemyID;
  int m_nTiming;           // TriggerTimingNames
  std::string m_strCommand;  // special command of the timings E-1 and E-2
  int m_bContinue;         // may run after an earlier page ran for the same timing
  VECTOR_CLASS<cEventAct> m_Acts;

  cEventPage();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Position group and ally condition out of range become 0.
  void CheckReferences();

  // True when the turn conditions that are switched on hold on `turn`. A: the turn equals the
  // base (step 0), is at least the base (step 1), or turn mod step equals the base. B: the turn
  // lies within from..to.
  bool TurnConditionsHold(int turn) const;
};
