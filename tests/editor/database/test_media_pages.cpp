// The background, music and sound-effect pages of the database sheet: the fields a display type
// enables, the clamps, the colour swatch, the name that follows the file, the file dialog that
// keeps paths inside the project folder, the previews (heard in the mixer, refused or failing
// with the load-failure box, stopped with the sheet) and the bytes the save-all writes.

#include "editor/database/DLG_DB_BACK.h"
#include "editor/database/DLG_DB_BGM.h"
#include "editor/database/DLG_DB_SOUND.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/media_page_fixture.h"
#include "tests/editor/database/record_bytes.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/support/sound_files.h"
#include "tests/tools/sample_tree.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// These indexes go to both ChooseTab and Page, and the tests static_cast the returned page to its
// concrete class unchecked, so an index and the class it is cast to must change together.
constexpr int kBackTab = 10;
constexpr int kSoundTab = 11;
constexpr int kBgmTab = 12;

// The five lists of these pages written out under "snapshot\\", as bytes by file name.
std::map<std::string, std::string> MediaListBytes(const TempFolder& folder) {
  // The save paths are relative while the read below uses the folder's full path, so this works
  // only while the project folder is the current directory. An existing snapshot folder is
  // accepted, which lets a test call this twice.
  fs::create_directories("snapshot");
  const cDatabase& lists = ProjectDatabase();
  EXPECT_TRUE(SaveVectorFile(lists.m_CompatiTypes, "snapshot\\CompatiType.dat"));
  EXPECT_TRUE(SaveVectorFile(lists.m_PartyVals, "snapshot\\PartyVal.dat"));
  EXPECT_TRUE(SaveVectorFile(lists.m_Backs, "snapshot\\Back.dat"));
  EXPECT_TRUE(SaveVectorFile(lists.m_Sounds, "snapshot\\Sound.dat"));
  EXPECT_TRUE(SaveVectorFile(lists.m_Bgms, "snapshot\\Bgm.dat"));
  return ReadTree(folder.path() + "/snapshot");
}

}  // namespace

TEST_F(MediaPageTest, BackgroundDisplayTypeEnablesItsFieldsInTheCommandThatStoresIt) {
  Open();
  ChooseTab(kBackTab);
  auto& page = static_cast<DLG_DB_BACK&>(Page(kBackTab));
  const WORD tile[] = {IDC_BACK_WIDTH, IDC_BACK_WIDTH_SPIN, IDC_BACK_HEIGHT, IDC_BACK_HEIGHT_SPIN};
  const WORD path[] = {IDC_MEDIA_PATH, IDC_MEDIA_BROWSE};
  const WORD colour[] = {IDC_BACK_RED, IDC_BACK_RED_SPIN, IDC_BACK_GREEN, IDC_BACK_BLUE, IDC_BACK_BLUE_SPIN};
  // Going down puts type 0 last, so its fields are checked after types 2 and 1 have had them
  // disabled, not in the state the page opened with.
  for (int type : {2, 1, 0}) {
    SCOPED_TRACE(type);
    Choose(page, IDC_BACK_TYPE, type);
    // Element 0 is the reserved record, so the record being edited is element 1. It is read
    // without pressing Apply: the choice itself must have stored the type.
    EXPECT_EQ(page.m_Work[1].m_nDispType, type);
    for (WORD id : tile) EXPECT_EQ(Enabled(page, id), type == 0) << id;
    for (WORD id : path) EXPECT_EQ(Enabled(page, id), type == 1) << id;
    for (WORD id : colour) EXPECT_EQ(Enabled(page, id), type == 2) << id;
    // The scroll speed applies to each display type, so it stays enabled throughout.
    EXPECT_TRUE(Enabled(page, IDC_BACK_SCROLL_X));
  }
}

