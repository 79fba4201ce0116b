// The formation scene's scouting, revival and dismissal, and the skill view of a unit that is
// not (yet) a member, which training shares.

#include "game/scenes/ready/cReadyScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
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
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

constexpr int kMenuY = 320;
constexpr int kMaxRows = 10;
// The candidate's skill window; its list arrow stands at the window's left, as in the status
// screen's skill view.
constexpr int kSkillX = 16;
constexpr int kSkillY = 232;
// The candidates' status panels (608 wide), 200 pixels apart; the candidate cursor frames the
// portrait in the panel's top-left corner, clear of the frame and of the texts below it.
constexpr int kPanelX = 24;
constexpr int kPanelY = 64;
constexpr int kPanelWidth = 608;
constexpr int kPanelStep = 200;
// The candidate's bracket frames the panel's 48 px portrait, which starts 2 above the panel's
// inside; the bracket's corners, drawn a pixel in from their cells' edges, keep the margin.
constexpr int kCursorX = kPanelX + 1;
constexpr int kCursorY = kPanelY + 1;
constexpr int kBracketWidth = 48;
constexpr int kBracketHeight = 46;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }
void Se(int number) { SendPlaySE(number); }

// An unknown list counts as empty. Callers rely on this: a row below the answered size proves that
// both the list and the row can be indexed.
int ListSize(const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists, int list) {
  if (list < 0 || list >= lists.count()) return 0;
  return lists[static_cast<std::size_t>(list)].count();
}

// The price of the candidate whose panel stands at `panelY`: "price unit" in a box inside the
// panel's top-right corner, where no line of the panel reaches.
void DrawPrice(int panelY, int price, int variable) {
  std::string unit = PartyVariableUnit(variable);
  char text[64];
  std::snprintf(text, sizeof text, "%d%s", price, unit.c_str());
  Font& font = g_Fonts[2];
  int w = 0, h = 0;
  // The width is needed first because the text is right-aligned: a text 40 wide starts at 632 -
  // inset - 40.
  font.Measure(text, w, h);
  int inset = 2 * kWindowMargin + 1;  // the panel's margin, the box's frame and its own margin
  font.DrawTextBoxAround(Back(), kPanelX + kPanelWidth - inset - w, panelY + inset, text);
}

}  // namespace

// Only draws, from the list, scroll, side and cursor row that SkillView left in the same frame, so
// it belongs after that call.
void cReadyScene::DrawSkillView(const cChara& unit, int use) {
  int total = ListSize(m_bReserveView ? unit.m_ReserveSlots : unit.m_Slots, m_nList);
  int rows = std::min(total, kMaxRows);
  DrawSkillWindowEx(Back(), kSkillX, kSkillY, unit, m_nList, m_nScroll, rows, 0, nullptr, m_bReserveView);
  const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists = m_bReserveView ? unit.m_ReserveSlots : unit.m_Slots;
  int row = m_Cursor.m_pCurrent->nRow;
  // False for an empty list, which then shows its window without a help text.
  if (row < total) {
    const cAcqSkill& entry = lists[static_cast<std::size_t>(m_nList)][static_cast<std::size_t>(row)];
    DrawSkillHelp(Back(), 16, 208, m_nList, entry.m_nSkill);
  }
  // The window of the following list goes with the held skills only; the reserve view leaves it
  // out.
  if (!m_bReserveView) DrawNextSkillWindow(248, 232, unit, m_nList, use);
  DrawSkillGuide(Back(), kSkillX, kSkillY, m_nList, rows, m_nListCount, m_bReserveView, 0, 0, 0, 0);
  DrawCursorAtTop();
}

// Handles one frame of input for the view and answers false only on cancel. Decide merely sounds
// and answers true, so a caller that ignores it keeps the view open.
bool cReadyScene::SkillView(const cChara& unit, int use) {
  INPUT_CLASS& in = GameInput();
  if (in.m_wButton & kBtnC) {
    Se(5);
    const void* none = nullptr;
    int before = m_nList;
    NextSkillListReset(&m_nList, &none, &m_Cursor.m_pCurrent->nRow, use);
    // The offset belonged to the list just left; it is kept when there is no other list to go to.
    if (before != m_nList) m_nScroll = 0;
  }
  // Chosen after the list switch above, so the row count below is that of the new list.
  const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists = m_bReserveView ? unit.m_ReserveSlots : unit.m_Slots;
  int total = ListSize(lists, m_nList);
  int rows = std::min(total, kMaxRows);
  // The first entry stands one 16-pixel row below the window's top, at y 248.
  if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kSkillY + 16, 16, kSkillX, rows, total, 1, nullptr)) Se(0);
  if (in.m_wButton & kBtnZ) {
    Se(1);
    return true;
  }
  if (in.m_wButton & kBtnX) {
    Se(2);
    return false;
  }
  const cSkillList* list = SkillListAt(m_nList);
  // Only lists with a reserve can be turned over, and not in a frame that also switches the list.
  // Cursor and scroll restart because the two sides may differ in length.
  if ((in.m_wButton & kBtnV) && !(in.m_wButton & kBtnC) && list && list->m_bReserve) {
    Se(5);
    m_bReserveView = !m_bReserveView;
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, 0, 0};
    m_nScroll = 0;
  }
  return true;
}

