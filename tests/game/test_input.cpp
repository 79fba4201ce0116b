// Input polling, key configuration, auto-repeat and single presses, with a scripted source.

#include "game/input/INPUT_CLASS.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives INPUT_CLASS from a fake keyboard and joystick, so each test decides what is held and then
// checks the direction bits, keypad number and button bits that come out. The fixture installs the
// fake source and a default key configuration before each test. A test then polls through
// PollDefault or Update, or through Frame, which adds auto-repeat and the single-press filter. The
// last tests build configuration data, in files or in memory, including short and out-of-range
// data.
class ScriptedInput : public InputSource {
 public:
  std::set<int> keys;
  bool joystickPresent = false;
  JoystickState joystick;
  mutable int joystickReads = 0;
  bool IsKeyDown(int vk) const override { return keys.count(vk) != 0; }
  bool ReadJoystick(int id, JoystickState& state) const override {
    ++joystickReads;
    // The read is counted before this check, so failed reads count too. Only joystick 0 can ever
    // be present.
    if (!joystickPresent || id != 0) return false;
    state = joystick;
    return true;
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInputSource(&source);
    SetDefaultKeyConfig(config);
  }
  // The source is a member of the fixture, so the pointer handed over in SetUp must not outlive
  // it.
  void TearDown() override { SetInputSource(nullptr); }
  // One frame of the default poll with auto-repeat and the button filter.
  void Frame() {
    // The poll comes first because the two steps after it filter the directions and buttons it has
    // just stored.
    input.PollDefault(config, 0, 3, 60);
    input.RepeatDirections();
    input.TriggerButtons(0);
  }
  ScriptedInput source;
  KeyConfig config;
  INPUT_CLASS input;
};

TEST_F(InputTest, LeftAndRightTogether) {
  source.keys = {VK_LEFT, VK_RIGHT};
  input.PollDefault(config, 0, 3, 60);
  EXPECT_EQ(input.m_wDir, kDirLeft | kDirRight);
  // Opposite directions keep both bits but cancel on the keypad, leaving the centre, 5.
  EXPECT_EQ(input.m_nKeypad, 5);

  config.mode = 1;  // a configuration: left wins, right is not tested
  config.entries[0] = {8, VK_LEFT};
  config.entries[1] = {8, VK_RIGHT};
  // With mode 1 the default poll returns 0, and the configured entries are read through Update
  // instead.
  EXPECT_EQ(input.PollDefault(config, 0, 3, 60), 0);
  EXPECT_EQ(input.Update(config, 1, 60), 1);
  EXPECT_EQ(input.m_wDir, kDirLeft);
  EXPECT_EQ(input.m_nKeypad, 4);
}

TEST_F(InputTest, HeldButtonTriggersOnceUntilReleased) {
  source.keys = {'Z'};
  std::vector<int> reported;
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
    reported.push_back(input.m_wButton & 1);
  }
  source.keys.clear();
  Frame();
  source.keys = {'Z'};
  Frame();
  // The release frame is not recorded, so the last 1 is the new press.
  reported.push_back(input.m_wButton & 1);
  EXPECT_EQ(reported, (std::vector<int>{1, 0, 0, 0, 1}));
}

TEST_F(InputTest, TwoButtonsInTheSameFrameAreBothReported) {
  source.keys = {'Z', 'X'};
  Frame();
  EXPECT_EQ(input.m_wButton, 3);
  Frame();
  EXPECT_EQ(input.m_wButton, 0);
  // A button outside the mask stays visible while held.
  input.PollDefault(config, 0, 3, 60);
  // The poll refills the bits to 3. Mask 1 filters only the held bit 0, leaving 2, while Frame's
  // mask 0 filtered both buttons.
  input.TriggerButtons(1);
  EXPECT_EQ(input.m_wButton, 2);
}

TEST_F(InputTest, HeldDirectionRepeatsAtFrames18_24_30) {
  input.SetRepeat(18, 6);
  source.keys = {VK_DOWN};
  std::vector<int> frames;
  for (int frame = 0; frame <= 31; ++frame) {
    Frame();
    if (input.m_wDir & kDirDown) frames.push_back(frame);
  }
  // The press reports at once, then after 18 frames, then every 6: 18 + 6 = 24, 24 + 6 = 30.
  EXPECT_EQ(frames, (std::vector<int>{0, 18, 24, 30}));
}

