/*
 * Shows the list of game folders and passes keys, clicks and the wheel to a ProjectChooser, which
 * holds the rows, the selection and the scroll position. Each Frame handles keys, then queued
 * clicks, then the wheel, and redraws the whole 640 x 480 picture only when something changed or
 * the caller insists. RowRect places the rows for both drawing and clicking, so the two cannot
 * disagree. Text is split into single-byte and double-byte runs because each kind has its own
 * font, and Open has to create both fonts before the first draw.
 */
#include "game/app/ProjectChoiceScreen.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "platform/input/input_state.h"
#include "platform/text/cp932.h"

#include <algorithm>
#include <cstdio>

namespace {

// The Japanese Gothic face the package installs; the glyph face falls back to one besides.
constexpr const char* kFace = "IPAGothic";
constexpr int kLineHeight = 16;
constexpr int kHalfWidth = 8;

constexpr int kLeft = 24;
constexpr int kWidth = 640 - 2 * kLeft;
constexpr int kTitleY = 14;
constexpr int kLastGameY = 42;
constexpr int kRowHeight = 20;
constexpr int kFolderLabelY = 76;
constexpr int kListY = 98;
constexpr int kListHeight = ProjectChoiceScreen::kVisibleRows * kRowHeight;
constexpr int kNoteY = kListY + kListHeight + 8;
constexpr int kQuitY = 432;
constexpr int kQuitWidth = 120;
constexpr int kHintY = 460;
constexpr int kTextInset = 6;

constexpr D3DCOLOR kGround = 0xFF101828u;
constexpr D3DCOLOR kListGround = 0xFF1C2A40u;
constexpr D3DCOLOR kFrame = 0xFF5A6E90u;
constexpr D3DCOLOR kSelected = 0xFF3A5CA8u;
constexpr D3DCOLOR kText = 0xFFFAFAFAu;
constexpr D3DCOLOR kDim = 0xFFA0AAB8u;
constexpr D3DCOLOR kMark = 0xFFFFD860u;
constexpr D3DCOLOR kProblem = 0xFFFF8C8Cu;

// Keys held this many frames repeat every kRepeatEvery frames.
constexpr int kRepeatAfter = 20;
constexpr int kRepeatEvery = 4;
constexpr int kWheelRows = 3;

DD_SURFACE* Canvas() { return &g_DD.sdBackBuffer; }

// One drawn run: single-byte or double-byte characters, or a lone "#" (so that no run holds a
// picture code).
struct TEXT_RUN {
  std::string text;
  // True for double-byte characters, which are drawn with the wide font.
  bool full;
};

// Starts a new run when the character width changes and around each "#": "A#12" becomes "A", "#"
// and "12".
std::vector<TEXT_RUN> Runs(const std::string& text) {
  std::vector<TEXT_RUN> runs;
  for (std::size_t pos = 0; pos < text.size();) {
    // At least one byte is taken, so the loop moves on even if the length comes back as 0.
    std::size_t bytes = std::max<std::size_t>(1, CharByteLength(text, pos));
    std::string character = text.substr(pos, bytes);
    const bool full = bytes == 2;
    // Control characters are shown as "?", which keeps one in a folder name from reaching the
    // font.
    if (!full && (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7F)) character = "?";
    if (runs.empty() || runs.back().full != full || character == "#" || runs.back().text == "#")
      runs.push_back(TEXT_RUN{character, full});
    else
      runs.back().text += character;
    pos += bytes;
  }
  return runs;
}

// A double-byte run of 6 bytes is 3 characters, 48 pixels wide; 6 single-byte characters take the
// same.
int RunWidth(const TEXT_RUN& run) {
  return run.full ? static_cast<int>(run.text.size()) / 2 * 2 * kHalfWidth : static_cast<int>(run.text.size()) * kHalfWidth;
}

// `text` without its start, behind "…", when it is wider than `width`.
std::string FitFromEnd(const std::string& text, int width) {
  int total = 0;
  for (const TEXT_RUN& run : Runs(text)) total += RunWidth(run);
  if (total <= width) return text;
  std::size_t pos = 0;
  // Two half cells are set aside for the "…". With 100 half-width characters in 592 pixels, 28 are
  // dropped, and the remaining 576 pixels plus 16 for the mark fill the width exactly. Whole
  // characters are removed, so a double-byte one is never split.
  while (pos < text.size() && total > width - 2 * kHalfWidth) {
    const std::size_t bytes = std::max<std::size_t>(1, CharByteLength(text, pos));
    total -= static_cast<int>(bytes) * kHalfWidth;
    pos += bytes;
  }
  return "…" + text.substr(pos);
}

}  // namespace

