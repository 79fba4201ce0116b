#pragma once
// One action of an event page: a kind from the event-action kinds and the kind's integer and
// text parameters. Owned by its page's action list (or an action-palette entry).

#include "shared/files/cSerial.h"

#include <string>

class cEventAct : public cSerial {
 public:
  int m_nKind;                       // EventActionKinds row, 1 to 26; 0 is the empty kind
  VECTOR_CLASS<int> m_Params;        // as many as the kind's parameter count
  VECTOR_CLASS<std::string> m_Texts;  // as many as the kind's text count

  cEventAct();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the action, brings an older one to the current kinds and parameters, then checks it.
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Gives both lists the kind's lengths and applies the kind's parameter limits. A kind outside
  // the table becomes the empty kind (reported).
  void CheckReferences();

 private:
  void Upgrade(int fileVersion);
  // Puts `value` at `index`, moving the later entries up one place; the last one falls off.
  void InsertParam(int index, int value);
  void FitListsToKind();
};
