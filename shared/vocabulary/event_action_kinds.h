#pragma once
// The event-action kinds: the kind stored in an action indexes this table, which fixes how many
// integer and text parameters the action carries and whether the initial event may use it.
// Row 0 is the empty kind.

constexpr int kEventActionKindCount = 27;

struct EventActionKind {
  const char* name;
  int paramCount;
  int textCount;
  int initialEvent;  // 1: offered while the initial event is edited
};

extern const EventActionKind EventActionKinds[kEventActionKindCount];

// The row of `kind`; the empty row 0 for a kind outside the table.
const EventActionKind& EventActionKindAt(int kind);

// The value ranges of the status operation's operands, indexed by status number.
struct StatusValueRange {
  const char* name;
  int low;
  int high;
};

extern const StatusValueRange StatusValueRanges[2];
