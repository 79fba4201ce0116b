// The report log and the error-capture log.

#include "shared/log/report_log.h"

#include "platform/sys/system_info.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <utility>
#include <thread>

namespace {

class ReportLogTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCpuClockMeasureMillis(20); }
  void TearDown() override {
    SetCpuClockMeasureMillis(50);
    SetECFile(0, "");
  }
  TempFolder folder;
};

TEST_F(ReportLogTest, StartEmptiesTheFileAndWritesTheOpeningLines) {
  folder.WriteBytes("Report_Game.txt", "old content\r\n");
  ASSERT_EQ(CreateReportFile("Report_Game.txt"), 1);
  EXPECT_EQ(folder.ReadBytes("Report_Game.txt"), "");
  WriteReport("App : ver %s", "240");
  ASSERT_EQ(WriteSystemInfo(), 1);

  std::string raw = folder.ReadBytes("Report_Game.txt");
  const char* patterns[] = {
      "App : ver 240", "OS : .* PID 2 Build [0-9]+", "CPU : .* [0-9]+",
      "Mem Total : [0-9]+\\.[0-9]{3}MB", "Mem Free : *[0-9]+MB", "Vir Total : 2048\\.000MB",
      "Vir Free : *[0-9]+MB", "HD Free : *[0-9]+MB"};
  std::size_t start = 0;
  for (const char* pattern : patterns) {
    std::size_t end = raw.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << pattern;
    std::string line = raw.substr(start, end - start);
    EXPECT_TRUE(std::regex_match(line, std::regex(pattern))) << line;
    start = end + 2;
  }
  EXPECT_EQ(start, raw.size());
}

TEST_F(ReportLogTest, LinesEndInCrLfAndInnerLineFeedsToo) {
  CreateReportFile("r.txt");
  WriteReport("a\nb");
  EXPECT_EQ(folder.ReadBytes("r.txt"), "a\r\nb\r\n");
}

TEST_F(ReportLogTest, ReportWithoutFileOrRemovedFileLosesTheLine) {
  CreateReportFile("r.txt");
  std::remove("r.txt");
  EXPECT_EQ(WriteReport("lost"), 0);
  EXPECT_EQ(folder.ReadBytes("r.txt"), "");
}

TEST_F(ReportLogTest, ReportECWritesPercentSignsLiterallyAndCutsAt1023) {
  CreateReportFile("r.txt");
  SetECFile(1, "ec.txt");
  WriteReportEC("%s", "100%d done");
  EXPECT_EQ(folder.ReadBytes("r.txt"), "100%d done\r\n");
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "100%d done\r\n");
  std::string longText(2000, 'z');
  WriteReportEC("%s", longText.c_str());
  EXPECT_EQ(folder.ReadBytes("r.txt").size(), 12u + 1023 + 2);
}

TEST_F(ReportLogTest, ErrorCaptureLogIsEmptiedByItsFirstLineOnly) {
  folder.WriteBytes("ec.txt", "previous run\r\n");
  SetECFile(0, "ec.txt");
  WriteEC("ignored while off");
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "previous run\r\n");
  SetECFile(1, "ec.txt");
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "previous run\r\n");
  WriteEC("first");
  WriteEC("second");
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "first\r\nsecond\r\n");
}

// A start that may find another program running on its folder holds its lines: nothing reaches
// either log until the start goes on (both logs then hold exactly its lines) or ends in favour of
// the running program (whose logs stay as they are; a report the start created gets its lines).
TEST_F(ReportLogTest, AHeldReportIsWrittenWhenReleasedAndLeftAloneWhenWithdrawnOverARunningOne) {
  struct Case {
    const char* name;
    const char* existing;  // the report there before, or none
    bool release;
    std::string report, ec;  // afterwards
  };
  const std::string ours = "held line\r\nApp : end\r\n";
  // A last start's report over several blocks: nothing of it may follow the new lines.
  const std::string longer = std::string(9000, 'x') + "\r\n";
  const Case cases[] = {
      {"released over a report", "running\r\n", true, ours, ours},
      {"released over a longer report", longer.c_str(), true, ours, ours},
      {"withdrawn over a report", "running\r\n", false, "running\r\n", "running ec\r\n"},
      {"released, new report", nullptr, true, ours, ours},
      {"withdrawn, new report", nullptr, false, ours, ours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("r.txt");
    std::remove("ec.txt");
    if (c.existing) {
      folder.WriteBytes("r.txt", c.existing);
      folder.WriteBytes("ec.txt", "running ec\r\n");
    }
    ASSERT_EQ(HoldReportFile("r.txt"), 1);
    SetECFile(1, "ec.txt");
    WriteReportEC("%s", "held line");
    EXPECT_EQ(folder.ReadBytes("r.txt"), c.existing ? c.existing : "");
    EXPECT_EQ(folder.ReadBytes("ec.txt"), c.existing ? "running ec\r\n" : "");
    if (c.release)
      ReleaseHeldReport();
    else
      WithdrawHeldReport();
    WriteReportEC("%s", "App : end");
    EXPECT_EQ(folder.ReadBytes("r.txt"), c.report);
    EXPECT_EQ(folder.ReadBytes("ec.txt"), c.ec);
    SetECFile(0, "");
  }
}

TEST_F(ReportLogTest, LinesFromManyThreadsArriveWholeAndComplete) {
  CreateReportFile("r.txt");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) WriteReport("thread %d line %03d ..............................", t, i);
    });
  for (auto& th : threads) th.join();
  std::string raw = folder.ReadBytes("r.txt");
  std::regex line("thread [0-7] line [0-9]{3} \\.{30}");
  int count = 0;
  std::size_t start = 0, end;
  while ((end = raw.find("\r\n", start)) != std::string::npos) {
    EXPECT_TRUE(std::regex_match(raw.substr(start, end - start), line));
    ++count;
    start = end + 2;
  }
  EXPECT_EQ(count, 8 * 200);
}

TEST_F(ReportLogTest, DiskFreeIsCappedAt31Bits) {
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {-1, 0},
      {0, 0},
      {4096, 4096},
      {2147483647, 2147483647},
      {2147483648LL, 2147483647},
      {5LL << 40, 2147483647},  // 5 TiB: the low 32 bits alone would be 0
      {(1LL << 32) + 7, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(CapTo31Bits(c.first), c.second) << c.first;
  EXPECT_GT(GetDiskFree(nullptr), 0);
  EXPECT_TRUE(IsOsVersionAtLeast(6, 0));
  EXPECT_GT(GetFreePhysMemory(), 0u);
}

TEST_F(ReportLogTest, CpuClockIsMeasuredQuicklyInTests) {
  double hz = MeasureCpuClock();
  EXPECT_GT(hz, 1e6);  // at least 1 MHz on any machine that runs this
}

// The report's clock comes from the system without a measuring wait: with the measurement set
// to a minute, the figure is the system's own.
TEST_F(ReportLogTest, TheReportedClockIsTheSystemsFigure) {
  double stated = QueryCpuClockHz();
  if (stated <= 0) GTEST_SKIP() << "this system states no processor clock";
  SetCpuClockMeasureMillis(60000);
  CpuInfo cpu;
  GetCpuInfo(cpu);
  EXPECT_EQ(cpu.clockHz, stated);
}

}  // namespace