TEST_F(MediaPageTest, BackgroundValuesAreClampedAndApplyWritesTheRecord) {
  Open();
  ChooseTab(kBackTab);
  auto& page = static_cast<DLG_DB_BACK&>(Page(kBackTab));
  Type(page, IDC_MEDIA_NAME, "sky");
  Type(page, IDC_BACK_WIDTH, "700");
  Type(page, IDC_BACK_HEIGHT, "48");
  Type(page, IDC_BACK_SCROLL_X, "1.25");
  Type(page, IDC_BACK_SCROLL_Y, "-2");
  // Type 2 disables the width and height fields and enables the colour ones, so the sizes are
  // typed before this choice and the colours after it.
  Choose(page, IDC_BACK_TYPE, 2);
  Type(page, IDC_BACK_RED, "10");
  Type(page, IDC_BACK_GREEN, "200");
  Type(page, IDC_BACK_BLUE, "300");
  const cEdBack& stored = page.m_Work[1];
  // 700 is cut to 640 and, below, the blue value 300 to 255, while the height 48 is in range and
  // stays.
  EXPECT_EQ(stored.m_nChipWidth, 640);
  EXPECT_EQ(stored.m_nChipHeight, 48);
  EXPECT_EQ(stored.m_nColorB, 255);
  // Ten times a value with one decimal is a whole number. 1.25 may round to 1.2 or 1.3, and the
  // 0.051 tolerance on the next line admits both.
  EXPECT_DOUBLE_EQ(stored.m_dScrollX * 10, std::round(stored.m_dScrollX * 10));  // one decimal
  EXPECT_NEAR(stored.m_dScrollX, 1.25, 0.051);
  // The rounded speed is taken from the page, so the expected bytes below hold whichever way 1.25
  // was rounded.
  double speedX = stored.m_dScrollX;
  PressSheetButton(kSheetApplyId);

  // Record 0 is written with its defaults: empty name, type 0, a 32 by 32 tile, empty path, three
  // zero colour bytes and two zero speeds. The zeros are built with a count because a string
  // literal would end at the first one.
  std::string defaults = Str("") + Le32(0) + Le32(32) + Le32(32) + Str("") + std::string(3, '\0') + Dbl(0) + Dbl(0);
  // The colour is one byte each for red, green and blue: 10, 200 and the clamped 255.
  std::string record = Str("sky") + Le32(2) + Le32(640) + Le32(48) + Str("") + "\x0a\xc8\xff" + Dbl(speedX) + Dbl(-2.0);
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/Back.dat")), Hex(Le32(240) + Le32(2) + defaults + record));
}

TEST_F(MediaPageTest, SwatchShowsTheTypedColourAtTheNextPaint) {
  Open();
  ChooseTab(kBackTab);
  auto& page = static_cast<DLG_DB_BACK&>(Page(kBackTab));
  Choose(page, IDC_BACK_TYPE, 2);
  sheet_->OnIdleTick(1);
  // This pointer is read again after the second tick, so the test relies on the repaint drawing
  // into the same buffer.
  const BYTE* bits = page.m_Pictures[0].GetBackBits();
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(bits[0] + bits[1] + bits[2], 0);
  Type(page, IDC_BACK_RED, "255");
  Type(page, IDC_BACK_BLUE, "128");
  EXPECT_EQ(bits[2], 0);  // typing alone does not repaint
  sheet_->OnIdleTick(1);
  // Each pixel takes four bytes, blue first, then green and red. A 10 by 5 picture would give (50
  // - 1) * 4 = 196, the start of its last pixel; checking both ends shows that the fill covers
  // more than the first pixel.
  int last = (page.m_Pictures[0].GetBackWidth() * page.m_Pictures[0].GetBackHeight() - 1) * 4;
  for (int at : {0, last}) {
    EXPECT_EQ(bits[at + 0], 128);
    EXPECT_EQ(bits[at + 1], 0);
    EXPECT_EQ(bits[at + 2], 255);
  }
}

