// The media pages' 再生 buttons heard at the Editor's sound output: the Editor started in this
// process on a copy of the sample (its own sound set-up, which opens the output with the first
// preview), SDL's disk audio driver writing what the mixer plays into a file of the test's own
// folder, and clicks delivered to the real list rows and buttons.

#include "editor/database/DLG_DB_BGM.h"
#include "editor/database/DLG_DB_SOUND.h"
#include "editor/shell/VIEW_MAIN.h"
#include "editor/shell/editor_start.h"
#include "platform/audio/MidiVoice.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "resources/database_media_dialogs.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/audio_capture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kSoundTab = 11;
constexpr int kBgmTab = 12;

class PreviewOutputTest : public DatabaseSheetTest {
 protected:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    runtime_ = std::make_unique<PrivateRuntimeFolder>();
    sound_ = own_.path() + "/editor.raw";
    // Read when the mixer opens its device, which is at the first preview.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound_.c_str(), 1);
    SetMidiSoundFont(kTestSoundFont);
    ASSERT_FALSE(AudioIsOpen()) << "the sound output is open already: run this test in a process of its own";
    CopySampleProject(folder_->path());
    ASSERT_TRUE(RegisterEditorFrameClass());
    ASSERT_TRUE(InitEditor());
  }
  void TearDown() override {
    delete sheet_;
    sheet_ = nullptr;
    if (HWND frame = MainFrame().m_hWnd) {
      DestroyWindow(frame);
      RunEditorLoop();  // ends with the Editor's shut-down, which closes the sound
    }
    DatabaseSheetTest::TearDown();
    runtime_.reset();
  }
  // Serves the Editor's messages for `seconds`; answers the seconds of sound written by then.
  double Wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return DiskAudioSecondsNow(sound_);
  }
  // A click on the first row of the page's record list, then one on its 再生 button; answers the
  // file the page then names.
  std::string PlayFirstRecord(int tab, WORD list) {
    DLG_CLASS& page = Page(tab);
    auto* rows = qobject_cast<QListWidget*>(NativeWidget(GetDlgItem(page.m_hWnd, list)));
    EXPECT_NE(rows, nullptr);
    if (!rows) return {};
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(0)).center());
    PumpMessages();
    char path[260] = {};
    GetWindowTextA(GetDlgItem(page.m_hWnd, IDC_MEDIA_PATH), path, sizeof path);
    QWidget* play = NativeWidget(GetDlgItem(page.m_hWnd, IDC_MEDIA_PLAY));
    EXPECT_NE(play, nullptr);
    if (!play) return path;
    QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
    PumpMessages();
    return path;
  }

  TempFolder own_;
  std::string sound_;
  std::unique_ptr<PrivateRuntimeFolder> runtime_;
};

// Nothing is written before the first preview; the sound page's 再生 plays its first sound, the
// music page's its first piece (the title's MIDI file), each heard after its click and silence
// before it.
TEST_F(PreviewOutputTest, ThePlayButtonsOfTheSoundAndMusicPagesAreHeard) {
  Open();
  ChooseTab(kSoundTab);
  EXPECT_EQ(Wait(0.3), 0.0) << "the sound output opened before any preview";
  const std::string effectFile = PlayFirstRecord(kSoundTab, IDC_SOUND_LIST);
  const double effectTo = Wait(1.0);
  ChooseTab(kBgmTab);
  const double musicPressed = Wait(0.5);
  const std::string musicFile = PlayFirstRecord(kBgmTab, IDC_BGM_LIST);
  const double musicTo = Wait(2.5);
  const DiskAudio heard(sound_);
  const double effect = heard.NonSilentShare(0, 0.5);
  const double quiet = heard.NonSilentShare(musicPressed - 0.4, musicPressed);
  const double music = heard.NonSilentShare(musicPressed + 0.5, musicTo);
  std::printf("sound page: %s, 0 .. 0.5 s non-silent %.1f %% (%.2f s written); before the music page's play button "
              "%.2f .. %.2f s: %.1f %%; music page: %s, %.2f .. %.2f s: %.1f %%\n",
              effectFile.c_str(), 100 * effect, effectTo, musicPressed - 0.4, musicPressed, 100 * quiet,
              musicFile.c_str(), musicPressed + 0.5, musicTo, 100 * music);
  EXPECT_EQ(effectFile, "wave\\Hit.wav");
  EXPECT_EQ(musicFile, "bgm\\Title.mid");
  EXPECT_GT(effectTo, 0.5) << "the sound page's 再生 opened no sound output";
  EXPECT_GT(effect, 0.01) << "the sound page's 再生 is not heard";
  EXPECT_EQ(quiet, 0.0) << "sound before the music page's 再生";
  EXPECT_GT(music, 0.5) << "the music page's 再生 is not heard";
  EXPECT_FALSE(AudioIsSilent());
}

}  // namespace
