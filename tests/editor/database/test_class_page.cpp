// The class page on the generated sample: the tinted preview that follows the controls, the
// normal-attack combos (their enable rule and the skills of the chosen group), and the
// resistance rows that start at attribute kind 1.

#include "editor/database/DLG_DBCLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kGround = 0x420000;  // RGB(66, 0, 0) as packed by PreviewPixel

// Each test starts with the sheet open on the sample and page_ set to its page 0. A test that
// calls Open() again has to fetch page_ and its control handles anew, as the skill combo test
// does.
class ClassPageTest : public DatabaseSheetTest {
 protected:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    UseSample();
    Open();
    page_ = static_cast<DLG_DBCLASS*>(&Page(0));
  }
  HWND Item(WORD id) const { return GetDlgItem(page_->m_hWnd, id); }
  // The preview's pixel (x, y) as 0xRRGGBB.
  std::uint32_t PreviewPixel(int x, int y) const {
    const CTRL_PICTURE_CLASS& picture = page_->m_Pictures[0];
    // The back bits are stored bottom row first, four bytes to a pixel. For a height and width of
    // 48, y = 0 reads row 47, which starts at byte 47 * 48 * 4 = 9024.
    const BYTE* row = picture.GetBackBits() + (picture.GetBackHeight() - 1 - y) * picture.GetBackWidth() * 4;
    // Bytes 0, 1 and 2 are blue, green and red, so red ends up in bits 16 to 23. Byte 3 is left
    // out, so its value can't upset a comparison.
    return row[x * 4] | row[x * 4 + 1] << 8 | row[x * 4 + 2] << 16;
  }
  // Pixels are listed row by row: entry i is x = i % 48, y = i / 48, and entry 0 is the top left
  // corner.
  std::vector<std::uint32_t> Preview() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) pixels.push_back(PreviewPixel(x, y));
    return pixels;
  }
  // TBM_SETPOS moves the slider without telling the parent, so the WM_COMMAND that makes the page
  // read its controls is sent by hand.
  void MoveSlider(WORD id, int position) {
    SendMessageA(Item(id), TBM_SETPOS, TRUE, position);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(Item(id)));
    PumpMessages();
  }

  DLG_DBCLASS* page_ = nullptr;
};

}  // namespace

TEST_F(ClassPageTest, PreviewFollowsTheShiftsAndRetintsOnlyOnAChange) {
  ASSERT_NE(EditorPicture(IMG_CHARA_STRIP).m_hDC, nullptr);
  ASSERT_EQ(page_->m_Pictures[0].GetBackWidth(), 48);
  // Taken before any slider moves, as the reference for both the darkened and the restored
  // picture.
  std::vector<std::uint32_t> plain = Preview();
  EXPECT_EQ(plain[0], kGround);  // the ground around the figure
  EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](std::uint32_t p) { return p != kGround; }), 100)
      << "no figure drawn";

  EXPECT_FALSE(page_->RetintPreview());  // nothing moved since the last tint
  MoveSlider(IDC_CLASS_BRIGHTNESS, -255);  // every tinted pixel black, the others as they were
  std::vector<std::uint32_t> dark = Preview();
  // A figure pixel that was black from the start counts as unchanged, so the number of blackened
  // pixels is only required to be above 0.
  int blackened = 0;
  for (std::size_t i = 0; i < dark.size(); ++i) {
    if (dark[i] == plain[i]) continue;
    EXPECT_EQ(dark[i], 0u) << "pixel " << i;
    EXPECT_NE(plain[i], kGround) << "pixel " << i;
    ++blackened;
  }
  EXPECT_GT(blackened, 0);
  EXPECT_EQ(page_->m_Edit.m_nBrightness, -255);
  // The move has already retinted the preview, so a second call finds the same shifts and reports
  // no work.
  EXPECT_FALSE(page_->RetintPreview());

  // The controls are read, not the record: back to 0 retints before anything is stored.
  SendMessageA(Item(IDC_CLASS_BRIGHTNESS), TBM_SETPOS, TRUE, 0);
  // No WM_COMMAND was sent this time: the slider stands at 0 while m_Edit still holds -255. A true
  // result therefore means the slider's position was compared.
  EXPECT_TRUE(page_->RetintPreview());
  page_->DrawPreview();
  // Black pixels hold no trace of their colours, so an exact match shows that each tint starts
  // from the untinted picture and not from the last result.
  EXPECT_TRUE(Preview() == plain);
  EXPECT_EQ(page_->m_Edit.m_nBrightness, -255);
}

