// The help page on the generated sample: the limits of a body text (a picture code counting one
// character and never cut), the help page an empty list gets, the body list that keeps at least
// one text, the text dialog (OK stores, Cancel and the symbol viewer leave the text), and the
// bytes of Help.dat after OK.

#include "editor/database/DLG_DB_HELP.h"
#include "editor/database/DLG_HELPTEXT.h"
#include "editor/database/help_text_rules.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/help_dialogs.h"
#include "resources/list_commands.h"
#include "shared/files/data_version.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/picture_pixels.h"
#include "tests/editor/database/record_bytes.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kHelpTab = 13;

std::string Line(int chars, char fill = 'a') { return std::string(static_cast<std::size_t>(chars), fill); }

// `count` picture codes in a row, six bytes each.
std::string Codes(int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += "#P123.";
  return line;
}

// A body text typed into the edit: the change the limits make of it.
struct LimitCase {
  const char* what;
  std::string last;   // the text before the keystroke
  std::string typed;  // the text after it, caret at its end
  std::string kept;   // what the edit holds afterwards
  bool refused;
};

TEST(HelpTextLimits, CountACodeAsOneCharacterAndNeverCutInsideIt) {
  const std::string code = "#P12.";
  const LimitCase cases[] = {
      {"38 characters and a code fill the line", Line(38), Line(38) + code, Line(38) + code, false},
      {"a lower-case code counts one too", Line(38), Line(38) + "#p12.", Line(38) + "#p12.", false},
      {"a code past the 39th character wraps whole", Line(39), Line(39) + code, Line(39) + "\r\n" + code, false},
      {"a character typed before a code at the line's end pushes the whole code on", Line(37) + "あ" + code,
       "b" + Line(37) + "あ" + code, "b" + Line(37) + "あ\r\n" + code, false},
      {"the 40th character wraps", Line(38) + code, Line(38) + code + "x", Line(38) + code + "\r\nx", false},
      {"two codes in a row both count one", Line(37), Line(37) + "#P1.#P22.", Line(37) + "#P1.#P22.", false},
      {"a line of 39 codes is far over 39 bytes and still fits", "", Codes(39), Codes(39), false},
      {"the 40th code wraps whole", Codes(39), Codes(40), Codes(39) + "\r\n#P123.", false},
  };
  for (const LimitCase& c : cases) {
    TextEditResult result = ApplyTextEdit(c.typed, c.last, static_cast<int>(c.typed.size()),
                                          static_cast<int>(c.typed.size()), false, false, HelpTextLimits());
    EXPECT_EQ(result.text, c.kept) << c.what;
    EXPECT_EQ(result.refused, c.refused) << c.what;
  }
}

TEST(HelpTextLimits, TwentyNineLinesAndNoMore) {
  // Every line full of codes: thousands of bytes, which no byte cap may refuse.
  const std::string codes = Codes(kHelpTextLineChars);
  std::string full;
  for (int i = 0; i < kHelpTextLines; ++i) full += (i ? "\r\n" : "") + codes;
  std::string more = full + "\r\nz";
  TextEditResult kept = ApplyTextEdit(full, "", static_cast<int>(full.size()), static_cast<int>(full.size()), false,
                                      false, HelpTextLimits());
  EXPECT_EQ(kept.text, full);
  EXPECT_FALSE(kept.refused);
  TextEditResult refused = ApplyTextEdit(more, full, static_cast<int>(more.size()), static_cast<int>(more.size()),
                                         false, false, HelpTextLimits());
  EXPECT_EQ(refused.text, full);
  EXPECT_TRUE(refused.refused);
  // A full last line that grows wraps into a 30th line: refused as well.
  std::string wider = full + "x";
  EXPECT_EQ(ApplyTextEdit(wider, full, static_cast<int>(wider.size()), static_cast<int>(wider.size()), false, false,
                          HelpTextLimits())
                .text,
            full);
}

