// The formation scene's unit screen: choosing and exchanging members on the grid, and the skill
// screen of one member with its command menu (learn from the stock, swap with the reserve,
// equip, restore uses against money, sell, forget) and the reordering of skills.

#include "game/scenes/ready/cReadyScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_exchange.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/stock_list.h"
#include "game/rules/unit/skill_trade.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

constexpr int kUpperX = 16;
constexpr int kUpperY = 232;
constexpr int kLowerX = 360;
constexpr int kCommandX = 256;
constexpr int kCommandY = 248;
constexpr int kMaxRows = 10;
// The sub-state in which Status only runs a message; the other number given to ShowMessage beside
// it is the screen the message belongs to.
constexpr int kMessageSub = 17;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }
void Se(int number) { SendPlaySE(number); }

// Null for a list number outside the unit's lists; the two helpers below build on that.
VECTOR_CLASS<cAcqSkill>* Entries(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists, int list) {
  if (list < 0 || list >= lists.count()) return nullptr;
  return &lists[static_cast<std::size_t>(list)];
}
int CountOf(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists, int list) {
  VECTOR_CLASS<cAcqSkill>* e = Entries(lists, list);
  return e ? e->count() : 0;
}
// Points into the unit's own list, so a write through it changes the unit. Null for a bad list or
// row, which callers use as their test for "nothing there".
cAcqSkill* EntryAt(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists, int list, int row) {
  VECTOR_CLASS<cAcqSkill>* e = Entries(lists, list);
  if (!e || row < 0 || row >= e->count()) return nullptr;
  return &(*e)[static_cast<std::size_t>(row)];
}
// The party's live stock, not a copy; null when the party has no stock for this list.
StockList* PartyStock(int list) {
  StockLists& stock = GameParty().m_Stock;
  if (list < 0 || list >= stock.count()) return nullptr;
  return &stock[static_cast<std::size_t>(list)];
}
const cSkillList* ListRecord(int list) { return SkillListAt(list); }

// The next occupied slot from `slot` in steps of `step` (wrapping over the 64 slots).
int StepMember(int slot, int step) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  for (int n = 1; n <= kPartySlots; ++n) {
    // The second addition and remainder keep the result positive when stepping back: from slot 0
    // by -1 the first remainder is -1, which becomes 63. The last round, n = 64, comes back to
    // `slot` itself, so a lone member finds itself.
    int s = ((slot + step * n) % kPartySlots + kPartySlots) % kPartySlots;
    if (s < members.count() && members[static_cast<std::size_t>(s)].m_nClass != 0) return s;
  }
  return slot;
}

// The chosen acquired slot of a running command: the upper list's row under the skill screen's
// cursor entry.
int ChosenSlot(CURSOR_CLASS& cursor, const int* depths) {
  // The stack depth noted for sub-state 3. The entry just below it stays the skill screen's own
  // however many menus are pushed above, so the commands need not count their levels. A depth that
  // does not fit the stack gives row 0.
  int depth = depths[3];
  if (depth < 1 || depth > cursor.m_Stack.count()) return 0;
  return cursor.m_Stack[static_cast<std::size_t>(depth - 1)].nRow;
}

}  // namespace

// Null for an empty slot too. The skill sub-states dereference this without a test because Status
// checks it before calling them.
cFriend* cReadyScene::Member() {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  if (m_nMember < 0 || m_nMember >= members.count()) return nullptr;
  cFriend* unit = &members[static_cast<std::size_t>(m_nMember)];
  return unit->m_nClass != 0 ? unit : nullptr;
}