TEST_F(ClassPageTest, NoNormalAttackDisablesBothCombosAndKeepsTheirValues) {
  int list = page_->m_Edit.m_nAttackList, skill = page_->m_Edit.m_nAttackSkill;
  // Both combos must be enabled at first; otherwise the click below would clear the check box
  // instead of setting it.
  ASSERT_TRUE(IsWindowEnabled(Item(IDC_CLASS_ATTACK_LIST)));
  ASSERT_TRUE(IsWindowEnabled(Item(IDC_CLASS_ATTACK_SKILL)));
  SendMessageA(Item(IDC_CLASS_NO_ATTACK), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_CLASS_ATTACK_LIST)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_CLASS_ATTACK_SKILL)));
  EXPECT_EQ(page_->m_Edit.m_bNoAttack, 1);
  EXPECT_EQ(page_->m_Edit.m_nAttackList, list);
  EXPECT_EQ(page_->m_Edit.m_nAttackSkill, skill);
  EXPECT_EQ(page_->m_Work[1].m_bNoAttack, 1);  // stored into the working copy
}

TEST_F(ClassPageTest, SkillComboShowsTheSkillsOfTheChosenGroup) {
  HWND skills = Item(IDC_CLASS_ATTACK_SKILL);
  const cSkillList& group = SkillLists()[page_->m_Edit.m_nAttackList];
  // Skill 0 is left out of the combo, so position i stands for skill i + 1 and skill 3 sits at
  // position 2.
  EXPECT_EQ(SendMessageA(skills, CB_GETCOUNT, 0, 0), group.m_Skills.count() - 1);
  EXPECT_EQ(SendMessageA(skills, CB_GETCURSEL, 0, 0), page_->m_Edit.m_nAttackSkill - 1);
  // A second group with fewer skills than the current choice: the choice goes back to its first.
  cSkillList second = SkillLists()[0];
  second.m_strName = "短剣";
  // Skills 0 and 1 remain, which gives a single combo entry. Only the copy shrinks; group 0 keeps
  // its skills.
  second.m_Skills.resize(2);
  SkillLists().push_back(second);
  RefreshProjectContext();
  // Skill 3 must exist in group 0, so that the choice is valid until the group changes.
  ASSERT_GT(SkillLists()[0].m_Skills.count(), 3);
  ClassList()[1].m_nAttackList = 0;
  ClassList()[1].m_nAttackSkill = 3;
  Open();
  page_ = static_cast<DLG_DBCLASS*>(&Page(0));
  skills = Item(IDC_CLASS_ATTACK_SKILL);
  HWND groups = Item(IDC_CLASS_ATTACK_LIST);
  EXPECT_EQ(SendMessageA(groups, CB_GETCOUNT, 0, 0), 2);
  // CB_SETCURSEL sends no CBN_SELCHANGE either, so the notification follows by hand.
  SendMessageA(groups, CB_SETCURSEL, 1, 0);
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CLASS_ATTACK_LIST, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(groups));
  PumpMessages();
  EXPECT_EQ(page_->m_Edit.m_nAttackList, 1);
  EXPECT_EQ(SendMessageA(skills, CB_GETCOUNT, 0, 0), 1);
  // Skill 3 would need position 2, but the new group has position 0 only, so the choice becomes
  // position 0, which is skill 1.
  EXPECT_EQ(SendMessageA(skills, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(page_->m_Edit.m_nAttackSkill, 1);
}

TEST_F(ClassPageTest, ResistanceRowsStartAtKindOneAndEditThatEntry) {
  HWND list = Item(IDC_CLASS_RESIST_LIST);
  int kinds = CurrentSystem().m_Elem.count();
  ASSERT_GE(kinds, 2);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), kinds - 1 + 1);  // kinds 1.. and the terminator
  char text[64] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), CurrentSystem().m_Elem[1].m_strName + " " +
                                   std::to_string(page_->m_Edit.m_AttrResist[1]));
  // Queued before the click, because Click returns only once the input dialog is closed; the steps
  // run while that dialog is open.
  Later([] {
    HWND edit = GetFocus();
    // Selecting the whole text makes the typed 150 replace the old value instead of being inserted
    // into it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    QTest::keyClicks(NativeWidget(edit), QStringLiteral("150"));
    PumpMessages();
    SendMessageA(GetDlgItem(GetParent(edit), IDC_INPUT_OK), BM_CLICK, 0, 0);
  });
  Click(*page_, IDC_CLASS_RESIST_EDIT);
  EXPECT_EQ(page_->m_Edit.m_AttrResist[1], 150);
  EXPECT_EQ(page_->m_Work[1].m_AttrResist[1], 150);
  // Row 0 stands for kind 1. Using the row number as the index without adding 1 would have put the
  // 150 here.
  EXPECT_NE(page_->m_Work[1].m_AttrResist[0], 150);
}
