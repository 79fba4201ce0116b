/*
 * Gathers the machine's facts from system calls, from files under /proc, /sys and /etc, and on x86
 * from the CPUID instruction. Each query starts from defaults or zero and overwrites what it can
 * learn, so a source that cannot be read leaves the default or an earlier, coarser answer. The
 * files are read through LineReader, for which a file that does not open looks the same as an
 * empty one.
 */
#include "platform/sys/system_info.h"

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define DRAVENFOLD_X86 1
#endif

namespace {

// Reads a small system file line by line with plain reads: the first file stream of a program
// sets up the stream library's locale first, most of a millisecond at start.
class LineReader {
 public:
  explicit LineReader(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~LineReader() {
    if (fd_ >= 0) close(fd_);
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its '\n'; false at the end (a last line without '\n' still counts).
  bool Next(std::string& line) {
    for (;;) {
      std::size_t end = buffer_.find('\n', pos_);
      if (end != std::string::npos) {
        line.assign(buffer_, pos_, end - pos_);
        pos_ = end + 1;
        return true;
      }
      // No whole line is buffered: read more and search again from pos_. When nothing more comes,
      // the rest is the last line, and pos_ moves to the end so that the next call answers false.
      if (!Fill()) {
        if (pos_ >= buffer_.size()) return false;
        line.assign(buffer_, pos_, std::string::npos);
        pos_ = buffer_.size();
        return true;
      }
    }
  }

 private:
  bool Fill() {
    if (fd_ < 0) return false;
    // Drops the lines already handed out, so the buffer holds only an unfinished line and the new
    // chunk.
    buffer_.erase(0, pos_);
    pos_ = 0;
    char chunk[8192];
    ssize_t n;
    do {
      n = read(fd_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  int fd_;
  std::string buffer_;
  std::size_t pos_ = 0;
};

}  // namespace

OsVersionInfo QueryOsVersion() {
  OsVersionInfo info;
  utsname u;
  if (uname(&u) == 0) {
    info.servicePack = u.release;
    int a = 0, b = 0, c = 0;
    // "6.1.0-18-amd64" gives 6, 1 and 0, so build becomes 60100; a part that is missing counts as
    // 0.
    std::sscanf(u.release, "%d.%d.%d", &a, &b, &c);
    info.build = a * 10000 + b * 100 + c;
    info.name = u.sysname;
  }
  LineReader osRelease("/etc/os-release");
  std::string line;
  while (osRelease.Next(line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string value = line.substr(12);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      info.name = value;
      break;
    }
  }
  return info;
}

MemoryInfo QueryMemory() {
  MemoryInfo m;
  struct sysinfo si;
  if (sysinfo(&si) == 0) {
    // sysinfo counts in units of mem_unit bytes; the cast comes first so that the product is made
    // in 64 bits.
    m.totalPhys = static_cast<std::uint64_t>(si.totalram) * si.mem_unit;
    m.availPhys = static_cast<std::uint64_t>(si.freeram + si.bufferram) * si.mem_unit;
  }
  LineReader meminfo("/proc/meminfo");
  std::string line;
  while (meminfo.Next(line)) {
    char key[64];
    unsigned long long kb = 0;
    if (std::sscanf(line.c_str(), "%63s %llu", key, &kb) != 2) break;
    // Replaces the sum above, which leaves out the page cache the kernel can reclaim.
    if (std::strcmp(key, "MemAvailable:") == 0) m.availPhys = static_cast<std::uint64_t>(kb) * 1024;
  }
  m.totalVirtual = 2ull * 1024 * 1024 * 1024;
  std::uint64_t rss = 0;
  LineReader statm("/proc/self/statm");
  unsigned long long pagesTotal = 0, pagesResident = 0;
  if (statm.Next(line) && std::sscanf(line.c_str(), "%llu %llu", &pagesTotal, &pagesResident) == 2)
    rss = static_cast<std::uint64_t>(pagesResident) * 4096;
  // The test keeps the unsigned difference from wrapping: 100 MiB resident leaves 1948 MiB, 2 GiB
  // or more leaves 0.
  m.availVirtual = rss < m.totalVirtual ? m.totalVirtual - rss : 0;
  return m;
}

CpuIdentity QueryCpuIdentity() {
  CpuIdentity id;
#ifdef DRAVENFOLD_X86
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) && a != 0) {
    char vendor[13] = {};
    // CPUID leaf 0 spreads the vendor over EBX, EDX and ECX in that order, hence d before c; the
    // 13th byte ends the string.
    std::memcpy(vendor, &b, 4);
    std::memcpy(vendor + 4, &d, 4);
    std::memcpy(vendor + 8, &c, 4);
    id.vendor = vendor;
    unsigned maxExt = __get_cpuid_max(0x80000000u, nullptr);
    // The brand needs all three leaves up to 0x80000004: 3 times 16 bytes, with the 49th byte as
    // terminator.
    if (maxExt >= 0x80000004u) {
      char brand[49] = {};
      for (unsigned leaf = 0; leaf < 3; ++leaf) {
        __get_cpuid(0x80000002u + leaf, &a, &b, &c, &d);
        std::memcpy(brand + leaf * 16, &a, 4);
        std::memcpy(brand + leaf * 16 + 4, &b, 4);
        std::memcpy(brand + leaf * 16 + 8, &c, 4);
        std::memcpy(brand + leaf * 16 + 12, &d, 4);
      }
      id.brand = brand;
    }
  }
#else
  LineReader cpuinfo("/proc/cpuinfo");
  std::string line;
  while (cpuinfo.Next(line)) {
    auto value = [&line]() {
      std::size_t colon = line.find(':');
      return colon == std::string::npos ? std::string() : line.substr(colon + 2);
    };
    if (id.vendor.empty() && line.rfind("vendor", 0) == 0) id.vendor = value();
    if (id.brand.empty() && line.rfind("model name", 0) == 0) id.brand = value();
  }
#endif
  return id;
}

double QueryCpuClockHz(const std::string& root) {
  for (const char* file : {"/sys/devices/system/cpu/cpu0/cpufreq/base_frequency",
                           "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"}) {
    LineReader in(root + file);
    std::string text;
    double kHz = 0;
    // cpufreq states kHz: 2400000 gives 2.4e9 Hz. An unreadable or zero value passes on to the
    // next source.
    if (in.Next(text) && std::sscanf(text.c_str(), "%lf", &kHz) == 1 && kHz > 0) return kHz * 1000.0;
  }
  LineReader cpuinfo(root + "/proc/cpuinfo");
  std::string line;
  while (cpuinfo.Next(line)) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    std::size_t colon = line.find(':');
    double mHz = 0;
    if (colon != std::string::npos && std::sscanf(line.c_str() + colon + 1, "%lf", &mHz) == 1 && mHz > 0)
      return mHz * 1e6;
    // Only the first such line is tried, even when it does not parse.
    break;
  }
  return 0.0;
}

std::uint64_t ReadCycleCounter() {
#ifdef DRAVENFOLD_X86
  return __rdtsc();
#else
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch()).count());
#endif
}
