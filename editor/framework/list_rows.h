#pragma once
// Choosing a row of a dialog's list box as a person's click chooses it, for windows that open on
// a given row (the database pages on a record, the event editor on a page and action line).

#include "platform/core/win_types.h"

// Row `row` (kept within the rows) of list box `listId` in `dialog` chosen alone and scrolled
// into view; the dialog then hears the list's LBN_SELCHANGE, as after a click on the row.
void ChooseListRow(HWND dialog, WORD listId, int row);
