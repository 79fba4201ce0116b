// Key scripts as the Game reads them: steps turned into key changes by frame, and malformed
// lines refused with the line named.

#include "game/app/ScriptedPlay.h"
#include "game/app/key_script.h"
#include "platform/core/win_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs script text through ParseKeyScript and compares the outcome with tables of expected key
// changes, lengths and error texts. The parser tests flatten the parsed events into plain Change
// values so that whole lists can be compared at once. The ScriptedPlay tests parse a script first,
// then step the play with FrameShown and ask for keys and clock before each step.
struct Change {
  int frame;
  int key;
  bool down;
  // EXPECT_EQ on two vectors of Change compares their elements through this operator.
  bool operator==(const Change& other) const {
    return frame == other.frame && key == other.key && down == other.down;
  }
};

// Keeps the order of the script's events, so the right changes in the wrong order also fail a
// comparison.
std::vector<Change> Changes(const KeyScript& script) {
  std::vector<Change> changes;
  for (const KeyScriptEvent& event : script.events) changes.push_back({event.frame, event.virtualKey, event.down});
  return changes;
}

struct GoodCase {
  const char* text;
  std::vector<Change> changes;
  // The whole length with its waits, not the frame of the last change: "wait 30" changes no key
  // yet lasts 30 frames.
  int frames;
};

TEST(KeyScript, StepsBecomeKeyChangesByFrame) {
  // A press takes two frames, down on the first and up on the next. So "wait 10", "press z",
  // "press Down" puts z at 10 and 11, Down at 12 and 13, and ends at 10 + 2 + 2 = 14.
  const GoodCase cases[] = {
      {"", {}, 0},
      {"# only a comment\n\n   \n", {}, 0},
      {"wait 30\n", {}, 30},
      {"press Z\n", {{0, 'Z', true}, {1, 'Z', false}}, 2},
      {"wait 10\npress z\npress Down\n",
       {{10, 'Z', true}, {11, 'Z', false}, {12, VK_DOWN, true}, {13, VK_DOWN, false}},
       14},
      {"  WAIT 5   # the title fades in\r\nPress enter\r\n", {{5, VK_RETURN, true}, {6, VK_RETURN, false}}, 7},
      {"press F8\npress 7\npress escape\npress Ctrl",
       {{0, VK_F8, true}, {1, VK_F8, false}, {2, '7', true}, {3, '7', false}, {4, VK_ESCAPE, true},
        {5, VK_ESCAPE, false}, {6, VK_CONTROL, true}, {7, VK_CONTROL, false}},
       8},
  };
  for (const GoodCase& c : cases) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.text, script, error)) << c.text << ": " << error;
    EXPECT_EQ(Changes(script), c.changes) << c.text;
    EXPECT_EQ(script.frames, c.frames) << c.text;
  }
}

struct BadCase {
  const char* text;
  const char* error;
};

TEST(KeyScript, MalformedLinesAreRefusedNamingTheLine) {
  const BadCase cases[] = {
      {"jump 3\n", "line 1: unknown step \"jump\" (wait or press)"},
      {"wait 2\n\npress Jump\n", "line 3: unknown key \"Jump\""},
      {"press\n", "line 1: press needs a key"},
      {"wait\n", "line 1: wait needs a number of frames from 1 to 1000000"},
      {"wait 0\n", "line 1: wait needs a number of frames from 1 to 1000000, not \"0\""},
      {"wait -4\n", "line 1: wait needs a number of frames from 1 to 1000000, not \"-4\""},
      {"wait 12x\n", "line 1: wait needs a number of frames from 1 to 1000000, not \"12x\""},
      {"wait 99999999999999999999\n",
       "line 1: wait needs a number of frames from 1 to 1000000, not \"99999999999999999999\""},
      {"wait 5 frames\n", "line 1: more words than the step takes: \"frames\""},
      {"press Z X\n", "line 1: more words than the step takes: \"X\""},
      {"press F13\n", "line 1: unknown key \"F13\""},
      {"press F0\n", "line 1: unknown key \"F0\""},
  };
  for (const BadCase& c : cases) {
    KeyScript script;
    // A marker set before the parse: a refused parse that still wrote its frame count would
    // replace the 99.
    script.frames = 99;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(script.frames, 99) << "a refused script leaves the old one: " << c.text;
  }
}

TEST(KeyScript, ARunPastTheLongestScriptIsRefused) {
  std::string text;
  for (int i = 0; i < 101; ++i) text += "wait 1000000\n";
  KeyScript script;
  std::string error;
  EXPECT_FALSE(ParseKeyScript(text, script, error));
  EXPECT_EQ(error, "line 101: the script runs past 100000000 frames");
}

// The played keys follow the frames shown; the clock moves one fixed step a frame.
TEST(ScriptedPlayKeys, KeysAndClockFollowTheFramesShown) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("wait 2\npress Z\npress Z\n", script, error)) << error;
  ScriptedPlay play(script);
  // Z goes down at 2, up at 3, down at 4 and up at 5. The script ends after 6 frames, so the last
  // entry checks that the key stays up beyond it.
  const std::vector<bool> zByFrame = {false, false, true, false, true, false, false};
  for (int frame = 0; frame < static_cast<int>(zByFrame.size()); ++frame) {
    EXPECT_EQ(play.frame(), frame);
    EXPECT_EQ(play.IsKeyDown('Z'), zByFrame[static_cast<std::size_t>(frame)]) << "frame " << frame;
    EXPECT_FALSE(play.IsKeyDown('X'));
    EXPECT_EQ(play.Now(), ScriptedPlay::kStartMs + 17u * static_cast<DWORD>(frame));
    play.FrameShown();
  }
  // Seven frames have been shown by now. At 30 a second a step is 34 ms, and the new step counts
  // for the frames already shown too: 34 * 7 = 238, not 17 * 7 = 119.
  play.SetFrameRate(30);
  EXPECT_EQ(play.Now() - ScriptedPlay::kStartMs, 34u * 7);
}

// Keys are ahead until the frame of the script's last change: the game thread may rest only after
// it, when no frame has a key left to bring.
TEST(ScriptedPlayKeys, KeysAreAheadUntilTheLastChange) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("wait 2\npress Z\nwait 3\n", script, error)) << error;
  ScriptedPlay play(script);
  // The script lasts 2 + 2 + 3 = 7 frames, so the loop also covers the closing wait, which brings
  // no key.
  for (int frame = 0; frame < 7; ++frame) {
    EXPECT_EQ(play.HasKeysAhead(), frame < 3) << "frame " << frame;  // Z up at frame 3
    play.FrameShown();
  }
  EXPECT_FALSE(ScriptedPlay(KeyScript()).HasKeysAhead()) << "an empty script";
}

}  // namespace
