#pragma once
// The skill shop: skills are bought from a working copy of the party's shop goods and sold from
// the party's stock, each skill list paying with its own party variable. The formation scene
// owns one, the stage map scene another (it runs the shop while its event thread waits). The
// goods are written back to the party when the shop closes.

#include "game/rules/party/cParty.h"
#include "game/rules/unit/stock_list.h"

#include <functional>
#include <string>

class CURSOR_CLASS;

class cSkillMenu {
 public:
  int m_nSub = 0;
  int m_nScroll = 0;
  int m_nRows = 0;
  int m_nList = 0;
  int m_nListCount = 0;
  StockLists m_Goods;  // working copy, one list per skill list
  int m_nAmount = 0;
  // Draws what lies under the shop (the owner's background); may be empty.
  std::function<void()> m_DrawBack;

  // Takes a working copy of `goods`; a list without entries gets one empty placeholder entry
  // (skill 0, count 9999).
  void Open(const StockLists& goods);
  // One frame of the shop on the owner's cursor; non-zero when the shop closed (the goods are
  // then the party's). `canCancel`: cancel in the command menu leaves (the formation scene).
  int Main(CURSOR_CLASS& cursor, bool canCancel);

  // The most of the chosen goods entry that can be bought now (stock room, goods, money).
  int BuyLimit(const cHasSkill& goods) const;

 private:
  void Commit();
  void Sound(int number) const;
  int CommandMenu(CURSOR_CLASS& cursor, bool canCancel);
  void BuyList(CURSOR_CLASS& cursor);
  void BuyAmount(CURSOR_CLASS& cursor);
  void SellList(CURSOR_CLASS& cursor);
  void SellAmount(CURSOR_CLASS& cursor);
  void NextList();
  // Moves the cursor over `list` (null: none) and answers the entry under it, or null.
  const cHasSkill* MoveOverList(CURSOR_CLASS& cursor, const StockList* list);
  // The owner's background, the list window with the entry's help and the cursor.
  void DrawList(CURSOR_CLASS& cursor, const StockList* list, const cHasSkill* entry, int priceKind,
                const std::string& title);
  // On cancel: the cancel sound and one menu level back to sub-state `sub`; true when pressed.
  bool CancelTo(CURSOR_CLASS& cursor, int sub);
  void DrawAmountBox(CURSOR_CLASS& cursor, int skill, int price, int rows);
};

// How a shop sound is played: handed to the game thread while the event thread runs, else sent
// to the game window.
void PlayShopSound(int number);
