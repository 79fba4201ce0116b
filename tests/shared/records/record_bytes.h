#pragma once
// Helpers of the record tests: golden streams written by hand from the field tables, and
// reading a hand-made stream as a file of a given data version would be read.

#include "shared/files/cSerial.h"
#include "shared/records/ProjectContext.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace recbytes {

inline std::string Le32(std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline std::string Le16(int value) {
  const auto v = static_cast<std::uint16_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

// Several ints in a row.
inline std::string Ints(std::initializer_list<std::int64_t> values) {
  std::string s;
  for (auto v : values) s += Le32(v);
  return s;
}

// The string form: length with the NUL, the bytes, the NUL; the empty text is the length 1.
inline std::string Str(const std::string& text) {
  if (text.empty()) return Le32(1);
  return Le32(static_cast<std::int64_t>(text.size()) + 1) + text + std::string(1, '\0');
}

inline std::string SaveBytes(cSerial& record) {
  HANDLE file = MemoryCreateWrite();
  record.Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

// Reads `bytes` into `record` as a record file of data version `version` is read. Answers
// false when the read failed or did not use every byte.
inline bool LoadBytes(cSerial& record, const std::string& bytes, int version) {
  nFileVersion = version;
  HANDLE file = MemoryOpenRead(bytes);
  record.Load(file);
  const bool whole = !FileFailed(file) && FileRemaining(file) == 0;
  FileClose(file);
  nFileVersion = kCurrentDataVersion;
  return whole;
}

// Saves a record, reads it back into a default one and expects the same bytes again.
template <class T>
void ExpectRoundTrip(T& record) {
  const std::string bytes = SaveBytes(record);
  T back;
  ASSERT_TRUE(LoadBytes(back, bytes, kCurrentDataVersion));
  EXPECT_TRUE(back.Exchange(kExchangeCompare, &record, INVALID_HANDLE_VALUE, kCurrentDataVersion));
  EXPECT_EQ(SaveBytes(back), bytes);
}

// Each test starts with the Editor's version state and an empty project context.
class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(0);
    CurrentProject() = ProjectContext{};
  }
  void TearDown() override {
    InitDataVersionState(0);
    CurrentProject() = ProjectContext{};
  }
  TempFolder folder;
  ReportCapture report;
};

}  // namespace recbytes
