#pragma once
// One move-AI entry of an enemy or a placement: where to go and what to do there, optionally
// only when its conditions hold. Its owner (enemy, placement or template) holds it by value.

#include "shared/files/cSerial.h"

class cMoveAI : public cSerial {
 public:
  int m_nRange;          // 0 whole map, 1 action range, 2 own cell and its four neighbours
  int m_nTarget;         // 0..10
  int m_nAction;         // 0 wait, 1 battle, 2 recover
  int m_nList;
  int m_nSkill;
  int m_nDestGroup;      // position group of the stage used as destination
  int m_bHasConds;
  int m_bCondGroupRange;
  int m_bCondLatch;
  int m_bCondStatus;
  int m_nStatusProperty; // 0 HP, 1 SP
  int m_nStatusValue;
  int m_bStatusPercent;
  int m_nStatusCompare;
  int m_bCondVariable;
  int m_nVariable;       // common variable number
  int m_nVariableValue;
  int m_nVariableCompare;
  int m_bCondMoved;
  int m_nJudge;          // 0 all conditions, 1 any condition
  int m_bCondMet;        // play state

  // Index of the destination group in the running stage, set by the Game when it builds the
  // unit; -1 until then. Not part of the stream.
  int m_nDestGroupIndex = -1;

  cMoveAI();

  // Whether any of the four condition switches is set.
  int HasCondition() const;

  // A list beyond the skill database becomes 0, then a skill beyond that list 0, and a
  // destination group of -1 or beyond the stage's groups 0.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;
};