// Runs the grid itself in sub-states 1 and 2 and hands the others to one method each. Sub-state 0
// sets up the cursor and continues as 1 in the same frame.
void cReadyScene::Status() {
  INPUT_CLASS& in = GameInput();
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kGridX, kGridY};
    m_nScroll = 0;
    m_nListCount = CountSkillLists(kUseFormation);
    Enter(1);
  }
  if (m_nSub == 1 || m_nSub == 2) {
    MoveGridCell();
    const CURSOR_ENTRY at = *m_Cursor.m_pCurrent;
    int slot = at.nColumn + kPartyColumns * at.nRow;
    if (m_nSub == 1) {
      if (in.m_wButton & kBtnZ) {
        cFriend* unit = GetMemberAtCell(at.nColumn, at.nRow);
        // An empty cell is refused, and so is a member for whom no list can be chosen; on success
        // m_nList is already set for the skill screen.
        if (!unit || !SelectCharaSkillList(&m_nList, kUseFormation, unit)) {
          Se(3);
          return;
        }
        Se(1);
        m_nMember = slot;
        m_nScroll = 0;
        m_Cursor.Push(0);
        Enter(3);
        return;
      }
      if (in.m_wButton & kBtnF) {
        Se(1);
        // The first cell of the exchange stays behind as the previous entry while the cursor moves
        // on to the second.
        m_Cursor.Push(1);
        Enter(2);
        return;
      }
      if (CancelToMainMenu()) return;
    } else {
      if (in.m_wButton & (kBtnZ | kBtnF)) {
        const CURSOR_ENTRY* first = m_Cursor.m_pPrevious;
        int firstSlot = first ? first->nColumn + kPartyColumns * first->nRow : slot;
        // Exchanging a cell with itself is refused and the mark stays, so another cell can still
        // be picked.
        if (firstSlot == slot) {
          Se(3);
          return;
        }
        Se(1);
        // Slots are exchanged, not units looked up: neither cell is tested here for holding a
        // member.
        SwapMembers(firstSlot, slot);
        m_Cursor.Pop(2);
        m_nSub = 1;
        return;
      }
      if (CancelMarkTo(1)) return;
    }
    DrawScene(true, true);
    const bool swapping = m_nSub == 2 && m_Cursor.m_pPrevious;
    // The main menu's remembered row stays in view beside the menu, the unit's description
    // below it; the first cell of a swap is marked on the grid instead.
    const CURSOR_ENTRY* menuRow = swapping ? nullptr : m_Cursor.GetMemory(1);
    if (const cFriend* unit = GetMemberAtCell(at.nColumn, at.nRow))
      DrawStatus(Back(), 16, 16, *unit, 0, menuRow ? menuRow->y + 16 : 0);
    if (menuRow) DrawMemoryMark(menuRow->x, menuRow->y);
    if (swapping) DrawMemoryMark(m_Cursor.m_pPrevious->x + 8, m_Cursor.m_pPrevious->y + 8);
    DrawGridCursor(at.x, at.y);
    return;
  }
  // Protects the skill screens below, which all use the member without a test.
  if (!Member()) {
    BackTo(1);
    return;
  }
  switch (m_nSub) {
    case 3: case 4: case 5: case 6: SkillScreen(); break;
    case 7: SkillCommand(); break;
    case 8: SkillLearn(false); break;
    case 9: SkillLearn(true); break;
    case 10: SkillReserveMove(); break;
    case 11: SkillRestore(); break;
    case 15: SkillSell(); break;
    case 16: SkillForget(); break;
    case kMessageSub: RunMessage(); break;
    // A sub-state with no screen of its own falls back to the skill screen.
    default: BackTo(3); break;
  }
}

// Draws the member's screen with the held skills on the left. `lower` picks the window beside
// them: 0 the following list, 1 the reserve, 2 the party's stock. `guide` is off while a command
// runs.
void cReadyScene::DrawSkillScreen(int lower, bool guide) {
  cFriend& unit = *Member();
  DrawScene(true, true);
  DrawStatus(Back(), 16, 16, unit, 0);
  int upperRows = std::min(CountOf(unit.m_Slots, m_nList), kMaxRows);
  DrawSkillWindow(Back(), kUpperX, kUpperY, unit, m_nList, m_nScroll, upperRows);
  if (lower == 0) DrawNextSkillWindow(248, kUpperY, unit, m_nList, kUseFormation);
  if (lower == 1) {
    int rows = std::min(CountOf(unit.m_ReserveSlots, m_nList), kMaxRows);
    DrawReserveWindow(Back(), kLowerX, kUpperY, unit, m_nList, m_nLowerScroll, rows);
  }
  if (lower == 2) {
    StockList* stock = PartyStock(m_nList);
    // A list without stock shows no rows, and the window is then left out entirely.
    int rows = stock ? std::min(stock->count(), kMaxRows) : 0;
    // Taken through the saved depth because the current cursor entry is on the stock, or on the
    // confirmation above it.
    cAcqSkill* chosen = EntryAt(unit.m_Slots, m_nList, ChosenSlot(m_Cursor, m_nCursorDepth));
    if (stock)
      DrawStockWindowEx(Back(), kLowerX, kUpperY, *stock, m_nList, m_nLowerScroll, rows, 1, kNoPrice, 0, &unit,
                        chosen ? &chosen->m_Slot : nullptr, &unit, "", "");
  }
  if (guide)
    DrawSkillGuide(Back(), kUpperX, kUpperY, m_nList, upperRows, m_nListCount, lower == 1, 0, 0, 1, 1);
}