class HelpPageTest : public DatabasePageTest<DLG_DB_HELP, kHelpTab> {
 protected:
  static void Type(HWND window, WORD id, const std::string& text) {
    HWND edit = GetDlgItem(window, id);
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    PumpMessages();
  }
  static std::string Text(HWND window, WORD id) {
    char text[4096] = {};
    GetWindowTextA(GetDlgItem(window, id), text, sizeof text);
    return text;
  }
  // Runs `step` in the text dialog that the next command opens, then presses `close` there.
  // Nothing is pumped after the closing press: the message that wakes the modal loop once the
  // dialog ended must reach that loop, or it waits for ever.
  void InTextDialog(std::function<void(DLG_HELPTEXT&)> step, WORD close, bool* opened) {
    Later([this, step, close, opened] {
      DLG_HELPTEXT* dialog = page_->m_pTextDlg;
      if (!dialog) return;
      *opened = true;
      step(*dialog);
      SendMessageA(GetDlgItem(dialog->m_hWnd, close), BM_CLICK, 0, 0);
    });
  }
  // Opens the text dialog with `command`, types `text` and closes it with `close`.
  bool EditBody(WORD command, const std::string& text, WORD close) {
    bool opened = false;
    InTextDialog([&text](DLG_HELPTEXT& dialog) { Type(dialog.m_hWnd, IDC_TEXT_EDIT, text); }, close, &opened);
    Click(*page_, command);
    return opened;
  }
  int BodyRows() const { return static_cast<int>(SendMessageA(Item(IDC_HELP_BODY_LIST), LB_GETCOUNT, 0, 0)); }
  std::string BodyRow(int row) const {
    char text[4096] = {};
    SendMessageA(Item(IDC_HELP_BODY_LIST), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  void SelectBody(int row) {
    HWND list = Item(IDC_HELP_BODY_LIST);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_HELP_BODY_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    PumpMessages();
  }
  // A key command of the body list (as its accelerator table sends it) while the list has the focus.
  void BodyKey(WORD command) {
    SetFocus(Item(IDC_HELP_BODY_LIST));
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    PumpMessages();
  }
  std::string HelpBytes() const { return folder_->ReadBytes("data/database/Help.dat"); }
};

TEST_F(HelpPageTest, AnEmptyHelpListGetsOnePageWithOneEmptyBodyText) {
  UseSample();
  ProjectDatabase().m_Helps.clear();
  OpenPage();
  ASSERT_EQ(ProjectDatabase().m_Helps.count(), 1);
  ASSERT_EQ(page_->m_Work[0].m_vText.count(), 1);
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, "");
  EXPECT_EQ(SendMessageA(Item(IDC_HELP_LIST), LB_GETCOUNT, 0, 0), 2);  // the page and the end row
  EXPECT_EQ(BodyRows(), 2);
}

TEST_F(HelpPageTest, TheSamplePageShowsItsHeadingsAndItsWholeBodyTextInOneRow) {
  UseSample();
  OpenPage();
  const cEdHelp& sample = ProjectDatabase().m_Helps[0];
  EXPECT_EQ(Text(page_->m_hWnd, IDC_HELP_PARENT), sample.m_strParent);
  EXPECT_EQ(Text(page_->m_hWnd, IDC_HELP_HEADING), sample.m_strHeading);
  ASSERT_EQ(BodyRows(), 2);
  EXPECT_NE(sample.m_vText[0].m_strText.find('\n'), std::string::npos);  // several lines
  EXPECT_EQ(BodyRow(0), "1 " + sample.m_vText[0].m_strText);
}

TEST_F(HelpPageTest, ChoosingAnotherPageShowsItsHeadingsAndBodyTexts) {
  UseSample();
  OpenPage();
  const std::string first = ProjectDatabase().m_Helps[0].m_vText[0].m_strText;
  Click(*page_, IDC_DB_NEW);
  ASSERT_EQ(page_->m_Work.count(), 2);
  auto choose = [this](int row) {
    HWND list = Item(IDC_HELP_LIST);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_HELP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    PumpMessages();
  };
  choose(1);
  EXPECT_EQ(Text(page_->m_hWnd, IDC_HELP_HEADING), "");
  ASSERT_EQ(BodyRows(), 2);
  EXPECT_EQ(BodyRow(0), "1 ");  // its one empty text
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_EDIT, "二ページ目", IDC_TEXT_OK));
  choose(0);
  EXPECT_EQ(Text(page_->m_hWnd, IDC_HELP_HEADING), ProjectDatabase().m_Helps[0].m_strHeading);
  EXPECT_EQ(BodyRow(0), "1 " + first);
  EXPECT_EQ(page_->m_Work[1].m_vText[0].m_strText, "二ページ目");
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, first);
}

TEST_F(HelpPageTest, TheOnlyBodyTextIsNeitherDeletedNorCutAway) {
  UseSample();
  ProjectDatabase().m_Helps.clear();
  OpenPage();
  page_->m_Edit.m_vText[0].m_strText = "残る";
  page_->m_Bodies.FillList();
  SelectBody(0);
  const int beeps = MessageBeepCount();
  Click(*page_, IDC_HELP_BODY_DELETE);
  ASSERT_EQ(page_->m_Edit.m_vText.count(), 1);
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, "残る");
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  BodyKey(ID_LIST_KEY_DELETE);
  EXPECT_EQ(page_->m_Edit.m_vText.count(), 1);
  EXPECT_EQ(MessageBeepCount(), beeps + 2);
  // Cut copies the text to the list's clipboard and keeps it.
  BodyKey(ID_LIST_KEY_CUT);
  ASSERT_EQ(page_->m_Edit.m_vText.count(), 1);
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, "残る");
  ASSERT_EQ(page_->m_Bodies.m_ClipVector.count(), 1);
  EXPECT_EQ(page_->m_Bodies.m_ClipVector[0].m_strText, "残る");
  EXPECT_EQ(BodyRows(), 2);
}

