#pragma once
// The report log ("Report_Editor.txt" / "Report_Game.txt"): emptied at start, one CR LF line per
// message, opened and closed for every line so nothing is lost when a program ends abruptly.
// Beside it the error-capture log ("EC_Editor.txt" / "EC_Game.txt"), switched off as shipped.
// Lines from several threads never interleave: each line is written whole under one lock.

#include <cstdint>
#include <string>

// Creates or empties the report file and remembers its name; 0 when it cannot be created.
int CreateReportFile(const std::string& fileName);

// For a program that may find another one running on the same folder: the report is created
// when it is missing (an existing one is left as it is) and its name remembered, and every line
// (and every error-capture line) is kept in memory until one of the two calls below; 0 when the
// file cannot be created.
int HoldReportFile(const std::string& fileName);
// The program goes on: the report is emptied and receives the kept lines. Nothing when no report
// is held.
void ReleaseHeldReport();
// The program ends in favour of one already running: a report that was there before the hold
// stays untouched (and later lines go nowhere); a report the hold created receives the lines.
void WithdrawHeldReport();

// Appends the formatted text and a line end; 0 when the file cannot be opened.
int WriteReport(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into 1023 bytes at most, appends that text to the report and to the error-capture log.
int WriteReportEC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// As WriteReportEC, then shows the text in an error box.
int WriteReportECBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the seven system lines (OS, CPU, memory, virtual memory, disk).
int WriteSystemInfo();

// The error-capture log: its switch and name, and one line (raw bytes and CR LF).
void SetECFile(int enable, const std::string& fileName);
bool IsECEnabled();
void WriteEC(const char* text);

// --- System facts in the form the report lines use ---

// "<name> <service pack> PID <platform> Build <build>" when `text` is given; the version outputs
// are set in every case.
void GetOsName(std::string* text, int* major, int* minor);
bool IsOsVersionAtLeast(int major, int minor);

struct CpuInfo {
  std::string brand;
  std::string vendor;
  double clockHz = 0.0;
};
// The processor's vendor, brand and clock. The clock is the one the system states; it is
// measured (MeasureCpuClock) only where the system states none.
void GetCpuInfo(CpuInfo& info);

// Busy-waits the measuring time (50 ms unless changed) and answers the cycle rate in Hz.
double MeasureCpuClock();
// Changes the measuring time; the result is the same rate, measured over more or less time.
void SetCpuClockMeasureMillis(unsigned milliseconds);

struct MemoryStatus {
  std::uint64_t totalPhys = 0, availPhys = 0, totalVirtual = 0, availVirtual = 0;
};
void GetMemoryStatus(MemoryStatus& status);

// Free physical memory in bytes, capped to 32 bits as the undo checks compare it.
std::uint32_t GetFreePhysMemory();

// Free bytes for this user on the drive of `folder` (null = current), capped at 2147483647;
// 0 when it cannot be asked.
std::int32_t GetDiskFree(const char* folder);
// The cap of GetDiskFree: a negative count (unknown) is 0, more than 31 bits is 2147483647.
std::int32_t CapTo31Bits(std::int64_t bytes);

// The report file's remembered name (tests).
std::string ReportFileName();