TEST_F(MediaPageTest, MusicNameFollowsThePathWhileTicked) {
  Open();
  ChooseTab(kBgmTab);
  auto& page = static_cast<DLG_DB_BGM&>(Page(kBgmTab));
  Tick(page, IDC_MEDIA_NAME_IS_FILE);
  EXPECT_FALSE(Enabled(page, IDC_MEDIA_NAME));
  Type(page, IDC_MEDIA_PATH, "bgm\\battle.mid");
  EXPECT_EQ(Text(page, IDC_MEDIA_NAME), "battle");
  EXPECT_EQ(page.m_Work[1].m_strName, "battle");
  EXPECT_EQ(page.m_Work[1].m_strPath, "bgm\\battle.mid");
  // A path without an extension yields no new name, so the one taken from the previous path stays.
  Type(page, IDC_MEDIA_PATH, "bgm\\noext");
  EXPECT_EQ(page.m_Work[1].m_strName, "battle");
  // The second click clears the tick: the name can be typed again and keeps the text it had.
  Tick(page, IDC_MEDIA_NAME_IS_FILE);
  EXPECT_TRUE(Enabled(page, IDC_MEDIA_NAME));
  EXPECT_EQ(Text(page, IDC_MEDIA_NAME), "battle");
  EXPECT_EQ(page.m_Work[1].m_bNameIsFile, 0);
}

// "参照" on each media page: the dialog's folder and title, a file inside the project stored
// relative to it, a file outside the project refused with the path left as it was.
TEST_F(MediaPageTest, BrowseStoresProjectRelativePathsAndRefusesOthers) {
  struct Case {
    int tab;
    const char* folder;
    const char* title;
    const char* file;
    const char* stored;
  } cases[] = {
      {kBackTab, "image/back", u8"画像の選択", "image/back/sky.png", "image\\back\\sky.png"},
      {kSoundTab, "wave", u8"効果音の選択", "wave/hit.wav", "wave\\hit.wav"},
      {kBgmTab, "bgm", u8"BGMの選択", "bgm/battle.mid", "bgm\\battle.mid"},
  };
  const std::string outside = fs::path(folder_->path()).parent_path().string() + "/elsewhere.wav";
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    folder_->WriteBytes(c.file, "");
    ChooseTab(c.tab);
    DLG_CLASS& page = Page(c.tab);
    // The path field and its browse button are enabled only for display type 1 on the background
    // page.
    if (c.tab == kBackTab) Choose(page, IDC_BACK_TYPE, 1);
    std::vector<FileDialogRequest> requests;
    std::string answer = folder_->path() + "/" + c.file;
    // The responder holds answer by reference, so assigning the outside path later changes the
    // reply to the second click without installing another responder.
    SetFileDialogResponder([&](const FileDialogRequest& request) {
      requests.push_back(request);
      FileDialogAnswer result;
      result.hostPaths = {answer};
      return result;
    });
    Click(page, IDC_MEDIA_BROWSE);
    EXPECT_EQ(Text(page, IDC_MEDIA_PATH), c.stored);
    answer = outside;
    Click(page, IDC_MEDIA_BROWSE);
    // The responder refers to locals of this loop pass, so it is removed before they go and before
    // the ASSERT below can leave the test.
    SetFileDialogResponder(nullptr);
    EXPECT_EQ(Text(page, IDC_MEDIA_PATH), c.stored);
    // Two requests show that the second click did open the dialog, so the unchanged path is a
    // refusal and not a click that did nothing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(fs::path(requests[0].initialFolder), fs::path(folder_->path()) / c.folder);
    EXPECT_EQ(requests[0].title, c.title);  // UTF-8 at the dialog
  }
  // One Apply stores the edits of all three pages in the project's lists.
  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(ProjectDatabase().m_Backs[1].m_strPath, "image\\back\\sky.png");
  EXPECT_EQ(ProjectDatabase().m_Sounds[1].m_strPath, "wave\\hit.wav");
  EXPECT_EQ(ProjectDatabase().m_Bgms[1].m_strPath, "bgm\\battle.mid");
}