// One method for four sub-states: 3 browses the held skills and 5 the reserve, while 4 and 6
// reorder the same two sides with a first entry marked.
void cReadyScene::SkillScreen() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  const cSkillList* list = ListRecord(m_nList);
  bool reserveSide = m_nSub == 5 || m_nSub == 6;
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists = reserveSide ? unit.m_ReserveSlots : unit.m_Slots;
  int total = CountOf(lists, m_nList);
  int rows = std::min(total, kMaxRows);
  // A reference, so moving the cursor changes the offset of the side in use and leaves the other
  // side's window where it was.
  int& scroll = reserveSide ? m_nLowerScroll : m_nScroll;
  int x = reserveSide ? kLowerX : kUpperX;
  // Only the reordering states have a marked entry; when browsing, the previous entry belongs to
  // another screen.
  CURSOR_ENTRY* mark = (m_nSub == 4 || m_nSub == 6) ? m_Cursor.m_pPrevious : nullptr;
  if (MoveListRow(m_Cursor, in.m_wDir, scroll, kUpperY + 16, 16, x, rows, total, 1, mark)) Se(0);
  int row = m_Cursor.m_pCurrent->nRow;
  if (m_nSub == 3) {
    if (in.m_wButton & kBtnS) {
      Se(5);
      // StepMember ends on an occupied slot, at worst the same one, so Member() is not null below.
      // The list is then chosen again because the new member may not have the current one.
      m_nMember = StepMember(m_nMember, 1);
      SelectCharaSkillList(&m_nList, kUseFormation, Member());
      return;
    }
    if (in.m_wButton & kBtnA) {
      Se(5);
      m_nMember = StepMember(m_nMember, -1);
      SelectCharaSkillList(&m_nList, kUseFormation, Member());
      return;
    }
    if (in.m_wButton & kBtnC) {
      Se(5);
      const void* none = nullptr;
      int before = m_nList;
      // Advances m_nList and is given the cursor's row to reset; the scroll offset is handled
      // here, and only when the list really changed.
      NextSkillListReset(&m_nList, &none, &m_Cursor.m_pCurrent->nRow, kUseFormation);
      if (m_nList != before) m_nScroll = 0;
      return;
    }
    if (in.m_wButton & kBtnZ) {
      Se(1);
      // Decide always sounds, but the menu opens only if it has an enabled command and the cursor
      // stands on an entry.
      if (list && cCmd::GetEnableCount(list->m_MenuCmds) > 0 && row < total) {
        m_Cursor.Push(0);
        Enter(7);
      }
      return;
    }
    if (CancelTo(1)) return;
    if ((in.m_wButton & kBtnV) && list && list->m_bReserve) {
      Se(5);
      // The reserve starts at its top, while m_nScroll still holds the place in the held skills
      // for the way back.
      m_nLowerScroll = 0;
      m_Cursor.Push(0);
      Enter(5);
      return;
    }
    // An empty list has no entry to mark, so reordering does not start.
    if ((in.m_wButton & kBtnF) && total > 0) {
      Se(1);
      m_Cursor.Push(1);
      Enter(4);
      return;
    }
  } else if (m_nSub == 5) {
    if (in.m_wButton & (kBtnZ | kBtnF)) {
      Se(1);
      m_Cursor.Push(1);
      Enter(6);
      return;
    }
    if (CancelTo(1)) return;
    // The same key that opened the reserve closes it, unless the list key is pressed in the same
    // frame.
    if ((in.m_wButton & kBtnV) && !(in.m_wButton & kBtnC)) {
      Se(5);
      BackTo(3);
      return;
    }
  } else {
    // 4 and 6: reordering, the first entry marked.
    int back = m_nSub == 4 ? 3 : 5;
    if (in.m_wButton & (kBtnZ | kBtnF)) {
      int first = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->nRow : row;
      // The equal-row test comes first, so no exchange is tried on a single entry. A refusal keeps
      // the mark and the sub-state.
      if (first == row || !SwapSkillEntries(unit, m_nList, reserveSide, first, reserveSide, row)) {
        Se(3);
        return;
      }
      Se(1);
      m_Cursor.Pop(2);
      // The pop above already removed the marked level, so only the sub-state number is left to
      // set.
      m_nSub = back;
      return;
    }
    if (CancelMarkTo(back)) return;
  }
  DrawSkillScreen(reserveSide ? 1 : 0, true);
  // No entry means no help text, as in an empty list. `lists` is the side in use, so the help
  // follows the reserve as well.
  if (cAcqSkill* entry = EntryAt(lists, m_nList, row)) DrawSkillHelp(Back(), 16, kUpperY - 24, m_nList, entry->m_nSkill);
  if (mark) DrawMemoryMark(mark->x, mark->y);
  DrawCursorAtTop();
}

// The menu of one held skill. Commands 0, 1, 3 and 4 open a further sub-state once their condition
// holds, 2 acts at once, 5 does either depending on the list, and 6 goes back. A refused command
// leaves the menu open or shows a message that names sub-state 7.
void cReadyScene::SkillCommand() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  const cSkillList* list = ListRecord(m_nList);
  if (!list) {
    BackTo(3);
    return;
  }
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  cAcqSkill* entry = EntryAt(unit.m_Slots, m_nList, slot);
  const cSkill* skill = entry ? SkillAt(m_nList, entry->m_nSkill) : nullptr;
  // Skill 0 marks an empty slot. With `skill` null the restore, sell and forget commands refuse
  // it, while learning can still fill it.
  if (skill && entry->m_nSkill == 0) skill = nullptr;
  int rows = cCmd::GetEnableCount(list->m_MenuCmds);
  if (MoveMenuRow(m_Cursor, in.m_wDir, kCommandX, kCommandY, rows)) Se(0);
  if (in.m_wButton & kBtnZ) {
    // The menu shows only enabled commands, so the row is not the command number.
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, list->m_MenuCmds);
    switch (command) {
      case 0:
        // Learning replaces what the slot holds, so that skill must be one that can be forgotten;
        // this is checked before the stock opens.
        if (CanForgetRestored(unit, m_nList, slot, list->m_bForgetToStock)) {
          Se(1);
          m_nLowerScroll = 0;
          m_Cursor.Push(0);
          Enter(8);
        } else {
          Se(3);
          ShowMessage(SystemTerm(14), 7, kMessageSub);
        }
        break;
      // Exchanging with the reserve needs a list that has one.
      case 1:
        if (list->m_bReserve) {
          Se(1);
          m_nLowerScroll = 0;
          m_Cursor.Push(0);
          Enter(10);
        } else {
          Se(3);
        }
        break;
      case 2:
        if (EquipSkill(unit, m_nList, slot)) {
          Se(7);
          BackTo(3);
        } else {
          Se(3);
        }
        break;
      case 3:
        if (skill && CanRestore(*skill, entry->m_nUses)) {
          Se(1);
          // The amount starts at everything missing: a limit of 20 with 5 uses left proposes 15.
          // SkillRestore then lowers it to what the party can pay.
          m_nAmount = skill->m_nUseLimit - entry->m_nUses;
          m_Cursor.Push(0);
          Enter(11);
        } else {
          Se(3);
        }
        break;
      case 4:
        // A skill without a price cannot be sold.
        if (skill && skill->m_nPrice > 0) {
          Se(1);
          m_Cursor.PushAt(0, 1);
          Enter(15);
        } else {
          Se(3);
        }
        break;
      case 5:
        if (!skill) {
          Se(3);
        } else if (list->m_bConfirmForget) {
          Se(1);
          m_Cursor.PushAt(0, 1);
          Enter(16);
        } else if (CanForgetRestored(unit, m_nList, slot, list->m_bForgetToStock)) {
          int result = ForgetSkill(unit, m_nList, slot, list->m_bForgetToStock, &GameParty());
          if (result == kForgotten) {
            Se(1);
            BackTo(3);
          } else {
            Se(3);
            // A full stock has its own message; the other failures share the one for skills that
            // cannot be forgotten.
            ShowMessage(SystemTerm(result == kStockFull ? 16 : 14), 7, kMessageSub);
          }
        } else {
          Se(3);
          ShowMessage(SystemTerm(14), 7, kMessageSub);
        }
        break;
      case 6:
        Se(1);
        BackTo(3);
        break;
      default: break;
    }
    return;
  }
  if (CancelTo(3)) return;
  DrawSkillScreen(0, false);
  cCmd::DrawMenu(Back(), kCommandX, kCommandY, list->m_MenuCmds, 1);
  if (m_Cursor.m_pPrevious) DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
  DrawCursorAtTop();
}

