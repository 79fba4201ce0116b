/*
 * Turns calls in dialog units into the item lists of the system page templates. A pen holds a
 * reference to one template and each call appends to it, so the order of calls is the item order
 * and with it the tab order. Larger helpers build on the small ones and return the coordinate
 * where the next item can go. A page is made by setting its id, caption and size, running its
 * layout, narrowing all items, and adding the page picture last.
 */
#include "resources/database_system_layout.h"

#include "platform/ui/ui_types.h"
#include "resources/database_system_dialogs.h"

#include <deque>
#include <string>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;

// Each page's caption is its template's caption; the texts outlive the templates.
const char* const kPageCaptions[10] = {"システム1", "システム2", "システム3", "システム4", "システム5",
                                       "システム6", "システム7", "システム8", "システム9", "システム10"};
const short kPageWidths[10] = {541, 541, 541, 542, 541, 541, 541, 541, 541, 541};
const short kPageHeights[10] = {421, 422, 422, 421, 421, 420, 422, 422, 422, 422};

// Captions with their arrow, kept for the templates' lifetime (a template points to its texts).
const char* Arrowed(const char* text, const char* arrow) {
  // A deque keeps its elements in place when it grows at the end; a vector could move short
  // strings and leave earlier c_str pointers dangling. The store is never freed.
  static std::deque<std::string>* texts = new std::deque<std::string>();  // never moves its texts
  texts->push_back(std::string(text) + "　" + arrow);
  return texts->back().c_str();
}

short S(int value) { return static_cast<short>(value); }

}  // namespace

void SystemPageLayout::Label(const char* text, int x, int y, int w, int h, WORD id) {
  // Text sits 2 units lower than the given y, so a caller can pass one y for a label and its edit,
  // and both end at y + 12.
  page.items.push_back({kStaticClass, id, text, kChild | SS_LEFT, S(x), S(y + 2), S(w), S(h)});
}

void SystemPageLayout::Group(WORD id, const char* text, int x, int y, int w, int h) {
  page.items.push_back({kButtonClass, id, text, kChild | BS_GROUPBOX, S(x), S(y), S(w), S(h)});
}

void SystemPageLayout::Edit(WORD id, int x, int y, int w, DWORD extra) {
  page.items.push_back({kEditClass, id, "", kTab | WS_BORDER | ES_AUTOHSCROLL | extra, S(x), S(y), S(w), 12});
}

void SystemPageLayout::Number(WORD id, WORD spin, int x, int y, int w) {
  Edit(id, x, y, w, ES_RIGHT);
  // A spin id of 0 gives an edit without an up-down. The up-down touches the edit's right side, so
  // the pair is w + 9 wide; no style here binds the two.
  if (spin) page.items.push_back({kUpDownClass, spin, "", kChild, S(x + w), S(y), 9, 12});
}

void SystemPageLayout::Check(WORD id, const char* text, int x, int y, int w) {
  page.items.push_back({kButtonClass, id, text, kTab | BS_AUTOCHECKBOX, S(x), S(y + 1), S(w), 10});
}

void SystemPageLayout::Combo(WORD id, int x, int y, int w) {
  // The height of 120 includes the opened list, not just the closed box.
  page.items.push_back({kComboBoxClass, id, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, S(x), S(y), S(w), 120});
}

void SystemPageLayout::Button(WORD id, const char* text, int x, int y, int w, int h) {
  page.items.push_back({kButtonClass, id, text, kTab, S(x), S(y), S(w), S(h)});
}

void SystemPageLayout::Picture(WORD id, int x, int y, int w, int h) {
  page.items.push_back({kStaticClass, id, "", kChild | SS_OWNERDRAW, S(x), S(y), S(w), S(h)});
}

int SystemPageLayout::LabelledNumber(const char* label, int labelWidth, WORD id, WORD spin, int x, int y, int w) {
  Label(label, x, y, labelWidth);
  Number(id, spin, x + labelWidth + 2, y, w);
  // The up-down ends 9 behind the edit, which leaves a gap of 3. With x 7, label 60 and edit 50,
  // the edit starts at 69, the up-down ends at 128 and the answer is 131.
  return x + labelWidth + 2 + w + 12;
}

int SystemPageLayout::MenuGroup(const SystemMenuGroup& group, int x, int y, int w, int checkWidth) {
  // Four rows give a height of 72, with the last row at y + 54 and the answer at y + 76.
  int height = 16 + group.count * 14;
  Group(group.group, group.caption, x, y, w, height);
  for (int i = 0; i < group.count; ++i) {
    const SystemMenuRow& row = group.rows[i];
    int rowY = y + 12 + i * 14;
    Check(row.check, Arrowed(row.caption, "→"), x + 7, rowY, checkWidth);
    Edit(row.edit, x + 9 + checkWidth, rowY, w - checkWidth - 16);
  }
  return y + height + 4;
}

// The index must be 0 to 54 and is not checked, nor is the term's page compared with the page
// being laid out.
int SystemPageLayout::Term(int index, int x, int y, int labelWidth, int editWidth, bool below) {
  const SystemTermRow& term = kSystemTermRows[index];
  if (below) {
    Label(Arrowed(term.label, "↓"), x, y, labelWidth);
    Edit(term.edit, x, y + 12, editWidth);
    return y + 28;
  }
  Label(Arrowed(term.label, "→"), x, y, labelWidth);
  Edit(term.edit, x + labelWidth + 2, y, editWidth);
  return y + 14;
}

// The number indexes the tables unchecked, so it must be 1 to 10. Page 10 has no layout and gets
// only the picture.
DlgTemplate MakeSystemPageTemplate(int number) {
  int i = number - 1;
  DlgTemplate page{IDD_DBSYSTEM[i], kPageCaptions[i], WS_CHILD | WS_CAPTION, kPageWidths[i], kPageHeights[i], {}};
  SystemPageLayout pen{page};
  switch (number) {
    case 1: LayOutSystemPage1(pen); break;
    case 2: LayOutSystemPage2(pen); break;
    case 3: LayOutSystemPage3(pen); break;
    case 4: LayOutSystemPage4(pen); break;
    case 5: LayOutSystemPage5(pen); break;
    case 6: LayOutSystemPage6(pen); break;
    case 7: LayOutSystemPage7(pen); break;
    case 8: LayOutSystemPage8(pen); break;
    case 9: LayOutSystemPage9(pen); break;
    default: break;
  }
  // The sheet shows a little less than the page's width: every item moves in by 3 %.
  for (DlgItemTemplate& item : page.items) {
    // Integer division rounds down, so neighbours may part by a unit but do not start to overlap:
    // 69 + 50 becomes 66 + 48, and the up-down at 119 moves to 115.
    item.x = static_cast<short>(item.x * 97 / 100);
    // Done before the picture is added, whose width of 1 would shrink to 0.
    item.cx = static_cast<short>(item.cx * 97 / 100);
  }
  // The page picture, which every page carries and none draws.
  pen.Picture(IDC_SYS_PICTURE, 0, 0, 1, 1);
  return page;
}
