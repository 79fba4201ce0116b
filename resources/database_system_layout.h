#pragma once
// Writing the system pages' templates: one call per item, positions in dialog units. Pages 5 to
// 9 add menu groups and term rows from the row tables.

#include "platform/ui/dialog_template.h"

struct SystemMenuGroup;

struct SystemPageLayout {
  DlgTemplate& page;

  void Label(const char* text, int x, int y, int w, int h = 10, WORD id = 0);
  void Group(WORD id, const char* text, int x, int y, int w, int h);
  void Edit(WORD id, int x, int y, int w, DWORD extra = 0);
  // An edit with its up-down on the right.
  void Number(WORD id, WORD spin, int x, int y, int w = 40);
  void Check(WORD id, const char* text, int x, int y, int w);
  void Combo(WORD id, int x, int y, int w);
  void Button(WORD id, const char* text, int x, int y, int w, int h = 13);
  void Picture(WORD id, int x, int y, int w, int h);
  // A label and a numeric edit to its right; answers the x behind the up-down.
  int LabelledNumber(const char* label, int labelWidth, WORD id, WORD spin, int x, int y, int w = 40);
  // A group box of `group`'s rows, each a check captioned with the command and its text edit;
  // answers the y below the box.
  int MenuGroup(const SystemMenuGroup& group, int x, int y, int w, int checkWidth);
  // Term `index`: its label with "　→" and its edit on the right, or with "　↓" and the edit
  // below (`below`); answers the y of the next row.
  int Term(int index, int x, int y, int labelWidth, int editWidth, bool below = false);
};

// The empty page N (1 .. 10) with its caption and size, then its items.
DlgTemplate MakeSystemPageTemplate(int number);
// The items of pages 1 to 4 and of pages 5 to 10.
void LayOutSystemPage1(SystemPageLayout& pen);
void LayOutSystemPage2(SystemPageLayout& pen);
void LayOutSystemPage3(SystemPageLayout& pen);
void LayOutSystemPage4(SystemPageLayout& pen);
void LayOutSystemPage5(SystemPageLayout& pen);
void LayOutSystemPage6(SystemPageLayout& pen);
void LayOutSystemPage7(SystemPageLayout& pen);
void LayOutSystemPage8(SystemPageLayout& pen);
void LayOutSystemPage9(SystemPageLayout& pen);