// Without `confirm` this runs the stock list (sub-state 8), with it the yes/no menu over that list
// (9). Both end in `learn`, so the results are treated alike.
void cReadyScene::SkillLearn(bool confirm) {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  const cSkillList* list = ListRecord(m_nList);
  StockList* stock = PartyStock(m_nList);
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  if (!list || !stock) {
    BackTo(3);
    return;
  }
  // Puts the skill into the chosen slot and sounds the outcome. Only success returns to the skill
  // screen; the two explained failures show a message naming sub-state 8, and other results just
  // sound the refusal.
  auto learn = [&](int skillNumber) {
    int result = SetSkillFromStock(unit, m_nList, slot, skillNumber, GameParty());
    if (result == kFromStockDone) {
      Se(6);
      BackTo(3);
    } else if (result == kFromStockCannotForget) {
      Se(3);
      ShowMessage(SystemTerm(14), 8, kMessageSub);
    } else if (result == kFromStockStockFull) {
      Se(3);
      ShowMessage(SystemTerm(16), 8, kMessageSub);
    } else {
      Se(3);
    }
  };
  if (!confirm) {
    int total = stock->count();
    int rows = std::min(total, kMaxRows);
    if (MoveListRow(m_Cursor, in.m_wDir, m_nLowerScroll, kUpperY + 16, 16, kLowerX, rows, total, 1, nullptr)) Se(0);
    int row = m_Cursor.m_pCurrent->nRow;
    // Null when the stock is empty, which refuses decide and leaves out the help text.
    const cHasSkill* entry = row < total ? &(*stock)[static_cast<std::size_t>(row)] : nullptr;
    if (in.m_wButton & kBtnZ) {
      if (entry && entry->IsValid() && list->m_bConfirmLearn) {
        Se(1);
        // The confirmation opens on row 1, which goes back to the list; learning takes row 0.
        m_Cursor.PushAt(0, 1);
        Enter(9);
      } else if (entry && entry->IsValid()) {
        learn(entry->m_nSkill);
      } else {
        Se(3);
      }
      return;
    }
    if (CancelTo(7)) return;
    DrawSkillScreen(2, false);
    if (entry) DrawSkillHelp(Back(), 16, kUpperY - 24, m_nList, entry->m_nSkill);
    // Marks the slot to be filled in the left window, relative to its scroll: slot 12 at scroll 5
    // is at 248 + 16 * 7 = 360.
    DrawMemoryMark(kUpperX - 16 + 16, kUpperY + 16 + 16 * (slot - m_nScroll));
    DrawCursorAtTop();
    return;
  }
  // During the confirmation the previous entry is the one on the stock list; it names the skill
  // and also sets the height of the yes/no menu.
  int stockRow = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->nRow : 0;
  int y = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->y : kUpperY;
  if (MoveMenuRow(m_Cursor, in.m_wDir, kLowerX + 64, y, 2)) Se(0);
  if (in.m_wButton & kBtnZ) {
    // The stock row is checked once more before it is indexed, so a row that does not fit only
    // closes the confirmation.
    if (m_Cursor.m_pCurrent->nRow == 0 && stockRow < stock->count()) {
      learn((*stock)[static_cast<std::size_t>(stockRow)].m_nSkill);
    } else {
      Se(1);
      BackTo(8);
    }
    return;
  }
  if (CancelTo(8)) return;
  DrawSkillScreen(2, false);
  cCmd::DrawMenu(Back(), kLowerX + 64, y, list->m_LearnCmds, 1);
  DrawCursorAtTop();
}

