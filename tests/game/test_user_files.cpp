// The Game's user files: "user_data\Option.dat" and "user_data\Window.dat", byte for byte,
// their defaults and what loading does with stored values.

#include "game/user/cOption.h"
#include "game/user/cWindowInfo.h"
#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "shared/files/data_version.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

std::string Ints(std::initializer_list<std::int64_t> values) {
  std::string s;
  for (auto value : values) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  return s;
}

class UserFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(1);
    CreateFolder("user_data");
  }
  void TearDown() override {
    cWindowInfo::SetScreenSizeQuery(nullptr);
    InitDataVersionState(0);
  }
  TempFolder folder;
  ReportCapture report;
};

}  // namespace

TEST_F(UserFileTest, OptionStartsWithMusicOnAndLevelSevenAndIsWrittenAsThreeInts) {
  cOption option;
  EXPECT_EQ(option.m_bMusicOn, 1);
  EXPECT_EQ(option.m_nSeVolume, 7);
  ASSERT_TRUE(option.SaveFile("user_data\\Option.dat"));
  EXPECT_EQ(folder.ReadBytes("user_data/Option.dat"), Ints({240, 1, 7}));

  folder.WriteBytes("user_data/Option.dat", Ints({240, 0, 10}));
  cOption back;
  ASSERT_TRUE(back.LoadFile("user_data\\Option.dat"));
  EXPECT_EQ(back.m_bMusicOn, 0);
  EXPECT_EQ(back.m_nSeVolume, 10);
}

TEST_F(UserFileTest, AShortOptionFileLeavesTheDefaults) {
  folder.WriteBytes("user_data/Option.dat", Ints({240, 0}));
  cOption option;
  EXPECT_FALSE(option.LoadFile("user_data\\Option.dat"));
  EXPECT_EQ(option.m_bMusicOn, 1);
  EXPECT_EQ(option.m_nSeVolume, 7);
}

TEST_F(UserFileTest, VolumeLevelsMapToTheirAttenuation) {
  const int expected[] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  cOption option;
  for (int level = 0; level <= 10; ++level) {
    option.m_nSeVolume = level;
    EXPECT_EQ(option.GetSeVolume(), expected[level]) << level;
  }
  // A stored level outside the table is taken as the nearest end.
  option.m_nSeVolume = -3;
  EXPECT_EQ(option.GetSeVolume(), -10000);
  option.m_nSeVolume = 99;
  EXPECT_EQ(option.GetSeVolume(), 0);
}

TEST_F(UserFileTest, WindowInfoIsTheVersionAndFiveInts) {
  cWindowInfo info;
  EXPECT_EQ(info.m_nX | info.m_nY | info.m_nWidth | info.m_nHeight | info.m_bZoomed, 0);
  info.m_nX = 12;
  info.m_nY = 34;
  info.m_nWidth = 640;
  info.m_nHeight = 480;
  info.m_bZoomed = 1;
  ASSERT_TRUE(info.SaveFile("user_data\\Window.dat"));
  EXPECT_EQ(folder.ReadBytes("user_data/Window.dat"), Ints({240, 12, 34, 640, 480, 1}));
}

TEST_F(UserFileTest, WindowPositionIsClampedToTheScreenOnLoad) {
  cWindowInfo::SetScreenSizeQuery([](int& width, int& height) {
    width = 1920;
    height = 1080;
  });
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {{100, 200, 100, 200}, {-50, -1, 0, 0}, {5000, 1081, 1920, 1080}, {1920, 1080, 1920, 1080}};
  for (const auto& c : cases) {
    folder.WriteBytes("user_data/Window.dat", Ints({240, c.x, c.y, 800, 600, 0}));
    cWindowInfo info;
    ASSERT_TRUE(info.LoadFile("user_data\\Window.dat"));
    EXPECT_EQ(info.m_nX, c.wantX) << c.x;
    EXPECT_EQ(info.m_nY, c.wantY) << c.y;
    EXPECT_EQ(info.m_nWidth, 800);
    EXPECT_EQ(info.m_nHeight, 600);
  }
}