TEST_F(InputTest, JoystickStickButtonsAndRetry) {
  source.joystickPresent = true;
  source.joystick.x = 0;
  source.joystick.y = 60000;
  source.joystick.buttons = 4;
  source.keys = {VK_UP, 'Z'};  // the stick's direction and buttons win over the keys
  input.PollDefault(config, 0, 3, 60);
  EXPECT_EQ(input.m_wDir, kDirLeft | kDirDown);
  // Keypad rows count from the top, so left and down give 7.
  EXPECT_EQ(input.m_nKeypad, 7);
  EXPECT_EQ(input.m_wButton, 4);

  source.joystickPresent = false;
  source.joystickReads = 0;
  for (int i = 0; i < 121; ++i) input.PollDefault(config, 0, 3, 60);
  EXPECT_EQ(source.joystickReads, 1);  // one failed read, then 120 polls of waiting
  input.PollDefault(config, 0, 3, 60);
  EXPECT_EQ(source.joystickReads, 2);
  EXPECT_EQ(input.m_wDir, kDirUp);  // the keyboard keeps working meanwhile
}

TEST_F(InputTest, ConfigurationFromA108ByteFile) {
  TempFolder folder;
  std::string block;
  auto put32 = [&block](std::uint32_t v) { for (int i = 0; i < 4; ++i) block += static_cast<char>(v >> (8 * i)); };
  // An entry takes 8 bytes: a 32-bit kind, a 16-bit code and two ignored bytes, low byte first.
  // Twelve entries and three 32-bit values make 12 x 8 + 12 = 108.
  auto entry = [&](std::uint32_t kind, std::uint16_t code) {
    put32(kind);
    block += static_cast<char>(code & 0xFF);
    block += static_cast<char>(code >> 8);
    block += "\xEE\xEE";  // not read
  };
  entry(0, kStickLeft);
  entry(0, kStickRight);
  entry(8, 'W');
  entry(8, 'S');
  entry(0, 0x10);  // button 1: joystick button 5
  entry(3, 0xFFFF);  // button 2: joystick 3 is not configured: never pressed
  entry(8, 'J');
  for (int i = 7; i < 12; ++i) entry(8, 0);
  // Seven entries are in use: left, right, up, down and three buttons.
  put32(7);
  put32(1);
  put32(1);
  ASSERT_EQ(block.size(), 108u);
  folder.WriteBytes("user_data/KeyConfig.dat", block);
  KeyConfig loaded;
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", loaded), 1);
  EXPECT_EQ(loaded.used, 7);
  EXPECT_EQ(loaded.mode, 1);
  EXPECT_EQ(loaded.entries[4].code, 0x10);

  source.joystickPresent = true;
  source.joystick.x = 60000;
  source.joystick.buttons = 0x10;
  // VK_LEFT and Z work in the default poll but are not in this configuration, so they must add
  // nothing.
  source.keys = {'W', 'J', VK_LEFT, 'Z'};
  EXPECT_EQ(input.Update(loaded, 1, 60), 1);
  EXPECT_EQ(input.m_wDir, kDirRight | kDirUp);
  EXPECT_EQ(input.m_wButton, 1 | 4);  // buttons 1 and 3; button 2 never

  KeyConfig missing;
  EXPECT_EQ(LoadKeyConfig("user_data\\none.dat", missing), 0);
  // Eight bytes cover exactly the first entry. A short file still loads with 1, so the caller's
  // earlier values remain in the rest.
  folder.WriteBytes("short.dat", std::string(8, '\0'));
  KeyConfig partial;
  SetDefaultKeyConfig(partial);
  ASSERT_EQ(LoadKeyConfig("short.dat", partial), 1);
  EXPECT_EQ(partial.entries[0].kind, 0);
  EXPECT_EQ(partial.entries[1].code, VK_RIGHT);  // the rest as it was
  EXPECT_EQ(partial.used, 12);
}

TEST_F(InputTest, ImpossibleCountsFromAFileStayInBounds) {
  config.mode = 1;
  config.used = 1000;
  config.joysticks = 100000;
  source.keys = {'X'};
  EXPECT_EQ(input.Update(config, 1, 60), 1);
  EXPECT_EQ(input.m_wButton, 2);
  // A negative count leaves no button entries to test, so the held X gives 0.
  config.used = -5;
  EXPECT_EQ(input.Update(config, 1, 60), 1);
  EXPECT_EQ(input.m_wButton, 0);
}

}  // namespace