// Hiring and revival share this flow; `revive` picks the candidates, the menu, the paying variable
// and the price rule. Sub-state 1 is the panel list, 2 the command menu and 3 the candidate's
// skills.
void cReadyScene::Scout(bool revive) {
  INPUT_CLASS& in = GameInput();
  cParty& party = GameParty();
  const cSystem& system = CurrentSystem();
  // A reference to the party's own list, so the count taken after a hire or revival is the current
  // one.
  VECTOR_CLASS<cFriend>& candidates = revive ? party.m_Fallen : party.m_Scouts;
  const VECTOR_CLASS<cCmd>& menu = revive ? system.m_ReviveMenu : system.m_ScoutMenu;
  int variable = revive ? system.m_nReviveCostVariable : system.m_nHireCostVariable;
  auto priceOf = [&](const cChara& unit) { return revive ? GetReviveCost(unit) : GetHireCost(unit); };
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kCursorX, kCursorY};
    m_nScroll = 0;
    m_nListCount = CountSkillLists(kUseFormation);
    Enter(1);
  }
  int total = candidates.count();
  if (m_nSub == 1) {
    // Two panels are visible and one row is 200 pixels, so the bracket stands at y 65 or 265.
    if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kCursorY, kPanelStep, kCursorX, 2, total, 1, nullptr)) Se(0);
    int row = m_Cursor.m_pCurrent->nRow;
    if (in.m_wButton & kBtnZ) {
      // Reached when there are no candidates: row 0 is not below a total of 0.
      if (row >= total) {
        Se(3);
        return;
      }
      Se(1);
      m_nMember = row;
      // The menu starts on command 2, which goes back without spending anything. The cast is there
      // because the menu is const here and GetCursorPos does not take it so.
      m_Cursor.PushAt(0, cCmd::GetCursorPos(2, const_cast<VECTOR_CLASS<cCmd>&>(menu)));
      Enter(2);
      return;
    }
    if (CancelToMainMenu()) return;
    DrawScene(false, true);
    for (int i = 0; i < 2 && m_nScroll + i < total; ++i) {
      const cFriend& unit = candidates[static_cast<std::size_t>(m_nScroll + i)];
      int panelY = kPanelY + kPanelStep * i;
      DrawStatus(Back(), kPanelX, panelY, unit, 0);
      // A record with class 0 is an empty one and gets no price.
      if (unit.m_nClass != 0) DrawPrice(panelY, priceOf(unit), variable);
    }
    if (row < total) DrawBracket(m_Cursor.m_pCurrent->x, m_Cursor.m_pCurrent->y, kBracketWidth, kBracketHeight);
    return;
  }
  // Checked each frame before indexing, so a candidate number that no longer fits leads back to
  // the panels.
  if (m_nMember < 0 || m_nMember >= total) {
    BackTo(1);
    return;
  }
  cFriend& candidate = candidates[static_cast<std::size_t>(m_nMember)];
  if (m_nSub == 2) {
    int left = cCmd::GetMenuLeft(320, menu);
    int rows = cCmd::GetEnableCount(menu);
    if (MoveMenuRow(m_Cursor, in.m_wDir, left, kMenuY, rows)) Se(0);
    if (in.m_wButton & kBtnZ) {
      // Rows count only the enabled commands, so a row has to be translated: with command 1
      // disabled, row 1 stands for command 2.
      int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
      if (command == 0) {
        // Refused when no skill list can be chosen for this candidate; otherwise m_nList is the
        // list to open.
        if (!SelectCharaSkillList(&m_nList, kUseFormation, &candidate)) {
          Se(3);
          return;
        }
        m_bReserveView = 0;
        Se(1);
        // The panel list and the skill view both scroll by m_nScroll, so the panels' offset is
        // parked here until the view closes.
        m_nLowerScroll = m_nScroll;
        m_nScroll = 0;
        m_Cursor.Push(0);
        Enter(3);
      } else if (command == 1) {
        int price = priceOf(candidate);
        // Exactly the price is enough. A free party slot is required as well, for revival as for
        // hiring.
        if (party.GetPtVal(variable) < price || CountCharas(PartyMembers()) >= kPartySlots) {
          Se(3);
          return;
        }
        // `candidate` may be gone after this call, so the price was read beforehand and the
        // reference is not used again. Nothing is paid when the call fails.
        bool done = revive ? party.ReviveFallen(m_nMember) : party.HireScout(m_nMember);
        if (!done) return;
        party.AddPtVal(variable, -price);
        Se(revive ? 10 : 9);
        BackTo(1);
        int left = candidates.count();
        // After BackTo the current entry is the panel cursor again, and it must fit the shorter
        // list. With 3 candidates, row 2 and scroll 1, hiring one leaves 2: the row becomes 1 and
        // the scroll 0. Hiring the last one leaves both at 0.
        if (m_Cursor.m_pCurrent->nRow >= left) m_Cursor.m_pCurrent->nRow = std::max(0, left - 1);
        m_nScroll = std::max(0, std::min(m_nScroll, left - 2));
      } else if (command == 2) {
        Se(1);
        BackTo(1);
      }
      return;
    }
    if (CancelTo(1)) return;
    DrawScene(false, true);
    DrawStatus(Back(), kPanelX, kPanelY, candidate, 0);
    if (candidate.m_nClass != 0) DrawPrice(kPanelY, priceOf(candidate), variable);
    cCmd::DrawMenu(Back(), left, kMenuY, menu, 1);
    DrawCursorAtTop();
    return;
  }
  // Sub-state 3: the candidate's skills.
  if (!SkillView(candidate, kUseFormation)) {
    // Gives the panels their offset back, undoing the parking done when the view opened.
    m_nScroll = m_nLowerScroll;
    BackTo(2);
    return;
  }
  DrawScene(false, true);
  DrawStatus(Back(), 24, 16, candidate, 0);
  DrawSkillView(candidate, kUseFormation);
}

