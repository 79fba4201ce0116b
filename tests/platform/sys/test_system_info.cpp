// The processor clock as the system states it, read from fixture trees shaped like sysfs and
// the processor table.

#include "platform/sys/system_info.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ClockCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  double hz;
};

}  // namespace

TEST(CpuClock, TheSystemsStatedFrequencyIsReadWithoutMeasuring) {
  const std::string cpufreq = "sys/devices/system/cpu/cpu0/cpufreq/";
  const std::string table = "processor\t: 0\nvendor_id\t: X\ncpu MHz\t\t: 2596.134\n\nprocessor\t: 1\ncpu MHz\t\t: 800.000\n";
  const ClockCase cases[] = {
      {"base frequency first", {{cpufreq + "base_frequency", "2100000\n"}, {cpufreq + "cpuinfo_max_freq", "4500000\n"}, {"proc/cpuinfo", table}}, 2.1e9},
      {"maximum frequency", {{cpufreq + "cpuinfo_max_freq", "4500000\n"}, {"proc/cpuinfo", table}}, 4.5e9},
      {"first processor of the table", {{"proc/cpuinfo", table}}, 2596.134e6},
      {"unreadable cpufreq falls back", {{cpufreq + "base_frequency", "n/a\n"}, {"proc/cpuinfo", table}}, 2596.134e6},
      {"table without a clock", {{"proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 50.00\n"}}, 0.0},
      {"nothing stated", {}, 0.0},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    for (const auto& file : c.files) {
      std::filesystem::create_directories(std::filesystem::path(folder.path() + "/" + file.first).parent_path());
      folder.WriteBytes(file.first, file.second);
    }
    EXPECT_DOUBLE_EQ(QueryCpuClockHz(folder.path()), c.hz);
  }
}