// Exchanges the chosen held skill with the reserve entry under the cursor, inside the same skill
// list.
void cReadyScene::SkillReserveMove() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  int total = CountOf(unit.m_ReserveSlots, m_nList);
  int rows = std::min(total, kMaxRows);
  if (MoveListRow(m_Cursor, in.m_wDir, m_nLowerScroll, kUpperY + 16, 16, kLowerX, rows, total, 1, nullptr)) Se(0);
  if (in.m_wButton & kBtnZ) {
    // The row is tested first, so an empty reserve never reaches the exchange. The 0 and 1 name
    // the sides: held skills at `slot`, reserve at the cursor's row.
    if (m_Cursor.m_pCurrent->nRow < total &&
        SwapSkillEntries(unit, m_nList, 0, slot, 1, m_Cursor.m_pCurrent->nRow)) {
      Se(6);
      BackTo(3);
    } else {
      Se(3);
    }
    return;
  }
  if (CancelTo(7)) return;
  DrawSkillScreen(1, false);
  DrawMemoryMark(0, kUpperY + 16 + 16 * (slot - m_nScroll));
  DrawCursorAtTop();
}

// Lets the player set how many uses to buy back, priced per use and paid from the list's trade
// value. The amount lives in m_nAmount between frames and is limited again on each one.
void cReadyScene::SkillRestore() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  cAcqSkill* entry = EntryAt(unit.m_Slots, m_nList, slot);
  const cSkill* skill = entry ? SkillAt(m_nList, entry->m_nSkill) : nullptr;
  // Tested each frame, not only on entry, because the lines below need a skill with uses missing.
  if (!skill || !CanRestore(*skill, entry->m_nUses)) {
    BackTo(3);
    return;
  }
  cParty& party = GameParty();
  int missing = skill->m_nUseLimit - entry->m_nUses;
  m_nAmount += AmountStep(in.m_wDir);
  if (in.m_wDir) Se(0);
  // With 15 uses missing, pressing right at 10 gives 20 and is cut to 15; pressing left at 5 gives
  // -5 and becomes 0.
  m_nAmount = std::max(0, std::min(m_nAmount, missing));
  int unitPrice = RestoreUnitPrice(*skill);
  // The money limit comes after the limit by missing uses, so the amount shown and the amount
  // bought respect both.
  m_nAmount = AffordableUses(m_nAmount, unitPrice, party.GetTradeValue(m_nList));
  if (in.m_wButton & kBtnZ) {
    // Zero is reachable by hand or for want of money, and buys nothing.
    if (m_nAmount < 1) {
      Se(3);
      return;
    }
    Se(8);
    entry->m_nUses = std::min(skill->m_nUseLimit, entry->m_nUses + m_nAmount);
    // The same product as the price drawn below: 6 uses at 30 take 180 from the trade value.
    party.AddTradeValue(m_nList, -m_nAmount * unitPrice);
    BackTo(3);
    return;
  }
  if (CancelTo(7)) return;
  DrawSkillScreen(0, false);
  const cSkillList* list = ListRecord(m_nList);
  cCmd::DrawMenu(Back(), kCommandX, kCommandY, list->m_MenuCmds, 1);
  int y = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->y : kCommandY;
  int x = kCommandX + cCmd::GetMenuWidth(list->m_MenuCmds, 16);
  g_Fonts[2].DrawBox(Back(), x, y, 220, 32);
  DrawAcqSkill(Back(), x, y, *entry, kColourNormal, 1);
  std::string unitText = PartyVariableUnit(list->m_nTradeVariable);
  g_Fonts[2].DrawTextF(Back(), x + 16, y + 16, "+%d", m_nAmount);
  g_Fonts[2].DrawTextF(Back(), x + 80, y + 16, "%8d%s", m_nAmount * unitPrice, unitText.c_str());
  DrawCursor(x, y + 16);
}

