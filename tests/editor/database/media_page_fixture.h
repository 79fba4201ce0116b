#pragma once
// The database sheet with the Editor's preview players installed (the MCI set's slot 4 and the
// music manager) over a mixer rendered by hand, and small steps that drive a page's controls as
// the designer does: typing into an edit, choosing a combo item, ticking a check box.

#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/support/audio_capture.h"

#include <initializer_list>
#include <string>

class QImage;

class MediaPageTest : public DatabaseSheetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the edit's text by typing `text` (UTF-8).
  static void Type(DLG_CLASS& page, WORD id, const std::string& text);
  // Chooses item `index` of a combo box and tells the page, as a click on the item does.
  static void Choose(DLG_CLASS& page, WORD id, int index);
  static void Tick(DLG_CLASS& page, WORD id);
  static std::string Text(DLG_CLASS& page, WORD id);
  static bool Enabled(DLG_CLASS& page, WORD id);
  struct PlayCase {
    const char* path;
    bool box;  // the load-failure box is shown
  };
  // Types each path and presses "再生": the box or none, and nothing is heard.
  void ExpectNothingPlays(DLG_CLASS& page, std::initializer_list<PlayCase> cases);
  // Saves the window as build/test_output/database_<name>.png and answers the picture.
  QImage Screenshot(HWND window, const std::string& name);

  AudioCapture capture_;
  MciSet mci_;
  OggRow ogg_[1] = {};
  MidiRow midi_[1] = {};
  BGM_MANAGER bgm_;
};