TEST_F(HelpPageTest, ASecondBodyTextCanBeDeleted) {
  UseSample();
  OpenPage();
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_INSERT, "前", IDC_TEXT_OK));
  ASSERT_EQ(page_->m_Edit.m_vText.count(), 2);
  SelectBody(0);
  Click(*page_, IDC_HELP_BODY_DELETE);
  ASSERT_EQ(page_->m_Edit.m_vText.count(), 1);
  EXPECT_EQ(page_->m_Work[0].m_vText.count(), 1);
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, ProjectDatabase().m_Helps[0].m_vText[0].m_strText);
}

// A right click on a body row opens the body list's menu, on a page row the page list's.
TEST_F(HelpPageTest, EachListHasItsOwnContextMenu) {
  UseSample();
  OpenPage();
  HWND bodies = Item(IDC_HELP_BODY_LIST);
  SetFocus(bodies);
  EXPECT_EQ(RightClickRow(bodies, 0, sheet_->m_hSheet, page_->m_hWnd, 4), 1);  // 4: "新規挿入"
  ASSERT_EQ(page_->m_Work[0].m_vText.count(), 2);
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, "");
  EXPECT_EQ(BodyRows(), 3);
  HWND pages = Item(IDC_HELP_LIST);
  SetFocus(pages);
  EXPECT_EQ(RightClickRow(pages, 0, sheet_->m_hSheet, page_->m_hWnd, 4), 1);  // 4: "データのクリア"
  ASSERT_EQ(page_->m_Work.count(), 1);
  EXPECT_EQ(page_->m_Work[0].m_strHeading, "");
  ASSERT_EQ(page_->m_Work[0].m_vText.count(), 1);  // a cleared page keeps one empty text
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, "");
  EXPECT_EQ(Text(page_->m_hWnd, IDC_HELP_HEADING), "");
  EXPECT_EQ(BodyRows(), 2);
}

TEST_F(HelpPageTest, TheTextDialogKeepsALineWithACodeWholeAndWrapsWholeCodes) {
  UseSample();
  OpenPage();
  // 38 characters and the code for symbol 12: 39 characters, the line's width.
  const std::string fits = Line(36) + "あい#P12.";
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_EDIT, fits, IDC_TEXT_OK));
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, fits);
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, fits);
  // One character more before the code: the code goes to the next line whole.
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_EDIT, Line(38, 'b') + "c#P12.", IDC_TEXT_OK));
  EXPECT_EQ(page_->m_Work[0].m_vText[0].m_strText, Line(38, 'b') + "c\r\n#P12.");
}

TEST_F(HelpPageTest, CancelAndTheSymbolViewerLeaveTheText) {
  UseSample();
  OpenPage();
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_EDIT, "一行目\r\n#P2.二行目", IDC_TEXT_OK));
  const VECTOR_CLASS<cEdHelpText> before = page_->m_Edit.m_vText;
  ASSERT_EQ(before[0].m_strText, "一行目\r\n#P2.二行目");
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_EDIT, "捨てる", IDC_TEXT_CANCEL));
  EXPECT_EQ(page_->m_pTextDlg, nullptr);  // the page forgets the closed dialog
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, before[0].m_strText);
  // Insert, then cancel: the list is as before.
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_INSERT, "", IDC_TEXT_CANCEL));
  ASSERT_EQ(page_->m_Edit.m_vText.count(), before.count());
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, before[0].m_strText);
  EXPECT_EQ(BodyRows(), before.count() + 1);
  // Choosing a symbol changes only the preview: OK stores the text as it stands.
  bool opened = false;
  InTextDialog(
      [](DLG_HELPTEXT& dialog) {
        HWND combo = GetDlgItem(dialog.m_hWnd, IDC_TEXT_SYMBOL);
        SendMessageA(combo, CB_SETCURSEL, 3, 0);
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TEXT_SYMBOL, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        PumpMessages();
      },
      IDC_TEXT_OK, &opened);
  Click(*page_, IDC_HELP_BODY_EDIT);
  ASSERT_TRUE(opened);
  EXPECT_EQ(page_->m_Edit.m_vText[0].m_strText, before[0].m_strText);
}

