#pragma once
// What the number, sound, skill and friend kind dialogs decide, apart from their windows: the
// slots a new action starts with, which status-operation controls are enabled, and whether the
// initial event refuses a status operation.

class cEventAct;

// Writes the defaults of a new action of the action's kind into its slots (the slots must
// already have the kind's count); kinds without defaults keep their zeros.
void WriteNewActionDefaults(cEventAct& act);

// The selections of the status operation's dialog that decide its enabled controls.
struct StatusChoice {
  int leftKind = 0;      // 0 a status, 1 a variable
  int leftOwner = 0;     // 0 the character
  int leftVarKind = 0;   // 0 common, 1 event variable
  int rightKind = 0;     // 0 constant, 1 random, 2 status, 3 variable
  int rightOwner = 0;
  int rightVarKind = 0;
};

struct StatusControlStates {
  bool leftOwner = false, leftStatus = false, leftVarKind = false, leftCommon = false;
  bool constant = false, random = false, rightStatus = false, rightVarKind = false, rightCommon = false;
};

StatusControlStates StatusStates(const StatusChoice& choice);

// The message that refuses OK in the initial event (a character's status or an event
// variable on either side); null when the choice may be stored.
const char* StatusInitialEventRefusal(const StatusChoice& choice);