TEST_F(UserFileTest, StoredClientSizeIsKeptBetweenThePictureAndTheWorkArea) {
  struct Case {
    int width, height, wantWidth, wantHeight;
  } cases[] = {{800, 600, 800, 600},          {640, 480, 640, 480},     {100, 50, 640, 480},
               {0, 0, 640, 480},              {-7, -9000, 640, 480},    {5000, 4000, 1912, 1020},
               {2147483647, 600, 1912, 600},  {1000, 2147483647, 1000, 1020}};
  for (const auto& c : cases) {
    cWindowInfo info;
    info.m_nWidth = c.width;
    info.m_nHeight = c.height;
    info.ClampClientSize(640, 480, 1912, 1020);
    EXPECT_EQ(info.m_nWidth, c.wantWidth) << c.width << " x " << c.height;
    EXPECT_EQ(info.m_nHeight, c.wantHeight) << c.width << " x " << c.height;
  }
  // A work area smaller than the picture: the picture's size holds.
  cWindowInfo small;
  small.m_nWidth = 900;
  small.m_nHeight = 700;
  small.ClampClientSize(640, 480, 600, 400);
  EXPECT_EQ(small.m_nWidth, 640);
  EXPECT_EQ(small.m_nHeight, 480);
}

// The frame's outer corner at start: the stored corner where the whole window, frame included,
// stands on the work area (1280 x 1004 from (0, 20) here, a frame of 1, 20, 1, 1); else moved
// the least onto it. A window larger than the area keeps its top-left corner on the area's.
TEST_F(UserFileTest, AWindowIsPlacedWhollyOnTheWorkArea) {
  const RECT area{0, 20, 1280, 1024};
  const RECT frame{1, 20, 1, 1};
  struct Case {
    int x, y, width, height, wantX, wantY;
  } cases[] = {
      {321, 303, 640, 480, 321, 303},          // on the area: where it was
      {0, 20, 640, 480, 0, 20},                // at the area's corner
      {638, 523, 640, 480, 638, 523},          // its frame just touching the right and bottom edges
      {639, 524, 640, 480, 638, 523},          // one past them
      {1280, 1024, 640, 480, 638, 523},        // at the screen's edge: wholly off before
      {1283, 1050, 640, 480, 638, 523},
      {-700, -500, 640, 480, 0, 20},           // past the top-left
      {0, 0, 640, 480, 0, 20},                 // under a panel at the top
      {100, 100, 1278, 983, 0, 20},            // the largest that fits: frame and all on the area
      {100, 100, 100000, 100000, 0, 20},       // larger than the area
      {2147483647, 2147483647, 640, 480, 638, 523},
      {-2147483647 - 1, 300, 2147483647, 480, 0, 300},
  };
  for (const Case& c : cases) {
    cWindowInfo info;
    info.m_nX = c.x;
    info.m_nY = c.y;
    info.m_nWidth = c.width;
    info.m_nHeight = c.height;
    const POINT corner = info.PlaceOnArea(frame, area);
    EXPECT_EQ(corner.x, c.wantX) << c.x << "," << c.y << " " << c.width << " x " << c.height;
    EXPECT_EQ(corner.y, c.wantY) << c.x << "," << c.y << " " << c.width << " x " << c.height;
  }
}

// Window.dat is a fixed record of 24 bytes: a larger file is refused before it is read (a
// 2 GiB one took the Game 2.2 GB), and the placement stays as it was.
TEST_F(UserFileTest, ALargerWindowFileIsNotRead) {
  folder.WriteBytes("user_data/Window.dat", Ints({240, 12, 34, 800, 600, 0}));
  cWindowInfo info;
  ASSERT_TRUE(info.LoadPlacement("user_data\\Window.dat"));
  EXPECT_EQ(info.m_nWidth, 800);
  folder.WriteBytes("user_data/Window.dat", Ints({240, 56, 78, 900, 700, 1}) + std::string(4, '\0'));
  cWindowInfo larger;
  EXPECT_FALSE(larger.LoadPlacement("user_data\\Window.dat"));
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::TooLarge);
  EXPECT_EQ(larger.m_nX | larger.m_nY | larger.m_nWidth | larger.m_nHeight | larger.m_bZoomed, 0);
  const std::string huge = folder.path() + "/user_data/Window.dat";
  std::filesystem::resize_file(huge, std::uint64_t{2} << 30);  // sparse: no disk space taken
  EXPECT_FALSE(larger.LoadPlacement("user_data\\Window.dat"));
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::TooLarge);
}