TEST_F(MediaPageTest, MusicPreviewPlaysAtTheSliderVolumeAndStopsWithTheSheet) {
  fs::create_directories("bgm");
  // The two-second tone outlasts the 0.8 s rendered in this test, so the silence at the end comes
  // from closing the sheet and not from the tone running out.
  ASSERT_TRUE(WriteSineOgg(folder_->path() + "/bgm/theme.ogg", 2.0, 440.0, 0.5));
  Open();
  ChooseTab(kBgmTab);
  auto& page = static_cast<DLG_DB_BGM&>(Page(kBgmTab));
  Type(page, IDC_MEDIA_PATH, "bgm\\theme.ogg");
  HWND slider = GetDlgItem(page.m_hWnd, IDC_BGM_VOLUME);
  double rms[2] = {};
  for (int i : {0, 1}) {
    // In Win32, TBM_SETPOS moves the slider without notifying its parent, so the play button has
    // to take the volume from the slider itself.
    SendMessageA(slider, TBM_SETPOS, TRUE, i == 0 ? 100 : 50);
    Click(page, IDC_MEDIA_PLAY);
    EXPECT_EQ(ogg_[0].nVolume, i == 0 ? 100 : 50);
    double from = capture_.Seconds();
    capture_.Render(0.3);
    // The measurement starts 0.05 s after the click, which leaves the changeover between two
    // previews out of it.
    rms[i] = capture_.Rms(from + 0.05, from + 0.3);
  }
  EXPECT_GT(rms[0], 0.1);
  EXPECT_GT(rms[1], 0.02);
  // Half volume must be at least a fifth quieter than full yet still audible; no exact volume
  // curve is assumed.
  EXPECT_LT(rms[1], rms[0] * 0.8);
  EXPECT_TRUE(boxes_->texts.empty());

  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  ASSERT_EQ(sheet_, nullptr);
  double from = capture_.Seconds();
  capture_.Render(0.2);
  EXPECT_LT(capture_.Rms(from + 0.05, from + 0.2), 0.001);
}

// A path that plays nothing: empty (silent, no box), a missing file, a file of no music kind,
// a path out of the project (the load-failure box).
TEST_F(MediaPageTest, MusicPreviewThatCannotPlayShowsTheLoadFailureAndPlaysNothing) {
  folder_->WriteBytes("bgm/text.txt", "not music");
  Open();
  ChooseTab(kBgmTab);
  auto& page = static_cast<DLG_DB_BGM&>(Page(kBgmTab));
  // The flag beside each path says whether the load-failure box is expected. Only text.txt is
  // written by this test, so it is refused although it exists.
  ExpectNothingPlays(page,
                     {{"", false}, {"bgm\\missing.ogg", true}, {"bgm\\text.txt", true}, {"..\\outside.ogg", true}});
}

TEST_F(MediaPageTest, SoundPreviewPlaysTheWaveAndStopsWithTheSheet) {
  Open();
  ChooseTab(kSoundTab);
  auto& page = static_cast<DLG_DB_SOUND&>(Page(kSoundTab));
  ExpectNothingPlays(page, {{"", false}, {"wave\\a.ogg", true}, {"wave\\gone.wav", true}, {"..\\a.wav", true}});
  Type(page, IDC_MEDIA_PATH, "wave\\a.wav");
  EXPECT_EQ(page.m_Work[1].m_strName, "a");  // a new sound follows its file name
  Click(page, IDC_MEDIA_PLAY);
  double from = capture_.Seconds();
  capture_.Render(0.2);
  EXPECT_GT(capture_.Rms(from, from + 0.2), 0.3);
  PressSheetButton(kSheetApplyId);
  // The 1 after each name is the name-follows-file flag, which is on by default for sounds, even
  // in the reserved record; for music it is 0.
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/Sound.dat")),
            Hex(Le32(240) + Le32(2) + Str("") + Le32(1) + Str("") + Str("a") + Le32(1) + Str("wave\\a.wav")));

  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  from = capture_.Seconds();
  capture_.Render(0.1);
  EXPECT_LT(capture_.Rms(from + 0.02, from + 0.1), 0.001);
}

