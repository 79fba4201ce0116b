// The formation scene's help viewer: sections by group name, their topics, and the topic's
// pages turned with decide and cancel.

#include "game/scenes/ready/cReadyScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/scenes/ready/help_sections.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

constexpr int kSectionX = 32;
constexpr int kSectionY = 32;
// Longer menus show 20 rows at a time and scroll.
constexpr int kMaxRows = 20;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }
void Se(int number) { SendPlaySE(number); }

// Kept between frames. Sub-state 0 rebuilds the sections and their menu, and choosing a section
// rebuilds the topic menu.
struct HelpState {
  VECTOR_CLASS<cHelpSection> sections;
  VECTOR_CLASS<cCmd> sectionMenu;
  VECTOR_CLASS<cCmd> topicMenu;
};

HelpState& State() {
  static HelpState state;
  return state;
}

// The shown part of a menu from `first`, `rows` rows.
VECTOR_CLASS<cCmd> Window(const VECTOR_CLASS<cCmd>& menu, int first, int rows) {
  VECTOR_CLASS<cCmd> shown;
  // Stops at the menu's end as well as after `rows` rows: 25 entries from row 10 with 20 rows give
  // the 15 entries 10 to 24.
  for (int i = first; i < menu.count() && i < first + rows; ++i) shown.push_back(menu[static_cast<std::size_t>(i)]);
  return shown;
}

}  // namespace

// Runs one frame. Sub-state 0 loads the texts and goes straight on to the section list (1); 2
// lists the topics and 3 shows the pages. A press that changes the level returns before drawing,
// while a page turn still draws in the same frame.
void cReadyScene::Help() {
  INPUT_CLASS& in = GameInput();
  HelpState& state = State();
  if (m_nSub == 0) {
    state.sections = BuildHelpSections(ProjectDatabase().m_Helps);
    state.sectionMenu.clear();
    for (const cHelpSection& section : state.sections) state.sectionMenu.push_back(cCmd(section.m_strName));
    m_nScroll = 0;
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kSectionX, kSectionY};
    Enter(1);
  }
  // Worked out ahead of the sub-states because the topic list draws the section menu too and
  // places itself by its width.
  int sectionRows = std::min(state.sectionMenu.count(), kMaxRows);
  int sectionWidth = cCmd::GetMenuWidth(state.sectionMenu, 16);
  if (m_nSub == 1) {
    int total = state.sectionMenu.count();
    if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kSectionY, 16, kSectionX, sectionRows, total, 0, nullptr)) Se(0);
    if (in.m_wButton & kBtnZ) {
      int row = m_Cursor.m_pCurrent->nRow;
      // With no sections both row and total are 0, so decide is refused here before anything is
      // indexed.
      if (row >= total) {
        Se(3);
        return;
      }
      Se(1);
      m_nHelpSection = row;
      state.topicMenu.clear();
      for (const cHelpTopic& topic : state.sections[static_cast<std::size_t>(row)].m_Topics)
        state.topicMenu.push_back(cCmd(topic.m_strTitle));
      m_Cursor.Push(0);
      // The topics scroll by their own offset, so the section list drawn beside them keeps its
      // position.
      m_nLowerScroll = 0;
      Enter(2);
      return;
    }
    if (CancelToMainMenu()) return;
    DrawScene(false, false);
    cCmd::DrawMenu(Back(), kSectionX, kSectionY, Window(state.sectionMenu, m_nScroll, sectionRows), 1);
    DrawCursorAtTop();
    return;
  }
  // Guards the indexing below; a section number that no longer fits returns to the section list.
  if (m_nHelpSection < 0 || m_nHelpSection >= state.sections.count()) {
    BackTo(1);
    return;
  }
  const cHelpSection& section = state.sections[static_cast<std::size_t>(m_nHelpSection)];
  int topicRows = std::min(state.topicMenu.count(), kMaxRows);
  int topicX = sectionWidth + 40;
  // The topic menu opens level with the chosen section's row, which the push left as the previous
  // entry.
  int topicY = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->y : kSectionY;
  if (m_nSub == 2) {
    int total = state.topicMenu.count();
    if (MoveListRow(m_Cursor, in.m_wDir, m_nLowerScroll, topicY, 16, topicX, topicRows, total, 0, nullptr)) Se(0);
    if (in.m_wButton & kBtnZ) {
      if (m_Cursor.m_pCurrent->nRow >= total) {
        Se(3);
        return;
      }
      Se(1);
      m_nHelpPage = 0;
      // Nothing is pushed for the pages: the cursor's row still names the topic in sub-state 3,
      // and leaving the pages needs no pop.
      m_nSub = 3;
      return;
    }
    if (CancelTo(1)) return;
    DrawScene(false, false);
    cCmd::DrawMenu(Back(), kSectionX, kSectionY, Window(state.sectionMenu, m_nScroll, sectionRows), 1);
    cCmd::DrawMenu(Back(), topicX, topicY, Window(state.topicMenu, m_nLowerScroll, topicRows), 1);
    if (m_Cursor.m_pPrevious) DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
    DrawCursorAtTop();
    return;
  }
  // Sub-state 3: the pages of the topic under the cursor.
  int topicIndex = m_Cursor.m_pCurrent->nRow;
  if (topicIndex >= section.m_Topics.count()) {
    m_nSub = 2;
    return;
  }
  const cHelpTopic& topic = section.m_Topics[static_cast<std::size_t>(topicIndex)];
  int pages = topic.m_Pages.count();
  if (in.m_wButton & kBtnZ) {
    // Decide on the last page closes the topic: with 3 pages, page 2 becomes 3 and the list
    // returns. A topic without pages closes on the first decide.
    if (++m_nHelpPage >= pages) {
      Se(1);
      m_nSub = 2;
      return;
    }
    Se(13);
  } else if (in.m_wButton & kBtnX) {
    // Cancel turns one page back, and on page 0 it reaches -1 and leaves for the topic list.
    if (--m_nHelpPage < 0) {
      Se(2);
      m_nSub = 2;
      return;
    }
    Se(13);
  }
  DrawScene(false, false);
  if (m_nHelpPage >= 0 && m_nHelpPage < pages)
    g_Fonts[2].DrawTextBox(Back(), kCentreCoordinate, kCentreCoordinate, 0, 0,
                           topic.m_Pages[static_cast<std::size_t>(m_nHelpPage)].m_strText.c_str(), 16);
}
