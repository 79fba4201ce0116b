// The processor clock as the system states it, read from fixture trees shaped like sysfs and
// the processor table.

#include "platform/sys/system_info.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>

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
  // A long flags line puts the clock past the first reads of the table, its line across two.
  const std::string longTable = "processor\t: 0\nflags\t\t: " + std::string(8185, 'f') + "\ncpu MHz\t\t: 3001.5\n";
  const ClockCase cases[] = {
      {"base frequency first", {{cpufreq + "base_frequency", "2100000\n"}, {cpufreq + "cpuinfo_max_freq", "4500000\n"}, {"proc/cpuinfo", table}}, 2.1e9},
      {"maximum frequency", {{cpufreq + "cpuinfo_max_freq", "4500000\n"}, {"proc/cpuinfo", table}}, 4.5e9},
      {"first processor of the table", {{"proc/cpuinfo", table}}, 2596.134e6},
      {"unreadable cpufreq falls back", {{cpufreq + "base_frequency", "n/a\n"}, {"proc/cpuinfo", table}}, 2596.134e6},
      {"clock past the first reads", {{"proc/cpuinfo", longTable}}, 3001.5e6},
      {"last line without its end", {{"proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 1200.25"}}, 1200.25e6},
      {"frequency without its end", {{cpufreq + "base_frequency", "1800000"}}, 1.8e9},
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

// The machine's own figures, read here the plain way, are the ones the report states.
TEST(SystemFacts, TheOsAndMemoryAreTheSystemsOwn) {
  OsVersionInfo os = QueryOsVersion();
  utsname u;
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(os.servicePack, u.release);
  std::string name = u.sysname;
  std::ifstream osRelease("/etc/os-release");
  for (std::string line; std::getline(osRelease, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    name = line.substr(12);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    break;
  }
  EXPECT_EQ(os.name, name);

  MemoryInfo m = QueryMemory();
  struct sysinfo si;
  ASSERT_EQ(sysinfo(&si), 0);
  EXPECT_EQ(m.totalPhys, static_cast<std::uint64_t>(si.totalram) * si.mem_unit);
  std::ifstream meminfo("/proc/meminfo");
  std::uint64_t available = 0;
  for (std::string key, unit; meminfo >> key;) {
    std::uint64_t kb = 0;
    meminfo >> kb;
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") available = kb * 1024;
  }
  ASSERT_GT(available, 0u);
  // Other programs run: the figure is read a moment apart, within a sixteenth of the memory.
  const double apart = static_cast<double>(m.availPhys) - static_cast<double>(available);
  EXPECT_LT(apart < 0 ? -apart : apart, static_cast<double>(m.totalPhys) / 16);
  EXPECT_EQ(m.totalVirtual, 2ull << 30);
  EXPECT_LT(m.availVirtual, m.totalVirtual);
  EXPECT_GT(m.availVirtual, 0u);
}
