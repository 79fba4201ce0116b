// A record list whose working records share a member with the source records (LIST_SHARING):
// the same commands on a sharing list and on a list of whole copies leave the same edit record,
// clipboard and, after the store, the same source; before the store the source is untouched;
// records the commands never reached still share after the store and after the reload.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "platform/core/message_queue.h"
#include "tests/editor/framework/list_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::string>;

// The events' pages are their shared member here.
cEvent CopyWithoutPages(cEvent& source) {
  VECTOR_CLASS<cEventPage> pages;
  pages.swap(source.m_Pages);
  cEvent copy(source);
  pages.swap(source.m_Pages);
  return copy;
}
void CopyPages(cEvent& record, const cEvent& source) { record.m_Pages = source.m_Pages; }
void StoreWithoutPages(cEvent& source, const cEvent& record) {
  VECTOR_CLASS<cEventPage> pages;
  pages.swap(source.m_Pages);
  source = record;
  pages.swap(source.m_Pages);
}

class ListSharingTest : public testing::Test {
 protected:
  void SetUp() override { RegisterListTestDialogs(); }
  void TearDown() override { Close(); }
  void Close() {
    dialog_.reset();
    PumpMessages();
  }

  // A list over the fixture's events, numbered 1..3 after the hidden one, holding 1..4 pages.
  // One at a time: a dialog template makes one window.
  DLG_LISTTEST& Open(bool sharing) {
    Close();
    auto dialog = std::make_unique<DLG_LISTTEST>(&registry_);
    for (int i = 0; i < dialog->m_SrcEvents.count(); ++i) dialog->m_SrcEvents[i].m_Pages.resize(static_cast<std::size_t>(i + 1));
    if (sharing) {
      dialog->m_EventList.m_Sharing.lpfnCopyUnshared = CopyWithoutPages;
      dialog->m_EventList.m_Sharing.lpfnCopyShared = CopyPages;
      dialog->m_EventList.m_Sharing.lpfnStoreUnshared = StoreWithoutPages;
    }
    EXPECT_EQ(dialog->CreateModeless(0, true), 1);
    dialog_ = std::move(dialog);
    return *dialog_;
  }
  static void Select(DLG_LISTTEST& dialog, int row) {
    HWND list = dialog.m_EventList.m_hWnd;
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    dialog.m_EventList.SyncSelection();
    dialog.m_EventList.EndUpdate();
  }
  // What the designer does: copies 城 and pastes it before 村 (the later records move down),
  // cuts 森 (the last record: the edit record is reset), edits 城, clears the pasted copy (村,
  // moved down, is left as it is), adds a record by the count and one by "新規". After each step: the edit record; at the end the clipboard.
  static Records Edit(DLG_LISTTEST& dialog) {
    CTRL_LIST_CLASS<cEvent>& list = dialog.m_EventList;
    Records edits;
    Select(dialog, 1);
    list.Copy();
    Select(dialog, 0);
    list.Paste(list.m_ClipVector);
    edits.push_back(Describe(dialog.m_EditEvent));
    Select(dialog, 3);
    list.Cut();
    edits.push_back(Describe(dialog.m_EditEvent));
    Select(dialog, 2);
    edits.push_back(Describe(dialog.m_EditEvent));
    dialog.m_EditEvent.m_nX = 9;
    list.StoreEdit();
    Select(dialog, 0);
    list.ClearSelected();
    edits.push_back(Describe(dialog.m_EditEvent));
    list.Resize(5);
    list.Append();
    edits.push_back(Describe(dialog.m_EditEvent));
    edits.push_back("clipboard " + DescribeAll(list.m_ClipVector).front());
    return edits;
  }

  WND_MANAGER registry_;
  std::unique_ptr<DLG_LISTTEST> dialog_;
};

TEST_F(ListSharingTest, ASharingListStoresWhatAListOfWholeCopiesStores) {
  DLG_LISTTEST& whole = Open(false);
  const Records wholeEdits = Edit(whole);
  whole.m_EventList.UpdateVar();
  const Records wholeStored = DescribeAll(whole.m_SrcEvents);

  DLG_LISTTEST& shared = Open(true);
  const Records source = DescribeAll(shared.m_SrcEvents);
  ASSERT_EQ(source, (Records{"隠し 0 0 p1", "村 1 2 p2", "城 3 4 p3", "森 5 6 p4"}));
  EXPECT_EQ(Describe(shared.m_EditEvent), "村 1 2 p2");  // the first row, whole
  for (const cEvent& record : shared.m_Events) EXPECT_TRUE(record.m_Pages.empty());  // nothing copied

  Records edits = Edit(shared);
  EXPECT_EQ(edits, wholeEdits);
  EXPECT_EQ(edits, (Records{"城 3 4 p3", " 0 0 p1", "城 3 4 p3", " 0 0 p1", " 0 0 p1", "clipboard 森 5 6 p4"}));
  EXPECT_EQ(DescribeAll(shared.m_SrcEvents), source);  // untouched until the store

  shared.m_EventList.UpdateVar();
  EXPECT_EQ(DescribeAll(shared.m_SrcEvents), wholeStored);
  EXPECT_EQ(DescribeAll(shared.m_SrcEvents),
            (Records{"隠し 0 0 p1", " 0 0 p1", "村 1 2 p2", "城 9 4 p3", " 0 0 p1", " 0 0 p1", " 0 0 p1"}));
  EXPECT_EQ(shared.m_EventList.m_Shares[0], 0);  // the hidden record was never reached
  EXPECT_TRUE(shared.m_Events[0].m_Pages.empty());

  // The reload shares every record again; a second store changes nothing.
  shared.m_EventList.UpdateCtrl();
  for (int i = 0; i < shared.m_Events.count(); ++i) {
    EXPECT_EQ(shared.m_EventList.m_Shares[i], i);
    cEvent read;
    shared.m_EventList.ReadRecord(i, read);
    EXPECT_EQ(Describe(read), Describe(shared.m_SrcEvents[i]));
  }
  const Records stored = DescribeAll(shared.m_SrcEvents);
  shared.m_EventList.UpdateVar();
  EXPECT_EQ(DescribeAll(shared.m_SrcEvents), stored);
}

}  // namespace