ProjectChoiceScreen::ProjectChoiceScreen(ProjectChooser& chooser) : m_Chooser(chooser) {}

ProjectChoiceScreen::~ProjectChoiceScreen() {
  m_Half.Release();
  m_Full.Release();
}

bool ProjectChoiceScreen::Open() {
  const bool half = m_Half.Create(kFace, 0, kLineHeight, kHalfWidth, kLineHeight, kText, -1, 0, kText, -1);
  // Tried even when the first font failed; the caller learns of either failure from the joint
  // answer.
  const bool full = m_Full.Create(kFace, 0, kLineHeight, 2 * kHalfWidth, kLineHeight, kText, -1, 0, kText, -1);
  m_bDirty = true;
  return half && full;
}

// Counts the frames a key has been down, so it must be called once per frame for each key. It
// answers true on frame 1 and, for repeating keys, on frames 24, 28, 32 and so on. Releasing the
// key or having no input source resets the count.
bool ProjectChoiceScreen::Pressed(int virtualKey, bool repeats) {
  const InputSource* source = GetInputSource();
  int& held = m_HeldFrames[virtualKey];
  if (!source || !source->IsKeyDown(virtualKey)) {
    held = 0;
    return false;
  }
  ++held;
  return held == 1 || (repeats && held > kRepeatAfter && (held - kRepeatAfter) % kRepeatEvery == 0);
}

void ProjectChoiceScreen::ReadKeys() {
  // Kept for comparison, so a movement key that changes nothing causes no redraw.
  const int before = m_Chooser.selected();
  const std::string folderBefore = m_Chooser.folder();
  if (Pressed(VK_UP, true)) m_Chooser.Move(-1);
  if (Pressed(VK_DOWN, true)) m_Chooser.Move(1);
  if (Pressed(VK_PRIOR, true)) m_Chooser.Move(-kVisibleRows);
  if (Pressed(VK_NEXT, true)) m_Chooser.Move(kVisibleRows);
  const bool decide = Pressed(VK_RETURN, false);
  const bool back = Pressed(VK_ESCAPE, false) | Pressed(VK_BACK, false);  // both counted every frame
  if (decide) m_Chooser.DecideSelected();
  if (back) m_Chooser.Back();
  if (decide || back || m_Chooser.selected() != before || m_Chooser.folder() != folderBefore) {
    m_Chooser.KeepSelectedInView(kVisibleRows);
    m_bDirty = true;
  }
}

bool ProjectChoiceScreen::Frame(bool always) {
  ReadKeys();
  for (const POINT& click : m_Clicks) {
    // Looked up in the rows as they are now: when one click opens another folder, a later click in
    // the same frame meets the new list.
    const int row = RowAt(click.x, click.y);
    if (row < 0) continue;
    const std::string folderBefore = m_Chooser.folder();
    m_Chooser.Decide(row);
    // A click that stays in the same folder leaves the scroll position alone.
    if (m_Chooser.folder() != folderBefore) m_Chooser.KeepSelectedInView(kVisibleRows);
    m_bDirty = true;
  }
  m_Clicks.clear();
  if (m_nWheel != 0) {
    // A positive wheel count scrolls toward the start: 2 becomes -6 rows.
    m_Chooser.Scroll(-m_nWheel * kWheelRows, kVisibleRows);
    m_nWheel = 0;
    m_bDirty = true;
  }
  if (!m_bDirty && !always) return false;
  Draw();
  m_bDirty = false;
  return true;
}

