#pragma once
// A player character: a unit with the recruiting switches. The friend list of the database owns
// the entries; the party owns the recruited units.

#include "shared/records/cChara.h"

class cFriend : public cChara {
 public:
  int m_nReserved1;
  int m_nReserved2;
  int m_bRecruitable;  // offered by the recruiting place from the start
  int m_bHireAgain;
  int m_bNoRelease;
  int m_bRegenerate;   // the recruiting place's copy is rebuilt after every stage clear

  cFriend();
  void ResetToDefault() override;

  // The unit check, then the effective values.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // The stream, its upgrades and the unit check; then the program's own step, when one is
  // installed (the Game checks the skills and rebuilds party members from the database).
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;
};

// The program's own last step of cFriend::Load (null: none, the Editor's form).
using FriendLoadHook = void (*)(cFriend& unit);
void SetFriendLoadHook(FriendLoadHook hook);
