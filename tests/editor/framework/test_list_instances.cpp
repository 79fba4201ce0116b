// Every record type a record list shows: the whole template compiles for each, and a list of
// plain ints works like a list of records.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "shared/records/cAcqCond.h"
#include "shared/records/cBattleAI.h"
#include "shared/records/cBattleAICond.h"
#include "shared/records/cCateg.h"
#include "shared/records/cCharaAnim.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cClass.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdHelp.h"
#include "shared/records/cEdHelpText.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEffectAnim.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cElem.h"
#include "shared/records/cEndCond.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cInfl.h"
#include "shared/records/cLand.h"
#include "shared/records/cLearnSkill.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cOrgSlotList.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cPutEnemy.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSlot.h"
#include "shared/records/cWorldChip.h"
#include "shared/records/cWorldEvent.h"
#include "shared/records/cWorldEventPage.h"
#include "platform/ui/dialogs.h"
#include "tests/editor/framework/list_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Forces the compiler to build the list template for each element type named here, then runs one
// test on a live list of ints. An explicit instantiation compiles the ordinary member functions
// even where nothing calls them, so a record type lacking an operation the template needs breaks
// the build here. Member templates such as EditSelected are not covered, since they need their own
// dialog argument. The test binds a second list to a control of an open dialog, checks the rows it
// shows, then clears and appends until the maximum refuses more.
template class CTRL_LIST_CLASS<int>;
template class CTRL_LIST_CLASS<VECTOR_CLASS<int>>;
template class CTRL_LIST_CLASS<cAcqCond>;
template class CTRL_LIST_CLASS<cBattleAI>;
template class CTRL_LIST_CLASS<cBattleAICond>;
template class CTRL_LIST_CLASS<cCateg>;
template class CTRL_LIST_CLASS<cCharaAnim>;
template class CTRL_LIST_CLASS<cCharaAnimPat>;
template class CTRL_LIST_CLASS<cClass>;
template class CTRL_LIST_CLASS<cCompatiType>;
template class CTRL_LIST_CLASS<cEdBack>;
template class CTRL_LIST_CLASS<cEdBgm>;
template class CTRL_LIST_CLASS<cEdHelp>;
template class CTRL_LIST_CLASS<cEdHelpText>;
template class CTRL_LIST_CLASS<cEdPicture>;
template class CTRL_LIST_CLASS<cEdSound>;
template class CTRL_LIST_CLASS<cEffectAnim>;
template class CTRL_LIST_CLASS<cEffectAnimPat>;
template class CTRL_LIST_CLASS<cElem>;
template class CTRL_LIST_CLASS<cEndCond>;
template class CTRL_LIST_CLASS<cEnemy>;
template class CTRL_LIST_CLASS<cEvent>;
template class CTRL_LIST_CLASS<cEventAct>;
template class CTRL_LIST_CLASS<cEventActPlt>;
template class CTRL_LIST_CLASS<cEventPage>;
template class CTRL_LIST_CLASS<cFriend>;
template class CTRL_LIST_CLASS<cGroupPos>;
template class CTRL_LIST_CLASS<cInfl>;
template class CTRL_LIST_CLASS<cLand>;
template class CTRL_LIST_CLASS<cLearnSkill>;
template class CTRL_LIST_CLASS<cMoveAI>;
template class CTRL_LIST_CLASS<cMoveAITemplate>;
template class CTRL_LIST_CLASS<cOrgSlotList>;
template class CTRL_LIST_CLASS<cPtVal>;
template class CTRL_LIST_CLASS<cPutEnemy>;
template class CTRL_LIST_CLASS<cSkill>;
template class CTRL_LIST_CLASS<cSkillList>;
template class CTRL_LIST_CLASS<cSlot>;
template class CTRL_LIST_CLASS<cWorldChip>;
template class CTRL_LIST_CLASS<cWorldEvent>;
template class CTRL_LIST_CLASS<cWorldEventPage>;

namespace {

// Appends to the string instead of replacing it, and ignores the middle argument; the value 6
// yields "値 6".
void IntText(std::string* out, int, int* value) { AppendFormat(*out, "値 %d", *value); }

TEST(RecordListOfInts, ShowsClearsAndAppendsPlainValues) {
  RegisterListTestDialogs();
  // Declared before the dialog so that it is destroyed after it; the dialog was handed its
  // address.
  WND_MANAGER registry;
  auto dlg = std::make_unique<DLG_LISTTEST>(&registry);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  // Must outlive the list, which gets only a pointer to it. The later checks read this vector
  // directly, with no UpdateVar call in between.
  VECTOR_CLASS<int> values{5, 6, 7};
  CTRL_LIST_CLASS<int> list;
  LIST_PARAM<int> param;
  param.nID = IDC_FW_ACTS;
  param.lpVector = &values;
  param.nMin = 1;
  // One above the starting count of three, so the first Append fits and the second is refused.
  param.nMax = 4;
  param.lpfnText = IntText;
  // The action list's box, which the dialog's own list drives already: used, not subclassed again.
  list.Create(dlg.get(), &param);
  EXPECT_EQ(list.m_lpOldProc, nullptr);
  // One row per value and no terminator row, unlike the dialog's own action list, where row 3
  // after three records is the terminator.
  EXPECT_EQ(SendMessageA(list.m_hWnd, LB_GETCOUNT, 0, 0), 3);
  char text[64] = {};
  // LB_GETTEXT takes no buffer size, so the buffer must be large enough for the row. Rows count
  // from zero: row 1 is the value 6.
  SendMessageA(list.m_hWnd, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "値 6");
  list.SelectSingle(1, 0);
  // Clearing an int must give 0, not an indeterminate value; the neighbours 5 and 7 stay.
  EXPECT_EQ(list.ClearSelected(), 1);
  EXPECT_EQ(values, (VECTOR_CLASS<int>{5, 0, 7}));
  EXPECT_EQ(list.Append(), 1);
  EXPECT_EQ(values, (VECTOR_CLASS<int>{5, 0, 7, 0}));
  EXPECT_EQ(list.Append(), 0);  // maximum 4
  // The successful Append selected its new row, index 3, and the refused one left that selection
  // alone.
  EXPECT_EQ(list.GetCurSel(), 3);
}

}  // namespace
