/*
 * Appends lines to the report file and, when enabled, to an error-capture log, and gathers the
 * system facts that WriteSystemInfo reports. CreateReportFile or HoldReportFile has to succeed
 * first; until then report lines are dropped. While a report is held, the lines of both logs
 * collect in memory until they are released to disk or withdrawn. The log functions take gLogLock,
 * which is not recursive, so the helpers named Locked expect it held and must not call back into
 * them.
 */
#include "shared/log/report_log.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/sys/clock.h"
#include "platform/sys/system_info.h"
#include "shared/containers/format_string.h"
#include "shared/boxes/message_box.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

std::mutex gLogLock;  // one line at a time, from any thread
std::string gReportName;
bool gECEnabled = false;
std::string gECName;
// False until the first line is written: that line opens the log with "wb" and empties an older
// one, and later lines append.
bool gECCreated = false;
std::atomic<unsigned> gClockMillis{50};
// A held report keeps its lines (and the error-capture lines) in memory until the program knows
// it is the only one running on the folder; see HoldReportFile.
bool gHeld = false;
bool gHeldOverExisting = false;
std::string gHeldReport;
std::string gHeldEC;

// Text mode as the report expects it: every "\n" becomes CR LF.
std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string FormatWhole(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up the argument list it is given, so it gets a copy and `args` stays
  // fresh for the second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // One more than the length, for the NUL that vsnprintf writes; the returned string leaves it
  // out.
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// Appends to the existing report; the file must exist (a removed report stays removed).
int AppendReportLocked(const std::string& text) {
  if (gReportName.empty()) return 0;
  if (gHeld) {
    gHeldReport += ToCrLf(text + "\n");
    return 1;
  }
  // "rb+" opens only a file that exists, where "ab" would create a removed report again.
  std::FILE* f = std::fopen(ToHostPath(gReportName).c_str(), "rb+");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  std::string line = ToCrLf(text + "\n");
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here. fclose
  // stands first so that it runs even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  return ok ? 1 : 0;
}

void WriteECLocked(const std::string& text) {
  if (!gECEnabled) return;
  if (gHeld) {
    gHeldEC += text + "\r\n";
    return;
  }
  std::FILE* f = std::fopen(ToHostPath(gECName).c_str(), gECCreated ? "ab" : "wb");
  if (!f) return;
  std::string line = text + "\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
  gECCreated = true;
}

int WriteReportAndEC(const char* format, va_list args, std::string& text) {
  std::string whole;
  FormatStringV(whole, format, args);
  // Lines that go to both logs are cut at 1023 bytes; those of WriteReport keep their full length.
  text = whole.substr(0, 1023);
  std::lock_guard<std::mutex> lock(gLogLock);
  int result = AppendReportLocked(text);
  WriteECLocked(text);
  return result;
}

double ToMB(std::uint64_t bytes) { return static_cast<double>(bytes) / 1024 / 1024; }

}  // namespace

int CreateReportFile(const std::string& fileName) {
  std::lock_guard<std::mutex> lock(gLogLock);
  std::FILE* f = std::fopen(ToHostPath(fileName).c_str(), "wb");
  if (!f) return 0;
  std::fclose(f);
  // The name is set only after the file could be made, so a failure leaves the previous report in
  // use.
  gReportName = fileName;
  gHeld = false;
  return 1;
}

int HoldReportFile(const std::string& fileName) {
  std::lock_guard<std::mutex> lock(gLogLock);
  const std::string host = ToHostPath(fileName);
  // This probe has to come before the "ab" open, which creates a missing file and would make every
  // report look like an existing one.
  std::FILE* existing = std::fopen(host.c_str(), "rb");
  if (existing) std::fclose(existing);
  // Opened for appending: a report that is there stays as it is.
  std::FILE* f = std::fopen(host.c_str(), "ab");
  if (!f) return 0;
  std::fclose(f);
  gReportName = fileName;
  gHeld = true;
  gHeldOverExisting = existing != nullptr;
  gHeldReport.clear();
  gHeldEC.clear();
  return 1;
}

