// System page 4 on the generated sample: the attribute kinds (resizing and what the save does to
// the records that refer to them, the name dialog), the font preview, and the sound-effect and
// music rows with their players.

#include "editor/database/DLG_ELEM.h"
#include "editor/framework/combo_previews.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"
#include "tests/editor/database/system_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/audio_capture.h"
#include "tests/support/sound_files.h"

#include <QTest>

#include <filesystem>
#include <functional>

namespace {

constexpr int kPage = 4;

class SystemPage4Test : public SystemPagesTest {
 protected:
  void SetUp() override {
    SystemPagesTest::SetUp();
    UseSample();
  }
  void TearDown() override {
    SetFileDialogResponder(nullptr);
    SetComboPreviewPlayers(nullptr, nullptr);
    if (players_) {
      bgm_.UnInit();
      MciUnInit(mci_);
    }
    SystemPagesTest::TearDown();
  }
  DLG_DBSYSTEM_4& Page4() { return As<DLG_DBSYSTEM_4>(kPage); }
  // Five wave files and a short Ogg file in the project; the preview players over them.
  void InstallPlayers() {
    std::vector<std::int16_t> square;
    for (int i = 0; i < 22050; ++i) square.push_back(static_cast<std::int16_t>((i / 50) % 2 ? 16000 : -16000));
    for (const char* name : {"wave/p0.wav", "wave/p1.wav", "wave/p2.wav", "wave/p3.wav", "wave/p4.wav", "wave/se.wav"})
      folder_->WriteBytes(name, WavFile(1, 44100, square));
    ASSERT_TRUE(WriteSineOgg(folder_->path() + "/bgm/test.ogg", 1.0, 440.0, 0.5));
    static const char* const kFiles[] = {"wave\\p0.wav", "wave\\p1.wav", "wave\\p2.wav", "wave\\p3.wav",
                                         "wave\\p4.wav", nullptr};
    MciSetInit(mci_);
    ASSERT_TRUE(MciOpenAll(mci_, "waveaudio", kFiles));
    ASSERT_EQ(bgm_.Init(1, ogg_, midi_, 1), 1);
    SetComboPreviewPlayers(&mci_, &bgm_);
    players_ = true;
  }
  // Answers the next number input with `typed` and OK.
  void AnswerNumber(const std::string& typed) {
    Later([typed] {
      HWND edit = GetFocus();
      SendMessageA(edit, EM_SETSEL, 0, -1);
      QTest::keyClicks(NativeWidget(edit), QString::fromStdString(typed));
      PumpMessages();
      SendMessageA(GetDlgItem(GetParent(edit), IDC_INPUT_OK), BM_CLICK, 0, 0);
    });
  }
  // Runs `step` with the name dialog's window once it is open (it opens inside the click).
  void WhenNameDialogOpen(std::function<void(HWND)> step, int tries = 50) {
    Later([this, step, tries] {
      DLG_ELEM* dialog = Page4().m_pElemDlg;
      if (dialog && dialog->m_hWnd && GetDlgItem(dialog->m_hWnd, IDC_ELEM_NAME)) return step(dialog->m_hWnd);
      if (tries > 0) WhenNameDialogOpen(step, tries - 1);
    });
  }
  int ListCount() { return static_cast<int>(SendMessageA(Item(kPage, IDC_SYS4_ELEM_LIST), LB_GETCOUNT, 0, 0)); }

  AudioCapture capture_;
  MciSet mci_;
  OggRow ogg_[1] = {};
  MidiRow midi_[1] = {};
  BGM_MANAGER bgm_;
  bool players_ = false;
};

}  // namespace

