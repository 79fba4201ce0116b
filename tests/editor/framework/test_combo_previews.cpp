// Previews of the sound and music records a combo selects: record 0 and values past the list
// play nothing silently, a playable file plays, and a record path that leads out of the project
// folder (a ".." step, an absolute path, a link) is refused with the load-failure box.

#include "editor/framework/combo_previews.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdSound.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> Square(int frames, int amplitude) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>((i / 50) % 2 ? amplitude : -amplitude));
  return samples;
}

class ComboPreviewTest : public testing::Test {
 public:
  // What the Editor's starter does: the players in place for the previews.
  void Install();

 protected:
  void SetUp() override {
    RegisterValueTestDialogs();
    // The project is a folder inside the temporary one; "outside.wav" lies beside it.
    for (const char* name : {"project/wave/a.wav", "project/wave/b.wav", "project/wave/c.wav", "project/wave/d.wav",
                             "project/wave/free.wav", "outside.wav"})
      folder_.WriteBytes(name, WavFile(1, 44100, Square(22050, 16000)));
    const std::filesystem::path project = std::filesystem::path(folder_.path()) / "project";
    std::filesystem::create_symlink(std::filesystem::path(folder_.path()) / "outside.wav", project / "wave/link.wav");
    ASSERT_TRUE(WriteSineOgg((project / "bgm_s.ogg").string(), 1.0, 440.0, 0.5));
    std::filesystem::current_path(project);  // the folder restores the previous one

    MciSetInit(mci_);
    ASSERT_TRUE(MciOpenAll(mci_, "waveaudio", kInterfaceSounds));
    ASSERT_EQ(bgm_.Init(1, ogg_, midi_, 1), 1);
    SetComboPreviewPlayers(&mci_, &bgm_);
    SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT) {
      boxes_.push_back(text);
      return IDOK;
    });
    saved_ = ProjectDatabase();
  }
  void TearDown() override {
    ProjectDatabase() = saved_;
    SetMessageBoxAnswerer(nullptr);
    SetComboPreviewPlayers(nullptr, nullptr);
    bgm_.UnInit();
    MciUnInit(mci_);
    PumpMessages();
  }

  std::unique_ptr<DLG_VALTEST> Open() {
    auto dlg = std::make_unique<DLG_VALTEST>(&registry_);
    EXPECT_EQ(dlg->CreateModeless(0, true), 1);
    return dlg;
  }
  // Selects item `index` of the combo with base 1 (item i stands for record i + 1); -1 none.
  static void Select(DLG_VALTEST& dlg, int index) {
    SendMessageA(ValItem(dlg, IDC_VAL_COMBO_BASE), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }

  static constexpr const char* kInterfaceSounds[6] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav", "wave\\d.wav",
                                                       "wave\\free.wav", nullptr};
  TempFolder folder_;
  ReportCapture report_;
  AudioCapture capture_;
  MciSet mci_;
  OggRow ogg_[1] = {};
  MidiRow midi_[1] = {};
  BGM_MANAGER bgm_;
  WND_MANAGER registry_;
  std::vector<std::string> boxes_;
  cDatabase saved_;
};

ComboPreviewTest* gStarted = nullptr;  // the test whose players a starter installs
int gStarts = 0;

void ComboPreviewTest::Install() {
  ++gStarts;
  SetComboPreviewPlayers(&mci_, &bgm_);
}

template <class T>
T Record(const char* path) {
  T record;
  record.m_strPath = path;
  return record;
}

TEST_F(ComboPreviewTest, SoundRecordsPlayOnlyFromInsideTheProject) {
  auto& sounds = ProjectDatabase().m_Sounds;
  sounds.assign({Record<cEdSound>(""), Record<cEdSound>("wave\\a.wav"), Record<cEdSound>("..\\outside.wav"),
                 Record<cEdSound>("Z:\\tmp\\x.wav"), Record<cEdSound>("wave\\link.wav")});
  auto dlg = Open();
  struct Case {
    const char* name;
    int item;  // -1: nothing selected (record 0)
    int answer;
    bool box;
  } cases[] = {
      {"nothing selected is record 0: silent", -1, 0, false},
      {"a wave file of the project plays", 0, 1, false},
      {"a '..' step is refused", 1, 0, true},
      {"an absolute path is refused", 2, 0, true},
      {"a link out of the folder is refused", 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    Select(*dlg, c.item);
    EXPECT_EQ(PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), c.answer);
    EXPECT_EQ(boxes_.size(), c.box ? 1u : 0u);
    if (c.box && !boxes_.empty()) {
      EXPECT_EQ(boxes_[0], "読み込み失敗！");
    }
  }
  // The table combo's values (3, 5, 9): 9 is past the five records.
  SendMessageA(ValItem(*dlg, IDC_VAL_COMBO_TABLE), CB_SETCURSEL, 2, 0);
  boxes_.clear();
  EXPECT_EQ(PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_TABLE), 0);
  EXPECT_TRUE(boxes_.empty());
  // A missing file inside the project is a load failure.
  sounds[1].m_strPath = "wave\\gone.wav";
  Select(*dlg, 0);
  EXPECT_EQ(PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 0);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"読み込み失敗！"}));
}