namespace {

void ReleaseHeldLocked() {
  gHeld = false;
  std::string lines;
  lines.swap(gHeldReport);
  WriteOverFile(ToHostPath(gReportName), lines);
  std::string ec;
  ec.swap(gHeldEC);
  // Lines collected while held are dropped if error capture has been switched off since.
  if (!gECEnabled || ec.empty()) return;
  if (std::FILE* f = std::fopen(ToHostPath(gECName).c_str(), gECCreated ? "ab" : "wb")) {
    std::fwrite(ec.data(), 1, ec.size(), f);
    std::fclose(f);
    gECCreated = true;
  }
}

}  // namespace

void ReleaseHeldReport() {
  std::lock_guard<std::mutex> lock(gLogLock);
  if (gHeld) ReleaseHeldLocked();
}

void WithdrawHeldReport() {
  std::lock_guard<std::mutex> lock(gLogLock);
  if (!gHeld) return;
  // No report was there when the hold began, so writing the lines out destroys nobody's report.
  if (!gHeldOverExisting) {
    ReleaseHeldLocked();
    return;
  }
  // The report (and the error-capture log beside it) belong to the program that runs on.
  gHeld = false;
  gHeldReport.clear();
  gHeldEC.clear();
  // Without a name, later report calls answer 0 and cannot reach the other program's file;
  // clearing gECEnabled does the same for its log.
  gReportName.clear();
  gECEnabled = false;
}

std::string ReportFileName() {
  std::lock_guard<std::mutex> lock(gLogLock);
  return gReportName;
}

int WriteReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Formatted before the lock is taken, so a long line does not hold up other threads.
  std::string text = FormatWhole(format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(gLogLock);
  return AppendReportLocked(text);
}

int WriteReportEC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  int result = WriteReportAndEC(format, args, text);
  va_end(args);
  return result;
}

int WriteReportECBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  int result = WriteReportAndEC(format, args, text);
  va_end(args);
  // The lock has been released by now, so other threads can go on logging while the box is open.
  ErrorBox(text.c_str());
  return result;
}

// Touches no file: the next captured line starts the log afresh, even when the name is the same as
// before.
void SetECFile(int enable, const std::string& fileName) {
  std::lock_guard<std::mutex> lock(gLogLock);
  gECEnabled = enable != 0;
  gECName = fileName;
  gECCreated = false;
}

bool IsECEnabled() {
  std::lock_guard<std::mutex> lock(gLogLock);
  return gECEnabled;
}

void WriteEC(const char* text) {
  std::lock_guard<std::mutex> lock(gLogLock);
  WriteECLocked(text);
}

void GetOsName(std::string* text, int* major, int* minor) {
  OsVersionInfo os = QueryOsVersion();
  if (major) *major = os.major;
  if (minor) *minor = os.minor;
  if (text) {
    FormatString(*text, "%s %s PID %d Build %d", os.name.c_str(), os.servicePack.c_str(),
                 os.platformId, os.build);
  }
}

bool IsOsVersionAtLeast(int major, int minor) {
  int runMajor = 0, runMinor = 0;
  GetOsName(nullptr, &runMajor, &runMinor);
  // The minor number counts only when the majors are equal: 10.0 satisfies a request for 6.1, but
  // 6.1 does not satisfy 6.2.
  return runMajor > major || (runMajor == major && runMinor >= minor);
}

void SetCpuClockMeasureMillis(unsigned milliseconds) { gClockMillis = milliseconds; }