// Five kinds cut to three: the record's list changes only at the save, which then gives every
// class and terrain four entries (entry 0 and three kinds, values kept) and resets the skills
// whose attribute was 4 or 5 to none, in memory and in the files.
TEST_F(SystemPage4Test, ShrinkingTheAttributeCountFollowsInClassesTerrainAndSkills) {
  cSystem& system = CurrentSystem();
  system.m_Elem.resize(6);
  const char* names[6] = {"", "炎", "氷", "雷", "風", "土"};
  for (int i = 0; i < 6; ++i) system.m_Elem[i].m_strName = names[i];
  RefreshProjectContext();
  for (cClass& record : ClassList()) {
    record.m_AttrResist.resize(6);
    for (int i = 0; i < 6; ++i) record.m_AttrResist[i] = 100 + i;
  }
  for (cLand& land : LandList()) land.m_vElemCorrect.assign(6, 50);
  ASSERT_GE(SkillLists().count(), 1);
  VECTOR_CLASS<cSkill>& skills = SkillLists()[0].m_Skills;
  ASSERT_GE(skills.count(), 4);
  skills[1].m_nAttribute = 2;
  skills[2].m_nAttribute = 4;
  skills[3].m_nAttribute = 5;
  Open();
  EXPECT_EQ(ListCount(), 5 + 1);  // five kinds and the terminator row
  AnswerNumber("3");
  Click(System(kPage), IDC_SYS4_ELEM_COUNT);
  EXPECT_EQ(Page4().m_ElemWork.count(), 4);
  EXPECT_EQ(ListCount(), 3 + 1);
  EXPECT_EQ(system.m_Elem.count(), 6);  // not before the save

  PressSheetButton(kSheetApplyId);
  ASSERT_EQ(system.m_Elem.count(), 4);
  EXPECT_EQ(system.m_Elem[3].m_strName, "雷");
  VECTOR_CLASS<cClass> classes;
  ASSERT_TRUE(LoadVectorFile(classes, ProjectPaths[kPathClass]));
  for (int c = 0; c < classes.count(); ++c) {
    ASSERT_EQ(classes[c].m_AttrResist.count(), 4) << c;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(classes[c].m_AttrResist[i], 100 + i) << c;
    EXPECT_EQ(ClassList()[c].m_AttrResist.count(), 4) << c;
  }
  VECTOR_CLASS<cLand> lands;
  ASSERT_TRUE(LoadVectorFile(lands, ProjectPaths[kPathLand]));
  for (const cLand& land : lands) EXPECT_EQ(land.m_vElemCorrect.count(), 4);
  VECTOR_CLASS<cSkillList> groups;
  ASSERT_TRUE(LoadVectorFile(groups, ProjectPaths[kPathSkill]));
  EXPECT_EQ(groups[0].m_Skills[1].m_nAttribute, 2);
  EXPECT_EQ(groups[0].m_Skills[2].m_nAttribute, 0);
  EXPECT_EQ(groups[0].m_Skills[3].m_nAttribute, 0);
  EXPECT_EQ(SkillLists()[0].m_Skills[2].m_nAttribute, 0);
  cSystem saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathSystem]));
  EXPECT_EQ(saved.m_Elem.count(), 4);
}

TEST_F(SystemPage4Test, AttributeCommandsAddClearAndRefuseOutsideTheirLimits) {
  CurrentSystem().m_Elem.resize(3);
  CurrentSystem().m_Elem[1].m_strName = "炎";
  CurrentSystem().m_Elem[2].m_strName = "氷";
  Open();
  Click(System(kPage), IDC_SYS4_ELEM_NEW);
  ASSERT_EQ(Page4().m_ElemWork.count(), 4);
  EXPECT_EQ(Page4().m_ElemWork[3].m_strName, "");
  EXPECT_EQ(Page4().m_ElemList.GetCurSel(), 2);  // the new kind is selected
  Page4().m_ElemList.SetCurSel(0, 0);
  Click(System(kPage), IDC_SYS4_ELEM_CLEAR);
  EXPECT_EQ(Page4().m_ElemWork[1].m_strName, "");
  EXPECT_EQ(Page4().m_ElemWork[2].m_strName, "氷");
  // 99 kinds at most: "新規" is refused there.
  AnswerNumber("99");
  Click(System(kPage), IDC_SYS4_ELEM_COUNT);
  EXPECT_EQ(Page4().m_ElemWork.count(), 100);
  Click(System(kPage), IDC_SYS4_ELEM_NEW);
  EXPECT_EQ(Page4().m_ElemWork.count(), 100);
}

// "編集" opens the name dialog on the current kind: OK writes one character into the working
// copy, cancel leaves it; with the terminator row current nothing opens.
TEST_F(SystemPage4Test, TheNameDialogEditsOneKindOfTheWorkingCopy) {
  CurrentSystem().m_Elem.resize(3);
  CurrentSystem().m_Elem[1].m_strName = "炎";
  CurrentSystem().m_Elem[2].m_strName = "氷";
  Open();
  Page4().m_ElemList.SetCurSel(1, 0);
  auto answer = [this](const std::string& typed, WORD button) {
    WhenNameDialogOpen([typed, button](HWND dialog) {
      HWND edit = GetDlgItem(dialog, IDC_ELEM_NAME);
      SendMessageA(edit, EM_SETSEL, 0, -1);
      QTest::keyClick(NativeWidget(edit), Qt::Key_Delete);
      for (char ch : typed) QTest::keyClick(NativeWidget(edit), ch);
      PumpMessages();
      SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
    });
    Click(System(kPage), IDC_SYS4_ELEM_EDIT);
  };
  answer("ab", IDC_ELEM_OK);
  EXPECT_EQ(Page4().m_ElemWork[2].m_strName, "a");  // the second character is refused
  char row[32] = {};
  SendMessageA(Item(kPage, IDC_SYS4_ELEM_LIST), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), "2 a");
  answer("z", IDC_ELEM_CANCEL);
  EXPECT_EQ(Page4().m_ElemWork[2].m_strName, "a");
  EXPECT_EQ(CurrentSystem().m_Elem[2].m_strName, "氷");  // the record waits for the save

  Page4().m_ElemList.SetCurSel(2, 0);  // the terminator row
  bool opened = false;
  // One look only, so nothing is left waiting after the test.
  WhenNameDialogOpen(
      [&opened](HWND dialog) {
        opened = true;
        SendMessageA(GetDlgItem(dialog, IDC_ELEM_CANCEL), BM_CLICK, 0, 0);
      },
      0);
  Click(System(kPage), IDC_SYS4_ELEM_EDIT);
  PumpMessages();
  EXPECT_FALSE(opened);
  EXPECT_EQ(Page4().m_pElemDlg, nullptr);
}

