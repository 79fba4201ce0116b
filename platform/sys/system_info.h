#pragma once
// Facts about the machine for the report log: operating system, memory, processor.

#include <cstdint>
#include <string>

struct OsVersionInfo {
  int platformId = 2;     // the NT family, as far as the programs are concerned
  int major = 6;
  int minor = 1;
  int build = 0;          // the kernel's version as major * 10000 + minor * 100 + patch
  std::string name;       // distribution name, e.g. "Debian GNU/Linux 12 (bookworm)"
  std::string servicePack;  // kernel release, e.g. "6.1.0-18-amd64"
};
OsVersionInfo QueryOsVersion();

struct MemoryInfo {
  std::uint64_t totalPhys = 0;
  std::uint64_t availPhys = 0;
  std::uint64_t totalVirtual = 0;  // address space of a 32-bit program: 2 GiB
  std::uint64_t availVirtual = 0;  // that less what this process holds
};
MemoryInfo QueryMemory();

// Processor identification: vendor (12 characters) and brand (up to 48), empty when the
// processor cannot say.
struct CpuIdentity {
  std::string vendor;
  std::string brand;
};
CpuIdentity QueryCpuIdentity();

// The processor's nominal clock in Hz as the system states it (cpufreq's base or maximum
// frequency, else the first "cpu MHz" of the processor table), 0 when it states none. `root`
// is prefixed to the system paths (tests point it at a folder of their own).
double QueryCpuClockHz(const std::string& root = "");

// The processor's cycle counter, or a nanosecond count where it has none.
std::uint64_t ReadCycleCounter();
