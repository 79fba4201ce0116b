// The formation scene's save menu: the 99 slots, a confirmation, and the save itself. The save
// sound plays only once the file was written; a failed save shows a message and leaves the old
// file as it was.

#include "game/scenes/ready/cReadyScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/save_slots.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/save_slot_list.h"
#include "game/windows/skill_rows.h"

#include <algorithm>

namespace {

constexpr int kListX = 8;
constexpr int kListY = 32;
constexpr int kFirstRowY = 48;
constexpr int kMaxRows = 20;
constexpr int kConfirmX = 272;
constexpr int kConfirmY = 400;
constexpr int kSaveFailedSub = 3;

}  // namespace

// Runs one frame of the menu: 0 scans the slots and continues as 1, the slot list; 2 is the
// confirmation and 3 the failure message. Decisions return without drawing, so the new state
// appears on the next frame.
void cReadyScene::Save() {
  INPUT_CLASS& in = GameInput();
  cParty& party = GameParty();
  int rows = std::min(kSaveSlotCount, kMaxRows);
  if (m_nSub == 0) {
    // Forces the remembered slot into the list: with 99 slots, -1 becomes 0 and 120 becomes 98.
    int last = std::max(0, std::min(party.m_nLastSaveSlot, kSaveSlotCount - 1));
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, last, 0, 0};
    ScanSaveSlots(SaveSlotList());
    // Keeps the window full at the end of the list: slot 95 with 20 rows scrolls to 79, not 95.
    m_nScroll = std::min(last, kSaveSlotCount - rows);
    m_Cursor.MoveList(0, 1, m_nScroll, kFirstRowY, 16, kListX, rows, kSaveSlotCount, 1, nullptr);
    m_nSub = 1;
  }
  if (m_nSub == kSaveFailedSub) {
    if (RunMessage()) return;
    return;
  }
  if (m_nSub == 1) {
    if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kFirstRowY, 16, kListX, rows, kSaveSlotCount, 1, nullptr)) SendPlaySE(0);
    if (in.m_wButton & kBtnZ) {
      SendPlaySE(1);
      // The confirmation starts on row 1, which only closes it; saving takes a move to row 0.
      m_Cursor.PushAt(0, 1);
      m_nSub = 2;
      return;
    }
    if (CancelToMainMenu()) return;
    DrawScene(false, true);
    DrawSaveSlotList(&g_DD.sdBackBuffer, kListX, kListY, SaveSlotList(), m_nScroll, rows);
    DrawCursorAtTop();
    return;
  }
  // Sub-state 2: the confirmation on the chosen slot.
  if (MoveMenuRow(m_Cursor, in.m_wDir, kConfirmX, kConfirmY, 2)) SendPlaySE(0);
  if (in.m_wButton & kBtnZ) {
    // Slot and choice are read before the pop, which drops the confirmation's cursor entry and
    // makes the slot's entry current again.
    int slot = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->nRow : 0;
    int choice = m_Cursor.m_pCurrent->nRow;
    m_Cursor.Pop(1);
    m_nSub = 1;
    if (choice == 0) {
      int previous = party.m_nLastSaveSlot;
      // Already set while the save runs, and put back if it fails, so the menu does not reopen on
      // a slot that was never written.
      party.m_nLastSaveSlot = slot;
      if (SaveGameToSlot(slot)) {
        SendPlaySE(12);
        // The list is drawn from the scanned slots, so it needs a new scan to show the fresh save.
        ScanSaveSlots(SaveSlotList());
      } else {
        party.m_nLastSaveSlot = previous;
        SendPlaySE(3);
        ShowMessage("セーブできませんでした", 1, kSaveFailedSub);
      }
    } else {
      SendPlaySE(1);
    }
    return;
  }
  if (in.m_wButton & kBtnX) {
    SendPlaySE(2);
    m_Cursor.Pop(1);
    m_nSub = 1;
    return;
  }
  DrawScene(false, true);
  DrawSaveSlotList(&g_DD.sdBackBuffer, kListX, kListY, SaveSlotList(), m_nScroll, rows);
  std::string text = SystemTerm(17) + "\n" + SystemTerm(18);
  g_Fonts[2].DrawTextBox(&g_DD.sdBackBuffer, kConfirmX, kConfirmY, 0, 0, text.c_str(), 16);
  if (m_Cursor.m_pPrevious) DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
  // The position comes from the row: row 0 stands at y 400, row 1 at 416.
  DrawCursor(kConfirmX, kConfirmY + 16 * m_Cursor.m_pCurrent->nRow);
}
