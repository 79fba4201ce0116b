/*
 * Extends the database sheet fixture with sound previews. SetUp writes a short wave into the
 * project folder, opens the MCI set and the music manager on it and hands both to the combo
 * previews. The static helpers then act on a page through its control ids and pump messages, so
 * the page has reacted before a test reads it back. Silence is checked by rendering the captured
 * mixer by hand.
 */
#include "tests/editor/database/media_page_fixture.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/combo_previews.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/database_media_dialogs.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/support/sound_files.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <filesystem>

namespace {

// The interface sounds take slots 0 to 4; slot 4 is the preview slot.
constexpr const char* kInterfaceSounds[6] = {"wave\\a.wav", "wave\\a.wav", "wave\\a.wav",
                                             "wave\\a.wav", "wave\\a.wav", nullptr};

}  // namespace

void MediaPageTest::SetUp() {
  DatabaseSheetTest::SetUp();
  std::vector<std::int16_t> square;
  // The sign flips every 50 samples: i = 0 to 49 gives -16000, 50 to 99 gives 16000. At 44100
  // samples a second that is a 441 Hz square wave lasting half a second.
  for (int i = 0; i < 22050; ++i) square.push_back(static_cast<std::int16_t>((i / 50) % 2 ? 16000 : -16000));
  folder_->WriteBytes("wave/a.wav", WavFile(1, 44100, square));
  MciSetInit(mci_);
  ASSERT_TRUE(MciOpenAll(mci_, "waveaudio", kInterfaceSounds));
  ASSERT_EQ(bgm_.Init(1, ogg_, midi_, 1), 1);
  SetComboPreviewPlayers(&mci_, &bgm_);
}

// The sheet goes first, while its preview players still exist. The previews then drop their
// pointers before the players themselves are shut down.
void MediaPageTest::TearDown() {
  DatabaseSheetTest::TearDown();
  SetComboPreviewPlayers(nullptr, nullptr);
  bgm_.UnInit();
  MciUnInit(mci_);
  PumpMessages();
}

void MediaPageTest::Type(DLG_CLASS& page, WORD id, const std::string& text) {
  HWND edit = GetDlgItem(page.m_hWnd, id);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  // Selecting the whole text and pressing Delete empties the edit even when `text` is empty and no
  // key follows.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Delete);
  QWidget* widget = NativeWidget(edit);
  for (QChar c : QString::fromUtf8(text.c_str())) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
      continue;
    }
    // QTest types ASCII only: a wider character arrives as an input key with its text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
  PumpMessages();
}

void MediaPageTest::Choose(DLG_CLASS& page, WORD id, int index) {
  HWND combo = GetDlgItem(page.m_hWnd, id);
  ASSERT_NE(combo, nullptr);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no notification by itself, so the page would not learn of the choice
  // without this message.
  SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpMessages();
}

// Clicks near the left edge, where the box is drawn, so the state toggles; a second call undoes
// the first.
void MediaPageTest::Tick(DLG_CLASS& page, WORD id) {
  QWidget* widget = NativeWidget(GetDlgItem(page.m_hWnd, id));
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
  PumpMessages();
}

std::string MediaPageTest::Text(DLG_CLASS& page, WORD id) {
  char text[512] = {};
  GetWindowTextA(GetDlgItem(page.m_hWnd, id), text, sizeof text);
  return text;
}

bool MediaPageTest::Enabled(DLG_CLASS& page, WORD id) { return IsWindowEnabled(GetDlgItem(page.m_hWnd, id)); }

void MediaPageTest::ExpectNothingPlays(DLG_CLASS& page, std::initializer_list<PlayCase> cases) {
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.path);
    // Boxes from the previous case must go, because the comparison below covers the whole list:
    // exactly one box, or none.
    boxes_->texts.clear();
    Type(page, IDC_MEDIA_PATH, c.path);
    Click(page, IDC_MEDIA_PLAY);
    EXPECT_EQ(boxes_->texts, c.box ? std::vector<std::string>{"読み込み失敗！"} : std::vector<std::string>{});
    // The start time is read before rendering, so the level is measured over the new 0.1 seconds
    // alone.
    double from = capture_.Seconds();
    capture_.Render(0.1);
    EXPECT_LT(capture_.Rms(from, from + 0.1), 0.001);
  }
}

QImage MediaPageTest::Screenshot(HWND window, const std::string& name) {
  PumpMessages();
  return SaveWindowPicture(window, "database_" + name + ".png");
}
