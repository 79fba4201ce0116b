#pragma once
// Dialog templates as tables: a caption, a style and a client size in dialog units, and the
// items with their class, id, text, style and rectangle in dialog units. The program registers
// its tables; the dialog calls find them by id.

#include "platform/core/win_types.h"

#include <vector>

struct DlgItemTemplate {
  const char* className;
  WORD id;
  const char* text;  // CP932
  DWORD style;
  short x, y, cx, cy;
};

struct DlgTemplate {
  WORD id;
  const char* caption;  // CP932
  DWORD style;
  short cx, cy;
  std::vector<DlgItemTemplate> items;
};

// One pair of base units turns dialog units into pixels: x * kDialogBaseX / 4, y * kDialogBaseY / 8.
constexpr int kDialogBaseX = 6;
constexpr int kDialogBaseY = 12;

// Adds a template (not owned; it must outlive its use). A later one with the same id wins.
void RegisterDialogTemplate(const DlgTemplate* dialog);
const DlgTemplate* FindDialogTemplate(WORD id);