// Gives a row's place on the screen. Answers false, with the rectangle untouched, for a row that
// does not exist or is scrolled out of view.
bool ProjectChoiceScreen::RowRect(int row, RECT& rect) const {
  const auto& rows = m_Chooser.rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  switch (rows[row].kind) {
    case ProjectChooser::RowKind::LastGame:
      rect = RECT{kLeft, kLastGameY, kLeft + kWidth, kLastGameY + kRowHeight + 4};
      return true;
    case ProjectChooser::RowKind::Quit:
      rect = RECT{(640 - kQuitWidth) / 2, kQuitY, (640 + kQuitWidth) / 2, kQuitY + kRowHeight + 4};
      return true;
    default: {
      // Place within the visible part: with the folder rows starting at row 1 and 5 of them
      // scrolled past, row 8 has index 2 and is drawn at y = 138.
      const int index = row - m_Chooser.FirstFolderRow() - m_Chooser.top();
      if (index < 0 || index >= kVisibleRows) return false;
      const int y = kListY + index * kRowHeight;
      rect = RECT{kLeft, y, kLeft + kWidth, y + kRowHeight};
      return true;
    }
  }
}

// The right and bottom edges are excluded, so a click where two list rows meet belongs to the
// lower one alone.
int ProjectChoiceScreen::RowAt(int x, int y) const {
  RECT rect{};
  for (int row = 0; row < static_cast<int>(m_Chooser.rows().size()); ++row)
    if (RowRect(row, rect) && x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return row;
  return -1;
}

// Answers the width actually drawn, so the caller can put the next piece of text right behind it.
// The two fonts are shared by all lines, hence the colour is set again for each run.
int ProjectChoiceScreen::DrawLine(int x, int y, const std::string& text, int width, D3DCOLOR color) {
  const int start = x;
  for (const TEXT_RUN& run : Runs(FitFromEnd(text, width))) {
    Font& font = run.full ? m_Full : m_Half;
    font.m_dwColor = color;
    font.DrawText(Canvas(), x, y, run.text.c_str(), 1);
    x += RunWidth(run);
  }
  return x - start;
}

void ProjectChoiceScreen::DrawRow(int row) {
  RECT rect{};
  if (!RowRect(row, rect)) return;
  const ProjectChooser::Row& item = m_Chooser.rows()[row];
  if (row == m_Chooser.selected())
    DDFillRect(Canvas(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kSelected);
  // Centres the text: 4 pixels down in a row 24 high, 2 pixels down in a list row.
  const int textY = rect.top + (rect.bottom - rect.top - kLineHeight) / 2;
  const int width = rect.right - rect.left - 2 * kTextInset;
  int x = rect.left + kTextInset;
  switch (item.kind) {
    case ProjectChooser::RowKind::LastGame:
      x += DrawLine(x, textY, "前回のゲーム: ", width, kMark);
      DrawLine(x, textY, Utf8ToCp932(item.path), rect.right - kTextInset - x, kText);
      return;
    case ProjectChooser::RowKind::Quit:
      // The label is two double-byte characters, 32 pixels, so it starts 44 pixels into the
      // 120-pixel button.
      DrawLine(rect.left + (rect.right - rect.left - 4 * kHalfWidth) / 2, textY, "終了", width, kText);
      return;
    case ProjectChooser::RowKind::Up:
      DrawLine(x, textY, "..（上のフォルダへ）", width, kDim);
      return;
    case ProjectChooser::RowKind::Folder: {
      std::string marks;
      if (item.link) marks += "（リンク）";
      if (item.project) marks += "（ゲーム）";
      // The marks' width is reserved before the name is fitted, so a long name is shortened and
      // the marks stay whole. They hold only double-byte characters: "（リンク）" takes 80 pixels.
      const int markWidth = static_cast<int>(marks.size()) / 2 * 2 * kHalfWidth;
      x += DrawLine(x, textY, Utf8ToCp932(item.name) + "/", width - markWidth - kHalfWidth, kText);
      if (!marks.empty()) DrawLine(x + kHalfWidth, textY, marks, markWidth, item.project ? kMark : kDim);
      return;
    }
  }
}

void ProjectChoiceScreen::Draw() {
  DD_SURFACE* canvas = Canvas();
  // Covers the previous picture first; everything after this is painted on top, so the order of
  // the calls matters.
  DDFillRect(canvas, 0, 0, 640, 480, kGround);
  DrawLine(kLeft, kTitleY, "遊ぶゲームのフォルダを選んでください", kWidth, kText);
  // Fills the gap with a note at the same text position, y = 46, that the last game's row would
  // use.
  if (m_Chooser.rows().empty() || m_Chooser.rows()[0].kind != ProjectChooser::RowKind::LastGame)
    DrawLine(kLeft + kTextInset, kLastGameY + 4, "前回のゲームはありません", kWidth, kDim);
  const int labelWidth = DrawLine(kLeft, kFolderLabelY, "フォルダ: ", kWidth, kDim);
  DrawLine(kLeft + labelWidth, kFolderLabelY, Utf8ToCp932(m_Chooser.folder()), kWidth - labelWidth, kText);
  DDFillRect(canvas, kLeft, kListY, kWidth, kListHeight, kListGround);
  DDFrameRect(canvas, kLeft - 1, kListY - 1, kWidth + 2, kListHeight + 2, 1, kFrame);
  // Must follow the list's background, which would otherwise hide the rows. Rows out of view are
  // skipped in DrawRow.
  for (int row = 0; row < static_cast<int>(m_Chooser.rows().size()); ++row) DrawRow(row);
  if (m_Chooser.FolderRowCount() > kVisibleRows) {
    // Where the rows in view stand in the whole list.
    const int count = m_Chooser.FolderRowCount();
    const int barHeight = std::max(8, kListHeight * kVisibleRows / count);
    // The bar's length is the share of rows in view, at least 8 pixels. A top of 0 puts it at the
    // upper edge, and a top of count - kVisibleRows puts it flush with the lower edge.
    const int barY = kListY + (kListHeight - barHeight) * m_Chooser.top() / std::max(1, count - kVisibleRows);
    DDFillRect(canvas, kLeft + kWidth - 4, barY, 4, barHeight, kFrame);
  }
  // One line serves three notes: a folder that cannot be opened comes before the count of omitted
  // folders, and the general hint appears when neither applies.
  if (!m_Chooser.unreadable().empty()) {
    const int said = DrawLine(kLeft, kNoteY, "このフォルダは開けません: ", kWidth, kProblem);
    DrawLine(kLeft + said, kNoteY, Utf8ToCp932(m_Chooser.unreadable()), kWidth - said, kProblem);
  } else if (m_Chooser.leftOut() > 0) {
    char note[128];
    std::snprintf(note, sizeof note, "フォルダが多いため名前順で%zu個まで表示（ほか%zu個は省略）",
                  ProjectChooser::kFolderLimit, m_Chooser.leftOut());
    DrawLine(kLeft, kNoteY, note, kWidth, kDim);
  } else {
    DrawLine(kLeft, kNoteY, "（ゲーム）の付いたフォルダを選ぶと、そのゲームが始まります", kWidth, kDim);
  }
  DDFrameRect(canvas, (640 - kQuitWidth) / 2, kQuitY, kQuitWidth, kRowHeight + 4, 1, kFrame);
  DrawLine(kLeft, kHintY, "↑↓: 選ぶ　Enter・クリック: 決定　Esc・BackSpace: 上のフォルダへ", kWidth, kDim);
}
