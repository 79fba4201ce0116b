// The Game's user files: "user_data\Option.dat" and "user_data\Window.dat", byte for byte,
// their defaults and what loading does with stored values.

#include "game/user/cOption.h"
#include "game/user/cWindowInfo.h"
#include "platform/fs/file_system.h"
#include "shared/files/data_version.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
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