// The preview line shows the chosen font in white on black; with no font chosen it is black.
TEST_F(SystemPage4Test, FontPreviewDrawsTheChosenFontAndNothingWithoutOne) {
  Open();
  auto whitePixels = [this] {
    const CTRL_PICTURE_CLASS& picture = Page4().m_Pictures[0];
    const BYTE* bits = picture.GetBackBits();
    int white = 0, other = 0;
    for (int i = 0; i < picture.GetBackWidth() * picture.GetBackHeight(); ++i) {
      int sum = bits[i * 4] + bits[i * 4 + 1] + bits[i * 4 + 2];
      if (sum > 600) ++white;
      else if (sum != 0) ++other;
    }
    return std::make_pair(white, other);
  };
  ASSERT_EQ(Page4().m_Pictures[0].GetBackWidth(), kFontPreviewWidth);
  Choose(kPage, IDC_SYS4_FONT, 0);
  EXPECT_GT(whitePixels().first, 50);
  Choose(kPage, IDC_SYS4_FONT, -1);
  EXPECT_EQ(whitePixels(), std::make_pair(0, 0));
}

// "参照" puts the chosen file's project path into the row's edit (cancel leaves it); "再生"
// plays what the edit holds now, nothing for an empty edit, and a load failure for a missing
// file.
TEST_F(SystemPage4Test, SoundRowsBrowseAndPlayTheTypedPath) {
  InstallPlayers();
  const SystemSoundRow& row = kSys4Sounds[3];
  Open();
  std::string chosen;
  SetFileDialogResponder([this, &chosen](const FileDialogRequest& request) {
    FileDialogAnswer answer;
    EXPECT_EQ(request.defaultExtension, "wav");
    if (!chosen.empty()) answer.hostPaths.push_back(folder_->path() + "/" + chosen);
    return answer;
  });
  std::string before = Text(kPage, row.edit);
  chosen = "";
  Click(System(kPage), row.browse);
  EXPECT_EQ(Text(kPage, row.edit), before);
  chosen = "wave/se.wav";
  Click(System(kPage), row.browse);
  EXPECT_EQ(Text(kPage, row.edit), ".\\wave\\se.wav");  // the project-relative path
  EXPECT_NE(CurrentSystem().m_SoundFiles[3], ".\\wave\\se.wav");  // typed, not yet stored

  Click(System(kPage), row.play);
  capture_.Render(0.3);
  EXPECT_GT(capture_.Rms(0.0, 0.3), 0.3);
  EXPECT_TRUE(boxes_->texts.empty());

  Type(kPage, row.edit, "");
  Click(System(kPage), row.play);
  EXPECT_TRUE(boxes_->texts.empty());
  Type(kPage, row.edit, "wave\\gone.wav");
  Click(System(kPage), row.play);
  EXPECT_EQ(boxes_->texts, (std::vector<std::string>{"読み込み失敗！"}));
}

// "再生" of a music row plays the chosen music looping; "なし" plays nothing and says nothing.
TEST_F(SystemPage4Test, MusicRowsPlayTheChosenMusicAndNothingForNone) {
  InstallPlayers();
  VECTOR_CLASS<cEdBgm>& bgms = ProjectDatabase().m_Bgms;
  ASSERT_GE(bgms.count(), 2);
  bgms[1].m_strPath = "bgm\\test.ogg";
  bgms[1].m_nVolume = 100;
  Open();
  const SystemBgmRow& row = kSys4Bgms[0];
  Choose(kPage, row.combo, 0);  // "なし"
  char first[64] = {};
  SendMessageA(Item(kPage, row.combo), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(std::string(first), "なし");
  Click(System(kPage), row.play);
  capture_.Render(0.2);
  EXPECT_LT(capture_.Rms(0.0, 0.2), 0.01);
  EXPECT_TRUE(boxes_->texts.empty());
  Choose(kPage, row.combo, 1);
  Click(System(kPage), row.play);
  capture_.Render(0.3);
  EXPECT_GT(capture_.Rms(0.2, 0.5), 0.2);
  EXPECT_TRUE(boxes_->texts.empty());
  // Closing the sheet stops the music.
  PressSheetButton(IDCANCEL);
  Filter();
  PumpMessages();
  capture_.Render(0.2);
  EXPECT_LT(capture_.Rms(0.55, 0.7), 0.01);
}