// Asks yes or no and then sells the chosen held skill, paying into the trade value of its list.
void cReadyScene::SkillSell() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  const cSkillList* list = ListRecord(m_nList);
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  cAcqSkill* entry = EntryAt(unit.m_Slots, m_nList, slot);
  const cSkill* skill = entry ? SkillAt(m_nList, entry->m_nSkill) : nullptr;
  if (!skill || !list) {
    BackTo(3);
    return;
  }
  // Depends on the uses left and is worked out before the skill is forgotten, while the entry
  // still holds them.
  int price = HeldSkillSalePrice(*skill, GetSellPrice(*skill), entry->m_nUses);
  int x = kCommandX + cCmd::GetMenuWidth(list->m_MenuCmds, 16);
  int y = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->y : kCommandY;
  if (MoveMenuRow(m_Cursor, in.m_wDir, x, y, 2)) Se(0);
  if (in.m_wButton & kBtnZ) {
    if (DecidedYes(7)) {
      // The 0 keeps the sold skill out of the party's stock, where SkillForget passes the list's
      // own setting. The money is added only if the skill was really removed.
      if (ForgetSkill(unit, m_nList, slot, 0, &GameParty()) == kForgotten) {
        Se(8);
        GameParty().AddTradeValue(m_nList, price);
        BackTo(3);
      }
    }
    return;
  }
  if (CancelTo(7)) return;
  DrawSkillScreen(0, false);
  cCmd::DrawMenu(Back(), kCommandX, kCommandY, list->m_MenuCmds, 1);
  cCmd::DrawMenu(Back(), x, y, list->m_SellCmds, 1);
  std::string unitText = PartyVariableUnit(list->m_nTradeVariable);
  // The proceeds stand in a box 36 pixels above the yes/no menu.
  g_Fonts[2].DrawTextBoxF(Back(), x, y - 20 - 16, 0, 0, "+%d%s", price, unitText.c_str());
  DrawCursorAtTop();
}

// The confirmed form of command 5. Whether the skill goes to the party's stock is the list's
// setting.
void cReadyScene::SkillForget() {
  INPUT_CLASS& in = GameInput();
  cFriend& unit = *Member();
  const cSkillList* list = ListRecord(m_nList);
  int slot = ChosenSlot(m_Cursor, m_nCursorDepth);
  if (!list) {
    BackTo(3);
    return;
  }
  int x = kCommandX + cCmd::GetMenuWidth(list->m_MenuCmds, 16);
  int y = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->y : kCommandY;
  if (MoveMenuRow(m_Cursor, in.m_wDir, x, y, 2)) Se(0);
  if (in.m_wButton & kBtnZ) {
    if (DecidedYes(7)) {
      int result = ForgetSkill(unit, m_nList, slot, list->m_bForgetToStock, &GameParty());
      if (result == kForgotten) {
        Se(1);
        BackTo(3);
      } else {
        Se(3);
        // Leaves the confirmation before the message is shown, so that the message starts from the
        // command menu it names as 7.
        BackTo(7);
        ShowMessage(SystemTerm(result == kStockFull ? 16 : 14), 7, kMessageSub);
      }
    }
    return;
  }
  if (CancelTo(7)) return;
  DrawSkillScreen(0, false);
  cCmd::DrawMenu(Back(), kCommandX, kCommandY, list->m_MenuCmds, 1);
  cCmd::DrawMenu(Back(), x, y, list->m_ForgetCmds, 1);
  DrawCursorAtTop();
}