TEST_F(ComboPreviewTest, PlayedSoundIsHeard) {
  ProjectDatabase().m_Sounds.assign({Record<cEdSound>(""), Record<cEdSound>("wave\\a.wav")});
  auto dlg = Open();
  Select(*dlg, 0);
  ASSERT_EQ(PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 1);
  capture_.Render(0.3);
  EXPECT_GT(capture_.Rms(0.0, 0.3), 0.3);
}

// The players installed by the starter at the first preview that would play: once, and
// before that preview, which is then heard; a starter that could open nothing leaves the
// preview to fail with the load-failure box, and a forgotten starter starts nothing.
TEST_F(ComboPreviewTest, TheStarterInstallsThePlayersAtTheFirstPreview) {
  ProjectDatabase().m_Sounds.assign({Record<cEdSound>(""), Record<cEdSound>("wave\\a.wav")});
  cEdBgm music = Record<cEdBgm>("bgm_s.ogg");
  music.m_nVolume = 100;
  ProjectDatabase().m_Bgms.assign({Record<cEdBgm>(""), music});
  auto dlg = Open();
  Select(*dlg, 0);
  struct Case {
    const char* name;
    void (*start)();
    bool sound;  // PlaySoundOfCombo first, else PlayBgmOfCombo
    int answer;
  } cases[] = {
      {"a sound preview starts the players and is heard", [] { gStarted->Install(); }, true, 1},
      {"a music preview starts the players and is heard", [] { gStarted->Install(); }, false, 1},
      {"the players could not be opened", [] {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetComboPreviewPlayers(nullptr, nullptr);
    boxes_.clear();
    gStarted = this;
    gStarts = 0;
    SetComboPreviewStarter(c.start);
    EXPECT_EQ(ComboPreviewMusic(), nullptr);
    auto play = [&] {
      return c.sound ? PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE) : PlayBgmOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE);
    };
    EXPECT_EQ(play(), c.answer);
    EXPECT_EQ(gStarts, c.answer);
    if (c.answer) {
      capture_.Render(0.3);
      EXPECT_GT(capture_.Rms(capture_.Seconds() - 0.3, capture_.Seconds()), 0.2);
      EXPECT_EQ(play(), 1);
      EXPECT_EQ(gStarts, 1);  // not started again
      EXPECT_TRUE(boxes_.empty());
      StopPreviewSound();
      StopPreviewMusic();
    } else {
      EXPECT_EQ(boxes_, (std::vector<std::string>{"読み込み失敗！"}));
      boxes_.clear();
      EXPECT_EQ(play(), 0);  // the starter ran once only
    }
  }
  // Forgotten (the Editor ends): nothing is started.
  SetComboPreviewPlayers(nullptr, nullptr);
  gStarts = 0;
  SetComboPreviewStarter([] { gStarted->Install(); });
  SetComboPreviewStarter(nullptr);
  boxes_.clear();
  EXPECT_EQ(PlaySoundOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 0);
  EXPECT_EQ(gStarts, 0);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"読み込み失敗！"}));
}

TEST_F(ComboPreviewTest, MusicRecordsPlayOnlyFromInsideTheProject) {
  cEdBgm music = Record<cEdBgm>("bgm_s.ogg");
  music.m_nVolume = 100;
  ProjectDatabase().m_Bgms.assign({Record<cEdBgm>(""), music, Record<cEdBgm>("..\\elsewhere.ogg")});
  auto dlg = Open();
  Select(*dlg, -1);  // "なし"
  EXPECT_EQ(PlayBgmOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 0);
  EXPECT_TRUE(boxes_.empty());
  Select(*dlg, 0);
  ASSERT_EQ(PlayBgmOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 1);
  capture_.Render(0.3);
  EXPECT_GT(capture_.Rms(0.0, 0.3), 0.2);
  Select(*dlg, 1);
  EXPECT_EQ(PlayBgmOfCombo(dlg->m_Combos, IDC_VAL_COMBO_BASE), 0);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"読み込み失敗！"}));
}

TEST_F(ComboPreviewTest, PathRule) {
  folder_.WriteBytes("project/bgm/ok.mid", "x");
  EXPECT_TRUE(IsProjectMediaPath("bgm\\ok.mid"));
  EXPECT_TRUE(IsProjectMediaPath("bgm\\not_yet_there.ogg"));
  EXPECT_TRUE(IsProjectMediaPath("bgm\\a..b.ogg"));
  EXPECT_TRUE(IsProjectMediaPath("ソ\\x.wav"));  // the 0x5C second byte is no separator
  EXPECT_FALSE(IsProjectMediaPath(""));
  EXPECT_FALSE(IsProjectMediaPath(".."));
  EXPECT_FALSE(IsProjectMediaPath("bgm\\..\\..\\x.ogg"));
  EXPECT_FALSE(IsProjectMediaPath("bgm/../../x.ogg"));
  EXPECT_FALSE(IsProjectMediaPath("\\etc\\passwd"));
  EXPECT_FALSE(IsProjectMediaPath("/etc/passwd"));
  EXPECT_FALSE(IsProjectMediaPath("C:\\x.wav"));
  EXPECT_FALSE(IsProjectMediaPath("wave\\link.wav"));
}

}  // namespace