TEST_F(HelpPageTest, TheSymbolViewerShowsTheChosenCellAtTwiceItsSize) {
  UseSample();
  OpenPage();
  const DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
  ASSERT_NE(sheet.m_pBits, nullptr);
  const int perRow = sheet.m_nWidth / 16;
  const int count = perRow * (sheet.m_nHeight / 16);
  ASSERT_GT(count, 3);
  // Symbol 3 of the sample is drawn, so black cannot pass for it; then one of the second row and the last.
  for (int symbol : {3, perRow + 1, count - 1}) {
    int differing = -1;
    int lit = 0;
    bool opened = false;
    InTextDialog(
        [&](DLG_HELPTEXT& dialog) {
          HWND combo = GetDlgItem(dialog.m_hWnd, IDC_TEXT_SYMBOL);
          EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), count);
          SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(symbol), 0);
          SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TEXT_SYMBOL, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
          PumpMessages();
          const CTRL_PICTURE_CLASS& preview = dialog.m_Pictures[0];
          const int left = symbol % perRow * 16, top = symbol / perRow * 16;
          differing = 0;
          for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
              differing += PicturePixel(preview, x, y) != SheetPixel(sheet, left + x / 2, top + y / 2);
          lit = LitPixels(preview, 32);
        },
        IDC_TEXT_CANCEL, &opened);
    Click(*page_, IDC_HELP_BODY_EDIT);
    ASSERT_TRUE(opened);
    EXPECT_EQ(differing, 0) << "symbol " << symbol;
    if (symbol == 3) {
      EXPECT_GT(lit, 0);
    }
  }
}

TEST_F(HelpPageTest, HelpDatRoundTripsByteForByteAndAChangeTouchesOnlyItsBytes) {
  UseSample();
  const std::string sample = HelpBytes();
  // The sample's one page, from the field tables: version, count, parent, heading, one text.
  const cEdHelp& page = ProjectDatabase().m_Helps[0];
  const std::string parent = Str(page.m_strParent);
  const std::string body = Le32(1) + Str(page.m_vText[0].m_strText);
  ASSERT_EQ(sample, Le32(kCurrentDataVersion) + Le32(1) + parent + Str(page.m_strHeading) + body);

  OpenPage();
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  EXPECT_EQ(HelpBytes(), sample);

  // A new heading, saved by Apply: only the heading's length and bytes change.
  OpenPage();
  Type(page_->m_hWnd, IDC_HELP_HEADING, "移動のしかた");
  PressSheetButton(kSheetApplyId);
  EXPECT_FALSE(Filter());  // Apply leaves the sheet open
  EXPECT_TRUE(boxes_->texts.empty());
  const std::string changed = Le32(kCurrentDataVersion) + Le32(1) + parent + Le32(13) + "移動のしかた" +
                              std::string(1, '\0') + body;
  EXPECT_EQ(Hex(HelpBytes()), Hex(changed));
}

TEST_F(HelpPageTest, HeadingsAndAnInsertedTextReachHelpDatOnOk) {
  UseSample();
  OpenPage();
  const std::string first = ProjectDatabase().m_Helps[0].m_vText[0].m_strText;
  Type(page_->m_hWnd, IDC_HELP_PARENT, "基本");
  Type(page_->m_hWnd, IDC_HELP_HEADING, "移動");
  ASSERT_TRUE(EditBody(IDC_HELP_BODY_INSERT, "一行目\r\n#P3.二行目", IDC_TEXT_OK));
  // A second help page from "新規".
  Click(*page_, IDC_DB_NEW);
  ASSERT_EQ(page_->m_Work.count(), 2);
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  const std::string expected = Le32(kCurrentDataVersion) + Le32(2) + Str("基本") + Str("移動") + Le32(2) +
                               Str("一行目\r\n#P3.二行目") + Str(first) + Str("") + Str("") + Le32(1) + Str("");
  EXPECT_EQ(Hex(HelpBytes()), Hex(expected));
}

TEST_F(HelpPageTest, ScreenshotsOfThePageAndTheTextDialog) {
  UseSample();
  OpenPage();
  PumpMessages();
  SaveSheetPicture("database_help_page.png");
  bool opened = false;
  bool saved = false;
  InTextDialog(
      [&saved](DLG_HELPTEXT& dialog) {
        HWND combo = GetDlgItem(dialog.m_hWnd, IDC_TEXT_SYMBOL);
        SendMessageA(combo, CB_SETCURSEL, 3, 0);
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TEXT_SYMBOL, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        PumpMessages();
        QImage text = NativeWidget(dialog.m_hWnd)->grab().toImage();
        saved = text.save(QString::fromStdString(DRAVENFOLD_BINARY_DIR "/test_output/database_help_text_dialog.png"));
      },
      IDC_TEXT_CANCEL, &opened);
  Click(*page_, IDC_HELP_BODY_EDIT);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(saved);
}

}  // namespace
