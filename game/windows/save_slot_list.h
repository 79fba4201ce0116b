#pragma once
// The save-slot list that the title's load list and the formation scene's save menu draw: a
// framed window 608 pixels wide with a header row and one 16-pixel row per shown slot.

#include "shared/containers/VECTOR_CLASS.h"

class cSaveFileInfo;
struct DD_SURFACE;

// The window at (x, y) with `rows` slot rows from slot `first` on: the header (system text 7),
// separator lines, each slot's number from 1 and its line. Rows past the list stay empty.
void DrawSaveSlotList(DD_SURFACE* target, int x, int y, const VECTOR_CLASS<cSaveFileInfo>& lines,
                      int first, int rows);
// One slot's text (date, time and the shown party variables); nothing for an empty slot.
void DrawSaveSlotLine(const cSaveFileInfo& line, DD_SURFACE* target, int x, int y);