// Counts processor cycles over a timed busy wait. 150,000,000 cycles in 500,000 ticks of a 10 MHz
// counter, which is 0.05 s, give 3,000,000,000 Hz.
double MeasureCpuClock() {
  std::int64_t t0 = QueryPerformanceCounterValue();
  std::int64_t t1 = QueryPerformanceCounterValue();
  std::uint64_t c0 = ReadCycleCounter();
  DWORD start = timeGetTime();
  unsigned wait = gClockMillis;
  // The unsigned difference stays right when the millisecond timer wraps: from 0xFFFFFFF0 to 0x10
  // is 32 ms.
  while (static_cast<DWORD>(timeGetTime() - start) < wait) {
  }
  std::int64_t t2 = QueryPerformanceCounterValue();
  std::uint64_t c1 = ReadCycleCounter();
  double f = static_cast<double>(QueryPerformanceFrequencyValue());
  // t1 - t0 is the cost of one counter query and is taken off the measured span. A very short wait
  // can leave nothing, hence the 0.0 below.
  double elapsed = static_cast<double>((t2 - t1) - (t1 - t0));
  if (elapsed <= 0) return 0.0;
  return static_cast<double>(c1 - c0) / (elapsed / f);
}

void GetCpuInfo(CpuInfo& info) {
  CpuIdentity id = QueryCpuIdentity();
  info.vendor = id.vendor;
  info.brand = id.brand;
  info.clockHz = QueryCpuClockHz();
  // The measurement keeps this thread busy for the whole wait, so it runs only when the system
  // gives no clock rate.
  if (info.clockHz <= 0) info.clockHz = MeasureCpuClock();
}

void GetMemoryStatus(MemoryStatus& status) {
  MemoryInfo m = QueryMemory();
  status.totalPhys = m.totalPhys;
  status.availPhys = m.availPhys;
  status.totalVirtual = m.totalVirtual;
  status.availVirtual = m.availVirtual;
}

std::uint32_t GetFreePhysMemory() {
  MemoryInfo m = QueryMemory();
  // Capped because a plain cast would wrap: 6 GiB free would read as 2 GiB.
  return m.availPhys > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(m.availPhys);
}

std::int32_t GetDiskFree(const char* folder) {
  return CapTo31Bits(FreeDiskBytes(folder ? folder : ""));
}

// Negative amounts become 0 and larger ones stop at 2147483647, so the result is never negative.
std::int32_t CapTo31Bits(std::int64_t bytes) {
  if (bytes < 0) return 0;
  return bytes > 2147483647 ? 2147483647 : static_cast<std::int32_t>(bytes);
}

int WriteSystemInfo() {
  std::string os;
  GetOsName(&os, nullptr, nullptr);
  CpuInfo cpu;
  GetCpuInfo(cpu);
  MemoryStatus mem;
  GetMemoryStatus(mem);
  std::int32_t disk = GetDiskFree(nullptr);

  std::string lines;
  std::string line;
  lines += FormatString(line, "OS : %s\n", os.c_str());
  lines += FormatString(line, "CPU : %s %s %d\n", cpu.vendor.c_str(), cpu.brand.c_str(),
                        static_cast<int>(cpu.clockHz / 1000 / 1000));
  lines += FormatString(line, "Mem Total : %.3fMB\n", ToMB(mem.totalPhys));
  lines += FormatString(line, "Mem Free : %3.fMB\n", ToMB(mem.availPhys));
  lines += FormatString(line, "Vir Total : %.3fMB\n", ToMB(mem.totalVirtual));
  lines += FormatString(line, "Vir Free : %3.fMB\n", ToMB(mem.availVirtual));
  // The capped value makes the cast to unsigned harmless, but also limits the figure: 50 GiB free
  // is printed as 2048MB.
  lines += FormatString(line, "HD Free : %3.fMB\n", ToMB(static_cast<std::uint64_t>(disk)));
  lines.pop_back();  // the line writer adds the last line end
  std::lock_guard<std::mutex> lock(gLogLock);
  // The block goes out in a single call under the lock, so lines of other threads cannot land
  // inside it.
  return AppendReportLocked(lines);
}
