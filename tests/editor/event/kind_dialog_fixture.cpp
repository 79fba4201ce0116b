/*
 * Swaps small known record lists into the program-wide ones, drives the modal chooser and kind
 * dialogs over them, and puts the old contents back afterwards. SetUp has to copy the old lists
 * before it fills them, and TearDown relies on those copies. Run queues its step before DoModal,
 * because the modal loop holds the caller until the dialogs close. The free helpers act on
 * controls through synchronous window messages, so their effect is in place when they return.
 */
#include "tests/editor/event/kind_dialog_fixture.h"

#include "editor/event/action_summary.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "tests/editor_ui/ui_test_util.h"

#include <vector>

// Whole copies of the lists that SetUp overwrites; a list newly filled there needs a member here
// and a line in TearDown.
struct KindDialogTest::Saved {
  VECTOR_CLASS<cEdSound> sounds;
  VECTOR_CLASS<cEdBgm> bgms;
  VECTOR_CLASS<cSkillList> skillLists;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cGValInfo> variables;
};

namespace {

template <class T>
void Name(VECTOR_CLASS<T>& list, std::vector<std::string> names) {
  // The list ends up exactly as long as the names, so a name's position in the braces is its
  // record index.
  list.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) list[i].m_strName = names[i];
}

cSkillList SkillList(const char* name, std::vector<std::string> skills) {
  cSkillList list;
  list.m_strName = name;
  Name(list.m_Categories, {"武器"});
  Name(list.m_Skills, skills);
  // Category 0 is the only one the list has, so each skill is put there.
  for (std::size_t i = 0; i < list.m_Skills.size(); ++i) list.m_Skills[i].m_nCategory = 0;
  return list;
}

}  // namespace

void KindDialogTest::SetUp() {
  EnsureUiLayer();
  RegisterEventActionDialogs();
  saved_ = std::make_shared<Saved>();
  saved_->sounds = ProjectDatabase().m_Sounds;
  saved_->bgms = ProjectDatabase().m_Bgms;
  saved_->skillLists = SkillLists();
  saved_->friends = FriendList();
  saved_->variables = CommonVariableList();
  Name(ProjectDatabase().m_Sounds, {"無音", "決定音", "爆発"});
  Name(ProjectDatabase().m_Bgms, {"無し曲", "戦闘", "街"});
  // The empty first name takes index 0, so the named skills count from 1: "突き" is skill 2 of list
  // 0.
  SkillLists().assign({SkillList("剣技", {"", "斬撃", "突き", "払い"}), SkillList("魔法", {"", "火炎"})});
  Name(FriendList(), {"", "アレス", "リナ"});
  Name(CommonVariableList(), {"", "所持金", "鍵", "日数"});
  boxes_ = std::make_unique<BoxRecorder>();
}

void KindDialogTest::TearDown() {
  boxes_.reset();
  ProjectDatabase().m_Sounds = saved_->sounds;
  ProjectDatabase().m_Bgms = saved_->bgms;
  SkillLists() = saved_->skillLists;
  FriendList() = saved_->friends;
  CommonVariableList() = saved_->variables;
  PumpMessages();
}

int KindDialogTest::Run(cEventAct& act, int newAction, int initialEvent, std::function<void(HWND)> inDialog) {
  DLG_EVENTACT chooser(nullptr, &registry_, nullptr, &act, newAction, initialEvent);
  // Points at a local object, so it is cleared again as soon as the modal loop ends.
  chooser_ = &chooser;
  bool ran = false;
  auto step = [&] {
    ran = true;
    HWND dialog = chooser.m_lpKindDialog ? chooser.m_lpKindDialog->m_hWnd : nullptr;
    ASSERT_NE(dialog, nullptr);
    inDialog(dialog);
  };
  if (newAction) {
    // Kinds count from 1 and button ids run in kind order: kind 1 is the first button, kind 3 the
    // first plus 2.
    const WORD button = static_cast<WORD>(IDC_EVENTACT_FIRST_BUTTON + act.m_nKind - 1);
    // The inner step is queued before the click, because the click returns only after the kind
    // dialog it opens has closed.
    Later([&, button] {
      Later(step);
      Click(chooser.m_hWnd, button);
    });
  } else {
    Later(step);
  }
  int result = chooser.DoModal(0);
  chooser_ = nullptr;
  // Catches a run in which the chooser ended without the step being reached; the result alone
  // would not show that.
  EXPECT_TRUE(ran);
  return result;
}

std::string KindDialogTest::Line(const cEventAct& act) {
  return ActionLine(act, ProjectSummarySources(&CommonVariableList()));
}

void Click(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void TypeInto(HWND dialog, WORD id, const char* text) {
  HWND item = GetDlgItem(dialog, id);
  SetWindowTextA(item, text);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(item));
}

void Choose(HWND dialog, WORD id, int index) {
  HWND item = GetDlgItem(dialog, id);
  SendMessageA(item, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no notice by itself, so the dialog would not hear of the choice without
  // this message.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item));
}

std::string TextOf(HWND dialog, WORD id) {
  HWND item = GetDlgItem(dialog, id);
  char text[512] = {};
  // An edit answers 0 to this combo box message and falls through to its window text, as does a
  // list without items.
  if (SendMessageA(item, CB_GETCOUNT, 0, 0) > 0) {
    LRESULT selected = SendMessageA(item, CB_GETCURSEL, 0, 0);
    // With nothing chosen the index is -1 and the zeroed buffer is returned as an empty string.
    if (selected >= 0) SendMessageA(item, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    return text;
  }
  GetWindowTextA(item, text, sizeof(text));
  return text;
}

int SelectionOf(HWND dialog, WORD id) {
  // Gives -1 (CB_ERR) when nothing is chosen.
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

int ItemCountOf(HWND dialog, WORD id) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCOUNT, 0, 0));
}

bool Enabled(HWND dialog, WORD id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
bool Visible(HWND dialog, WORD id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }
