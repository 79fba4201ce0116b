/*
 * Selects and scrolls to one list box row by messages, then tells the dialog itself, since a list
 * box sends no LBN_SELCHANGE for a selection made by message.
 */
#include "editor/framework/list_rows.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"

#include <algorithm>

void ChooseListRow(HWND dialog, WORD listId, int row) {
  HWND list = GetDlgItem(dialog, listId);
  const int rows = list ? static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) : 0;
  if (rows <= 0) return;
  row = std::clamp(row, 0, rows - 1);
  // Index -1 addresses every row, so the old selection is gone before the one row is chosen.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, row);
  SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
  SendMessageA(list, LB_SETANCHORINDEX, static_cast<WPARAM>(row), 0);
  // The list box moves its top row only when told: the row is brought inside the rows it shows.
  RECT client{};
  GetClientRect(list, &client);
  // At least 1, even for a very low box. With 5 rows shown from top 0, row 7 gives top 3 and
  // stands last.
  const int shown = std::max<int>((client.bottom - 2 * kListFrame) / kListRowHeight, 1);
  int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  if (row < top)
    top = row;
  else if (row >= top + shown)
    top = row - shown + 1;
  SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