TEST_F(MediaPageTest, MusicApplyWritesTheRecordWithItsVolume) {
  Open();
  ChooseTab(kBgmTab);
  auto& page = static_cast<DLG_DB_BGM&>(Page(kBgmTab));
  Type(page, IDC_MEDIA_NAME, "Theme");
  Type(page, IDC_MEDIA_PATH, "bgm\\t.ogg");
  HWND slider = GetDlgItem(page.m_hWnd, IDC_BGM_VOLUME);
  SendMessageA(slider, TBM_SETPOS, TRUE, 70);
  // The scroll message is sent by hand because setting the position does not raise it. The
  // position goes in the high word and the slider's handle in the last parameter, as a real drag
  // would send them.
  SendMessageA(page.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 70), reinterpret_cast<LPARAM>(slider));
  PumpMessages();
  EXPECT_EQ(Text(page, IDC_BGM_VOLUME_VALUE), "70");
  EXPECT_EQ(page.m_Work[1].m_nVolume, 70);
  PressSheetButton(kSheetApplyId);
  // The reserved music record carries the default volume of 100.
  std::string reserved = Str("") + Le32(0) + Str("") + Le32(100);
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/Bgm.dat")),
            Hex(Le32(240) + Le32(2) + reserved + Str("Theme") + Le32(0) + Str("bgm\\t.ogg") + Le32(70)));
}

TEST_F(MediaPageTest, ScreenshotsOfTheMediaPages) {
  UseSample();
  Open();
  const struct {
    int tab;
    const char* name;
    WORD list;
  } pages[] = {{kBackTab, "back_page", IDC_BACK_LIST}, {kSoundTab, "sound_page", IDC_SOUND_LIST},
               {kBgmTab, "bgm_page", IDC_BGM_LIST}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    ChooseTab(page.tab);
    QImage shot = Screenshot(sheet_->m_hSheet, page.name);
    EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(Page(page.tab).m_hWnd, page.list)));
    // The count must be above zero, so a page that shows no edit text at all cannot pass.
    EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  }
}

// Edits on every media page, then Cancel: the project's lists and files stay byte for byte.
TEST_F(MediaPageTest, CancelAfterEditsOnTheMediaPagesLeavesListsAndFilesAsTheyWere) {
  UseSample();
  std::map<std::string, std::string> files = DatabaseFiles();
  // Both snapshots are taken before the sheet opens, so a change made merely by opening it would
  // show up too.
  std::map<std::string, std::string> lists = MediaListBytes(*folder_);
  Open();
  // Only the first entry names the pair type; the bare braces after it convert to that type.
  for (auto [tab, id] : {std::pair<int, WORD>{4, IDC_COMPATI_NAME}, {6, IDC_PTVAL_NAME}, {kBackTab, IDC_MEDIA_NAME},
                         {kSoundTab, IDC_MEDIA_PATH}, {kBgmTab, IDC_MEDIA_PATH}}) {
    ChooseTab(tab);
    // Adding a record and then typing into it changes both the length and the content of each
    // page's working list.
    Click(Page(tab), IDC_DB_NEW);
    Type(Page(tab), id, "x");
  }
  // An enabled Apply button proves that the sheet noticed the edits; without it, unchanged files
  // would show nothing about Cancel.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, kSheetApplyId)));
  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_TRUE(DatabaseFiles() == files);
  // The lists are saved afresh from memory, so an edit that reached the project without being
  // written to its files would still be found.
  EXPECT_TRUE(MediaListBytes(*folder_) == lists);
}