// Sub-state 1 picks a member on the grid and 2 asks for the command on that member; the released
// unit's price goes to the party's release variable.
void cReadyScene::Dismiss() {
  INPUT_CLASS& in = GameInput();
  cParty& party = GameParty();
  const cSystem& system = CurrentSystem();
  const VECTOR_CLASS<cCmd>& menu = system.m_ReleaseMenu;
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kGridX, kGridY};
    Enter(1);
  }
  if (m_nSub == 1) {
    MoveGridCell();
    const CURSOR_ENTRY at = *m_Cursor.m_pCurrent;
    if (in.m_wButton & kBtnZ) {
      if (!GetMemberAtCell(at.nColumn, at.nRow)) {
        Se(3);
        return;
      }
      Se(1);
      // Cells are numbered row by row, and this number is also the index into the party's members.
      m_nMember = at.nColumn + kPartyColumns * at.nRow;
      // Starts on command 1, which goes back, so releasing takes a deliberate move.
      m_Cursor.PushAt(0, cCmd::GetCursorPos(1, const_cast<VECTOR_CLASS<cCmd>&>(menu)));
      Enter(2);
      return;
    }
    if (CancelToMainMenu()) return;
    DrawMemberGrid(at);
    return;
  }
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  // An emptied slot stays in the list with class 0, so the index check alone would not be enough.
  if (m_nMember < 0 || m_nMember >= members.count() || members[static_cast<std::size_t>(m_nMember)].m_nClass == 0) {
    BackTo(1);
    return;
  }
  cFriend& unit = members[static_cast<std::size_t>(m_nMember)];
  int left = cCmd::GetMenuLeft(320, menu);
  int rows = cCmd::GetEnableCount(menu);
  if (MoveMenuRow(m_Cursor, in.m_wDir, left, kMenuY, rows)) Se(0);
  if (in.m_wButton & kBtnZ) {
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
    if (command == 0) {
      // Units marked this way cannot be released; the menu stays open after the refusal.
      if (unit.m_bNoRelease) {
        Se(3);
        return;
      }
      Se(11);
      // The price and the forgetting both need the unit's data, so they come before the slot is
      // overwritten.
      party.AddPtVal(system.m_nReleaseVariable, GetReleasePrice(unit));
      ForgetAllOnRelease(unit);
      // The slot is cleared instead of removed, so the other members keep their slot numbers and
      // grid cells.
      unit = cFriend();
      unit.m_nClass = 0;  // an empty slot
      BackTo(1);
    } else if (command == 1) {
      Se(1);
      BackTo(1);
    }
    return;
  }
  if (CancelTo(1)) return;
  DrawScene(false, true);
  DrawStatus(Back(), 16, 16, unit, 0);
  std::string unitText = PartyVariableUnit(system.m_nReleaseVariable);
  // The same price rule is asked again on release, so the amount shown is the amount paid.
  g_Fonts[2].DrawTextBoxF(Back(), 264, 181, 0, 0, "%d%s", GetReleasePrice(unit), unitText.c_str());
  cCmd::DrawMenu(Back(), left, kMenuY, menu, 1);
  DrawCursorAtTop();
}
