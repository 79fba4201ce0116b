#pragma once
// The windows of one skill list: a unit's acquired or reserve skills, a stock list, the preview
// of the next list beside the current one, and the key guide under a skill window. They draw the
// unit and party records as they are; nothing here changes them.

#include "game/render/DD_SURFACE.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cChara;
class cHasSkill;
class cParty;
class cSlot;

using StockEntries = VECTOR_CLASS<cHasSkill>;
using StockListSet = VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>;

// The window of a list: a header line over `rows` rows, `width` wide, with a line under the
// header; the frame stands the window margin outside that rectangle.
void DrawListFrame(DD_SURFACE* target, int x, int y, int width, int rows);

// The skill window of list `list`: 224 wide, `rows` rows under the header, from entry `first`.
// With `filterSlot` the entries that slot would refuse are grey; otherwise (not in the reserve
// view) those the unit cannot pay for. Empty entries show nothing, except in the formation scene
// for a list of slot definitions: the symbols the slot takes, or its empty-slot symbol.
void DrawSkillWindowEx(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                       int rows, int colourMode, const cSlot* filterSlot, int reserve);
void DrawSkillWindow(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                     int rows);
void DrawReserveWindow(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                       int rows);
void DrawReserveWindowForSlot(DD_SURFACE* target, int x, int y, const cChara& unit, int list,
                              int first, int rows, const cSlot& filterSlot);

// The stock window of list `list` over `stock`: 416, 272, 352 or 208 wide by `wide` and the
// price kind. Entries a unit's slot would refuse (unit and slot given), or a learner could not
// learn where the list asks for that, are grey; free entries show `emptyText` when there is one.
void DrawStockWindowEx(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                       int first, int rows, int wide, int priceKind, int colourMode,
                       const cChara* unit, const cSlot* slot, const cChara* learner,
                       const std::string& title, const std::string& emptyText);
void DrawStockWindow(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                     int first, int rows, int wide, int priceKind, const std::string& title,
                     const std::string& emptyText);
void DrawStockWindowInMode(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                           int first, int rows, int wide, int priceKind, int colourMode);
void DrawStockWindowForChara(DD_SURFACE* target, int x, int y, const StockEntries& stock,
                             int list, int first, int rows, int wide, int priceKind,
                             int colourMode, const cChara* learner);
// The party's stock of list `list` (the formation scene's stock window).
void DrawPartyStockWindow(const cParty& party, DD_SURFACE* target, int x, int y, int list,
                          int first, int rows, int wide, int priceKind,
                          const std::string& title = std::string(),
                          const std::string& emptyText = std::string());

// The next usable list's window beside the current one, when the two-lists switch is on and the
// next list is another one: the unit's acquired list (at most 10 rows) on the screen.
void DrawNextSkillWindowEx(int x, int y, const cChara& unit, int current, int use, int colourMode);
void DrawNextSkillWindow(int x, int y, const cChara& unit, int current, int use);
// The same for stock lists: at most `rows` rows, wide, without prices.
void DrawNextStockWindowEx(DD_SURFACE* target, int x, int y, const StockListSet& stock,
                           int current, int use, int rows, int colourMode);
void DrawNextStockWindow(DD_SURFACE* target, int x, int y, const StockListSet& stock, int current,
                         int use, int rows);
// The battle scene's stock preview: at most 10 rows, colour mode 6, against a learner.
void DrawNextStockWindowForChara(DD_SURFACE* target, int x, int y, const StockListSet& stock,
                                 int current, const cChara* learner, int use);

// The key guide in the small font, fitted to its text, just below row `row` of a skill window at
// (x, y); nothing when there is nothing to say.
void DrawSkillGuide(DD_SURFACE* target, int x, int y, int list, int row, int listCount,
                    int reserveView, int listKeyOnly, int noReserveHint, int charaSwitching,
                    int positionExchange);
